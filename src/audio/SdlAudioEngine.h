// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The production player and recorder on SDL2 audio. One output device stays open for the whole
// run (512-frame buffers, 44100 Hz float stereo) and mixes the players in SDL's audio thread.
// A load decodes and time-stretches only the first few device periods of a sound; the player's
// worker thread makes the rest ahead of the device while it plays, so that neither the length of
// a sound nor the tempo delays its first sample.
// Without any usable output device the engine runs on SDL's "dummy" driver, which consumes sound
// in real time: sound-done still arrives after the sound's length. The recorder then has no
// input devices; but when the sound system has microphones and only playback fails, the engine
// stays on it (keeping time itself) and the microphones record. Public methods are for the GUI
// thread.
#pragma once

#include "AudioPlayer.h"
#include "AudioRecorder.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace velaro {

class SdlOutput;
class LiveSpectrum;
class ClipStream;

class SdlAudioPlayer : public AudioPlayer {
    Q_OBJECT
public:
    explicit SdlAudioPlayer(QObject* parent = nullptr);
    ~SdlAudioPlayer() override;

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

    // Loads decoded samples directly (any rate and channel count).
    bool loadPcm(Player player, const PcmAudio& pcm);
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", "disk", ...), empty before init.
    QString driverName() const;
    // True when no real device could be opened and the engine runs on the silent clock.
    bool runsWithoutDevice() const;
    // How many sounds have been made ready for the device (converted, and stretched when the
    // tempo asks for it) since construction (measurements).
    quint64 clipsMade() const;
    // Called on the audio thread when a play's first frame goes to the device (measurements).
    void setFirstFrameHook(std::function<void(int player)> hook);

    // For the recorder: the shared output.
    std::shared_ptr<SdlOutput> output();

private:
    struct PlayerState;
    class Worker;
    PlayerState* at(int player);
    const PlayerState* at(int player) const;
    void ensureInit();
    void prepareClip(int player);
    void startStream(PlayerState& p, std::shared_ptr<ClipStream> stream);
    // Takes over the decoded sound of a finished stream.
    void adoptSource(const PlayerState& p) const;
    // The whole decoded sound, finishing its stream first when needed; null without a sound.
    const PcmAudio* wholeSource(const PlayerState& p) const;
    // Cuts the player's voice and forgets what was measured of its sound.
    void reset(PlayerState& p, int player);
    void voiceEnded(int player, quint64 generation);

    std::shared_ptr<SdlOutput> out_;
    std::vector<std::unique_ptr<PlayerState>> players_;
    std::unique_ptr<Worker> worker_;
    quint64 clipsMade_ = 0;
    QColor background_{Qt::white};
    QColor centreLine_{Qt::lightGray};
    QColor wave_{Qt::darkBlue};
};

class SdlAudioRecorder : public AudioRecorder {
    Q_OBJECT
public:
    // Plays recordings back through the player's output device.
    explicit SdlAudioRecorder(SdlAudioPlayer& player, QObject* parent = nullptr);
    ~SdlAudioRecorder() override;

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

    // SDL's id of the running capture device, 0 when idle (SDL names it in device events).
    quint32 captureDeviceId() const;
    // Reads SDL's audio device events and the current capture device list; runs every
    // kDevicePollMs once the recording system is initialised. A capture device added or removed
    // refreshes the list (inputDevicesChanged when it differs); the loss of the device being
    // recorded ends the recording with what it captured.
    void pollDevices();
    static constexpr int kDevicePollMs = 500;

private:
    struct Capture;
    QStringList captureDeviceNames() const;
    void refreshDevices();
    void captureProgress(qint64 frames);
    void updateSpectrum();
    std::vector<float> latestSamples(int count) const;

    SdlAudioPlayer& player_;
    std::shared_ptr<SdlOutput> out_;
    int voice_ = -1;
    bool initialised_ = false;
    QStringList devices_;
    std::vector<int> defaultChannel_;
    std::vector<std::array<int, 3>> volume_;
    std::unique_ptr<Capture> capture_;
    PcmAudio recording_;
    QPointer<LiveSpectrum> spectrum_;
    QTimer* spectrumTimer_ = nullptr;
    QTimer* deviceTimer_ = nullptr;
};

}  // namespace velaro
