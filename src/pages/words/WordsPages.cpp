// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WordsPages.h"

#include "PageRegistry.h"
#include "Startup.h"
#include "TWordFrame01.h"

namespace velaro {

void registerWordsPages(PageRegistry& pages, SecondaryWindows& windows) {
    Q_UNUSED(windows);
    pages.add<TWordFrame01>(QStringLiteral("TWordFrame01"));
}

}  // namespace velaro
