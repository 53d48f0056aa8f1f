// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The splash window, shown at start-up and as the About box. Its creation opens the settings file,
// tints the skin and initialises the audio player (SoundPlay) and the recorder (SoundRecorder),
// which it names for the rest of the run. Their events go straight to those who act on them: the
// end of a sound to AutoPlay, the waveform and recording events to the pronunciation pages.
#pragma once

#include <QDialog>

class QLabel;

namespace velaro {

class AppContext;
class AudioPlayer;
class AudioRecorder;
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

    // However the window is closed, it returns OK.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void Timer1Timer();

    AppContext& ctx;
};

}  // namespace velaro
