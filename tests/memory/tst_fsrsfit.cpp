// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The parameter fit: its gradient, what it recovers from learners of known memory, its
// thresholds, its determinism and its cancellation.
#include <QTest>

#include "FsrsOptimizer.h"
#include "SimulatedLearner.h"

#include <cmath>

using namespace velaro;

// These tests build review histories, by hand or from SimulatedLearner, turn them into a
// TrainingSet and compare what FsrsOptimizer makes of it with an independent figure: a finite
// difference, a published value, the scheduler's own FsrsModel or the learner's true parameters.
// An item of a TrainingSet is one predicted review, and loss, gradient and fit all work on items.
// Parameter sets travel through Qt Test's data columns, which is why their array type is declared
// as a metatype here.
Q_DECLARE_METATYPE(velaro::FsrsModel::Parameters)

namespace {

// Histories of `words` words: a first grade, a long-term review one day later (recalled unless
// the word's number is a multiple of `forgetEvery`), and for the first `third` words one more
// four days after that.
std::vector<TrainingHistory> smallLog(int words, int third, int forgetEvery = 5) {
    std::vector<TrainingHistory> out;
    for (int w = 0; w < words; ++w) {
        // First grades fall on three neighbouring days. Adding w to the seconds gives every review
        // of the log its own timestamp.
        const qint64 day = 20000 + w % 3;
        TrainingHistory h{{day, Grade::Good, day * 86400 + w}};
        // Word 0 counts as a multiple, so with forgetEvery 5 a log of 7 words has two lapses,
        // words 0 and 5. forgetEvery must not be zero.
        const Grade second = w % forgetEvery == 0 ? Grade::Again : Grade::Good;
        h.push_back({day + 1, second, (day + 1) * 86400 + w});
        if (w < third) h.push_back({day + 5, Grade::Good, (day + 5) * 86400 + w});
        out.push_back(h);
    }
    return out;
}

// The latest fifth of a log's reviews by time, and the rest.
struct Split {
    TrainingSet train, test;
};
Split timeSplit(const std::vector<TrainingHistory>& histories) {
    // The cut is taken over all reviews, first grades included, although those yield no item, so
    // the test set need not hold exactly a fifth of the items. The log must contain at least one
    // review.
    std::vector<qint64> times;
    for (const auto& h : histories)
        for (const auto& r : h) times.push_back(r.at);
    std::sort(times.begin(), times.end());
    const TrainingSet all = TrainingSet::fromHistories(histories);
    Split s;
    // With 10 reviews the cut is times[8], the ninth in time order. splitAt returns one part and
    // fills the other through the pointer.
    s.test = all.splitAt(times[times.size() * 8 / 10], &s.train);
    return s;
}

}  // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data supplies the rows
// for the slot of the same name without the ending, which then runs once per row, so the two names
// must change together.
class TestFsrsFit : public QObject {
    Q_OBJECT

private slots:
    void gradientMatchesFiniteDifferences_data();
    void gradientMatchesFiniteDifferences();
    void lossMatchesTheReference();
    void predictionMatchesTheScheduler();
    void fitRecoversTheLearner_data();
    void fitRecoversTheLearner();
    void thresholds_data();
    void thresholds();
    void sameLogSameParameters();
    void cancelMidFit();
};

void TestFsrsFit::gradientMatchesFiniteDifferences_data() {
    QTest::addColumn<FsrsModel::Parameters>("w");
    QTest::newRow("defaults") << FsrsModel::kDefaultParameters;
    QTest::newRow("forgets faster") << forgetsFaster();
    QTest::newRow("other decay") << otherDecay();
}

