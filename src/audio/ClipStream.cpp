// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ClipStream.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velaro {

namespace {

// Input frames taken per step: small, so that the first block (a few device periods) costs
// little more than it needs.
constexpr qint64 kInputBlock = 2048;

}  // namespace

struct ClipStream::State {
    AudioStreamDecoder decoder;
    bool fromBytes = false;
    std::shared_ptr<const PcmAudio> given;
    qint64 givenAt = 0;
    std::unique_ptr<StreamResampler> resampler;
    int channels = 1;  // of the source at the device rate: one or two
    std::unique_ptr<soundtouch::SoundTouch> stretcher;
    float tempo = 0;
    qint64 lengthMs = -1;
    // The decoded sound, gathered as it goes by (bytes only): kept by the player for the
    // analyses and for a later change of tempo.
    std::shared_ptr<PcmAudio> source;
    std::shared_ptr<Clip> clip;
    qint64 sourceFrames = 0;
    qint64 written = 0;
    bool inputEnded = false;
    PcmAudio block;
    std::vector<float> input;
    std::vector<float> output;

    void start(qint64 estimatedSourceFrames, float tempoPercent) {
        tempo = std::clamp(tempoPercent, -50.0f, 50.0f);
        if (std::abs(tempo) >= 0.01f) {
            stretcher = std::make_unique<soundtouch::SoundTouch>();
            stretcher->setSampleRate(uint(SdlOutput::kRate));
            stretcher->setChannels(uint(channels));
            stretcher->setTempoChange(tempo);
        } else {
            tempo = 0;
        }
        // Room for the whole stretched sound with a wide margin, taken once: the audio thread
        // reads it while it fills, so it never moves. Pages never written are never touched.
        const double stretched = double(estimatedSourceFrames) / (1.0 + tempo / 100.0);
        clip = std::make_shared<Clip>();
        clip->capacity = qint64(stretched * 1.25) + SdlOutput::kRate;
        clip->room.reset(new float[size_t(clip->capacity) * SdlOutput::kChannels]);
        clip->growing.store(true, std::memory_order_release);
    }
};

ClipStream::ClipStream() = default;
ClipStream::~ClipStream() = default;

bool ClipStream::openBytes(const QByteArray& bytes, float tempoPercent, QString* error) {
    auto state = std::make_unique<State>();
    if (!state->decoder.open(bytes, error)) return false;
    state->fromBytes = true;
    const int rate = state->decoder.sampleRate();
    state->channels = std::min(state->decoder.channels(), 2);
    if (rate != SdlOutput::kRate)
        state->resampler =
            std::make_unique<StreamResampler>(rate, SdlOutput::kRate, state->channels);
    qint64 length = state->decoder.lengthFrames();
    if (length > 0) {
        state->lengthMs = length * 1000 / rate;
    } else {
        // No length to go by: room for the longest sound that many bytes can hold at 8 kbit/s,
        // at most ten minutes.
        length = std::min<qint64>(qint64(bytes.size()) / 1000, 600) * rate;
    }
    state->source = std::make_shared<PcmAudio>();
    state->source->sampleRate = SdlOutput::kRate;
    state->source->channels = state->channels;
    state->source->samples.reserve(size_t(length * SdlOutput::kRate / rate + kInputBlock) *
                                   size_t(state->channels));
    state->start(length * SdlOutput::kRate / rate, tempoPercent);
    d = std::move(state);
    return true;
}

void ClipStream::openSource(std::shared_ptr<const PcmAudio> source, float tempoPercent) {
    auto state = std::make_unique<State>();
    state->channels = std::clamp(source->channels, 1, 2);
    state->lengthMs = source->frameCount() * 1000 / std::max(source->sampleRate, 1);
    const qint64 frames = source->frameCount();
    state->given = std::move(source);
    state->start(frames, tempoPercent);
    d = std::move(state);
}

