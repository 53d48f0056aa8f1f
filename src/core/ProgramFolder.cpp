// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace velaro {

// Chooses the folder for written files once, at construction, and resolves relative names below a
// folder without regard to case. path() searches the program folder and writablePath() the
// writable one, both through findCaseInsensitive. Both folders go through withSlash first, so
// names can be appended directly and usesUserDataDir() can compare them as strings.
QString ProgramFolder::withSlash(QString dir) {
    dir = QDir::cleanPath(dir);
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}

ProgramFolder::ProgramFolder(const QString& programDir, const QString& userDataDir)
    : programDir_(withSlash(programDir)) {
    writableDir_ = programDir_;
    // The marker is tested before isWritableDir, whose probe would create a file in the installed
    // folder. With an empty userDataDir the program folder stays the writable one.
    if (!userDataDir.isEmpty() && (isInstalledDir(programDir_) || !isWritableDir(programDir_))) {
        writableDir_ = withSlash(userDataDir);
        QDir().mkpath(writableDir_ + QStringLiteral("Temp"));
        QDir().mkpath(writableDir_ + QStringLiteral("data"));
    }
}

ProgramFolder ProgramFolder::forRunningProgram() {
    return ProgramFolder(QCoreApplication::applicationDirPath(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

bool ProgramFolder::isInstalledDir(const QString& dir) {
    return QFileInfo(withSlash(dir) + QLatin1String(kInstalledMarker)).isFile();
}

QString ProgramFolder::findCaseInsensitive(const QString& dir, const QString& relative) {
    QString current = withSlash(dir);
    const QStringList parts = QString(relative)
                                  .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString chosen = part;
        // An exact match wins, so where Data and data both exist, asking for data gives data.
        if (QFileInfo::exists(current + part)) {
            chosen = onDiskName(current, part);
        } else {
            // A request for data\tempdb.dat ends at data/TempDB.dat if that is the spelling found.
            // Below a missing folder the list is empty and the remaining parts keep their
            // spelling.
            const QStringList entries = QDir(current).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    chosen = e;
                    break;
                }
            }
        }
        current += chosen;
        if (i + 1 < parts.size()) current += QLatin1Char('/');
    }
    return current;
}

QString ProgramFolder::path(const QString& relative) const {
    return findCaseInsensitive(programDir_, relative);
}

QString ProgramFolder::writablePath(const QString& relative) const {
    return findCaseInsensitive(writableDir_, relative);
}

}  // namespace velaro
