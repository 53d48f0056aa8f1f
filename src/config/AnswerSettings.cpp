// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnswerSettings.h"

#include "SettingsFile.h"

namespace velaro {

namespace {
// Keeps one switch in the settings file and passes it to judgeAnswer whenever a typed answer is
// judged.
const QString kSection = QStringLiteral("System");
const QString kKey = QStringLiteral("IgnoreAccents");
}  // namespace

bool ignoreAccents(const SettingsFile& settings) {
    return settings.readBool(kSection, kKey, false);
}

bool writeIgnoreAccents(SettingsFile& settings, bool on) {
    return settings.writeBool(kSection, kKey, on);
}

AnswerVerdict judgeTypedAnswer(const SettingsFile& settings, const QString& typed,
                               const QString& right) {
    // The switch is read from the file for each answer, so a change counts from the next one.
    return judgeAnswer(typed, right, ignoreAccents(settings));
}

}  // namespace velaro
