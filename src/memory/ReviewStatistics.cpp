// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReviewStatistics.h"

#include <algorithm>

namespace velaro {

ReviewStatistics ReviewStatistics::compute(const ReviewCards& cards, const QSet<WordKey>& course,
                                           qint64 now) {
    ReviewStatistics s;
    s.desiredRetention = cards.scheduler().desiredRetention();
    const qint64 today = cards.scheduler().day().dayOf(now);
    s.todayIndex = today;

    s.courseWords = int(course.size());
    for (const WordKey& k : course)
        if (k.lesson >= 1 && k.lesson <= 20) ++s.lessonWords[size_t(k.lesson)];

    for (auto it = cards.cards().cbegin(); it != cards.cards().cend(); ++it) {
        if (!course.contains(it.key())) continue;
        const Card& c = it.value();
        ++s.learnedWords;
        if (c.dueDay <= today) ++s.dueToday;
        const qint64 d = std::max<qint64>(0, c.dueDay - today);
        if (d < kForecastDays) ++s.forecast[size_t(d)];
        if (c.memory.stability >= kMasteredStability && it.key().lesson >= 1 &&
            it.key().lesson <= 20)
            ++s.lessonMastered[size_t(it.key().lesson)];
    }

    // The days: reviews per day over the calendar, and true retention over the last 30 days
    // (of the grades of words last seen on an earlier day, how many were recalled).
    const QHash<qint64, DayTally>& days = cards.days();
    const qint64 firstCalendarDay = today - (kYearDays - 1);
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        const qint64 day = it.key();
        if (day > today || it.value().reviews == 0) continue;
        if (day >= firstCalendarDay)
            s.reviewsPerDay[size_t(day - firstCalendarDay)] += it.value().reviews;
        if (day > today - 30) {
            s.retentionReviews += it.value().tests;
            s.retentionRecalled += it.value().recalled;
        }
    }
    // The streak runs back from today, or from yesterday while today has no review yet.
    const auto active = [&](qint64 d) { return days.value(d).reviews > 0; };
    qint64 day = active(today) ? today : today - 1;
    while (active(day)) {
        ++s.streakDays;
        --day;
    }
    return s;
}

}  // namespace velaro
