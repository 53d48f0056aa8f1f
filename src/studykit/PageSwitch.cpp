// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageSwitch.h"

#include "AppContext.h"
#include "AudioPlayer.h"
#include "AudioRecorder.h"
#include "AutoPlay.h"
#include "FreedMemory.h"
#include "Geometry.h"
#include "PageRegistry.h"
#include "ProgressStore.h"
#include "StudyFrame.h"

#include <QPixmapCache>

namespace velaro {

PageSwitch::PageSwitch(AppContext& context, const PageRegistry& pages, QWidget* dialogParent)
    : ctx(context), pages_(pages), dialogParent_(dialogParent) {}

bool PageSwitch::has(const QString& pageClass) const {
    return pages_.has(pageClass);
}

StudyFrame* PageSwitch::open(const QString& pageClass, QWidget* workArea) {
    if (!pages_.has(pageClass)) return nullptr;
    if (ctx.study().StudyPage) {
        ctx.study().OutgoingPage = ctx.study().StudyPage;
        close(ctx.study().OutgoingPage);
    }
    ctx.study().StudyPage = pages_.create(pageClass, ctx, workArea);
    return ctx.study().StudyPage;
}

void PageSwitch::saveNow() {
    StudyFrame* page = ctx.study().StudyPage;
    if (!page) return;
    if (const auto work = page->unfinishedWork())
        ctx.progress().save(page->progressTable(), *work, dialogParent_);
}

void PageSwitch::place(QSize area) const {
    StudyFrame* page = ctx.study().StudyPage;
    if (!page) return;
    const QSize fixed = page->fixedSize();
    if (fixed.isValid() && area.width() > fixed.width() + 10 &&
        area.height() > fixed.height() + 10) {
        page->setGeometry(halfRoundedEven(area.width() - fixed.width()),
                          halfRoundedEven(area.height() - fixed.height()), fixed.width(),
                          fixed.height());
    } else {
        page->setGeometry(5, 5, area.width() - 10, area.height() - 10);
    }
}

void PageSwitch::close(QPointer<StudyFrame>& ref) {
    StudyFrame* page = ref.data();
    if (!page) {
        ref = nullptr;
        return;
    }
    ctx.autoPlay().enterModule(Module::None);
    const StudyFrame::TeardownSteps steps = page->teardownSteps();
    if (const auto work = page->unfinishedWork())
        ctx.progress().save(page->progressTable(), *work, dialogParent_);
    page->releaseWork();
    if (steps.player2) {
        ctx.autoPlay().stop();
        ctx.player().stopSound(Player::Reading);
        ctx.player().closeSound(Player::Reading);
    }
    if (steps.player1) {
        ctx.player().stopSound(Player::Pronunciation);
        ctx.player().closeSound(Player::Pronunciation);
    }
    if (steps.discardRecording) ctx.recorder().discardRecordedSound();
    if (steps.sweepTemp) ctx.sweepTemp();
    delete page;
    ref = nullptr;
    // The pixmap cache holds what was painted for the page, some of it under names no later
    // page asks for again (the scaled pictures of the icons it made, named after those icons):
    // left there they would fill the cache up to its limit. The style's pixmaps are shared
    // between pages (SharedPaletteStyle) and are simply painted again.
    QPixmapCache::clear();
    // What the page freed is scattered between blocks that stay: without this, the resident
    // size would keep the peak of every page opened so far.
    returnFreedMemory();
}

}  // namespace velaro
