// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Read-after mode of the word memorising page (跟读记忆, sTabSheet2): one word at a time with its
// neighbours, the learner steps on by hand, marks a word as read aloud and records himself with
// the spectrum recording panel.
#pragma once

#include "WordMode.h"

#include <QStringList>

class QLabel;
class QPushButton;
class QToolButton;

namespace velaro {

class FrequencyRecordPanel;

class ReadAfterMode : public WordMode {
    Q_OBJECT
public:
    explicit ReadAfterMode(WordModeHost& page);
    ~ReadAfterMode() override;

    void clearDisplay() override;
    void enter() override;
    void pageOpens() override;
    void pageCloses() override;
    void skinChanged() override;
    void startRun(WordRun& run, bool resumed) override;
    void recordChanged() override;

    // Neighbour display: the words before and after position GD_RecNo of GD_RecCount.
    void YX_JX_Disp(int GD_RecNo, int GD_RecCount);

    // The words of the list in order, for the neighbours.
    QStringList GD_LearnStrList;

    QFrame* MainDispPanel = nullptr;
    QLabel* GD_YiXueLabel = nullptr;
    WordBands* sPanel11 = nullptr;  // LeaPanel, RomanPanel, ChinesePanel
    QLabel* GD_DispLabel = nullptr;
    QLabel* GD_RomanLabel = nullptr;
    QLabel* GD_ChineseLabel = nullptr;
    QLabel* GD_WeiXueLabel = nullptr;
    QFrame* CtrlPanel = nullptr;
    QLabel* GD_JSLabel = nullptr;
    QLabel* Image1 = nullptr;
    QToolButton* sSpeedButton15 = nullptr;  // 上一个
    QToolButton* sSpeedButton16 = nullptr;  // 下一个
    QToolButton* sSpeedButton17 = nullptr;  // 标记，已跟读
    QPushButton* sBitBtn7 = nullptr;        // 发 音
    // The recording panel, spectrum variant (its lists, slider and strip are its own members).
    FrequencyRecordPanel* recordPanel = nullptr;
    QPushButton* sSpeedButton13 = nullptr;  // 录 音 / 停 止 (the panel's record button)
    QPushButton* sSpeedButton14 = nullptr;  // 试 听 (the panel's listen button)

public slots:
    void sSpeedButton15Click();
    void sSpeedButton16Click();
    void sSpeedButton17Click();
    void sBitBtn7Click();

private:
    void clearLabels();
    void updateSteps();
    void showNeighbours();
};

}  // namespace velaro
