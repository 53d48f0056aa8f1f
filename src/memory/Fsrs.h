// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The FSRS-6 memory model: how stable a word's memory is (days until recall falls to 90 %), how
// hard the word is, how likely it is to be recalled after some days, and how both change with a
// grade. Pure arithmetic with no state of its own; the scheduler and the statistics use it.
#pragma once

#include <array>

namespace velaro {

// The learner's judgement of one answer.
enum class Grade : int { Again = 1, Hard = 2, Good = 3, Easy = 4 };

struct MemoryState {
    double stability = 0;   // days until the probability of recall falls to 90 %
    double difficulty = 0;  // 1 (easy) to 10 (hard)
};

class FsrsModel {
public:
    using Parameters = std::array<double, 21>;
    // The published default parameters (fitted on many learners' reviews).
    static const Parameters kDefaultParameters;
    static constexpr double kMinStability = 0.001;
    static constexpr int kMaxIntervalDays = 36500;

    explicit FsrsModel(const Parameters& w = kDefaultParameters);
    const Parameters& parameters() const { return w_; }

    // Probability of recall after elapsedDays for a memory of the given stability:
    // the power forgetting curve with the trainable decay.
    double retrievability(double elapsedDays, double stability) const;

    double initialStability(Grade grade) const;
    // unclamped: the value towards which difficulty reverts uses the formula as it stands.
    double initialDifficulty(Grade grade, bool clamped = true) const;
    double nextDifficulty(double difficulty, Grade grade) const;
    double recallStability(double difficulty, double stability, double retrievability,
                           Grade grade) const;
    double forgetStability(double difficulty, double stability, double retrievability) const;
    // A second grade on the same day: the short-term effect only.
    double shortTermStability(double stability, Grade grade) const;

    // The memory after the first grade of a new word.
    MemoryState first(Grade grade) const;
    // The memory after a grade given elapsedDays (whole days) after the previous one; 0 means
    // the same day.
    MemoryState next(const MemoryState& memory, int elapsedDays, Grade grade) const;

    // Whole days until the probability of recall falls to the desired retention, at least one
    // day and at most maxDays; halves round to even.
    int intervalDays(double stability, double desiredRetention,
                     int maxDays = kMaxIntervalDays) const;

private:
    Parameters w_;
    double decay_;   // -w20
    double factor_;  // 0.9^(1/decay) - 1, so that retrievability is 0.9 when t equals stability
};

}  // namespace velaro
