// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The figures of the statistics window from a small log: learned and due words of the course,
// reviews per day, the forecast, true retention over 30 days, mastery per lesson and the streak.
#include <QTest>

#include "ReviewStatistics.h"

#include <QTimeZone>

using namespace velaro;

namespace {
constexpr qint64 kDay = kSecondsPerDay;
constexpr qint64 kToday = 20600;                     // a day number
constexpr qint64 kNoon = kToday * kDay + 12 * 3600;  // noon UTC of that day
constexpr int kOffset = 8 * 3600;                    // the learner lives at UTC+8

ReviewCards utcPlus8Cards() {
    return ReviewCards(ReviewScheduler(0.9, FsrsModel(), ReviewDay(4, QTimeZone(kOffset))));
}

ReviewRecord at(const char* word, int lesson, qint64 t, Grade g) {
    return {QString::fromUtf8(word), lesson, t, g, QStringLiteral("recall")};
}
}  // namespace

class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void figures() {
        const std::vector<ReviewRecord> log = {
            at("mar", 3, kNoon - 300 * kDay, Grade::Easy),
            at("mar", 3, kNoon - 200 * kDay, Grade::Easy),
            at("pão", 2, kNoon - 40 * kDay, Grade::Good),
            at("pão", 2, kNoon - 35 * kDay, Grade::Good),  // 35 days ago: outside the 30
            at("casa", 1, kNoon - 2 * kDay, Grade::Good),
            at("casa", 1, kNoon - kDay, Grade::Good),  // recalled
            at("casa", 1, kNoon, Grade::Again),        // forgotten
            at("olá", 1, kNoon, Grade::Good),
            at("olá", 1, kNoon + 60, Grade::Good),  // same day: not a test of memory
            // A word the course dropped counts in the calendar but not among the words.
            at("removida", 4, kNoon - kDay, Grade::Good),
        };
        ReviewCards cards = utcPlus8Cards();
        cards.replay(log);
        const QSet<WordKey> course = {{1, "casa"}, {1, "olá"}, {2, "pão"}, {3, "mar"}, {3, "sol"}};
        const ReviewStatistics s = ReviewStatistics::compute(cards, course, kNoon);

        QCOMPARE(s.courseWords, 5);
        QCOMPARE(s.learnedWords, 4);
        QCOMPARE(s.streakDays, 3);
        QCOMPARE(s.retentionReviews, 2);
        QCOMPARE(s.retentionRecalled, 1);
        QCOMPARE(s.trueRetention(), 0.5);
        QCOMPARE(s.reviewsPerDay.back(), 3);
        QCOMPARE(s.reviewsPerDay[ReviewStatistics::kYearDays - 2], 2);
        QCOMPARE(s.reviewsPerDay[ReviewStatistics::kYearDays - 3], 1);
        QCOMPARE(s.forecast[0], s.dueToday);
        QCOMPARE(s.forecast[1], 1);  // casa, forgotten today, comes back tomorrow
        QCOMPARE(s.lessonWords[1], 2);
        QCOMPARE(s.lessonWords[3], 2);
        QCOMPARE(s.lessonMastered[3], 1);  // mar
        QCOMPARE(s.lessonMastered[1], 0);
    }

    // A review at 02:00 belongs to the review day before (the rollover is at 04:00): the
    // calendar and the streak count it there, as the scheduler does.
    void aNightReviewCountsOnThePreviousDay() {
        const qint64 twoAm = kNoon - 18 * 3600;  // 02:00 at UTC+8 on the same date
        const std::vector<ReviewRecord> log = {at("casa", 1, twoAm, Grade::Good)};
        ReviewCards cards = utcPlus8Cards();
        cards.replay(log);
        const ReviewStatistics s = ReviewStatistics::compute(cards, {{1, "casa"}}, kNoon);
        QCOMPARE(s.reviewsPerDay.back(), 0);
        QCOMPARE(s.reviewsPerDay[ReviewStatistics::kYearDays - 2], 1);
        QCOMPARE(s.streakDays, 1);
        QCOMPARE(s.forecast[1], 1);  // good: two days from the review's day, tomorrow
    }

    // The streak counts back from yesterday while today has no review yet, and a gap ends it.
    void streak_data() {
        QTest::addColumn<QList<int>>("daysBack");
        QTest::addColumn<int>("streak");
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("today only") << QList<int>{0} << 1;
        QTest::newRow("not yet today") << QList<int>{1, 2} << 2;
        QTest::newRow("a gap") << QList<int>{0, 1, 3, 4} << 2;
        QTest::newRow("two days ago") << QList<int>{2, 3} << 0;
    }
    void streak() {
        QFETCH(QList<int>, daysBack);
        QFETCH(int, streak);
        std::vector<ReviewRecord> log;
        for (int d : daysBack) log.push_back(at("casa", 1, kNoon - d * kDay, Grade::Good));
        ReviewCards cards = utcPlus8Cards();
        cards.replay(log);
        QCOMPARE(ReviewStatistics::compute(cards, {}, kNoon).streakDays, streak);
    }
};

QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
