// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a desired retention costs and gives: the learner's current words reviewed for a year
// under his memory model at each retention, as the scheduler would ask them back, giving the
// expected minutes of review a day and the words still remembered after the year. Pure
// computation with a fixed seed (the same cards give the same curve); run it on a worker thread.
#pragma once

#include "Fsrs.h"

#include <QtGlobal>
#include <atomic>
#include <vector>

namespace velaro {

struct ReviewRecord;

struct WorkloadCard {
    MemoryState memory;
    qint64 lastDay = 0;  // review day of the last review
};

struct WorkloadPoint {
    double retention = 0;
    double minutesPerDay = 0;
    double remembered = 0;  // expected words recalled on the last day
};

struct WorkloadInput {
    std::vector<WorkloadCard> cards;
    FsrsModel::Parameters parameters = FsrsModel::kDefaultParameters;
    qint64 today = 0;  // review day the year starts on
    double secondsPerReview = 8;
    int days = 365;
};

// The retentions the settings window offers: 0.70 to 0.97 in steps of 0.01.
std::vector<double> workloadRetentions();

// One point per retention, in the order given; empty when cancelled.
std::vector<WorkloadPoint> simulateWorkload(const WorkloadInput& input,
                                            const std::vector<double>& retentions,
                                            const std::atomic<bool>* cancel = nullptr);

// The learner's own pace: the median time between two answers of one sitting (gaps of up to
// five minutes), from the log; `fallback` when the log has too few such gaps.
double secondsPerReview(const std::vector<ReviewRecord>& records, double fallback = 8.0);

}  // namespace velaro
