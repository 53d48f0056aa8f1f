// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Building the training set from review histories, the outlier filter and the pre-training of
// the four initial stabilities that the parameter fit starts from.

#include "FsrsPretraining.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace velaro {

// ---- the training set ----

TrainingSet TrainingSet::fromHistories(const std::vector<TrainingHistory>& histories) {
    // Reviews of a word lie next to each other, and its items share that run, so an item is only a
    // start and a length. Review days 0, 0, 3, 10 give elapsed 0, 0, 3, 7 and two items with the
    // same start, of lengths 3 and 4.
    TrainingSet set;
    size_t reviews = 0;
    for (const TrainingHistory& h : histories) reviews += h.size();
    set.rating.reserve(reviews);
    set.elapsed.reserve(reviews);
    for (const TrainingHistory& h : histories) {
        if (h.empty()) continue;
        const int start = int(set.rating.size());
        for (size_t i = 0; i < h.size(); ++i) {
            // Later code indexes by this value, `found[rating]` and `kDefaultParameters[rating -
            // 1]` among them, so it must stay within 1 to 4.
            set.rating.push_back(std::uint8_t(std::clamp(int(h[i].grade), 1, 4)));
            // A clock set back counts as the same day, as the scheduler counts it.
            const qint64 days = i == 0 ? 0 : std::max<qint64>(0, h[i].day - h[i - 1].day);
            // The cap keeps a huge gap between days from overflowing the 32-bit field.
            set.elapsed.push_back(std::int32_t(std::min<qint64>(days, 1 << 30)));
            // A same-day review makes no item of its own but stays in the arrays, so it is part of
            // the history of the word's later items.
            if (i > 0 && days > 0) set.items.push_back({start, int(i) + 1, h[i].at});
        }
    }
    // Stable, so items with the same moment keep the order of the histories and the same input
    // gives the same item order.
    std::stable_sort(set.items.begin(), set.items.end(),
                     [](const Item& a, const Item& b) { return a.at < b.at; });
    return set;
}

TrainingSet TrainingSet::splitAt(qint64 from, TrainingSet* before) const {
    TrainingSet after;
    // Both halves get the whole arrays, because an item's `start` is an index into them and must
    // stay valid after the split.
    after.rating = rating;
    after.elapsed = elapsed;
    if (before) {
        before->rating = rating;
        before->elapsed = elapsed;
        before->items.clear();
    }
    for (const Item& item : items) {
        if (item.at >= from)
            after.items.push_back(item);
        else if (before)
            before->items.push_back(item);
    }
    return after;
}

int TrainingSet::longTermReviews(const Item& item) const {
    int n = 0;
    for (int i = 0; i < item.length; ++i) n += elapsed[item.start + i] > 0;
    return n;
}

