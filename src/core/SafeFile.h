// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing files so that a failure never costs what was there before: the new content goes to a
// temporary file beside the target, reaches the disk, and only then replaces the target in one
// rename. Also the wording of file-system failures for the learner.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace velaro {

// Replaces path with bytes atomically. An existing file keeps its permissions and is not replaced
// when it is read-only for us; a link is followed and its target replaced. beforeCommit (optional)
// runs once the new content is on disk and before the rename; returning false abandons the write.
// On failure the old file is untouched, no temporary file is left, and *errorNumber holds the errno
// of the failing step (ECANCELED when beforeCommit refused). The temporary file is named
// ".<name>.tmp-XXXXXX"; those that a killed writer left behind are removed by the next write.
bool writeFileAtomically(const QString& path, QByteArrayView bytes, int* errorNumber = nullptr,
                         const std::function<bool()>& beforeCommit = {});

// Writes every byte to an open descriptor, retrying short writes; 0 or the errno of the failure.
int writeFully(int fd, QByteArrayView bytes);

// A short Chinese explanation of an errno value from a file operation ("磁盘空间不足" ...).
QString describeFileError(int errorNumber);

}  // namespace velaro
