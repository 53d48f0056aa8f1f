// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The review log on disk (order, WAL, a damaged file, a failed write), the store that keeps the
// cards in step with it, and the recorder that turns the drills' judgements into grades.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "ReviewLog.h"
#include "ReviewRecorder.h"
#include "ReviewStore.h"
#include "SqlConnection.h"

#include <QFile>

using namespace velaro;

// Follows a review from a drill's judgement to a row on disk and back into cards. ReviewRecorder
// turns an answer into a graded record and passes it to ReviewStore, which writes it to its
// ReviewLog and updates its cards. Many checks then open a second log or store on the same path,
// so that they see what reached the file and not what the first object remembers. Each test has a
// temporary folder of its own and depends on no other. The metatypes let outcomes and grades be
// columns of a data table.
Q_DECLARE_METATYPE(velaro::AnswerOutcome)
Q_DECLARE_METATYPE(velaro::Grade)

namespace {

constexpr qint64 kStart = 1765000000;  // 2025-12-06 05:46:40 UTC

QString pathIn(const QTemporaryDir& dir) {
    return dir.filePath(ReviewLog::relativePath());
}

}  // namespace

class TestReviewLog : public QObject {
    Q_OBJECT
private slots:
    void reviewsComeBackInTheOrderWritten() {
        QTemporaryDir dir;
        {
            // The inner block ends the statement and then the log before the file is opened again.
            // No open() is called first: append has to open the log by itself.
            ReviewLog log(pathIn(dir));
            QVERIFY(log.append({QStringLiteral("pão"), 3, kStart + 50, Grade::Good, "recall"}));
            QVERIFY(log.append({QStringLiteral("casa"), 1, kStart, Grade::Again, "dictation"}));
            QVERIFY(log.append({QStringLiteral("pão"), 3, kStart + 10, Grade::Hard, "spelling"}));
            SqlStatement mode = log.connection()->prepare(QStringLiteral("PRAGMA journal_mode"));
            QVERIFY(mode.step());
            QCOMPARE(mode.column(0).toString(), QStringLiteral("wal"));
        }
        ReviewLog again(pathIn(dir));
        const std::vector<ReviewRecord> all = again.readAll();
        QCOMPARE(int(all.size()), 3);
        QCOMPARE(all[0].word, QStringLiteral("pão"));
        QCOMPARE(all[0].lesson, 3);
        QCOMPARE(all[0].reviewedAt, kStart + 50);
        QCOMPARE(all[1].grade, Grade::Again);
        QCOMPARE(all[2].grade, Grade::Hard);  // log order, not time order
    }

    void damagedFileIsKeptAsideAndAFreshOneStarted() {
        QTemporaryDir dir;
        // QFile creates no missing folders, so the one the log lives in has to be there before the
        // garbage is written.
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        // An SQLite file begins with a fixed header text, so a run of the letter x cannot be taken
        // for a database.
        const QByteArray garbage(8192, 'x');
        {
            // The block closes the file, which puts all the bytes on disk before the log looks at
            // them.
            QFile f(pathIn(dir));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(garbage);
        }
        ReviewLog log(pathIn(dir));
        QStringList told;
        // Set before open(), because the damage is found and reported there; a handler set later
        // would hear nothing.
        log.setRecoveryHandler([&](const QString& m) { told << m; });
        QVERIFY(log.open());
        QCOMPARE(told.size(), 1);
        // The message is in the learner's language: it must say that the file is damaged and name
        // the copy that was kept.
        QVERIFY(told[0].contains(QStringLiteral("已损坏")));
        QVERIFY(told[0].contains(QStringLiteral("Review.db.damaged")));
        QFile aside(pathIn(dir) + QStringLiteral(".damaged"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), garbage);  // the learner's file is kept byte for byte
        QCOMPARE(log.count(), 0);
        // The fresh log must take reviews at once, without being opened a second time.
        QVERIFY(log.append({QStringLiteral("casa"), 1, kStart, Grade::Good, "recall"}));
        QCOMPARE(log.count(), 1);
    }

