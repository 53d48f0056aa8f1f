// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// `velaro --fit`: fits the learner's memory model on his review log now, with the same rule as
// the automatic fit (adopted only when it predicts his latest reviews better), records the fit
// in Review.db and prints its figures. No window.
#pragma once

class QTextStream;

namespace velaro {

class ProgramFolder;

// The process's exit code: 0 done (adopted or not), 1 the review log cannot be read or written.
int runFitCommand(const ProgramFolder& folder, QTextStream& out, QTextStream& err);

}  // namespace velaro
