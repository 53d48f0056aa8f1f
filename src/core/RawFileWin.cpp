// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RawFile.h"
#include "WinError.h"

#include <QDir>

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace velaro {

namespace {
// Opens, flushes, looks up and renames files with Windows calls, and reports failures as errno
// values like its POSIX counterpart. Paths pass through wide() on their way to the system. Failed
// Win32 calls have their last error translated by errnoFromWindowsError, while openForWriting
// leaves the errno that the C runtime has set.
std::wstring wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}
}  // namespace

// Many codes fold into the few that describeFileError words: a sharing violation becomes EACCES,
// for example. Unlisted codes become EIO, among them the ERROR_WRITE_FAULT that writeAll sets in
// SafeFileWin.cpp.
int errnoFromWindowsError(unsigned long error) {
    switch (error) {
        case ERROR_SUCCESS:
            return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_FILE_TOO_LARGE:
            return EFBIG;
        case ERROR_OPERATION_ABORTED:
            return ECANCELED;
        default:
            return EIO;
    }
}

int openForWriting(const QString& path, int flags) {
    // Without _O_BINARY the runtime would write each LF as CRLF and damage encoded data. _S_IWRITE
    // keeps a newly created file from being read-only.
    return ::_wopen(wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT | flags,
                    _S_IREAD | _S_IWRITE);
}

int syncFile(int fd) {
    // The handle still belongs to fd, so it must not be closed here.
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) return EBADF;
    return ::FlushFileBuffers(handle) ? 0 : errnoFromWindowsError(::GetLastError());
}

void syncFolder(const QString&) {
    // NTFS journals the rename itself; a folder cannot be flushed through a handle here.
}

int statPath(const QString& path, bool* isFolder) {
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return errnoFromWindowsError(::GetLastError());
    if (isFolder) *isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return 0;
}

int renameReplacing(const QString& from, const QString& to) {
    // No copying is allowed by these flags, so a move to another volume fails instead of becoming
    // a copy that could stop halfway.
    if (::MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return errnoFromWindowsError(::GetLastError());
}

}  // namespace velaro
