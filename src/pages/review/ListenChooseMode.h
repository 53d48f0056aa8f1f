// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Listen-and-choose of the word review page (听选记忆, tab 1): the learner hears a word and picks
// its meaning (选择词意) or, from its meaning, the word (选择单词) among four answers A to D. The
// words stay in WordTemp; the mode asks positions: a right answer takes the question off the
// pending list, a wrong one puts it last, and the run ends when every word was answered right
// once.
#pragma once

#include "ChoiceRound.h"
#include "ReviewMode.h"

#include <QPointer>

class QCheckBox;
class QRadioButton;

namespace velaro {

class Timer;

class ListenChooseMode : public ReviewMode {
    Q_OBJECT
public:
    explicit ListenChooseMode(ReviewModeHost& page);

    void clearDisplay() override;
    void startRun(WordRun& run, const QStringList& order, bool resumed) override;
    void endRun() override;
    // Every mode button selects 选择词意 and applies its display (a change reloads).
    void selectMeaningOption();

    // The rules of the run (positions, draws, the right place, the booking of an answer).
    const ChoiceRound& round() const { return round_; }
    // Shows a booked answer: the prompt sound, the 完成 count, and the next question or the end
    // of the run timed.
    void ZQ_CW_CL(const ChoiceRound::Booking& booking);

private:
    ChoiceRound round_;

public:
    QString SoundCode;  // the sound of the current question
    // The run's fields, as the rules hold them.
    QStringList& WZStrList1 = round_.WZStrList1;    // pending positions; the first is the question
    QStringList& WZStrList2 = round_.WZStrList2;    // every position of the run
    QStringList& TempStrlist = round_.TempStrlist;  // the distractor pool of the question
    int& ZQRec = round_.ZQRec;                      // place of the right answer, 0..3 for A..D
    int& ZQjs = round_.ZQjs;                        // right answers of the run
    int& CWjs = round_.CWjs;                        // wrong answers of the run
    bool& JS_kz = round_.JS_kz;                     // an answer is awaited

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

    // The steps of the run in progress: created when a load starts the run, gone with it.
    QPointer<Timer> Timer_ABCD;  // lays out the next question
    QPointer<Timer> Timer2;      // pause after an answer
    QPointer<Timer> Timer3;      // marks the right answer after a wrong one
    QPointer<Timer> Timer4;      // end of the run

public slots:
    void sSpeedButton_AClick() { answerClick(0); }
    void sSpeedButton_BClick() { answerClick(1); }
    void sSpeedButton_CClick() { answerClick(2); }
    void sSpeedButton_DClick() { answerClick(3); }
    void sSpeedButton4Click();
    void sRadioButton1Click();
    void sRadioButton2Click();
    void sCheckBox3Click();
    void Timer_ABCDTimer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();

private:
    void answerClick(int place);
    void applyOption(bool meaning);
    void blankQuestion();
    void clearMarks(bool hide);
    void resetTallies();
    QString answerText(int position) const;
    QLabel* markLabel(int place) const;
    QLabel* answerLabel(int place) const;
};

}  // namespace velaro
