// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The listening training page (辨音练习) on the course's own minimal pairs.
// BM_PageChange/pairs: one change to the page as the learner sees it, as BM_PageChange measures
// it for the sentence page (old page destroyed, the new one created, initialised - its contrast
// list read from the voice database and the review cards - and painted). Goal: 30 ms.
// BM_PairReplayToFirstSample: "再听一遍" (Space) during a round to the first sample of the
// word handed to the device, through the real page, the sound lookup in VoiceDB.dic, decoding and
// the SDL engine (dummy driver). Goal: the sound goal of the program, 12 ms.
#include "BenchMain.h"
#include "PairRound.h"
#include "StudyFrame.h"
#include "TMainForm.h"
#include "TPairFrame.h"
#include "TestProgram.h"
#include "VoicePages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

using namespace velaro;
using SteadyClock = std::chrono::steady_clock;

namespace {

bool courseBuilt() {
    return QFile::exists(test::courseDataDir() + QStringLiteral("/VoiceDB.dic"));
}

void BM_PageChangePairs(benchmark::State& state) {
    if (!courseBuilt()) {
        state.SkipWithError("the course is not built");
        return;
    }
    test::TestProgram program;
    program.copyData(test::courseDataDir());
    registerVoicePages(program.pages, program.windows);
    program.start();
    QApplication::processEvents();
    if (!program.openPage(QStringLiteral("TPairFrame"))) {
        state.SkipWithError("the page did not open");
        return;
    }
    for (auto _ : state) {
        program.openPage(QStringLiteral("TPairFrame"));
        benchmark::DoNotOptimize(program.page()->grab());
    }
    state.counters["contrasts"] =
        double(qobject_cast<TPairFrame*>(program.page())->contrasts().size());
    program.main().FirstPage_SpeedButtonClick();
}
BENCHMARK(BM_PageChangePairs)->Name("BM_PageChange/pairs")->Unit(benchmark::kMillisecond);

void BM_PairReplayToFirstSample(benchmark::State& state) {
    if (!courseBuilt()) {
        state.SkipWithError("the course is not built");
        return;
    }
    test::TestProgram program{test::TestProgram::Engine::Sdl};
    program.copyData(test::courseDataDir());
    registerVoicePages(program.pages, program.windows);
    program.start();
    auto* page = qobject_cast<TPairFrame*>(program.openPage(QStringLiteral("TPairFrame")));
    if (!page || page->contrasts().isEmpty()) {
        state.SkipWithError("the page has no contrasts");
        return;
    }
    std::atomic<bool> seen{false};
    std::atomic<SteadyClock::rep> at{0};
    program.sdlPlayer->setFirstFrameHook([&](int player) {
        if (player != int(Player::Reading)) return;
        at = SteadyClock::now().time_since_epoch().count();
        seen = true;
    });
    page->TrainButton->click();
    QApplication::processEvents();
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> us(0, 11610);
    for (auto _ : state) {
        // A press comes at any moment of the device's period.
        std::this_thread::sleep_for(std::chrono::microseconds(us(rng)));
        seen = false;
        const auto t0 = SteadyClock::now();
        page->ReplayButton->click();
        while (!seen.load()) std::this_thread::yield();
        state.SetIterationTime(
            std::chrono::duration<double>(SteadyClock::duration(at.load()) - t0.time_since_epoch())
                .count());
        QApplication::processEvents();
    }
    program.ctx->player().stopSound(Player::Reading);
}
BENCHMARK(BM_PairReplayToFirstSample)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWindowBenchmarks(argc, argv);
}
