// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The splash window, shown at start-up and as the About box, and for the whole run the host of
// the audio player (SoundPlay) and the recorder (SoundRecorder): it receives their events and
// hands them on - the end of a sound to the automatic reading cycle of the live module, the
// waveform and recording events to the alphabet and phonetic-symbol pages.
#pragma once

#include <QDialog>

class QLabel;

namespace velaro {

class AppContext;
class AudioPlayer;
class AudioRecorder;
class PronunciationPage;
class Timer;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    // Runs FormCreate: opens Config.ini, tints the skin, initialises the player for three
    // players and the recorder.
    explicit TAboutForm(AppContext& ctx);
    ~TAboutForm() override;

    // Deletes every file below a folder (never a folder); false when the folder is missing.
    static bool Deltree(const QString& folder);

    AudioPlayer& SoundPlay;
    AudioRecorder& SoundRecorder;
    QLabel* sLabel1 = nullptr;  // product title
    QLabel* sLabel6 = nullptr;  // version
    Timer* Timer1 = nullptr;    // closes the window 4000 ms after it is shown

    // Event handlers of the player and the recorder.
    void SoundPlaySoundDone(int player);
    void SoundPlayWaveAnalysisStop(int player, int peaks, int peakDurationMs);
    void SoundRecorderRecordingDuration(int durationMs);
    void SoundRecorderRecordingFinalizationDone(int result);

    // However the window is closed, it returns OK.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void Timer1Timer();
    PronunciationPage* pronunciationPage() const;

    AppContext& ctx;
};

}  // namespace velaro
