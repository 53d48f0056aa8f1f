// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Synthesis spread over worker processes (espeak-ng cannot run on several threads of one process).
// Each worker is this program started as "velaro-content synth"; it reads one request per line on
// standard input and answers one line per request on standard output (JSON both ways). The pool
// runs on the calling thread's event loop until every job is answered.
#pragma once

#include "Speech.h"

#include <QList>
#include <QString>

namespace velaro {

struct SynthJob {
    enum class Kind { Sound, Ipa };
    Kind kind = Kind::Sound;
    QString text;
    SpeechSettings settings;
    QString outputFile;  // Sound: where the worker writes the MP3 (atomically)
    // Answer
    bool done = false;
    bool ok = false;
    QString ipa;
    QString error;
};

class SynthPool {
public:
    SynthPool(QString program, int workers);
    // Runs every job; false when a worker could not start or died (then *error says why). Jobs
    // that the worker could not do come back with ok = false and their error.
    bool run(QList<SynthJob>& jobs, QString* error);

private:
    QString m_program;
    int m_workers;
};

// The worker side: serves requests from standard input until it closes. Returns the exit code.
int runSynthWorker();

}  // namespace velaro
