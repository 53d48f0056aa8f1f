// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The learner's memory model in the program: the automatic fit (when it runs, what it adopts,
// the cards replayed with it, at most one a day) and the statistics window's 记忆模型 panel,
// with every card and chart readable through the accessibility interface.
#include "AppContext.h"
#include "ParameterFit.h"
#include "ParameterFitRunner.h"
#include "ReviewLog.h"
#include "ReviewStore.h"
#include "SimulatedLearner.h"
#include "SqlConnection.h"
#include "TMainForm.h"
#include "TStatisticsForm.h"
#include "TestProgram.h"

#include <QAccessible>
#include <QtTest>

using namespace velaro;
using velaro::test::TestProgram;

namespace {

// A year of a learner who forgets faster than the defaults expect, ending the day before `now`.
qint64 writeLearner(TestProgram& p, int words) {
    SimulatedLearner learner;
    learner.truth = forgetsFaster();
    learner.words = words;
    learner.newPerDay = 8;
    learner.days = 300;
    const std::vector<ReviewRecord> records = SimulatedLearner::toRecords(learner.run());
    ReviewLog log(p.path(ReviewLog::relativePath()));
    log.open();
    log.connection()->beginTransaction();
    for (const ReviewRecord& r : records) log.append(r);
    log.connection()->commit();
    return records.back().reviewedAt + 86400;
}

void start(TestProgram& p, qint64 now) {
    TestProgram::StartOptions options;
    options.beforeMain = [&p, now](SettingsFile&) {
        p.ctx->wallClock = [now] { return now; };
        p.ctx->timeZone = QTimeZone::utc();
    };
    p.start(options);
}

QString description(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Description) : QString();
}

}  // namespace

class TestMemoryModel : public QObject {
    Q_OBJECT
private slots:
    void automaticFitAdoptsAndReplays() {
        TestProgram p;
        p.copyData(test::fixtureDataDir());
        const qint64 now = writeLearner(p, 900);
        start(p, now);
        ReviewStore& store = p.ctx->reviews();
        QCOMPARE(store.cards().scheduler().model().parameters(), FsrsModel::kDefaultParameters);
        // A statistics window open meanwhile shows the new model when the fit is taken in.
        TStatisticsForm form(*p.ctx, &p.main());
        form.show();
        QVERIFY(form.modelLines().first() == QStringLiteral("使用默认参数"));
        ParameterFitRunner& runner = p.ctx->parameterFit();
        QVERIFY(runner.startIfDue(now));
        QVERIFY(!runner.startIfDue(now));  // one at a time
        runner.finish();
        QVERIFY2(form.modelLines().first().startsWith(QStringLiteral("按您的")),
                 qPrintable(form.modelLines().first()));
        const CurrentParameters current = ParameterFits(store.log()).current();
        QVERIFY(current.adoptedFit);
        // The cards now follow the fitted parameters.
        QCOMPARE(store.cards().scheduler().model().parameters(), current.parameters);
        QVERIFY(current.parameters != FsrsModel::kDefaultParameters);
        // At most one fit a day, and not before the log has grown.
        QVERIFY(!runner.startIfDue(now + 3600));
        QVERIFY(!runner.startIfDue(now + 2 * 86400));
    }

    void cancelledFitRecordsNothing() {
        TestProgram p;
        p.copyData(test::fixtureDataDir());
        const qint64 now = writeLearner(p, 900);
        start(p, now);
        ParameterFitRunner& runner = p.ctx->parameterFit();
        QVERIFY(runner.start(now));
        runner.cancel();
        QVERIFY(!runner.isRunning());
        QCoreApplication::processEvents();
        QVERIFY(ParameterFits(p.ctx->reviews().log()).all().empty());
    }

    void statisticsPanel_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("fitted");
        QTest::newRow("too few reviews") << 6 << false;
        QTest::newRow("enough, not fitted yet") << 60 << false;
        QTest::newRow("fitted") << 60 << true;
    }
    void statisticsPanel() {
        QFETCH(int, words);
        QFETCH(bool, fitted);
        TestProgram p;
        p.copyData(test::fixtureDataDir());
        const qint64 now = writeLearner(p, words);
        start(p, now);
        const int reviews = int(p.ctx->reviews().log().count());
        if (fitted) {
            p.ctx->parameterFit().start(now);
            p.ctx->parameterFit().finish();
        }
        TStatisticsForm form(*p.ctx, &p.main());
        form.show();
        const ReviewStatistics& s = form.statistics();
        QCOMPARE(description(form.DueCard), QStringLiteral("今日待复习 %1 个单词").arg(s.dueToday));
        QVERIFY(description(form.ForecastChart)
                    .startsWith(QStringLiteral("未来七天到期：今天 %1 个，明天 %2 个")
                                    .arg(s.forecast[0])
                                    .arg(s.forecast[1])));
        QVERIFY(description(form.MasteryChart).contains(QStringLiteral("第20课 ")));
        const QString model = description(form.ModelPanel);
        if (fitted) {
            const FitRecord fit = *ParameterFits(p.ctx->reviews().log()).latestFit();
            QVERIFY2(
                model.contains(fit.adopted ? QStringLiteral("按您的 %1 次复习拟合").arg(reviews)
                                           : QStringLiteral("使用默认参数")),
                qPrintable(model));
            QVERIFY2(
                model.contains(
                    QStringLiteral("默认参数：对数损失 %1").arg(fit.defaults.logLoss, 0, 'f', 4)),
                qPrintable(model));
            QVERIFY(!description(form.CalibrationChart).contains(QStringLiteral("暂无")));
        } else {
            QVERIFY2(model.contains(QStringLiteral("使用默认参数")), qPrintable(model));
            const int need = ParameterFits::kFirstFitReviews;
            QVERIFY2(
                model.contains(reviews < need ? QStringLiteral("还差 %1 次").arg(need - reviews)
                                              : QStringLiteral("下次打开主窗口后会自动拟合")),
                qPrintable(model));
            QCOMPARE(description(form.CalibrationChart), QStringLiteral("还没有拟合，暂无数据"));
        }
        // Every region is a child of the window in the accessibility tree, with its name.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
        QStringList names;
        for (int i = 0; i < window->childCount(); ++i)
            names << window->child(i)->text(QAccessible::Name);
        for (const QString& n :
             {QStringLiteral("今日待复习"), QStringLiteral("记忆模型"),
              QStringLiteral("未来30天每天到期的单词"), QStringLiteral("预测与实际的回忆率")})
            QVERIFY2(names.contains(n), qPrintable(names.join(QLatin1Char('|'))));
        QVERIFY(!form.grab().isNull());
    }
};

QTEST_MAIN(TestMemoryModel)
#include "tst_memorymodel.moc"