namespace fsrsinit {

namespace {

// One point of the recall curve: the days waited, the share recalled after them and the number of
// reviews behind that share.
struct Recall {
    double elapsed = 0;
    double recall = 0;
    double count = 0;
};

// The stability after a first grade that best explains the recall seen at the first long-term
// review, pulled a little toward the default.
double searchInitialStability(const std::vector<Recall>& points, double averageRecall,
                              double defaultStability) {
    const double decay = -FsrsModel::kDefaultParameters[20];
    // Chosen so that the predicted recall is exactly 0.9 when the elapsed days equal the
    // stability.
    const double factor = std::pow(0.9, 1.0 / decay) - 1.0;
    auto loss = [&](double s) {
        double sum = 0;
        for (const Recall& p : points) {
            // Blends in one imaginary review at the average recall, so a small group can't claim
            // certainty: 4 of 4 recalled with an average of 0.9 gives 4.9 / 5 = 0.98.
            const double y = (p.recall * p.count + averageRecall) / (p.count + 1.0);
            // The elapsed days must be above zero: at 0 the recall would be 1 and log(1 - r) below
            // would be infinite.
            const double r = std::pow(p.elapsed / s * factor + 1.0, decay);
            sum -= (y * std::log(r) + (1.0 - y) * std::log(1.0 - r)) * p.count;
        }
        // Being 16 away from the default costs 1. The sum above grows with the number of reviews,
        // so the pull matters less the more data there is.
        return sum + std::abs(s - defaultStability) / 16.0;
    };
    // Ternary search: each round drops the outer third next to the worse probe, which relies on
    // the loss having a single minimum in the range. The iteration cap ends the loop where
    // neighbouring doubles lie further apart than epsilon.
    double lo = kMinS, hi = kMaxInitialS, best = defaultStability;
    for (int iter = 0; hi - lo > std::numeric_limits<double>::epsilon() && iter < 1000; ++iter) {
        const double m1 = lo + (hi - lo) / 3.0;
        const double m2 = hi - (hi - lo) / 3.0;
        if (loss(m1) < loss(m2))
            hi = m2;
        else
            lo = m1;
        best = (hi + lo) / 2.0;
    }
    return best;
}

}  // namespace

// Takes stabilities indexed by grade, 1 to 4 with slot 0 unused, and returns them indexed from 0.
// With no grade known the result is the defaults, clamped.
std::array<double, 4> smoothAndFill(std::array<std::optional<double>, 5> s,
                                    const std::array<int, 5>& count) {
    for (int r = 1; r <= 4; ++r)
        if (count[r] == 0) s[r].reset();
    // A better first grade should not give a lower stability. Where a pair is out of order, the
    // value with more reviews replaces the other, and on a tie the higher grade's value wins: 3.0
    // from 50 reviews against 2.0 from 10 makes both 3.0.
    for (auto [small, big] : {std::pair{1, 2}, {2, 3}, {3, 4}, {1, 3}, {2, 4}, {1, 4}}) {
        if (s[small] && s[big] && *s[small] > *s[big]) {
            if (count[small] > count[big])
                s[big] = s[small];
            else
                s[small] = s[big];
        }
    }
    // Two relations, linear in the logarithms, tie the grades together: s2 = s1^w1 * s3^(1-w1) and
    // s3 = s2^(1-w2) * s4^w2. Each formula below is one of them, or both, solved for the missing
    // values. With s1 = 1 and s3 = 4, s2 = 4^0.59, about 2.27.
    constexpr double w1 = 0.41, w2 = 0.54;
    const int known = int(std::count_if(s.begin() + 1, s.end(), [](auto& v) { return bool(v); }));
    const auto& d = FsrsModel::kDefaultParameters;
    std::array<double, 4> out{d[0], d[1], d[2], d[3]};
    if (known == 1) {
        int r = 1;
        while (!s[r]) ++r;
        // A single known grade scales all the defaults by its own ratio: twice its default doubles
        // the four of them.
        const double f = *s[r] / d[r - 1];
        for (int i = 0; i < 4; ++i) out[i] = d[i] * f;
        std::sort(out.begin(), out.end());
    } else if (known >= 2) {
        auto p = [](double a, double b) { return std::pow(a, b); };
        if (known == 2) {
            if (!s[1] && !s[2]) {
                const double r3 = *s[3], r4 = *s[4];
                // The order matters in these branches: the second formula often reads the value
                // the first has just filled in.
                s[2] = p(r3, 1.0 / (1.0 - w2)) * p(r4, 1.0 - 1.0 / (1.0 - w2));
                s[1] = p(*s[2], 1.0 / w1) * p(r3, 1.0 - 1.0 / w1);
            } else if (!s[1] && !s[3]) {
                const double r2 = *s[2], r4 = *s[4];
                s[3] = p(r2, 1.0 - w2) * p(r4, w2);
                s[1] = p(r2, 1.0 / w1) * p(*s[3], 1.0 - 1.0 / w1);
            } else if (!s[1] && !s[4]) {
                const double r2 = *s[2], r3 = *s[3];
                s[4] = p(r2, 1.0 - 1.0 / w2) * p(r3, 1.0 / w2);
                s[1] = p(r2, 1.0 / w1) * p(r3, 1.0 - 1.0 / w1);
            } else if (!s[2] && !s[3]) {
                const double r1 = *s[1], r4 = *s[4];
                // Here both middle grades are missing and each relation needs the other's result,
                // so they are solved together; k = 0.41 + 0.54 - 0.2214 = 0.7286.
                const double k = w1 + w2 - w1 * w2;
                s[2] = p(r1, w1 / k) * p(r4, 1.0 - w1 / k);
                s[3] = p(r1, 1.0 - w2 / k) * p(r4, w2 / k);
            } else if (!s[2] && !s[4]) {
                const double r1 = *s[1], r3 = *s[3];
                s[2] = p(r1, w1) * p(r3, 1.0 - w1);
                s[4] = p(*s[2], 1.0 - 1.0 / w2) * p(r3, 1.0 / w2);
            } else if (!s[3] && !s[4]) {
                const double r1 = *s[1], r2 = *s[2];
                s[3] = p(r1, 1.0 - 1.0 / (1.0 - w1)) * p(r2, 1.0 / (1.0 - w1));
                s[4] = p(r2, 1.0 - 1.0 / w2) * p(*s[3], 1.0 / w2);
            }
        } else if (known == 3) {
            if (!s[1])
                s[1] = p(*s[2], 1.0 / w1) * p(*s[3], 1.0 - 1.0 / w1);
            else if (!s[2])
                s[2] = p(*s[1], w1) * p(*s[3], 1.0 - w1);
            else if (!s[3])
                s[3] = p(*s[2], 1.0 - w2) * p(*s[4], w2);
            else if (!s[4])
                s[4] = p(*s[2], 1.0 - 1.0 / w2) * p(*s[3], 1.0 / w2);
        }
        for (int i = 0; i < 4; ++i) out[i] = *s[i + 1];
    }
    // Solving outward for grade 1 or 4 uses exponents above 1 and below 0, which can throw a value
    // far out of range.
    for (double& v : out) v = std::clamp(v, kMinS, kMaxInitialS);
    return out;
}

OutlierFilter::OutlierFilter(const TrainingSet& data) {
    std::map<int, std::map<int, std::vector<int>>> groups;
    for (int i = 0; i < data.size(); ++i) {
        const TrainingSet::Item& item = data.items[i];
        // Only a word's first long-term review counts here, so the item's last elapsed value is
        // the interval that followed the first day.
        if (data.longTermReviews(item) != 1) continue;
        groups[data.rating[item.start]][data.elapsed[item.start + item.length - 1]].push_back(i);
    }
    for (auto& [rating, byDays] : groups) {
        std::vector<std::pair<int, std::vector<int>*>> sub;
        size_t total = 0;
        for (auto& [days, indices] : byDays) {
            sub.push_back({days, &indices});
            total += indices.size();
        }
        // Rarest first; among equally rare ones the shorter interval first.
        std::sort(sub.begin(), sub.end(), [](const auto& a, const auto& b) {
            if (a.second->size() != b.second->size()) return a.second->size() < b.second->size();
            return a.first < b.first;
        });
        size_t dropped = 0;
        // Up to a twentieth of a grade's items may go as rare, or 20 if that is more: 1000 items
        // give a quota of 50.
        const size_t quota = std::max<size_t>(20, total / 20);
        for (auto& [days, indices] : sub) {
            // Sizes 5, 10 and 30 give a quota of 20: the first two are dropped, 15 in all, and the
            // third would pass the quota, so it is judged on its own size and interval. Groups
            // after it are at least as large and take this branch too.
            if (dropped + indices->size() >= quota) {
                if (indices->size() >= 6 && days <= (rating != 4 ? 100 : 365))
                    initial.insert(initial.end(), indices->begin(), indices->end());
                else
                    removed[rating].insert(days);
            } else {
                dropped += indices->size();
                removed[rating].insert(days);
            }
        }
    }
}

// The verdict depends on the first grade and the first interval above zero days, so all the items
// of a word, long or short, are kept or dropped together.
bool OutlierFilter::keeps(const TrainingSet& data, const TrainingSet::Item& item) const {
    const int first = data.rating[item.start];
    for (int i = 1; i < item.length; ++i) {
        const int days = data.elapsed[item.start + i];
        if (days > 0) return !removed[first].count(days);
    }
    return true;
}

// Expects items with a single long-term review at their end, as the filter collects them in
// `initial`. Gives nothing when there are none.
std::optional<InitialFit> fitInitialStability(const TrainingSet& data,
                                              const std::vector<int>& initial,
                                              double averageRecall) {
    std::map<int, std::map<int, std::pair<double, double>>> groups;  // recalled, count
    for (int i : initial) {
        const TrainingSet::Item& item = data.items[i];
        auto& g = groups[data.rating[item.start]][data.elapsed[item.start + item.length - 1]];
        g.first += recalled(data, item) ? 1.0 : 0.0;
        g.second += 1.0;
    }
    if (groups.empty()) return std::nullopt;
    InitialFit fit;
    std::array<std::optional<double>, 5> found;
    for (const auto& [rating, byDays] : groups) {
        std::vector<Recall> points;
        for (const auto& [days, rc] : byDays) {
            points.push_back({double(days), rc.first / rc.second, rc.second});
            fit.count[rating] += int(rc.second);
        }
        // Grades without items stay empty here and are filled in by smoothAndFill.
        found[rating] = searchInitialStability(points, averageRecall,
                                               FsrsModel::kDefaultParameters[rating - 1]);
    }
    fit.stability = smoothAndFill(found, fit.count);
    return fit;
}

}  // namespace fsrsinit

}  // namespace velaro
