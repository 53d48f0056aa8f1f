// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Resident memory of the program with the real course of this build (build/app/data) and the SDL
// engine on the dummy driver, through the tests' program assembly:
//   BM_ResidentAfterStartup    the splash, then the main window shown and painted
//   BM_ResidentAfterEveryPage  after opening every study page of the build once
//   BM_ResidentGrowthTenRounds what opening every page ten more times adds (goal: nothing)
// The three run in this order in one process; each is one measurement, not a time. The figures
// are the counters resident_MB and growth_MB.
#include "AllPages.h"
#include "BenchMain.h"
#include "TestProgram.h"

#include "TMainForm.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>

using namespace velaro;

namespace {

// VmRSS of this process in megabytes (2^20 bytes). The file reports no size, so it is read
// whole rather than line by line up to atEnd().
double residentMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

struct Run {
    std::unique_ptr<test::TestProgram> program;
    QStringList pages;  // the study pages of this build, in the navigation's order
    double afterStartup = 0;
    double afterFirstRound = 0;
    double afterTenRounds = 0;
    int stage = 0;  // 0 nothing, 1 started, 2 one round, 3 ten more rounds
    QString error;

    void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // Opens every page once, as the learner would, each painted before the next replaces it.
    void openEveryPage() {
        for (const QString& page : pages) {
            program->openPage(page);
            settle();
        }
        program->main().openHomePage();
        settle();
    }

    void advanceTo(int wanted) {
        while (stage < wanted && error.isEmpty()) {
            if (stage == 0) {
                if (!QFile::exists(test::courseDataDir() + QStringLiteral("/VLROData.dat"))) {
                    error =
                        QStringLiteral("the course is not built (target velaro_course_content)");
                    return;
                }
                program = std::make_unique<test::TestProgram>(test::TestProgram::Engine::Sdl);
                program->copyData(test::courseDataDir());
                // The program's own look (its style and style sheet), as main() sets it: what
                // the style keeps per widget is part of what a page leaves behind.
                program->ctx->skin().attach(qApp);
                registerAllPages(program->pages, program->windows);
                program->start();
                settle();
                for (const QString& page : PageRegistry::knownPageClasses())
                    if (program->pages.has(page)) pages << page;
                afterStartup = residentMB();
            } else if (stage == 1) {
                openEveryPage();
                afterFirstRound = residentMB();
            } else {
                for (int round = 0; round < 10; ++round) openEveryPage();
                afterTenRounds = residentMB();
            }
            ++stage;
        }
    }
};

Run& run() {
    static Run r;
    return r;
}

void measure(benchmark::State& state, int stage) {
    Run& r = run();
    for (auto _ : state) r.advanceTo(stage);
    if (!r.error.isEmpty()) {
        state.SkipWithError(r.error.toStdString().c_str());
        return;
    }
    const double values[] = {0, r.afterStartup, r.afterFirstRound, r.afterTenRounds};
    state.counters["resident_MB"] = values[stage];
    if (stage == 3) state.counters["growth_MB"] = r.afterTenRounds - r.afterFirstRound;
    state.counters["pages"] = double(r.pages.size());
    state.SetLabel(r.pages.join(QLatin1Char(' ')).toStdString());
}

void BM_ResidentAfterStartup(benchmark::State& state) {
    measure(state, 1);
}
void BM_ResidentAfterEveryPage(benchmark::State& state) {
    measure(state, 2);
}
void BM_ResidentGrowthTenRounds(benchmark::State& state) {
    measure(state, 3);
}
BENCHMARK(BM_ResidentAfterStartup)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentAfterEveryPage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentGrowthTenRounds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWindowBenchmarks(argc, argv, {.afterRun = [] { run().program.reset(); }});
}
