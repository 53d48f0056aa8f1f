// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AutoPlay.h"

#include "AppContext.h"
#include "AudioPlayer.h"
#include "Clock.h"
#include "SettingsFile.h"

#include <algorithm>
#include <limits>

namespace velaro {

// The link runs both ways, live_ here and runningOn_ in the cycle, so a cycle that dies while live
// must clear AutoPlay's pointer to it.
AutoSpeakCycle::~AutoSpeakCycle() {
    if (runningOn_) runningOn_->forget(*this);
}

void AutoSpeakCycle::autoSpeakStep() {
    autoSpeakTimer().stop();
    // A pause may end after the cycle was stopped or replaced; runningOn_ is then null and the
    // step does nothing.
    if (!runningOn_ || !runningOn_->playing() || !maySpeak()) return;
    // The play just heard is already subtracted by soundDone. With a count of 2, the first end
    // leaves 1 and the item repeats; the second leaves 0, so the count restarts and the next item
    // follows.
    if (speakTimesLeft() > 0) {
        speakItem();
        return;
    }
    restartSpeakTimes();
    nextItem();
}

AutoPlay::AutoPlay(AppContext& context) : ctx(context) {
    connect(&ctx.player(), &AudioPlayer::soundDone, this, &AutoPlay::soundDone);
}

AutoPlay::~AutoPlay() {
    // Otherwise a cycle outliving this object would call forget on it from its destructor.
    if (live_) live_->runningOn_ = nullptr;
}

void AutoPlay::enterModule(Module module) {
    ctx.CurrentModule = module;
}

void AutoPlay::takeOver() {
    if (held_) return;
    // Set before the signal, so slots already see the new state in pageIsHeld(). The guard above
    // makes repeated calls emit nothing.
    held_ = true;
    emit pageHeld(true);
}

void AutoPlay::giveBack() {
    if (!held_) return;
    held_ = false;
    emit pageHeld(false);
}

void AutoPlay::start(AutoSpeakCycle& cycle) {
    // The replaced cycle is detached, so neither its pending timer nor its destructor can affect
    // the new one.
    if (live_ && live_ != &cycle) live_->runningOn_ = nullptr;
    live_ = &cycle;
    cycle.runningOn_ = this;
    ctx.AutoPlaying = true;
}

void AutoPlay::stop() {
    if (live_) live_->runningOn_ = nullptr;
    live_ = nullptr;
    ctx.AutoPlaying = false;
}

void AutoPlay::forget(AutoSpeakCycle& cycle) {
    if (live_ != &cycle) return;
    // The cycle's window went without stopping it: nothing is left to read on.
    live_ = nullptr;
    ctx.AutoPlaying = false;
}

bool AutoPlay::playing() const {
    return ctx.AutoPlaying;
}

void AutoPlay::soundDone(Player player) {
    if (player != Player::Reading || !ctx.AutoPlaying || !live_) return;
    const Module module = ctx.CurrentModule;
    // A sound ending under another module leaves the count and timer untouched.
    if (live_->autoSpeakModule() != module) return;
    const config::IntSetting* interval = autoSpeakInterval(module);
    if (!interval) return;
    // The interval is read now, so a change made during the cycle applies to the next pause.
    const qint64 seconds = interval->read(ctx.settings());
    live_->decrementSpeakTimes();
    Timer& timer = live_->autoSpeakTimer();
    // Computed in 64 bits and clamped to what an int holds: 3 seconds give 3000 ms, a negative
    // setting gives 0.
    timer.setInterval(int(std::clamp<qint64>(seconds * 1000, 0, std::numeric_limits<int>::max())));
    timer.start();
}

}  // namespace velaro
