// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The alphabet and phonetic-symbol pages: while such a page exists it takes the player's waveform
// event and the recorder's events itself and hands them to its waveform recording panel (the
// whole-sound image, the gauge, the end of a recording loaded into the pronunciation player).
#pragma once

#include <QString>

class QObject;

namespace velaro {

class AudioPlayer;
class AudioRecorder;
class WaveformRecordPanel;

class RecordPanelPage {
public:
    virtual ~RecordPanelPage() = default;

    // The record button's handler (ends a recording that runs).
    virtual void sBitBtn2Click() = 0;

    // Before the model sound of `item` (a letter, a symbol code) plays on the pronunciation
    // player: the player emptied, the model's strip cleared, and the recording's strip too when
    // the item changes.
    void beginModelSound(const QString& item);

    WaveformRecordPanel* recordPanel = nullptr;
    QString LetterStrFull;  // the item whose model sound was played last

protected:
    // Subscribes the page (`page` is the page widget itself, which ends the subscription when it
    // goes) to the waveform event of `player` and the events of `recorder`.
    void listenToEngine(QObject& page, AudioPlayer& player, AudioRecorder& recorder);

private:
    // sGauge1 follows the recording; past 3.5 s the record button ends it.
    void recordingDuration(int ms);
};

}  // namespace velaro
