// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReviewRecorder.h"

#include "ReviewStore.h"

namespace velaro {

// Passes a drill's judgements to the store as grades, the first one for each word in a run. Both
// answer slots end in judge(), which drops a word already graded, takes the time from now_,
// records the grade and then emits the signal. beginRun() or resumeRun() sets the source and the
// graded words that judge() relies on.
ReviewRecorder::ReviewRecorder(ReviewStore& store, std::function<qint64()> now, QObject* parent)
    : QObject(parent), store_(store), now_(std::move(now)) {}

void ReviewRecorder::beginRun(const QString& source) {
    source_ = source;
    gradedThisRun_.clear();
    gradedOrder_.clear();
}

void ReviewRecorder::resumeRun(const QString& source, const QList<WordKey>& graded) {
    beginRun(source);
    for (const WordKey& key : graded) {
        // Skips what judge() would refuse, and repeats: a, b, a gives a, b. Nothing is recorded
        // again.
        if (key.lesson < 1 || key.word.isEmpty() || gradedThisRun_.contains(key)) continue;
        gradedThisRun_.insert(key);
        gradedOrder_ << key;
    }
}

bool ReviewRecorder::isGraded(int lessonNumber, const QString& word) const {
    return gradedThisRun_.contains(WordKey{lessonNumber, word});
}

void ReviewRecorder::answerJudged(int lessonNumber, const QString& word, AnswerOutcome outcome) {
    judge(lessonNumber, word, outcome, false);
}

void ReviewRecorder::answerJudgedAccentsForgiven(int lessonNumber, const QString& word,
                                                 AnswerOutcome outcome) {
    judge(lessonNumber, word, outcome, true);
}

void ReviewRecorder::judge(int lessonNumber, const QString& word, AnswerOutcome outcome,
                           bool forgiven) {
    // Words outside the twenty lessons have no place in the log.
    if (lessonNumber < 1 || word.isEmpty()) return;
    WordKey key{lessonNumber, word};
    if (gradedThisRun_.contains(key)) return;
    // The set answers lookups and the list keeps the order; both must hold the same words. They
    // are marked before the signal, so a slot that reports the word again adds no second grade.
    gradedThisRun_.insert(key);
    gradedOrder_ << key;
    const Grade grade = gradeFor(outcome, forgiven);
    store_.record(ReviewRecord{word, lessonNumber, now_(), grade, source_});
    emit graded(lessonNumber, word, grade);
}

}  // namespace velaro
