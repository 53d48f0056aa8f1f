// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Decoding of MP3 and WAV data into float samples, MP3 and WAV encoding, resampling and channel
// conversion. Free functions and classes without shared state: safe to use from any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

namespace velaro {

// Interleaved float samples in -1..1.
struct PcmAudio {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    qint64 frameCount() const { return channels > 0 ? qint64(samples.size()) / channels : 0; }
    double durationMs() const {
        return sampleRate > 0 ? double(frameCount()) * 1000.0 / sampleRate : 0.0;
    }
    bool isEmpty() const { return frameCount() == 0; }
};

// Recognises the format by content: RIFF/WAVE (PCM 8/16/24/32-bit, 32/64-bit float, also in
// WAVE_FORMAT_EXTENSIBLE, 4000 to 384000 Hz) or MPEG audio (layer I-III, with or without ID3
// tags). On failure
// returns nothing and puts a message (Chinese, for the learner) into *error.
std::optional<PcmAudio> decodeAudio(const QByteArray& fileBytes, QString* error = nullptr);
std::optional<PcmAudio> decodeAudioFile(const QString& path, QString* error = nullptr);

// Whole-clip encoders. encodeMp3: LAME, constant bit rate, the output keeps the input's rate
// when MP3 allows it (8000..48000 standard rates, otherwise the nearest one LAME picks) and its
// channel count (mono or stereo; more channels are mixed down to stereo). A LAME info tag is
// written so that decoders drop the encoder delay and padding.
QByteArray encodeMp3(const PcmAudio& pcm, int bitrateKbps = 128);
QByteArray encodeWav(const PcmAudio& pcm);  // 16-bit PCM

// Windowed-sinc resampling (polyphase table), band-limited when going down.
PcmAudio resampled(const PcmAudio& pcm, int targetRate);
// 1 -> n copies the channel; n -> 1 averages; stereo kept in the first two channels otherwise.
PcmAudio toChannels(const PcmAudio& pcm, int channels);
// Faster (percent > 0) or slower speech at the same pitch (SoundTouch over the whole clip);
// percent is clamped to -50..50, and the result lasts length / (1 + percent / 100).
PcmAudio tempoChanged(const PcmAudio& pcm, float percent);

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

// Streams PCM blocks into one MP3 file of a fixed format (used by the lesson export, which appends
// sound after sound). Each block is converted to the output rate and channel count on its own, so
// a sound at a foreign rate is best passed whole. close() completes the file (flushes the encoder
// and writes the info tag) and fails when any earlier write failed, since the file is incomplete
// then; the destructor closes an open file too.
class Mp3FileWriter {
public:
    Mp3FileWriter();
    ~Mp3FileWriter();
    Mp3FileWriter(const Mp3FileWriter&) = delete;
    Mp3FileWriter& operator=(const Mp3FileWriter&) = delete;

    bool open(const QString& path, int sampleRate = 44100, int bitrateKbps = 128, int channels = 2,
              QString* error = nullptr);
    // As open(), for a file that must not exist yet (fails with EEXIST otherwise): a temporary
    // name of one's own, never truncated, so that dropping it costs no write-back.
    bool create(const QString& path, int sampleRate = 44100, int bitrateKbps = 128,
                int channels = 2, QString* error = nullptr);
    bool isOpen() const;
    bool write(const PcmAudio& block, QString* error = nullptr);
    bool close(QString* error = nullptr);
    // Closes the file without completing it (no encoder flush, no sync): for an output that is
    // thrown away anyway.
    void abandon();
    // errno of the last failed open, write or close (0 when none): lets callers word the cause.
    int lastErrorNumber() const { return m_lastErrorNumber; }

private:
    bool openWith(const QString& path, int flags, int sampleRate, int bitrateKbps, int channels,
                  QString* error);

    struct State;
    std::unique_ptr<State> d;
    int m_lastErrorNumber = 0;
};

}  // namespace velaro
