// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The clocks of the start-up trace on Windows: the process's creation time and the thread's
// times, both in 100-nanosecond units.

#include "StartupTrace.h"

#include <windows.h>

namespace velaro {

namespace {
double milliseconds(const FILETIME& t) {
    const ULONGLONG ticks = (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return double(ticks) / 1e4;
}
}  // namespace

double StartupTrace::threadCpuMs() {
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    return milliseconds(kernel) + milliseconds(user);
}

double StartupTrace::processAgeMs() {
    FILETIME created, exited, kernel, user, now;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    ::GetSystemTimePreciseAsFileTime(&now);
    return qMax(0.0, milliseconds(now) - milliseconds(created));
}

}  // namespace velaro
