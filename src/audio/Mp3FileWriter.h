// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Raw writes of an MP3 file, block by block, straight to its file descriptor (synced at close).
#pragma once

#include "PcmAudio.h"

#include <QString>

#include <memory>

namespace velaro {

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
