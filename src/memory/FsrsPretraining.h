// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The parts of the parameter fit that run before its training loop: which items are outliers, and
// the pre-training of the initial stabilities. Internal to the memory library.
#pragma once

#include "FsrsOptimizer.h"

#include <array>
#include <optional>
#include <set>
#include <vector>

namespace velaro::fsrsinit {

inline constexpr double kMinS = 0.001;
inline constexpr double kMaxInitialS = 100.0;

inline bool recalled(const TrainingSet& data, const TrainingSet::Item& item) {
    return data.rating[item.start + item.length - 1] > 1;
}

// Orders the four initial stabilities (a better first grade never gives a less stable memory)
// and fills those of grades that were never seen from the ones that were.
std::array<double, 4> smoothAndFill(std::array<std::optional<double>, 5> s,
                                    const std::array<int, 5>& count);

// The items of words with a single long-term review so far, grouped by first grade and by the
// days to that review; pairs too rare or too far out are outliers, left out of both the
// pre-training and the training.
struct OutlierFilter {
    std::array<std::set<int>, 5> removed;  // by first grade: days to the first long-term review
    std::vector<int> initial;              // kept items for the pre-training

    explicit OutlierFilter(const TrainingSet& data);
    bool keeps(const TrainingSet& data, const TrainingSet::Item& item) const;
};

struct InitialFit {
    std::array<double, 4> stability;
    std::array<int, 5> count{};
};

std::optional<InitialFit> fitInitialStability(const TrainingSet& data,
                                              const std::vector<int>& initial,
                                              double averageRecall);

}  // namespace velaro::fsrsinit
