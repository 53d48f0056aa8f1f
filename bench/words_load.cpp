// How long the word memorising page takes to load the largest word part of the course: the query
// on DanCi, the decipher of each word and meaning, and the fill of WordTemp with the grid
// following it. Runs on the built course (build/app/data; build the content target first).
#include "Query.h"
#include "TWordFrame01.h"
#include "TestProgram.h"
#include "WordsPages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>

#include <cstdio>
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
        Query q(program.ctx->catalog);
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

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    theProgram = std::make_unique<Program>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theProgram.reset();  // while the application still exists
    return 0;
}
