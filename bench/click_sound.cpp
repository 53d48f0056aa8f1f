// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// BM_GridClickToFirstSample: a click on a row of the sentence page's grid to the first sample of
// that row's sound handed to the device, through the real page, the sound lookup in the course's
// database, the file step in Temp, decoding, the tempo change and the SDL engine (dummy driver,
// whose audio thread wakes every 512 frames, about 11.6 ms, as a device would). The argument is
// the page's speed slider (0 and -20). The row is the one whose sentence lasts closest to 2 s in
// the lesson of the course with the most sentences; it is the current row, so the click plays it
// once (as a learner clicks a sentence to hear it again). BM_GridClickOtherRowToFirstSample
// below clicks from one row to another, and BM_GridClickOtherRowToFirstSample/long_clip_10s to a
// row whose sound (in this benchmark's copy of the course) lasts 10 s.
// Goal: 12 ms, whatever the clip's length and the speed: the sound is stretched as it plays, so
// only its first few device periods are made before it starts.
#include "BenchMain.h"
#include "TestProgram.h"

#include "AudioCodec.h"
#include "ContentQueries.h"
#include "DatabaseCatalog.h"
#include "Query.h"
#include "SoundCodes.h"
#include "SqlConnection.h"
#include "TTextFrame01.h"
#include "TextPages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSlider>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <thread>
#include <utility>
#include <vector>

using namespace velaro;
using SteadyClock = std::chrono::steady_clock;

namespace {

struct Program {
    test::TestProgram program{test::TestProgram::Engine::Sdl};
    TTextFrame01* page = nullptr;
    int row = -1;       // the sentence closest to 2 s
    int otherRow = -1;  // the next closest
    int longRow = -1;   // the third closest, its sound made 10 s long
    double clipMs = 0;
    double otherClipMs = 0;
    QString lesson;
    QString error;
    std::atomic<bool> seen{false};
    std::atomic<SteadyClock::rep> at{0};

    Program() {
        if (!QFile::exists(test::courseDataDir() + QStringLiteral("/VLROData.dat"))) {
            error = QStringLiteral("the course is not built (target velaro_course_content)");
            return;
        }
        program.copyData(test::courseDataDir());
        registerTextPages(program.pages, program.windows);
        program.start();
        page = qobject_cast<TTextFrame01*>(program.openPage(QStringLiteral("TTextFrame01")));
        if (!page) {
            error = QStringLiteral("the sentence page did not open");
            return;
        }
        chooseRow();
        program.sdlPlayer->setFirstFrameHook([this](int player) {
            if (player != int(Player::Reading)) return;
            at = SteadyClock::now().time_since_epoch().count();
            seen = true;
        });
    }

    // The whole lesson with the most sentences, and in it the sentence closest to 2 s.
    void chooseRow() {
        QString best;
        int bestRows = 0;
        for (int lesson = 1; lesson <= 20; ++lesson) {
            const QString name = QStringLiteral("Velaro第%1课").arg(lesson);
            load(name);
            if (page->ABSQuery_Temp->recordCount() > bestRows) {
                bestRows = page->ABSQuery_Temp->recordCount();
                best = name;
            }
        }
        if (best.isEmpty()) {
            error = QStringLiteral("the course has no sentences");
            return;
        }
        load(best);
        Query& q = *page->ABSQuery_Temp;
        const int code = q.fieldIndex(QStringLiteral("SoundCode"));
        std::vector<std::pair<double, int>> byDistance;  // |length - 2 s|, row
        std::vector<double> lengths(size_t(q.recordCount()), 0.0);
        for (int r = 0; r < q.recordCount(); ++r) {
            const QByteArray bytes =
                lookupSound(program.ctx->catalog(), q.fieldValue(r, code).toString());
            const auto pcm = decodeAudio(bytes);
            if (!pcm || pcm->samples.empty()) continue;
            lengths[size_t(r)] =
                1000.0 * double(pcm->samples.size()) / pcm->channels / pcm->sampleRate;
            byDistance.emplace_back(std::abs(lengths[size_t(r)] - 2000), r);
        }
        if (byDistance.size() < 2) {
            error = QStringLiteral("fewer than two sentence sounds decode");
            return;
        }
        std::sort(byDistance.begin(), byDistance.end());
        row = byDistance[0].second;
        otherRow = byDistance[1].second;
        if (byDistance.size() > 2) longRow = byDistance[2].second;
        clipMs = lengths[size_t(row)];
        otherClipMs = lengths[size_t(otherRow)];
        // Make it the current row (this plays it once, untimed).
        page->DBGridEh1->selectRow(row);
        QApplication::processEvents();
        lesson = best;
    }

