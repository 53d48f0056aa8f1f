// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a mode of the word memorising page may ask of its page beyond what every word drill asks
// (ModeHost): which mode shows, the current word's texts, another mode, and for browsing the
// settings strip and the full-screen window. TWordFrame01 implements it. GUI thread.
#pragma once

#include "ModeHost.h"

class QLabel;
class QWidget;

namespace velaro {

class FullScreenDisplay;

// The page's modes, numbered as their buttons, their tabs (less one) and the current module code.
enum class MemoMode { None = 0, Browse = 1, ReadAfter = 2, Recall = 3, Spelling = 4 };

class WordModeHost : public virtual ModeHost {
public:
    virtual MemoMode modeShown() const = 0;

    // The current word's texts into the labels ("无" for a missing meaning right after a
    // resume); no transcription label in browsing.
    virtual void showWordTexts(QLabel* word, QLabel* roman, QLabel* meaning) = 0;
    virtual void enterMode(MemoMode mode) = 0;

    // Browsing: the settings strip (disabled while it reads) and the full-screen window, which
    // shows the browse word while it is open.
    virtual QWidget* settingsStrip() const = 0;
    virtual FullScreenDisplay* fullScreenWindow() const = 0;
    virtual void openFullScreen() = 0;
};

}  // namespace velaro
