// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The figures of the statistics window, computed from the cards and their day tallies: words
// learned, due today, reviews per day over the last year, due words per day over the next 30,
// true retention over the last 30 days, mastery per lesson and the current streak of days.
// Days are the cards' review days (the scheduler's day rule). Pure computation.
#pragma once

#include "ReviewCards.h"
#include "ReviewLog.h"

#include <QHash>
#include <QSet>
#include <array>
#include <vector>

namespace velaro {

struct ReviewStatistics {
    static constexpr int kYearDays = 371;  // 53 whole weeks for the calendar
    static constexpr int kForecastDays = 30;
    static constexpr double kMasteredStability = 21.0;

    int courseWords = 0;
    int learnedWords = 0;  // course words with a card
    int dueToday = 0;      // course words due by the end of today
    // reviews[i]: reviews on the day kYearDays-1-i days before today (the last is today).
    std::vector<int> reviewsPerDay = std::vector<int>(kYearDays, 0);
    // forecast[0]: due today (overdue included); forecast[i]: due i days from today.
    std::vector<int> forecast = std::vector<int>(kForecastDays, 0);
    int retentionReviews = 0;  // reviews in the last 30 days of words last seen on an earlier day
    int retentionRecalled = 0;
    double desiredRetention = 0.9;
    // Per lesson 1..20: course words and words with stability of at least 21 days.
    std::array<int, 21> lessonWords = {};
    std::array<int, 21> lessonMastered = {};
    int streakDays = 0;
    qint64 todayIndex = 0;  // review day of today (see ReviewDay)

    double trueRetention() const {
        return retentionReviews ? double(retentionRecalled) / retentionReviews : -1;
    }

    static ReviewStatistics compute(const ReviewCards& cards, const QSet<WordKey>& course,
                                    qint64 now);
};

}  // namespace velaro
