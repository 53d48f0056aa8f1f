// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The learner's own parameters: the rule that adopts a fit, the record of fits in Review.db and
// what a damaged record gives, and when a fit is due.
#include <QTest>

#include "ParameterFit.h"
#include "ReviewLog.h"
#include "SimulatedLearner.h"
#include "SqlConnection.h"

#include <QTemporaryDir>

using namespace velaro;

// Checks how a learner's own memory parameters are fitted, stored and chosen. Simulated review
// logs made from known parameters go through runParameterFit, and its report is held against the
// parameters given as current. Other tests write reports or raw rows through ParameterFits into a
// review database and ask it which parameters are in use, or whether a new fit is due. The
// database tests share one temporary folder and so need a file name each. The metatype lets a
// whole parameter set be a column in the data tables.
Q_DECLARE_METATYPE(velaro::FsrsModel::Parameters)

namespace {

// Rounds down for times before 1970 as well: -1 gives (-1 - 86399) / 86400 = -1, where plain
// division would cut towards zero and put it on day 0 with the seconds after it.
qint64 utcDay(qint64 t) {
    return t >= 0 ? t / 86400 : (t - 86399) / 86400;
}

// The log comes from a learner whose real memory is truth, so a test knows beforehand what a fit
// should find. newPerDay times days is 2400, above the 1500 words of the largest caller.
std::vector<ReviewRecord> simulatedLog(const FsrsModel::Parameters& truth, int words) {
    SimulatedLearner learner;
    learner.truth = truth;
    learner.words = words;
    learner.newPerDay = 8;
    learner.days = 300;
    return SimulatedLearner::toRecords(learner.run());
}

}  // namespace

class TestParameterFit : public QObject {
    Q_OBJECT

private slots:
    void adoptedOnlyWhenBetter_data();
    void adoptedOnlyWhenBetter();
    void recordedAndInUse();
    void damagedRowGivesDefaults_data();
    void damagedRowGivesDefaults();
    void fitDue_data();
    void fitDue();
    void cancelled();
    void historiesReadFromTheLog();

private:
    // One folder for all the tests of this object, removed with it. Two tests using the same file
    // name would see each other's rows.
    QTemporaryDir dir_;
};

void TestParameterFit::adoptedOnlyWhenBetter_data() {
    QTest::addColumn<FsrsModel::Parameters>("truth");
    QTest::addColumn<FsrsModel::Parameters>("current");
    QTest::addColumn<bool>("adopted");
    QTest::newRow("defaults in use, the learner forgets faster")
        << forgetsFaster() << FsrsModel::kDefaultParameters << true;
    // The log was made with the very parameters in use, so a fit has nothing left to gain and must
    // not replace them.
    QTest::newRow("his true memory already in use") << forgetsFaster() << forgetsFaster() << false;
    QTest::newRow("the defaults are his memory")
        << FsrsModel::kDefaultParameters << FsrsModel::kDefaultParameters << false;
}

void TestParameterFit::adoptedOnlyWhenBetter() {
    QFETCH(FsrsModel::Parameters, truth);
    QFETCH(FsrsModel::Parameters, current);
    QFETCH(bool, adopted);
    const std::vector<ReviewRecord> log = simulatedLog(truth, 1500);
    const FitReport report = runParameterFit(log, utcDay, current);
    QCOMPARE(report.reviews, int(log.size()));
    QCOMPARE(report.outcome, FsrsOptimizer::Outcome::Trained);
    // A comparison on a handful of held-out reviews could go either way by chance, so the test
    // insists on a large share before it looks at the verdict.
    QVERIFY(report.heldOut > 500);
    QCOMPARE(report.adopted, adopted);
    // The rule itself: adopted exactly when the held-out log loss is lower.
    QCOMPARE(report.adopted, report.fitted.logLoss < report.current.logLoss);
}

