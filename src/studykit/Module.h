// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The codes of the live study mode (CurrentModule). The code says which mode is live, not which
// page: the word memorising and the word review pages both use 1 to 3.
#pragma once

#include "Settings.h"

#include <QString>
#include <QtGlobal>

namespace velaro {

enum class Module : qint32 {
    None = 0,
    WordMode1 = 1,  // first mode of a word page (memorising: browse; review: recall)
    WordMode2 = 2,
    WordMode3 = 3,
    WordMode4 = 4,  // spelling, on the memorising page only
    MiniWords = 8,  // the mini word window's automatic cycle
    Sentences = 9,  // the sentence page
};

// The pause (JGTime) that paces the automatic cycle of a module; null for the modules without
// such a cycle.
inline const config::IntSetting* autoSpeakInterval(Module m) {
    switch (m) {
        case Module::WordMode1:
            return &config::WordCJ.JGTime;
        case Module::MiniWords:
            return &config::WordMini.JGTime;
        case Module::Sentences:
            return &config::Text.JGTime;
        default:
            return nullptr;
    }
}

// Whether the full-screen window serves the study page while this module is live.
inline bool servedByFullScreen(Module m) {
    return m == Module::WordMode1 || m == Module::Sentences;
}

}  // namespace velaro
