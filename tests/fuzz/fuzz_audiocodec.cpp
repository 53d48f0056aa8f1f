// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sound blobs as anything at all: the WAV and MP3 decoders either give well-formed audio or a
// message, never a crash and never samples that are not numbers.

#include "AudioCodec.h"
#include "FuzzTarget.h"

#include <cmath>

using namespace velaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const std::optional<PcmAudio> pcm = decodeAudio(bytes, &error);
    if (!pcm) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(pcm->sampleRate > 0);
    FUZZ_CHECK(pcm->channels >= 1);
    FUZZ_CHECK(pcm->samples.size() % size_t(pcm->channels) == 0);
    FUZZ_CHECK(!pcm->isEmpty());
    for (float v : pcm->samples) FUZZ_CHECK(std::isfinite(v));
    return 0;
}
