// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReviewPages.h"

#include "PageRegistry.h"
#include "SecondaryWindows.h"
#include "TGameFrame1.h"
#include "TStatisticsForm.h"
#include "TWordFrame02.h"

namespace velaro {

// Tells the program how to create the review windows: the statistics factory builds a new form at
// each call, and the two pages are registered under their class names.
void registerReviewPages(PageRegistry& pages, SecondaryWindows& windows) {
    windows.statistics = [](AppContext& ctx) -> QWidget* { return new TStatisticsForm(ctx); };
    pages.add<TWordFrame02>(QStringLiteral("TWordFrame02"));
    pages.add<TGameFrame1>(QStringLiteral("TGameFrame1"));
}

}  // namespace velaro
