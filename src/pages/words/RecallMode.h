// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Word-by-word recall of the word memorising page (逐词记忆, sTabSheet3): each word of the queue
// is heard and shown as the option chooses; the learner has 15 seconds to say whether he
// remembers it, checks himself, and a word not known goes to the end of the queue until every
// word was known once.
#pragma once

#include "RecallDrill.h"
#include "WordMode.h"

#include <QPointer>

class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace velaro {

class Timer;

class RecallMode : public WordMode {
    Q_OBJECT
public:
    explicit RecallMode(WordModeHost& page);

    void clearDisplay() override;
    void enter() override;
    void startRun(WordRun& run, bool resumed) override;
    void recordChanged() override;
    void hold() override;
    void resume() override;

    // The rules of the drill: the state of the word, its prompt, the countdown (Old_Time,
    // ZC_QS_Time).
    const RecallDrill& drill() const { return drill_; }

    WordBands* sPanel49 = nullptr;  // sPanel50, sPanel52, sPanel54
    QLabel* ZC_DispLabel = nullptr;
    QLabel* ZC_RomanLabel = nullptr;
    QLabel* ZC_ChineseLabel = nullptr;
    QFrame* sPanel32 = nullptr;
    QRadioButton* ZC_sRadioButton1 = nullptr;
    QRadioButton* ZC_sRadioButton2 = nullptr;
    QRadioButton* ZC_sRadioButton3 = nullptr;
    QFrame* sPanel43 = nullptr;
    QLabel* sLabel7 = nullptr;
    QStackedWidget* sPageControl2 = nullptr;  // 0 ask, 1 check, 2 repeat
    QToolButton* sSpeedButton6 = nullptr;     // 记 得
    QToolButton* sSpeedButton7 = nullptr;     // 不记得
    QToolButton* sSpeedButton8 = nullptr;     // 正 确
    QToolButton* sSpeedButton9 = nullptr;     // 错 误
    QToolButton* sSpeedButton10 = nullptr;    // 下一个
    QLabel* ZC_JSLabel = nullptr;
    QLabel* ZC_RecCount_Label = nullptr;
    QPushButton* sSpeedButton11 = nullptr;  // 发 音
    // The countdown ticks (100 ms) of the run in progress; gone with the run.
    QPointer<Timer> ZC_JSTimer;

public slots:
    void ZC_JSTimerTimer();
    void sSpeedButton6Click();
    void sSpeedButton7Click();
    void sSpeedButton8Click();
    void sSpeedButton9Click();
    void sSpeedButton10Click();
    void sSpeedButton11Click();
    void ZC_sRadioButtonClick(int number);

private:
    void ask();
    void showWord(bool playIt);
    void startCountdown();
    void stopCountdown();
    void revealForRepeat();
    void applyVisibility();
    void completion();
    // The page and prompt of the drill's state.
    void showState();

    RecallDrill drill_;
};

}  // namespace velaro
