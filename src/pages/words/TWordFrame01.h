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
#include "WordModeHost.h"
#include "WordPage.h"
#include "WordQueue.h"

#include <QIcon>
#include <QString>
#include <array>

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

class TWordFrame01 : public WordPage, public FullScreenSource, public WordModeHost {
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
    QString fullScreenLesson() const override;  // also WordModeHost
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
    int currentMode() const { return int(modeShown()); }
    // The mode whose tab shows (None before any mode was entered).
    MemoMode modeShown() const override;
    // The picture a mode button shows: 0 normal, 1 current mode, 2 finished.
    int modePicture(int mode) const;

    // The modes, each the widget of its tab sheet.
    BrowseMode* browse() const { return sTabSheet1; }
    ReadAfterMode* readAfter() const { return sTabSheet2; }
    RecallMode* recall() const { return sTabSheet3; }
    SpellingMode* spelling() const { return sTabSheet4; }

    // --- WordModeHost: what the modes use of the page
    AppContext& context() const override { return ctx; }
    WordQueue& queue() override { return queue_; }
    QWidget* modePages() const override;
    QWidget* messageParent() override { return this; }
    bool initialising() const override { return init_BZ; }
    // Plays the current word with the strip's speed and mute box (player 2).
    void playCurrent() override;
    // A right or wrong prompt sound, unless System/Sound_TS is off.
    void playPrompt(const QString& file) override { WordPage::playPrompt(file); }
    // Shows the current word in the labels; "无" for a missing meaning right after a resume.
    void showWordTexts(QLabel* word, QLabel* roman, QLabel* meaning) override;
    QString lesson() const override { return Lesson; }
    // Ends the run in progress and loads the words again (Timer1).
    void requestReload() override;
    void enterMode(MemoMode which) override;
    QWidget* settingsStrip() const override;
    FullScreenSource& fullScreenItem() override { return *this; }
    // The lesson hint half a second from now (after a finished lesson).
    void pointAtLesson() override { WordPage::pointAtLesson(); }
    FullScreenDisplay* fullScreenWindow() const override { return fullScreenShowing(); }
    void openFullScreen() override;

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
    Query* ABSQuery_Word_01 = nullptr;
    Query* ABSQuery_Temp = nullptr;  // the word queue's live query on WordTemp

public slots:
    void sSpeedButton1Click() { enterMode(MemoMode::Browse); }
    void sSpeedButton2Click() { enterMode(MemoMode::ReadAfter); }
    void sSpeedButton3Click() { enterMode(MemoMode::Recall); }
    void sSpeedButton4Click() { enterMode(MemoMode::Spelling); }
    void Timer1Timer();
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
    void holdShownStep(bool held) override;

private:
    void bindKeys();
    void buildSettingsStrip();
    void buildModeStrip();
    WordMode* mode(MemoMode which) const;
    std::array<WordMode*, 4> modes() const;
    void loadWords();
    bool resumeCheck(MemoMode which);
    void freshLoad(MemoMode which);
    void startRun(MemoMode which, bool resumed);
    void setModePictures(int current, bool allFinished);
    void writeResumeKeys(bool withRecordWZ);

    // The grades of the judged words; the queue reports to it.
    ReviewRecorder recorder_;
    WordQueue queue_;
    bool resumedDisplay_ = false;  // the first word after a resume shows "无" for no meaning
    QIcon modeIcons_[4][3];
    int modePictures_[4] = {0, 0, 0, 0};
};

}  // namespace velaro
