// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Resident memory of this process, for the soaks.
#pragma once

#include <QFile>
#include <QList>

#include <malloc.h>
#include <unistd.h>

namespace velaro::soak {

// After returning freed memory to the system, so that only what is still allocated counts;
// -1 when /proc cannot be read.
inline qint64 residentBytes() {
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

}  // namespace velaro::soak
