// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word review page: the words of one lesson drilled in three modes. Recall (hear a word,
// recall it, uncover word and meaning, judge oneself), listen-and-choose (hear a word, pick its
// meaning or the word among four answers) and dictation (hear a word, type it, judged exactly).
// The page holds the settings bar, the mode buttons, loading and resuming and the word queue;
// each mode is its own class (the widget of its tab). Unfinished work is left to the progress
// store when the page goes and offered again next time.
#pragma once

#include "LessonPicker.h"
#include "ReviewModeHost.h"
#include "WordPage.h"

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QToolButton;

namespace velaro {

class ChoiceAnswers;
class DictationMode;
class ListenChooseMode;
class Query;
class ReviewMode;
class ReviewRecallMode;

class TWordFrame02 : public WordPage, public ReviewModeHost {
    Q_OBJECT
public:
    TWordFrame02(AppContext& ctx, QWidget* parent);
    ~TWordFrame02() override;

    // --- StudyFrame
    // The picker's lessonChosen: refill the parts, start again in recall.
    void lessonPicked(const QString& lesson);
    // Today's review across all lessons: the lesson menu's first entry ("今日复习（N）", N counted
    // as the menu opens, not offered while N is 0), loaded as a lesson is; no entry when the
    // course cannot be read. Its pick is stored as WordFX/TodayReview.
    LessonPicker::LeadingEntry dueReviewEntry() const;
    static inline const QString kDueReviewLesson = QStringLiteral("今日复习");
    QString progressTable() const override { return QStringLiteral("UnFinishedWord2"); }
    std::optional<UnfinishedWork> unfinishedWork() const override;
    void releaseWork() override;
    TeardownSteps teardownSteps() const override { return {.player2 = true, .sweepTemp = true}; }

    // The word parts of a lesson ("单词1" ...) followed by "全部内容"; empty for an unknown name.
    static QStringList wordPartItems(const QString& lesson);
    // The queue step of recall and dictation: true deletes the current word, false moves it to
    // the end of the queue and makes the first word current.
    void LearnWCQK(bool BZ) override;
    // A uniformly random integer 0 .. x-1: the shuffled order and the listen-and-choose draws.
    static int Getint(int x);

    // The meaning as shown: "[" + CiXing + "] " + CiYi, or CiYi alone without a part of speech.
    static QString meaningText(const QString& CiXing, const QString& CiYi);

    using ReviewTab = velaro::ReviewTab;
    ReviewTab tabShown() const override;
    // The active tab's index (0 to 3), as the progress store counts modes.
    int activeTab() const { return int(tabShown()); }

    // The modes, each the widget of its tab.
    ReviewRecallMode* recall() const { return recall_; }
    ListenChooseMode* choose() const { return choose_; }
    DictationMode* dictation() const { return dictation_; }

    // --- what the modes use of the page (the word list is queue(): its queue step, LearnWCQK_BZ
    // as queue().moving(), the number of words of the run, RecCount, as queue().count())
    void enterTab(ReviewTab tab) override;
    // A record change is a new word to show: not while a word moves, only in browse state.
    bool followsRecordChange() const override;
    // The current word's meaning as shown.
    QString currentMeaning() const override;
    // The course's words as listen-and-choose answers while the page is on today's review
    // (read once); empty on a lesson, whose questions draw from the run's words.
    const ChoiceAnswers& courseAnswers() override;
    // Word sounds (player 2) with the bar's speed and mute box: the current word, or a code.
    void playCurrent() override;
    void playWord(const QString& soundCode) override;
    void stopWordSound() override;
    // The right and wrong marks (48 px) the modes show.
    const QPixmap& rightMark() const override { return okMark_; }
    const QPixmap& wrongMark() const override { return noMark_; }
    // Ends the run in progress and loads the words again (Timer1).
    void requestReload() override;

    // --- fields (the strip's are WordPage's)
    qint32 SpeakTimes = 1;

    // --- controls: the marks on the settings bar, the mode bar (the bar itself is WordPage's)
    QLabel* Image_OK = nullptr;
    QLabel* Image_NO = nullptr;
    // the mode bar
    QToolButton* sSpeedButton1 = nullptr;  // 回想记忆
    QToolButton* sSpeedButton2 = nullptr;  // 听选记忆
    QToolButton* sSpeedButton3 = nullptr;  // 听写记忆

    Query* ABSQuery_DanCi = nullptr;  // the lesson's words in DanCi
    Query* ABSQuery_Temp = nullptr;   // WordTemp, the queue

public slots:
    void sSpeedButton1Click();
    void sSpeedButton2Click();
    void sSpeedButton3Click();
    void Timer1Timer() override;
    void ABSQuery_TempAfterScroll();

protected:
    void settingsRead(int speakTimes) override;
    void openMode(int number) override;

private:
    void startRun(const QStringList& order, bool resumed);
    void endRunSteps();
    void buildSettingsBar();
    void buildModeBar();
    void bindKeys();
    ReviewMode* activeMode() const;
    void modeButtonPressed(int mode);
    void loadWords();
    QStringList queryAndBuild();
    bool resumeSaved(ReviewTab tab);
    // Today's review keeps the words due when it was picked (or the page opened on it): every
    // run of it, a "go on" or "start again" included, drills those. False when none is due.
    bool takeDueWords();

    QList<WordKey> dueWords_;
    std::unique_ptr<ChoiceAnswers> courseAnswers_;
    bool haveDueWords_ = false;
    QPixmap okMark_, noMark_;
    ReviewRecallMode* recall_ = nullptr;
    ListenChooseMode* choose_ = nullptr;
    DictationMode* dictation_ = nullptr;
};

}  // namespace velaro
