// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The atomic replace on Linux and the other POSIX systems: mkstemp, fsync, rename.

#include "RawFile.h"
#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velaro {

namespace {

void setError(int* errorNumber, int value) {
    if (errorNumber) *errorNumber = value;
}

// The permissions a new file gets from the process's umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A writer holds a lock on its temporary file until the rename; a temporary file that nobody
// holds is what a killed writer left behind, and goes, so that crashes do not litter the folder.
void removeAbandonedTemporaries(const QByteArray& dir, const QByteArray& prefix) {
    DIR* d = ::opendir(dir.constData());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const size_t length = std::strlen(e->d_name);
        if (length != size_t(prefix.size()) + 6 ||
            std::strncmp(e->d_name, prefix.constData(), size_t(prefix.size())) != 0)
            continue;
        const QByteArray path = dir + '/' + e->d_name;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(d);
}

}  // namespace

bool writeFileAtomically(const QString& path, QByteArrayView bytes, int* errorNumber,
                         const std::function<bool()>& beforeCommit) {
    setError(errorNumber, 0);
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString resolved = info.symLinkTarget();
        if (!resolved.isEmpty()) target = resolved;
    }
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray dir = QFile::encodeName(QFileInfo(target).absolutePath());
    const QByteArray tempPrefix = "." + QFile::encodeName(QFileInfo(target).fileName()) + ".tmp-";
    QByteArray temp = dir + "/" + tempPrefix + "XXXXXX";

    struct stat old;
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        setError(errorNumber, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
        return false;
    }
    // A file made read-only stays as it is, although the rename would only need the folder.
    if (exists) {
        const int probe = ::open(targetName.constData(), O_WRONLY | O_CLOEXEC);
        if (probe < 0) {
            setError(errorNumber, errno);
            return false;
        }
        ::close(probe);
    }

    removeAbandonedTemporaries(dir, tempPrefix);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        setError(errorNumber, errno);
        return false;
    }
    // Held on a descriptor of its own, until the rename is done.
    const int lockFd = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
    if (lockFd >= 0) ::flock(lockFd, LOCK_EX);
    int failure = writeFully(fd, bytes);
    if (!failure) {
        // The old owner and permissions carry over; a new file gets the usual ones.
        if (exists) {
            if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
                // Only root may hand a file to another owner; the file stays ours then.
            }
            ::fchmod(fd, old.st_mode & 07777);
        } else {
            ::fchmod(fd, newFileMode());
        }
        if (::fsync(fd) != 0) failure = errno;
    }
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure && beforeCommit && !beforeCommit()) failure = ECANCELED;
    if (!failure && ::rename(temp.constData(), targetName.constData()) != 0) failure = errno;
    if (failure) ::unlink(temp.constData());
    if (lockFd >= 0) ::close(lockFd);
    if (failure) {
        setError(errorNumber, failure);
        return false;
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    syncFolder(QFile::decodeName(dir));
    return true;
}

}  // namespace velaro
