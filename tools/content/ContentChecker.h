// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// velaro-content check: validates a built program folder against what the pages ask of it and
// lists every problem found.
#pragma once

#include "AudioCodec.h"

#include <QString>
#include <QTextStream>

namespace velaro {

struct CheckOptions {
    QString outDir;
    // Only what exists is checked: lessons without any rows, missing symbols, letters and empty
    // trees pass (for partial source sets such as test fixtures).
    bool partial = false;
};

// 0 when the folder passes, 1 with the list of problems on out.
int runCheck(const CheckOptions& options, QTextStream& out);

// True when the audio holds at least ~80 ms of sound clearly above silence.
bool soundsLikeSpeech(const PcmAudio& pcm);

}  // namespace velaro
