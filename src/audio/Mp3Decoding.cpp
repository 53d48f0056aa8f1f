// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// MP3 decoding with mpg123: the one set-up of the library (Mpg123Feed) and the whole-clip decoder
// behind decodeAudio.
#include "AudioCodecDetail.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace velaro {

namespace {

void initMpg123Once() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

Mpg123Feed::~Mpg123Feed() {
    if (mh_) {
        mpg123_close(mh_);
        mpg123_delete(mh_);
    }
}

bool Mpg123Feed::open(const QByteArray& bytes, QString* error) {
    initMpg123Once();
    int err = MPG123_OK;
    mh_ = mpg123_new(nullptr, &err);
    if (!mh_) {
        setError(error, QStringLiteral("无法启动 MP3 解码器。"));
        return false;
    }
    mpg123_param(mh_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    mpg123_format_none(mh_);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open_feed(mh_) != MPG123_OK ||
        mpg123_feed(mh_, reinterpret_cast<const unsigned char*>(bytes.constData()),
                    size_t(bytes.size())) != MPG123_OK) {
        setError(error, QStringLiteral("无法读取 MP3 数据。"));
        return false;
    }
    return true;
}

std::optional<PcmAudio> decodeMp3(const QByteArray& bytes, QString* error) {
    Mpg123Feed feed;
    if (!feed.open(bytes, error)) return std::nullopt;
    mpg123_handle* mh = feed.handle();

    PcmAudio out;
    out.channels = 0;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        size_t done = 0;
        const int ret = mpg123_read(mh, buffer.data(), buffer.size(), &done);
        if (ret == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(mh, &rate, &channels, &encoding);
            // A stream that changes format midway is rare; keep the first format's layout.
            if (out.channels == 0) {
                out.sampleRate = int(rate);
                out.channels = channels;
            }
        }
        if (done > 0 && out.channels > 0) {
            const auto* f = reinterpret_cast<const float*>(buffer.data());
            out.samples.insert(out.samples.end(), f, f + done / sizeof(float));
        }
        if (ret == MPG123_OK || ret == MPG123_NEW_FORMAT) continue;
        if (ret == MPG123_NEED_MORE || ret == MPG123_DONE) break;
        // A damaged frame in the middle: keep what decoded so far if anything did.
        if (out.samples.empty()) {
            setError(error, damagedMp3Text(mh));
            return std::nullopt;
        }
        break;
    }
    if (out.channels <= 0 || out.samples.empty()) {
        setError(error, notASoundText());
        return std::nullopt;
    }
    out.samples.resize(size_t(out.frameCount() * out.channels));
    return out;
}

// Loose check that the bytes start like MPEG audio: an ID3v2 tag or a frame header within the
// first bytes. Keeps arbitrary files (text, images) away from the decoder's resync search.
bool looksLikeMpeg(const QByteArray& b) {
    if (b.size() >= 3 && std::memcmp(b.constData(), "ID3", 3) == 0) return true;
    const auto* u = reinterpret_cast<const unsigned char*>(b.constData());
    const qint64 limit = std::min<qint64>(b.size() - 4, 4096);
    for (qint64 i = 0; i <= limit; ++i) {
        if (u[i] != 0xFF || (u[i + 1] & 0xE0) != 0xE0) continue;
        const int version = (u[i + 1] >> 3) & 3, layer = (u[i + 1] >> 1) & 3;
        const int bitrate = u[i + 2] >> 4, rate = (u[i + 2] >> 2) & 3;
        if (version != 1 && layer != 0 && bitrate != 15 && bitrate != 0 && rate != 3) return true;
    }
    return false;
}

}  // namespace velaro
