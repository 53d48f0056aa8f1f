// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pages and windows of every page library that is part of the build, made known at once:
// the program, the page-round test and the memory benchmark assemble the same program.
#pragma once

namespace velaro {

class PageRegistry;
struct SecondaryWindows;

void registerAllPages(PageRegistry& pages, SecondaryWindows& windows);

}  // namespace velaro
