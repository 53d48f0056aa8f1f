// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The clocks of the start-up trace on Linux: /proc and clock_gettime.

#include "StartupTrace.h"

#include <QFile>

#include <unistd.h>

#include <ctime>

namespace velaro {

double StartupTrace::threadCpuMs() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double StartupTrace::processAgeMs() {
    // Field 22 of /proc/self/stat is the start in clock ticks after boot; the fields before it
    // follow the command name, which may hold spaces, so count from its closing parenthesis.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0) return 0;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // After the name: state is field 3, so field 22 is at index 19.
    if (fields.size() < 20) return 0;
    bool ok = false;
    const double startTicks = fields[19].toDouble(&ok);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!ok || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    return qMax(0.0, nowMs - startTicks * 1000.0 / double(ticksPerSecond));
}

}  // namespace velaro
