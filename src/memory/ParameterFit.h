// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The learner's own memory model: when a fit of the parameters is due, the fit itself with the
// rule that adopts its parameters only when they predict his latest reviews better than the
// current ones, and the record of every fit in Review.db (table parameter_fits). The fit
// (runParameterFit) is pure computation for a worker thread; ParameterFits, which reads and
// writes the table through the log's connection, is GUI-thread only.
#pragma once

#include "FsrsOptimizer.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velaro {

class ReviewLog;
struct ReviewRecord;

// The review day of a moment (unix seconds), as the scheduler counts days.
using DayOf = std::function<qint64(qint64)>;

// The words' histories in the log, one per word, each in the order written.
std::vector<TrainingHistory> trainingHistories(const std::vector<ReviewRecord>& records,
                                               const DayOf& dayOf);

// The outcome of one fit on a log.
struct FitReport {
    int reviews = 0;      // reviews in the log
    int heldOut = 0;      // long-term reviews in the latest fifth of the log, the test
    FitMetrics defaults;  // the published parameters, on the test
    FitMetrics current;   // the parameters in use, on the test
    FitMetrics fitted;    // the new ones, fitted on the rest
    // Predicted against actual recall on the test for the parameters in use after the fit.
    std::vector<CalibrationBin> calibration;
    FsrsModel::Parameters parameters = FsrsModel::kDefaultParameters;
    FsrsOptimizer::Outcome outcome = FsrsOptimizer::Outcome::Defaults;
    bool adopted = false;
};

// Fits the parameters on the first four fifths of the log's reviews by time and measures them
// and `current` on the latest fifth; adopts them only when their log loss there is lower.
// Runs on the caller's thread; `cancel` stops it (the report's outcome says Cancelled).
FitReport runParameterFit(const std::vector<ReviewRecord>& records, const DayOf& dayOf,
                          const FsrsModel::Parameters& current,
                          const std::atomic<bool>* cancel = nullptr);
// The same on the words' histories.
FitReport runParameterFit(const std::vector<TrainingHistory>& histories,
                          const FsrsModel::Parameters& current,
                          const std::atomic<bool>* cancel = nullptr);

// The words' histories read straight from a log (no copy of its rows is kept); empty when it
// cannot be read. On whichever thread owns `log`.
std::vector<TrainingHistory> readTrainingHistories(ReviewLog& log, const DayOf& dayOf);

// One row of the table: a fit, or the learner's return to the defaults.
struct FitRecord {
    qint64 id = 0;
    qint64 at = 0;  // unix seconds
    int reviews = 0;
    FsrsModel::Parameters parameters = FsrsModel::kDefaultParameters;
    FitMetrics defaults, current, fitted;
    std::vector<CalibrationBin> calibration;
    bool adopted = false;
    bool reset = false;  // "恢复默认参数": the defaults adopted by hand, no fit
};

// The parameters in use and where they come from.
struct CurrentParameters {
    FsrsModel::Parameters parameters = FsrsModel::kDefaultParameters;
    std::optional<FitRecord> adoptedFit;  // the fit they come from; none: the defaults
    QString problem;  // set when a stored row could not be used and the defaults stand in
};

class ParameterFits {
public:
    // A first fit waits for this many reviews; later ones for the log to grow by half or by
    // kGrowthReviews, and at most one fit a review day.
    static constexpr int kFirstFitReviews = 200;
    static constexpr int kGrowthReviews = 4000;

    explicit ParameterFits(ReviewLog& log) : log_(log) {}

    // Every row, oldest first. Empty when the log cannot be opened.
    std::vector<FitRecord> all();
    std::optional<FitRecord> latestFit();  // the latest row of a fit (not a reset)
    CurrentParameters current();

    bool append(const FitRecord& record);
    // Records a fit's report at `at`.
    bool record(const FitReport& report, qint64 at);
    // The defaults adopted again by the learner.
    bool resetToDefaults(qint64 at, int reviews);

    // Whether a fit is due for a log of `reviews` reviews at `now`.
    static bool isFitDue(int reviews, const std::optional<FitRecord>& last, qint64 now,
                         const DayOf& dayOf);

    QString lastError() const { return lastError_; }

private:
    bool ensureTable();

    ReviewLog& log_;
    QString lastError_;
};

// The parameters as stored: 21 numbers separated by commas; nullopt when the text is damaged.
QString parametersToText(const FsrsModel::Parameters& w);
std::optional<FsrsModel::Parameters> parametersFromText(const QString& text);

}  // namespace velaro