void TestFsrsFit::gradientMatchesFiniteDifferences() {
    QFETCH(FsrsModel::Parameters, w);
    SimulatedLearner learner;
    learner.truth = forgetsSlower();
    learner.words = 150;
    learner.days = 120;
    learner.newPerDay = 10;
    const TrainingSet data = TrainingSet::fromHistories(learner.run());
    QVERIFY(data.size() > 300);
    std::vector<int> items;
    std::vector<float> weights;
    for (int i = 0; i < data.size(); ++i) {
        items.push_back(i);
        // Weights climb from 0.25 for the first item to just under 1 for the last (0.625 halfway),
        // so a gradient that left out the weights would not match the numeric one.
        weights.push_back(0.25f + 0.75f * float(i) / float(data.size()));
    }
    std::array<double, 21> gradient{};
    const double loss = FsrsOptimizer::lossAndGradient(w, data, items, weights, gradient);
    QVERIFY(std::fabs(loss - FsrsOptimizer::loss(w, data, items, weights)) < 1e-9 * loss);
    for (int i = 0; i < 21; ++i) {
        // The step grows with the parameter, 1e-6 up to a magnitude of 1 and 8e-6 for a value of
        // 8, so that it does not drown in rounding when added to a large value.
        const double h = 1e-6 * std::max(1.0, std::fabs(w[i]));
        FsrsModel::Parameters up = w, down = w;
        up[i] += h;
        down[i] -= h;
        // A central difference: its error shrinks with the square of h, where a one-sided one
        // would be off in proportion to h.
        const double numeric = (FsrsOptimizer::loss(up, data, items, weights) -
                                FsrsOptimizer::loss(down, data, items, weights)) /
                               (2 * h);
        // The tolerance is relative for slopes steeper than 1 and absolute below that, so a slope
        // near zero does not demand impossible precision.
        QVERIFY2(std::fabs(numeric - gradient[i]) <= 1e-4 * std::max(1.0, std::fabs(numeric)),
                 qPrintable(QStringLiteral("w%1: analytic %2, numeric %3")
                                .arg(i)
                                .arg(gradient[i], 0, 'g', 9)
                                .arg(numeric, 0, 'g', 9)));
    }
}

// The four histories of fsrs-rs's own loss test, with the summed loss and the gradient it
// publishes for the default parameters.
void TestFsrsFit::lossMatchesTheReference() {
    const int elapsed[4][7] = {{0, 0, 0, 0, 1, 3, 4},
                               {0, 0, 0, 1, 3, 6, 11},
                               {0, 0, 0, 1, 3, 6, 12},
                               {0, 0, 1, 3, 5, 12, 23}};
    const int rating[4][7] = {
        {1, 3, 1, 4, 3, 2, 3}, {2, 4, 4, 3, 1, 3, 3}, {3, 2, 4, 3, 3, 3, 3}, {4, 4, 3, 3, 3, 4, 1}};
    TrainingSet data;
    for (int c = 0; c < 4; ++c) {
        // Ratings and elapsed days of all histories lie end to end in two parallel arrays. The
        // start is therefore read before this history is appended, giving 0, 7, 14 and 21.
        const int start = int(data.rating.size());
        for (int i = 0; i < 7; ++i) {
            data.rating.push_back(std::uint8_t(rating[c][i]));
            data.elapsed.push_back(elapsed[c][i]);
        }
        data.items.push_back({start, 7, c});
    }
    const std::array<double, 21> expected = {
        -0.095688485, -0.0051607806, -0.0012249565, 0.007462064,  0.03650761, -0.082112335,
        0.0593964,    -2.1474836,    0.57626534,    -2.8751316,   0.7154875,  -0.028993709,
        0.0099172965, -0.2189217,    -0.0017800558, -0.089381434, 0.299141,   0.068104014,
        -0.011605468, -0.25398168,   0.27700496};
    std::array<double, 21> gradient{};
    const double loss = FsrsOptimizer::lossAndGradient(FsrsModel::kDefaultParameters, data,
                                                       {0, 1, 2, 3}, {1, 1, 1, 1}, gradient);
    QVERIFY2(std::fabs(loss - 4.0466027) < 1e-5, qPrintable(QString::number(loss, 'g', 9)));
    // An expected value of -2.8751316 may be missed by about 0.00029, one of magnitude 1 or less
    // by 0.0001.
    for (int i = 0; i < 21; ++i)
        QVERIFY2(
            std::fabs(gradient[i] - expected[i]) < 1e-4 * std::max(1.0, std::fabs(expected[i])),
            qPrintable(QStringLiteral("w%1: %2, expected %3")
                           .arg(i)
                           .arg(gradient[i], 0, 'g', 9)
                           .arg(expected[i], 0, 'g', 9)));
}

