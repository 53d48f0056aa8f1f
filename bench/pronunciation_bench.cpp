// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of scoring one recording against a model sound, off the GUI thread but while the learner
// waits for the verdict.
#include "PronunciationScore.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace velaro;

namespace {

// A spoken-vowel stand-in: harmonics of a gliding pitch under formant-like weights, with a
// noisy onset, `ms` long inside `totalMs` of quiet room noise.
PcmAudio syllable(int rate, double ms, double totalMs, double leadMs, double f0, unsigned seed) {
    PcmAudio pcm;
    pcm.sampleRate = rate;
    pcm.channels = 1;
    pcm.samples.resize(size_t(totalMs * rate / 1000));
    std::mt19937 rng(seed);
    std::normal_distribution<float> noise(0.0f, 0.002f);
    const size_t lead = size_t(leadMs * rate / 1000), length = size_t(ms * rate / 1000);
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        float v = noise(rng);
        if (i >= lead && i < lead + length) {
            const double t = double(i - lead) / rate, share = double(i - lead) / length;
            const double env = std::sin(M_PI * share);
            const double pitch = f0 * (1.0 + 0.1 * share);
            double s = 0;
            for (int h = 1; h <= 20; ++h) {
                const double hz = pitch * h;
                const double weight = 1.0 / (1.0 + std::pow((hz - 700) / 150, 2)) +
                                      0.6 / (1.0 + std::pow((hz - 1200) / 200, 2)) + 0.05;
                s += weight * std::sin(2 * M_PI * hz * t);
            }
            v += float(0.2 * env * s) + (share < 0.1 ? 20 * noise(rng) : 0.0f);
        }
        pcm.samples[i] = v;
    }
    return pcm;
}

// The model: about a second from the content build (22.05 kHz); the recording: the full 3.5 s
// of the recording panel at 44.1 kHz with the learner's syllable in it.
void BM_PronunciationScore(benchmark::State& state) {
    const PcmAudio model = syllable(22050, 500, 950, 20, 120, 1);
    const PcmAudio recording = syllable(44100, 650, 3500, 700, 200, 2);
    if (!comparePronunciation(model, recording).hasScore()) {
        state.SkipWithError("the recording was not scored");
        return;
    }
    for (auto _ : state) {
        const PronunciationResult result = comparePronunciation(model, recording);
        benchmark::DoNotOptimize(result.score);
    }
}
BENCHMARK(BM_PronunciationScore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
