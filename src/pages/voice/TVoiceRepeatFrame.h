// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The follow-reading page: the words of one lesson or the sentences of one lesson text, one item
// at a time with its transcription and meaning, in lesson or random order. The page plays the
// item's model sound; the learner records himself after it on the spectrum panel and listens to
// the recording. Moving to another item discards the recording; playing a sound never does.
#pragma once

#include "StudyFrame.h"

#include <QList>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace velaro {

class Query;
namespace config {
struct TextSetting;
}
class FrequencyRecordPanel;
class Timer;

class TVoiceRepeatFrame : public StudyFrame {
    Q_OBJECT
public:
    TVoiceRepeatFrame(AppContext& ctx, QWidget* parent);
    ~TVoiceRepeatFrame() override;

    // --- StudyFrame
    void InitializationFrame() override;
    // Words come from the word lessons, sentences from the text lessons.
    TeardownSteps teardownSteps() const override {
        return {.player2 = true, .discardRecording = true, .sweepTemp = true};
    }
    void releaseWork() override;
    void skinChanged(const Skin& skin) override;

    // The height of the first and third display rows for a display panel of this height (0.34
    // of it, halves to even); the middle row takes the rest.
    static int outerRowHeight(int panelHeight);

    // --- fields
    bool init_BZ = false;
    bool RandomOrder = false;
    qint16 LearnContent = 0;  // 0 words, 1 texts
    int Tempo = 0;

    // --- controls
    QFrame* sPanel1 = nullptr;                    // settings bar
    QSpinBox* sSpinEdit1 = nullptr;               // 发音次数 (not used on this page)
    QSpinBox* sSpinEdit2 = nullptr;               // 间隔时间 (not used on this page)
    QCheckBox* sCheckBox1 = nullptr;              // 随机顺序
    QCheckBox* sCheckBox2 = nullptr;              // 关闭声音 (not used on this page)
    QSlider* sTrackBar1 = nullptr;                // 朗读速度
    QRadioButton* sRadioButton1 = nullptr;        // 单词
    QRadioButton* sRadioButton2 = nullptr;        // 课文
    QFrame* sPanel107 = nullptr;                  // display
    QLabel* FD_DispLabel = nullptr;               // the Portuguese item
    QLabel* FD_RomanLabel = nullptr;              // its transcription
    QLabel* FD_ChineseLabel = nullptr;            // its meaning or translation
    QLabel* FD_JSPanel = nullptr;                 // counter, with previous and next at its edges
    QPushButton* sSpeedButton3 = nullptr;         // 上一个
    QPushButton* sSpeedButton4 = nullptr;         // 下一个
    QPushButton* sSpeedButton11 = nullptr;        // 发 音
    QPushButton* sSpeedButton1 = nullptr;         // 录 音 (the panel's record button)
    QPushButton* sSpeedButton2 = nullptr;         // 试 听 (the panel's listen button)
    FrequencyRecordPanel* recordPanel = nullptr;  // bottom bar
    Timer* Timer1 = nullptr;                      // load
    Timer* Timer_Hint = nullptr;                  // lesson hint
    Query* ABSQuery_Word_Lesson = nullptr;        // DanCi or KeWen of the lesson
    Query* ABSQuery_Temp = nullptr;               // WordTextTemp

public slots:
    void Timer1Timer();
    void Timer_HintTimer();
    void ABSQuery_TempAfterScroll();
    void sSpeedButton3Click();
    void sSpeedButton4Click();
    void sSpeedButton11Click();
    void sCheckBox1Click();
    void sTrackBar1Change();
    void sRadioButton1Click();
    void sRadioButton2Click();
    // The picker's lessonChosen: the page reloads.
    void lessonPicked(const QString& lesson);
    // The lesson list and key of the words or texts choice, and its stored lesson shown.
    void followContentChoice(const config::TextSetting& lesson);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSettingsBar();
    void buildDisplay();
    void buildBottomBar();
    void layoutDisplay();
    void loadItems();
    bool wordsChosen() const;
    void clearDisplay();
    void showCurrentRow();
    void showCounterAndButtons();
    void playCurrent(bool mute);
    void contentChosen(qint16 content, const config::TextSetting& lesson);
};

}  // namespace velaro
