// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BrowseButtons.h"

#include "AudioPlayer.h"
#include "AutoPlay.h"
#include "Clock.h"
#include "Query.h"

#include <QPushButton>

namespace velaro {

// Switches a page's buttons between idle, reading and paused, and keeps the page's cycle on
// AutoPlay in step with them. A start leaves the rows where they are, so reading goes on from the
// current row. Pause and stop both end in halt(), which silences the player. Whether reading is on
// is asked of AutoPlay, not stored here.
bool BrowseButtons::start() {
    if (!p_.rows->isOpen() || p_.rows->isEmpty()) return false;
    p_.play->hide();
    p_.pause->show();
    p_.stop->setEnabled(true);
    p_.previous->setEnabled(false);
    p_.next->setEnabled(false);
    p_.settings->setEnabled(false);
    p_.keyboard();
    setReading(true);
    // A pause still pending from before a pause or stop must not cut into the new cycle.
    p_.pauseTimer->stop();
    return true;
}

// Unlike stop(), this leaves previous and next as they are, locked since start().
void BrowseButtons::pause() {
    p_.play->setText(QStringLiteral("继续"));
    p_.play->show();
    p_.pause->hide();
    p_.stop->setEnabled(true);
    p_.settings->setEnabled(true);
    halt();
}

void BrowseButtons::stop() {
    p_.play->setText(QStringLiteral("播放"));
    p_.play->show();
    p_.pause->hide();
    p_.stop->setEnabled(false);
    // Cleared ahead of halt() because updateSteps() locks both step buttons while reading() is
    // true.
    setReading(false);
    updateSteps();
    p_.settings->setEnabled(true);
    halt();
}

void BrowseButtons::halt() {
    // The cycle goes first: with none live, AutoPlay ignores an end of sound and cannot restart
    // the timer stopped next.
    setReading(false);
    p_.pauseTimer->stop();
    p_.player->stopSound(Player::Reading);
    p_.player->closeSound(Player::Reading);
    p_.keyboard();
}

void BrowseButtons::setReading(bool on) {
    if (on)
        p_.autoPlay->start(*p_.cycle);
    else
        p_.autoPlay->stop();
}

bool BrowseButtons::reading() const {
    return p_.autoPlay->playing();
}

void BrowseButtons::previous() {
    if (p_.rows->isOpen()) p_.rows->prior();
    p_.previous->setEnabled(p_.rows->recNo() > 1);
    p_.next->setEnabled(true);
    p_.keyboard();
}

void BrowseButtons::next() {
    if (p_.rows->isOpen()) p_.rows->next();
    p_.next->setEnabled(p_.rows->recNo() < p_.rows->recordCount());
    p_.previous->setEnabled(true);
    p_.keyboard();
}

void BrowseButtons::updateSteps() {
    if (reading()) {
        p_.previous->setEnabled(false);
        p_.next->setEnabled(false);
        return;
    }
    const int row = p_.rows->recNo();
    p_.previous->setEnabled(row > 1);
    p_.next->setEnabled(row <= 1 || row < p_.rows->recordCount());
}

// With 3 rows, rows 1 and 2 step on; row 3 goes back to row 1 when looping, else ends in stop().
void BrowseButtons::advance(bool loop) {
    Query& rows = *p_.rows;
    if (rows.recNo() < rows.recordCount())
        rows.next();
    else if (loop)
        rows.first();
    else
        stop();
}

}  // namespace velaro
