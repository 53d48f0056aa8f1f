// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of word-by-word recall apart from its widgets: the three states of a word (asking
// with the 15-second countdown, checking, repeating), the prompt of each, the countdown read on
// the program's clock (held while another window has the reading player) and the outcome each
// way out of a word gives. RecallMode shows the state and forwards the buttons. GUI thread.
#pragma once

#include "AnswerOutcome.h"

#include <QString>
#include <QtGlobal>

namespace velaro {

class Clock;

class RecallDrill {
public:
    // The pages of sPageControl2: 记 得 / 不记得, 正 确 / 错 误, 下一个.
    enum class State { Asking = 0, Checking = 1, Repeating = 2 };

    explicit RecallDrill(Clock& clock) : clock_(clock) {}

    // A word is asked: the countdown starts from 15 now.
    void ask();
    // 记 得: the learner checks himself.
    void remembered() { state_ = State::Checking; }
    // 不记得, 错 误: the word is read aloud three times.
    void notRemembered() { state_ = State::Repeating; }
    // The countdown's tick while asking: true when the time is up (one second after 0); the
    // state is then Repeating.
    bool timeUp();
    // The seconds left of the question, 15 down to 0 (taken modulo a minute, as the tick count
    // was read in seconds of a clock face).
    int secondsLeft() const;
    // The countdown waits while another window reads, and goes on with the seconds it had.
    void hold();
    void resume();

    State state() const { return state_; }
    QString prompt() const;
    // 正 确 after checking; not known (不记得, 错 误, the time up) otherwise.
    static AnswerOutcome outcome(bool known) {
        return known ? AnswerOutcome::Known : AnswerOutcome::Forgotten;
    }

    // Tick count at which the countdown started (Old_Time) and its length (ZC_QS_Time).
    qint64 Old_Time = 0;
    int ZC_QS_Time = 15;

private:
    Clock& clock_;
    State state_ = State::Asking;
    qint64 heldAt_ = -1;
};

}  // namespace velaro
