// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordPanelPage.h"

#include "AudioPlayer.h"
#include "AudioRecorder.h"
#include "RecordPanel.h"

namespace velaro {

namespace {

// A recording ends by itself once it is longer than this.
constexpr int kLongestRecordingMs = 3500;

}  // namespace

void RecordPanelPage::listenToEngine(QObject& page, AudioPlayer& player, AudioRecorder& recorder) {
    QObject::connect(&player, &AudioPlayer::waveformAnalysisStopped, &page,
                     [this, &player](Player which, int peaks, int) {
                         if (which == Player::Pronunciation) waveformAnalysed(player, peaks);
                     });
    QObject::connect(&recorder, &AudioRecorder::recordingDuration, &page,
                     [this](int ms) { recordingDuration(ms); });
    QObject::connect(
        &recorder, &AudioRecorder::recordingFinalizationDone, &page,
        [this, &player, &recorder](int result) { recordingFinished(player, recorder, result); });
}

void RecordPanelPage::beginModelSound(AudioPlayer& player, const QString& item) {
    recordPanel->setDrawingModel(true);
    player.stopSound(Player::Pronunciation);
    player.closeSound(Player::Pronunciation);
    if (item != LetterStrFull) recordPanel->clearStrip(false);
    recordPanel->clearStrip(true);
    LetterStrFull = item;
}

void RecordPanelPage::waveformAnalysed(AudioPlayer& player, int peaks) {
    recordPanel->setTotalWavePeaks(peaks);
    const bool upper = recordPanel->drawingModel();
    const QSize strip = recordPanel->stripSize(upper);
    recordPanel->setFullWaveform(
        player.renderWaveform(Player::Pronunciation, strip.width(), strip.height()), upper);
}

void RecordPanelPage::recordingDuration(int ms) {
    recordPanel->setRecordingGauge(ms);
    if (ms > kLongestRecordingMs) sBitBtn2Click();
}

void RecordPanelPage::recordingFinished(AudioPlayer& player, AudioRecorder& recorder, int result) {
    if (result != 0) return;
    player.loadSoundFromRecordingSession(Player::Pronunciation, recorder);
    player.analyzeWaveform(Player::Pronunciation, 2);
    player.requestSoundSilenceDetection(Player::Pronunciation, 1000, 1000);
}

}  // namespace velaro
