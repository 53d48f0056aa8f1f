// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Decoded sound: interleaved float samples with their rate and channel count. A value type,
// safe to use from any thread.
#pragma once

#include <QtGlobal>

#include <vector>

namespace velaro {

// Interleaved float samples in -1..1.
struct PcmAudio {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    qint64 frameCount() const { return channels > 0 ? qint64(samples.size()) / channels : 0; }
    double durationMs() const {
        return sampleRate > 0 ? double(frameCount()) * 1000.0 / sampleRate : 0.0;
    }
    bool isEmpty() const { return frameCount() == 0; }
};

}  // namespace velaro
