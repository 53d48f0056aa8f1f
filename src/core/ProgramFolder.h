// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program folder: where the executable and its read-only content live, and where the
// writable files go (the same folder, or the per-user data folder when it is not writable).
// File names are looked up without regard to case.
#pragma once

#include <QString>

namespace velaro {

class ProgramFolder {
public:
    // programDir: the folder of the executable. userDataDir: the per-user fallback used for
    // Config.ini, Temp/ and the progress files when programDir cannot be written, or when it is
    // an installed copy (it holds kInstalledMarker): an installed program folder is never written
    // to, not even by root, so that the package manager keeps sole charge of it.
    explicit ProgramFolder(const QString& programDir, const QString& userDataDir = QString());

    // The folder of the running executable, with the per-user folder from QStandardPaths.
    static ProgramFolder forRunningProgram();

    QString programDir() const { return programDir_; }    // with trailing '/'
    QString writableDir() const { return writableDir_; }  // with trailing '/'
    bool usesUserDataDir() const { return writableDir_ != programDir_; }

    // A read-only file of the installation (content, prompt sounds, help, silence files).
    QString path(const QString& relative) const;
    // A file that the program writes (Config.ini, Temp/..., data/TempDB.dat, data/WZStrList.dat).
    QString writablePath(const QString& relative) const;

    QString configPath() const { return writablePath(QStringLiteral("Config.ini")); }
    QString tempDir() const { return writablePath(QStringLiteral("Temp")) + QLatin1Char('/'); }
    QString dataDir() const { return path(QStringLiteral("data")) + QLatin1Char('/'); }

    // Resolves a relative path below dir component by component, matching each name without
    // regard to case. A component that does not exist keeps its spelling.
    static QString findCaseInsensitive(const QString& dir, const QString& relative);

    static bool isWritableDir(const QString& dir);

    // The file that the install step puts into the program folder.
    static constexpr const char* kInstalledMarker = "velaro.installed";
    static bool isInstalledDir(const QString& dir);

    // The spelling on the disk of an existing entry of dir asked for as name (they differ only in
    // case, where the file system ignores case).
    static QString onDiskName(const QString& dir, const QString& name);

    // dir cleaned, with one trailing '/'.
    static QString withSlash(QString dir);

private:
    QString programDir_;
    QString writableDir_;
};

// Deletes every file below a folder, recursively, but never a folder. Sub-folders whose name
// begins with '.' are skipped. A symbolic link is removed itself; its target is never touched
// and never followed, and a folder that is a link is left alone. Read-only files and folders are
// made writable first. A file that cannot be deleted ends the sweep of its folder. Returns false
// when the folder does not exist, true otherwise.
bool Deltree(const QString& folder);

}  // namespace velaro