// The fit predicts what the scheduler's model computes, review by review.
void TestFsrsFit::predictionMatchesTheScheduler() {
    SimulatedLearner learner;
    learner.words = 60;
    learner.days = 200;
    learner.newPerDay = 3;
    const std::vector<TrainingHistory> histories = learner.run();
    const FsrsModel::Parameters w = forgetsFaster();
    const FsrsModel model(w);
    const TrainingSet data = TrainingSet::fromHistories(histories);
    // A single weight of 1 makes the loss of a one-item list that item's plain log loss.
    std::vector<float> one(1, 1.0f);
    int checked = 0;
    for (const TrainingHistory& h : histories) {
        MemoryState m = model.first(h[0].grade);
        for (size_t i = 1; i < h.size(); ++i) {
            const int days = int(h[i].day - h[i - 1].day);
            // A same-day review has no item to compare, but it still changes the memory state
            // below.
            if (days > 0) {
                const double p = model.retrievability(days, m.stability);
                const bool y = h[i].grade != Grade::Again;
                // Find the item of this review.
                for (int k = 0; k < data.size(); ++k) {
                    // Items are matched to reviews by timestamp alone, so this relies on the
                    // learner never stamping two reviews alike.
                    if (data.items[k].at != h[i].at) continue;
                    // With p = 0.9 a recalled word costs 0.105 and a forgotten one 2.303.
                    const double expected = y ? -std::log(p) : -std::log(1 - p);
                    QVERIFY(std::fabs(FsrsOptimizer::loss(w, data, {k}, one) - expected) < 1e-9);
                    ++checked;
                }
            }
            // The state advances only after the comparison, because the prediction must not know
            // the grade it is judged by.
            m = model.next(m, days, h[i].grade);
        }
    }
    // An item that matched no long-term review would leave the count short.
    QCOMPARE(checked, data.size());
}

void TestFsrsFit::fitRecoversTheLearner_data() {
    QTest::addColumn<FsrsModel::Parameters>("truth");
    QTest::newRow("forgets faster") << forgetsFaster();
    QTest::newRow("forgets slower") << forgetsSlower();
    QTest::newRow("other decay") << otherDecay();
}

// Fitted on the first four fifths of a year, the parameters predict the last fifth within 10 %
// of the calibration error of the learner's true memory, and better than the defaults.
void TestFsrsFit::fitRecoversTheLearner() {
    QFETCH(FsrsModel::Parameters, truth);
    SimulatedLearner learner;
    learner.truth = truth;
    learner.words = 3000;
    learner.newPerDay = 15;
    const Split s = timeSplit(learner.run());
    const FsrsOptimizer::Result fit = FsrsOptimizer().fit(s.train);
    QCOMPARE(fit.outcome, FsrsOptimizer::Outcome::Trained);
    const FitMetrics fitted = FsrsOptimizer::evaluate(fit.parameters, s.test);
    const FitMetrics best = FsrsOptimizer::evaluate(truth, s.test);
    const FitMetrics defaults = FsrsOptimizer::evaluate(FsrsModel::kDefaultParameters, s.test);
    qInfo(
        "held-out log loss / RMSE(bins): defaults %.4f / %.4f, fitted %.4f / %.4f, true %.4f / "
        "%.4f",
        defaults.logLoss, defaults.rmseBins, fitted.logLoss, fitted.rmseBins, best.logLoss,
        best.rmseBins);
    // Even the true parameters score above zero on a finite sample, so the bound is relative: a
    // true error of 0.020 allows 0.022.
    QVERIFY(fitted.rmseBins <= 1.10 * best.rmseBins);
    QVERIFY(fitted.logLoss < defaults.logLoss);
}

