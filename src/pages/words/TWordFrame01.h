// The word memorising page: the words of one lesson (or one part of it) loaded into MEMORY's
// WordTemp and drilled in four modes - browse with automatic speaking, read-after with the
// learner's own recording, word-by-word recall against a countdown, and spelling. In recall and
// spelling WordTemp is a queue that empties as words are mastered; what is left is kept for the
// next visit by the progress store. The full-screen window shows the browse word.
#pragma once

#include "BrowseButtons.h"
#include "StudyFrame.h"

#include <QIcon>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace velaro {

class Query;
class QueryTableModel;
class RecordPanel;
class FullScreenDisplay;
class Timer;

class TWordFrame01 : public StudyFrame, public AutoSpeakCycle, public FullScreenSource {
    Q_OBJECT
public:
    TWordFrame01(AppContext& ctx, QWidget* parent);
    ~TWordFrame01() override;

    // --- StudyFrame
    void InitializationFrame() override;
    QString lessonTable() const override { return QStringLiteral("D_Lesson"); }
    void lessonPicked(const QString& lesson) override;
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
    void fullScreenStartAutoPlay() override { sBitBtn1Click(); }
    void fullScreenStop() override;
    void fullScreenPrevious() override { sBitBtn4Click(); }
    void fullScreenNext() override { sBitBtn5Click(); }
    void fullScreenFirst() override;

    // --- AutoSpeakCycle
    void decrementSpeakTimes() override { --SpeakTimes; }
    Timer& autoSpeakTimer() override { return *Timer_AutoSpeak; }

    // Refills the content box for a lesson and selects its first item.
    void ListLearnNR(const QString& LessonStr);
    // Neighbour display of read-after mode.
    void YX_JX_Disp(int GD_RecNo, int GD_RecCount);

    // The meaning as shown: CiYi, or "[CiXing] CiYi" when the part of speech is known.
    static QString meaningText(const QString& ciXing, bool ciXingNull, const QString& ciYi);
    // The spelling answer as judged: blanks and control characters cut from both ends.
    static QString trimmedAnswer(const QString& text);

    // The mode shown (1 to 4), 0 before any mode was entered.
    int currentMode() const;
    // The picture a mode button shows: 0 normal, 1 current mode, 2 finished.
    int modePicture(int mode) const;

