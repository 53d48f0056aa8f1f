// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sentence study page: the sentences of one lesson text with their translations in a grid,
// the current sentence large above it, its sound on demand, and the automatic reading cycle that
// plays every sentence SpeakTimes times with JGTime seconds after each play, optionally looping.
// The full-screen window shows its current sentence and drives it as a FullScreenSource.
#pragma once

#include "AutoPlay.h"
#include "BrowseButtons.h"
#include "StudyFrame.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTableView;
class QToolButton;

namespace velaro {

class Query;
class QueryTableModel;
class FullScreenDisplay;
class Timer;

class TTextFrame01 : public StudyFrame, public AutoSpeakCycle, public FullScreenSource {
    Q_OBJECT
public:
    TTextFrame01(AppContext& ctx, QWidget* parent);
    ~TTextFrame01() override;

    // --- StudyFrame
    void InitializationFrame() override;
    TeardownSteps teardownSteps() const override { return {.player2 = true, .sweepTemp = true}; }
    void releaseWork() override;
    FullScreenSource* fullScreenSource() override { return this; }

    // --- FullScreenSource
    QString fullScreenLesson() const override { return Lesson; }
    QString fullScreenText() const override;
    QString fullScreenMeaning() const override;
    int fullScreenPosition() const override;
    int fullScreenCount() const override;
    void fullScreenPlayCurrent() override { playCurrent(); }
    void fullScreenStartAutoPlay() override { sBitBtn1Click(); }
    void fullScreenStop() override { sBitBtn3Click(); }
    void fullScreenPrevious() override { sBitBtn4Click(); }
    void fullScreenNext() override { sBitBtn5Click(); }
    void fullScreenFirst() override;

    // --- AutoSpeakCycle (the end of each sound while AutoPlaying)
    Module autoSpeakModule() const override { return Module::Sentences; }
    void decrementSpeakTimes() override { --SpeakTimes; }
    Timer& autoSpeakTimer() override { return *Timer_AutoSpeak; }

    // Refills the text-part list for a lesson and selects its first item; a name outside the
    // twenty lessons leaves it empty.
    void ListLearnNR(const QString& LessonStr);

    // --- fields
    bool init_BZ = false;
    qint32 SpeakTimes = 1;
    int JGTime = 1;
    bool Loop = false;
    bool Mute = false;
    int Tempo = 0;

    // --- controls
    QFrame* sPanel1 = nullptr;        // settings bar
    QSpinBox* sSpinEdit1 = nullptr;   // 发音次数
    QSpinBox* sSpinEdit2 = nullptr;   // 间隔时间
    QCheckBox* sCheckBox1 = nullptr;  // 循环播放
    QCheckBox* sCheckBox2 = nullptr;  // 关闭声音
    QSlider* sTrackBar1 = nullptr;    // 朗读速度
    QComboBox* sComboBox1 = nullptr;  // 学习内容
    QFrame* sPanel4 = nullptr;        // display panel
    QLabel* LL_DispLabel = nullptr;
    QLabel* LL_ChineseLabel = nullptr;
    QFrame* sPanel5 = nullptr;             // button bar
    QPushButton* sBitBtn1 = nullptr;       // play
    QPushButton* sBitBtn2 = nullptr;       // pause
    QPushButton* sBitBtn3 = nullptr;       // stop
    QPushButton* sBitBtn4 = nullptr;       // previous
    QPushButton* sBitBtn5 = nullptr;       // next
    QLabel* LL_JSPanel = nullptr;          // counter
    QToolButton* sSpeedButton5 = nullptr;  // 全屏
    QWidget* TabSheet1 = nullptr;          // the grid's sheet
    QTableView* DBGridEh1 = nullptr;
    Timer* Timer1 = nullptr;             // load
    Timer* Timer_AutoSpeak = nullptr;    // pause of the automatic cycle
    Timer* Timer_Hint = nullptr;         // lesson hint
    Query* ABSQuery_Scene_01 = nullptr;  // KeWen
    Query* ABSQuery_Temp = nullptr;      // TextTemp, shown in the grid
    QueryTableModel* DataSource1 = nullptr;

    // Slots named after the control and the event.
public slots:
    void sBitBtn1Click();
    void sBitBtn2Click();
    void sBitBtn3Click();
    void sBitBtn4Click();
    void sBitBtn5Click();
    void sSpeedButton5Click();
    void Timer1Timer();
    void Timer_AutoSpeakTimer() { autoSpeakStep(); }
    void Timer_HintTimer();
    void ABSQuery_TempAfterScroll();
    void DBGridEh1CellClick();
    void sSpinEdit1Change();
    void sSpinEdit2Change();
    void sCheckBox1Click();
    void sCheckBox2Click();
    void sTrackBar1Change();
    void sComboBox1Change();
    // The picker's lessonChosen: the page's own part of a new lesson (refill, reload).
    void lessonPicked(const QString& lesson);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // --- the steps of the reading cycle
    int speakTimesLeft() const override { return SpeakTimes; }
    void restartSpeakTimes() override;
    void speakItem() override { playCurrent(); }
    void nextItem() override;

private:
    void buildSettingsBar();
    void buildDisplayPanel();
    void buildButtonBar();
    void buildGrid();
    void loadSentences();
    void setSourceQuery();
    void playCurrent();
    void showCurrentRow();
    QString counterText() const;
    void focusAfterButton();
    void layoutSettingsBar();
    void sizeGridColumns();
    void mirrorToFullScreen(bool withLesson);
    bool gridSheetShown() const;

    BrowseButtons browse_;  // the play bar's common work
};

}  // namespace velaro
