// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pronunciation pages (alphabet, phonetic symbols, introduction) and the grammar reader,
// made known to the program.
#pragma once

namespace velaro {

class PageRegistry;
struct SecondaryWindows;

void registerVoicePages(PageRegistry& pages, SecondaryWindows& windows);

}  // namespace velaro