// A fit is kept in the table whether adopted or not; only an adopted one is in use, until the
// learner goes back to the defaults.
void TestParameterFit::recordedAndInUse() {
    ReviewLog log(dir_.filePath("record.db"));
    QVERIFY(log.open());
    ParameterFits fits(log);
    QVERIFY(fits.all().empty());
    QVERIFY(!fits.current().adoptedFit);

    // Its fitted log loss, 0.31, is above the current 0.30. The adopted flag is not set here, and
    // the check on rows[0] below relies on it being false.
    FitReport refused;
    refused.reviews = 900;
    refused.parameters = forgetsSlower();
    refused.current = {0.30, 0.04, 100};
    refused.fitted = {0.31, 0.05, 100};
    refused.heldOut = 100;
    QVERIFY(fits.record(refused, 1000));
    QCOMPARE(fits.current().parameters, FsrsModel::kDefaultParameters);

    // The copy keeps the current loss of 0.30 and the 100 held-out reviews; the fitted loss of
    // 0.28 now beats it.
    FitReport better = refused;
    better.reviews = 1500;
    better.parameters = forgetsFaster();
    better.fitted = {0.28, 0.03, 100};
    better.adopted = true;
    better.defaults = {0.33, 0.06, 100};
    better.calibration = {{0.85, 0.8, 10}, {0.95, 0.925, 40}};
    QVERIFY(fits.record(better, 2000));
    CurrentParameters now = fits.current();
    QCOMPARE(now.parameters, forgetsFaster());
    QVERIFY(now.adoptedFit);
    QCOMPARE(now.adoptedFit->reviews, 1500);
    QCOMPARE(now.adoptedFit->fitted.logLoss, 0.28);
    QVERIFY(now.problem.isEmpty());

    // Read again from the file, as at the next start.
    ReviewLog again(dir_.filePath("record.db"));
    // The first log is still open on this file, so what is read here must come from rows already
    // written, not from anything fits holds in memory.
    ParameterFits reread(again);
    const std::vector<FitRecord> rows = reread.all();
    QCOMPARE(int(rows.size()), 2);
    QCOMPARE(rows[0].parameters, forgetsSlower());
    QCOMPARE(rows[1].defaults.logLoss, 0.33);
    QCOMPARE(int(rows[1].calibration.size()), 2);
    QCOMPARE(rows[1].calibration[1].actual, 0.925);
    QCOMPARE(rows[1].calibration[1].count, 40);
    QVERIFY(!rows[0].adopted);
    QCOMPARE(reread.current().parameters, forgetsFaster());
    QCOMPARE(reread.latestFit()->at, qint64(2000));

    // The reset brings its own review count, 1600, so the 1500 expected from latestFit below shows
    // which of the two rows was taken.
    QVERIFY(reread.resetToDefaults(3000, 1600));
    QCOMPARE(reread.current().parameters, FsrsModel::kDefaultParameters);
    QVERIFY(!reread.current().adoptedFit);
    // A return to the defaults is no fit: the growth is still counted from the last one.
    QCOMPARE(reread.latestFit()->reviews, 1500);
}

void TestParameterFit::damagedRowGivesDefaults_data() {
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<bool>("adopted");
    QTest::addColumn<bool>("problem");
    // The text is a comma-separated list of 21 numbers. section counts fields from 0 and includes
    // both ends, so 0 to 19 keeps the first 20 and leaves the last one to be replaced.
    const QString good = parametersToText(forgetsFaster());
    QTest::newRow("intact") << good << true << false;
    QTest::newRow("not numbers") << QStringLiteral("garbage") << true << true;
    QTest::newRow("20 numbers") << good.section(QLatin1Char(','), 0, 19) << true << true;
    // The count is right again with the 21st field, so only a check of the value itself can turn
    // this row down.
    QTest::newRow("a NaN") << good.section(QLatin1Char(','), 0, 19) + QStringLiteral(",nan") << true
                           << true;
    QTest::newRow("decay out of range")
        << good.section(QLatin1Char(','), 0, 19) + QStringLiteral(",5") << true << true;
    QTest::newRow("negative first stability")
        << QStringLiteral("-1,") + good.section(QLatin1Char(','), 1) << true << true;
    // A row that was not adopted is not in use, so its unreadable text must not be reported as a
    // problem.
    QTest::newRow("damaged but never adopted") << QStringLiteral("garbage") << false << false;
}

void TestParameterFit::damagedRowGivesDefaults() {
    QFETCH(QString, parameters);
    QFETCH(bool, adopted);
    QFETCH(bool, problem);
    ReviewLog log(dir_.filePath(QStringLiteral("damaged-%1.db").arg(QTest::currentDataTag())));
    ParameterFits fits(log);
    FitRecord row;
    row.at = 100;
    row.reviews = 500;
    row.adopted = true;
    // Appending first also means the table is there for the raw INSERT that follows.
    QVERIFY(fits.append(row));  // an earlier adoption of the defaults' parameters
    QVERIFY(fits.all().size() == 1);
    // Plain SQL gets past parametersToText, which is how damaged text can reach the table. The
    // time 200 makes this row later than the one at 100, so it decides when it is adopted.
    SqlStatement insert = log.connection()->prepare(QStringLiteral(
        "INSERT INTO parameter_fits(fitted_at, review_count, parameters, adopted, reset) "
        "VALUES(200, 900, ?1, ?2, 0)"));
    insert.bind(1, parameters);
    insert.bind(2, adopted ? 1 : 0);
    insert.step();
    const CurrentParameters now = fits.current();
    QCOMPARE(!now.problem.isEmpty(), problem);
    if (problem || !adopted) QCOMPARE(now.parameters, FsrsModel::kDefaultParameters);
    if (!problem && adopted) QCOMPARE(now.parameters, forgetsFaster());
    // Holds for every row of the table: whatever was stored, the scheduler is handed usable
    // numbers.
    QVERIFY(FsrsOptimizer::withinBounds(now.parameters));
}

