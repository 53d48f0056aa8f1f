// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The alphabet and phonetic-symbol pages both hand the splash window's waveform and recorder
// events to their recording panel.
#pragma once

#include "StudyFrame.h"

#include <QString>

namespace velaro {

class AudioPlayer;
class RecordPanel;

class RecordPanelPage : public PronunciationPage {
public:
    void setTotalWavePeaks(int peaks) override;
    bool drawWaveFormUpper() const override;
    QSize waveStripSize(bool upper) const override;
    void setFullWaveform(const QImage& image, bool upper) override;
    void setRecordingGauge(int ms) override;

    // Before the model sound of `item` (a letter, a symbol code) plays on player 1: the player
    // emptied, the model's strip cleared, and the recording's strip too when the item changes.
    void beginModelSound(AudioPlayer& player, const QString& item);

    RecordPanel* recordPanel = nullptr;
    QString LetterStrFull;  // the item whose model sound was played last
};

}  // namespace velaro
