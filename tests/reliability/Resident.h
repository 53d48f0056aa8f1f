// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Resident memory of this process and the heap in use, for the soaks and the page rounds.
#pragma once

#include <QFile>
#include <QList>
#include <QtGlobal>

#ifdef Q_OS_WIN
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on
#else
#include <malloc.h>
#include <unistd.h>
#endif

namespace velaro::soak {

#ifdef Q_OS_WIN

// Bytes of the process heaps' blocks in use (the C runtime allocates from them).
inline qint64 heapInUseBytes() {
    HANDLE heaps[64];
    const DWORD count = qMin<DWORD>(::GetProcessHeaps(64, heaps), 64);
    qint64 total = 0;
    for (DWORD i = 0; i < count; ++i) {
        if (!::HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (::HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += qint64(entry.cbData);
        ::HeapUnlock(heaps[i]);
    }
    return total;
}

// After returning freed memory to the system, so that only what is still allocated counts;
// -1 when the system does not tell.
inline qint64 residentBytes() {
    ::_heapmin();
    HANDLE heaps[64];
    const DWORD count = qMin<DWORD>(::GetProcessHeaps(64, heaps), 64);
    for (DWORD i = 0; i < count; ++i) ::HeapCompact(heaps[i], 0);
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return qint64(counters.WorkingSetSize);
}

#else

// Bytes of the C library's heap in use.
inline qint64 heapInUseBytes() {
    return qint64(mallinfo2().uordblks);
}

// After returning freed memory to the system, so that only what is still allocated counts;
// -1 when /proc cannot be read.
inline qint64 residentBytes() {
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

#endif

}  // namespace velaro::soak
