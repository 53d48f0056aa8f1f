// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The workload curve: minutes a day and words remembered after a year against the desired
// retention, from the learner's cards; and his pace taken from his log.
#include <QTest>

#include "ReviewLog.h"
#include "WorkloadSimulation.h"

using namespace velaro;

namespace {

WorkloadInput someCards(int n) {
    WorkloadInput in;
    in.today = 20000;
    const FsrsModel model;
    for (int i = 0; i < n; ++i) {
        MemoryState m = model.first(Grade::Good);
        // Words learned over the last months, a few reviews each.
        for (int k = 0; k < i % 5; ++k) m = model.next(m, 3 + k * 4, Grade::Good);
        in.cards.push_back({m, in.today - 1 - i % 90});
    }
    return in;
}

}  // namespace

class TestWorkload : public QObject {
    Q_OBJECT
private slots:
    void higherRetentionCostsMoreAndKeepsMore() {
        const WorkloadInput in = someCards(1500);
        const std::vector<double> rs = workloadRetentions();
        QCOMPARE(rs.front(), 0.70);
        QCOMPARE(rs.back(), 0.97);
        const std::vector<WorkloadPoint> curve = simulateWorkload(in, rs);
        QCOMPARE(curve.size(), rs.size());
        const WorkloadPoint& low = curve.front();
        const WorkloadPoint& mid = curve[20];  // 0.90
        const WorkloadPoint& high = curve.back();
        QCOMPARE(mid.retention, 0.90);
        QVERIFY(low.minutesPerDay < mid.minutesPerDay);
        QVERIFY(mid.minutesPerDay < high.minutesPerDay);
        QVERIFY(low.remembered < mid.remembered);
        QVERIFY(mid.remembered < high.remembered);
        QVERIFY(high.remembered <= in.cards.size());
        // The same cards, the same curve.
        const std::vector<WorkloadPoint> again = simulateWorkload(in, rs);
        QCOMPARE(again[7].minutesPerDay, curve[7].minutesPerDay);
        QCOMPARE(again[7].remembered, curve[7].remembered);
    }

    void noCardsNoWork() {
        const std::vector<WorkloadPoint> curve = simulateWorkload(WorkloadInput{}, {0.9});
        QCOMPARE(curve.size(), size_t(1));
        QCOMPARE(curve[0].minutesPerDay, 0.0);
        QCOMPARE(curve[0].remembered, 0.0);
    }

    void cancelled() {
        std::atomic<bool> cancel{true};
        QVERIFY(simulateWorkload(someCards(10), workloadRetentions(), &cancel).empty());
    }

    void pace_data() {
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("answers");
        QTest::addColumn<double>("seconds");
        QTest::newRow("a sitting at 6 s an answer") << 6 << 40 << 6.0;
        QTest::newRow("slow answers, still one sitting") << 240 << 40 << 240.0;
        QTest::newRow("answers hours apart") << 4000 << 40 << 8.0;
        QTest::newRow("too few answers") << 6 << 10 << 8.0;
    }
    void pace() {
        QFETCH(int, gap);
        QFETCH(int, answers);
        QFETCH(double, seconds);
        std::vector<ReviewRecord> log;
        qint64 t = 1700000000;
        for (int i = 0; i < answers; ++i) {
            log.push_back({QStringLiteral("w%1").arg(i), 1, t, Grade::Good, QString()});
            t += gap;
            // A break every ten answers, which is not an answer's time.
            if (i % 10 == 9) t += 7200;
        }
        QCOMPARE(secondsPerReview(log), seconds);
    }
};

QTEST_GUILESS_MAIN(TestWorkload)
#include "tst_workload.moc"
