// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the four modes of the word memorising page share: each mode is the widget of its tab
// sheet with its own controls, handlers and the timers it starts, over the page's word queue.
// The page enters a mode, starts its runs (each load) and hands it the record changes.
#pragma once

#include "WordModeHost.h"

#include <QFrame>
#include <QPixmap>
#include <QWidget>

class QLabel;

namespace velaro {

class AppContext;
class WordQueue;
class WordRun;

class WordMode : public QWidget {
    Q_OBJECT
public:
    WordMode(WordModeHost& page, const char* objectName);

    // Entering the mode (by its button): the displays of every mode are cleared first
    // (clearDisplay), then the entered mode sets up its options.
    virtual void clearDisplay() = 0;
    virtual void enter() {}
    // A load finished (fresh or resumed): the run's first word is shown.
    virtual void startRun(WordRun& run, bool resumed) = 0;
    // Another word became current while the mode shows.
    virtual void recordChanged() = 0;
    // The mode is left or its run ends: whatever it keeps waiting outside the run stops.
    virtual void endRun() {}
    // Another window has the reading player: what the mode times outside its run's timers waits
    // (the recall countdown keeps the seconds it had left).
    virtual void hold() {}
    virtual void resume() {}
    // The page opens (before its settings are read), closes (after its work was saved), and its
    // skin changes: what the mode holds outside its run (the recording panel of read-after).
    virtual void pageOpens() {}
    virtual void pageCloses() {}
    virtual void skinChanged() {}

protected:
    WordModeHost& page;
    AppContext& ctx;
    WordQueue& queue;
};

// The white display box of a mode.
QFrame* whitePanel(QWidget* parent, const char* name);
// A word-wrapped, centred label filling its band.
QLabel* bandLabel(QFrame* band, const char* name, const QFont& font, const QString& colour);
// The word, transcription and meaning bands: word and meaning take 35 % of the box's height
// each, the transcription the rest; `box` is laid out on every resize.
class WordBands : public QFrame {
public:
    WordBands(QWidget* parent, const char* name, const char* top, const char* middle,
              const char* bottom);
    QFrame* top;
    QFrame* middle;
    QFrame* bottom;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
// The right and wrong marks of an answer.
QPixmap markPixmap(bool right, int size);

}  // namespace velaro
