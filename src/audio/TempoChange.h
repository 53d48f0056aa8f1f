// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Faster or slower speech at the same pitch, with SoundTouch.
#pragma once

#include "PcmAudio.h"

namespace velaro {

// Faster (percent > 0) or slower speech at the same pitch (SoundTouch over the whole clip);
// percent is clamped to -50..50, and the result lasts length / (1 + percent / 100).
PcmAudio tempoChanged(const PcmAudio& pcm, float percent);

}  // namespace velaro
