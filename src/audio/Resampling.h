// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Resampling and channel conversion: a windowed-sinc resampler for whole clips and one fed block
// by block, and the change of channel count. Safe to use from any thread.
#pragma once

#include "PcmAudio.h"

#include <memory>

namespace velaro {

// Windowed-sinc resampling (polyphase table), band-limited when going down.
PcmAudio resampled(const PcmAudio& pcm, int targetRate);
// 1 -> n copies the channel; n -> 1 averages; stereo kept in the first two channels otherwise.
PcmAudio toChannels(const PcmAudio& pcm, int channels);

// The windowed-sinc resampler of resampled() fed block by block: the output of a whole sound
// pushed in pieces is the same as resampling it at once. Keeps only the few input frames that
// the filter still needs.
class StreamResampler {
public:
    StreamResampler(int sourceRate, int targetRate, int channels);
    ~StreamResampler();
    StreamResampler(const StreamResampler&) = delete;
    StreamResampler& operator=(const StreamResampler&) = delete;

    // Appends the output frames that `frames` more input frames (interleaved) make ready.
    void push(const float* input, qint64 frames, std::vector<float>& out);
    // Appends the rest, as if silence followed the input; the resampler then starts afresh.
    void finish(std::vector<float>& out);

private:
    struct State;
    std::unique_ptr<State> d;
};

}  // namespace velaro
