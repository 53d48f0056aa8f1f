// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Mp3Encoding.h"

#include "AudioCodecDetail.h"
#include "Resampling.h"

#include <algorithm>

namespace velaro {

// Encodes a whole PCM clip to MP3 bytes in memory. Both public encoders go through encodeWhole,
// which reduces the clip to at most two channels, then calls init, encode, flush and infoTag in
// that order and returns an empty array as soon as one of the first three fails.
bool isMp3Rate(int rate) {
    static const int kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
    return std::find(std::begin(kRates), std::end(kRates), rate) != std::end(kRates);
}

namespace {

QByteArray encodeWhole(const PcmAudio& pcm, int bitrateKbps, int vbrQuality) {
    if (pcm.channels <= 0 || pcm.sampleRate <= 0) return {};
    const int channels = std::min(pcm.channels, 2);
    const PcmAudio in = pcm.channels == channels ? pcm : toChannels(pcm, channels);
    LameEncoder enc;
    if (!enc.init(in.sampleRate, channels, bitrateKbps, vbrQuality)) return {};
    QByteArray out;
    if (!enc.encode(in.samples.data(), in.frameCount(), out) || !enc.flush(out)) return {};
    const QByteArray tag = enc.infoTag();
    // Overwrites the first bytes instead of inserting, so the output keeps its length.
    if (!tag.isEmpty() && tag.size() <= out.size()) out.replace(0, tag.size(), tag);
    return out;
}

}  // namespace

QByteArray encodeMp3(const PcmAudio& pcm, int bitrateKbps) {
    return encodeWhole(pcm, bitrateKbps, -1);
}

QByteArray encodeMp3Variable(const PcmAudio& pcm, int quality) {
    // Clamped because -1 is what encodeMp3 passes for constant bit rate.
    return encodeWhole(pcm, 0, std::max(quality, 0));
}

}  // namespace velaro
