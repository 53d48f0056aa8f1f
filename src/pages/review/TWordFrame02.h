// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word review page: the words of one lesson drilled in three modes. Recall (hear a word,
// recall it, uncover word and meaning, judge oneself), listen-and-choose (hear a word, pick its
// meaning or the word among four answers) and dictation (hear a word, type it, judged exactly).
// Unfinished work is left to the progress store when the page goes and offered again next time.
#pragma once

#include "StudyFrame.h"
#include "WordQueue.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace velaro {

class AccentBar;
class MarkedAnswerLabel;
class Query;
class Timer;

class TWordFrame02 : public StudyFrame {
    Q_OBJECT
public:
    TWordFrame02(AppContext& ctx, QWidget* parent);
    ~TWordFrame02() override;

    // --- StudyFrame
    void InitializationFrame() override;
    // The picker's lessonChosen: refill the parts, start again in recall.
    void lessonPicked(const QString& lesson);
    // Today's review across all lessons: the lesson menu's first entry ("今日复习（N）"), loaded
    // as a lesson is; empty when the course cannot be read.
    QString dueReviewEntry() const;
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
    void LearnWCQK(bool BZ);
    // The dictation answer column: the result picture above sEdit1, room beneath it.
    QVBoxLayout* dictationAnswerColumn() const { return dictationAnswer_; }
    // The word list, its queue step (LearnWCQK_BZ is queue().moving()) and the judged words.
    WordQueue& queue() { return queue_; }

    // Listen-and-choose helpers (positions are 1-based record numbers held as decimal text).
    // A copy of StrList without its first entry equal to ZC_RecLoc; WZ := the removed index.
    QStringList RemoveZQ_WZ(const QStringList& StrList, int ZC_RecLoc);
    // Removes a uniformly chosen entry and returns its number; WZ := its index.
    int GetCW_RecLoc(QStringList& StrList);
    static int Getint(int x);
    void ZQ_CW_CL(bool ZQ_Bz, QStringList& StrList1, QStringList& StrList2);

    // The meaning as shown: "[" + CiXing + "] " + CiYi, or CiYi alone without a part of speech.
    static QString meaningText(const QString& CiXing, const QString& CiYi);

    // Which image of the list each mode button shows: 0 plain, 1 active, 2 finished.
    int modeButtonImage(int mode) const { return modeImage_[qBound(0, mode - 1, 2)]; }
    // The active mode tab: 0 recall, 1 listen-and-choose, 2 dictation, 3 none yet.
    int activeTab() const;

    // --- fields
    int JGTime = 1;
    bool RandomOrder = false;
    bool Mute = false;
    int Tempo = 0;
    QString SoundCode;
    qint16 HX_DispBZ = 0;
    bool init_BZ = false;
    qint32 SpeakTimes = 1;
    int RecCount = 0;
    qint16 TXie_Jieguo = 0;
    int WZ = 0;
    QStringList WZStrList1;
    QStringList WZStrList2;
    QStringList TempStrlist;
    int ZQRec = 0;
    int ZQjs = 0;
    int CWjs = 0;
    bool JS_kz = false;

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
    // recall
    QLabel* HX_DispLabel = nullptr;
    QLabel* HX_RomanLabel = nullptr;
    QLabel* HX_ChineseLabel = nullptr;
    QLabel* HX_JSLabel = nullptr;
    QLabel* HX_RecCount_Label = nullptr;
    QToolButton* sSpeedButton11 = nullptr;  // 发 音
    QLabel* sLabel7 = nullptr;              // instruction
    QStackedWidget* sPageControl2 = nullptr;
    QToolButton* sSpeedButton8 = nullptr;   // 正 确
    QToolButton* sSpeedButton9 = nullptr;   // 错 误
    QToolButton* sSpeedButton10 = nullptr;  // 下一个
    // listen-and-choose
    QLabel* sPanel_DispTS = nullptr;
    QLabel* sLabel_TS = nullptr;
    QLabel* Image_A = nullptr;
    QLabel* Image_B = nullptr;
    QLabel* Image_C = nullptr;
    QLabel* Image_D = nullptr;
    QToolButton* sSpeedButton_A = nullptr;
    QToolButton* sSpeedButton_B = nullptr;
    QToolButton* sSpeedButton_C = nullptr;
    QToolButton* sSpeedButton_D = nullptr;
    QLabel* sLabel_A = nullptr;
    QLabel* sLabel_B = nullptr;
    QLabel* sLabel_C = nullptr;
    QLabel* sLabel_D = nullptr;
    QRadioButton* sRadioButton1 = nullptr;  // 选择词意
    QRadioButton* sRadioButton2 = nullptr;  // 选择单词
    QCheckBox* sCheckBox3 = nullptr;        // 提示内容
    QLabel* TXuan_JSLabel = nullptr;
    QLabel* TXuan_RecCount_Label = nullptr;
    QToolButton* sSpeedButton4 = nullptr;  // 发 音
    QLabel* sLabel_JS_ZQ = nullptr;
    QLabel* sLabel_JS_CW = nullptr;
    // dictation
    QLabel* TXie_DispLabel = nullptr;
    QLabel* TXie_RomanLabel = nullptr;
    QLabel* TXie_ChineseLabel = nullptr;
    QRadioButton* TXie_sRadioButton1 = nullptr;  // 音标词意
    QRadioButton* TXie_sRadioButton2 = nullptr;  // 纯 词 意
    QRadioButton* TXie_sRadioButton3 = nullptr;  // 纯 听 力
    QLabel* TXie_JSLabel = nullptr;
    QLabel* TXie_RecCount_Label = nullptr;
    QToolButton* sSpeedButton12 = nullptr;  // 发 音
    QLineEdit* sEdit1 = nullptr;
    AccentBar* accentBar = nullptr;             // á à â ã ç … under the dictation input
    MarkedAnswerLabel* markedAnswer = nullptr;  // a wrong answer against the word, marked
    QLabel* Image2 = nullptr;

