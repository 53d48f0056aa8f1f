// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether the two words of a minimal pair can be told apart by ear, judged by the program's own
// pronunciation scorer as a listener would: a word said by one voice is compared with both words
// said by another voice, and the other word must lie clearly further away than the same word
// (the difference between speakers is what the learner must learn to ignore).
// Runs the comparisons on a few threads of its own; the scorer is a pure function.
#pragma once

#include "AudioCodec.h"

#include <QList>
#include <QString>

namespace velaro {

// The pair's distance must be at least this many times the same word's distance across voices.
constexpr double kAudibilityMargin = 1.05;

// The voice a voice is compared with: the next voice of the same sex (voices alternate woman,
// man), the first of its sex after the last.
int partnerVoice(int voice, int voices);

// The sounds of one pair: first[v] and second[v] are its two words in voice v (every pair has
// the same voices, at least two).
struct PairSounds {
    QString what;  // for messages: "P04 line 12: sede / sede"
    QList<PcmAudio> first;
    QList<PcmAudio> second;
};

struct AudibilityJudgement {
    int pair = 0;   // index into the list given
    int voice = 0;  // index of the voice
    // For the word of the pair that is harder to tell apart: its distance in this voice from the
    // other word in the partner voice, and from itself in the partner voice.
    double pairCost = -1.0;
    double sameWordCost = -1.0;
    bool heard = false;  // in this voice: pairCost >= kAudibilityMargin * sameWordCost
};

// A pair is heard when, over its voices, the median of pairCost / sameWordCost reaches
// kAudibilityMargin (a voice the scorer cannot measure counts as 0).
bool pairHeard(const QList<AudibilityJudgement>& judgementsOfOnePair,
               double* medianRatio = nullptr);

// One judgement per pair and voice, in pair order then voice order. A sound the scorer cannot
// measure (no speech in it) is never heard.
QList<AudibilityJudgement> judgeAudibility(const QList<PairSounds>& pairs, int threads = 4);

// The ratio pairCost / sameWordCost of each judgement, summarised for the build's output:
// minimum, 10th percentile, median, 90th percentile, maximum and how many fail.
QString audibilitySummary(const QList<AudibilityJudgement>& judgements);
// Shorter: "min 0.95, median 1.21, max 1.80" of the ratios.
QString audibilityRange(const QList<AudibilityJudgement>& judgements);

}  // namespace velaro
