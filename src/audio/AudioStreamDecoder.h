// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The block-by-block decoder of one sound (MP3 or WAV), for the lesson export.
#pragma once

#include "PcmAudio.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace velaro {

// Decodes one sound (MP3 or WAV bytes) block by block, so that a long sound never needs its whole
// PCM in memory. MP3 is decoded as it is read; WAV is converted at open (it is not compressed).
class AudioStreamDecoder {
public:
    AudioStreamDecoder();
    ~AudioStreamDecoder();
    AudioStreamDecoder(const AudioStreamDecoder&) = delete;
    AudioStreamDecoder& operator=(const AudioStreamDecoder&) = delete;

    // Reads up to the first decoded samples, so that the format is known; on failure returns false
    // with a message (Chinese, for the learner) in *error.
    bool open(const QByteArray& fileBytes, QString* error = nullptr);
    int sampleRate() const;
    int channels() const;
    // The sound's length in frames as far as it is known at open (exact for WAV and for MP3 with
    // an info tag, estimated from the bit rate otherwise); -1 when unknown.
    qint64 lengthFrames() const;

    // Replaces block with the next samples (at most maxFrames frames, in the layout above). An
    // empty block means the end. A damaged stream ends where it breaks: false with *error, after
    // the samples before the damage were returned.
    bool read(PcmAudio& block, qint64 maxFrames = 4096, QString* error = nullptr);

private:
    struct State;
    std::unique_ptr<State> d;
};

}  // namespace velaro