std::shared_ptr<const Clip> ClipStream::clip() const {
    return d ? d->clip : nullptr;
}

qint64 ClipStream::durationMs() const {
    return d ? d->lengthMs : -1;
}

std::shared_ptr<const PcmAudio> ClipStream::takeSource() {
    if (!d || !finished() || !d->source) return nullptr;
    return std::exchange(d->source, nullptr);
}

bool ClipStream::nextInput(std::vector<float>& block) {
    block.clear();
    if (d->given) {
        const qint64 n = std::min(kInputBlock, d->given->frameCount() - d->givenAt);
        if (n <= 0) return false;
        const float* from = d->given->samples.data() + d->givenAt * d->channels;
        block.assign(from, from + n * d->channels);
        d->givenAt += n;
        return true;
    }
    // A stream damaged midway ends where it breaks, as a whole decode does.
    if (!d->decoder.read(d->block, kInputBlock) || d->block.isEmpty()) {
        if (d->resampler) d->resampler->finish(block);
        return false;
    }
    if (d->block.channels > 2) d->block = toChannels(d->block, 2);
    if (d->resampler)
        d->resampler->push(d->block.samples.data(), d->block.frameCount(), block);
    else
        block.swap(d->block.samples);
    return true;
}

void ClipStream::write(const float* samples, qint64 frames) {
    Clip& clip = *d->clip;
    const qint64 n = std::min(frames, clip.capacity - d->written);
    if (n <= 0) return;
    float* to = clip.room.get() + d->written * SdlOutput::kChannels;
    if (d->channels == 1) {
        for (qint64 f = 0; f < n; ++f) to[2 * f] = to[2 * f + 1] = samples[f];
    } else {
        std::memcpy(to, samples, sizeof(float) * size_t(n) * SdlOutput::kChannels);
    }
    d->written += n;
    clip.ready.store(d->written, std::memory_order_release);
}

bool ClipStream::advance(qint64 frames) {
    if (!d || finished() || cancelled()) return false;
    const qint64 target = d->written + std::max<qint64>(frames, 1);
    while (d->written < target && !d->inputEnded && d->written < d->clip->capacity) {
        const bool more = nextInput(d->input);
        const qint64 n = qint64(d->input.size()) / d->channels;
        d->sourceFrames += n;
        if (d->source)
            d->source->samples.insert(d->source->samples.end(), d->input.begin(), d->input.end());
        if (d->stretcher) {
            if (n > 0) d->stretcher->putSamples(d->input.data(), uint(n));
            if (!more) d->stretcher->flush();
            d->output.resize(size_t(4096 * d->channels));
            for (;;) {
                const uint got = d->stretcher->receiveSamples(d->output.data(), 4096);
                if (got == 0) break;
                write(d->output.data(), qint64(got));
            }
        } else {
            write(d->input.data(), n);
        }
        if (!more) d->inputEnded = true;
    }
    if (d->inputEnded || d->written >= d->clip->capacity) finish();
    return !finished();
}

void ClipStream::finish() {
    Clip& clip = *d->clip;
    // The stretched sound lasts length / (1 + tempo / 100): the stretcher's flush pads with
    // silence past it, and its latency may leave it a little short.
    qint64 expected = d->stretcher
                          ? qint64(std::llround(double(d->sourceFrames) / (1.0 + d->tempo / 100.0)))
                          : d->sourceFrames;
    expected = std::min(expected, clip.capacity);
    if (d->written < expected)
        std::fill(clip.room.get() + d->written * SdlOutput::kChannels,
                  clip.room.get() + expected * SdlOutput::kChannels, 0.0f);
    d->written = expected;
    clip.ready.store(expected, std::memory_order_release);
    clip.growing.store(false, std::memory_order_release);
    d->stretcher.reset();
    d->resampler.reset();
    d->given.reset();
    d->input = {};
    d->output = {};
    d->block = {};
    finished_.store(true, std::memory_order_release);
}

}  // namespace velaro
