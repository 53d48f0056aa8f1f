// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpeechClip.h"

#include <cmath>
#include <utility>

namespace velaro {

namespace {

// Mixes a sound to mono, measures the level of overlapping frames and marks the range of frames
// that holds speech. speechClip runs frameClip first, because trimClip works from the frame
// levels, the loudest level and the floor it leaves in the clip. Trimming sets only first and end;
// samples and levels outside that range stay in place. A sound without samples or a positive rate
// ends with zero frames and an empty range.
constexpr double kFrameMs = 25.0;
constexpr double kHopMs = 10.0;
// Trimming: frames above max(loudest - kTrimBelowLoudestDb, floor + kTrimAboveFloorDb) count as
// sound; gaps shorter than kTrimBridgeMs (a stop consonant's closure) are bridged, and islands
// shorter than kTrimMinIslandMs (a click) are dropped.
constexpr double kTrimBelowLoudestDb = 35.0;
constexpr double kTrimAboveFloorDb = 10.0;
constexpr double kTrimBridgeMs = 150.0;
constexpr double kTrimMinIslandMs = 40.0;

std::vector<float> monoSamples(const PcmAudio& pcm) {
    if (pcm.channels <= 1) return pcm.samples;
    const qint64 frames = pcm.frameCount();
    std::vector<float> mono(static_cast<size_t>(frames));
    for (qint64 f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < pcm.channels; ++c) sum += pcm.samples[size_t(f * pcm.channels + c)];
        mono[size_t(f)] = sum / float(pcm.channels);
    }
    return mono;
}

SpeechClip frameClip(const PcmAudio& pcm) {
    SpeechClip clip;
    clip.samples = monoSamples(pcm);
    clip.rate = pcm.sampleRate;
    if (clip.rate <= 0 || clip.samples.empty()) return clip;
    for (float& s : clip.samples)
        if (!std::isfinite(s)) s = 0.0f;  // a broken stream must not poison every sum after it
    // At least 1, since hop is a divisor below. At 16000 Hz a frame is 400 samples and the hop
    // 160.
    clip.frameLength = std::max(1, int(std::lround(kFrameMs * clip.rate / 1000.0)));
    clip.hop = std::max(1, int(std::lround(kHopMs * clip.rate / 1000.0)));
    const qint64 n = qint64(clip.samples.size());
    // Only whole frames count, except that a clip shorter than one frame still gets one. At 16000
    // Hz, 1000 samples give 1 + 600 / 160 = 4 frames, and the last 120 samples belong to none.
    clip.frames = n < clip.frameLength ? 1 : int(1 + (n - clip.frameLength) / clip.hop);
    clip.frameDb.resize(size_t(clip.frames));
    for (int f = 0; f < clip.frames; ++f) {
        const qint64 from = qint64(f) * clip.hop;
        const qint64 to = std::min(n, from + clip.frameLength);
        double sum = 0;
        for (qint64 i = from; i < to; ++i)
            sum += double(clip.samples[size_t(i)]) * clip.samples[size_t(i)];
        // Divides by the full frame length even when the clip ends early, so a very short clip is
        // measured as if padded with silence.
        const double rms = std::sqrt(sum / double(clip.frameLength));
        // The lower bound keeps log10 away from 0; digital silence reads as -200 dB.
        clip.frameDb[size_t(f)] = 20.0 * std::log10(std::max(rms, 1e-10));
    }
    std::vector<double> sorted = clip.frameDb;
    std::sort(sorted.begin(), sorted.end());
    clip.loudestDb = sorted.back();
    // With 50 frames this is the sixth quietest; with fewer than ten it is the quietest.
    clip.floorDb = sorted[sorted.size() / 10];
    return clip;
}

void trimClip(SpeechClip& clip) {
    clip.first = clip.end = 0;
    if (clip.frames == 0) return;
    // Loudest -10 and floor -60 give max(-45, -50) = -45 dB. When loudest and floor lie less than
    // 10 dB apart, no frame reaches the threshold and the clip has no speech.
    const double threshold =
        std::max(clip.loudestDb - kTrimBelowLoudestDb, clip.floorDb + kTrimAboveFloorDb);
    const int bridge = int(std::lround(kTrimBridgeMs / kHopMs));
    const int minIsland = int(std::lround(kTrimMinIslandMs / kHopMs));
    // Islands of loud frames, neighbours closer than `bridge` merged.
    std::vector<std::pair<int, int>> islands;
    for (int f = 0; f < clip.frames;) {
        if (clip.frameDb[size_t(f)] < threshold) {
            ++f;
            continue;
        }
        int e = f;
        while (e < clip.frames && clip.frameDb[size_t(e)] >= threshold) ++e;
        // The difference counts the quiet frames between two islands: 14 are bridged, 15 keep them
        // apart.
        if (!islands.empty() && f - islands.back().second < bridge)
            islands.back().second = e;
        else
            islands.push_back({f, e});
        f = e;
    }
    int first = -1, end = -1;
    // Lengths are judged after bridging, so several short sounds close together can pass as one
    // island. The result spans from the first island kept to the last, including any quiet or
    // dropped stretch between them.
    for (const auto& [from, to] : islands) {
        if (to - from < minIsland) continue;
        if (first < 0) first = from;
        end = to;
    }
    if (first < 0 && !islands.empty()) {  // only short sounds: keep the longest of them
        const auto longest = std::max_element(
            islands.begin(), islands.end(),
            [](const auto& a, const auto& b) { return a.second - a.first < b.second - b.first; });
        first = longest->first;
        end = longest->second;
    }
    if (first >= 0) {
        clip.first = first;
        clip.end = end;
    }
}

}  // namespace

SpeechClip speechClip(const PcmAudio& pcm) {
    SpeechClip clip = frameClip(pcm);
    trimClip(clip);
    return clip;
}

}  // namespace velaro
