// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Spelling mode of the word memorising page (拼写记忆, sTabSheet4): the learner hears each word
// of the queue and types it; the answer is judged exactly, a wrong word goes to the end of the
// queue after 3.5 seconds, a right one leaves it after 1.5 seconds.
#pragma once

#include "TypedAnswerDrill.h"
#include "WordMode.h"
#include "WordQueue.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velaro {

class AccentBar;
class AnswerColumn;
class MarkedAnswerLabel;
class Timer;

class SpellingMode : public WordMode {
    Q_OBJECT
public:
    explicit SpellingMode(WordModeHost& page);

    void clearDisplay() override;
    void enter() override;
    void startRun(WordRun& run, bool resumed) override;
    void recordChanged() override;

    // The column of the answer box: the result picture above sEdit1, the accent bar beneath it;
    // more help for typing goes into its layout. Its marked answer sits under the word.
    AnswerColumn* answerColumn() const { return answerColumn_; }

    // Result of the last answer: 0 wrong, 1 right.
    qint16 PX_Jieguo = 0;

    WordBands* sPanel82 = nullptr;  // sPanel83, sPanel90, sPanel92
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
    // The parts of the answer column.
    QLabel* Image2 = nullptr;
    QLineEdit* sEdit1 = nullptr;
    AccentBar* accentBar = nullptr;             // á à â ã ç … under the answer box
    MarkedAnswerLabel* markedAnswer = nullptr;  // a wrong answer against the word, marked
    // The wait before the queue step after an answer, of the run in progress; gone with the run.
    QPointer<Timer> PX_Timer;

public slots:
    void sSpeedButton12Click();
    void PX_sRadioButtonClick(int number);
    void sEdit1Enter();
    void PX_TimerTimer();

protected:
    // Shows the judgement of an answer: the mark, and the word revealed; the place where a wrong
    // answer is shown to the learner.
    void showJudgement(bool right);

private:
    void applyVisibility();
    void showWord();
    void completion();

    AnswerColumn* answerColumn_ = nullptr;
    TypedAnswerDrill answer_;  // the judgement of the current word
};

}  // namespace velaro
