// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextPages.h"

#include "PageRegistry.h"
#include "SecondaryWindows.h"
#include "TFullScreenForm.h"
#include "TTextFrame01.h"

namespace velaro {

// Adds the sentence page under the key "TTextFrame01" and sets the factory that creates a new
// full-screen form from a context at each call.
void registerTextPages(PageRegistry& pages, SecondaryWindows& windows) {
    pages.add<TTextFrame01>(QStringLiteral("TTextFrame01"));
    windows.fullScreen = [](AppContext& ctx) -> QWidget* { return new TFullScreenForm(ctx); };
}

}  // namespace velaro
