// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordPanelPage.h"

#include "AudioPlayer.h"
#include "AudioRecorder.h"
#include "WaveformRecordPanel.h"

namespace velaro {

// Relays waveform and recorder events to the recording panel. Results of players other than the
// pronunciation one are dropped, and the lambdas reach the panel through `this`, since the class
// is no QObject.
void RecordPanelPage::listenToEngine(QObject& page, AudioPlayer& player, AudioRecorder& recorder) {
    QObject::connect(&player, &AudioPlayer::waveformAnalysisStopped, &page,
                     [this](Player which, int peaks, int) {
                         if (which == Player::Pronunciation) recordPanel->waveformAnalysed(peaks);
                     });
    QObject::connect(&recorder, &AudioRecorder::recordingDuration, &page,
                     [this](int ms) { recordingDuration(ms); });
    QObject::connect(&recorder, &AudioRecorder::recordingFinalizationDone, &page,
                     [this](int result) { recordPanel->recordingFinished(result); });
}

void RecordPanelPage::beginModelSound(const QString& item) {
    // The comparison must come before the new item is stored, otherwise it could not detect a
    // change. Repeating the same item passes false, which keeps the learner's recording for
    // comparison.
    recordPanel->beginModelSound(item != LetterStrFull);
    LetterStrFull = item;
}

void RecordPanelPage::recordingDuration(int ms) {
    recordPanel->setRecordingGauge(ms);
    // A recording ends by itself once it is longer than the limit.
    if (ms > WaveformRecordPanel::kMaxRecordingMs) sBitBtn2Click();
}

}  // namespace velaro
