// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// BM_FitParameters: the 21 parameters fitted to a log of 30,000 reviews (a simulated learner
// whose memory is not the defaults' one, a year and a half of study), on two threads.
// BM_WorkloadCurve: the settings window's curve (28 retentions, a year each) for the cards of a
// learner of 10,000 words.
#include "FsrsOptimizer.h"
#include "SimulatedLearner.h"
#include "WorkloadSimulation.h"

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

void BM_WorkloadCurve(benchmark::State& state) {
    SimulatedLearner learner;
    learner.words = 10000;
    learner.newPerDay = 30;
    learner.days = 400;
    const std::vector<TrainingHistory> log = learner.run();
    // The cards as the scheduler left them.
    WorkloadInput input;
    const FsrsModel model;
    input.today = learner.firstDay + learner.days;
    for (const TrainingHistory& h : log) {
        MemoryState m = model.first(h[0].grade);
        for (size_t i = 1; i < h.size(); ++i)
            m = model.next(m, int(h[i].day - h[i - 1].day), h[i].grade);
        input.cards.push_back({m, h.back().day});
    }
    for (auto _ : state) {
        const std::vector<WorkloadPoint> curve = simulateWorkload(input, workloadRetentions());
        benchmark::DoNotOptimize(curve.data());
    }
    state.counters["cards"] = double(input.cards.size());
}
BENCHMARK(BM_WorkloadCurve)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
