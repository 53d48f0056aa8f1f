// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VoicePages.h"

#include "DocumentReaderFrame.h"
#include "PageRegistry.h"
#include "SecondaryWindows.h"
#include "TPairFrame.h"
#include "TVoiceFrame2.h"
#include "TVoiceFrame3.h"
#include "TVoiceRepeatFrame.h"

namespace velaro {

// Adds six page classes to the registry, each as a template argument paired with a text key that
// spells the class name. The compiler does not check that pair, so a mistyped key still builds and
// registers the page under the wrong name.
void registerVoicePages(PageRegistry& pages, SecondaryWindows& windows) {
    Q_UNUSED(windows);
    pages.add<TVoiceFrame1>(QStringLiteral("TVoiceFrame1"));
    pages.add<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
    pages.add<TVoiceFrame3>(QStringLiteral("TVoiceFrame3"));
    pages.add<TPairFrame>(QStringLiteral("TPairFrame"));
    pages.add<TGrammarFrame>(QStringLiteral("TGrammarFrame"));
    pages.add<TVoiceRepeatFrame>(QStringLiteral("TVoiceRepeatFrame"));
}

}  // namespace velaro
