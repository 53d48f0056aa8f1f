// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReviewStatistics.h"

#include <algorithm>

namespace velaro {

ReviewStatistics ReviewStatistics::compute(const std::vector<ReviewRecord>& log,
                                           const ReviewCards& cards, const QSet<WordKey>& course,
                                           qint64 now) {
    ReviewStatistics s;
    s.desiredRetention = cards.scheduler().desiredRetention();
    const ReviewDay rule = cards.scheduler().day();
    const qint64 today = rule.dayOf(now);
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

    // One pass over the log: reviews per day, and true retention (a grade of a word whose last
    // review was on an earlier day: was it recalled?).
    QHash<WordKey, qint64> lastDay;
    lastDay.reserve(cards.size());
    const qint64 firstCalendarDay = today - (kYearDays - 1);
    QSet<qint64> activeDays;
    for (const ReviewRecord& r : log) {
        const qint64 day = rule.dayOf(r.reviewedAt);
        if (day >= firstCalendarDay && day <= today)
            ++s.reviewsPerDay[size_t(day - firstCalendarDay)];
        if (day <= today) activeDays.insert(day);
        const WordKey key{r.lesson, r.word};
        const auto it = lastDay.find(key);
        if (it != lastDay.end()) {
            if (day > it.value() && day > today - 30 && day <= today) {
                ++s.retentionReviews;
                if (r.grade != Grade::Again) ++s.retentionRecalled;
            }
            it.value() = std::max(it.value(), day);
        } else {
            lastDay.insert(key, day);
        }
    }
    // The streak runs back from today, or from yesterday while today has no review yet.
    qint64 day = activeDays.contains(today) ? today : today - 1;
    while (activeDays.contains(day)) {
        ++s.streakDays;
        --day;
    }
    return s;
}

}  // namespace velaro
