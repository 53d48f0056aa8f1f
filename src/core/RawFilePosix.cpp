// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RawFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velaro {

int openForWriting(const QString& path, int flags) {
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | flags,
                  0666);
}

int syncFile(int fd) {
    // EINVAL: the file cannot be synced (a pipe, some special files), which is no failure.
    return ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
}

void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int statPath(const QString& path, bool* isFolder) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return errno;
    if (isFolder) *isFolder = S_ISDIR(st.st_mode);
    return 0;
}

int renameReplacing(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
               ? 0
               : errno;
}

}  // namespace velaro
