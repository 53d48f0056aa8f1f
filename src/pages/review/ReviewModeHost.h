// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a mode of the word review page may ask of its page, and no more: the context and the
// word queue with its step, whether the page initialises and which tab shows, the current word's
// meaning and sounds, the marks, the lesson and the steps after a finished run, and the course's
// answers of today's review. TWordFrame02 implements it. GUI thread.
#pragma once

#include <QString>

class QPixmap;
class QWidget;

namespace velaro {

class AppContext;
class ChoiceAnswers;
class WordQueue;

// The mode tabs of the review page: recall, listen-and-choose, dictation, and the empty one shown
// before any mode was entered.
enum class ReviewTab { Recall = 0, Choose = 1, Dictation = 2, Empty = 3 };

class ReviewModeHost {
public:
    virtual ~ReviewModeHost() = default;

    virtual AppContext& context() const = 0;
    virtual WordQueue& queue() = 0;
    // The queue step of recall and dictation (LearnWCQK).
    virtual void LearnWCQK(bool BZ) = 0;
    // Where the modes' tabs live, and the parent of their messages.
    virtual QWidget* modePages() const = 0;
    virtual QWidget* messageParent() = 0;

    virtual bool initialising() const = 0;  // init_BZ
    virtual ReviewTab tabShown() const = 0;
    // A record change is a new word to show: not while a word moves, only in browse state.
    virtual bool followsRecordChange() const = 0;

    virtual QString currentMeaning() const = 0;
    virtual void playCurrent() = 0;
    virtual void playWord(const QString& soundCode) = 0;
    virtual void stopWordSound() = 0;
    virtual void playPrompt(const QString& file) = 0;
    virtual const QPixmap& rightMark() const = 0;
    virtual const QPixmap& wrongMark() const = 0;

    // The lesson (as stored, and as its label shows it), and what follows a finished run.
    virtual QString lesson() const = 0;
    virtual QString lessonLine() const = 0;
    virtual void requestReload() = 0;
    virtual void pointAtLesson() = 0;
    virtual void enterTab(ReviewTab tab) = 0;

    // The course's words as answers on today's review; empty on a lesson.
    virtual const ChoiceAnswers& courseAnswers() = 0;
};

}  // namespace velaro
