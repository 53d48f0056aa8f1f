// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the word pages judge a typed answer: System.IgnoreAccents (default off) lets an answer
// that differs from the right word only in its accents count as right (the key lives in
// Settings.h); pages ask through these functions.
#pragma once

#include "AnswerMarks.h"

namespace velaro {

class SettingsFile;

bool ignoreAccents(const SettingsFile& settings);
bool writeIgnoreAccents(SettingsFile& settings, bool on);

// Judges the typed answer (already trimmed) against the right word under the stored setting:
// exact by default; with IgnoreAccents an accent-only difference is right and flagged as such,
// so that the page can still show the accents to learn (and grade the review as hard).
AnswerVerdict judgeTypedAnswer(const SettingsFile& settings, const QString& typed,
                               const QString& right);

}  // namespace velaro
