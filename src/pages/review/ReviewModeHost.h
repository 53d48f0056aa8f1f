// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a mode of the word review page may ask of its page beyond what every word drill asks
// (ModeHost): the queue step, which tab shows, whether a record change is a new word, the current
// word's meaning, word sounds by code, the marks, another mode, and the course's answers of
// today's review. TWordFrame02 implements it. GUI thread.
#pragma once

#include "ModeHost.h"

#include <QString>

class QPixmap;

namespace velaro {

class ChoiceAnswers;

// The mode tabs of the review page: recall, listen-and-choose, dictation, and the empty one shown
// before any mode was entered.
enum class ReviewTab { Recall = 0, Choose = 1, Dictation = 2, Empty = 3 };

class ReviewModeHost : public virtual ModeHost {
public:
    // The queue step of recall and dictation (LearnWCQK).
    virtual void LearnWCQK(bool BZ) = 0;

    virtual ReviewTab tabShown() const = 0;
    // A record change is a new word to show: not while a word moves, only in browse state.
    virtual bool followsRecordChange() const = 0;

    virtual QString currentMeaning() const = 0;
    virtual void playWord(const QString& soundCode) = 0;
    virtual void stopWordSound() = 0;
    virtual const QPixmap& rightMark() const = 0;
    virtual const QPixmap& wrongMark() const = 0;

    virtual void enterTab(ReviewTab tab) = 0;

    // The course's words as answers on today's review; empty on a lesson.
    virtual const ChoiceAnswers& courseAnswers() = 0;
};

}  // namespace velaro
