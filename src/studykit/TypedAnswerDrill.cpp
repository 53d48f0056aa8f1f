// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TypedAnswerDrill.h"

#include "AnswerSettings.h"
#include "WordQueue.h"

namespace velaro {

namespace {
// Judges the typed answers to one word at a time. judge() trims the text, updates the try state
// and returns what the mode is to show; report() then passes the same outcome to the WordQueue. A
// new word starts with startWord(), and a correction repeats judge() and report() on the kept
// state.
bool isBlank(QChar c) {
    return c.unicode() <= 0x20 || c.isSpace();
}
}  // namespace

QString TypedAnswerDrill::trimmedAnswer(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text.at(from))) ++from;
    while (to > from && isBlank(text.at(to - 1))) --to;
    return text.mid(from, to - from);
}

void TypedAnswerDrill::startWord() {
    *this = TypedAnswerDrill();
}

std::optional<TypedAnswerDrill::Judgement> TypedAnswerDrill::judge(const SettingsFile& settings,
                                                                   const QString& text,
                                                                   const QString& word,
                                                                   int wordsLeft) {
    Judgement j;
    j.typed = trimmedAnswer(text);
    // Leaves before any state changes, so an empty answer does not count as a try.
    if (j.typed.isEmpty()) return std::nullopt;
    // Looks at the previous try, so it must run before right_ is overwritten below. Wrong, then
    // right gives RightAfterWrong.
    if (judged() && !right_) wrongBefore_ = true;
    ++tries_;
    const AnswerVerdict verdict = judgeTypedAnswer(settings, j.typed, word);
    right_ = j.right = verdict.right;
    forgiven_ = j.accentsForgiven = verdict.acceptedDespiteAccents;
    j.outcome = outcome();
    j.endsRun = wordsLeft < 2;
    final_ = j.final = j.right || j.endsRun;
    j.waitMs = j.right ? 1500 : 3500;
    return j;
}

AnswerOutcome TypedAnswerDrill::outcome() const {
    if (!right_) return AnswerOutcome::Wrong;
    return wrongBefore_ ? AnswerOutcome::RightAfterWrong : AnswerOutcome::RightFirstTry;
}

void TypedAnswerDrill::report(WordQueue& queue) {
    if (!judged() || reported_) return;
    // A final grade goes out once per word, until startWord() clears reported_. A wrong one may be
    // held again at each further try.
    if (final_) {
        reported_ = true;
        queue.judge(outcome(), forgiven_);
    } else {
        queue.holdJudgement(outcome(), forgiven_);
    }
}

}  // namespace velaro
