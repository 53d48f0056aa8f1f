// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FreedMemory.h"

#include <malloc.h>
#include <windows.h>

namespace velaro {

void returnFreedMemory() {
    // The C runtime's heap first (it gives its free blocks back to the process heap), then every
    // heap of the process gives its free pages back to the system.
    ::_heapmin();
    HANDLE heaps[64];
    const DWORD count = ::GetProcessHeaps(64, heaps);
    for (DWORD i = 0; i < count && i < 64; ++i) ::HeapCompact(heaps[i], 0);
}

}  // namespace velaro