    Timer* Timer1 = nullptr;      // load
    Timer* Timer_Hint = nullptr;  // lesson hint
    // The steps of the run in progress: created when a load starts the run, gone with it.
    QPointer<Timer> Timer_ABCD;       // next question
    QPointer<Timer> Timer2;           // pause after an answer
    QPointer<Timer> Timer3;           // marks the right answer after a wrong one
    QPointer<Timer> Timer4;           // end of a listen-and-choose run
    QPointer<Timer> TXie_Timer;       // pause after a typed answer
    Query* ABSQuery_DanCi = nullptr;  // the lesson's words in DanCi
    Query* ABSQuery_Temp = nullptr;   // WordTemp, the queue

public slots:
    void sSpeedButton1Click();
    void sSpeedButton2Click();
    void sSpeedButton3Click();
    void sSpeedButton8Click();
    void sSpeedButton9Click();
    void sSpeedButton10Click();
    void sSpeedButton11Click();
    void sSpeedButton4Click();
    void sSpeedButton12Click();
    void sSpeedButton_AClick() { answerClick(0); }
    void sSpeedButton_BClick() { answerClick(1); }
    void sSpeedButton_CClick() { answerClick(2); }
    void sSpeedButton_DClick() { answerClick(3); }
    void HX_DispLabelClick();
    void HX_RomanLabelClick();
    void HX_ChineseLabelClick();
    void sEdit1KeyPress();
    void Timer1Timer();
    void Timer_HintTimer();
    void Timer_ABCDTimer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void TXie_TimerTimer();
    void ABSQuery_TempAfterScroll();
    void sSpinEdit1Change();
    void sSpinEdit2Change();
    void sCheckBox1Click();
    void sCheckBox2Click();
    void sCheckBox3Click();
    void sTrackBar1Change();
    void sComboBox1Change();
    void sRadioButton1Click();
    void sRadioButton2Click();
    void TXie_sRadioButtonClick(int option);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startRun();
    AnswerOutcome dictationOutcome() const;
    // The mark of a typed answer and the word revealed: where a wrong answer is shown.
    void showDictationJudgement(bool right);
    void endRunSteps();
    void requestReload();
    void buildSettingsBar();
    void buildModeBar();
    void bindKeys();
    void buildRecallTab(QWidget* tab);
    void buildChooseTab(QWidget* tab);
    void buildDictationTab(QWidget* tab);
    void modeButtonPressed(int mode);
    void blankAllModes();
    void loadWords();
    QStringList queryAndBuild();
    bool resumeSaved(int mode);
    void startMode(const QStringList& order, bool resumed);
    void startRecallWord();
    void startDictationWord(bool loading, bool resumed);
    void applyDictationOption();
    void applyChooseOption(bool meaning);
    void blankQuestion();
    void clearMarks(bool hide);
    void answerClick(int place);
    void playCurrent();
    bool haveWord() const;
    QString currentMeaning() const;
    QString answerText(int position) const;
    QLabel* markLabel(int place) const;
    QLabel* answerLabel(int place) const;
    void setModeImages(int active);
    void showRecallAnswerButtons();

    QPixmap okMark_, noMark_;
    int modeImage_[3] = {0, 0, 0};
    bool resumedNullMeaning_ = false;  // a resumed dictation shows "无" for a missing meaning
    int questionAnswers_ = 0;          // answers laid out for the current question (up to 4)
    WordQueue queue_;
    QVBoxLayout* dictationAnswer_ = nullptr;
    bool typedBefore_ = false;  // the dictation word was answered once already
    bool wrongBefore_ = false;  // ... and wrongly before its last answer
    bool forgiven_ = false;     // right only because accents are ignored
};

}  // namespace velaro
