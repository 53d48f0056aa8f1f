// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line: `velaro --due [--at YYYY-MM-DD]` prints how many words are due for
// review and ends without a window and without the one-instance lock (a desktop panel or a login
// script can remind the learner); `velaro --help` prints the usage. Any other start opens the
// program as usual.
#pragma once

#include <QStringList>

class QTextStream;

namespace velaro {

class ProgramFolder;

// Whether the arguments (without the program name) ask for the command line instead of a window.
bool isCommandLineRequest(const QStringList& args);

// Runs the request and returns the process's exit code: 0 done, 1 the course or the review log
// cannot be read, 2 the arguments are wrong.
int runCommandLine(const QStringList& args, const ProgramFolder& folder, QTextStream& out,
                   QTextStream& err);

QString commandLineHelp();

}  // namespace velaro
