// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word list of a word drill page: MEMORY's WordTemp behind its live query, the size of the
// run, the queue step of the drills that empty the list, and the run that owns the timers of the
// mode in progress. Every drill reports the words it judges through answerJudged.
#pragma once

#include "AnswerOutcome.h"
#include "ReviewCards.h"
#include "WorkingTables.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace velaro {

class AppContext;
class Query;
class ReviewRecorder;
class Timer;

// One run of a mode: a load, a reload or a mode change starts one. The timers a mode starts for
// the run are its children, so ending the run destroys them: a step of an old run cannot fire
// into the next one.
class WordRun : public QObject {
    Q_OBJECT
public:
    WordRun(AppContext& ctx, QObject* parent);
    // A one-shot timer of this run, named for the tests and the maintainers.
    Timer* timer(const char* name, int intervalMs = 0);
    // Stops and disconnects every timer of the run and lets it go.
    void end();
    // Stops the timers that run and, on resume, starts them again with their intervals: the step
    // each was waiting for comes that long after the hold ends.
    void hold();
    void resume();

private:
    AppContext& ctx;
    QList<QPointer<Timer>> held_;
};

class WordQueue : public QObject {
    Q_OBJECT
public:
    // `owner` is the page: database errors of the queue step are reported over it. recorder
    // grades the judged words in the review log; the page owns it, and it outlives the queue.
    WordQueue(AppContext& ctx, QWidget* owner, ReviewRecorder& recorder);

    // The live query on WordTemp (ABSQuery_Temp of the pages).
    Query& rows() const { return *rows_; }
    Query* query() const { return rows_; }

    // The words of the run (RecCount): set by a load, by a resume, and by listen-and-choose.
    int count() const { return count_; }
    void setCount(int n) { count_ = n; }
    // Words left in WordTemp, and the words done of the run.
    int left() const;
    int done() const { return count_ - left(); }
    // An open list with a current word.
    bool haveWord() const;

    // A fresh list: the words of `source` (set up for a part or a whole lesson) in
    // WordTemp in the learning order (loadWorkingTable), deciphered, GD_Flag "0"; the first word
    // current, `source` closed. Returns the source rows (0-based) in the order loaded.
    QList<int> loadFresh(Query& source, bool shuffled, const RowDraw& draw);
    // The saved queue of `table` in the progress database copied back into WordTemp and opened
    // on its first word; false when it could not be read (reported) or holds no word. The words
    // its run had graded are taken up by the next beginRun.
    bool restore(const QString& table);
    // WordTemp filled by someone else (today's review): opened on its first word.
    void openFilled(int count);
    // After a load that failed (WordTemp is left as it was): the list open again as it stands,
    // on its first word, the run's size and its graded words kept for the next run; false when
    // no word is left to drill.
    bool reopenAfterFailedLoad(const QList<WordKey>& graded);
    void close();

    // The current word's fields; the meaning as shown ("[CiXing] CiYi", or CiYi alone).
    QString text(const QString& field) const;
    bool isNull(const QString& field) const;
    QString meaning() const;
    // The one rule of every word display: "[CiXing] CiYi", or CiYi alone when the part of speech
    // is NULL or empty.
    static QString meaningText(const QString& ciXing, bool ciXingNull, const QString& ciYi);

    // The queue step of the drills that empty the list: a learned word is deleted; any other goes
    // to the end and the first word becomes current. While a word moves, moving() is true and the
    // record changes it causes are not shown. A database error is reported; false then.
    bool step(bool learned);
    // The end of a finished run: the last word leaves the list without a record change shown, so
    // nothing is left to resume.
    void finish();
    bool moving() const { return moving_; }

    // The run in progress (null between runs): beginRun ends the previous one first. drill names
    // the drill in the review log ("recall", "spelling", "dictation", "choose"); a run of a drill
    // that judges nothing (browsing, read-after) passes none.
    WordRun& beginRun(const QString& drill = QString());
    void endRun();
    // The words graded in the run in progress (saved with unfinished work).
    QList<WordKey> gradedWords() const;
    WordRun* run() const { return run_; }
    // The run's steps held while another window has the reading player (see AutoPlay::takeOver),
    // and taken up again.
    void holdRun();
    void resumeRun();

    // The lesson the words belong to ("Velaro第3课"), for the judged-word reports.
    void setLesson(const QString& lesson) { lesson_ = lesson; }
    // A drill judged the current word: reported, and graded in the review log (the first
    // judgement of a word in a run). accentsForgiven: a typed answer counted as right only
    // because accents are ignored.
    void judge(AnswerOutcome outcome, bool accentsForgiven = false);
    // A judgement of the current word that a correction may still replace (a wrong typed answer
    // while its wait runs): held, and reported and graded as soon as the word moves on or is
    // finished, the run ends, or another word is judged. judge() on the same word replaces it.
    void holdJudgement(AnswerOutcome outcome, bool accentsForgiven = false);

signals:
    // lessonNumber is 1 to 20, 0 for a lesson outside the course.
    void answerJudged(int lessonNumber, const QString& word, AnswerOutcome outcome);

private:
    AppContext& ctx;
    QWidget* owner_;
    Query* rows_;
    int count_ = 0;
    bool moving_ = false;
    QString lesson_;
    QPointer<WordRun> run_;
    struct Judgement {
        int lesson = 0;
        QString word;
        AnswerOutcome outcome = AnswerOutcome::Wrong;
        bool accentsForgiven = false;
    };
    Judgement currentJudgement(AnswerOutcome outcome, bool accentsForgiven) const;
    void report(const Judgement& j);
    void reportHeld();
    std::optional<Judgement> held_;
    // The graded words of a restored queue, until its run begins.
    QList<WordKey> resumedGraded_;
    ReviewRecorder& recorder_;
};

}  // namespace velaro
