// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecallDrill.h"

#include "Clock.h"

namespace velaro {

void RecallDrill::ask() {
    state_ = State::Asking;
    Old_Time = clock_.tickCount();
    ZC_QS_Time = 15;
    heldAt_ = -1;
}

int RecallDrill::secondsLeft() const {
    const qint64 now = heldAt_ >= 0 ? heldAt_ : clock_.tickCount();
    const int s = int(((now - Old_Time) / 1000) % 60);
    return qMax(0, ZC_QS_Time - s);
}

bool RecallDrill::timeUp() {
    if (state_ != State::Asking || heldAt_ >= 0) return false;
    const int s = int(((clock_.tickCount() - Old_Time) / 1000) % 60);
    // A tick that comes late (a busy or suspended machine) still ends the question.
    if (s <= ZC_QS_Time) return false;
    state_ = State::Repeating;
    return true;
}

void RecallDrill::hold() {
    if (heldAt_ < 0) heldAt_ = clock_.tickCount();
}

void RecallDrill::resume() {
    // The seconds the learner was away do not count against the question.
    if (heldAt_ >= 0) Old_Time += clock_.tickCount() - heldAt_;
    heldAt_ = -1;
}

QString RecallDrill::prompt() const {
    switch (state_) {
        case State::Asking:
            return QStringLiteral(" 您是否记得这个单词？判断时间(秒)：") +
                   QString::number(secondsLeft());
        case State::Checking:
            return QStringLiteral(" 您确认正确记住了吗？");
        case State::Repeating:
            break;
    }
    return QStringLiteral(" 请大声朗读三遍，并认真记忆！");
}

}  // namespace velaro
