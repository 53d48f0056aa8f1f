// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the sentence page takes to load its sentences: the query on KeWen, the decipher of each
// sentence and translation, and the fill of TextTemp with the grid following it.
//   BM_LoadTextPart     the largest text part of the course
//   BM_LoadWholeLesson  the largest lesson, "全部内容"; and /grown_100_words_60_sentences: the
//                       largest lesson below 60 sentences grown, as lessons of the next edition
//                       are, to 100 words and 60 sentences by repeating its own records (in the
//                       benchmark's copy of the course)
// The texts are the course's own: the built data/ of this build.
#include "BenchMain.h"
#include "DatabaseCatalog.h"
#include "Query.h"
#include "SqlConnection.h"
#include "TMainForm.h"
#include "TTextFrame01.h"
#include "TestProgram.h"
#include "TextPages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace velaro;

namespace {

// The page in a program of its own (fake player, manual clock), opened on the course's texts.
struct Program {
    test::TestProgram program;
    TTextFrame01* page = nullptr;
    QString source = test::courseDataDir();
    // The largest text part and the largest lesson, with their sentence counts.
    QString partLesson, partName, wholeLesson;
    int partRows = 0, wholeRows = 0;
    QHash<QString, int> sentencesPerLesson;

    Program() {
        program.copyData(source);
        registerTextPages(program.pages, program.windows);
        program.start();
        page = qobject_cast<TTextFrame01*>(program.openPage(QStringLiteral("TTextFrame01")));
        findLargest();
    }

    void findLargest() {
        Query q(program.ctx->catalog());
        q.setDatabaseName(QStringLiteral("PortugueseWordText"));
        q.addSql(QStringLiteral("select Lesson, count(*) as N from KeWen group by Lesson"));
        q.open();
        QHash<QString, int>& perLesson = sentencesPerLesson;
        for (q.first(); !q.eof(); q.next()) {
            const QString lesson = q.fieldText(QStringLiteral("Lesson"));
            const int n = q.fieldText(QStringLiteral("N")).toInt();
            const QString name = lesson.section(u' ', 0, 0);
            const QString part = lesson.section(u' ', 1);
            perLesson[name] += n;
            // A bare lesson name is the whole lesson, not a part of it.
            if (!part.isEmpty() && n > partRows) {
                partRows = n;
                partLesson = name;
                partName = part;
            }
            if (q.recNo() == q.recordCount()) break;
        }
        for (auto it = perLesson.cbegin(); it != perLesson.cend(); ++it) {
            if (it.value() > wholeRows) {
                wholeRows = it.value();
                wholeLesson = it.key();
            }
        }
    }

    // Repeats the records of `lesson` in `table` until it has `rows` of them. Goes through a
    // writable binding of the copied file; the page's own connection then reads the new rows.
    bool grow(const QString& table, const QString& lesson, int rows) {
        DatabaseCatalog& catalog = program.ctx->catalog();
        const QString file = catalog.filePath(QStringLiteral("PortugueseWordText"));
        const QString alias = QStringLiteral("BenchGrownLesson");
        catalog.bind(alias, QDir(program.dir()).relativeFilePath(file),
                     program.ctx->contentKeys().password, true);
        const auto db = catalog.connection(alias);
        const QString ofLesson =
            QStringLiteral(" from %1 where Lesson = ?1 or Lesson like ?2").arg(table);
        const auto count = [&] {
            SqlStatement q = db->prepare(QStringLiteral("select count(*)") + ofLesson);
            q.bind(1, lesson);
            q.bind(2, lesson + QStringLiteral(" %"));
            return q.step() ? q.column(0).toInt() : 0;
        };
        for (int have = count(); have > 0 && have < rows; have = count()) {
            SqlStatement insert = db->prepare(QStringLiteral("insert into %1 select *").arg(table) +
                                              ofLesson + QStringLiteral(" limit ?3"));
            insert.bind(1, lesson);
            insert.bind(2, lesson + QStringLiteral(" %"));
            insert.bind(3, rows - have);
            insert.step();
        }
        return count() == rows;
    }

    // Chooses lesson and item as the learner would, without loading.
    void choose(const QString& lesson, const QString& item) {
        page->Lesson = lesson;
        page->ListLearnNR(lesson);
        page->sComboBox1->setCurrentIndex(page->sComboBox1->findText(item));
    }
};

std::unique_ptr<Program> theProgram;

Program& program() {
    if (!theProgram) theProgram = std::make_unique<Program>();
    return *theProgram;
}

void runLoad(benchmark::State& state, const QString& lesson, const QString& item, int rows) {
    Program& p = program();
    if (!p.page || p.partRows == 0) {
        state.SkipWithError("no course content: build the content target first");
        return;
    }
    p.choose(lesson, item);
    for (auto _ : state) {
        p.page->Timer1Timer();
        benchmark::DoNotOptimize(p.page->ABSQuery_Temp->recordCount());
    }
    if (p.page->ABSQuery_Temp->recordCount() != rows) state.SkipWithError("wrong row count");
    state.counters["sentences"] = rows;
    state.SetLabel((lesson + QLatin1Char(' ') + item).toStdString());
}

void BM_LoadTextPart(benchmark::State& state) {
    Program& p = program();
    runLoad(state, p.partLesson, p.partName, p.partRows);
}

void loadWholeLesson(benchmark::State& state, bool grown) {
    Program& p = program();
    if (!grown) {
        runLoad(state, p.wholeLesson, QStringLiteral("全部内容"), p.wholeRows);
        return;
    }
    constexpr int kWords = 100, kSentences = 60;
    // The largest lesson that is still smaller than that.
    static const QString lesson = [&p] {
        QString best;
        for (auto it = p.sentencesPerLesson.cbegin(); it != p.sentencesPerLesson.cend(); ++it)
            if (it.value() < kSentences &&
                (best.isEmpty() || it.value() > p.sentencesPerLesson[best]))
                best = it.key();
        return best;
    }();
    static const bool made = !lesson.isEmpty() && p.grow(QStringLiteral("DanCi"), lesson, kWords) &&
                             p.grow(QStringLiteral("KeWen"), lesson, kSentences);
    if (!made) {
        state.SkipWithError("the lesson could not be grown");
        return;
    }
    runLoad(state, lesson, QStringLiteral("全部内容"), kSentences);
}

void BM_LoadWholeLesson(benchmark::State& state) {
    loadWholeLesson(state, false);
}

void BM_LoadWholeLessonGrown(benchmark::State& state) {
    loadWholeLesson(state, true);
}

// The grown lesson runs last: it changes the copy of the course that the others read.
BENCHMARK(BM_LoadTextPart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadWholeLesson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadWholeLessonGrown)
    ->Name("BM_LoadWholeLesson/grown_100_words_60_sentences")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWindowBenchmarks(
        argc, argv,
        {.beforeRun = [] { std::fprintf(stderr, "texts from %s\n", qPrintable(program().source)); },
         .afterRun = [] { theProgram.reset(); }});
}
