// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The phonetic-symbols page: a grid of letters and letter groups; a click fills the row of seven
// pronunciation buttons with the symbols the letter can stand for and plays the first. Playing a
// symbol shows it large, shows how the sound is formed, lists sample words that play on a click
// and draws the model's waveform, so that the learner can record himself and compare.
#pragma once

#include "RecordPanelPage.h"
#include "StudyFrame.h"

#include <QList>
#include <QString>

class QLabel;
class QTreeWidget;
class QPushButton;
class QFrame;
class QTextBrowser;

namespace velaro {

class Query;

class TVoiceFrame3 : public StudyFrame, public RecordPanelPage {
    Q_OBJECT
public:
    TVoiceFrame3(AppContext& ctx, QWidget* parent);
    ~TVoiceFrame3() override;

    // One symbol a grid button offers: its caption as stored and its code.
    struct Variant {
        const char16_t* symbol;
        const char* code;
    };
    // The symbols of a grid button by its objectName ("sSpeedButton2"); empty for the buttons
    // without caption.
    static QList<Variant> variantsOf(const QString& gridButton);

    // --- StudyFrame
    void InitializationFrame() override;
    TeardownSteps teardownSteps() const override {
        return {.player1 = true, .discardRecording = true, .sweepTemp = true};
    }
    void releaseWork() override;
    void skinChanged(const Skin& skin) override;

    // --- RecordPanelPage: the record button (the panel takes the other events)
    void sBitBtn2Click() override;

    // Plays one symbol by its code; BZ has no effect.
    void SpeakVoice(const QString& LetterStr, bool BZ = false);
    void gridButtonClick(QPushButton* button);
    void pronunciationButtonClick(QPushButton* button);
    void sListView1Click();
    void sBitBtn1Click();  // 朗 读

    // --- controls
    QFrame* sPanel1 = nullptr;          // symbol grid
    QList<QPushButton*> gridButtons;    // sSpeedButtonN, captioned or not
    QList<QPushButton*> SPB;            // SPB_01 .. SPB_07
    QTextBrowser* RichView1 = nullptr;  // formation note
    QTreeWidget* sListView1 = nullptr;  // 词例
    QLabel* Disp_sPanel = nullptr;      // the symbol, large
    QPushButton* sBitBtn1 = nullptr;    // 朗 读
    QPushButton* sBitBtn2 = nullptr;    // 录 音
    QPushButton* sBitBtn3 = nullptr;    // 试 听
    Query* ABSQuery1 = nullptr;         // Phonetic
    Query* ABSQuery2 = nullptr;         // WordSample

    // The code a pronunciation button plays (its hint text), empty when it has none.
    static QString codeOf(const QPushButton* button);
    QPushButton* gridButton(const QString& name) const;

private:
    void buildGrid();
    void buildSide();
    void buildRecordPanel();
    void bindKeys();
};

}  // namespace velaro
