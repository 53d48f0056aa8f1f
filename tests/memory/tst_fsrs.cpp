// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory model against the reference values published with the open-spaced-repetition
// project's FSRS-6 trainer (default parameters), and the scheduler's edge cases.
#include <QTest>

#include "Fsrs.h"
#include "ReviewCards.h"

#include <QTimeZone>
#include <cmath>

using namespace velaro;

namespace {

// Checks the memory model in three layers: FsrsModel's formulas called directly, ReviewScheduler
// applying grades to one Card, and ReviewCards listing the due words of several. Rows added by a
// _data slot reach the slot of the same stem through QFETCH, and the results are compared within a
// small tolerance. Review times are passed in as seconds counted from kStart, so no result depends
// on the day the tests run. Scheduler tests start from a fresh Card and grade it in sequence,
// because each grade builds on the memory the previous one left.
constexpr double kTolerance = 1e-4;

// The tolerance is absolute: 1e-4 is about 0.1 percent of a stability of 0.083 but under one
// millionth of 127.2. A NaN result makes the comparison false, so it fails the test.
bool near(double a, double b, double tol = kTolerance) {
    return std::fabs(a - b) <= tol;
}

// QCOMPARE on doubles is far stricter than the seven or so digits of the reference values. Being a
// macro, this reports the caller's line and the expression text. The arguments appear more than
// once, so pass expressions without side effects, and use it only in void functions, since a
// failed QVERIFY2 returns.
#define QCOMPARE_NEAR(actual, expected)                                                     \
    QVERIFY2(near((actual), (expected)), qPrintable(QStringLiteral("%1 is %2, expected %3") \
                                                        .arg(QStringLiteral(#actual))       \
                                                        .arg((actual), 0, 'f', 7)           \
                                                        .arg((expected), 0, 'f', 7)))

constexpr qint64 kStart = 1669725000;  // 2022-11-29 12:30 UTC
constexpr qint64 kDay = kSecondsPerDay;
constexpr qint64 kStartDay = 19325;  // 2022-11-29

// Review days in UTC from 4 am, so that the figures do not depend on the machine's zone.
ReviewScheduler utcScheduler(double retention = ReviewScheduler::kDefaultRetention) {
    return ReviewScheduler(retention, FsrsModel(), ReviewDay(4, QTimeZone::utc()));
}

}  // namespace

class TestFsrs : public QObject {
    Q_OBJECT
private slots:
    // Stability 5 with difficulties 1..4, retrievabilities 0.9..0.6 and grades 1..4.
    void stabilityUpdates_data() {
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<double>("retrievability");
        QTest::addColumn<int>("grade");
        QTest::addColumn<double>("recall");
        QTest::addColumn<double>("forget");
        QTest::addColumn<double>("shortTerm");
        QTest::newRow("again") << 1.0 << 0.9 << 1 << 25.602541 << 1.0525396 << 1.596818;
        QTest::newRow("hard") << 2.0 << 0.8 << 2 << 28.226582 << 1.1894329 << 5.0;
        QTest::newRow("good") << 3.0 << 0.7 << 3 << 58.656002 << 1.3680838 << 5.0;
        QTest::newRow("easy") << 4.0 << 0.6 << 4 << 127.226685 << 1.584989 << 8.12961;
    }
    void stabilityUpdates() {
        QFETCH(double, difficulty);
        QFETCH(double, retrievability);
        QFETCH(int, grade);
        QFETCH(double, recall);
        QFETCH(double, forget);
        QFETCH(double, shortTerm);
        const FsrsModel m;
        QCOMPARE_NEAR(m.recallStability(difficulty, 5.0, retrievability, Grade(grade)), recall);
        QCOMPARE_NEAR(m.forgetStability(difficulty, 5.0, retrievability), forget);
        QCOMPARE_NEAR(m.shortTermStability(5.0, Grade(grade)), shortTerm);
    }

    // From difficulty 5.0 the four results lie about 1.67577 apart, one equal step per grade.
    // "Good" is nearly neutral, ending at 4.990228.
    void difficultyUpdate_data() {
        QTest::addColumn<int>("grade");
        QTest::addColumn<double>("expected");
        QTest::newRow("again") << 1 << 8.341763;
        QTest::newRow("hard") << 2 << 6.6659956;
        QTest::newRow("good") << 3 << 4.990228;
        QTest::newRow("easy") << 4 << 3.3144615;
    }
    void difficultyUpdate() {
        QFETCH(int, grade);
        QFETCH(double, expected);
        QCOMPARE_NEAR(FsrsModel().nextDifficulty(5.0, Grade(grade)), expected);
    }

    void forgettingCurve_data() {
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("expected");
        // With no time passed recall is certain, so the curve has to start at exactly 1.
        QTest::newRow("0 days") << 0.0 << 1.0 << 1.0;
        QTest::newRow("1 of 2") << 1.0 << 2.0 << 0.9403443;
        QTest::newRow("2 of 3") << 2.0 << 3.0 << 0.9253786;
        QTest::newRow("3 of 4") << 3.0 << 4.0 << 0.9185229;
        // Stability is the number of days after which recall has dropped to 0.9. This row fixes
        // that meaning, and it is why an interval at retention 0.90 equals the stability.
        QTest::newRow("t = S") << 4.0 << 4.0 << 0.9;
        QTest::newRow("5 of 2") << 5.0 << 2.0 << 0.8261359;
    }
    void forgettingCurve() {
        QFETCH(double, days);
        QFETCH(double, stability);
        QFETCH(double, expected);
        QCOMPARE_NEAR(FsrsModel().retrievability(days, stability), expected);
    }

    // Two grades: a first one, then the same grade 1 or 2 days later.
    void gradeSequences_data() {
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("daysLater");
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<int>("interval");
        QTest::newRow("again, again +1") << 1 << 1 << 0.10088589 << 8.806304 << 1;
        QTest::newRow("hard, hard +1") << 2 << 1 << 3.2494123 << 6.7404594 << 3;
        QTest::newRow("good, good +1") << 3 << 1 << 7.3153 << 2.1112142 << 7;
        QTest::newRow("easy, easy +1") << 4 << 1 << 18.014914 << 1.0 << 18;
        QTest::newRow("again, again +2") << 1 << 2 << 0.112798266 << 8.806304 << 1;
        QTest::newRow("hard, hard +2") << 2 << 2 << 4.4694576 << 6.7404594 << 4;
    }
    void gradeSequences() {
        QFETCH(int, grade);
        QFETCH(int, daysLater);
        QFETCH(double, stability);
        QFETCH(double, difficulty);
        QFETCH(int, interval);
        const ReviewScheduler scheduler = utcScheduler();
        Card card;
        scheduler.review(card, Grade(grade), kStart);
        scheduler.review(card, Grade(grade), kStart + daysLater * kDay);
        QCOMPARE_NEAR(card.memory.stability, stability);
        QCOMPARE_NEAR(card.memory.difficulty, difficulty);
        QCOMPARE(card.scheduledDays, interval);
        QCOMPARE(card.dueDay, kStartDay + daysLater + interval);
        QCOMPARE(card.reps, 2);
    }

    // At the desired retention 0.9 the interval is the stability; other retentions follow the
    // curve; the interval is never below one day nor above 36,500.
    void intervals_data() {
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("retention");
        QTest::addColumn<int>("days");
        QTest::newRow("S 10 at 0.90") << 10.0 << 0.90 << 10;
        QTest::newRow("S 10 at 0.70") << 10.0 << 0.70 << 93;
        QTest::newRow("S 10 at 0.80") << 10.0 << 0.80 << 33;
        QTest::newRow("S 100 at 0.97") << 100.0 << 0.97 << 22;
        // The row above gives 22 days for S 100, or 2.2 for S 10, which rounds to 2.
        QTest::newRow("S 10 at 0.97") << 10.0 << 0.97 << 2;
        // Rounding 0.01 gives 0, and a card due at once would keep coming back, so the lower bound
        // applies.
        QTest::newRow("tiny stability") << 0.01 << 0.90 << 1;
        // At 0.70, S 10 gives 93 days, so S 20000 would come to roughly 186,000 without the cap.
        QTest::newRow("capped") << 20000.0 << 0.70 << 36500;
        // 2.5 goes to the even neighbour 2. std::round would give 3 and fail this row.
        QTest::newRow("half rounds to even") << 2.5 << 0.90 << 2;
    }
    void intervals() {
        QFETCH(double, stability);
        QFETCH(double, retention);
        QFETCH(int, days);
        QCOMPARE(FsrsModel().intervalDays(stability, retention), days);
    }

    // Ten "easy" grades within the same second drive difficulty to its floor, and stability
    // only ever grows.
    void repeatedEasyInTheSameSecond() {
        const ReviewScheduler scheduler = utcScheduler();
        Card card;
        double previous = 0;
        for (int i = 0; i < 10; ++i) {
            scheduler.review(card, Grade::Easy, kStart);
            QVERIFY(card.memory.stability >= previous);
            previous = card.memory.stability;
        }
        QCOMPARE(card.memory.difficulty, 1.0);
    }

    // A second grade in the same minute is a same-day review: only the short-term effect, and a
    // right answer, a hard one included, never lowers stability. The figures are those of the
    // reference optimizer (fsrs-rs 6.5) for the same histories.
    void twiceInTheSameMinute_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<int>("interval");
        QTest::newRow("good, good") << 3 << 3 << 2.3065 << 2.1112142 << 2;
        QTest::newRow("again, again") << 1 << 1 << 0.0833567 << 8.8063045 << 1;
        QTest::newRow("again, hard") << 1 << 2 << 0.2120000 << 7.6042099 << 1;
        QTest::newRow("again, good") << 1 << 3 << 0.2466892 << 6.4021149 << 1;
        QTest::newRow("hard, hard") << 2 << 2 << 1.2931000 << 6.7404594 << 1;
        QTest::newRow("hard, good") << 2 << 3 << 1.3358998 << 5.1022868 << 1;
        QTest::newRow("good, hard") << 3 << 2 << 2.3065000 << 4.7528582 << 2;
        QTest::newRow("easy, hard") << 4 << 2 << 8.2955999 << 4.0106087 << 8;
    }
    void twiceInTheSameMinute() {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(double, stability);
        QFETCH(double, difficulty);
        QFETCH(int, interval);
        const ReviewScheduler scheduler = utcScheduler();
        Card card;
        scheduler.review(card, Grade(first), kStart);
        scheduler.review(card, Grade(second), kStart + 40);
        QCOMPARE_NEAR(card.memory.stability, stability);
        QCOMPARE_NEAR(card.memory.difficulty, difficulty);
        QCOMPARE(card.scheduledDays, interval);
        QCOMPARE(card.lastReview, kStart + 40);
    }

    // A review stamped before the previous one (the clock was set back) counts as the same day
    // and does not move the card's last review back.
    void clockMovedBackwards() {
        const ReviewScheduler scheduler = utcScheduler();
        Card card;
        scheduler.review(card, Grade::Good, kStart);
        scheduler.review(card, Grade::Good, kStart - 3 * kDay);
        QCOMPARE_NEAR(card.memory.stability, 2.3065);  // same-day "good": unchanged
        QCOMPARE(card.lastReview, kStart);
        QCOMPARE(card.dueDay, kStartDay + 2);
        QCOMPARE(ReviewScheduler::elapsedDays(kStartDay, kStartDay - 3), 0);
    }

    // A grade 400 days after the first: recall is unlikely by then, so a right answer raises
    // stability a lot and a wrong one keeps little.
    void gradeFourHundredDaysLater_data() {
        QTest::addColumn<int>("grade");
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<int>("interval");
        QTest::newRow("good") << 3 << 65.6048203 << 2.1112142 << 66;
        QTest::newRow("again") << 1 << 1.2903439 << 7.3945027 << 1;
    }
    void gradeFourHundredDaysLater() {
        QFETCH(int, grade);
        QFETCH(double, stability);
        QFETCH(double, difficulty);
        QFETCH(int, interval);
        const ReviewScheduler scheduler = utcScheduler();
        Card card;
        scheduler.review(card, Grade::Good, kStart);
        QCOMPARE_NEAR(scheduler.retrievability(card, kStart + 400 * kDay), 0.4525497);
        scheduler.review(card, Grade(grade), kStart + 400 * kDay);
        QCOMPARE_NEAR(card.memory.stability, stability);
        QCOMPARE_NEAR(card.memory.difficulty, difficulty);
        QCOMPARE(card.scheduledDays, interval);
        QCOMPARE(card.lapses, grade == 1 ? 1 : 0);
        QCOMPARE(card.state, grade == 1 ? CardState::Relearning : CardState::Review);
    }

    void retentionIsKeptInRange() {
        // Values out of range are moved to the nearest bound, 0.70 or 0.97, rather than refused;
        // 0.85 passes through unchanged.
        QCOMPARE(ReviewScheduler(0.5).desiredRetention(), 0.70);
        QCOMPARE(ReviewScheduler(0.99).desiredRetention(), 0.97);
        QCOMPARE(ReviewScheduler(0.85).desiredRetention(), 0.85);
    }

    // Due words: most overdue first, ties in lesson and word order, at most the limit, and words
    // the course no longer has are left out.
    void dueList() {
        ReviewCards cards(utcScheduler());
        const qint64 t = kStart;
        cards.apply(WordKey{2, QStringLiteral("casa")}, t, Grade::Good);              // due t+2d
        cards.apply(WordKey{1, QStringLiteral("pão")}, t, Grade::Again);              // due t+1d
        cards.apply(WordKey{1, QStringLiteral("água")}, t, Grade::Again);             // due t+1d
        cards.apply(WordKey{3, QStringLiteral("obrigado")}, t, Grade::Easy);          // due t+8d
        cards.apply(WordKey{5, QStringLiteral("removida")}, t - kDay, Grade::Again);  // due t

        const qint64 now = t + 3 * kDay;
        auto keys = [](const std::vector<DueWord>& due) {
            QStringList out;
            for (const DueWord& d : due)
                out << QStringLiteral("%1:%2").arg(d.key.lesson).arg(d.key.word);
            return out;
        };
        QCOMPARE(keys(cards.dueWords(now, -1)),
                 (QStringList{"5:removida", "1:pão", "1:água", "2:casa"}));
        QCOMPARE(keys(cards.dueWords(now, 2)), (QStringList{"5:removida", "1:pão"}));
        const auto inCourse = [](const WordKey& k) { return k.lesson != 5; };
        QCOMPARE(keys(cards.dueWords(now, 2, inCourse)), (QStringList{"1:pão", "1:água"}));
        QCOMPARE(cards.dueCount(now, -1, inCourse), 3);
        QCOMPARE(cards.dueCount(now, 2, inCourse), 2);
        // Due on a day: from the rollover of the next day on, not 24 hours after the review.
        const qint64 nextRollover = kStart - 8 * 3600 - 1800 + kDay;  // 04:00 the next day
        QCOMPARE(cards.dueCount(nextRollover - 1, -1, inCourse), 0);
        QCOMPARE(cards.dueCount(nextRollover, -1, inCourse), 2);
    }
};

// Generates a main() without a GUI application, so the test runs with no display. The moc include
// has to follow because the Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(TestFsrs)
#include "tst_fsrs.moc"
