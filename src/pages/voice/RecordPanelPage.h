// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The alphabet and phonetic-symbol pages: while such a page exists it takes the player's waveform
// event and the recorder's events itself and hands them to its recording panel (the whole-sound
// image, the gauge, the end of a recording loaded into the pronunciation player).
#pragma once

#include <QString>

class QObject;

namespace velaro {

class AudioPlayer;
class AudioRecorder;
class RecordPanel;

class RecordPanelPage {
public:
    virtual ~RecordPanelPage() = default;

    // The record button's handler (ends a recording that runs).
    virtual void sBitBtn2Click() = 0;

    // Before the model sound of `item` (a letter, a symbol code) plays on the pronunciation
    // player: the player emptied, the model's strip cleared, and the recording's strip too when
    // the item changes.
    void beginModelSound(AudioPlayer& player, const QString& item);

    RecordPanel* recordPanel = nullptr;
    QString LetterStrFull;  // the item whose model sound was played last

protected:
    // Subscribes the page (`page` is the page widget itself, which ends the subscription when it
    // goes) to the waveform event of `player` and the events of `recorder`.
    void listenToEngine(QObject& page, AudioPlayer& player, AudioRecorder& recorder);

private:
    // The whole sound of the pronunciation player was analysed: its peak count, and the image of
    // the strip drawingModel() names (setFullWaveform, DrawWaveform).
    void waveformAnalysed(AudioPlayer& player, int peaks);
    // sGauge1 follows the recording; past 3.5 s the record button ends it.
    void recordingDuration(int ms);
    // A complete recording becomes the pronunciation player's sound and is analysed.
    void recordingFinished(AudioPlayer& player, AudioRecorder& recorder, int result);
};

}  // namespace velaro
