// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The folder calls of ProgramFolder on Windows, through the wide-character API.

#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <windows.h>

namespace velaro {

QString ProgramFolder::onDiskName(const QString& dir, const QString& name) {
    WIN32_FIND_DATAW entry;
    const std::wstring path = QDir::toNativeSeparators(dir + name).toStdWString();
    const HANDLE find = ::FindFirstFileExW(path.c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return name;
    ::FindClose(find);
    return QString::fromWCharArray(entry.cFileName);
}

bool ProgramFolder::isWritableDir(const QString& dir) {
    QFileInfo info(dir);
    if (!info.isDir()) return false;
    // Access rights on Windows are lists of entries that only an attempt answers for.
    QTemporaryFile probe(withSlash(dir) + QStringLiteral(".velaro-write-test-XXXXXX"));
    return probe.open();
}

namespace {
bool sweep(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    const HANDLE find = ::FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return true;
    bool carryOn = true;
    do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring full = folder + L"\\" + name;
        const DWORD attributes = entry.dwFileAttributes;
        const bool isLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            // A junction or a folder link is never followed: its target is not ours.
            if (isLink || name[0] == L'.') continue;
            if (attributes & FILE_ATTRIBUTE_READONLY)
                ::SetFileAttributesW(full.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
            if (!sweep(full)) {
                carryOn = false;
                break;
            }
            continue;
        }
        // A read-only scratch file goes too, as the learner expects; a file link is removed
        // itself, never its target.
        if (attributes & FILE_ATTRIBUTE_READONLY)
            ::SetFileAttributesW(full.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
        if (!::DeleteFileW(full.c_str())) break;  // stop the sweep; the folder exists
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    return carryOn;
}
}  // namespace

bool Deltree(const QString& folder) {
    QFileInfo info(folder);
    if (!info.exists() || !info.isDir()) return false;
    const std::wstring path =
        QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath())).toStdWString();
    // A folder that is itself a link or junction is left alone, as its contents are not ours.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return true;
    sweep(path);
    return true;
}

}  // namespace velaro