void TestParameterFit::fitDue_data() {
    QTest::addColumn<int>("reviews");
    QTest::addColumn<int>("lastReviews");  // negative: no fit yet
    QTest::addColumn<int>("daysSince");
    QTest::addColumn<bool>("due");
    QTest::newRow("no fit, too few reviews") << 199 << -1 << 0 << false;
    QTest::newRow("no fit, enough reviews") << 200 << -1 << 0 << true;
    // Half of 1000 is 500, so 1499 falls one review short and 1500 is enough, though only from the
    // next day on.
    QTest::newRow("grown by less than half") << 1499 << 1000 << 3 << false;
    QTest::newRow("grown by half") << 1500 << 1000 << 1 << true;
    QTest::newRow("grown by half, same day") << 1500 << 1000 << 0 << false;
    // Half of 20,000 would be 10,000, but growth of 4,000 already suffices. One review less is not
    // made up for by 30 days of waiting.
    QTest::newRow("grown by 4,000 of 20,000") << 24000 << 20000 << 1 << true;
    QTest::newRow("grown by 3,999 of 20,000") << 23999 << 20000 << 30 << false;
}

void TestParameterFit::fitDue() {
    QFETCH(int, reviews);
    QFETCH(int, lastReviews);
    QFETCH(int, daysSince);
    QFETCH(bool, due);
    // 10:00 UTC on day 20000. The product is 1,728,000,000, which still fits a 32-bit int.
    const qint64 now = 20000 * 86400 + 10 * 3600;
    std::optional<FitRecord> last;
    if (lastReviews >= 0) {
        last = FitRecord{};
        last->reviews = lastReviews;
        // An hour before now, so 09:00: with daysSince 0 the fit is on the same UTC day, with 1 it
        // is on the day before.
        last->at = now - daysSince * 86400 - 3600;
    }
    QCOMPARE(ParameterFits::isFitDue(reviews, last, now, utcDay), due);
}

void TestParameterFit::cancelled() {
    const std::vector<ReviewRecord> log = simulatedLog(forgetsFaster(), 600);
    // Set before the run starts, so the result does not depend on timing. The current parameters
    // differ from the defaults, which shows that a cancelled fit hands back the caller's own.
    std::atomic<bool> cancel{true};
    const FitReport report = runParameterFit(log, utcDay, forgetsSlower(), &cancel);
    QCOMPARE(report.outcome, FsrsOptimizer::Outcome::Cancelled);
    QVERIFY(!report.adopted);
    QCOMPARE(report.parameters, forgetsSlower());
}

// Read straight from the file, the words' histories are those of the log's rows (a row whose
// grade this program never writes left out), and the fit on them is the same.
void TestParameterFit::historiesReadFromTheLog() {
    const std::vector<ReviewRecord> records = simulatedLog(forgetsFaster(), 300);
    ReviewLog log(dir_.filePath("histories.db"));
    QVERIFY(log.open());
    log.connection()->beginTransaction();
    for (const ReviewRecord& r : records) QVERIFY(log.append(r));
    // Were this row with grade 9 let in, either the number of histories or the length of one would
    // differ from those built from records.
    log.connection()->exec(QStringLiteral(
        "INSERT INTO revlog(word, lesson, reviewed_at, grade, source) VALUES('w1', 2, 5, 9, 'x')"));
    log.connection()->commit();
    const std::vector<TrainingHistory> read = readTrainingHistories(log, utcDay);
    const std::vector<TrainingHistory> expected = trainingHistories(records, utcDay);
    // QCOMPARE leaves the test on a mismatch, so the loops below can index both lists by the same
    // w and i. The words must therefore come in the same order too.
    QCOMPARE(read.size(), expected.size());
    for (size_t w = 0; w < read.size(); ++w) {
        QCOMPARE(read[w].size(), expected[w].size());
        for (size_t i = 0; i < read[w].size(); ++i) {
            QCOMPARE(read[w][i].at, expected[w][i].at);
            QCOMPARE(read[w][i].day, expected[w][i].day);
            QCOMPARE(read[w][i].grade, expected[w][i].grade);
        }
    }
    const FitReport a = runParameterFit(read, FsrsModel::kDefaultParameters);
    const FitReport b = runParameterFit(records, utcDay, FsrsModel::kDefaultParameters);
    // Every simulated review is counted and the added row is not.
    QCOMPARE(a.reviews, int(records.size()));
    QCOMPARE(a.parameters, b.parameters);
}

QTEST_GUILESS_MAIN(TestParameterFit)
#include "tst_parameterfit.moc"
