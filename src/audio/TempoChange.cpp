// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TempoChange.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>

namespace velaro {

// Changes the speed of a clip by passing it through a SoundTouch stream in blocks, collecting what
// is ready after each block and again after the flush. A change below 0.01 percent, or a clip
// without sound or channels, returns the input as it is.
PcmAudio tempoChanged(const PcmAudio& pcm, float percent) {
    percent = std::clamp(percent, -50.0f, 50.0f);
    if (std::abs(percent) < 0.01f || pcm.isEmpty() || pcm.channels <= 0) return pcm;
    soundtouch::SoundTouch st;
    st.setSampleRate(uint(pcm.sampleRate));
    st.setChannels(uint(pcm.channels));
    st.setTempoChange(percent);
    const qint64 frames = pcm.frameCount();
    // At +50 percent 30000 frames become 20000; at -50 percent they become 60000.
    const qint64 expected = qint64(std::llround(double(frames) / (1.0 + percent / 100.0)));

    PcmAudio out;
    out.sampleRate = pcm.sampleRate;
    out.channels = pcm.channels;
    out.samples.reserve(size_t((expected + 4096) * pcm.channels));
    std::vector<float> buf(size_t(4096 * pcm.channels));
    auto drain = [&] {
        for (;;) {
            // SoundTouch counts samples per channel, so positions in the interleaved vectors are
            // multiplied by the channel count.
            const uint got = st.receiveSamples(buf.data(), 4096);
            if (got == 0) break;
            out.samples.insert(out.samples.end(), buf.begin(), buf.begin() + got * pcm.channels);
        }
    };
    constexpr qint64 kBlock = 8192;
    for (qint64 at = 0; at < frames; at += kBlock) {
        const qint64 n = std::min(kBlock, frames - at);
        st.putSamples(pcm.samples.data() + at * pcm.channels, uint(n));
        drain();
    }
    st.flush();
    drain();
    // flush() pads with silence to push the last samples out; keep the expected length.
    out.samples.resize(size_t(expected * pcm.channels), 0.0f);
    return out;
}

}  // namespace velaro
