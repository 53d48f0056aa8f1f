// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FsrsOptimizer.h"

#include "FsrsPretraining.h"
#include "SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <thread>
#include <tuple>

namespace velaro {

namespace {

using fsrsinit::fitInitialStability;
using fsrsinit::InitialFit;
using fsrsinit::kMaxInitialS;
using fsrsinit::kMinS;
using fsrsinit::OutlierFilter;
using fsrsinit::recalled;
using fsrsinit::smoothAndFill;

// Fits the 21 weights to a review history by gradient descent and measures how well given weights
// predict it. The model is written once as templates over the number type: with double it yields a
// prediction, with Dual also the derivatives by each weight. predict() replays one item through
// initialState() and step(); batchLossAndGradient() sums many items over threads. fit() goes in a
// fixed order: filter outliers, fit the first stabilities, then train all weights in batches; it
// returns early when there are too few items or the caller cancels.
constexpr int kN = 21;
constexpr double kMaxS = 36500.0;
constexpr double kMinD = 1.0;
constexpr double kMaxD = 10.0;
// Keeps the logarithm in crossEntropy finite: the worst single prediction costs about 16.1 instead
// of infinity.
constexpr double kMinProbability = 1e-7;
constexpr double kMaxProbability = 1.0 - 1e-7;

// How far each parameter usually lies from its default across many learners: the pull toward
// the defaults is weighed by it.
constexpr std::array<double, kN> kSpread = {6.43, 9.66, 17.58, 27.85, 0.57, 0.28, 0.6,
                                            0.12, 0.39, 0.18,  0.33,  0.3,  0.09, 0.16,
                                            0.57, 0.25, 1.03,  0.31,  0.32, 0.14, 0.27};

// Pair i bounds weight i. The lower bound of 0.1 on the last keeps the decay, by which Model
// divides, away from zero.
constexpr std::array<std::pair<double, double>, kN> kBounds = {{
    {kMinS, kMaxInitialS},
    {kMinS, kMaxInitialS},
    {kMinS, kMaxInitialS},
    {kMinS, kMaxInitialS},
    {kMinD, kMaxD},
    {0.001, 4.0},
    {0.001, 4.0},
    {0.001, 0.75},
    {0.0, 4.5},
    {0.0, 0.8},
    {0.001, 3.5},
    {0.001, 5.0},
    {0.001, 0.25},
    {0.001, 0.9},
    {0.0, 4.0},
    {0.0, 1.0},
    {1.0, 6.0},
    {0.0, 2.0},
    {0.0, 2.0},
    {0.01, 0.8},
    {0.1, 0.8},
}};

// A value with its derivatives by the 21 parameters (forward mode).
struct Dual {
    double v = 0;
    std::array<double, kN> d{};

