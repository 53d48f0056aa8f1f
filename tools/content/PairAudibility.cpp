// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PairAudibility.h"

#include "PronunciationScore.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace velaro {

namespace {

// The scorer's mean distance along the alignment; negative when it cannot measure.
double distance(const PcmAudio& a, const PcmAudio& b) {
    // A negative return marks a pair of sounds that could not be compared. judge must test for it
    // before it uses a distance in a product or ratio.
    const PronunciationResult r = comparePronunciation(a, b);
    return r.hasScore() ? r.cost : -1.0;
}

AudibilityJudgement judge(const PairSounds& p, int pair, int voice) {
    const int voices = int(std::min(p.first.size(), p.second.size()));
    // With fewer than two voices partnerVoice returns the voice itself, so judgeAudibility does
    // not call this function for such a pair.
    const int other = partnerVoice(voice, voices);
    AudibilityJudgement j;
    j.pair = pair;
    j.voice = voice;
    // Each word of this voice against both words of the other voice: the other word must lie
    // clearly further away than the same word does.
    const double sameA = distance(p.first[voice], p.first[other]);
    const double sameB = distance(p.second[voice], p.second[other]);
    const double crossA = distance(p.first[voice], p.second[other]);
    const double crossB = distance(p.second[voice], p.first[other]);
    // One missing distance leaves the judgement at its defaults: both costs -1 and heard false.
    if (sameA < 0 || sameB < 0 || crossA < 0 || crossB < 0) return j;
    // The word that is harder to tell from its partner decides.
    if (crossA * sameB <= crossB * sameA) {
        j.pairCost = crossA;
        j.sameWordCost = sameA;
    } else {
        j.pairCost = crossB;
        j.sameWordCost = sameB;
    }
    j.heard = j.pairCost >= kAudibilityMargin * j.sameWordCost;
    return j;
}

// The ratios of the judgements that could be measured, smallest first.
std::vector<double> measuredRatios(const QList<AudibilityJudgement>& judgements) {
    // Costs of -1 are left out here, whereas pairHeard counts them as 0, so the printed ranges can
    // look better than the verdict on a pair.
    std::vector<double> ratios;
    for (const AudibilityJudgement& j : judgements)
        if (j.pairCost >= 0 && j.sameWordCost > 0) ratios.push_back(j.pairCost / j.sameWordCost);
    std::sort(ratios.begin(), ratios.end());
    return ratios;
}

}  // namespace

int partnerVoice(int voice, int voices) {
    // Voices alternate woman, man: the partner is the next voice of the same sex.
    if (voices < 2) return voice;
    // Two or three voices cannot supply a second voice of each sex, so the next voice in the ring
    // is taken. From four voices on, the step is two: of five voices, 2 goes to 4, while 3 finds
    // no voice 5 and wraps to 1.
    if (voices < 4) return (voice + 1) % voices;
    const int next = voice + 2;
    return next < voices ? next : voice % 2;
}

QList<AudibilityJudgement> judgeAudibility(const QList<PairSounds>& pairs, int threads) {
    std::vector<std::pair<int, int>> work;
    for (int p = 0; p < pairs.size(); ++p) {
        const int voices = int(std::min(pairs[p].first.size(), pairs[p].second.size()));
        for (int v = 0; v < voices; ++v) work.emplace_back(p, v);
    }
    // The results are sized before the threads start. Each thread writes only the slot whose index
    // it claimed, so the slots need no lock and the output order does not depend on which thread
    // finishes first.
    std::vector<AudibilityJudgement> out(work.size());
    std::atomic<size_t> nextItem{0};
    const auto worker = [&] {
        // The atomic increment hands each index to exactly one thread.
        for (size_t i = nextItem++; i < work.size(); i = nextItem++) {
            const auto [p, v] = work[i];
            if (std::min(pairs[p].first.size(), pairs[p].second.size()) < 2) {
                out[i] = AudibilityJudgement{p, v};
                continue;
            }
            out[i] = judge(pairs[p], p, v);
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too, so 4 threads means three started here, and 0 or less means
    // none.
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    return QList<AudibilityJudgement>(out.begin(), out.end());
}

bool pairHeard(const QList<AudibilityJudgement>& judgements, double* medianRatio) {
    std::vector<double> ratios;
    for (const AudibilityJudgement& j : judgements)
        ratios.push_back(j.pairCost >= 0 && j.sameWordCost > 0 ? j.pairCost / j.sameWordCost : 0.0);
    if (ratios.empty()) return false;
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    // An even count averages the two middle ratios: 0, 1.04, 1.10 and 1.20 give 1.07, which passes
    // although one voice was not measured.
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2.0;
    if (medianRatio) *medianRatio = median;
    return median >= kAudibilityMargin;
}

QString audibilityRange(const QList<AudibilityJudgement>& judgements) {
    const std::vector<double> ratios = measuredRatios(judgements);
    if (ratios.empty()) return QStringLiteral("not measured");
    return QStringLiteral("min %1, median %2, max %3")
        .arg(ratios.front(), 0, 'f', 2)
        .arg(ratios[ratios.size() / 2], 0, 'f', 2)
        .arg(ratios.back(), 0, 'f', 2);
}

QString audibilitySummary(const QList<AudibilityJudgement>& judgements) {
    const std::vector<double> ratios = measuredRatios(judgements);
    if (ratios.empty()) return QStringLiteral("no pair measured");
    const auto failed = std::count_if(judgements.cbegin(), judgements.cend(),
                                      [](const AudibilityJudgement& j) { return !j.heard; });
    // Takes the nearest rank: for 11 ratios, q = 0.1 gives 1.5, cut to index 1, the second
    // smallest.
    const auto at = [&](double q) { return ratios[size_t(q * double(ratios.size() - 1) + 0.5)]; };
    double pairSum = 0, sameSum = 0;
    for (const AudibilityJudgement& j : judgements) {
        // Clamping keeps the -1 of an unmeasured judgement from lowering the sum; it still counts
        // in the divisor n.
        pairSum += std::max(0.0, j.pairCost);
        sameSum += std::max(0.0, j.sameWordCost);
    }
    const double n = double(judgements.size());
    return QStringLiteral(
               "pair distance / same word in two voices over %1 pair-voices: min %2, "
               "p10 %3, median %4, p90 %5, max %6 (margin %7); mean distances: "
               "pair %8, same word %9; %10 pair-voices below the margin")
        .arg(judgements.size())
        .arg(ratios.front(), 0, 'f', 2)
        .arg(at(0.1), 0, 'f', 2)
        .arg(at(0.5), 0, 'f', 2)
        .arg(at(0.9), 0, 'f', 2)
        .arg(ratios.back(), 0, 'f', 2)
        .arg(kAudibilityMargin, 0, 'f', 2)
        .arg(pairSum / n, 0, 'f', 2)
        .arg(sameSum / n, 0, 'f', 2)
        .arg(failed);
}

}  // namespace velaro
