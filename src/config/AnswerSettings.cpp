// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnswerSettings.h"

#include "Settings.h"

namespace velaro {

// Reads and writes the accent setting and passes it to judgeAnswer. The setting is read again for
// each typed answer, so a change applies from the next one.
bool ignoreAccents(const SettingsFile& settings) {
    return config::System.IgnoreAccents.read(settings);
}

bool writeIgnoreAccents(SettingsFile& settings, bool on) {
    return config::System.IgnoreAccents.write(settings, on);
}

AnswerVerdict judgeTypedAnswer(const SettingsFile& settings, const QString& typed,
                               const QString& right) {
    return judgeAnswer(typed, right, ignoreAccents(settings));
}

}  // namespace velaro
