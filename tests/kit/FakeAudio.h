// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Stand-ins for the player and recorder in tests: every call is logged with the player's number
// ("stop 2",
// "load 2 /path", "loadmem 2 1234", "volume 2 0", "tempo 2 -20", "play 2", ...), and the test
// decides when a sound ends, when an analysis or a recording finishes and what fails.
#pragma once

#include "AudioPlayer.h"
#include "AudioRecorder.h"

#include <QMap>
#include <QStringList>

namespace velaro {

class FakeAudioPlayer : public AudioPlayer {
    Q_OBJECT
public:
    using AudioPlayer::AudioPlayer;

    mutable QStringList log;  // renderWaveform is const and logged too
    int failNextLoads = 0;    // loadSound/loadSoundFromMemory return false this many times
    // Kept by the player's number.
    QMap<int, int> status;          // what getPlayerStatus answers; play sets 1, stop/close/end 0
    QMap<int, qint64> durationMs;   // what soundDurationMs answers
    QMap<int, QString> loadedPath;  // last file loaded per player ("" for memory/recording)
    QMap<int, QByteArray> loadedBytes;
    QMap<int, int> volume;
    QMap<int, float> tempo;

    // Ends the sound of a player: status 0 and soundDone emitted at once.
    void finishSound(Player player);
    // Emits waveformAnalysisStopped.
    void finishWaveformAnalysis(Player player, int peaks, int peakDurationMs = 10);
    void clearLog() { log.clear(); }

    void initDJSystem(int players) override;
    void playListSetLoop(Player player, bool loop) override;
    void setSmoothingTimeLength(Player player, int playMs, int stopMs) override;
    bool loadSound(Player player, const QString& path) override;
    bool loadSoundFromMemory(Player player, const QByteArray& bytes) override;
    bool loadSoundFromRecordingSession(Player player, AudioRecorder& recorder) override;
    void playSound(Player player) override;
    void stopSound(Player player) override;
    void closeSound(Player player) override;
    void setPlayerVolume(Player player, int volume0to100) override;
    void setTempoPerc(Player player, float percent) override;
    int getPlayerStatus(Player player) const override;
    void requestSoundSilenceDetection(Player player, int thresholdA, int thresholdB) override;
    SoundSilence soundSilence(Player player) const override;
    void analyzeWaveform(Player player, int mode) override;
    QImage renderWaveform(Player player, int width, int height) const override;
    void setWaveformColor(int index, QColor color) override;
    void setWaveformColors(int index, QColor mainWindowColor, QColor shadowColor) override;
    qint64 soundDurationMs(Player player) const override;
};

class FakeAudioRecorder : public AudioRecorder {
    Q_OBJECT
public:
    using AudioRecorder::AudioRecorder;

    QStringList log;
    QStringList devices{QStringLiteral("测试麦克风")};
    QStringList channels{QStringLiteral("混合"), QStringLiteral("左声道"),
                         QStringLiteral("右声道")};
    QMap<int, int> defaultChannel;       // per device, 0 when absent
    QMap<QPair<int, int>, int> volumes;  // (device, channel) -> 0..100, 100 when absent
    int changeDeviceResult = 0;          // what changeInputDevice answers
    int setChannelResult = 0;            // what setInputDeviceChannelDefault answers
    int startResult = 0;                 // what startRecording answers
    Status currentStatus = Idle;         // what status answers
    PcmAudio recording;                  // what recordedSound answers
    QWidget* spectrumPanel = nullptr;
    QColor spectrumBackground, spectrumBorder, spectrumBars;

    // Emits recordingDuration(ms).
    void reportDuration(int ms);
    // Ends the recording: status Idle, recordingFinalizationDone(result).
    void finishRecording(int result = 0);
    // Ends playback of the recording: status Idle.
    void finishPlayback();
    void clearLog() { log.clear(); }

    void initRecordingSystem() override;
    int inputDeviceCount() const override;
    QString inputDeviceDesc(int device) const override;
    int inputDeviceChannelCount(int device) const override;
    QString inputDeviceChannelDesc(int device, int channel) const override;
    int inputDeviceChannelDefault(int device) const override;
    int setInputDeviceChannelDefault(int device, int channel) override;
    int inputDeviceChannelVolume(int device, int channel) const override;
    void setInputDeviceChannelVolume(int device, int channel, int volume) override;
    int changeInputDevice(int device) override;
    int startRecording(int device, int channel) override;
    Status status() const override;
    void recorderStop() override;
    void recordedSoundPlay() override;
    void recordedSoundStop() override;
    void recordedSoundFreeMemory() override;
    void discardRecordedSound() override;
    PcmAudio recordedSound() const override;
    void attachSpectrum(QWidget* panel, QColor background, QColor border, QColor bars) override;
    void detachSpectrum() override;
};

}  // namespace velaro
