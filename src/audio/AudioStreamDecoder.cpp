// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AudioStreamDecoder.h"

#include "AudioCodecDetail.h"

#include <algorithm>

namespace velaro {

struct AudioStreamDecoder::State {
    QByteArray bytes;  // fed to mpg123, kept alive while it decodes (so declared before feed)
    Mpg123Feed feed;
    mpg123_handle* mh = nullptr;  // feed's decoder once an MP3 is open
    PcmAudio whole;               // a WAV sound, served from memory
    qint64 wholeAt = 0;
    int rate = 0;
    int channels = 0;
    bool ended = false;
    qint64 framesRead = 0;
    qint64 length = -1;
};

AudioStreamDecoder::AudioStreamDecoder() = default;
AudioStreamDecoder::~AudioStreamDecoder() = default;

int AudioStreamDecoder::sampleRate() const {
    return d ? d->rate : 0;
}

int AudioStreamDecoder::channels() const {
    return d ? d->channels : 0;
}

qint64 AudioStreamDecoder::lengthFrames() const {
    if (!d) return -1;
    return d->mh ? d->length : d->whole.frameCount();
}

bool AudioStreamDecoder::open(const QByteArray& fileBytes, QString* error) {
    d.reset();
    auto state = std::make_unique<State>();
    if (fileBytes.isEmpty()) {
        setError(error, QStringLiteral("声音数据为空。"));
        return false;
    }
    if (isWav(fileBytes)) {
        auto pcm = decodeWav(fileBytes, error);
        if (!pcm) return false;
        state->whole = std::move(*pcm);
        state->rate = state->whole.sampleRate;
        state->channels = state->whole.channels;
        d = std::move(state);
        return true;
    }
    if (!looksLikeMpeg(fileBytes)) {
        setError(error, notASoundText());
        return false;
    }
    state->bytes = fileBytes;
    if (!state->feed.open(state->bytes, error)) return false;
    state->mh = state->feed.handle();
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(state->mh, &rate, &channels, &encoding) != MPG123_OK || channels <= 0) {
        setError(error, notASoundText());
        return false;
    }
    state->rate = int(rate);
    state->channels = channels;
    // The whole file is fed: its size lets mpg123 estimate a length that no info tag gives.
    mpg123_set_filesize(state->mh, off_t(state->bytes.size()));
    const off_t length = mpg123_length(state->mh);
    state->length = length > 0 ? qint64(length) : -1;
    d = std::move(state);
    return true;
}

bool AudioStreamDecoder::read(PcmAudio& block, qint64 maxFrames, QString* error) {
    block.samples.clear();
    if (!d) {
        setError(error, QStringLiteral("声音没有打开。"));
        return false;
    }
    block.sampleRate = d->rate;
    block.channels = d->channels;
    maxFrames = std::max<qint64>(maxFrames, 1);
    if (!d->mh) {
        const qint64 n = std::min(maxFrames, d->whole.frameCount() - d->wholeAt);
        const float* from = d->whole.samples.data() + d->wholeAt * d->channels;
        block.samples.assign(from, from + n * d->channels);
        d->wholeAt += n;
        return true;
    }
    const size_t wanted = size_t(maxFrames * d->channels);
    block.samples.resize(wanted);
    size_t filled = 0;
    while (filled < wanted && !d->ended) {
        size_t done = 0;
        auto* into = reinterpret_cast<unsigned char*>(block.samples.data() + filled);
        const int ret = mpg123_read(d->mh, into, (wanted - filled) * sizeof(float), &done);
        filled += done / sizeof(float);
        if (ret == MPG123_OK || ret == MPG123_NEW_FORMAT) continue;
        d->ended = true;
        // A damaged frame in the middle ends the sound there, as for whole decoding; only a
        // stream that yields nothing at all is an error.
        if (ret != MPG123_NEED_MORE && ret != MPG123_DONE && d->framesRead == 0 && filled == 0) {
            setError(error, damagedMp3Text(d->mh));
            return false;
        }
    }
    block.samples.resize(filled - filled % size_t(d->channels));
    d->framesRead += block.frameCount();
    return true;
}

}  // namespace velaro
