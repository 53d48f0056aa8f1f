// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A learner whose memory follows FSRS-6 with parameters of the test's choosing, reviewing every
// word the scheduler (default parameters, desired retention 0.9) asks back, day after day, and
// recalling it with the probability his own memory gives. Deterministic for a seed. For tests
// and benchmarks of the parameter fit; not part of the program.
#pragma once

#include "Fsrs.h"
#include "FsrsOptimizer.h"
#include "ReviewLog.h"

#include <cstdint>
#include <vector>

namespace velaro {

struct SimulatedLearner {
    FsrsModel::Parameters truth = FsrsModel::kDefaultParameters;      // his memory
    FsrsModel::Parameters scheduler = FsrsModel::kDefaultParameters;  // the schedule he follows
    double desiredRetention = 0.9;
    int words = 2000;     // words met in all
    int newPerDay = 20;   // words met each day until all are met
    int days = 365;       // days of study
    int maxReviews = -1;  // stop after this many reviews (negative: no limit)
    std::uint64_t seed = 2027;
    qint64 firstDay = 20000;  // review day of the first day (days since 1970-01-01)

    // Each word's reviews in order. A word forgotten is asked again later the same day.
    std::vector<TrainingHistory> run() const;
    // The same reviews as log rows, in time order (lesson 1 to 20, words "w0", "w1"...); the day
    // of each is the UTC date of its moment.
    static std::vector<ReviewRecord> toRecords(const std::vector<TrainingHistory>& histories);
};

// The learners the fit is measured on.
FsrsModel::Parameters forgetsFaster();
FsrsModel::Parameters forgetsSlower();
FsrsModel::Parameters otherDecay();

}  // namespace velaro
