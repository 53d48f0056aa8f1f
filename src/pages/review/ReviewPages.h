// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word review page and the word-linking game, made known to the program.
#pragma once

namespace velaro {

class PageRegistry;
struct SecondaryWindows;

void registerReviewPages(PageRegistry& pages, SecondaryWindows& windows);

}  // namespace velaro
