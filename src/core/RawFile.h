// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Raw file calls the writers need below QFile (a descriptor to encode into, its flush to the disk,
// a replacing rename), with the platform's own calls: on Windows through the wide-character API,
// so that paths with Chinese characters reach the disk as they are.
#pragma once

#include <QString>

namespace velaro {

// Opens (creating it) a file for writing and returns its descriptor, or -1 with errno set.
// flags adds O_TRUNC or O_EXCL. The descriptor is not inherited by child processes.
int openForWriting(const QString& path, int flags);

// Flushes what was written through fd to the disk: 0 or the errno of the failure.
int syncFile(int fd);

// Makes a rename inside folder durable where the system needs that (it does nothing on Windows).
void syncFolder(const QString& folder);

// Whether path exists and is a folder: 0, or the errno of the failing look-up (ENOENT ...).
int statPath(const QString& path, bool* isFolder);

// Renames from to to, replacing a file of that name in one step: 0 or the errno of the failure.
int renameReplacing(const QString& from, const QString& to);

}  // namespace velaro
