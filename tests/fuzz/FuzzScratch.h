// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A private scratch folder for harnesses that must go through files, on a RAM disk where there is
// one (the writers sync every file, which a real disk makes slow). Removed at exit.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace velaro::fuzz {

inline QString scratchDir() {
    static const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                    ? QStringLiteral("/dev/shm")
                                    : QDir::tempPath();
    static QTemporaryDir dir(base + QStringLiteral("/velaro-fuzz-XXXXXX"));
    return dir.path();
}

}  // namespace velaro::fuzz
