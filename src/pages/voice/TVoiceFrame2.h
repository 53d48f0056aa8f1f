// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The alphabet page: the 26 letters, each with its capital, small and name button, played in a
// female or a male voice on player 1 with the model's waveform in the upper strip of the
// recording panel, so that the learner can record himself and compare.
#pragma once

#include "RecordPanelPage.h"
#include "StudyFrame.h"

#include <QList>
#include <QString>

class QPushButton;
class QRadioButton;
class QFrame;

namespace velaro {

class Query;

class TVoiceFrame2 : public StudyFrame, public RecordPanelPage {
    Q_OBJECT
public:
    TVoiceFrame2(AppContext& ctx, QWidget* parent);
    ~TVoiceFrame2() override;

    // --- StudyFrame
    void InitializationFrame() override;
    TeardownSteps teardownSteps() const override {
        return {.player1 = true, .discardRecording = true, .sweepTemp = true};
    }
    void releaseWork() override;
    void skinChanged(const Skin& skin) override;

    // --- RecordPanelPage: the record button (the panel takes the other events)
    void sBitBtn2Click() override;

    // Plays one letter (any case) in the chosen voice.
    void SpeakVoice(const QString& LetterStr);
    void sBitBtn1Click();  // 朗 读
    void sBitBtn3Click();  // 试 听
    void sRadioButton1Click();
    void sRadioButton2Click();

    // --- controls
    QFrame* sPanel1 = nullptr;              // letter grid
    QList<QPushButton*> letterButtons;      // every button of the grid, captioned or not
    QRadioButton* sRadioButton1 = nullptr;  // 女声发音
    QRadioButton* sRadioButton2 = nullptr;  // 男声发音
    QPushButton* sBitBtn1 = nullptr;        // 朗 读
    QPushButton* sBitBtn2 = nullptr;        // 录 音
    QPushButton* sBitBtn3 = nullptr;        // 试 听
    Query* ABSQuery1 = nullptr;

    // The button with this objectName ("sSpeedButton8"), null when none.
    QPushButton* letterButton(const QString& name) const;

private:
    void buildGrid();
    void buildRecordPanel();
    void bindKeys();
};

}  // namespace velaro
