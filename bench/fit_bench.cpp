// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// BM_FitParameters: the 21 parameters fitted to a log of 30,000 reviews (a simulated learner
// whose memory is not the defaults' one, a year and a half of study), on two threads.
#include "FsrsOptimizer.h"
#include "SimulatedLearner.h"

#include <benchmark/benchmark.h>

using namespace velaro;

namespace {

void BM_FitParameters(benchmark::State& state) {
    SimulatedLearner learner;
    learner.truth = forgetsFaster();
    learner.words = 4000;
    learner.newPerDay = 12;
    learner.days = 800;
    learner.maxReviews = 30000;
    const std::vector<TrainingHistory> log = learner.run();
    FsrsOptimizer::Settings settings;
    settings.threads = 2;
    const FsrsOptimizer optimizer(settings);
    int items = 0;
    for (auto _ : state) {
        const TrainingSet data = TrainingSet::fromHistories(log);
        const FsrsOptimizer::Result fit = optimizer.fit(data);
        benchmark::DoNotOptimize(fit.parameters);
        items = fit.trainingItems;
    }
    int reviews = 0;
    for (const auto& h : log) reviews += int(h.size());
    state.counters["reviews"] = reviews;
    state.counters["items"] = items;
}
BENCHMARK(BM_FitParameters)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
