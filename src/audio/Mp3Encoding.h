// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// MP3 encoding of a whole clip with LAME (the streaming writer is Mp3FileWriter).
#pragma once

#include "PcmAudio.h"

#include <QByteArray>

namespace velaro {

// Whole-clip encoders. encodeMp3: LAME, constant bit rate, the output keeps the input's rate
// when MP3 allows it (8000..48000 standard rates, otherwise the nearest one LAME picks) and its
// channel count (mono or stereo; more channels are mixed down to stereo). A LAME info tag is
// written so that decoders drop the encoder delay and padding, except where a frame is too
// small to hold it (22050 Hz below 64 kbit/s, for one): such a clip decodes about 70 ms long.
QByteArray encodeMp3(const PcmAudio& pcm, int bitrateKbps = 128);
// The same with a variable bit rate at LAME's quality level (0 best .. 9 smallest): quiet frames
// (the silences around and inside speech) take the fewest bits, loud ones what they need.
QByteArray encodeMp3Variable(const PcmAudio& pcm, int quality);

}  // namespace velaro
