// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WorkloadSimulation.h"

#include "ReviewLog.h"
#include "SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velaro {

namespace {

// Plays each word forward alone, from its last review to the end of the period, and adds up
// reviews and final recall chances. All words share one random source, so their order in the input
// affects the result.
WorkloadPoint simulateOne(const WorkloadInput& in, double retention, const FsrsModel& model) {
    WorkloadPoint point;
    point.retention = retention;
    // Each retention gets its own seed, 0.70 adding 700 and 0.71 adding 710; rounding keeps tiny
    // floating-point differences out of it.
    SeededRandom rnd(0x5eed + std::uint64_t(std::lround(retention * 1000)));
    qint64 reviews = 0;
    const qint64 end = in.today + in.days;
    double remembered = 0;
    for (const WorkloadCard& start : in.cards) {
        MemoryState m = start.memory;
        qint64 last = start.lastDay;
        qint64 due = last + model.intervalDays(m.stability, retention);
        // A word overdue now comes today.
        due = std::max(due, in.today);
        while (due < end) {
            // Counted to the day the review really takes place: last day 90, interval 5 and today
            // 100 give a review on day 100 with 10 days elapsed, not 5.
            const int elapsed = int(due - last);
            const double r = model.retrievability(elapsed, m.stability);
            ++reviews;
            if (rnd.uniform() < r) {
                const double v = rnd.uniform();
                // Of the successful answers 10% are Hard, 85% Good and 5% Easy.
                const Grade g = v < 0.1 ? Grade::Hard : v < 0.95 ? Grade::Good : Grade::Easy;
                m = model.next(m, elapsed, g);
            } else {
                // Forgotten: asked again the same day until right.
                m = model.next(m, elapsed, Grade::Again);
                m = model.next(m, 0, Grade::Good);
                ++reviews;
            }
            last = due;
            due = last + model.intervalDays(m.stability, retention);
        }
        // Adds a probability, not a yes or no: words at 0.9, 0.8 and 0.5 count as 2.2 remembered.
        remembered += model.retrievability(double(end - last), m.stability);
    }
    // For example, 3650 reviews of 8 seconds over 365 days make about 1.33 minutes a day.
    point.minutesPerDay = double(reviews) * in.secondsPerReview / 60.0 / std::max(1, in.days);
    point.remembered = remembered;
    return point;
}

}  // namespace

std::vector<double> workloadRetentions() {
    std::vector<double> out;
    // Counting in whole percents avoids the error that repeated adding of 0.01 would build up.
    for (int p = 70; p <= 97; ++p) out.push_back(p / 100.0);
    return out;
}

std::vector<WorkloadPoint> simulateWorkload(const WorkloadInput& input,
                                            const std::vector<double>& retentions,
                                            const std::atomic<bool>* cancel) {
    const FsrsModel model(input.parameters);
    std::vector<WorkloadPoint> out;
    out.reserve(retentions.size());
    for (double r : retentions) {
        // Checked between retentions only, so the one being simulated is finished first; points
        // already computed are dropped.
        if (cancel && cancel->load(std::memory_order_relaxed)) return {};
        out.push_back(simulateOne(input, r, model));
    }
    return out;
}

double secondsPerReview(const std::vector<ReviewRecord>& records, double fallback) {
    std::vector<qint64> times;
    times.reserve(records.size());
    for (const ReviewRecord& r : records) times.push_back(r.reviewedAt);
    std::sort(times.begin(), times.end());
    std::vector<qint64> gaps;
    for (size_t i = 1; i < times.size(); ++i) {
        const qint64 gap = times[i] - times[i - 1];
        // Answers within the same second give no measure of pace, and a gap above 300 seconds is
        // taken as a break between sittings.
        if (gap > 0 && gap <= 300) gaps.push_back(gap);
    }
    if (gaps.size() < 20) return fallback;
    // Only the middle element has to be in its place, so no full sort is needed; with 20 gaps it
    // is the 11th smallest.
    std::nth_element(gaps.begin(), gaps.begin() + qsizetype(gaps.size() / 2), gaps.end());
    return double(gaps[gaps.size() / 2]);
}

}  // namespace velaro
