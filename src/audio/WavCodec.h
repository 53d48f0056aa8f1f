// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// WAV: 16-bit PCM encoding of decoded sound (decoding goes through decodeAudio).
#pragma once

#include "PcmAudio.h"

#include <QByteArray>

namespace velaro {

QByteArray encodeWav(const PcmAudio& pcm);  // 16-bit PCM

}  // namespace velaro
