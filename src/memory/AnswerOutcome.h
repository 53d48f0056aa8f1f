// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How a drill judged one answer, and the grade the memory model takes from it.
#pragma once

#include "Fsrs.h"

namespace velaro {

enum class AnswerOutcome {
    Known,            // recall: the learner knew the word
    Forgotten,        // recall: "不记得", uncovered, or moved back in the queue
    RightFirstTry,    // spelling, dictation, listen-and-choose: right at the first try
    RightAfterWrong,  // spelling, dictation: right after a wrong try
    Wrong,            // wrong
};

// accentsForgiven: the answer was accepted only because accents are ignored
// ([System]/IgnoreAccents); such an answer is not a clean recall and counts as hard.
constexpr Grade gradeFor(AnswerOutcome outcome, bool accentsForgiven = false) {
    switch (outcome) {
        case AnswerOutcome::Known:
        case AnswerOutcome::RightFirstTry:
            return accentsForgiven ? Grade::Hard : Grade::Good;
        case AnswerOutcome::RightAfterWrong:
            return Grade::Hard;
        case AnswerOutcome::Forgotten:
        case AnswerOutcome::Wrong:
            break;
    }
    return Grade::Again;
}

}  // namespace velaro
