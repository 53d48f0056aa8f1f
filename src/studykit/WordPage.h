// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the two word drill pages (memorising and review) share, given the page's settings
// section: the lesson hint (Timer_Hint) and the lesson pointer after a finished lesson, the right
// and wrong prompt sounds under System/Sound_TS, and the lesson label kept within the settings
// strip as it is resized. GUI thread.
#pragma once

#include "StudyFrame.h"

#include <QString>

namespace velaro {

class Timer;
class WordQueue;

class WordPage : public StudyFrame {
    Q_OBJECT
public:
    WordPage(AppContext& ctx, QWidget* parent, QString section);

    // "WordCJ" or "WordFX".
    const QString& section() const { return section_; }

    // A right or wrong prompt sound (player 3), unless System/Sound_TS is off.
    void playPrompt(const QString& file);
    // The lesson hint half a second from now (after a finished lesson).
    void pointAtLesson();

    Timer* Timer_Hint = nullptr;  // the lesson hint: 2 s after opening, 0.5 s after a lesson

    // The mini word window has the reading player (true) or gave it back (false): the drill
    // waits, with its pending load and steps, and goes on where it was.
    void drillHeld(bool held);

public slots:
    void Timer_HintTimer();

protected:
    // The settings strip: the lesson label ends 5 px before its right edge, and the hint goes,
    // at every resize.
    void setSettingsStrip(QWidget* strip) { strip_ = strip; }
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The drill the mini word window holds: the page's word run and its load timer, which starts
    // again when the hold ends if it was running when the hold began.
    void setDrill(WordQueue& queue, Timer* load);
    // Whether the mini word window reads now (the page plays no word meanwhile).
    bool drillIsHeld() const { return drillHeld_; }
    // The shown step's own waits, held within the word run's hold and resumed before it.
    virtual void holdShownStep(bool held) { Q_UNUSED(held); }

private:
    QString section_;
    QWidget* strip_ = nullptr;
    WordQueue* drillQueue_ = nullptr;
    Timer* drillLoad_ = nullptr;
    bool drillHeld_ = false;
    bool loadHeld_ = false;
};

}  // namespace velaro
