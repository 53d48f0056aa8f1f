// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recall of the word review page (回想记忆, tab 0): the learner hears each word of the queue,
// recalls it, uncovers the word and its meaning and judges himself; a known word leaves the
// queue, another goes to its end after the learner has read it aloud.
#pragma once

#include "ReviewMode.h"

class QStackedWidget;

namespace velaro {

class ReviewRecallMode : public ReviewMode {
    Q_OBJECT
public:
    explicit ReviewRecallMode(ReviewModeHost& page);

    void clearDisplay() override;
    void startRun(WordRun& run, const QStringList& order, bool resumed) override;
    void recordChanged() override;
    // The mode's button was pressed: the first instruction, no answer buttons.
    void enter();
    // Uncovers the word and its meaning at once (the M key).
    void uncoverWordAndMeaning();

    // How many of the two hidden items (word, meaning) were uncovered for the current word.
    qint16 HX_DispBZ = 0;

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

public slots:
    void HX_DispLabelClick();
    void HX_RomanLabelClick();
    void HX_ChineseLabelClick();
    void sSpeedButton8Click();
    void sSpeedButton9Click();
    void sSpeedButton10Click();
    void sSpeedButton11Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void blankWord();
    void startWord();
    void uncover(QLabel* label, const QString& text);
    void showAnswerButtons();
};

}  // namespace velaro
