// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Today's review across all lessons: the count beside 单词复习 on the home page (nothing when no
// word is due, at most the daily limit, never a word the course dropped), and the due words
// loaded into WordTemp most overdue first, as a lesson part is loaded.
#include "AppContext.h"
#include "DatabaseCatalog.h"
#include "DueReview.h"
#include "ReviewLog.h"
#include "ReviewStore.h"
#include "SqlConnection.h"
#include "TMainForm.h"
#include "TStatisticsForm.h"
#include "TestProgram.h"

#include <QDateTime>
#include <QLabel>
#include <QTimeZone>
#include <QtTest>

using namespace velaro;
using velaro::test::TestProgram;

namespace {

// The learner lives in China; the log's reviews were on 2026-01-01 at 20:00 there.
const QTimeZone kZone("Asia/Shanghai");
const qint64 kT = QDateTime(QDate(2026, 1, 1), QTime(20, 0), kZone).toSecsSinceEpoch();
constexpr qint64 kDay = 86400;
constexpr qint64 kHour = 3600;

void writeLog(TestProgram& p) {
    ReviewLog log(p.path(ReviewLog::relativePath()));
    QVERIFY(log.append({QStringLiteral("água"), 4, kT, Grade::Easy, "recall"}));    // due Jan 9
    QVERIFY(log.append({QStringLiteral("pão"), 4, kT, Grade::Good, "dictation"}));  // due Jan 3
    QVERIFY(log.append({QStringLiteral("casa"), 1, kT, Grade::Again, "recall"}));   // due Jan 2
    // Dropped by a later edition of the course: kept in the log, never shown.
    QVERIFY(log.append({QStringLiteral("removida"), 4, kT - kDay, Grade::Again, "recall"}));
}

void startAt(TestProgram& p, qint64 now, const QString& config = QString(),
             bool background = false) {
    p.copyData(test::fixtureDataDir());
    writeLog(p);
    if (!config.isEmpty()) p.writeConfig(config);
    TestProgram::StartOptions options;
    options.beforeMain = [&p, now, background](SettingsFile&) {
        p.ctx->wallClock = [now] { return now; };
        p.ctx->timeZone = kZone;
        p.ctx->replayReviewsInBackground = background;
    };
    p.start(options);
}

}  // namespace

class TestDueReview : public QObject {
    Q_OBJECT
private slots:
    void homePageShowsTheCount_data() {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("shown");  // empty: the count is hidden
        // 02:00 the next night is still the review day of the reviews.
        QTest::newRow("nothing due yet") << kT + 6 * kHour << QString() << QString();
        // The word answered wrong in the evening is there the next morning.
        QTest::newRow("one, next morning") << kT + 12 * kHour << QString() << "1";
        QTest::newRow("one, a day later") << kT + kDay << QString() << "1";
        QTest::newRow("later rollover") << kT + 12 * kHour << "[Review]\nDayStartHour=9\n"
                                        << QString();
        QTest::newRow("all three") << kT + 10 * kDay << QString() << "3";
        QTest::newRow("daily limit") << kT + 10 * kDay << "[Review]\nDailyLimit=2\n"
                                     << "2";
    }
    void homePageShowsTheCount() {
        QFETCH(qint64, now);
        QFETCH(QString, config);
        QFETCH(QString, shown);
        TestProgram p;
        startAt(p, now, config);
        QLabel* label = p.main().DueCountLabel;
        QCOMPARE(label->isVisible(), !shown.isEmpty());
        if (!shown.isEmpty()) QCOMPARE(label->text(), shown);
    }

    // A grade changes the count the next time the home page shows it.
    void aGradeUpdatesTheCount() {
        TestProgram p;
        startAt(p, kT + 10 * kDay);
        QCOMPARE(p.main().DueCountLabel->text(), QStringLiteral("3"));
        p.ctx->reviews().record({QStringLiteral("casa"), 1, kT + 10 * kDay, Grade::Good, "recall"});
        p.main().updateDueCount();
        QCOMPARE(p.main().DueCountLabel->text(), QStringLiteral("2"));
    }

