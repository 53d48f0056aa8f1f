// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The folder calls of ProgramFolder on Linux and the other POSIX systems.

#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

namespace velaro {

QString ProgramFolder::onDiskName(const QString&, const QString& name) {
    return name;  // an exact match: these file systems tell case apart
}

bool ProgramFolder::isWritableDir(const QString& dir) {
    QFileInfo info(dir);
    if (!info.isDir()) return false;
    // access() answers for the real permissions, also for root on a read-only mount.
    if (::access(QFile::encodeName(dir).constData(), W_OK) != 0) return false;
    QTemporaryFile probe(withSlash(dir) + QStringLiteral(".velaro-write-test-XXXXXX"));
    return probe.open();
}

namespace {
bool sweep(const QByteArray& folder) {
    QDir dir(QFile::decodeName(folder));
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : entries) {
        const QByteArray full = folder + '/' + QFile::encodeName(name);
        struct stat st;
        if (::lstat(full.constData(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            if (name.startsWith(QLatin1Char('.'))) continue;
            // A read-only folder would keep its files here; like a read-only file, it is made
            // writable so that the sweep can empty it.
            if ((st.st_mode & (S_IWUSR | S_IXUSR)) != (S_IWUSR | S_IXUSR))
                ::chmod(full.constData(), st.st_mode | S_IWUSR | S_IXUSR | S_IRUSR);
            if (!sweep(full)) return false;
            continue;
        }
        // Files (and links, which are removed themselves): make them writable first, as the
        // user expects a read-only scratch file to go too. chmod on a link would follow it.
        if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR))
            ::chmod(full.constData(), st.st_mode | S_IWUSR);
        if (::unlink(full.constData()) != 0) return true;  // stop the sweep; the folder exists
    }
    return true;
}
}  // namespace

bool Deltree(const QString& folder) {
    QFileInfo info(folder);
    if (!info.exists() || !info.isDir()) return false;
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    // A folder that is itself a link is not followed either: its target could be any folder on
    // the disk, and sweeping it would delete files that have nothing to do with us.
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return true;
    sweep(path);
    return true;
}

}  // namespace velaro
