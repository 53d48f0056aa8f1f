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

#include "WordModeHost.h"
#include "WordPage.h"

#include <array>

class QFrame;
class QLabel;
class QToolButton;

namespace velaro {

class BrowseMode;
class Query;
class ReadAfterMode;
class RecallMode;
class SpellingMode;
class WordMode;

class TWordFrame01 : public WordPage, public WordModeHost {
    Q_OBJECT
public:
    TWordFrame01(AppContext& ctx, QWidget* parent);
    ~TWordFrame01() override;

    // --- StudyFrame
    QString progressTable() const override { return QStringLiteral("UnFinishedWord1"); }
    std::optional<UnfinishedWork> unfinishedWork() const override;
    void releaseWork() override;
    void skinChanged(const Skin& skin) override;
    TeardownSteps teardownSteps() const override {
        return {.player2 = true, .discardRecording = true, .sweepTemp = true};
    }
    // The browse word, while browsing shows.
    FullScreenSource* fullScreenSource() override;

    // The mode shown (1 to 4), 0 before any mode was entered.
    int currentMode() const { return int(modeShown()); }
    // The mode whose tab shows (None before any mode was entered).
    MemoMode modeShown() const override;

    // The modes, each the widget of its tab sheet.
    BrowseMode* browse() const { return sTabSheet1; }
    ReadAfterMode* readAfter() const { return sTabSheet2; }
    RecallMode* recall() const { return sTabSheet3; }
    SpellingMode* spelling() const { return sTabSheet4; }

    // --- WordModeHost: what the modes use of the page
    // Plays the current word with the strip's speed and mute box (player 2).
    void playCurrent() override;
    // Shows the current word in the labels; "无" for a missing meaning right after a resume.
    void showWordTexts(QLabel* word, QLabel* roman, QLabel* meaning) override;
    // Ends the run in progress and loads the words again (Timer1).
    void requestReload() override;
    void enterMode(MemoMode which) override;
    QWidget* settingsStrip() const override;
    FullScreenDisplay* fullScreenWindow() const override { return fullScreenShowing(); }
    void openFullScreen() override;

    // --- controls: mode buttons and pages (the settings strip is WordPage's)
    QFrame* sPanel2 = nullptr;
    QToolButton* sSpeedButton1 = nullptr;
    QToolButton* sSpeedButton2 = nullptr;
    QToolButton* sSpeedButton3 = nullptr;
    QToolButton* sSpeedButton4 = nullptr;
    QFrame* sPanel3 = nullptr;
    BrowseMode* sTabSheet1 = nullptr;
    ReadAfterMode* sTabSheet2 = nullptr;
    RecallMode* sTabSheet3 = nullptr;
    SpellingMode* sTabSheet4 = nullptr;
    QWidget* sTabSheet5 = nullptr;  // shown before any mode was entered
    // queries
    Query* ABSQuery_Word_01 = nullptr;
    Query* ABSQuery_Temp = nullptr;  // the word queue's live query on WordTemp

public slots:
    void sSpeedButton1Click() { enterMode(MemoMode::Browse); }
    void sSpeedButton2Click() { enterMode(MemoMode::ReadAfter); }
    void sSpeedButton3Click() { enterMode(MemoMode::Recall); }
    void sSpeedButton4Click() { enterMode(MemoMode::Spelling); }
    void Timer1Timer() override;
    void ABSQuery_TempAfterScroll();
    // The picker's lessonChosen: the page's own part of a new lesson (refill, reload).
    void lessonPicked(const QString& lesson);

protected:
    void pageOpens() override;
    void settingsRead(int speakTimes) override;
    void openMode(int number) override { enterMode(MemoMode(number)); }
    void resumeAnswered(bool resumed) override;
    void holdShownStep(bool held) override;

private:
    void bindKeys();
    void buildSettingsStrip();
    void buildModeStrip();
    WordMode* mode(MemoMode which) const;
    std::array<WordMode*, 4> modes() const;
    void loadWords();
    void freshLoad(MemoMode which);
    void startRun(MemoMode which, bool resumed);

    bool resumedDisplay_ = false;  // the first word after a resume shows "无" for no meaning
};

}  // namespace velaro
