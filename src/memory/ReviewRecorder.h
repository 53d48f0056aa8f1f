// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns the drills' judgements into grades in the review log: at most one grade per word in one
// drill run (the first judgement counts, so a queue that brings a word back does not add to its
// history). A drill starts a run with beginRun and reports each judged answer. GUI thread only.
#pragma once

#include "AnswerOutcome.h"
#include "ReviewCards.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

namespace velaro {

class ReviewStore;

class ReviewRecorder : public QObject {
    Q_OBJECT
public:
    // now: the wall clock in unix seconds (UTC).
    ReviewRecorder(ReviewStore& store, std::function<qint64()> now, QObject* parent = nullptr);

    // A new drill run (a load, a reload, a change of mode); source names the drill in the log
    // ("recall", "spelling", "dictation", "choose").
    void beginRun(const QString& source);
    // A run taken up again after an interruption: the words it had graded keep their one grade.
    void resumeRun(const QString& source, const QList<WordKey>& graded);
    QString source() const { return source_; }
    // The words graded in this run, in the order they were graded.
    QList<WordKey> gradedWords() const { return gradedOrder_; }

    // Whether the word already has its grade in this run.
    bool isGraded(int lessonNumber, const QString& word) const;

signals:
    // After a grade has been applied (and written, or held to be written).
    void graded(int lessonNumber, const QString& word, velaro::Grade grade);

public slots:
    void answerJudged(int lessonNumber, const QString& word, velaro::AnswerOutcome outcome);
    // The same, for an answer that was accepted only because accents are ignored.
    void answerJudgedAccentsForgiven(int lessonNumber, const QString& word,
                                     velaro::AnswerOutcome outcome);

private:
    void judge(int lessonNumber, const QString& word, AnswerOutcome outcome, bool forgiven);

    ReviewStore& store_;
    std::function<qint64()> now_;
    QString source_;
    QSet<WordKey> gradedThisRun_;
    QList<WordKey> gradedOrder_;
};

}  // namespace velaro
