// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound recorder: lists the input devices, captures one device and channel into memory at
// 44100 Hz, plays the recording back and shows a live spectrum. Lives on the GUI thread; its
// signals are always delivered there.
#pragma once

#include "AudioCodec.h"

#include <QColor>
#include <QObject>
#include <QString>

class QWidget;

namespace velaro {

class AudioRecorder : public QObject {
    Q_OBJECT
public:
    // Values of status().
    enum Status { Idle = 0, Recording = 1, PlayingBack = 5 };

    using QObject::QObject;
    ~AudioRecorder() override = default;

    virtual void initRecordingSystem() = 0;
    virtual int inputDeviceCount() const = 0;
    virtual QString inputDeviceDesc(int device) const = 0;
    // Every device offers "混合" (both channels mixed), "左声道" and "右声道"; default 0.
    virtual int inputDeviceChannelCount(int device) const = 0;
    virtual QString inputDeviceChannelDesc(int device, int channel) const = 0;
    virtual int inputDeviceChannelDefault(int device) const = 0;
    virtual int setInputDeviceChannelDefault(int device, int channel) = 0;  // 0 = ok
    // 0..100 gain applied to the captured samples (100 = as captured).
    virtual int inputDeviceChannelVolume(int device, int channel) const = 0;
    virtual void setInputDeviceChannelVolume(int device, int channel, int volume) = 0;
    virtual int changeInputDevice(int device) = 0;  // 0 = usable
    // Captures into memory at 44100 Hz mono; 0 = started.
    virtual int startRecording(int device, int channel) = 0;
    virtual Status status() const = 0;
    // Ends a recording; recordingFinalizationDone follows through the event loop (0 = complete).
    virtual void recorderStop() = 0;
    virtual void recordedSoundPlay() = 0;
    virtual void recordedSoundStop() = 0;
    virtual void recordedSoundFreeMemory() = 0;
    virtual void discardRecordedSound() = 0;
    virtual PcmAudio recordedSound() const = 0;
    // Live spectrum painted over the panel while recording or playing back; attaching again
    // (same or other panel) takes the new colours.
    virtual void attachSpectrum(QWidget* panel, QColor background, QColor border, QColor bars) = 0;
    virtual void detachSpectrum() = 0;

signals:
    void recordingDuration(int ms);              // about every 100 ms while recording
    void recordingFinalizationDone(int result);  // 0 = complete
    // The input device list changed (a microphone plugged in or pulled out). Device indexes may
    // have moved; a recording on a device that went away has ended with what it captured.
    void inputDevicesChanged();
};

}  // namespace velaro