    // The daily limit holds for the day: the words reviewed today count against it once each,
    // a word answered wrong and again the same day included; the next day starts afresh.
    void theLimitIsPerDay() {
        TestProgram p;
        const qint64 now = kT + 10 * kDay;
        startAt(p, now, QStringLiteral("[Review]\nDailyLimit=2\n"));
        const auto review = [&](const char* word, int lesson, Grade g, qint64 at) {
            p.ctx->reviews().record({QString::fromUtf8(word), lesson, at, g, "recall"});
        };
        QCOMPARE(dueReviewCount(*p.ctx, now), 2);
        review("casa", 1, Grade::Again, now);
        QCOMPARE(dueReviewLeftToday(*p.ctx, now), 1);
        QCOMPARE(dueReviewCount(*p.ctx, now), 1);
        review("casa", 1, Grade::Good, now + 60);
        QCOMPARE(dueReviewLeftToday(*p.ctx, now), 1);
        review("pão", 4, Grade::Good, now + 120);
        QCOMPARE(dueReviewLeftToday(*p.ctx, now), 0);
        QCOMPARE(dueReviewCount(*p.ctx, now), 0);
        QVERIFY(dueReviewWords(*p.ctx, now).empty());
        p.main().updateDueCount();
        QVERIFY(!p.main().DueCountLabel->isVisible());
        // A reload of the program on the same day offers nothing more.
        p.ctx->reviews().rebuild();
        QCOMPARE(dueReviewCount(*p.ctx, now + 3 * kHour), 0);
        // The next morning: água, still due, and casa, due again.
        QCOMPARE(dueReviewLeftToday(*p.ctx, now + 14 * kHour), 2);
        QCOMPARE(dueReviewCount(*p.ctx, now + 14 * kHour), 2);
    }

    // As the program starts: the cards are read on the worker, and the count appears when
    // they are there.
    void theCountFollowsTheReadingOnTheWorker() {
        TestProgram p;
        startAt(p, kT + 10 * kDay, QString(), true);
        p.ctx->reviews().finishRebuild();
        QVERIFY(p.main().DueCountLabel->isVisible());
        QCOMPARE(p.main().DueCountLabel->text(), QStringLiteral("3"));
    }

    // A grade the log cannot take: the learner is told once, in Chinese, where it waits; it
    // still counts, and it is in the log at the next start.
    void aGradeTheLogCannotTakeIsToldOnce() {
        TestProgram p;
        const qint64 now = kT + 10 * kDay;
        startAt(p, now);
        ReviewStore& store = p.ctx->reviews();
        store.log().connection()->exec(QStringLiteral("PRAGMA query_only=1"));
        QVERIFY(!store.record({QStringLiteral("casa"), 1, now, Grade::Good, "recall"}));
        QVERIFY(!store.record({QStringLiteral("pão"), 4, now + 5, Grade::Good, "recall"}));
        QCoreApplication::processEvents();
        int told = 0;
        for (const auto& shown : p.dialogs.shown)
            if (shown.text.contains(QStringLiteral("Review.db.kept"))) ++told;
        QCOMPARE(told, 1);
        QCOMPARE(dueReviewCount(*p.ctx, now), 1);
        store.log().connection()->exec(QStringLiteral("PRAGMA query_only=0"));
        ReviewStore next(p.path(ReviewLog::relativePath()), store.cards().scheduler());
        QCOMPARE(next.cards().find(WordKey{4, QStringLiteral("pão")})->reps, 2);
        QCOMPARE(ReviewLog(p.path(ReviewLog::relativePath())).count(), 6);
    }

    void dueWordsLoadIntoWordTempMostOverdueFirst() {
        TestProgram p;
        startAt(p, kT + 10 * kDay);
        QCOMPARE(loadDueReview(*p.ctx), 3);
        auto memory = p.ctx->catalog.connection(DatabaseCatalog::memoryAlias());
        SqlStatement rows = memory->prepare(
            QStringLiteral("SELECT DanCi, CiYi, Lesson, GD_Flag FROM WordTemp ORDER BY ID"));
        QStringList got;
        while (rows.step())
            got << QStringList{rows.column(0).toString(), rows.column(1).toString(),
                               rows.column(2).toString(), rows.column(3).toString()}
                       .join(QLatin1Char('|'));
        QCOMPARE(got, (QStringList{QStringLiteral("casa|房子；家|Velaro第1课|0"),
                                   QStringLiteral("pão|面包|Velaro第4课 单词1|0"),
                                   QStringLiteral("água|水|Velaro第4课 单词1|0")}));
        QCOMPARE(dueReviewMenuCaption(3), QStringLiteral("今日复习（3）"));
    }

    // The statistics window reads the log and the cards when it shows: the course's words only.
    void statisticsWindowShowsTheLearnersFigures() {
        TestProgram p;
        startAt(p, kT + 10 * kDay);
        TStatisticsForm form(*p.ctx, &p.main());
        form.show();
        const ReviewStatistics& s = form.statistics();
        QCOMPARE(s.learnedWords, 3);
        QCOMPARE(s.dueToday, 3);
        QCOMPARE(s.courseWords, p.ctx->courseWords().size());
        QVERIFY(s.courseWords > 3);
        QCOMPARE(s.reviewsPerDay[ReviewStatistics::kYearDays - 1 - 10], 3);
        QCOMPARE(form.windowTitle(), QStringLiteral("学习统计"));
        QVERIFY(!form.grab().isNull());
    }
};

QTEST_MAIN(TestDueReview)
#include "tst_duereview.moc"
