// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sentence study page and the full-screen display, made known to the program.
#pragma once

namespace velaro {

class PageRegistry;
struct SecondaryWindows;

void registerTextPages(PageRegistry& pages, SecondaryWindows& windows);

}  // namespace velaro
