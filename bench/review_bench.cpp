// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The review log and the memory model at scale. BM_ReplayLog: every card rebuilt from a log of
// 200,000 reviews over 10,000 words (read from data/Review.db and replayed). BM_DueCount: the
// words due now among those cards, against the course's word list. BM_OpenStatistics: the
// statistics window opened on three years of daily reviews, its figures computed and painted.
#include "AppContext.h"
#include "BenchMain.h"
#include "ReviewLog.h"
#include "ReviewStore.h"
#include "SqlConnection.h"
#include "TMainForm.h"
#include "TStatisticsForm.h"
#include "TestProgram.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <random>

using namespace velaro;

namespace {

constexpr qint64 kStart = 1700000000;  // 2023-11-14 UTC
constexpr qint64 kDay = kSecondsPerDay;

// A learner who meets `perDay` new words a day up to `words` and reviews each word when it comes
// due, recalling it with the model's probability (fixed seed), for `days` days or until `reviews`
// reviews are written. Returns the time just after the last review.
qint64 writeHistory(const QString& path, int words, int perDay, int days, int reviews) {
    ReviewLog log(path);
    log.open();
    auto conn = log.connection();
    std::mt19937 rng(20261215);
    std::uniform_real_distribution<double> u(0, 1);
    ReviewCards cards;
    int introduced = 0;
    int written = 0;
    qint64 t = kStart;
    conn->beginTransaction();
    for (int day = 0; day < days && written < reviews; ++day) {
        t = kStart + day * kDay + 9 * 3600;
        std::vector<DueWord> due = cards.dueWords(t, -1);
        for (int i = 0; i < perDay && introduced < words; ++i, ++introduced)
            due.push_back({WordKey{1 + introduced % 20, QStringLiteral("w%1").arg(introduced)}, 0});
        for (const DueWord& d : due) {
            if (written >= reviews) break;
            const Card* c = cards.find(d.key);
            const double r = c ? cards.scheduler().retrievability(*c, t) : 0.0;
            const Grade g = !c ? Grade::Good : (u(rng) < r ? Grade::Good : Grade::Again);
            log.append({d.key.word, d.key.lesson, t, g, QStringLiteral("recall")});
            cards.apply(d.key, t, g);
            ++written;
            t += 8;
        }
    }
    conn->commit();
    return t;
}

struct ReplayFixture {
    QTemporaryDir dir;
    QString path;
    qint64 end = 0;
    QSet<WordKey> course;
    ReplayFixture() {
        path = dir.filePath(QStringLiteral("Review.db"));
        end = writeHistory(path, 10000, 25, 100000, 200000);
        for (int i = 0; i < 10000; ++i)
            course.insert(WordKey{1 + i % 20, QStringLiteral("w%1").arg(i)});
    }
};

ReplayFixture& replayFixture() {
    static ReplayFixture f;
    return f;
}

void BM_ReplayLog(benchmark::State& state) {
    ReplayFixture& f = replayFixture();
    for (auto _ : state) {
        ReviewStore store(f.path);
        benchmark::DoNotOptimize(store.cards().size());
    }
    ReviewStore store(f.path);
    state.counters["reviews"] = double(store.log().count());
    state.counters["cards"] = store.cards().size();
}
BENCHMARK(BM_ReplayLog)->Unit(benchmark::kMillisecond);

void BM_DueCount(benchmark::State& state) {
    ReplayFixture& f = replayFixture();
    ReviewStore store(f.path);
    const ReviewCards& cards = store.cards();
    int n = 0;
    for (auto _ : state) {
        n = cards.dueCount(f.end, 200, [&](const WordKey& k) { return f.course.contains(k); });
        benchmark::DoNotOptimize(n);
    }
    state.counters["due"] = n;
}
BENCHMARK(BM_DueCount)->Unit(benchmark::kMillisecond);

void BM_OpenStatistics(benchmark::State& state) {
    test::TestProgram program;
    program.copyData(test::fixtureDataDir());
    // Three years, 20 new words a day.
    const qint64 end =
        writeHistory(program.path(ReviewLog::relativePath()), 20 * 1095, 20, 1095, 10000000);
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
BENCHMARK(BM_OpenStatistics)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWindowBenchmarks(argc, argv);
}