    // --- fields
    bool init_BZ = false;
    int JGTime = 1;
    bool RandomOrder = false;
    bool Mute = false;
    int Tempo = 0;
    int RecCount = 0;
    qint64 Old_Time = 0;
    int ZC_QS_Time = 15;
    bool ZC_PX_LearnWCQK_BZ = false;
    qint16 PX_Jieguo = 0;
    qint32 SpeakTimes = 1;
    QStringList GD_LearnStrList;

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
    QWidget* sTabSheet1 = nullptr;
    QWidget* sTabSheet2 = nullptr;
    QWidget* sTabSheet3 = nullptr;
    QWidget* sTabSheet4 = nullptr;
    QWidget* sTabSheet5 = nullptr;
    // browse
    QFrame* sPanel4 = nullptr;
    QLabel* LL_DispLabel = nullptr;
    QLabel* LL_ChineseLabel = nullptr;
    QFrame* sPanel5 = nullptr;
    QPushButton* sBitBtn1 = nullptr;
    QPushButton* sBitBtn2 = nullptr;
    QPushButton* sBitBtn3 = nullptr;
    QPushButton* sBitBtn4 = nullptr;
    QPushButton* sBitBtn5 = nullptr;
    QLabel* LL_JSPanel = nullptr;
    QToolButton* sSpeedButton5 = nullptr;
    QTableView* DBGridEh1 = nullptr;
    QueryTableModel* DataSource1 = nullptr;
    // read-after
    QFrame* MainDispPanel = nullptr;
    QLabel* GD_YiXueLabel = nullptr;
    QFrame* sPanel11 = nullptr;
    QFrame* LeaPanel = nullptr;
    QFrame* RomanPanel = nullptr;
    QFrame* ChinesePanel = nullptr;
    QLabel* GD_DispLabel = nullptr;
    QLabel* GD_RomanLabel = nullptr;
    QLabel* GD_ChineseLabel = nullptr;
    QLabel* GD_WeiXueLabel = nullptr;
    QFrame* CtrlPanel = nullptr;
    QLabel* GD_JSLabel = nullptr;
    QLabel* Image1 = nullptr;
    QToolButton* sSpeedButton15 = nullptr;
    QToolButton* sSpeedButton16 = nullptr;
    QToolButton* sSpeedButton17 = nullptr;
    QPushButton* sBitBtn7 = nullptr;
    // the recording panel, spectrum variant (its lists, slider and strip are its own members)
    RecordPanel* recordPanel = nullptr;
    QPushButton* sSpeedButton13 = nullptr;  // 录 音 / 停 止 (the panel's record button)
    QPushButton* sSpeedButton14 = nullptr;  // 试 听 (the panel's listen button)
    // recall
    QFrame* sPanel49 = nullptr;
    QFrame* sPanel50 = nullptr;
    QFrame* sPanel52 = nullptr;
    QFrame* sPanel54 = nullptr;
    QLabel* ZC_DispLabel = nullptr;
    QLabel* ZC_RomanLabel = nullptr;
    QLabel* ZC_ChineseLabel = nullptr;
    QFrame* sPanel32 = nullptr;
    QRadioButton* ZC_sRadioButton1 = nullptr;
    QRadioButton* ZC_sRadioButton2 = nullptr;
    QRadioButton* ZC_sRadioButton3 = nullptr;
    QFrame* sPanel43 = nullptr;
    QLabel* sLabel7 = nullptr;
    QStackedWidget* sPageControl2 = nullptr;
    QToolButton* sSpeedButton6 = nullptr;   // 记 得
    QToolButton* sSpeedButton7 = nullptr;   // 不记得
    QToolButton* sSpeedButton8 = nullptr;   // 正 确
    QToolButton* sSpeedButton9 = nullptr;   // 错 误
    QToolButton* sSpeedButton10 = nullptr;  // 下一个
    QLabel* ZC_JSLabel = nullptr;
    QLabel* ZC_RecCount_Label = nullptr;
    QPushButton* sSpeedButton11 = nullptr;  // 发 音
    // spelling
    QFrame* sPanel82 = nullptr;
    QFrame* sPanel83 = nullptr;
    QFrame* sPanel90 = nullptr;
    QFrame* sPanel92 = nullptr;
    QLabel* PX_DispLabel = nullptr;
    QLabel* PX_RomanLabel = nullptr;
    QLabel* PX_ChineseLabel = nullptr;
    QFrame* sPanel67 = nullptr;
    QRadioButton* PX_sRadioButton1 = nullptr;
    QRadioButton* PX_sRadioButton2 = nullptr;
    QRadioButton* PX_sRadioButton3 = nullptr;
    QLabel* PX_JSLabel = nullptr;
    QLabel* PX_RecCount_Label = nullptr;
    QPushButton* sSpeedButton12 = nullptr;  // 发 音
    QLabel* Image2 = nullptr;
    QLineEdit* sEdit1 = nullptr;
    // timers and queries
    Timer* Timer1 = nullptr;
    Timer* Timer_AutoSpeak = nullptr;
    Timer* Timer_Hint = nullptr;
    Timer* ZC_JSTimer = nullptr;
    Timer* PX_Timer = nullptr;
    Query* ABSQuery_Word_01 = nullptr;
    Query* ABSQuery_Temp = nullptr;

public slots:
    void sSpeedButton1Click() { enterMode(1); }
    void sSpeedButton2Click() { enterMode(2); }
    void sSpeedButton3Click() { enterMode(3); }
    void sSpeedButton4Click() { enterMode(4); }
    void sBitBtn1Click();
    void sBitBtn2Click();
    void sBitBtn3Click();
    void sBitBtn4Click();
    void sBitBtn5Click();
    void sSpeedButton5Click();
    void DBGridEh1CellClick();
    void Timer1Timer();
    void Timer_AutoSpeakTimer();
    void Timer_HintTimer();
    void ABSQuery_TempAfterScroll();
    void sComboBox1Change();
    void sCheckBox1Click();
    void sCheckBox2Click();
    void sSpinEdit1Change();
    void sSpinEdit2Change();
    void sTrackBar1Change();
    void SelLessonLabelClick();
    // read-after
    void sSpeedButton15Click();
    void sSpeedButton16Click();
    void sSpeedButton17Click();
    void sBitBtn7Click();
    // recall
    void ZC_JSTimerTimer();
    void sSpeedButton6Click();
    void sSpeedButton7Click();
    void sSpeedButton8Click();
    void sSpeedButton9Click();
    void sSpeedButton10Click();
    void sSpeedButton11Click();
    void ZC_sRadioButtonClick(int number);
    // spelling
    void sSpeedButton12Click();
    void PX_sRadioButtonClick(int number);
    void sEdit1Enter();
    void PX_TimerTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSettingsStrip();
    void buildModeStrip();
    void buildBrowsePage();
    void buildReadAfterPage();
    void buildRecallPage();
    void buildSpellingPage();
    void enterMode(int mode);
    void clearDisplays();
    void loadWords();
    bool resumeCheck(int mode);
    void resumeQueue(int mode);
    void freshLoad(int mode);
    void setSourceQuery();
    void firstDisplay(int mode, bool resumed);
    void browseFirstDisplay();
    void browseRecordChange();
    void readAfterFirstDisplay(bool resumed);
    void readAfterRecordChange();
    void recallShow(bool playIt);
    void spellingFirstDisplay(bool fresh);
    void spellingRecordChange();
    void queueStep(bool learned);
    void removeLastWord();
    void endRunSteps();
    void requestReload();
    void recallCompletion();
    void spellingCompletion();
    void startCountdown();
    void applyRecallVisibility();
    void applySpellingVisibility();
    void showWordTexts(QLabel* word, QLabel* roman, QLabel* meaning);
    void playCurrent();
    void playPrompt(const QString& file);
    void updateReadAfterSteps();
    void focusAfterButton();
    void setModePictures(int current, bool allFinished);
    void sizeGridColumns();
    void sizeBands(QFrame* box, QFrame* top, QFrame* middle, QFrame* bottom);
    void writeResumeKeys(bool withRecordWZ);
    QString recordText() const;
    int recordsLeft() const;

    BrowseButtons browse_;         // the browse mode's play bar
    bool resumedDisplay_ = false;  // the first word after a resume shows "无" for no meaning
    QIcon modeIcons_[4][3];
    int modePictures_[4] = {0, 0, 0, 0};
};

}  // namespace velaro
