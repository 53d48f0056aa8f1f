// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the word memorising page takes to load the largest word part of the course: the query
// on DanCi, the decipher of each word and meaning, and the fill of WordTemp with the grid
// following it. And the learner's first click on the page after start-up, when no content file
// is open yet. Runs on the built course (build/app/data; build the content target first).
#include "BenchMain.h"
#include "DatabaseCatalog.h"
#include "Query.h"
#include "TMainForm.h"
#include "TWordFrame01.h"
#include "TestProgram.h"
#include "WordsPages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QToolButton>

#include <cstdio>
#include <ctime>
#include <memory>

using namespace velaro;

namespace {

struct Program {
    test::TestProgram program;
    TWordFrame01* page = nullptr;
    QString lesson, part;
    int rows = 0;

    Program() {
        program.copyData(test::courseDataDir());
        registerWordsPages(program.pages, program.windows);
        program.start();
        program.openPage(QStringLiteral("TWordFrame01"));
        program.clock.advance(200);
        page = qobject_cast<TWordFrame01*>(program.page());
        if (!page) return;
        Query q(program.ctx->catalog());
        q.setDatabaseName(QStringLiteral("PortugueseWordText"));
        q.addSql(QStringLiteral("select Lesson, count(*) as N from DanCi group by Lesson"));
        q.open();
        for (int row = 0; row < q.recordCount(); ++row) {
            const QString name = q.fieldValue(row, 0).toString();
            const int n = q.fieldValue(row, 1).toInt();
            if (name.contains(u' ') && n > rows) {
                rows = n;
                lesson = name.section(u' ', 0, 0);
                part = name.section(u' ', 1);
            }
        }
        page->Lesson = lesson;
        page->ListLearnNR(lesson);
        page->sComboBox1->setCurrentIndex(page->sComboBox1->findText(part));
    }
};

std::unique_ptr<Program> theProgram;

void BM_LoadWordPart(benchmark::State& state) {
    Program& p = *theProgram;
    if (!p.page || p.rows == 0) {
        state.SkipWithError("no course content: build the content target first");
        return;
    }
    for (auto _ : state) {
        p.page->Timer1Timer();
        benchmark::DoNotOptimize(p.page->ABSQuery_Temp->recordCount());
    }
    if (p.page->ABSQuery_Temp->recordCount() != p.rows) state.SkipWithError("wrong row count");
    state.counters["words"] = p.rows;
    state.SetLabel((p.lesson + QLatin1Char(' ') + p.part).toStdString());
}

BENCHMARK(BM_LoadWordPart)->Unit(benchmark::kMicrosecond);

// A click on 单词初记 on the home page of a program just started, to the word page painted: the
// group opened, the page built, the sound file opened and the lesson part loaded, the first
// paint. Each round starts a fresh program. The word file is already open then: the home page
// reads the course's words for its count of words due today, as it does on a real start.
void BM_FirstClickWordPage(benchmark::State& state) {
    const QStringList files = {QStringLiteral("PortugueseWordSound01")};
    QStringList opened;
    // The GUI thread's CPU time in the measured span: what the click costs without waiting for a
    // CPU on a busy machine.
    auto threadCpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    double cpuMs = 0;
    for (auto _ : state) {
        test::TestProgram program;
        program.copyData(test::courseDataDir());
        registerWordsPages(program.pages, program.windows);
        program.start();
        QApplication::processEvents();
        for (const QString& alias : files) {
            if (program.ctx->catalog().isOpen(alias)) {
                state.SkipWithError("a content file is open before the click");
                return;
            }
        }

        const double cpuBefore = threadCpuMs();
        QElapsedTimer timer;
        timer.start();
        program.main().MainPan->Main_SpeedButton_02->click();
        // The home button opens its navigation group and presses the group's button after a
        // designed pause of 100 ms, which the manual clock passes at once; then the page's 1 ms
        // load.
        program.clock.advance(100);
        program.clock.advance(1);
        StudyFrame* page = program.page();
        if (!page) {
            state.SkipWithError("the word page did not open");
            return;
        }
        benchmark::DoNotOptimize(page->grab());
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        cpuMs += threadCpuMs() - cpuBefore;

        opened.clear();
        for (const QString& alias : files)
            if (program.ctx->catalog().isOpen(alias)) opened << alias;
    }
    state.counters["thread_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.SetLabel(("opened: " + opened.join(QLatin1Char(' '))).toStdString());
}

BENCHMARK(BM_FirstClickWordPage)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWindowBenchmarks(
        argc, argv,
        {.beforeRun = [] { theProgram = std::make_unique<Program>(); },
         .afterRun = [] { theProgram.reset(); }});
}
