// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SafeFile.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace velaro {

// Writes a whole buffer to a descriptor and turns errno values into messages for the learner. The
// two meet through the errno: writeFully returns it, and describeFileError accepts it as well as
// the codes set by the atomic writers, such as ECANCELED.
int writeFully(int fd, QByteArrayView bytes) {
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0) {
            // Interrupted before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return errno;
        }
        // Without this a write that makes no progress would loop forever.
        if (n == 0) return EIO;
        // If 4 of 10 bytes were taken, the next turn writes the remaining 6.
        at += n;
        left -= n;
    }
    return 0;
}

QString describeFileError(int errorNumber) {
    switch (errorNumber) {
        case 0:
            return QStringLiteral("未知错误");
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return QStringLiteral("磁盘空间不足");
        case EFBIG:
            return QStringLiteral("文件超出了系统允许的大小");
        case EACCES:
        case EPERM:
            return QStringLiteral("没有写入权限");
        case EROFS:
            return QStringLiteral("所在的磁盘是只读的");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("所在的文件夹不存在");
        case EISDIR:
            return QStringLiteral("同名的文件夹占用了这个名字");
        case EIO:
            return QStringLiteral("磁盘读写出错");
        case ECANCELED:
            return QStringLiteral("写入被中止");
        default:
            return QStringLiteral("写入失败（%1）")
                .arg(QString::fromLocal8Bit(std::strerror(errorNumber)));
    }
}

}  // namespace velaro
