// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one SDL output device of the run and its mixer. Voices play clips at the device format
// (44100 Hz float stereo), whole or still being made; SDL's audio thread runs mix(), every other
// method is for the GUI thread and takes the device lock only for a few assignments.
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velaro {

struct Clip {
    std::vector<float> samples;  // a whole clip: 44100 Hz stereo, interleaved
    // A clip still being made (ClipStream) has fixed room for `capacity` frames instead, so that it
    // never moves under the audio thread; its writer publishes frames by raising `ready`, and
    // clears `growing` once the last one is in. A growing clip that runs dry waits in silence.
    std::unique_ptr<float[]> room;
    qint64 capacity = 0;
    std::atomic<qint64> ready{0};
    std::atomic<bool> growing{false};

    const float* data() const { return room ? room.get() : samples.data(); }
    qint64 frameCount() const {
        return room ? ready.load(std::memory_order_acquire) : qint64(samples.size()) / 2;
    }
    bool isGrowing() const { return growing.load(std::memory_order_acquire); }
};

struct PcmAudio;
// The clip of a sound at the device format (resampled and converted to stereo as needed).
std::shared_ptr<const Clip> makeClip(const PcmAudio& pcm);

class SdlOutput {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBufferFrames = 512;
    static constexpr int kVoices = 8;
    // A sound cut at once (stop without fade, a new play or load) fades over 5 ms, against clicks.
    static constexpr int kDeclickFrames = kRate / 200;

    // Called on the audio thread at a natural end, with the generation start() returned.
    using EndHandler = std::function<void(quint64 generation)>;

    SdlOutput();
    ~SdlOutput();
    SdlOutput(const SdlOutput&) = delete;
    SdlOutput& operator=(const SdlOutput&) = delete;

    // Opens the default device. Without one, the sound still keeps real time, silently: on the
    // same driver with a clock thread of its own when that driver can capture (so the recorder
    // still finds the microphones), otherwise on SDL's "dummy" driver.
    bool open();
    bool isOpen() const { return device_ != 0 || clockRunning_; }
    QString driverName() const { return driver_; }
    bool withoutDevice() const { return withoutDevice_; }

    quint64 start(int voice, std::shared_ptr<const Clip> clip, float gain, int fadeInFrames,
                  bool loop, EndHandler onEnd);
    // Fades out over fadeOutFrames and falls silent; no end is reported. The clip stays referenced
    // until the next start() or cut().
    void stop(int voice, int fadeOutFrames);
    // Silences at once (with the short de-click fade) and drops the clip.
    void cut(int voice);
    void setGain(int voice, float gain);
    // Playing and not stopping.
    bool isPlaying(int voice) const;
    qint64 positionFrames(int voice) const;
    void setFirstFrameHook(std::function<void(int voice)> hook);

    // Mixes `frames` stereo frames into out (exposed for tests of the mixer).
    void mix(float* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const Clip> clip;
        qint64 pos = 0;
        bool active = false;
        bool stopping = false;
        bool loop = false;
        bool firstFrameSeen = true;
        float envelope = 1;
        float envelopeStep = 0;
        float gain = 1;
        float targetGain = 1;
        quint64 generation = 0;
        EndHandler onEnd;
        // The previous sound, fading out quickly after being cut.
        std::shared_ptr<const Clip> tail;
        qint64 tailPos = 0;
        float tailLevel = 0;
        float tailStep = 0;
    };

    void lock() const;
    void unlock() const;
    void moveToTail(Voice& v);
    static void callback(void* self, unsigned char* stream, int len);

    void runSilentClock();

    quint32 device_ = 0;  // SDL_AudioDeviceID
    // The silent clock: mixes in real time on its own thread, under clockMutex_ instead of the
    // device lock.
    std::thread clock_;
    std::atomic<bool> clockRunning_{false};
    mutable std::mutex clockMutex_;
    bool sdlInitialised_ = false;
    bool withoutDevice_ = false;
    QString driver_;
    std::array<Voice, kVoices> voices_;
    std::function<void(int)> firstFrameHook_;
};

}  // namespace velaro
