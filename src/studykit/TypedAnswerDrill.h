// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of a typed answer, shared by the spelling and the dictation drill: one trimming rule,
// the judgement (exact, or accents forgiven under [System]/IgnoreAccents), the first try and the
// outcome of a word, when its grade is final, the wait before the queue step and whether the
// answer ends the run. It has no widget: the modes show what it decides. GUI thread.
#pragma once

#include "AnswerOutcome.h"

#include <QString>
#include <optional>

namespace velaro {

class SettingsFile;
class WordQueue;

class TypedAnswerDrill {
public:
    // The typed text without the blanks and control characters around it.
    static QString trimmedAnswer(const QString& text);

    // A new word: no try yet.
    void startWord();

    struct Judgement {
        QString typed;  // as judged (trimmed)
        bool right = false;
        bool accentsForgiven = false;  // right only because accents are ignored
        AnswerOutcome outcome = AnswerOutcome::Wrong;
        // The grade cannot change any more: a right answer, or the last word of the list.
        bool final = false;
        bool endsRun = false;  // the last word: the completion question follows
        int waitMs = 0;        // until the queue step otherwise: 1500 right, 3500 wrong
    };
    // Judges `text` against `word`; `wordsLeft` counts the list with the current word. Nothing
    // for an empty answer. Judging again before the step counts as a correction: right after a
    // wrong try is RightAfterWrong.
    std::optional<Judgement> judge(const SettingsFile& settings, const QString& text,
                                   const QString& word, int wordsLeft);
    // Reports the last judgement to the queue: a final one is graded at once; a wrong one is
    // held until the word moves on or the run ends, so that a correction in time replaces it.
    void report(WordQueue& queue);

    bool judged() const { return tries_ > 0; }
    bool right() const { return right_; }
    AnswerOutcome outcome() const;
    bool accentsForgiven() const { return forgiven_; }

private:
    int tries_ = 0;
    bool right_ = false;
    bool wrongBefore_ = false;
    bool forgiven_ = false;
    bool final_ = false;
    bool reported_ = false;  // a final grade was reported for this word
};

}  // namespace velaro
