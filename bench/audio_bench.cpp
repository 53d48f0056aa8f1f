// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sound start latency and decoding cost. Run on the silent "dummy" driver unless
// SDL_AUDIODRIVER says otherwise; its audio thread wakes every 512 frames (about 11.6 ms), as a
// real device with the engine's buffer size would.
#include "AudioCodec.h"
#include "SdlAudioEngine.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

using namespace velaro;
using Clock = std::chrono::steady_clock;

namespace {

// Two seconds of a vowel-like sound (a few harmonics under a slow envelope), mono 44100 Hz,
// MP3 at 128 kbit/s: the size of a typical sentence clip.
const QByteArray& sampleMp3() {
    static const QByteArray bytes = [] {
        PcmAudio pcm;
        pcm.sampleRate = 44100;
        pcm.channels = 1;
        pcm.samples.resize(44100 * 2);
        for (size_t i = 0; i < pcm.samples.size(); ++i) {
            const double t = double(i) / 44100;
            const double env = 0.5 - 0.5 * std::cos(2 * M_PI * t / 2.0);
            double v = 0;
            for (int h = 1; h <= 6; ++h) v += std::sin(2 * M_PI * 180 * h * t) / h;
            pcm.samples[i] = float(0.3 * env * v);
        }
        return encodeMp3(pcm, 128);
    }();
    return bytes;
}

// A click comes at any moment of the device's period, not right after a buffer went out (where
// the previous iteration would leave us): wait a random part of the period first, untimed.
void randomPhase() {
    static std::mt19937 rng(42);
    std::uniform_int_distribution<int> us(0, 11610);
    std::this_thread::sleep_for(std::chrono::microseconds(us(rng)));
}

struct FirstFrameProbe {
    std::atomic<bool> seen{false};
    std::atomic<Clock::rep> at{0};
    void arm(SdlAudioPlayer& player) {
        player.setFirstFrameHook([this](int) {
            at = Clock::now().time_since_epoch().count();
            seen = true;
        });
    }
    // Waits for the first frame of the play started at t0; returns the seconds between.
    double waitFrom(Clock::time_point t0) {
        while (!seen.load()) std::this_thread::yield();
        seen = false;
        return std::chrono::duration<double>(Clock::duration(at.load()) - t0.time_since_epoch())
            .count();
    }
};

// From playSound to the first frame of that sound handed to the device: the sound is loaded and
// prepared beforehand, as the program does it.
void BM_PlaySoundToFirstSample(benchmark::State& state) {
    SdlAudioPlayer player;
    player.initDJSystem(3);
    if (!player.loadSoundFromMemory(Player::Reading, sampleMp3())) {
        state.SkipWithError("sample did not load");
        return;
    }
    FirstFrameProbe probe;
    probe.arm(player);
    for (auto _ : state) {
        randomPhase();
        const auto t0 = Clock::now();
        player.playSound(Player::Reading);
        state.SetIterationTime(probe.waitFrom(t0));
    }
    player.stopSound(Player::Reading);
    state.SetLabel(player.driverName().toStdString());
}
BENCHMARK(BM_PlaySoundToFirstSample)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// The whole play path of a click, bytes already in memory: decode, tempo change, volume, play,
// up to the first frame at the device.
void BM_LoadTempoPlayToFirstSample(benchmark::State& state) {
    SdlAudioPlayer player;
    player.initDJSystem(3);
    FirstFrameProbe probe;
    probe.arm(player);
    const float tempo = float(state.range(0));
    for (auto _ : state) {
        randomPhase();
        const auto t0 = Clock::now();
        player.stopSound(Player::Reading);
        player.closeSound(Player::Reading);
        player.loadSoundFromMemory(Player::Reading, sampleMp3());
        player.setPlayerVolume(Player::Reading, 100);
        player.setTempoPerc(Player::Reading, tempo);
        player.playSound(Player::Reading);
        state.SetIterationTime(probe.waitFrom(t0));
    }
    player.stopSound(Player::Reading);
}
BENCHMARK(BM_LoadTempoPlayToFirstSample)
    ->Arg(0)
    ->Arg(-20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// The tempo change alone (SoundTouch over the whole decoded clip), the part of a click that
// depends on the speed slider.
void BM_TempoChangeOnly(benchmark::State& state) {
    const PcmAudio pcm = *decodeAudio(sampleMp3());
    for (auto _ : state) {
        auto out = tempoChanged(pcm, float(state.range(0)));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_TempoChangeOnly)->Arg(-20)->Arg(50)->Unit(benchmark::kMillisecond);

// Decoding the same MP3 alone.
void BM_DecodeOnly(benchmark::State& state) {
    const QByteArray& bytes = sampleMp3();
    for (auto _ : state) {
        auto pcm = decodeAudio(bytes);
        benchmark::DoNotOptimize(pcm);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