    // A write that fails (here: the disk is full) loses no review written before it; the store
    // holds the failed one and writes it with the next.
    void failedWriteLosesNothing() {
        QTemporaryDir dir;
        ReviewStore store(pathIn(dir));
        for (int i = 0; i < 5; ++i)
            QVERIFY(
                store.record({QStringLiteral("w%1").arg(i), 1, kStart + i, Grade::Good, "recall"}));
        auto conn = store.log().connection();
        // page_count is the present size of the database in pages. Making it the upper limit stops
        // the file from growing, which SQLite reports as a full disk.
        SqlStatement pages = conn->prepare(QStringLiteral("PRAGMA page_count"));
        QVERIFY(pages.step());
        const qint64 full = pages.column(0).toLongLong();
        // SQLite keeps this limit per connection and does not store it in the file, so it has to
        // be set on the connection the store writes with.
        conn->exec(QStringLiteral("PRAGMA max_page_count=%1").arg(full));
        // Far more than fits in the room left on existing pages: at the usual 4096 bytes a page,
        // 20,000 letters need about five new ones.
        const QString big(20000, QLatin1Char('a'));
        // False means that the review is not on disk, not that it is lost: the store now holds it.
        QVERIFY(!store.record({big, 2, kStart + 10, Grade::Again, "dictation"}));
        QCOMPARE(store.heldCount(), 1);
        QVERIFY(!store.log().lastError().isEmpty());
        QCOMPARE(store.cards().size(), 6);  // the held grade counts at once
        {
            // A second connection sees only what was committed: the five earlier reviews, without
            // the failed one.
            ReviewLog other(pathIn(dir));
            QCOMPARE(other.count(), 5);
        }
        conn->exec(QStringLiteral("PRAGMA max_page_count=1073741823"));
        // The held review goes in ahead of this one, so the log keeps the order in which the
        // answers were given: 5 + 1 + 1 = 7 rows, with the long word at index 5 and w9 at 6.
        QVERIFY(store.record({QStringLiteral("w9"), 1, kStart + 20, Grade::Hard, "recall"}));
        QCOMPARE(store.heldCount(), 0);
        ReviewLog other(pathIn(dir));
        const auto all = other.readAll();
        QCOMPARE(int(all.size()), 7);
        QCOMPARE(all[5].word, big);
        QCOMPARE(all[6].word, QStringLiteral("w9"));
    }

    // The cards built grade by grade are the cards replayed from the log.
    void cardsMatchAReplayOfTheLog() {
        QTemporaryDir dir;
        ReviewStore store(pathIn(dir));
        const Grade grades[] = {Grade::Good, Grade::Again, Grade::Hard, Grade::Easy, Grade::Good};
        // Adding w shifts the start, so each word gets another sequence: w0 has Good, Again, Hard,
        // Easy, Good, while w1 has Again, Hard, Easy, Good, Good. Cards mixed up between words
        // would show.
        for (int day = 0; day < 5; ++day)
            for (int w = 0; w < 3; ++w)
                store.record({QStringLiteral("w%1").arg(w), 1 + w, kStart + day * 86400 + w * 60,
                              grades[(day + w) % 5], "recall"});
        // A copy of the cards built live. The second store starts from the file alone and has to
        // arrive at the same values.
        const QHash<WordKey, Card> live = store.cards().cards();
        ReviewStore fresh(pathIn(dir));
        const QHash<WordKey, Card>& replayed = fresh.cards().cards();
        QCOMPARE(replayed.size(), 3);
        for (auto it = live.cbegin(); it != live.cend(); ++it) {
            // value() gives a default card for a missing key; the check for 5 reps, one for each
            // day, would catch that.
            const Card& r = replayed.value(it.key());
            QCOMPARE(r.memory.stability, it.value().memory.stability);
            QCOMPARE(r.memory.difficulty, it.value().memory.difficulty);
            QCOMPARE(r.dueDay, it.value().dueDay);
            QCOMPARE(r.reps, 5);
            QCOMPARE(r.lapses, it.value().lapses);
        }
    }

