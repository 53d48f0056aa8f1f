// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the codec files of this folder share and nobody outside needs: the error text, the format
// sniffing, the one mpg123 set-up, the LAME encoder and the conversion to a file's format.
#pragma once

#include "PcmAudio.h"

#include <QByteArray>
#include <QString>

#include <lame/lame.h>
#include <mpg123.h>

#include <optional>

namespace velaro {

inline void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

// The message for bytes that are neither of the sound formats this folder reads.
inline QString notASoundText() {
    return QStringLiteral("不是可识别的声音文件（既非 MP3 也非 WAV）。");
}

// The message for an MP3 stream the decoder gave up on, with mpg123's reason.
inline QString damagedMp3Text(mpg123_handle* mh) {
    return QStringLiteral("MP3 数据已损坏：%1").arg(QString::fromUtf8(mpg123_strerror(mh)));
}

// RIFF/WAVE bytes.
bool isWav(const QByteArray& b);
// Loose check that the bytes start like MPEG audio (see Mp3Decoding.cpp).
bool looksLikeMpeg(const QByteArray& b);
std::optional<PcmAudio> decodeWav(const QByteArray& bytes, QString* error);
std::optional<PcmAudio> decodeMp3(const QByteArray& bytes, QString* error);
// The sample rates MP3 can carry as they are.
bool isMp3Rate(int rate);

// An mpg123 decoder fed the whole of some bytes (which the caller keeps alive), giving 32-bit
// float mono or stereo at any rate mpg123 knows, quiet and gapless. The one place the library
// is set up, for the whole-clip and the streaming decoder.
class Mpg123Feed {
public:
    Mpg123Feed() = default;
    ~Mpg123Feed();
    Mpg123Feed(const Mpg123Feed&) = delete;
    Mpg123Feed& operator=(const Mpg123Feed&) = delete;

    // False with *error set when the decoder cannot start or take the bytes.
    bool open(const QByteArray& bytes, QString* error);
    mpg123_handle* handle() const { return mh_; }

private:
    mpg123_handle* mh_ = nullptr;
};

// The LAME encoder of encodeMp3, encodeMp3Variable and Mp3FileWriter: a constant bit rate
// (vbrQuality < 0) or a variable one at LAME's quality level (0 best .. 9 smallest).
struct LameEncoder {
    lame_global_flags* gf = nullptr;
    int channels = 0;
    int sampleRate = 0;

    ~LameEncoder() {
        if (gf) lame_close(gf);
    }

    bool init(int rate, int ch, int kbps, int vbrQuality = -1) {
        gf = lame_init();
        if (!gf) return false;
        channels = std::clamp(ch, 1, 2);
        sampleRate = rate;
        lame_set_in_samplerate(gf, rate);
        lame_set_num_channels(gf, channels);
        lame_set_out_samplerate(gf, isMp3Rate(rate) ? rate : 0);
        if (vbrQuality < 0) {
            lame_set_VBR(gf, vbr_off);
            lame_set_brate(gf, kbps);
            lame_set_quality(gf, 5);
        } else {
            lame_set_VBR(gf, vbr_mtrh);
            lame_set_VBR_quality(gf, float(std::min(vbrQuality, 9)));
            // The variable-rate encoder's own default, which also chooses its bit allocation.
            lame_set_quality(gf, 2);
        }
        lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
        lame_set_bWriteVbrTag(gf, 1);
        lame_set_write_id3tag_automatic(gf, 0);
        return lame_init_params(gf) >= 0;
    }

    // pcm: interleaved with `channels` channels.
    bool encode(const float* pcm, qint64 frames, QByteArray& out) {
        constexpr qint64 kBlock = 8192;
        std::vector<unsigned char> buf(size_t(kBlock * 5 / 4 + 7200));
        for (qint64 at = 0; at < frames; at += kBlock) {
            const int n = int(std::min(kBlock, frames - at));
            const float* p = pcm + at * channels;
            const int written = channels == 1 ? lame_encode_buffer_ieee_float(
                                                    gf, p, nullptr, n, buf.data(), int(buf.size()))
                                              : lame_encode_buffer_interleaved_ieee_float(
                                                    gf, p, n, buf.data(), int(buf.size()));
            if (written < 0) return false;
            out.append(reinterpret_cast<const char*>(buf.data()), written);
        }
        return true;
    }

    bool flush(QByteArray& out) {
        std::vector<unsigned char> buf(7200);
        const int written = lame_encode_flush(gf, buf.data(), int(buf.size()));
        if (written < 0) return false;
        out.append(reinterpret_cast<const char*>(buf.data()), written);
        return true;
    }

    // The info frame that replaces the placeholder LAME wrote as the stream's first frame.
    QByteArray infoTag() {
        std::vector<unsigned char> buf(2880);
        const size_t n = lame_get_lametag_frame(gf, buf.data(), buf.size());
        if (n == 0 || n > buf.size()) return {};
        return QByteArray(reinterpret_cast<const char*>(buf.data()), qsizetype(n));
    }
};

// A block converted to a rate and channel count (a copy only where they differ).
PcmAudio withFormat(const PcmAudio& pcm, int rate, int channels);

}  // namespace velaro
