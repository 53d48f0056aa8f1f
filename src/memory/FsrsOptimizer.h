// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fits the 21 FSRS-6 parameters to one learner's reviews: training items cut from each word's
// history, pre-training of the four initial stabilities, an outlier filter, then Adam on the
// binary cross-entropy of the predicted recall with a pull toward the defaults. Pure computation
// with no Qt objects: it runs on whichever thread calls it (a worker, never the GUI thread) and
// stops early when asked to. The same input always gives the same parameters.
#pragma once

#include "Fsrs.h"

#include <QtGlobal>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace velaro {

// One grade of a word as the fit sees it: the review day it fell on (days are counted as the
// scheduler counts them, so elapsed days are differences of days), the grade, and the moment.
struct TrainingReview {
    qint64 day = 0;
    Grade grade = Grade::Good;
    qint64 at = 0;  // unix seconds, UTC; orders the items in time
};
// A word's reviews in the order they were given.
using TrainingHistory = std::vector<TrainingReview>;

// The fit's view of a log: each word's reviews as (rating, elapsed days) in a flat array, and one
// item per long-term review (a review on a later day than the one before it): the word's history
// up to and including that review, whose recall the model must predict. Items are in the order
// of their last review's time.
struct TrainingSet {
    struct Item {
        int start = 0;   // index of the word's first review in `rating` and `elapsed`
        int length = 0;  // reviews in the item, the predicted one last
        qint64 at = 0;   // the predicted review's moment
    };
    std::vector<std::uint8_t> rating;   // 1 to 4
    std::vector<std::int32_t> elapsed;  // days since the word's previous review; 0 the same day
    std::vector<Item> items;

    // The fit's input from the words' histories.
    static TrainingSet fromHistories(const std::vector<TrainingHistory>& histories);
    // The items whose predicted review falls at or after `from` (a time split); the others are
    // left in `before` when given.
    TrainingSet splitAt(qint64 from, TrainingSet* before = nullptr) const;

    int longTermReviews(const Item& item) const;  // reviews in the item on a later day
    int size() const { return int(items.size()); }
};

// How well parameters predict recall on a set of items.
struct FitMetrics {
    double logLoss = 0;   // mean binary cross-entropy of the predicted recall
    double rmseBins = 0;  // calibration error over bins of interval, review count and lapses
    int items = 0;
};

// Predicted and actual recall in bins of predicted recall, for a calibration plot.
struct CalibrationBin {
    double predicted = 0;  // mean predicted recall in the bin
    double actual = 0;     // share recalled
    int count = 0;
};

class FsrsOptimizer {
public:
    enum class Outcome {
        Defaults,     // too few items (fewer than kMinItems): the published parameters
        InitialOnly,  // fewer than kMinItemsForTraining: only the initial stabilities fitted
        Trained,      // every parameter fitted
        Cancelled,    // stopped on request; `parameters` holds the defaults
    };
    struct Result {
        FsrsModel::Parameters parameters = FsrsModel::kDefaultParameters;
        Outcome outcome = Outcome::Defaults;
        int trainingItems = 0;  // items left after the outlier filter
    };
    struct Settings {
        int epochs = 5;
        int batchSize = 512;
        double learningRate = 0.04;
        double pullTowardDefaults = 1.0;  // weight of the penalty on leaving the defaults
        int maxItemLength = 256;          // longer histories are left out of the training
        std::uint64_t seed = 2023;        // the order of the batches
        int threads = 2;                  // the result does not depend on it
    };
    static constexpr int kMinItems = 8;
    static constexpr int kMinItemsForTraining = 64;

    FsrsOptimizer() = default;
    explicit FsrsOptimizer(const Settings& settings) : settings_(settings) {}

    // Called after each batch of the training with the batches done and their total.
    using Progress = std::function<void(int done, int total)>;

    // Fits the items of `data`. `cancel`, when given, is read before each batch.
    Result fit(const TrainingSet& data, const std::atomic<bool>* cancel = nullptr,
               const Progress& progress = {}) const;

    // The figures of `w` on every item of `data` (each item weighs the same).
    static FitMetrics evaluate(const FsrsModel::Parameters& w, const TrainingSet& data);
    // Predicted against actual recall in `bins` equal bins of predicted recall.
    static std::vector<CalibrationBin> calibration(const FsrsModel::Parameters& w,
                                                   const TrainingSet& data, int bins = 10);

    // The summed binary cross-entropy of `items` (indices into data.items), each weighted, and
    // its gradient with respect to the 21 parameters (added to `gradient`).
    static double lossAndGradient(const FsrsModel::Parameters& w, const TrainingSet& data,
                                  const std::vector<int>& items, const std::vector<float>& weights,
                                  std::array<double, 21>& gradient);
    static double loss(const FsrsModel::Parameters& w, const TrainingSet& data,
                       const std::vector<int>& items, const std::vector<float>& weights);

    // The range each parameter is kept in while training; parameters outside it are not a
    // model this program can trust.
    static void clampToBounds(FsrsModel::Parameters& w);
    static bool withinBounds(const FsrsModel::Parameters& w);

private:
    Settings settings_;
};

}  // namespace velaro
