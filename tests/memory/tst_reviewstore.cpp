// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The review store beyond the log: reviews the log cannot take are kept in a side file and
// merged in later, never twice; the stored copy of the cards read at start is always what a
// replay of the log gives, whatever happened to it; a replay on the worker loses no grade given
// meanwhile.
#include <QTemporaryDir>
#include <QTest>

#include "ReviewLog.h"
#include "ReviewStore.h"
#include "SqlConnection.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

using namespace velaro;

namespace {

constexpr qint64 kStart = 1765000000;  // 2025-12-06 05:46:40 UTC
constexpr qint64 kDay = 86400;

QString pathIn(const QTemporaryDir& dir) {
    return dir.filePath(ReviewLog::relativePath());
}

ReviewScheduler utc(double retention = 0.9) {
    return ReviewScheduler(retention, FsrsModel(), ReviewDay(4, QTimeZone::utc()));
}

ReviewRecord review(int i) {
    static const Grade grades[] = {Grade::Good, Grade::Again, Grade::Hard, Grade::Easy,
                                   Grade::Good, Grade::Good,  Grade::Again};
    // Five words, several reviews a day over a few weeks, some on the same day.
    return {QStringLiteral("w%1").arg(i % 5), 1 + i % 3, kStart + i * 7 * 3600, grades[i % 7],
            QStringLiteral("recall")};
}

// The cards a fresh replay of the log at `path` gives.
ReviewCards replayed(const QString& path, const ReviewScheduler& scheduler) {
    ReviewCards cards(scheduler);
    cards.replay(ReviewLog(path).readAll());
    return cards;
}

QString differences(const ReviewCards& a, const ReviewCards& b) {
    if (a.size() != b.size())
        return QStringLiteral("%1 cards, %2 expected").arg(a.size()).arg(b.size());
    for (auto it = b.cards().cbegin(); it != b.cards().cend(); ++it) {
        const Card* c = a.find(it.key());
        const Card& e = it.value();
        if (!c || c->memory.stability != e.memory.stability ||
            c->memory.difficulty != e.memory.difficulty || c->dueDay != e.dueDay ||
            c->lastDay != e.lastDay || c->reps != e.reps || c->lapses != e.lapses ||
            c->state != e.state || c->reviewedDueOn != e.reviewedDueOn)
            return QStringLiteral("card %1:%2 differs").arg(it.key().lesson).arg(it.key().word);
    }
    if (a.days() != b.days()) return QStringLiteral("the day tallies differ");
    return {};
}

QStringList logWords(const QString& path) {
    QStringList out;
    for (const ReviewRecord& r : ReviewLog(path).readAll())
        out << QStringLiteral("%1@%2").arg(r.word).arg(r.reviewedAt - kStart);
    return out;
}

}  // namespace