    Dual() = default;
    Dual(double value) : v(value) {}  // a constant
    static Dual variable(double value, int i) {
        Dual x(value);
        // Its derivative by itself is 1, by the other weights 0; the operators below carry these
        // on by the chain rule.
        x.d[i] = 1;
        return x;
    }
};

inline Dual operator+(Dual a, const Dual& b) {
    a.v += b.v;
    for (int i = 0; i < kN; ++i) a.d[i] += b.d[i];
    return a;
}
inline Dual operator+(Dual a, double b) {
    a.v += b;
    return a;
}
inline Dual operator-(Dual a, const Dual& b) {
    a.v -= b.v;
    for (int i = 0; i < kN; ++i) a.d[i] -= b.d[i];
    return a;
}
inline Dual operator-(Dual a, double b) {
    a.v -= b;
    return a;
}
inline Dual operator-(double a, Dual b) {
    b.v = a - b.v;
    for (int i = 0; i < kN; ++i) b.d[i] = -b.d[i];
    return b;
}
// Product rule. With a = 3 as a variable and the constant b = 2, v is 6 and the derivative 1 * 2 +
// 0 * 3 = 2.
inline Dual operator*(const Dual& a, const Dual& b) {
    Dual r(a.v * b.v);
    for (int i = 0; i < kN; ++i) r.d[i] = a.d[i] * b.v + b.d[i] * a.v;
    return r;
}
inline Dual operator*(Dual a, double b) {
    a.v *= b;
    for (int i = 0; i < kN; ++i) a.d[i] *= b;
    return a;
}
inline Dual operator/(const Dual& a, const Dual& b) {
    Dual r(a.v / b.v);
    const double inv = 1.0 / b.v;
    for (int i = 0; i < kN; ++i) r.d[i] = (a.d[i] - r.v * b.d[i]) * inv;
    return r;
}
inline Dual exp(Dual a) {
    a.v = std::exp(a.v);
    // a.v already holds the exponential, which is its own derivative, so the value must be set
    // before this loop.
    for (int i = 0; i < kN; ++i) a.d[i] *= a.v;
    return a;
}
inline Dual log(Dual a) {
    // Taken before a.v is overwritten, since the derivative needs the old value.
    const double inv = 1.0 / a.v;
    a.v = std::log(a.v);
    for (int i = 0; i < kN; ++i) a.d[i] *= inv;
    return a;
}
// x^y for x > 0.
inline Dual pow(const Dual& x, const Dual& y) {
    // Works through x^y = exp(y ln x), with the partial derivatives y x^(y-1) by x and x^y ln x by
    // y, so an exponent that is itself a weight gets its gradient too.
    const double lx = std::log(x.v);
    Dual r(std::exp(y.v * lx));
    const double dx = r.v * y.v / x.v;
    const double dy = r.v * lx;
    for (int i = 0; i < kN; ++i) r.d[i] = dx * x.d[i] + dy * y.d[i];
    return r;
}
// Outside the range the value is the bound, which does not move with the parameters.
inline Dual clampValue(const Dual& a, double lo, double hi) {
    if (a.v < lo) return Dual(lo);
    if (a.v > hi) return Dual(hi);
    return a;
}

// Lets the shared templates compare values whether T is double or Dual.
inline double value(double a) {
    return a;
}
inline double value(const Dual& a) {
    return a.v;
}
inline double clampValue(double a, double lo, double hi) {
    return std::clamp(a, lo, hi);
}
using std::exp;
using std::log;
using std::pow;

// The parameters with the terms every step shares worked out once.
template <class T>
struct Model {
    std::array<T, kN> w;
    T decay, factor, expW8, easyDifficulty, lapseFloorDivisor;
    std::array<T, 5> shortTermFactor;  // by rating

