// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One sound as the pronunciation score reads it: mixed to mono, cut into 25 ms frames every 10 ms
// with each frame's level, and the stretch of speech found between the silence around it (loud
// frames against the clip's own noise floor and loudest frame, short gaps bridged, clicks left
// out). A pure function of the sound, safe on any thread (the score runs it on a worker).
#pragma once

#include "PcmAudio.h"

#include <algorithm>
#include <vector>

namespace velaro {

struct SpeechClip {
    std::vector<float> samples;  // mono, non-finite samples read as 0
    int rate = 0;
    int frameLength = 0;  // samples
    int hop = 0;
    int frames = 0;
    std::vector<double> frameDb;  // RMS of each frame, dBFS
    double loudestDb = -200;
    double floorDb = -200;  // the level below which the quietest tenth of the frames lie
    int first = 0;          // first and one past the last frame of the trimmed speech
    int end = 0;

    double frameStartMs(int frame) const { return double(frame) * hop * 1000.0 / rate; }
    double durationMs() const { return double(samples.size()) * 1000.0 / rate; }
    double speechStartMs() const { return frameStartMs(first); }
    double speechEndMs() const {
        return end > first
                   ? std::min(durationMs(), frameStartMs(end - 1) + frameLength * 1000.0 / rate)
                   : speechStartMs();
    }
    double speechMs() const { return speechEndMs() - speechStartMs(); }
    bool hasSpeech() const { return end > first; }
};

// Frames `pcm` and finds its speech. A sound without samples or rate gives no frames; one with
// only short sounds in it keeps the longest of them as its speech.
SpeechClip speechClip(const PcmAudio& pcm);

}  // namespace velaro
