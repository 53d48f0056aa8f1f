// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Dictation of the word review page (听写记忆, tab 2): the learner hears each word of the queue
// and types it; the answer is judged exactly and revealed, a right word leaves the queue after
// 1.5 seconds, a wrong one goes to its end after 3.5 seconds.
#pragma once

#include "AnswerOutcome.h"
#include "ReviewMode.h"
#include "TypedAnswerDrill.h"

#include <QPointer>

class QLineEdit;
class QRadioButton;

namespace velaro {

class AccentBar;
class AnswerColumn;
class MarkedAnswerLabel;
class Timer;

class DictationMode : public ReviewMode {
    Q_OBJECT
public:
    explicit DictationMode(ReviewModeHost& page);

    void clearDisplay() override;
    void startRun(WordRun& run, const QStringList& order, bool resumed) override;
    void recordChanged() override;
    // The mode's button was pressed: the display option stored in TXie_Learn_Mode is selected.
    void enter();

    // The answer column: the result picture above sEdit1, the accent bar beneath it; more help
    // for typing goes into its layout. Its marked answer sits between the word and the strip.
    AnswerColumn* answerColumn() const { return answerColumn_; }

    // Result of the last typed answer: 1 right, 0 wrong.
    qint16 TXie_Jieguo = 0;

    QLabel* TXie_DispLabel = nullptr;
    QLabel* TXie_RomanLabel = nullptr;
    QLabel* TXie_ChineseLabel = nullptr;
    QRadioButton* TXie_sRadioButton1 = nullptr;  // 音标词意
    QRadioButton* TXie_sRadioButton2 = nullptr;  // 纯 词 意
    QRadioButton* TXie_sRadioButton3 = nullptr;  // 纯 听 力
    QLabel* TXie_JSLabel = nullptr;
    QLabel* TXie_RecCount_Label = nullptr;
    QToolButton* sSpeedButton12 = nullptr;  // 发 音
    // The parts of the answer column.
    QLineEdit* sEdit1 = nullptr;
    AccentBar* accentBar = nullptr;             // á à â ã ç … under the input
    MarkedAnswerLabel* markedAnswer = nullptr;  // a wrong answer against the word, marked
    QLabel* Image2 = nullptr;

    // The wait before the queue step after an answer, of the run in progress; gone with the run.
    QPointer<Timer> TXie_Timer;

public slots:
    void sSpeedButton12Click();
    void TXie_sRadioButtonClick(int option);
    void sEdit1KeyPress();
    void TXie_TimerTimer();

protected:
    // The mark of a typed answer and the word revealed: where a wrong answer is shown.
    void showJudgement(bool right);

private:
    void applyOption();
    void startWord(bool loading, bool resumed);
    void completion();
    bool shown() const;

    AnswerColumn* answerColumn_ = nullptr;
    TypedAnswerDrill answer_;  // the judgement of the current word
};

}  // namespace velaro
