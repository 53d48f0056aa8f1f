// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// velaro-content build: turns the content sources into the program folder's content (database
// files, prompt sounds, silence files, help pages). Everything is made in a staging folder beside
// the output and moved into place only when all of it succeeded.
#pragma once

#include <QString>
#include <QTextStream>

namespace velaro {

struct BuildOptions {
    QString sourceDir;
    QString outDir;
    QString cacheDir;       // empty: "content-cache" beside the output folder
    int jobs = 2;           // synthesis worker processes
    QString workerProgram;  // this program, started as "<program> synth"
};

struct BuildStats {
    int synthesised = 0;     // sounds made by the synthesiser in this build
    int fromCache = 0;       // sounds taken from the synthesis cache
    int recorded = 0;        // recordings from the sources
    int ipaSynthesised = 0;  // transcriptions asked of the synthesiser in this build
};

// Returns the exit code: 0 on success, 1 on bad sources or a failed build (messages on err).
int runBuild(const BuildOptions& options, QTextStream& out, QTextStream& err,
             BuildStats* stats = nullptr);

}  // namespace velaro
