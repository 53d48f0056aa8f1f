// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fsrs.h"

#include <algorithm>
#include <cmath>

namespace velaro {

namespace {

// Computes memory states and review intervals from the 21 weights. first() builds the state after
// a word's first grade; next() picks the same-day, recall or lapse formula for stability and
// updates difficulty; intervalDays() turns a stability into a waiting time by inverting
// retrievability(). Only decay_ and factor_ are worked out in advance, so results depend on
// nothing but the arguments and the weights.
constexpr double kMinDifficulty = 1.0;
constexpr double kMaxDifficulty = 10.0;

double clampDifficulty(double d) {
    return std::clamp(d, kMinDifficulty, kMaxDifficulty);
}

int g(Grade grade) {
    return static_cast<int>(grade);
}

}  // namespace

// By position: 0 to 3 first stability by grade, 4 and 5 first difficulty, 6 and 7 its changes, 8
// to 10 recall, 11 to 14 lapse, 15 and 16 hard and easy, 17 to 19 same-day grades, 20 decay.
const FsrsModel::Parameters FsrsModel::kDefaultParameters = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// w[20] must not be zero, since factor_ divides by decay_; the defaults give a factor_ of about
// 0.98.
FsrsModel::FsrsModel(const Parameters& w)
    : w_(w), decay_(-w[20]), factor_(std::pow(0.9, 1.0 / decay_) - 1.0) {}

double FsrsModel::retrievability(double elapsedDays, double stability) const {
    const double t = std::max(0.0, elapsedDays);
    return std::pow(1.0 + factor_ * t / std::max(stability, kMinStability), decay_);
}

double FsrsModel::initialStability(Grade grade) const {
    return std::max(w_[g(grade) - 1], kMinStability);
}

double FsrsModel::initialDifficulty(Grade grade, bool clamped) const {
    const double d = w_[4] - std::exp(w_[5] * (g(grade) - 1)) + 1.0;
    return clamped ? clampDifficulty(d) : d;
}

// With the defaults, Again at difficulty 5 gives delta 6.04, damped 8.35 and, after the reversion,
// 8.34.
double FsrsModel::nextDifficulty(double difficulty, Grade grade) const {
    const double delta = -w_[6] * (g(grade) - 3);
    // Linear damping: the closer to the top, the smaller the step up.
    const double damped = difficulty + delta * (10.0 - difficulty) / 9.0;
    // Mean reversion towards the difficulty of a first "easy".
    const double target = initialDifficulty(Grade::Easy, false);
    return clampDifficulty(w_[7] * target + (1.0 - w_[7]) * damped);
}

double FsrsModel::recallStability(double difficulty, double stability, double r,
                                  Grade grade) const {
    const double hardPenalty = grade == Grade::Hard ? w_[15] : 1.0;
    const double easyBonus = grade == Grade::Easy ? w_[16] : 1.0;
    // Growth is zero at r = 1 and rises as r falls, so a right answer given late strengthens the
    // memory more.
    const double growth = std::exp(w_[8]) * (11.0 - difficulty) * std::pow(stability, -w_[9]) *
                          (std::exp((1.0 - r) * w_[10]) - 1.0) * hardPenalty * easyBonus;
    return std::max(stability * (1.0 + growth), kMinStability);
}

double FsrsModel::forgetStability(double difficulty, double stability, double r) const {
    const double longTerm = w_[11] * std::pow(difficulty, -w_[12]) *
                            (std::pow(stability + 1.0, w_[13]) - 1.0) *
                            std::exp((1.0 - r) * w_[14]);
    // A lapse never leaves the memory more stable than a same-day "again" would.
    const double shortTermCap = stability / std::exp(w_[17] * w_[18]);
    // With the defaults the cap divides by about 1.05, so a lapse at stability 10 leaves at most
    // 9.52.
    return std::max(std::min(longTerm, shortTermCap), kMinStability);
}

double FsrsModel::shortTermStability(double stability, Grade grade) const {
    // With the defaults, Good multiplies a stability of 1 by 1.05, but at 10 the factor is 0.90
    // and is raised to 1 below.
    double increase = std::exp(w_[17] * (g(grade) - 3 + w_[18])) * std::pow(stability, -w_[19]);
    // A right answer never lowers stability, a hard one included (our Hard is a right answer
    // after a wrong try, or one accepted with its accents forgiven).
    if (grade != Grade::Again) increase = std::max(increase, 1.0);
    return std::max(stability * increase, kMinStability);
}

MemoryState FsrsModel::first(Grade grade) const {
    return {initialStability(grade), initialDifficulty(grade)};
}

MemoryState FsrsModel::next(const MemoryState& m, int elapsedDays, Grade grade) const {
    MemoryState out;
    if (elapsedDays <= 0) {
        out.stability = shortTermStability(m.stability, grade);
    } else {
        const double r = retrievability(elapsedDays, m.stability);
        out.stability = grade == Grade::Again
                            ? forgetStability(m.difficulty, m.stability, r)
                            : recallStability(m.difficulty, m.stability, r, grade);
    }
    out.stability = std::min(out.stability, double(kMaxIntervalDays));
    out.difficulty = nextDifficulty(m.difficulty, grade);
    return out;
}

int FsrsModel::intervalDays(double stability, double desiredRetention, int maxDays) const {
    const double days = stability / factor_ * (std::pow(desiredRetention, 1.0 / decay_) - 1.0);
    // A retention of 0 makes days infinite. Capping before the conversion to int below keeps a
    // huge value from overflowing it.
    if (!std::isfinite(days)) return maxDays;
    const double rounded = std::nearbyint(std::min(days, double(maxDays)));
    return std::clamp(int(rounded), 1, maxDays);
}

}  // namespace velaro
