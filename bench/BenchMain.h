// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main of the benchmarks that run the program's windows: an offscreen application (unless
// QT_QPA_PLATFORM names a platform) on the dummy audio driver (unless SDL_AUDIODRIVER names one),
// and Google Benchmark's run of the benchmarks of the command line.
#pragma once

#include <functional>

namespace velaro::bench {

struct RunHooks {
    // After the application exists, before the first benchmark.
    std::function<void()> beforeRun;
    // After the last benchmark, while the application still exists: what holds windows goes here.
    std::function<void()> afterRun;
};

int runWindowBenchmarks(int argc, char** argv, const RunHooks& hooks = {});

}  // namespace velaro::bench
