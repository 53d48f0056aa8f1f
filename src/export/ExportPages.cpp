// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportPages.h"

#include "SecondaryWindows.h"
#include "TMP3OutForm.h"

namespace velaro {

void registerExportPages(PageRegistry& pages, SecondaryWindows& windows) {
    Q_UNUSED(pages);
    windows.mp3Out = [](AppContext& ctx) -> QWidget* { return new TMP3OutForm(ctx); };
}

}  // namespace velaro
