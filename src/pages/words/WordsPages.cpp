// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WordsPages.h"

#include "PageRegistry.h"
#include "SecondaryWindows.h"
#include "TMiniForm.h"
#include "TWordFrame01.h"

namespace velaro {

// Registers the page under its class name and sets the mini window's factory, which builds a new
// TMiniForm on every call.
void registerWordsPages(PageRegistry& pages, SecondaryWindows& windows) {
    pages.add<TWordFrame01>(QStringLiteral("TWordFrame01"));
    windows.mini = [](AppContext& ctx) -> QWidget* { return new TMiniForm(ctx); };
}

}  // namespace velaro
