// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Hands the memory that the program has freed back to the system. The C library keeps freed
// blocks for later use; after a page is closed they lie scattered between the blocks still in use
// (the shell's, the caches of the run), so that the resident size would keep every page's peak.
#pragma once

namespace velaro {

// Returns the whole free pages of every heap to the system (a few hundred microseconds with the
// heap of this program); the blocks in use are not touched. Does nothing where the C library
// cannot do it.
void returnFreedMemory();

}  // namespace velaro
