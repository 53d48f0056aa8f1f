// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The export library's part of the program: the MP3 export window.
#pragma once

namespace velaro {

class PageRegistry;
struct SecondaryWindows;

void registerExportPages(PageRegistry& pages, SecondaryWindows& windows);

}  // namespace velaro