    // Each drill's judgements, as the word pages report them, become these grades.
    void gradesByDrill_data() {
        QTest::addColumn<QString>("drill");
        QTest::addColumn<AnswerOutcome>("outcome");
        QTest::addColumn<bool>("accentsForgiven");
        QTest::addColumn<Grade>("grade");
        QTest::newRow("recall, known") << "recall" << AnswerOutcome::Known << false << Grade::Good;
        QTest::newRow("recall, not remembered")
            << "recall" << AnswerOutcome::Forgotten << false << Grade::Again;
        QTest::newRow("spelling, right at once")
            << "spelling" << AnswerOutcome::RightFirstTry << false << Grade::Good;
        QTest::newRow("spelling, right after a wrong try")
            << "spelling" << AnswerOutcome::RightAfterWrong << false << Grade::Hard;
        QTest::newRow("spelling, wrong")
            << "spelling" << AnswerOutcome::Wrong << false << Grade::Again;
        QTest::newRow("dictation, right at once")
            << "dictation" << AnswerOutcome::RightFirstTry << false << Grade::Good;
        // The outcome is the same as in the row above; only the forgiven accents lower the grade
        // from Good to Hard.
        QTest::newRow("dictation, right only without accents")
            << "dictation" << AnswerOutcome::RightFirstTry << true << Grade::Hard;
        QTest::newRow("dictation, wrong")
            << "dictation" << AnswerOutcome::Wrong << false << Grade::Again;
        QTest::newRow("choose, first click")
            << "choose" << AnswerOutcome::RightFirstTry << false << Grade::Good;
        QTest::newRow("choose, wrong click")
            << "choose" << AnswerOutcome::Wrong << false << Grade::Again;
    }
    void gradesByDrill() {
        QFETCH(QString, drill);
        QFETCH(AnswerOutcome, outcome);
        QFETCH(bool, accentsForgiven);
        QFETCH(Grade, grade);
        QTemporaryDir dir;
        ReviewStore store(pathIn(dir));
        qint64 now = kStart;
        // The clock captures now by reference, so moving now on in the test moves the recorder's
        // time as well.
        ReviewRecorder recorder(store, [&] { return now; });
        recorder.beginRun(drill);
        // Time passes between the start of the run and the answer. The 42 seconds expected in
        // reviewedAt show that the moment of the answer is recorded.
        now += 42;
        if (accentsForgiven)
            recorder.answerJudgedAccentsForgiven(4, QStringLiteral("não"), outcome);
        else
            recorder.answerJudged(4, QStringLiteral("não"), outcome);
        // The store is still open here, so the row must have been written when the answer was
        // judged, not when the store closes.
        ReviewLog log(pathIn(dir));
        const auto all = log.readAll();
        QCOMPARE(int(all.size()), 1);
        QCOMPARE(all[0].grade, grade);
        QCOMPARE(all[0].lesson, 4);
        QCOMPARE(all[0].word, QStringLiteral("não"));
        QCOMPARE(all[0].reviewedAt, kStart + 42);
        // readAll leaves the source out, so it is read by SQL; it must be the drill name given to
        // beginRun.
        SqlStatement src = log.connection()->prepare(QStringLiteral("SELECT source FROM revlog"));
        QVERIFY(src.step());
        QCOMPARE(src.column(0).toString(), drill);
    }

    // A queue that brings a word back does not add to its history: the first judgement of a run
    // counts; a new run grades again.
    void oneGradePerWordPerRun() {
        QTemporaryDir dir;
        ReviewStore store(pathIn(dir));
        qint64 now = kStart;
        ReviewRecorder recorder(store, [&] { return now; });
        QSignalSpy graded(&recorder, &ReviewRecorder::graded);
        recorder.beginRun(QStringLiteral("dictation"));
        recorder.answerJudged(1, QStringLiteral("casa"), AnswerOutcome::Wrong);
        now += 5;
        recorder.answerJudged(1, QStringLiteral("casa"), AnswerOutcome::RightAfterWrong);
        // The same word in another lesson is a word of its own and gets its own grade. Of the four
        // judgements in this run, the first for lesson 1 and this one count.
        recorder.answerJudged(2, QStringLiteral("casa"), AnswerOutcome::RightFirstTry);
        recorder.answerJudged(1, QStringLiteral("casa"), AnswerOutcome::RightFirstTry);
        QCOMPARE(graded.count(), 2);
        QVERIFY(recorder.isGraded(1, QStringLiteral("casa")));
        // Starting a run forgets which words were graded, but not their cards or their rows in the
        // log.
        recorder.beginRun(QStringLiteral("recall"));
        QVERIFY(!recorder.isGraded(1, QStringLiteral("casa")));
        recorder.answerJudged(1, QStringLiteral("casa"), AnswerOutcome::Known);
        const auto all = ReviewLog(pathIn(dir)).readAll();
        QCOMPARE(int(all.size()), 3);
        QCOMPARE(all[0].grade, Grade::Again);
        QCOMPARE(all[1].lesson, 2);
        QCOMPARE(all[2].grade, Grade::Good);
        // Wrong in the first run and Known in the second make two. The grade for lesson 2 went to
        // a separate card.
        QCOMPARE(store.cards().find(WordKey{1, QStringLiteral("casa")})->reps, 2);
    }
};

QTEST_GUILESS_MAIN(TestReviewLog)
#include "tst_reviewlog.moc"
