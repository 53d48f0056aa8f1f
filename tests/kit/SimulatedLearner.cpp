// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SimulatedLearner.h"

#include "SeededRandom.h"

#include <algorithm>
#include <map>

namespace velaro {

namespace {

// Plays out a learner's study day by day and turns it into review histories. Two FSRS models run
// side by side on the same grades: one holds what the learner really remembers and decides whether
// he recalls a word, the other sees only the grades and decides when to ask again. The due map
// carries words from one day to the next, and all chance comes from one seeded generator, so the
// order of the draws is part of the result. The histories can then be flattened into log rows, and
// the functions at the end supply learners that differ from the default weights.
struct Word {
    MemoryState truth;
    MemoryState scheduled;
    qint64 lastDay = 0;
    qint64 dueDay = 0;
};

}  // namespace

std::vector<TrainingHistory> SimulatedLearner::run() const {
    const FsrsModel mind(truth);
    const FsrsModel plan(scheduler);
    SeededRandom rnd(seed);
    std::vector<TrainingHistory> out(words);
    std::vector<Word> state(words);
    std::multimap<qint64, int> due;  // due day → word
    int met = 0;
    int reviews = 0;
    auto limitReached = [&] { return maxReviews >= 0 && reviews >= maxReviews; };
    for (int d = 0; d < days && !limitReached(); ++d) {
        const qint64 day = firstDay + d;
        // Each day starts at 9:00 UTC and each review takes 8 seconds: day 20000 begins at
        // 1728032400 and its second review is at 1728032408.
        qint64 at = day * 86400 + 9 * 3600;
        std::vector<int> today;
        for (auto it = due.begin(); it != due.end() && it->first <= day;) {
            today.push_back(it->second);
            it = due.erase(it);
        }
        // New words are stored as negative numbers so that the first meeting can be told from a
        // repeat: word 0 becomes -1 and word 2 becomes -3, which the loop below turns back with -1
        // - w. Due words come before new ones.
        for (int i = 0; i < newPerDay && met < words; ++i) today.push_back(-1 - met++);
        std::vector<int> again;
        auto grade = [&](int w, bool first) {
            Word& s = state[w];
            Grade g;
            if (first) {
                const double u = rnd.uniform();
                // The bounds add up: a draw of 0.3 is past 0.25 but below 0.35, so it gives Hard.
                g = u < 0.25   ? Grade::Again
                    : u < 0.35 ? Grade::Hard
                    : u < 0.9  ? Grade::Good
                               : Grade::Easy;
                s.truth = mind.first(g);
                s.scheduled = plan.first(g);
            } else {
                const int elapsed = int(day - s.lastDay);
                const double r =
                    elapsed > 0 ? mind.retrievability(elapsed, s.truth.stability) : 1.0;
                const double u = rnd.uniform();
                // Recall fails when the draw reaches the true retrievability: with r at 0.9, a
                // draw of 0.93 forgets. Only a recalled word takes a second draw, for its grade.
                if (u >= r)
                    g = Grade::Again;
                else {
                    const double v = rnd.uniform();
                    g = v < 0.1 ? Grade::Hard : v < 0.95 ? Grade::Good : Grade::Easy;
                }
                s.truth = mind.next(s.truth, elapsed, g);
                s.scheduled = plan.next(s.scheduled, elapsed, g);
            }
            s.lastDay = day;
            out[w].push_back({day, g, at});
            at += 8;
            ++reviews;
            // A forgotten word gets no due day yet; the second pass gives it one. So a word is
            // never in the due map twice.
            if (g == Grade::Again) {
                again.push_back(w);
            } else {
                s.dueDay = day + plan.intervalDays(s.scheduled.stability, desiredRetention);
                due.emplace(s.dueDay, w);
            }
        };
        for (int w : today) {
            if (limitReached()) break;
            grade(w < 0 ? -1 - w : w, w < 0);
        }
        // Words forgotten today come back once more before the day ends.
        for (size_t i = 0; i < again.size() && !limitReached(); ++i) {
            Word& s = state[again[i]];
            // The second try always succeeds and takes no draw, and the list does not grow here,
            // so a word is repeated at most once a day.
            const Grade g = Grade::Good;
            s.truth = mind.next(s.truth, 0, g);
            s.scheduled = plan.next(s.scheduled, 0, g);
            out[again[i]].push_back({day, g, at});
            at += 8;
            ++reviews;
            s.dueDay = day + plan.intervalDays(s.scheduled.stability, desiredRetention);
            due.emplace(s.dueDay, again[i]);
        }
    }
    // Words never reached have no reviews and are dropped, so a position in the result need not be
    // the word's number in the run.
    out.erase(std::remove_if(out.begin(), out.end(), [](const auto& h) { return h.empty(); }),
              out.end());
    return out;
}

std::vector<ReviewRecord> SimulatedLearner::toRecords(const std::vector<TrainingHistory>& h) {
    std::vector<ReviewRecord> out;
    for (size_t w = 0; w < h.size(); ++w)
        for (const TrainingReview& r : h[w])
            out.push_back({QStringLiteral("w%1").arg(w), 1 + int(w % 20), r.at, r.grade,
                           QStringLiteral("recall")});
    std::stable_sort(out.begin(), out.end(), [](const ReviewRecord& a, const ReviewRecord& b) {
        return a.reviewedAt < b.reviewedAt;
    });
    return out;
}

FsrsModel::Parameters forgetsFaster() {
    FsrsModel::Parameters w = FsrsModel::kDefaultParameters;
    // In FSRS the first four weights are the starting stabilities for the four grades, so a start
    // of 5 days shrinks to 2.
    for (int i = 0; i < 4; ++i) w[i] *= 0.4;
    w[8] = 1.45;
    w[11] = 1.1;
    return w;
}

FsrsModel::Parameters forgetsSlower() {
    FsrsModel::Parameters w = FsrsModel::kDefaultParameters;
    for (int i = 0; i < 4; ++i) w[i] *= 2.5;
    w[8] = 2.25;
    w[10] = 0.9;
    return w;
}

FsrsModel::Parameters otherDecay() {
    FsrsModel::Parameters w = FsrsModel::kDefaultParameters;
    // Weight 20 is the FSRS-6 decay, which changes the shape of the forgetting curve and not just
    // its speed.
    w[20] = 0.5;
    w[9] = 0.25;
    return w;
}

}  // namespace velaro
