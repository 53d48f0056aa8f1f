// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Small signal helpers for the audio tests: tones and rough measurements.
#pragma once

#include "AudioCodec.h"

#include <cmath>

namespace velaro::testutil {

// Makes test signals and measures them, so that audio code can be judged by pitch and loudness
// instead of sample by sample. Samples are interleaved, frame * channels + channel, and ranges are
// counted in frames, not samples. A tone is the same in all its channels and starts at zero phase.
inline PcmAudio tone(double hz, double ms, int rate = 44100, int channels = 1, float amp = 0.5f) {
    PcmAudio p;
    p.sampleRate = rate;
    p.channels = channels;
    const qint64 frames = qint64(std::llround(ms * rate / 1000.0));
    p.samples.resize(size_t(frames * channels));
    for (qint64 f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            p.samples[size_t(f * channels + c)] = amp * float(std::sin(2 * M_PI * hz * f / rate));
    return p;
}

inline PcmAudio silence(double ms, int rate = 44100, int channels = 1) {
    PcmAudio p;
    p.sampleRate = rate;
    p.channels = channels;
    p.samples.assign(size_t(std::llround(ms * rate / 1000.0)) * size_t(channels), 0.0f);
    return p;
}

// Joins raw samples without converting, so both sounds must share rate and channel count.
inline void append(PcmAudio& a, const PcmAudio& b) {
    a.samples.insert(a.samples.end(), b.samples.begin(), b.samples.end());
}

// Frequency of channel `channel` over frames [from, to), by counting upward zero crossings.
inline double frequency(const PcmAudio& p, qint64 from = 0, qint64 to = -1, int channel = 0) {
    if (to < 0 || to > p.frameCount()) to = p.frameCount();
    qint64 first = -1, last = -1, crossings = 0;
    for (qint64 f = from + 1; f < to; ++f) {
        const float a = p.samples[size_t((f - 1) * p.channels + channel)];
        const float b = p.samples[size_t(f * p.channels + channel)];
        if (a < 0 && b >= 0) {
            // The first crossing only starts the measurement, so `crossings` counts whole periods:
            // crossings at frames 100, 541 and 982 give 2 * 44100 / 882 = 100 Hz.
            if (first < 0)
                first = f;
            else
                ++crossings;
            last = f;
        }
    }
    return crossings > 0 ? crossings * double(p.sampleRate) / double(last - first) : 0;
}

inline double rms(const PcmAudio& p, qint64 from = 0, qint64 to = -1, int channel = 0) {
    // A negative `to` means the end of the sound.
    if (to < 0 || to > p.frameCount()) to = p.frameCount();
    double sum = 0;
    for (qint64 f = from; f < to; ++f) {
        const double v = p.samples[size_t(f * p.channels + channel)];
        sum += v * v;
    }
    // An empty range gives 0 instead of a division by zero.
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

}  // namespace velaro::testutil
