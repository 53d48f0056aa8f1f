// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mini word player: a small always-on-top strip that speaks the words of a lesson, one after
// another and endlessly, while the main window is hidden and the learner works elsewhere. Each
// word shows and sounds, its meaning follows a second later, it sounds SpeakTimes times with
// WordMini/JGTime seconds after each play, then the next word follows. Everything is steered
// from a popup menu on the strip. Created at start-up, hidden until the navigation shows it.
#pragma once

#include "AutoPlay.h"
#include "Module.h"
#include "StudyFrame.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;

namespace velaro {

class AppContext;
class Query;
class Timer;

class TMiniForm : public QWidget, public AutoSpeakCycle {
    Q_OBJECT
public:
    explicit TMiniForm(AppContext& ctx, QWidget* parent = nullptr);
    ~TMiniForm() override;

    // --- AutoSpeakCycle (the end of each word sound while AutoPlaying and the module is 8)
    Module autoSpeakModule() const override { return Module::MiniWords; }
    void decrementSpeakTimes() override { --SpeakTimes; }
    Timer& autoSpeakTimer() override { return *Timer4; }

    // Opens the popup menu at a screen point, its entries brought up to date first.
    void popupMenu(const QPoint& globalPos);
    // Moves the window back inside its screen where it sticks out (a smaller screen than where
    // it was left, or a drag past the edge).
    void keepWithinScreen();

    // --- fields
    int Tempo = 0;
    bool Mute = false;
    bool RandomOrder = false;
    qint16 SpeakTimes = 1;
    QString MiniLessonName;

    // --- controls
    QFrame* MinisPanel = nullptr;
    QFrame* GripPanel = nullptr;  // "+" at the left edge: drag the strip by it
    QLabel* LearnDisp_Label = nullptr;
    QLabel* ChineseDisp_Label = nullptr;

    QMenu* MiniForm_PopupMenu = nullptr;
    QAction* M_AutoPlay = nullptr;
    QAction* M_Stop = nullptr;
    QAction* N3 = nullptr;
    QMenu* LessonMenu = nullptr;  // "选择课程", put in while the window shows
    QActionGroup* LessonGroup = nullptr;
    QAction* N4 = nullptr;
    QAction* M_RandomOrder = nullptr;
    QAction* M_Mute = nullptr;
    QMenu* N5 = nullptr;
    QAction* M_Timers_Add = nullptr;
    QAction* M_Timers_Dec = nullptr;
    QAction* M_Timers = nullptr;
    QMenu* N8 = nullptr;
    QAction* M_JGTimer_Add = nullptr;
    QAction* M_JGTimer_Dec = nullptr;
    QAction* M_JGTimer = nullptr;
    QAction* N15 = nullptr;
    QAction* N16 = nullptr;

    Timer* Timer1 = nullptr;  // load
    Timer* Timer2 = nullptr;  // show and speak the word
    Timer* Timer3 = nullptr;  // show the meaning
    Timer* Timer4 = nullptr;  // next play
    Timer* Timer_Hint = nullptr;
    Query* ABSQuery_Word = nullptr;  // DanCi of the lesson
    Query* ABSQuery_Temp = nullptr;  // WordMini

public slots:
    void FormShow();
    void FormClose();
    void MiniForm_PopupMenuPopup();
    void M_AutoPlayClick();
    void M_StopClick();
    void M_RandomOrderClick();
    void M_MuteClick();
    void M_Timers_AddClick();
    void M_Timers_DecClick();
    void M_JGTimer_AddClick();
    void M_JGTimer_DecClick();
    void N16Click();
    void LessonItemClick(QAction* item);
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer() { autoSpeakStep(); }
    void Timer_HintTimer();
    void ABSQuery_TempAfterScroll();
    void ApplicationDeactivate();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // --- the steps of the reading cycle
    int speakTimesLeft() const override { return SpeakTimes; }
    void restartSpeakTimes() override;
    void speakItem() override { playCurrent(); }
    void nextItem() override;
    bool maySpeak() const override { return isVisible() && hasWords(); }

private:
    void buildStrip();
    void buildMenu();
    void fillLessonMenu();
    void readPlaySettings();
    void clearLabels();
    void loadWords();
    void playCurrent();
    bool hasWords() const;

    AppContext& ctx;
    // The mode of the main window's page before the strip took over, given back on closing.
    Module moduleBefore_ = Module::None;
    // Where the grip was pressed, relative to the window, during a drag.
    QPoint dragOffset_;
    bool dragging_ = false;
};

}  // namespace velaro
