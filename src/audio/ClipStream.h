// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes one sound ready for the output device a block at a time: decodes it (or takes samples
// already decoded), converts it to the device rate, stretches it to the tempo and writes it into a
// growing Clip that the device may already be playing. One thread at a time advances a stream
// (the GUI thread makes the first block, the player's worker the rest; the hand-over goes through
// the worker's locked queue); the audio thread only reads the clip.
#pragma once

#include "AudioCodec.h"
#include "SdlOutput.h"

#include <QByteArray>

#include <atomic>
#include <memory>

namespace velaro {

class ClipStream {
public:
    ClipStream();
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // From encoded bytes (MP3 or WAV); false with *error when they do not decode.
    bool openBytes(const QByteArray& bytes, float tempoPercent, QString* error = nullptr);
    // From a sound decoded at the device rate, in one or two channels.
    void openSource(std::shared_ptr<const PcmAudio> source, float tempoPercent);

    // Writes at least `frames` more frames into the clip, or all that is left; returns true while
    // more is to come. Does nothing once cancelled.
    bool advance(qint64 frames);
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    std::shared_ptr<const Clip> clip() const;
    // The sound's own length, as far as it is known at open; -1 when unknown.
    qint64 durationMs() const;
    // Once finished, a stream opened from bytes hands over the whole decoded sound (device rate,
    // one or two channels); empty otherwise.
    std::shared_ptr<const PcmAudio> takeSource();

private:
    bool nextInput(std::vector<float>& block);
    void write(const float* samples, qint64 frames);
    void finish();

    struct State;
    std::unique_ptr<State> d;
    std::atomic<bool> finished_{false};
    std::atomic<bool> cancelled_{false};
};

}  // namespace velaro
