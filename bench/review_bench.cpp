// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The review log and the memory model at scale, on logs of 200,000 and 1,000,000 reviews over
// 10,000 words. BM_ReplayLog: every card replayed from data/Review.db and the stored copy
// written. BM_OpenReviews: a start's read of the stored copy. BM_DueCount: the words due now
// among those cards, against the course's word list. BM_OpenStatistics: the statistics window
// opened on three years of daily reviews (and on 1,000,000), its figures computed and painted.
#include "AppContext.h"
#include "BenchMain.h"
#include "ReviewHistory.h"
#include "ReviewLog.h"
#include "ReviewStore.h"
#include "SqlConnection.h"
#include "TMainForm.h"
#include "TStatisticsForm.h"
#include "TestProgram.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <map>
#include <memory>

using namespace velaro;

namespace {

using bench::writeHistory;

struct ReplayFixture {
    QTemporaryDir dir;
    QString path;
    qint64 end = 0;
    QSet<WordKey> course;
    explicit ReplayFixture(int reviews) {
        path = dir.filePath(QStringLiteral("Review.db"));
        // 200,000: 10,000 words reviewed once each time they are due; 1,000,000: five years of
        // a heavy learner.
        const bool heavy = reviews >= 1000000;
        const int words = heavy ? bench::kHeavyWords : 10000;
        end = heavy ? writeHistory(path, words, bench::kHeavyPerDay, bench::kHeavyDays, reviews,
                                   bench::kHeavyDrills)
                    : writeHistory(path, words, 25, 100000, reviews);
        for (int i = 0; i < words; ++i)
            course.insert(WordKey{1 + i % 20, QStringLiteral("w%1").arg(i)});
        // The stored copy of the cards, as the program leaves it.
        ReviewStore(path).cards();
    }
};

// 200,000 reviews, or 1,000,000 (five years of a heavy learner).
ReplayFixture& replayFixture(int reviews) {
    static std::map<int, std::unique_ptr<ReplayFixture>> fixtures;
    auto& f = fixtures[reviews];
    if (!f) f = std::make_unique<ReplayFixture>(reviews);
    return *f;
}

// Every card replayed from the whole log and the stored copy written again: what a change of
// the rule costs (on the worker in the program).
void BM_ReplayLog(benchmark::State& state) {
    ReplayFixture& f = replayFixture(int(state.range(0)));
    ReviewStore store(f.path);
    for (auto _ : state) {
        store.rebuild();
        benchmark::DoNotOptimize(store.cards().size());
    }
    state.counters["reviews"] = double(store.log().count());
    state.counters["cards"] = store.cards().size();
}
BENCHMARK(BM_ReplayLog)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A start: the log opened and the cards read from their stored copy.
void BM_OpenReviews(benchmark::State& state) {
    ReplayFixture& f = replayFixture(int(state.range(0)));
    for (auto _ : state) {
        ReviewStore store(f.path);
        benchmark::DoNotOptimize(store.cards().size());
    }
}
BENCHMARK(BM_OpenReviews)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DueCount(benchmark::State& state) {
    ReplayFixture& f = replayFixture(int(state.range(0)));
    ReviewStore store(f.path);
    const ReviewCards& cards = store.cards();
    int n = 0;
    for (auto _ : state) {
        n = cards.dueCount(f.end, 200, [&](const WordKey& k) { return f.course.contains(k); });
        benchmark::DoNotOptimize(n);
    }
    state.counters["due"] = n;
}
BENCHMARK(BM_DueCount)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Arg 0: three years, 20 new words a day; else that many reviews.
void BM_OpenStatistics(benchmark::State& state) {
    test::TestProgram program;
    program.copyData(test::fixtureDataDir());
    const int reviews = int(state.range(0));
    const qint64 end =
        reviews == 0
            ? writeHistory(program.path(ReviewLog::relativePath()), 20 * 1095, 20, 1095, 10000000)
            : writeHistory(program.path(ReviewLog::relativePath()), bench::kHeavyWords,
                           bench::kHeavyPerDay, bench::kHeavyDays, reviews, bench::kHeavyDrills);
    program.start();
    program.ctx->wallClock = [end] { return end; };
    program.ctx->reviews().cards();  // the running program has its cards already
    state.counters["reviews"] = double(program.ctx->reviews().log().count());
    for (auto _ : state) {
        TStatisticsForm form(*program.ctx, &program.main());
        form.show();
        form.repaint();
        benchmark::DoNotOptimize(form.statistics().learnedWords);
        form.close();
    }
}
BENCHMARK(BM_OpenStatistics)->Arg(0)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWindowBenchmarks(argc, argv);
}
