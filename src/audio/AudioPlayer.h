// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound player: a few independent players (Player), each holding one sound that it plays
// once. Lives on the GUI thread;
// its signals are always delivered there.
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

namespace velaro {

class AudioRecorder;

// The players of the program and what each one plays. The number is the player's own (the log of
// the fake player and the engine's messages show it).
enum class Player : int {
    All = 0,            // addresses every player where that makes sense (smoothing)
    Pronunciation = 1,  // the model sounds and the learner's recordings of the alphabet and
                        // phonetic-symbol pages, and their waveform analysis
    Reading = 2,        // every word and sentence sound (PlaySound), the game's board sound
    Prompt = 3,         // the short prompt sounds ("ok.wav", "no.wav", the game's, export's)
};
constexpr int kPlayerCount = 3;

// Leading and trailing silence found by requestSoundSilenceDetection.
struct SoundSilence {
    bool valid = false;
    qint64 leadingMs = 0;
    qint64 trailingMs = 0;
};

class AudioPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioPlayer() override = default;

    virtual void initDJSystem(int players) = 0;
    virtual void playListSetLoop(Player player, bool loop) = 0;
    // Fade-in on play and fade-out on stop; Player::All sets every player.
    virtual void setSmoothingTimeLength(Player player, int playMs, int stopMs) = 0;
    // false if the file is unreadable or not a sound we can decode; the player then holds nothing.
    virtual bool loadSound(Player player, const QString& path) = 0;
    virtual bool loadSoundFromMemory(Player player, const QByteArray& bytes) = 0;
    // The recorder's last recording becomes the player's sound; false when there is none.
    virtual bool loadSoundFromRecordingSession(Player player, AudioRecorder& recorder) = 0;
    // Starts the loaded sound from its beginning, cutting the same player's previous play. Its
    // natural end raises soundDone; a sound cut by stop/close/load/another play raises nothing.
    virtual void playSound(Player player) = 0;
    virtual void stopSound(Player player) = 0;
    virtual void closeSound(Player player) = 0;
    // 0 is silent but the sound still runs to its end.
    virtual void setPlayerVolume(Player player, int volume0to100) = 0;
    // -50..50 percent, pitch unchanged; kept for later loads of the player.
    virtual void setTempoPerc(Player player, float percent) = 0;
    virtual int getPlayerStatus(Player player) const = 0;  // 1 while playing, 0 otherwise
    // Measures leading/trailing silence (thresholds in 16-bit sample units). Result: soundSilence.
    virtual void requestSoundSilenceDetection(Player player, int thresholdA, int thresholdB) = 0;
    virtual SoundSilence soundSilence(Player player) const = 0;
    // Analyses the whole sound (mode 4 model sound, 2 recording); waveformAnalysisStopped follows
    // through the event loop, never inside this call.
    virtual void analyzeWaveform(Player player, int mode) = 0;
    // The whole sound as an image of the given size: background colour, wave drawn from column 0
    // over one column per peak (squeezed into the width when there are more peaks than columns).
    virtual QImage renderWaveform(Player player, int width, int height) const = 0;
    // index 1 = background, 3 = wave.
    virtual void setWaveformColor(int index, QColor color) = 0;
    // The pair the pages hand over for an index: the main window's colour fills the background
    // (so the centring offset stays invisible), the shadow colour draws (index 3: the wave,
    // index 1: the centre line).
    virtual void setWaveformColors(int index, QColor mainWindowColor, QColor shadowColor) = 0;
    // Length of the loaded sound itself (tempo not applied); 0 when none.
    virtual qint64 soundDurationMs(Player player) const = 0;

signals:
    void soundDone(velaro::Player player);  // natural end only; always queued to the GUI thread
    void waveformAnalysisStopped(velaro::Player player, int peaks, int peakDurationMs);
};

}  // namespace velaro
