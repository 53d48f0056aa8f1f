// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AllPages.h"

#include <QtGlobal>

#ifdef VELARO_HAVE_TEXT_PAGES
#include "TextPages.h"
#endif
#ifdef VELARO_HAVE_WORDS_PAGES
#include "WordsPages.h"
#endif
#ifdef VELARO_HAVE_REVIEW_PAGES
#include "ReviewPages.h"
#endif
#ifdef VELARO_HAVE_VOICE_PAGES
#include "VoicePages.h"
#endif
#ifdef VELARO_HAVE_EXPORT_PAGES
#include "ExportPages.h"
#endif

namespace velaro {

// Each block registers one page library and is compiled only if its macro is defined; without the
// macro, that library's pages are left out with no error here.
void registerAllPages(PageRegistry& pages, SecondaryWindows& windows) {
    // With no page macro defined, nothing below uses the parameters; this avoids unused-parameter
    // warnings in such a build.
    Q_UNUSED(pages);
    Q_UNUSED(windows);
#ifdef VELARO_HAVE_TEXT_PAGES
    registerTextPages(pages, windows);
#endif
#ifdef VELARO_HAVE_WORDS_PAGES
    registerWordsPages(pages, windows);
#endif
#ifdef VELARO_HAVE_REVIEW_PAGES
    registerReviewPages(pages, windows);
#endif
#ifdef VELARO_HAVE_VOICE_PAGES
    registerVoicePages(pages, windows);
#endif
#ifdef VELARO_HAVE_EXPORT_PAGES
    // The include above sits under the same macro, so both conditions must change together.
    registerExportPages(pages, windows);
#endif
}

}  // namespace velaro
