// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lesson export against the MP3 encoder alone: the words of lesson 1 of the real course
// (build/app, made by the content build), 2 plays, 1 s of silence. Both report the frames of
// 44.1 kHz stereo audio they turn into MP3 per second (items_per_second); the export should keep
// at least 0.9 of the encoder's rate. BM_Mp3ExportStop: how long a stop request takes to act.
#include "AudioCodec.h"
#include "ContentKeys.h"
#include "ContentQueries.h"
#include "DatabaseCatalog.h"
#include "Mp3Export.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

using namespace velaro;

namespace {

// Compares the lesson export with the bare encoder on the same audio, and times how fast a running
// export stops. Lesson prepares the input of both sides once per process: codes, keys and silence
// file for the export request, joined samples for the encoder. The benchmarks call ready first,
// which skips them with the stored error if that preparation failed. The two rates are comparable
// only while the export writes as many frames as the joined audio holds.
constexpr int kPlays = 2;
constexpr int kSilenceSeconds = 1;

struct Lesson {
    QString appDir = QStringLiteral(VELARO_BINARY_DIR "/app");
    ContentKeys keys;
    QStringList codes;
    QString silenceFile;
    PcmAudio joined;  // what the export encodes, built here for the encoder alone
    QString error;

    Lesson() {
        // Exceptions derived from std::exception become error text, so a missing course ends in a
        // skipped benchmark with a message instead of ending the process.
        try {
            keys = ContentKeys::load(appDir + QStringLiteral("/data"));
            DatabaseCatalog catalog(appDir, appDir);
            catalog.bindContent(keys);
            codes = lessonSoundCodes(catalog, QStringLiteral("Velaro第1课"), ExportContent::Words);
            silenceFile = silenceFilePath(ProgramFolder(appDir), kSilenceSeconds);
            // The silence is appended as decoded, without conversion, so the file has to be 44.1
            // kHz stereo already to fit the joined audio.
            const auto silence = decodeAudioFile(silenceFile, &error);
            if (!silence) return;
            joined.sampleRate = 44100;
            joined.channels = 2;
            bool first = true;
            for (const QString& code : codes) {
                const auto pcm = decodeAudio(lookupSound(catalog, code), &error);
                if (!pcm) return;
                // Sounds are brought to the one format of the joined buffer before they are
                // appended: one second of 22050 Hz mono becomes 44100 frames, or 88200 samples.
                const PcmAudio sound = resampled(toChannels(*pcm, 2), 44100);
                for (int p = 0; p < kPlays; ++p) {
                    // Silence goes between plays, not before the first or after the last: three
                    // words at two plays give six sounds and five silences.
                    if (!first)
                        joined.samples.insert(joined.samples.end(), silence->samples.begin(),
                                              silence->samples.end());
                    joined.samples.insert(joined.samples.end(), sound.samples.begin(),
                                          sound.samples.end());
                    first = false;
                }
            }
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        // An empty code list raises no error by itself; an error already recorded is kept, as it
        // is the earlier cause.
        if (codes.isEmpty() && error.isEmpty())
            error = QStringLiteral("no words in lesson 1; build the course content first");
    }
};

const Lesson& lesson() {
    static const Lesson l;
    return l;
}

bool ready(benchmark::State& state) {
    // The second test also catches a preparation that ended early without leaving an error text.
    if (lesson().error.isEmpty() && !lesson().joined.isEmpty()) return true;
    state.SkipWithError(qPrintable(
        QStringLiteral("course content in %1: %2").arg(lesson().appDir, lesson().error)));
    return false;
}

void report(benchmark::State& state) {
    // Both rates use this same count, so they differ only by time: 60 s of audio is 2646000 frames
    // per iteration.
    const qint64 frames = lesson().joined.frameCount();
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["audio_seconds"] = double(frames) / 44100.0;
}

void BM_Mp3Export(benchmark::State& state) {
    if (!ready(state)) return;
    QTemporaryDir out;
    Mp3ExportRequest request;
    request.contentDir = lesson().appDir;
    request.keys = lesson().keys;
    request.soundCodes = lesson().codes;
    request.plays = kPlays;
    request.silenceFile = lesson().silenceFile;
    request.outputFolder = out.path();
    request.outputName = exportFileName(QStringLiteral("Velaro第1课"), ExportContent::Words);
    // Stays false here, so the export runs to its end.
    std::atomic<bool> stop{false};
    for (auto _ : state) {
        const Mp3ExportResult result = runMp3Export(request, stop);
        // A different frame count means the export encoded other audio than BM_EncodeOnly does, so
        // its rate would not be comparable.
        if (result.outcome != Mp3ExportResult::Outcome::Finished ||
            result.framesWritten != lesson().joined.frameCount()) {
            state.SkipWithError(qPrintable(result.message));
            return;
        }
    }
    report(state);
}
// Wall-clock time is used because the default, the CPU time of the main thread, would leave out
// waiting and work on other threads.
BENCHMARK(BM_Mp3Export)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_EncodeOnly(benchmark::State& state) {
    if (!ready(state)) return;
    for (auto _ : state) {
        const QByteArray mp3 = encodeMp3(lesson().joined, 128);
        benchmark::DoNotOptimize(mp3.constData());
    }
    report(state);
}
BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// From the stop request to the export's return (temporary file removed). The request is made
// once a drawn number of the lesson's sounds is done, so that it always lands inside the export
// (two sounds at least are left) however fast the machine, at a moment of the next sound's
// encoding that differs from run to run.
void BM_Mp3ExportStop(benchmark::State& state) {
    if (!ready(state)) return;
    QTemporaryDir out;
    Mp3ExportRequest request;
    request.contentDir = lesson().appDir;
    request.keys = lesson().keys;
    request.soundCodes = lesson().codes;
    request.plays = kPlays;
    request.silenceFile = lesson().silenceFile;
    request.outputFolder = out.path();
    request.outputName = exportFileName(QStringLiteral("Velaro第1课"), ExportContent::Words);
    const int sounds = int(request.soundCodes.size());
    if (sounds < 3) {
        state.SkipWithError("the lesson has too few sounds to stop inside its export");
        return;
    }
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> stopAfter(1, sounds - 2);
    double worst = 0;
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::atomic<int> done{0};
        Mp3ExportResult result;
        const auto progress = [&](int soundsDone, int) {
            done = soundsDone;
            done.notify_one();
        };
        const int target = stopAfter(rng);
        std::thread worker([&] {
            result = runMp3Export(request, stop, progress);
            done = sounds;  // an export that ends early wakes the wait below
            done.notify_one();
        });
        for (int seen = done.load(); seen < target; seen = done.load()) done.wait(seen);
        const auto t0 = std::chrono::steady_clock::now();
        stop = true;
        worker.join();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
        if (result.outcome != Mp3ExportResult::Outcome::Stopped) {
            state.SkipWithError("the export was not stopped");
            return;
        }
    }
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_Mp3ExportStop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
