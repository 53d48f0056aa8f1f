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

// 2026-01-01 01:00 UTC.
const qint64 kT = QDateTime(QDate(2026, 1, 1), QTime(1, 0), QTimeZone::utc()).toSecsSinceEpoch();
constexpr qint64 kDay = 86400;

void writeLog(TestProgram& p) {
    ReviewLog log(p.path(ReviewLog::relativePath()));
    QVERIFY(log.append({QStringLiteral("água"), 4, kT, Grade::Easy, "recall"}));    // due Jan 9
    QVERIFY(log.append({QStringLiteral("pão"), 4, kT, Grade::Good, "dictation"}));  // due Jan 3
    QVERIFY(log.append({QStringLiteral("casa"), 1, kT, Grade::Again, "recall"}));   // due Jan 2
    // Dropped by a later edition of the course: kept in the log, never shown.
    QVERIFY(log.append({QStringLiteral("removida"), 4, kT - kDay, Grade::Again, "recall"}));
}

void startAt(TestProgram& p, qint64 now, const QString& config = QString()) {
    p.copyData(test::fixtureDataDir());
    writeLog(p);
    if (!config.isEmpty()) p.writeConfig(config);
    TestProgram::StartOptions options;
    options.beforeMain = [&p, now](SettingsFile&) { p.ctx->wallClock = [now] { return now; }; };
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
        QTest::newRow("nothing due yet") << kT + 12 * 3600 << QString() << QString();
        QTest::newRow("one") << kT + kDay << QString() << "1";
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
        QLabel* label = p.main().MainPan->DueCountLabel;
        QCOMPARE(label->isVisible(), !shown.isEmpty());
        if (!shown.isEmpty()) QCOMPARE(label->text(), shown);
    }

    // A grade changes the count the next time the home page shows it.
    void aGradeUpdatesTheCount() {
        TestProgram p;
        startAt(p, kT + 10 * kDay);
        QCOMPARE(p.main().MainPan->DueCountLabel->text(), QStringLiteral("3"));
        p.ctx->reviews().record({QStringLiteral("casa"), 1, kT + 10 * kDay, Grade::Good, "recall"});
        p.main().updateDueCount();
        QCOMPARE(p.main().MainPan->DueCountLabel->text(), QStringLiteral("2"));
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
