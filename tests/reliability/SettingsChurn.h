// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings writes that the kill-during-write test interrupts: write number n changes one
// entry to a value that starts with n, so the number of writes a file has seen can be read from
// it, and the file after n writes can be rebuilt from the file before them.
#pragma once

#include "SettingsFile.h"

#include <QRegularExpression>

namespace velaro::churn {

inline const QString kSections[] = {QStringLiteral("System"), QStringLiteral("WordCJ"),
                                    QStringLiteral("Text")};
inline const QString kKeys[] = {QStringLiteral("Lesson"), QStringLiteral("UnitName"),
                                QStringLiteral("Tempo"), QStringLiteral("SpeakTimes"),
                                QStringLiteral("OutPath")};

inline QString sectionOf(qint64 n) {
    return kSections[n % 3];
}
inline QString keyOf(qint64 n) {
    return kKeys[n % 5];
}
// Lengths vary so that the file grows and shrinks from write to write.
inline QString valueOf(qint64 n) {
    return QString::number(n) + QLatin1Char(':') +
           QStringLiteral("第%1课").arg(n % 20 + 1).repeated(int(n * 37 % 41) + 1);
}

inline bool applyWrite(SettingsFile& settings, qint64 n) {
    return settings.writeString(sectionOf(n), keyOf(n), valueOf(n));
}

// The number of the last write the file holds (0 for none), read back through SettingsFile.
inline qint64 lastWrite(const SettingsFile& settings) {
    qint64 last = 0;
    for (const QString& s : kSections) {
        for (const QString& k : kKeys) {
            const QString v = settings.readString(s, k, QString());
            const qsizetype colon = v.indexOf(QLatin1Char(':'));
            if (colon > 0) last = std::max(last, v.left(colon).toLongLong());
        }
    }
    return last;
}

}  // namespace velaro::churn
