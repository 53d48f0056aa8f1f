// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word memorising page and the mini word window, made known to the program.
#pragma once

namespace velaro {

class PageRegistry;
struct SecondaryWindows;

void registerWordsPages(PageRegistry& pages, SecondaryWindows& windows);

}  // namespace velaro
