// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A made-up learner's review history for the benchmarks and the start-up figures: written
// straight into a review log, as the program's drills would have written it over the years.
#pragma once

#include "ReviewCards.h"
#include "ReviewLog.h"
#include "SqlConnection.h"

#include <random>

namespace velaro::bench {

constexpr qint64 kHistoryStart = 1700000000;  // 2023-11-14 UTC

// Five years of a heavy learner: 15,000 words met 25 a day, each due word drilled four times.
constexpr int kHeavyWords = 15000, kHeavyPerDay = 25, kHeavyDays = 5 * 365, kHeavyDrills = 4;

// A learner who meets `perDay` new words a day up to `words` and reviews each word when it comes
// due, recalling it with the model's probability (fixed seed), in `drills` drills one after the
// other (the later ones the same day), for `days` days or until `reviews` reviews are written.
// Returns the time just after the last review.
inline qint64 writeHistory(const QString& path, int words, int perDay, int days, int reviews,
                           int drills = 1) {
    ReviewLog log(path);
    log.open();
    auto conn = log.connection();
    std::mt19937 rng(20261215);
    std::uniform_real_distribution<double> u(0, 1);
    ReviewCards cards;
    int introduced = 0;
    int written = 0;
    qint64 t = kHistoryStart;
    conn->beginTransaction();
    for (int day = 0; day < days && written < reviews; ++day) {
        t = kHistoryStart + day * kSecondsPerDay + 9 * 3600;
        std::vector<DueWord> due = cards.dueWords(t, -1);
        for (int i = 0; i < perDay && introduced < words; ++i, ++introduced)
            due.push_back({WordKey{1 + introduced % 20, QStringLiteral("w%1").arg(introduced)}, 0});
        for (const DueWord& d : due) {
            if (written >= reviews) break;
            const Card* c = cards.find(d.key);
            const double r = c ? cards.scheduler().retrievability(*c, t) : 0.0;
            const Grade g = !c ? Grade::Good : (u(rng) < r ? Grade::Good : Grade::Again);
            for (int k = 0; k < drills && written < reviews; ++k) {
                // The later drills of the day: recalled now, unless the first try failed.
                const Grade gk = k == 0 ? g : (u(rng) < 0.9 ? Grade::Good : Grade::Hard);
                log.append({d.key.word, d.key.lesson, t, gk, QStringLiteral("recall")});
                cards.apply(d.key, t, gk);
                ++written;
                t += 8;
            }
        }
    }
    conn->commit();
    return t;
}

}  // namespace velaro::bench
