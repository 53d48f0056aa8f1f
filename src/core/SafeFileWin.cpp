// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The atomic replace on Windows: a temporary file beside the target, flushed to the disk, then
// renamed over the target through the writer's own handle (a rename with replacement, which NTFS
// does in one step; ReplaceFileW is not used: it moves the old file away first, and a process
// killed between its steps leaves no file at all). Every call takes the wide-character path.

#include "SafeFile.h"
#include "WinError.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <vector>

#include <windows.h>

namespace velaro {

namespace {

void setError(int* errorNumber, int value) {
    if (errorNumber) *errorNumber = value;
}

int lastError() {
    return errnoFromWindowsError(::GetLastError());
}

std::wstring wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// A writer keeps its temporary file open, without sharing delete, until the replace is done (the
// rename goes through that handle); one that can be deleted is what a killed writer left behind.
void removeAbandonedTemporaries(const QString& dir, const QString& prefix) {
    WIN32_FIND_DATAW entry;
    const HANDLE find =
        ::FindFirstFileExW(wide(dir + QLatin1Char('/') + prefix + QLatin1Char('*')).c_str(),
                           FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const QString name = QString::fromWCharArray(entry.cFileName);
        if (name.size() != prefix.size() + 6 || (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        ::DeleteFileW(wide(dir + QLatin1Char('/') + name).c_str());
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
}

// Renames the open file over target, replacing it. Through the handle, so that the file stays
// held, and safe from another writer's clean-up, until it carries the target's name.
bool renameOver(HANDLE file, const std::wstring& target) {
    const size_t nameBytes = target.size() * sizeof(wchar_t);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = DWORD(nameBytes);
    std::memcpy(rename->FileName, target.data(), nameBytes);
    return ::SetFileInformationByHandle(file, FileRenameInfo, rename, DWORD(buffer.size()));
}

bool writeAll(HANDLE file, QByteArrayView bytes) {
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const DWORD chunk = DWORD(qMin<qsizetype>(left, 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(file, at, chunk, &written, nullptr)) return false;
        if (written == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const QString& path, QByteArrayView bytes, int* errorNumber,
                         const std::function<bool()>& beforeCommit) {
    setError(errorNumber, 0);
    const QFileInfo info(path);
    const QString dir = info.absolutePath();
    const std::wstring target = wide(info.absoluteFilePath());
    const QString tempPrefix = QLatin1Char('.') + info.fileName() + QStringLiteral(".tmp-");

    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        setError(errorNumber, EISDIR);
        return false;
    }
    // A file made read-only stays as it is.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) {
        setError(errorNumber, EACCES);
        return false;
    }

    removeAbandonedTemporaries(dir, tempPrefix);
    std::wstring temp;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::global()->bounded(1u << 30), 36)
                                   .rightJustified(6, QLatin1Char('0'))
                                   .right(6);
        temp = wide(dir + QLatin1Char('/') + tempPrefix + suffix);
        file = ::CreateFileW(temp.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        setError(errorNumber, lastError());
        return false;
    }
    int failure = 0;
    if (!writeAll(file, bytes) || !::FlushFileBuffers(file)) failure = lastError();
    if (!failure && beforeCommit && !beforeCommit()) failure = ECANCELED;
    // A reader that has the target open at this moment (a virus scanner, the indexer) makes the
    // rename fail for as long as it reads: a few tries over a quarter of a second.
    for (int attempt = 0; !failure; ++attempt) {
        if (renameOver(file, target)) break;
        const DWORD error = ::GetLastError();
        if (attempt >= 12 || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION))
            failure = errnoFromWindowsError(error);
        else
            ::Sleep(20);
    }
    if (failure) {
        ::CloseHandle(file);
        ::DeleteFileW(temp.c_str());
        setError(errorNumber, failure);
        return false;
    }
    // The rename reaches the disk with the file's next flush. A failure of either call changes
    // nothing: the new content is in place and on the disk already.
    ::FlushFileBuffers(file);
    ::CloseHandle(file);
    return true;
}

}  // namespace velaro