    explicit Model(const std::array<T, kN>& parameters) : w(parameters) {
        decay = 0.0 - w[20];
        factor = exp(T(std::log(0.9)) / decay) - 1.0;
        expW8 = exp(w[8]);
        easyDifficulty = w[4] - exp(w[5] * 3.0) + 1.0;
        lapseFloorDivisor = exp(w[17] * w[18]);
        for (int r = 1; r <= 4; ++r) shortTermFactor[r] = exp(w[17] * (w[18] + double(r - 3)));
    }
};

// The power forgetting curve with a stability that is itself a function of the parameters.
template <class T>
T curve(const Model<T>& m, double t, const T& s) {
    return pow(m.factor * t / s + 1.0, m.decay);
}

template <class T>
struct State {
    T s, d;
};

template <class T>
State<T> initialState(const Model<T>& m, int rating) {
    return {clampValue(m.w[rating - 1], kMinS, kMaxS),
            clampValue(m.w[4] - exp(m.w[5] * double(rating - 1)) + 1.0, kMinD, kMaxD)};
}

// Advances the state by one review with the same formulas as FsrsModel::next. The two must be
// changed together, or the fitted weights would belong to a different model from the one that uses
// them.
template <class T>
void step(const Model<T>& m, State<T>& st, int elapsed, int rating) {
    // Both old values are taken before st is written, because the new stability depends on the old
    // difficulty as well.
    const T s = clampValue(st.s, kMinS, kMaxS);
    const T d = clampValue(st.d, kMinD, kMaxD);
    T next;
    if (elapsed <= 0) {
        T increase = m.shortTermFactor[rating] * pow(s, 0.0 - m.w[19]);
        // A right answer never lowers stability.
        if (rating >= 2 && value(increase) < 1.0) increase = T(1.0);
        next = s * increase;
    } else {
        const T r = curve(m, double(elapsed), s);
        if (rating == 1) {
            const T longTerm = m.w[11] * pow(d, 0.0 - m.w[12]) * (pow(s + 1.0, m.w[13]) - 1.0) *
                               exp((1.0 - r) * m.w[14]);
            const T floor = s / m.lapseFloorDivisor;
            // The smaller is chosen by value and its derivatives come along, so the gradient flows
            // only through the branch in force.
            next = value(longTerm) < value(floor) ? longTerm : floor;
        } else {
            T growth =
                m.expW8 * (11.0 - d) * pow(s, 0.0 - m.w[9]) * (exp((1.0 - r) * m.w[10]) - 1.0);
            if (rating == 2) growth = growth * m.w[15];
            if (rating == 4) growth = growth * m.w[16];
            next = s * (growth + 1.0);
        }
    }
    // Linear damping, then mean reversion toward the difficulty of a first "easy".
    const T damped = d - m.w[6] * (double(rating - 3) / 9.0) * (10.0 - d);
    st.d = clampValue(m.w[7] * (m.easyDifficulty - damped) + damped, kMinD, kMaxD);
    st.s = clampValue(next, kMinS, kMaxS);
}

// The predicted recall of an item's last review from the reviews before it.
template <class T>
T predict(const Model<T>& m, const TrainingSet& data, const TrainingSet::Item& item) {
    const std::uint8_t* rating = data.rating.data() + item.start;
    const std::int32_t* elapsed = data.elapsed.data() + item.start;
    // The first rating sets the state, the middle ones change it, and the last elapsed time is
    // what the curve is asked about. For a length of 4, reviews 1 and 2 are stepped and review 3
    // is predicted; its rating is the label and is not read here.
    State<T> st = initialState(m, rating[0]);
    for (int i = 1; i < item.length - 1; ++i) step(m, st, elapsed[i], rating[i]);
    return curve(m, double(elapsed[item.length - 1]), st.s);
}

double crossEntropy(double p, bool label) {
    const double r = std::clamp(p, kMinProbability, kMaxProbability);
    return label ? -std::log(r) : -std::log(1.0 - r);
}

std::array<Dual, kN> variables(const FsrsModel::Parameters& w) {
    std::array<Dual, kN> x;
    for (int i = 0; i < kN; ++i) x[i] = Dual::variable(w[i], i);
    return x;
}

// Items are split in fixed slices whose sums are added in order, so that the result does not
// depend on how many threads share the work.
constexpr int kSlice = 64;

template <class Work>
void forEachSlice(int count, int threads, const Work& work) {
    const int slices = (count + kSlice - 1) / kSlice;
    threads = std::clamp(threads, 1, std::max(1, slices));
    if (threads == 1) {
        for (int s = 0; s < slices; ++s) work(s);
        return;
    }
    std::atomic<int> next{0};
    auto run = [&] {
        // The shared counter gives each slice to exactly one thread. Since slices run at the same
        // time, work may write only to slots of its own slice.
        for (int s = next++; s < slices; s = next++) work(s);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    // The workers hold references to locals of this function, so it must not return before they
    // end.
    for (std::thread& t : pool) t.join();
}

// Adds to gradient and does not clear it, so the caller passes zeros or a sum to extend.
// weights[k] belongs to items[k].
double batchLossAndGradient(const FsrsModel::Parameters& w, const TrainingSet& data,
                            const std::vector<int>& items, const std::vector<float>& weights,
                            std::array<double, kN>& gradient, int threads) {
    const Model<Dual> m(variables(w));
    const int slices = (int(items.size()) + kSlice - 1) / kSlice;
    std::vector<std::array<double, kN>> grads(slices);
    std::vector<double> losses(slices, 0.0);
    forEachSlice(int(items.size()), threads, [&](int s) {
        std::array<double, kN> g{};
        double loss = 0;
        const int end = std::min(int(items.size()), (s + 1) * kSlice);
        for (int k = s * kSlice; k < end; ++k) {
            const TrainingSet::Item& item = data.items[items[k]];
            const double weight = weights[k];
            const Dual r = predict(m, data, item);
            const bool label = recalled(data, item);
            loss += crossEntropy(r.v, label) * weight;
            // Beyond these limits crossEntropy is constant, so the item adds to the loss but not
            // to the gradient.
            if (r.v <= kMinProbability || r.v >= kMaxProbability) continue;
            // The derivative of the loss by the prediction: at 0.8 and weight 1, -1.25 for a
            // recall and +5 for a lapse. The loop then applies the chain rule.
            const double dr = -weight * (label ? 1.0 / r.v : -1.0 / (1.0 - r.v));
            for (int i = 0; i < kN; ++i) g[i] += dr * r.d[i];
        }
        grads[s] = g;
        losses[s] = loss;
    });
    double loss = 0;
    for (int s = 0; s < slices; ++s) {
        loss += losses[s];
        for (int i = 0; i < kN; ++i) gradient[i] += grads[s][i];
    }
    return loss;
}

// The bins fsrs-rs uses for its calibration error: interval, count of long-term reviews and
// lapses, each on a logarithmic scale.
std::tuple<int, int, int> binOf(const TrainingSet& data, const TrainingSet::Item& item) {
    const double t = data.elapsed[item.start + item.length - 1];
    // Bins widen by a factor of 3.62: ten days have a floored logarithm of 1 and give 898, as do
    // all whole intervals from 4 to 13 days.
    const int tBin =
        int(std::lround(2.48 * std::pow(3.62, std::floor(std::log(t) / std::log(3.62))) * 100.0));
    const double length = data.longTermReviews(item) + 1.0;
    const int lBin =
        int(std::lround(1.99 * std::pow(1.89, std::floor(std::log(length) / std::log(1.89)))));
    // Counts forgotten reviews after at least a day; the first review, same-day ones and the
    // predicted one are left out.
    int lapses = 0;
    for (int i = 1; i < item.length - 1; ++i)
        if (data.rating[item.start + i] == 1 && data.elapsed[item.start + i] > 0) ++lapses;
    if (lapses == 0) return {tBin, lBin, 0};
    const int fBin = int(
        std::lround(1.65 * std::pow(1.73, std::floor(std::log(double(lapses)) / std::log(1.73)))));
    return {tBin, lBin, fBin};
}

}  // namespace

// ---- bounds ----

void FsrsOptimizer::clampToBounds(FsrsModel::Parameters& w) {
    // A NaN compares false with both bounds and passes through unchanged; fit() tests for that
    // after training.
    for (int i = 0; i < kN; ++i) w[i] = std::clamp(w[i], kBounds[i].first, kBounds[i].second);
}

bool FsrsOptimizer::withinBounds(const FsrsModel::Parameters& w) {
    for (int i = 0; i < kN; ++i)
        if (!std::isfinite(w[i]) || w[i] < kBounds[i].first || w[i] > kBounds[i].second)
            return false;
    return true;
}

// ---- loss ----

double FsrsOptimizer::lossAndGradient(const FsrsModel::Parameters& w, const TrainingSet& data,
                                      const std::vector<int>& items,
                                      const std::vector<float>& weights,
                                      std::array<double, 21>& gradient) {
    return batchLossAndGradient(w, data, items, weights, gradient, 1);
}

double FsrsOptimizer::loss(const FsrsModel::Parameters& w, const TrainingSet& data,
                           const std::vector<int>& items, const std::vector<float>& weights) {
    const Model<double> m(w);
    double sum = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        const TrainingSet::Item& item = data.items[items[k]];
        sum += crossEntropy(predict(m, data, item), recalled(data, item)) * weights[k];
    }
    return sum;
}

// Measures over all items, each with weight 1, also those that fit() would filter out.
FitMetrics FsrsOptimizer::evaluate(const FsrsModel::Parameters& w, const TrainingSet& data) {
    FitMetrics out;
    out.items = data.size();
    if (data.items.empty()) return out;
    const Model<double> m(w);
    struct Bin {
        double predicted = 0, actual = 0, count = 0;
    };
    std::map<std::tuple<int, int, int>, Bin> bins;
    double loss = 0;
    for (const TrainingSet::Item& item : data.items) {
        const double p = predict(m, data, item);
        const bool y = recalled(data, item);
        loss += crossEntropy(p, y);
        Bin& b = bins[binOf(data, item)];
        b.predicted += p;
        b.actual += y ? 1.0 : 0.0;
        b.count += 1.0;
    }
    double squares = 0;
    for (const auto& [key, b] : bins) {
        const double diff = b.predicted / b.count - b.actual / b.count;
        // Weighted by the bin's size: a single bin of 10 with mean prediction 0.9 and mean recall
        // 0.7 gives 0.04 * 10 = 0.4, and sqrt(0.4 / 10) = 0.2.
        squares += diff * diff * b.count;
    }
    out.logLoss = loss / data.size();
    out.rmseBins = std::sqrt(squares / data.size());
    return out;
}

std::vector<CalibrationBin> FsrsOptimizer::calibration(const FsrsModel::Parameters& w,
                                                       const TrainingSet& data, int bins) {
    std::vector<CalibrationBin> out(std::max(1, bins));
    const Model<double> m(w);
    for (const TrainingSet::Item& item : data.items) {
        const double p = predict(m, data, item);
        // With 10 bins, 0.93 goes to bin 9; exactly 1.0 would give 10 and is brought back to 9.
        const int b = std::clamp(int(p * out.size()), 0, int(out.size()) - 1);
        out[b].predicted += p;
        out[b].actual += recalled(data, item) ? 1.0 : 0.0;
        ++out[b].count;
    }
    for (CalibrationBin& b : out) {
        if (b.count == 0) continue;
        b.predicted /= b.count;
        b.actual /= b.count;
    }
    return out;
}

// ---- the fit ----

FsrsOptimizer::Result FsrsOptimizer::fit(const TrainingSet& data, const std::atomic<bool>* cancel,
                                         const Progress& progress) const {
    // A null pointer means that the fit cannot be cancelled. Relaxed order is enough, as no other
    // data is read on the strength of the flag.
    auto cancelled = [&] { return cancel && cancel->load(std::memory_order_relaxed); };
    Result result;
    const OutlierFilter filter(data);
    std::vector<int> train;
    // train keeps the order of data.items; the recency weights below take a position in it as age.
    train.reserve(data.items.size());
    for (int i = 0; i < data.size(); ++i)
        if (filter.keeps(data, data.items[i])) train.push_back(i);
    result.trainingItems = int(train.size());
    if (train.size() < size_t(kMinItems)) return result;

    double recalledCount = 0;
    for (int i : train) recalledCount += recalled(data, data.items[i]) ? 1.0 : 0.0;
    const double averageRecall = recalledCount / train.size();
    const std::optional<InitialFit> initial =
        fitInitialStability(data, filter.initial, averageRecall);
    if (!initial) return result;

    FsrsModel::Parameters start = FsrsModel::kDefaultParameters;
    std::copy(initial->stability.begin(), initial->stability.end(), start.begin());
    result.parameters = start;
    result.outcome = Outcome::InitialOnly;
    if (train.size() < size_t(kMinItemsForTraining) || train.size() == filter.initial.size())
        return result;

    // Recent reviews weigh more: from a quarter for the oldest item to one for the newest.
    std::vector<std::pair<int, float>> weighted;
    weighted.reserve(train.size());
    const double last = std::max(1.0, double(train.size()) - 1.0);
    for (size_t k = 0; k < train.size(); ++k) {
        const TrainingSet::Item& item = data.items[train[k]];
        if (item.length > settings_.maxItemLength) continue;
        // k / last is cubed, so the weight rises late: the middle item still gets only 0.25 + 0.75
        // * 0.125 = 0.34.
        weighted.push_back({train[k], float(0.25 + 0.75 * std::pow(k / last, 3))});
    }
    // Batches of histories of about the same length, taken in a shuffled order each epoch.
    std::stable_sort(weighted.begin(), weighted.end(), [&](const auto& a, const auto& b) {
        // Stable sorting keeps items of equal length in their order, so the same data always make
        // the same batches.
        return data.items[a.first].length < data.items[b.first].length;
    });
    struct Batch {
        std::vector<int> items;
        std::vector<float> weights;
    };
    std::vector<Batch> batches;
    const size_t batchSize = size_t(std::max(1, settings_.batchSize));
    for (size_t k = 0; k < weighted.size(); k += batchSize) {
        Batch b;
        for (size_t j = k; j < std::min(weighted.size(), k + batchSize); ++j) {
            b.items.push_back(weighted[j].first);
            b.weights.push_back(weighted[j].second);
        }
        batches.push_back(std::move(b));
    }
    const size_t total = weighted.size();
    // Integer division plus one for the partial batch: 1000 items in batches of 512 give 2 steps
    // an epoch.
    const double iterations = double((total / batchSize + 1) * size_t(settings_.epochs));

    FsrsModel::Parameters w = start;
    std::array<double, kN> m{}, v{};
    int t = 0;
    SeededRandom rng(settings_.seed);
    std::vector<size_t> order(batches.size());
    for (int epoch = 0; epoch < settings_.epochs; ++epoch) {
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        rng.shuffle(order);
        for (size_t bi : order) {
            if (cancelled()) {
                // A cancelled fit also gives up the first stabilities found above and reports
                // plain defaults.
                result.parameters = FsrsModel::kDefaultParameters;
                result.outcome = Outcome::Cancelled;
                return result;
            }
            const Batch& batch = batches[bi];
            // Cosine annealing of the learning rate from its start to zero.
            const double lr = settings_.learningRate * 0.5 *
                              (1.0 + std::cos(std::numbers::pi * double(t) / iterations));
            std::array<double, kN> g{};
            batchLossAndGradient(w, data, batch.items, batch.weights, g, settings_.threads);
            // Each batch carries its share of the pull, so that over one epoch the shares add up
            // to the setting once, whatever the batch size.
            const double scale = settings_.pullTowardDefaults * double(batch.items.size()) / total;
            // The gradient of ((w - start) / spread)^2. The pull is toward start, so for the first
            // four weights it is toward the fitted stabilities.
            for (int i = 0; i < kN; ++i)
                g[i] += 2.0 * (w[i] - start[i]) / (kSpread[i] * kSpread[i]) * scale;
            // Counted before the corrections: at t = 0 both c1 and c2 would be zero. At t = 1 they
            // are 0.1 and 0.001, so m / c1 is g, v / c2 is g * g, and the step is about lr in
            // size.
            ++t;
            constexpr double beta1 = 0.9, beta2 = 0.999, eps = 1e-8;
            const double c1 = 1.0 - std::pow(beta1, t);
            const double c2 = 1.0 - std::pow(beta2, t);
            for (int i = 0; i < kN; ++i) {
                m[i] = beta1 * m[i] + (1.0 - beta1) * g[i];
                v[i] = beta2 * v[i] + (1.0 - beta2) * g[i] * g[i];
                w[i] -= lr * (m[i] / c1) / (std::sqrt(v[i] / c2) + eps);
            }
            clampToBounds(w);
            if (progress) progress(t, int(batches.size()) * settings_.epochs);
        }
    }
    for (double x : w)
        if (!std::isfinite(x)) return result;  // keep what the pre-training found

    std::array<std::optional<double>, 5> s0;
    // Ratings 1 to 4 fill slots 1 to 4 and slot 0 stays empty. Training moves the four stabilities
    // independently, so they go through smoothAndFill before they are returned.
    for (int r = 1; r <= 4; ++r) s0[r] = w[r - 1];
    const std::array<double, 4> smoothed = smoothAndFill(s0, initial->count);
    std::copy(smoothed.begin(), smoothed.end(), w.begin());
    result.parameters = w;
    result.outcome = Outcome::Trained;
    return result;
}

}  // namespace velaro