class TestReviewStore : public QObject {
    Q_OBJECT
private slots:
    // The log stops taking writes (a full disk, a file turned read-only): the grades go to the
    // side file, the learner is told once, the cards count them at once, and they reach the log
    // in their order at the next write that succeeds or at the next start.
    void aReviewTheLogCannotTakeIsKept_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("mergedAtStart");
        QTest::newRow("disk full, next write") << "PRAGMA max_page_count=1" << false;
        QTest::newRow("disk full, next start") << "PRAGMA max_page_count=1" << true;
        QTest::newRow("read-only, next write") << "PRAGMA query_only=1" << false;
        QTest::newRow("read-only, next start") << "PRAGMA query_only=1" << true;
    }
    void aReviewTheLogCannotTakeIsKept() {
        QFETCH(QString, failure);
        QFETCH(bool, mergedAtStart);
        QTemporaryDir dir;
        const QString path = pathIn(dir);
        QStringList expected;
        {
            ReviewStore store(path, utc());
            QStringList told;
            store.setWarningHandler([&](const QString& m) { told << m; });
            for (int i = 0; i < 3; ++i) QVERIFY(store.record(review(i)));
            auto conn = store.log().connection();
            if (failure.contains(QLatin1String("max_page_count"))) {
                SqlStatement pages = conn->prepare(QStringLiteral("PRAGMA page_count"));
                QVERIFY(pages.step());
                conn->exec(QStringLiteral("PRAGMA max_page_count=%1").arg(pages.column(0).toInt()));
            } else {
                conn->exec(failure);
            }
            // Large enough to need a new page.
            ReviewRecord big = review(3);
            big.word = QString(6000, QLatin1Char('a'));
            QVERIFY(!store.record(big));
            QVERIFY(!store.record(review(4)));
            QCOMPARE(store.heldCount(), 2);
            QCOMPARE(told.size(), 1);
            QVERIFY(told[0].contains(QStringLiteral("Review.db.kept")));
            QVERIFY(told[0].contains(QStringLiteral("不会丢失")));
            QCOMPARE(store.cards().find(WordKey{2, QStringLiteral("w4")})->reps, 1);
            // On disk beside the log, whole.
            QFile kept(store.keptPath());
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(QJsonDocument::fromJson(kept.readAll()).array().size(), 2);
            QCOMPARE(ReviewLog(path).count(), 3);
            for (int i = 0; i < 3; ++i)
                expected << QStringLiteral("w%1@%2").arg(i).arg(i * 7 * 3600);
            expected << QStringLiteral("%1@%2").arg(big.word).arg(3 * 7 * 3600)
                     << QStringLiteral("w4@%1").arg(4 * 7 * 3600);
            if (!mergedAtStart) {
                conn->exec(QStringLiteral("PRAGMA max_page_count=1073741823; PRAGMA query_only=0"));
                QVERIFY(store.record(review(5)));
                expected << QStringLiteral("w0@%1").arg(5 * 7 * 3600);
                QCOMPARE(store.heldCount(), 0);
                QCOMPARE(told.size(), 1);
            }
        }
        // The next start (a new connection: the failure is gone).
        ReviewStore next(path, utc());
        QCOMPARE(next.cards().size(), mergedAtStart ? 5 : 6);
        QCOMPARE(next.heldCount(), 0);
        QVERIFY(!QFile::exists(next.keptPath()));
        QCOMPARE(logWords(path), expected);
        QCOMPARE(differences(next.cards(), replayed(path, utc())), QString());
    }

    // A merge whose side file survived it (the program stopped between the two) is not written
    // again at the next start.
    void aMergeIsNeverWrittenTwice() {
        QTemporaryDir dir;
        const QString path = pathIn(dir);
        QByteArray keptBytes;
        {
            ReviewStore store(path, utc());
            QVERIFY(store.record(review(0)));
            store.log().connection()->exec(QStringLiteral("PRAGMA query_only=1"));
            QVERIFY(!store.record(review(1)));
            QFile kept(store.keptPath());
            QVERIFY(kept.open(QIODevice::ReadOnly));
            keptBytes = kept.readAll();
        }
        {
            ReviewStore merging(path, utc());
            QCOMPARE(merging.cards().size(), 2);
            QCOMPARE(ReviewLog(path).count(), 2);
        }
        QFile again(path + QStringLiteral(".kept"));
        QVERIFY(again.open(QIODevice::WriteOnly));
        again.write(keptBytes);
        again.close();
        ReviewStore next(path, utc());
        QCOMPARE(next.cards().find(WordKey{2, QStringLiteral("w1")})->reps, 1);
        QCOMPARE(ReviewLog(path).count(), 2);
        QVERIFY(!QFile::exists(next.keptPath()));
    }

    // Whatever happened to the stored copy of the cards, the cards of the next start are those
    // of a replay of the log.
    void theStoredCardsAreTheReplayOfTheLog_data() {
        QTest::addColumn<QString>("damage");  // SQL run on the log between two starts
        QTest::addColumn<double>("retention");
        QTest::newRow("untouched") << QString() << 0.9;
        QTest::newRow("rows written by another program")
            << "INSERT INTO revlog(word, lesson, reviewed_at, grade, source) "
               "VALUES('w1', 2, 1765900000, 1, 'recall'), ('novo', 3, 1765900100, 3, 'recall')"
            << 0.9;
        QTest::newRow("a damaged row")
            << "UPDATE card_cache SET state = 17 WHERE word = 'w2'" << 0.9;
        QTest::newRow("the copy's tables gone")
            << "DROP TABLE card_cache; DROP TABLE day_cache" << 0.9;
        QTest::newRow("a log shorter than the copy")
            << "DELETE FROM revlog WHERE rowid > 20" << 0.9;
        QTest::newRow("another retention") << QString() << 0.8;
    }
    void theStoredCardsAreTheReplayOfTheLog() {
        QFETCH(QString, damage);
        QFETCH(double, retention);
        QTemporaryDir dir;
        const QString path = pathIn(dir);
        {
            ReviewStore store(path, utc());
            for (int i = 0; i < 40; ++i) QVERIFY(store.record(review(i)));
            QCOMPARE(differences(store.cards(), replayed(path, utc())), QString());
        }
        if (!damage.isEmpty()) {
            ReviewLog log(path);
            QVERIFY(log.open());
            log.connection()->exec(damage);
        }
        {
            ReviewStore next(path, utc(retention));
            QCOMPARE(differences(next.cards(), replayed(path, utc(retention))), QString());
            QVERIFY(next.record(review(40)));
        }
        // And the copy written then serves the start after.
        ReviewStore last(path, utc(retention));
        QCOMPARE(differences(last.cards(), replayed(path, utc(retention))), QString());
    }

    // A replay on the worker (a new retention): grades given while it runs are in its result, and
    // the next start reads what it stored.
    void aReplayOnTheWorkerLosesNoGrade() {
        QTemporaryDir dir;
        const QString path = pathIn(dir);
        ReviewStore store(path, utc());
        int rebuilt = 0;
        store.allowBackgroundRebuild([&] { ++rebuilt; });
        for (int i = 0; i < 200; ++i) QVERIFY(store.record(review(i)));
        rebuilt = 0;  // the first reading, on the worker too, is done
        store.rebuildInBackground(utc(0.85));
        for (int i = 200; i < 210; ++i) QVERIFY(store.record(review(i)));
        store.finishRebuild();
        QCOMPARE(rebuilt, 1);
        QVERIFY(!store.isRebuilding());
        QCOMPARE(store.cards().scheduler().desiredRetention(), 0.85);
        QCOMPARE(differences(store.cards(), replayed(path, utc(0.85))), QString());
        // The next start reads the stored copy on the worker; the home page asks first.
        ReviewStore next(path, utc(0.85));
        next.allowBackgroundRebuild([&] { ++rebuilt; });
        if (!next.ready()) next.finishRebuild();
        QVERIFY(next.ready());
        QCOMPARE(differences(next.cards(), replayed(path, utc(0.85))), QString());
    }

    // A log written before the stored copy existed opens, and gains the copy.
    void aLogOfAnEarlierVersionOpens() {
        QTemporaryDir dir;
        const QString path = pathIn(dir);
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        {
            auto conn = SqlConnection::openFile(path, QByteArray(), SqlConnection::Mode::Create);
            conn->exec(QStringLiteral(
                "CREATE TABLE revlog(word TEXT, lesson INTEGER, reviewed_at INTEGER, "
                "grade INTEGER, source TEXT);"
                "INSERT INTO revlog VALUES('casa', 1, 1765000000, 3, 'recall');"
                "INSERT INTO revlog VALUES('casa', 1, 1765100000, 1, 'dictation')"));
        }
        {
            ReviewStore store(path, utc());
            QCOMPARE(store.cards().find(WordKey{1, QStringLiteral("casa")})->reps, 2);
            QVERIFY(store.record(
                {QStringLiteral("casa"), 1, kStart + 3 * kDay, Grade::Good, "recall"}));
        }
        ReviewStore next(path, utc());
        QCOMPARE(next.cards().find(WordKey{1, QStringLiteral("casa")})->reps, 3);
        QCOMPARE(differences(next.cards(), replayed(path, utc())), QString());
    }
};

QTEST_GUILESS_MAIN(TestReviewStore)
#include "tst_reviewstore.moc"
