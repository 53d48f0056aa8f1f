// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace velaro::bench {

// Sets the platform and audio variables before constructing QApplication, because Qt chooses its
// platform plugin there, then runs the benchmarks between the two hooks; an unrecognized argument
// returns 1 before either hook is called.
int runWindowBenchmarks(int argc, char** argv, const RunHooks& hooks) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (hooks.beforeRun) hooks.beforeRun();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (hooks.afterRun) hooks.afterRun();
    return 0;
}

}  // namespace velaro::bench