    // Gives the long row a sound of 10 s: its own sound repeated, written over the one in the
    // copied sound database through a writable binding of that file.
    QString lengthenLongRow() {
        if (longRow < 0) return QStringLiteral("fewer than three sentence sounds");
        Query& q = *page->ABSQuery_Temp;
        const QString code =
            q.fieldValue(longRow, q.fieldIndex(QStringLiteral("SoundCode"))).toString();
        DatabaseCatalog& catalog = program.ctx->catalog();
        const auto pcm = decodeAudio(lookupSound(catalog, code));
        SoundSource source;
        if (!pcm || pcm->isEmpty() || soundSourceFor(code, &source) != SoundCodeStatus::Table)
            return QStringLiteral("the long row's sound does not decode");
        PcmAudio sound;
        sound.sampleRate = pcm->sampleRate;
        sound.channels = pcm->channels;
        while (sound.durationMs() < 10000)
            sound.samples.insert(sound.samples.end(), pcm->samples.begin(), pcm->samples.end());
        sound.samples.resize(size_t(qint64(10) * sound.sampleRate * sound.channels));
        const QString alias = QStringLiteral("BenchLongClip");
        catalog.bind(alias, QDir(program.dir()).relativeFilePath(catalog.filePath(source.alias)),
                     program.ctx->contentKeys().password, true);
        SqlStatement update = catalog.connection(alias)->prepare(
            QStringLiteral("update %1 set Sound = ?1 where SoundCode = ?2").arg(source.table));
        update.bind(1, encodeMp3(sound));
        update.bind(2, code);
        update.step();
        const auto check = decodeAudio(lookupSound(catalog, code));
        if (!check || std::abs(check->durationMs() - 10000) > 50)
            return QStringLiteral("the long sound did not take");
        longClipMs = check->durationMs();
        return {};
    }
    double longClipMs = 0;

    void load(const QString& lesson) {
        page->Lesson = lesson;
        page->ListLearnNR(lesson);
        page->sComboBox1->setCurrentIndex(page->sComboBox1->findText(QStringLiteral("全部内容")));
        page->Timer1Timer();
    }

