// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordPanelPage.h"

#include "AudioPlayer.h"
#include "RecordPanel.h"

namespace velaro {

void RecordPanelPage::beginModelSound(AudioPlayer& player, const QString& item) {
    recordPanel->DrawWaveForm_BZ = true;
    player.stopSound(1);
    player.closeSound(1);
    if (item != LetterStrFull) recordPanel->clearStrip(false);
    recordPanel->clearStrip(true);
    LetterStrFull = item;
}

void RecordPanelPage::setTotalWavePeaks(int peaks) {
    recordPanel->m_nTotalWavePeaks = peaks;
}

bool RecordPanelPage::drawWaveFormUpper() const {
    return recordPanel->DrawWaveForm_BZ;
}

QSize RecordPanelPage::waveStripSize(bool upper) const {
    return recordPanel->stripSize(upper);
}

void RecordPanelPage::setFullWaveform(const QImage& image, bool upper) {
    recordPanel->setFullWaveform(image, upper);
}

void RecordPanelPage::setRecordingGauge(int ms) {
    recordPanel->setRecordingGauge(ms);
}

}  // namespace velaro
