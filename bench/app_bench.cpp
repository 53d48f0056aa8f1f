// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// BM_PageChange: one page change in the main window as the learner sees it - the old page
// destroyed through MyFreeAndNil, the new one created, placed, initialised, loaded (its 1 ms
// load timer) and painted for the first time. The page is the sentence page on the course's own
// texts.
#include "BenchMain.h"
#include "StudyFrame.h"
#include "TMainForm.h"
#include "TestProgram.h"
#include "TextPages.h"

#include <benchmark/benchmark.h>

#include <QApplication>

using namespace velaro;

namespace {

void BM_PageChange(benchmark::State& state) {
    test::TestProgram program;
    program.copyData(test::courseDataDir());
    registerTextPages(program.pages, program.windows);
    program.start();
    QApplication::processEvents();
    if (!program.openPage(QStringLiteral("TTextFrame01"))) {
        state.SkipWithError("the sentence page did not open");
        return;
    }
    for (auto _ : state) {
        program.openPage(QStringLiteral("TTextFrame01"));
        // First paint of the new page.
        benchmark::DoNotOptimize(program.page()->grab());
    }
    program.main().FirstPage_SpeedButtonClick();
}
BENCHMARK(BM_PageChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWindowBenchmarks(argc, argv);
}