void TestFsrsFit::thresholds_data() {
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("third");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("outcome");
    using O = FsrsOptimizer::Outcome;
    // The item count is words plus third, since each word's first grade yields no item.
    QTest::newRow("7 items") << 7 << 0 << 7 << int(O::Defaults);
    // Every first grade in smallLog is Good, so these 19 words form one group.
    QTest::newRow("a group too small to trust") << 19 << 0 << 19 << int(O::Defaults);
    QTest::newRow("40 first reviews, 10 second ones") << 40 << 10 << 50 << int(O::InitialOnly);
    // More items than in the Trained row below, yet only the initial values move: the total alone
    // does not decide the outcome.
    QTest::newRow("only first long-term reviews") << 120 << 0 << 120 << int(O::InitialOnly);
    QTest::newRow("60 first reviews, 40 second ones") << 60 << 40 << 100 << int(O::Trained);
}

void TestFsrsFit::thresholds() {
    QFETCH(int, words);
    QFETCH(int, third);
    QFETCH(int, items);
    QFETCH(int, outcome);
    const TrainingSet data = TrainingSet::fromHistories(smallLog(words, third));
    QCOMPARE(data.size(), items);
    const FsrsOptimizer::Result fit = FsrsOptimizer().fit(data);
    QCOMPARE(int(fit.outcome), outcome);
    const auto& d = FsrsModel::kDefaultParameters;
    const auto& w = fit.parameters;
    // The first four parameters are the initial stabilities for Again, Hard, Good and Easy.
    // InitialOnly may change these and must leave the other 17 exactly at their defaults.
    const bool initialMoved = !std::equal(w.begin(), w.begin() + 4, d.begin());
    const bool restMoved = !std::equal(w.begin() + 4, w.end(), d.begin() + 4);
    QCOMPARE(initialMoved, outcome != int(FsrsOptimizer::Outcome::Defaults));
    QCOMPARE(restMoved, outcome == int(FsrsOptimizer::Outcome::Trained));
    QVERIFY(FsrsOptimizer::withinBounds(w));
    // A better first grade never gives a less stable memory.
    QVERIFY(w[0] <= w[1] && w[1] <= w[2] && w[2] <= w[3]);
}

// The same log gives the same parameters, however many threads share the work.
void TestFsrsFit::sameLogSameParameters() {
    SimulatedLearner learner;
    learner.truth = otherDecay();
    learner.words = 800;
    learner.days = 200;
    const TrainingSet data = TrainingSet::fromHistories(learner.run());
    FsrsOptimizer::Settings one;
    one.threads = 1;
    FsrsOptimizer::Settings four;
    four.threads = 4;
    const FsrsOptimizer::Result a = FsrsOptimizer(one).fit(data);
    const FsrsOptimizer::Result b = FsrsOptimizer(four).fit(data);
    // Without this check, two fits that both fell back to the defaults would pass as equal.
    QCOMPARE(a.outcome, FsrsOptimizer::Outcome::Trained);
    // Compared bit for bit on purpose: floating-point sums depend on the order of addition, so a
    // result that varied with the division of work would show here.
    QVERIFY(a.parameters == b.parameters);
    QVERIFY(FsrsOptimizer().fit(data).parameters == a.parameters);
}

void TestFsrsFit::cancelMidFit() {
    SimulatedLearner learner;
    learner.words = 800;
    learner.days = 200;
    const TrainingSet data = TrainingSet::fromHistories(learner.run());
    std::atomic<bool> cancel{false};
    int batches = 0, total = 0;
    // The progress callback raises the flag from inside the fit, which makes the moment of
    // cancelling the same in every run.
    const FsrsOptimizer::Result fit = FsrsOptimizer().fit(data, &cancel, [&](int done, int all) {
        batches = done;
        total = all;
        if (done == 3) cancel = true;
    });
    QCOMPARE(fit.outcome, FsrsOptimizer::Outcome::Cancelled);
    // A further progress report would overwrite this with 4, so the fit has to stop before
    // finishing another batch.
    QCOMPARE(batches, 3);
    // Shows that work was still left when the flag was raised.
    QVERIFY(total > 3);
    // A cancelled fit hands back the defaults, not the half-trained values of the three batches
    // done.
    QVERIFY(fit.parameters == FsrsModel::kDefaultParameters);
}

QTEST_GUILESS_MAIN(TestFsrsFit)
#include "tst_fsrsfit.moc"
