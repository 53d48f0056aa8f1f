// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's audio formats, one file per job: decoding MP3 and WAV data into float samples
// (here), WAV and MP3 encoding (WavCodec.h, Mp3Encoding.h), resampling and channel conversion
// (Resampling.h), tempo (TempoChange.h), the streaming decoder (AudioStreamDecoder.h) and the MP3
// file writer (Mp3FileWriter.h). Free functions and classes without shared state: safe to use
// from any thread.
#pragma once

#include "AudioStreamDecoder.h"
#include "Mp3Encoding.h"
#include "Mp3FileWriter.h"
#include "PcmAudio.h"
#include "Resampling.h"
#include "TempoChange.h"
#include "WavCodec.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velaro {

// Recognises the format by content: RIFF/WAVE (PCM 8/16/24/32-bit, 32/64-bit float, also in
// WAVE_FORMAT_EXTENSIBLE, 4000 to 384000 Hz) or MPEG audio (layer I-III, with or without ID3
// tags). On failure
// returns nothing and puts a message (Chinese, for the learner) into *error.
std::optional<PcmAudio> decodeAudio(const QByteArray& fileBytes, QString* error = nullptr);
std::optional<PcmAudio> decodeAudioFile(const QString& path, QString* error = nullptr);

}  // namespace velaro
