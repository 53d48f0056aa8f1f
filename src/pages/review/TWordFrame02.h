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
#include "ReviewRecorder.h"
#include "WordPage.h"
#include "WordQueue.h"

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace velaro {

class ChoiceAnswers;
class DictationMode;
class ListenChooseMode;
class Query;
class ReviewMode;
class ReviewRecallMode;
class Timer;

class TWordFrame02 : public WordPage, public ReviewModeHost {
    Q_OBJECT
public:
    TWordFrame02(AppContext& ctx, QWidget* parent);
    ~TWordFrame02() override;

    // --- StudyFrame
    void InitializationFrame() override;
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

    // Refills 学习内容 for a lesson and selects its first item; empty for an unknown lesson.
    void ListLearnNR(const QString& LessonStr);
    // The word parts of a lesson ("单词1" ...) followed by "全部内容"; empty for an unknown name.
    static QStringList wordPartItems(const QString& lesson);
    // The queue step of recall and dictation: true deletes the current word, false moves it to
    // the end of the queue and makes the first word current.
    void LearnWCQK(bool BZ) override;
    // A uniformly random integer 0 .. x-1: the shuffled order and the listen-and-choose draws.
    static int Getint(int x);

    // The meaning as shown: "[" + CiXing + "] " + CiYi, or CiYi alone without a part of speech.
    static QString meaningText(const QString& CiXing, const QString& CiYi);

    // Which image of the list each mode button shows: 0 plain, 1 active, 2 finished.
    int modeButtonImage(int mode) const { return modeImage_[qBound(0, mode - 1, 2)]; }
    using ReviewTab = velaro::ReviewTab;
    ReviewTab tabShown() const override;
    // The active tab's index (0 to 3), as the progress store counts modes.
    int activeTab() const { return int(tabShown()); }

    // The modes, each the widget of its tab.
    ReviewRecallMode* recall() const { return recall_; }
    ListenChooseMode* choose() const { return choose_; }
    DictationMode* dictation() const { return dictation_; }

    // --- what the modes use of the page
    AppContext& context() const override { return ctx; }
    QWidget* modePages() const override;
    QWidget* messageParent() override { return this; }
    bool initialising() const override { return init_BZ; }
    QString lesson() const override { return Lesson; }
    QString lessonLine() const override;
    void enterTab(ReviewTab tab) override;
    void playPrompt(const QString& file) override { WordPage::playPrompt(file); }
    void pointAtLesson() override { WordPage::pointAtLesson(); }
    // The word list, its queue step (LearnWCQK_BZ is queue().moving()), the number of words of
    // the run (RecCount is queue().count()) and the judged words.
    WordQueue& queue() override { return queue_; }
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

    // --- fields
    int JGTime = 1;
    bool RandomOrder = false;
    bool Mute = false;
    int Tempo = 0;
    bool init_BZ = false;
    qint32 SpeakTimes = 1;

    // --- controls: the settings bar
    QFrame* sPanel1 = nullptr;
    QSpinBox* sSpinEdit1 = nullptr;   // 发音次数
    QSpinBox* sSpinEdit2 = nullptr;   // 间隔时间
    QCheckBox* sCheckBox1 = nullptr;  // 随机顺序
    QCheckBox* sCheckBox2 = nullptr;  // 关闭声音
    QSlider* sTrackBar1 = nullptr;    // 朗读速度
    QComboBox* sComboBox1 = nullptr;  // 学习内容
    QLabel* Image_OK = nullptr;
    QLabel* Image_NO = nullptr;
    // the mode bar
    QToolButton* sSpeedButton1 = nullptr;  // 回想记忆
    QToolButton* sSpeedButton2 = nullptr;  // 听选记忆
    QToolButton* sSpeedButton3 = nullptr;  // 听写记忆
    QStackedWidget* sPageControl1 = nullptr;

    Timer* Timer1 = nullptr;          // load
    Query* ABSQuery_DanCi = nullptr;  // the lesson's words in DanCi
    Query* ABSQuery_Temp = nullptr;   // WordTemp, the queue

public slots:
    void sSpeedButton1Click();
    void sSpeedButton2Click();
    void sSpeedButton3Click();
    void Timer1Timer();
    void ABSQuery_TempAfterScroll();
    void sSpinEdit1Change();
    void sSpinEdit2Change();
    void sCheckBox1Click();
    void sCheckBox2Click();
    void sTrackBar1Change();
    void sComboBox1Change();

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
    void setModeImages(int active);
    // Today's review keeps the words due when it was picked (or the page opened on it): every
    // run of it, a "go on" or "start again" included, drills those. False when none is due.
    bool takeDueWords();

    QList<WordKey> dueWords_;
    std::unique_ptr<ChoiceAnswers> courseAnswers_;
    bool haveDueWords_ = false;
    QPixmap okMark_, noMark_;
    int modeImage_[3] = {0, 0, 0};
    // The grades of the judged words; the queue reports to it.
    ReviewRecorder recorder_;
    WordQueue queue_;
    ReviewRecallMode* recall_ = nullptr;
    ListenChooseMode* choose_ = nullptr;
    DictationMode* dictation_ = nullptr;
};

}  // namespace velaro
