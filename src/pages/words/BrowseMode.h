// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Browse mode of the word memorising page (浏览记忆, sTabSheet1): the word and its meaning above
// the play bar and the word grid; 播 放 speaks the words one after another, each SpeakTimes
// times with JGTime seconds after each end of sound, and starts again after the last word. The
// full-screen window shows the browse word and steps it through the mode's own buttons.
#pragma once

#include "AutoPlay.h"
#include "BrowseButtons.h"
#include "StudyHost.h"
#include "WordMode.h"

class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace velaro {

class QueryTableModel;
class Timer;

class BrowseMode : public WordMode, public AutoSpeakCycle, public FullScreenSource {
    Q_OBJECT
public:
    explicit BrowseMode(WordModeHost& page);

    void clearDisplay() override;
    void startRun(WordRun& run, bool resumed) override;
    void recordChanged() override;
    void endRun() override;

    // The position line after a load.
    void showPosition(int count);

    // --- FullScreenSource: the word and meaning on show, the play bar's buttons
    QString fullScreenLesson() const override;
    QString fullScreenText() const override;
    QString fullScreenMeaning() const override;
    int fullScreenPosition() const override;
    int fullScreenCount() const override;
    void fullScreenPlayCurrent() override;
    void fullScreenStartAutoPlay() override { sBitBtn1Click(); }
    void fullScreenStop() override;
    void fullScreenPrevious() override { sBitBtn4Click(); }
    void fullScreenNext() override { sBitBtn5Click(); }
    void fullScreenFirst() override;

    // --- AutoSpeakCycle (automatic speaking; the end of each sound counts SpeakTimes down)
    Module autoSpeakModule() const override { return Module::WordMode1; }
    void decrementSpeakTimes() override { --SpeakTimes; }
    Timer& autoSpeakTimer() override { return *Timer_AutoSpeak; }

    // The plays left of the current word in automatic speaking.
    qint32 SpeakTimes = 1;

    QFrame* sPanel4 = nullptr;
    QLabel* LL_DispLabel = nullptr;
    QLabel* LL_ChineseLabel = nullptr;
    QFrame* sPanel5 = nullptr;
    QPushButton* sBitBtn1 = nullptr;  // 播 放 / 继续
    QPushButton* sBitBtn2 = nullptr;  // 暂 停
    QPushButton* sBitBtn3 = nullptr;  // 停 止
    QPushButton* sBitBtn4 = nullptr;  // 上一个
    QPushButton* sBitBtn5 = nullptr;  // 下一个
    QLabel* LL_JSPanel = nullptr;
    QToolButton* sSpeedButton5 = nullptr;  // 全屏
    QTableView* DBGridEh1 = nullptr;
    QueryTableModel* DataSource1 = nullptr;
    // The pause after each end of sound; it belongs to the automatic cycle, which outlives a run
    // only while it plays (every run stops it first).
    Timer* Timer_AutoSpeak = nullptr;

    // The play bar back to its resting state (a mode button never leaves the strip locked).
    void resetPlayBar();

public slots:
    void sBitBtn1Click();
    void sBitBtn2Click();
    void sBitBtn3Click();
    void sBitBtn4Click();
    void sBitBtn5Click();
    void sSpeedButton5Click();
    void DBGridEh1CellClick();
    void Timer_AutoSpeakTimer() { autoSpeakStep(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // --- the steps of the reading cycle
    int speakTimesLeft() const override { return SpeakTimes; }
    void restartSpeakTimes() override;
    void speakItem() override;
    void nextItem() override;

private:
    void sizeGridColumns();
    QString positionText() const;
    void focusAfterButton();

    BrowseButtons browse_;
};

}  // namespace velaro
