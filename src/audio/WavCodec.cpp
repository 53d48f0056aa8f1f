// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WavCodec.h"

#include "AudioCodecDetail.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velaro {

namespace {

// Recognises WAV data, decodes it to interleaved float samples and encodes such samples as 16-bit
// PCM. decodeWav walks the chunks until it has both format and data, checks the header values and
// only then sizes the output, so the sample loop always has whole blocks to read. The
// little-endian readers work byte by byte, which suits any alignment, but check no bounds; their
// callers make sure the bytes exist.
quint32 le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

quint16 le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint16(u[0] | (u[1] << 8));
}

}  // namespace

bool isWav(const QByteArray& b) {
    return b.size() >= 12 && std::memcmp(b.constData(), "RIFF", 4) == 0 &&
           std::memcmp(b.constData() + 8, "WAVE", 4) == 0;
}

namespace {
constexpr quint32 kMinWavRate = 4000;
constexpr quint32 kMaxWavRate = 384000;
}  // namespace

// Parsing starts behind the 12-byte RIFF header without looking at it; isWav does that test. Input
// too short for a chunk header skips the loop and fails as incomplete. The pcm pointer refers into
// bytes, with no copy made.
std::optional<PcmAudio> decodeWav(const QByteArray& bytes, QString* error) {
    const char* data = bytes.constData();
    const qint64 size = bytes.size();
    qint64 pos = 12;
    bool haveFmt = false;
    int formatTag = 0, channels = 0, bits = 0, blockAlign = 0;
    quint32 rate = 0;
    const char* pcm = nullptr;
    qint64 pcmBytes = 0;

    while (pos + 8 <= size) {
        const char* id = data + pos;
        // Held in 64 bits, so that adding a size of up to 0xFFFFFFFF to body cannot overflow.
        qint64 chunk = le32(data + pos + 4);
        const qint64 body = pos + 8;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (chunk < 16 || body + 16 > size) break;
            formatTag = le16(data + body);
            channels = le16(data + body + 2);
            rate = le32(data + body + 4);
            blockAlign = le16(data + body + 12);
            bits = le16(data + body + 14);
            // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its GUID.
            if (formatTag == 0xFFFE && chunk >= 40 && body + 26 <= size)
                formatTag = le16(data + body + 24);
            haveFmt = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            pcm = data + body;
            // Streams written without knowing their length say 0 or 0xFFFFFFFF; take what is there.
            pcmBytes = (chunk == 0 || body + chunk > size) ? size - body : chunk;
            // Data found ahead of the format is remembered, and the walk goes on to look for the
            // format.
            if (haveFmt) break;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6 bytes.
        pos = body + chunk + (chunk & 1);
    }

    if (!haveFmt || !pcm) {
        setError(error, QStringLiteral("WAV 文件不完整：缺少格式或数据段。"));
        return std::nullopt;
    }
    // The order matters: channels is known to be positive before it is used as a divisor.
    if (channels <= 0 || rate == 0 || blockAlign <= 0 || blockAlign % channels != 0) {
        setError(error, QStringLiteral("WAV 文件的格式信息有误。"));
        return std::nullopt;
    }
    // Every sound is converted to the device rate; a header claiming, say, 1 Hz would turn a
    // small file into gigabytes of samples.
    if (rate < kMinWavRate || rate > kMaxWavRate) {
        setError(error, QStringLiteral("WAV 文件的采样率（%1 Hz）有误或不受支持。").arg(rate));
        return std::nullopt;
    }
    // The width comes from the block size, not from bits, which serves only the error message. A
    // stereo block of 6 bytes means 3 bytes per sample, even if the header says 20 bits.
    const int bytesPerSample = blockAlign / channels;
    const bool isFloat = formatTag == 3;
    const bool isInt = formatTag == 1;
    if (!(isInt && bytesPerSample >= 1 && bytesPerSample <= 4) &&
        !(isFloat && (bytesPerSample == 4 || bytesPerSample == 8))) {
        setError(
            error,
            QStringLiteral("不支持这种 WAV 编码（格式 %1，%2 位）。").arg(formatTag).arg(bits));
        return std::nullopt;
    }

    // An incomplete block at the end is dropped: 1003 bytes in blocks of 4 give 250 frames.
    const qint64 frames = pcmBytes / blockAlign;
    // A data chunk cut off before its first sample: a damaged file, not a silent sound.
    if (frames <= 0) {
        setError(error, QStringLiteral("WAV 文件中没有声音数据，文件可能已损坏。"));
        return std::nullopt;
    }
    PcmAudio out;
    out.sampleRate = int(rate);
    out.channels = channels;
    out.samples.resize(size_t(frames * channels));
    const auto* u = reinterpret_cast<const unsigned char*>(pcm);
    float* dst = out.samples.data();
    const qint64 count = frames * channels;
    for (qint64 i = 0; i < count; ++i, u += bytesPerSample) {
        float v = 0;
        if (isFloat) {
            if (bytesPerSample == 4) {
                float f;
                std::memcpy(&f, u, 4);
                v = f;
            } else {
                double d;
                std::memcpy(&d, u, 8);
                v = float(d);
            }
            if (!std::isfinite(v)) v = 0;
        } else if (bytesPerSample == 1) {
            // 0 becomes -1, 128 becomes 0 and 255 about 0.992.
            v = (int(u[0]) - 128) / 128.0f;  // 8-bit WAV is unsigned
        } else {
            // Little-endian signed integer placed in the top of a 32-bit word.
            quint32 word = 0;
            // Putting the highest byte at bits 24 to 31 lets the sign come out right for every
            // width, with one divisor for all. The 16-bit value 0x4000 becomes 0x40000000, and
            // divided by 2^31 that is 0.5.
            for (int b = 0; b < bytesPerSample; ++b)
                word |= quint32(u[b]) << (8 * (4 - bytesPerSample + b));
            v = float(double(qint32(word)) / 2147483648.0);
        }
        dst[i] = v;
    }
    return out;
}

QByteArray encodeWav(const PcmAudio& pcm) {
    const int channels = std::max(pcm.channels, 1);
    const quint32 dataBytes = quint32(pcm.frameCount() * channels * 2);
    QByteArray out;
    out.reserve(44 + int(dataBytes));
    auto put32 = [&out](quint32 v) {
        for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&out](quint16 v) {
        out.append(char(v & 0xFF));
        out.append(char(v >> 8));
    };
    out.append("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    put32(36 + dataBytes);
    out.append("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(quint16(channels));
    put32(quint32(pcm.sampleRate));
    put32(quint32(pcm.sampleRate * channels * 2));
    put16(quint16(channels * 2));
    put16(16);
    out.append("data", 4);
    put32(dataBytes);
    const qint64 count = pcm.frameCount() * channels;
    for (qint64 i = 0; i < count; ++i) {
        // Clamping comes before scaling, because a louder sample would wrap around in 16 bits.
        // Full scale is 32767 on both sides, so -1 becomes -32767, and 0.5 becomes 16384.
        const float v = std::clamp(pcm.samples[size_t(i)], -1.0f, 1.0f);
        put16(quint16(qint16(std::lround(v * 32767.0f))));
    }
    return out;
}

}  // namespace velaro
