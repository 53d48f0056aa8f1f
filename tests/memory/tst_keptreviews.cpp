// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The side file of reviews the log could not take, on its own: a review kept aside comes back
// whole and in order, an entry that is no review of this program is passed over, one the log
// took before is neither read again nor written twice, and a side file that cannot be written
// still leaves the review held.
#include <QTemporaryDir>
#include <QTest>

#include "KeptReviews.h"
#include "ReviewLog.h"
#include "SqlConnection.h"

#include <QFile>

using namespace velaro;

namespace {

QString describe(const std::vector<ReviewRecord>& reviews) {
    QStringList out;
    for (const ReviewRecord& r : reviews)
        out << QStringLiteral("%1/%2/%3/%4/%5")
                   .arg(r.word)
                   .arg(r.lesson)
                   .arg(r.reviewedAt)
                   .arg(int(r.grade))
                   .arg(r.source);
    return out.join(QLatin1Char(' '));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The reviews written into the log by writeInto, as the log reads them back (without source).
QString logged(ReviewLog& log) {
    return describe(log.readAll());
}

void insertInto(ReviewLog& log, const KeptReviews& kept) {
    auto conn = log.connection();
    conn->beginTransaction();
    SqlStatement insert = conn->prepare(ReviewLog::insertSql());
    kept.writeInto(*conn, [&](const ReviewRecord& r) { ReviewLog::insert(insert, r); });
    conn->commit();
}

}  // namespace

class TestKeptReviews : public QObject {
    Q_OBJECT
private slots:
    // What is kept aside is read back by the next start, every field and the order as given.
    void aKeptReviewComesBackWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data/Review.db.kept"));
        KeptReviews kept(path);
        QVERIFY(kept.add({QStringLiteral("pão"), 3, 4102444800, Grade::Again, "dictation"}));
        QVERIFY(kept.add({QStringLiteral("água"), 20, 1765000000, Grade::Easy, "recall"}));
        QCOMPARE(kept.size(), 2);
        QVERIFY(QFile::exists(path));
        const QString expected =
            QStringLiteral("pão/3/4102444800/1/dictation água/20/1765000000/4/recall");
        QCOMPARE(describe(kept.reviews()), expected);

        ReviewLog log(dir.filePath(QStringLiteral("data/Review.db")));
        KeptReviews next(path);
        next.read(log);
        QCOMPARE(describe(next.reviews()), expected);
        QVERIFY(QFile::exists(path));  // not in the log yet
    }

    // Entries of a side file that are no review this program writes are passed over; a file that
    // is no list gives none and stays for the learner to look at.
    void onlyReviewsAreReadFromTheSideFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        const QByteArray good =
            R"({"id":"a","word":"casa","lesson":1,"reviewed_at":1765000000,"grade":3,"source":"recall"})";
        QByteArray mesa = good;
        mesa.replace("\"a\"", "\"d\"").replace("casa", "mesa");
        QTest::newRow("a review") << "[" + good + "]"
                                  << "casa/1/1765000000/3/recall";
        QTest::newRow("no id") << QByteArray(R"([{"word":"casa","lesson":1,"grade":3}])")
                               << QString();
        QTest::newRow("no word") << QByteArray(R"([{"id":"b","word":"","lesson":1,"grade":3}])")
                                 << QString();
        QTest::newRow("a negative lesson")
            << QByteArray(R"([{"id":"b","word":"casa","lesson":-1,"grade":3}])") << QString();
        QTest::newRow("grade 0") << QByteArray(R"([{"id":"b","word":"casa","lesson":1,"grade":0}])")
                                 << QString();
        QTest::newRow("grade 5") << QByteArray(R"([{"id":"b","word":"casa","lesson":1,"grade":5}])")
                                 << QString();
        QTest::newRow("a grade as text")
            << QByteArray(R"([{"id":"b","word":"casa","lesson":1,"grade":"3"}])") << QString();
        QTest::newRow("a bad entry among good ones")
            << "[" + good + R"(,{"id":"c","word":"casa","lesson":2,"grade":9},)" + mesa + "]"
            << "casa/1/1765000000/3/recall mesa/1/1765000000/3/recall";
        QTest::newRow("not a list") << good << QString();
        QTest::newRow("cut short") << "[" + good.left(40) << QString();
    }
    void onlyReviewsAreReadFromTheSideFile() {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Review.db.kept"));
        writeFile(path, file);
        ReviewLog log(dir.filePath(QStringLiteral("Review.db")));
        KeptReviews kept(path);
        kept.read(log);
        QCOMPARE(describe(kept.reviews()), expected);
        QVERIFY(QFile::exists(path));
    }

    // Written into the log once: a second writeInto of the same reviews (the side file survived
    // the merge) adds nothing, and the next reading of the file leaves them out and removes it.
    void aReviewTheLogTookIsNeverWrittenTwice() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Review.db.kept"));
        ReviewLog log(dir.filePath(QStringLiteral("Review.db")));
        QVERIFY(log.open());
        KeptReviews kept(path);
        kept.add({QStringLiteral("casa"), 1, 100, Grade::Good, "recall"});
        kept.add({QStringLiteral("mesa"), 2, 200, Grade::Hard, "recall"});
        insertInto(log, kept);
        QCOMPARE(logged(log), QStringLiteral("casa/1/100/3/ mesa/2/200/2/"));
        insertInto(log, kept);
        QCOMPARE(log.count(), 2);

        // A third review joins the side file before the store could remove it.
        kept.add({QStringLiteral("rua"), 3, 300, Grade::Again, "recall"});
        KeptReviews next(path);
        next.read(log);
        QCOMPARE(describe(next.reviews()), QStringLiteral("rua/3/300/1/recall"));
        QVERIFY(QFile::exists(path));
        insertInto(log, next);
        QCOMPARE(log.count(), 3);

        KeptReviews last(path);
        last.read(log);
        QVERIFY(last.empty());
        QVERIFY(!QFile::exists(path));  // all of it is in the log
    }

    // clear() after the log took them: nothing held, no side file.
    void clearForgetsAndRemoves() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Review.db.kept"));
        KeptReviews kept(path);
        kept.add({QStringLiteral("casa"), 1, 100, Grade::Good, "recall"});
        kept.clear();
        QVERIFY(kept.empty());
        QVERIFY(!QFile::exists(path));
    }

    // A side file that cannot be written (its folder is a file): the review is held all the same.
    void aSideFileThatCannotBeWrittenStillHolds() {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("data")), "not a folder");
        KeptReviews kept(dir.filePath(QStringLiteral("data/Review.db.kept")));
        QVERIFY(!kept.add({QStringLiteral("casa"), 1, 100, Grade::Good, "recall"}));
        QCOMPARE(describe(kept.reviews()), QStringLiteral("casa/1/100/3/recall"));
    }
};

QTEST_GUILESS_MAIN(TestKeptReviews)
#include "tst_keptreviews.moc"
