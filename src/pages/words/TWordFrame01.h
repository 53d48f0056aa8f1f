// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word memorising page: the words of one lesson (or one part of it) loaded into MEMORY's
// WordTemp and drilled in four modes - browse with automatic speaking, read-after with the
// learner's own recording, word-by-word recall against a countdown, and spelling. The page holds
// the settings strip, the mode buttons and the word queue; each mode is its own class (the
// widget of its tab sheet). In recall and spelling WordTemp is a queue that empties as words are
// mastered; what is left is kept for the next visit by the progress store. The full-screen
// window shows the browse word.
#pragma once

#include "ReviewRecorder.h"
#include "StudyFrame.h"
#include "WordQueue.h"

#include <QIcon>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace velaro {

class BrowseMode;
class Query;
class ReadAfterMode;
class RecallMode;
class SpellingMode;
class Timer;
class WordMode;

class TWordFrame01 : public StudyFrame, public FullScreenSource {
    Q_OBJECT
public:
    TWordFrame01(AppContext& ctx, QWidget* parent);
    ~TWordFrame01() override;

    // --- StudyFrame
    void InitializationFrame() override;
    QString progressTable() const override { return QStringLiteral("UnFinishedWord1"); }
    std::optional<UnfinishedWork> unfinishedWork() const override;
    void releaseWork() override;
    void skinChanged(const Skin& skin) override;
    TeardownSteps teardownSteps() const override {
        return {.player2 = true, .discardRecording = true, .sweepTemp = true};
    }
    FullScreenSource* fullScreenSource() override { return this; }

    // --- FullScreenSource (the browse word)
    QString fullScreenLesson() const override;
    QString fullScreenText() const override;
    QString fullScreenMeaning() const override;
    int fullScreenPosition() const override;
    int fullScreenCount() const override;
    void fullScreenPlayCurrent() override { playCurrent(); }
    void fullScreenStartAutoPlay() override;
    void fullScreenStop() override;
    void fullScreenPrevious() override;
    void fullScreenNext() override;
    void fullScreenFirst() override;

    // Refills the content box for a lesson and selects its first item.
    void ListLearnNR(const QString& LessonStr);

    // The mode shown (1 to 4), 0 before any mode was entered.
    int currentMode() const;
    // The picture a mode button shows: 0 normal, 1 current mode, 2 finished.
    int modePicture(int mode) const;

    // The modes, each the widget of its tab sheet.
    BrowseMode* browse() const { return sTabSheet1; }
    ReadAfterMode* readAfter() const { return sTabSheet2; }
    RecallMode* recall() const { return sTabSheet3; }
    SpellingMode* spelling() const { return sTabSheet4; }

    // --- what the modes use of the page
    AppContext& context() const { return ctx; }
    WordQueue& queue() { return queue_; }
    // Plays the current word with the strip's speed and mute box (player 2).
    void playCurrent();
    // A right or wrong prompt sound, unless System/Sound_TS is off.
    void playPrompt(const QString& file);
    // Shows the current word in the labels; "无" for a missing meaning right after a resume.
    void showWordTexts(QLabel* word, QLabel* roman, QLabel* meaning);
    // Ends the run in progress and loads the words again (Timer1).
    void requestReload();
    // The mini word window has the reading player (true) or gave it back (false): the drill
    // waits, with its pending load and steps, and goes on where it was.
    void drillHeld(bool held);
    // The lesson hint half a second from now (after a finished lesson).
    void pointAtLesson();
    FullScreenDisplay* fullScreenWindow() const { return fullScreenShowing(); }
    void openFullScreen();

    // --- fields
    bool init_BZ = false;
    int JGTime = 1;
    bool RandomOrder = false;
    bool Mute = false;
    int Tempo = 0;

    // --- controls: settings strip
    QFrame* sPanel1 = nullptr;
    QComboBox* sComboBox1 = nullptr;
    QSpinBox* sSpinEdit1 = nullptr;
    QSpinBox* sSpinEdit2 = nullptr;
    QSlider* sTrackBar1 = nullptr;
    QCheckBox* sCheckBox1 = nullptr;  // 随机顺序
    QCheckBox* sCheckBox2 = nullptr;  // 关闭声音
    // mode buttons
    QFrame* sPanel2 = nullptr;
    QToolButton* sSpeedButton1 = nullptr;
    QToolButton* sSpeedButton2 = nullptr;
    QToolButton* sSpeedButton3 = nullptr;
    QToolButton* sSpeedButton4 = nullptr;
    QFrame* sPanel3 = nullptr;
    QStackedWidget* sPageControl1 = nullptr;
    BrowseMode* sTabSheet1 = nullptr;
    ReadAfterMode* sTabSheet2 = nullptr;
    RecallMode* sTabSheet3 = nullptr;
    SpellingMode* sTabSheet4 = nullptr;
    QWidget* sTabSheet5 = nullptr;  // shown before any mode was entered
    // timers and queries
    Timer* Timer1 = nullptr;
    Timer* Timer_Hint = nullptr;
    Query* ABSQuery_Word_01 = nullptr;
    Query* ABSQuery_Temp = nullptr;  // the word queue's live query on WordTemp

public slots:
    void sSpeedButton1Click() { enterMode(1); }
    void sSpeedButton2Click() { enterMode(2); }
    void sSpeedButton3Click() { enterMode(3); }
    void sSpeedButton4Click() { enterMode(4); }
    void Timer1Timer();
    void Timer_HintTimer();
    void ABSQuery_TempAfterScroll();
    void sComboBox1Change();
    void sCheckBox1Click();
    void sCheckBox2Click();
    void sSpinEdit1Change();
    void sSpinEdit2Change();
    void sTrackBar1Change();
    // The picker's lessonChosen: the page's own part of a new lesson (refill, reload).
    void lessonPicked(const QString& lesson);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindKeys();
    void buildSettingsStrip();
    void buildModeStrip();
    WordMode* mode(int number) const;
    void enterMode(int mode);
    void loadWords();
    bool resumeCheck(int mode);
    void freshLoad(int mode);
    void startRun(int mode, bool resumed);
    void setModePictures(int current, bool allFinished);
    void writeResumeKeys(bool withRecordWZ);

    // The grades of the judged words; the queue reports to it.
    ReviewRecorder recorder_;
    WordQueue queue_;
    bool resumedDisplay_ = false;  // the first word after a resume shows "无" for no meaning
    QIcon modeIcons_[4][3];
    int modePictures_[4] = {0, 0, 0, 0};
    bool drillHeld_ = false;
    bool loadHeld_ = false;
};

}  // namespace velaro
