// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a mode of the word memorising page may ask of its page, and no more: the context and the
// word queue, whether the page initialises and which mode shows, the current word's texts and
// sounds, the lesson and the steps after a finished run, and for browsing the settings strip and
// the full-screen window. TWordFrame01 implements it. GUI thread.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace velaro {

class AppContext;
class FullScreenDisplay;
class FullScreenSource;
class WordQueue;

// The page's modes, numbered as their buttons, their tabs (less one) and the current module code.
enum class MemoMode { None = 0, Browse = 1, ReadAfter = 2, Recall = 3, Spelling = 4 };

class WordModeHost {
public:
    virtual ~WordModeHost() = default;

    virtual AppContext& context() const = 0;
    virtual WordQueue& queue() = 0;
    // Where the modes' tabs live, and the parent of their messages.
    virtual QWidget* modePages() const = 0;
    virtual QWidget* messageParent() = 0;

    // init_BZ: the page fills its controls or loads; handlers store nothing.
    virtual bool initialising() const = 0;
    virtual MemoMode modeShown() const = 0;

    // The current word: its texts into the labels ("无" for a missing meaning right after a
    // resume), its sound with the strip's speed and mute box; a right or wrong prompt sound.
    virtual void showWordTexts(QLabel* word, QLabel* roman, QLabel* meaning) = 0;
    virtual void playCurrent() = 0;
    virtual void playPrompt(const QString& file) = 0;

    // The lesson, and what follows a finished run: a reload, the lesson hint, another mode.
    virtual QString lesson() const = 0;
    virtual void requestReload() = 0;
    virtual void pointAtLesson() = 0;
    virtual void enterMode(MemoMode mode) = 0;

    // Browsing: the settings strip (disabled while it reads) and the full-screen window.
    virtual QWidget* settingsStrip() const = 0;
    virtual FullScreenSource& fullScreenItem() = 0;
    virtual FullScreenDisplay* fullScreenWindow() const = 0;
    virtual QString fullScreenLesson() const = 0;
    virtual void openFullScreen() = 0;
};

}  // namespace velaro