    QPoint rowCentre(int r) const {
        const QModelIndex index = page->DBGridEh1->model()->index(r, 0);
        page->DBGridEh1->scrollTo(index);
        return page->DBGridEh1->visualRect(index).center();
    }
};

std::unique_ptr<Program> theProgram;

Program& program() {
    if (!theProgram) theProgram = std::make_unique<Program>();
    return *theProgram;
}

// A click comes at any moment of the device's period: wait a random part of it first, untimed.
void randomPhase() {
    static std::mt19937 rng(42);
    std::uniform_int_distribution<int> us(0, 11610);
    std::this_thread::sleep_for(std::chrono::microseconds(us(rng)));
}

void BM_GridClickToFirstSample(benchmark::State& state) {
    Program& p = program();
    if (!p.error.isEmpty()) {
        state.SkipWithError(p.error.toStdString().c_str());
        return;
    }
    p.page->sTrackBar1->setValue(int(state.range(0)));
    p.page->DBGridEh1->selectRow(p.row);
    QApplication::processEvents();
    const QPoint centre = p.rowCentre(p.row);
    QWidget* viewport = p.page->DBGridEh1->viewport();
    for (auto _ : state) {
        randomPhase();
        p.seen = false;
        const auto t0 = SteadyClock::now();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
        while (!p.seen.load()) std::this_thread::yield();
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::duration(p.at.load()) -
                                                             t0.time_since_epoch())
                                   .count());
        QApplication::processEvents();
    }
    p.program.ctx->player().stopSound(Player::Reading);
    state.counters["clip_ms"] = p.clipMs;
    state.SetLabel(QStringLiteral("%1 row %2").arg(p.lesson).arg(p.row + 1).toStdString());
}
BENCHMARK(BM_GridClickToFirstSample)
    ->Arg(0)
    ->Arg(-20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// BM_GridClickOtherRowToFirstSample: the same, but each click goes to the other of the two
// sentences closest to 2 s, so the current row changes. The row change starts the sound (the
// click itself plays nothing more); the figure runs to its first sample.
void BM_GridClickOtherRowToFirstSample(benchmark::State& state) {
    Program& p = program();
    if (!p.error.isEmpty()) {
        state.SkipWithError(p.error.toStdString().c_str());
        return;
    }
    p.page->sTrackBar1->setValue(int(state.range(0)));
    QWidget* viewport = p.page->DBGridEh1->viewport();
    const QPoint centres[] = {p.rowCentre(p.row), p.rowCentre(p.otherRow)};
    p.page->DBGridEh1->selectRow(p.row);
    QApplication::processEvents();
    int next = 1;
    for (auto _ : state) {
        randomPhase();
        p.seen = false;
        const auto t0 = SteadyClock::now();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centres[next]);
        while (!p.seen.load()) std::this_thread::yield();
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::duration(p.at.load()) -
                                                             t0.time_since_epoch())
                                   .count());
        QApplication::processEvents();
        next = 1 - next;
    }
    p.program.ctx->player().stopSound(Player::Reading);
    state.counters["clip_ms"] = (p.clipMs + p.otherClipMs) / 2;
    state.SetLabel(QStringLiteral("%1 rows %2 and %3")
                       .arg(p.lesson)
                       .arg(p.row + 1)
                       .arg(p.otherRow + 1)
                       .toStdString());
}
BENCHMARK(BM_GridClickOtherRowToFirstSample)
    ->Arg(0)
    ->Arg(-20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// BM_GridClickOtherRowToFirstSample/long_clip_10s: the same click, from the 2 s row to the row
// whose sound lasts 10 s (each iteration first goes back to the 2 s row, untimed). With the whole
// clip stretched before it starts, this wait grew with the clip.
void BM_GridClickLongClipToFirstSample(benchmark::State& state) {
    Program& p = program();
    if (!p.error.isEmpty()) {
        state.SkipWithError(p.error.toStdString().c_str());
        return;
    }
    static const QString lengthened = p.lengthenLongRow();
    if (!lengthened.isEmpty()) {
        state.SkipWithError(lengthened.toStdString().c_str());
        return;
    }
    p.page->sTrackBar1->setValue(int(state.range(0)));
    QWidget* viewport = p.page->DBGridEh1->viewport();
    const QPoint back = p.rowCentre(p.row);
    const QPoint centre = p.rowCentre(p.longRow);
    for (auto _ : state) {
        p.page->DBGridEh1->selectRow(p.row);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, back);
        QApplication::processEvents();
        randomPhase();
        p.seen = false;
        const auto t0 = SteadyClock::now();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
        while (!p.seen.load()) std::this_thread::yield();
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::duration(p.at.load()) -
                                                             t0.time_since_epoch())
                                   .count());
        QApplication::processEvents();
    }
    p.program.ctx->player().stopSound(Player::Reading);
    state.counters["clip_ms"] = p.longClipMs;
    state.SetLabel(QStringLiteral("%1 rows %2 and %3")
                       .arg(p.lesson)
                       .arg(p.row + 1)
                       .arg(p.longRow + 1)
                       .toStdString());
}
BENCHMARK(BM_GridClickLongClipToFirstSample)
    ->Name("BM_GridClickOtherRowToFirstSample/long_clip_10s")
    ->Arg(-20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWindowBenchmarks(argc, argv, {.afterRun = [] { theProgram.reset(); }});
}
