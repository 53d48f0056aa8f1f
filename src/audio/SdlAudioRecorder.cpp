// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SdlAudioEngine.h"

#include "LiveSpectrum.h"
#include "SdlOutput.h"

#include <QMetaObject>
#include <QTimer>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

namespace velaro {

namespace {

// Records audio input through SDL into a mono buffer, plays the result back on one SdlOutput voice
// and feeds a live spectrum. SDL's capture thread fills Capture::samples, while everything else
// reaches the recorder by queued calls or timers on its own thread. recorderStop() closes the
// device and moves the samples into recording_, which playback and the spectrum then read. A
// second timer polls for device changes and keeps the channel and volume settings matched to the
// device list.
constexpr int kCaptureRate = 44100;
constexpr int kCaptureChannels = 2;
constexpr qint64 kReportFrames = kCaptureRate / 10;  // a length report every 100 ms
constexpr int kSpectrumIntervalMs = 40;
constexpr int kSpectrumWindow = 1024;

// An out-of-range channel is clamped to a valid entry. The strings are built once, so the returned
// reference stays valid.
const QString& channelName(int channel) {
    static const QString names[] = {QStringLiteral("混合"), QStringLiteral("左声道"),
                                    QStringLiteral("右声道")};
    return names[std::clamp(channel, 0, 2)];
}

}  // namespace

// One running capture. SDL's capture thread appends to `samples` under the mutex and announces
// each further 100 ms to the recorder by a queued call.
struct SdlAudioRecorder::Capture {
    SDL_AudioDeviceID device = 0;
    int deviceIndex = -1;
    int channel = 0;  // 0 mix, 1 left, 2 right
    // Atomic because the volume setter writes it while the capture thread reads it.
    std::atomic<float> gain{1.0f};
    std::mutex mutex;
    std::deque<float> samples;  // mono; a deque grows without copying what it holds
    // Touched only by the capture thread once the device runs, so it needs no lock.
    qint64 nextReport = kReportFrames;
    SdlAudioRecorder* owner = nullptr;

    static void callback(void* user, Uint8* stream, int len) {
        auto* c = static_cast<Capture*>(user);
        const auto* in = reinterpret_cast<const float*>(stream);
        // One frame is two 4-byte floats, so a 4096-byte buffer holds 512 frames.
        const int frames = len / int(sizeof(float) * kCaptureChannels);
        const float gain = c->gain.load(std::memory_order_relaxed);
        qint64 total = 0;
        {
            std::lock_guard<std::mutex> guard(c->mutex);
            for (int f = 0; f < frames; ++f) {
                const float l = in[2 * f], r = in[2 * f + 1];
                // The mix is the average of both sides, so it stays in range: 0.8 and 0.4 give
                // 0.6.
                const float v = c->channel == 1 ? l : c->channel == 2 ? r : 0.5f * (l + r);
                c->samples.push_back(std::clamp(v * gain, -1.0f, 1.0f));
            }
            total = qint64(c->samples.size());
        }
        // With 512-frame buffers the first report comes at the ninth one: 4608 frames pass 4410,
        // and the next is due at 8820. The loop skips marks already passed, so a large buffer
        // causes one report, not several.
        if (total >= c->nextReport) {
            while (c->nextReport <= total) c->nextReport += kReportFrames;
            // The queued call may run after this Capture is freed, so it carries the owner and the
            // total by value and never the Capture itself.
            SdlAudioRecorder* owner = c->owner;
            QMetaObject::invokeMethod(
                owner, [owner, total] { owner->captureProgress(total); }, Qt::QueuedConnection);
        }
    }
};

SdlAudioRecorder::SdlAudioRecorder(SdlAudioPlayer& player, QObject* parent)
    : AudioRecorder(parent), player_(player) {
    spectrumTimer_ = new QTimer(this);
    spectrumTimer_->setInterval(kSpectrumIntervalMs);
    connect(spectrumTimer_, &QTimer::timeout, this, &SdlAudioRecorder::updateSpectrum);
    deviceTimer_ = new QTimer(this);
    deviceTimer_->setInterval(kDevicePollMs);
    connect(deviceTimer_, &QTimer::timeout, this, &SdlAudioRecorder::pollDevices);
}

SdlAudioRecorder::~SdlAudioRecorder() {
    // The device is closed before capture_ is freed, because the callback works on that object.
    if (capture_ && capture_->device) SDL_CloseAudioDevice(capture_->device);
    if (out_) out_->cut(voice_);
    detachSpectrum();
}

void SdlAudioRecorder::initRecordingSystem() {
    // Must be set before captureDeviceNames(), which returns an empty list without an output.
    out_ = player_.output();
    // The last voice of the shared output is used for playback of the recording.
    voice_ = SdlOutput::kVoices - 1;
    initialised_ = true;
    devices_ = captureDeviceNames();
    // defaultChannel_ and volume_ run parallel to devices_: the same index means the same device
    // in all three.
    defaultChannel_.assign(size_t(devices_.size()), 0);
    volume_.assign(size_t(devices_.size()), {100, 100, 100});
    if (out_->isOpen()) deviceTimer_->start();
}

QStringList SdlAudioRecorder::captureDeviceNames() const {
    QStringList names;
    // The dummy driver's capture device only ever delivers silence: nothing to record from.
    if (!out_ || !out_->isOpen() || out_->driverName() == QLatin1String("dummy")) return names;
    // The argument 1 asks for capture devices. A negative count, which SDL uses for an unknown
    // list, simply leaves the result empty.
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 1);
        // A device without a name still gets an entry, so that positions in the list keep matching
        // SDL's indexes.
        names << QString::fromUtf8(name ? name : "");
    }
    return names;
}

quint32 SdlAudioRecorder::captureDeviceId() const {
    return capture_ ? capture_->device : 0;
}

void SdlAudioRecorder::pollDevices() {
    if (!initialised_) return;
    // SDL_PeepEvents() only looks at the queue, so pending device events have to be pumped into it
    // first.
    SDL_PumpEvents();
    SDL_Event events[16];
    int n = 0;
    while ((n = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_AUDIODEVICEADDED,
                               SDL_AUDIODEVICEREMOVED)) > 0) {
        for (int i = 0; i < n; ++i) {
            const SDL_AudioDeviceEvent& e = events[i].adevice;
            // Playback device events fall in the same type range; they are taken off the queue and
            // ignored here.
            if (!e.iscapture) continue;
            // For a removal, `which` is the id of an opened device.
            if (e.type == SDL_AUDIODEVICEREMOVED && capture_ && e.which == capture_->device)
                recorderStop();
        }
    }
    // A disconnected device stops without any event on some drivers.
    if (capture_ && SDL_GetAudioDeviceStatus(capture_->device) == SDL_AUDIO_STOPPED) recorderStop();
    // An added device comes with an event, but SDL2 announces no removal of a device that is not
    // open, so the list is compared on every round.
    refreshDevices();
}

// Matches old and new devices by name, since indexes shift when a device comes or goes. New names
// start with channel 0 and full volume.
void SdlAudioRecorder::refreshDevices() {
    const QStringList names = captureDeviceNames();
    if (names == devices_) return;
    // Each device keeps its channel and volumes under its new index.
    std::vector<int> channels(size_t(names.size()), 0);
    std::vector<std::array<int, 3>> volumes(size_t(names.size()), {100, 100, 100});
    // Lets devices of the same name pair off one to one. With A, B, B becoming B, B, the new 0
    // takes old 1 and the new 1 takes old 2.
    std::vector<bool> taken(size_t(devices_.size()), false);
    // Stays -1 if the recorded device has left the list or the recording uses the default input;
    // volume changes then no longer reach it.
    int captureIndex = -1;
    for (int i = 0; i < names.size(); ++i) {
        for (int old = 0; old < devices_.size(); ++old) {
            if (taken[size_t(old)] || devices_[old] != names[i]) continue;
            taken[size_t(old)] = true;
            channels[size_t(i)] = defaultChannel_[size_t(old)];
            volumes[size_t(i)] = volume_[size_t(old)];
            if (capture_ && capture_->deviceIndex == old) captureIndex = i;
            break;
        }
    }
    if (capture_) capture_->deviceIndex = captureIndex;
    // The lists are replaced together and the signal comes last, so its receivers see the new
    // state.
    devices_ = names;
    defaultChannel_ = std::move(channels);
    volume_ = std::move(volumes);
    emit inputDevicesChanged();
}

int SdlAudioRecorder::inputDeviceCount() const {
    return int(devices_.size());
}

QString SdlAudioRecorder::inputDeviceDesc(int device) const {
    return devices_.value(device);
}

int SdlAudioRecorder::inputDeviceChannelCount(int device) const {
    return device >= 0 && device < devices_.size() ? 3 : 0;
}

QString SdlAudioRecorder::inputDeviceChannelDesc(int device, int channel) const {
    if (device < 0 || device >= devices_.size() || channel < 0 || channel > 2) return {};
    return channelName(channel);
}

int SdlAudioRecorder::inputDeviceChannelDefault(int device) const {
    return device >= 0 && device < devices_.size() ? defaultChannel_[size_t(device)] : 0;
}

// Returns 0 on success and -1 for an unknown device or channel. The choice does not alter a
// running capture.
int SdlAudioRecorder::setInputDeviceChannelDefault(int device, int channel) {
    if (device < 0 || device >= devices_.size() || channel < 0 || channel > 2) return -1;
    defaultChannel_[size_t(device)] = channel;
    return 0;
}

int SdlAudioRecorder::inputDeviceChannelVolume(int device, int channel) const {
    if (device < 0 || device >= devices_.size() || channel < 0 || channel > 2) return 0;
    return volume_[size_t(device)][size_t(channel)];
}

void SdlAudioRecorder::setInputDeviceChannelVolume(int device, int channel, int volume) {
    if (device < 0 || device >= devices_.size() || channel < 0 || channel > 2) return;
    volume = std::clamp(volume, 0, 100);
    volume_[size_t(device)][size_t(channel)] = volume;
    // The slider also acts on a recording in progress.
    if (capture_ && capture_->deviceIndex == device && capture_->channel == channel)
        capture_->gain = volume / 100.0f;
}

// Tests whether the device can be opened and stores nothing; startRecording() is given its device
// directly. The device being recorded from counts as usable without a second open.
int SdlAudioRecorder::changeInputDevice(int device) {
    if (device < 0 || device >= devices_.size()) return -1;
    if (capture_ && capture_->deviceIndex == device) return 0;
    // Usable means SDL can open it for capture.
    SDL_AudioSpec want{};
    want.freq = kCaptureRate;
    want.format = AUDIO_F32SYS;
    want.channels = kCaptureChannels;
    want.samples = 512;
    want.callback = nullptr;  // queued mode; the device stays paused and is closed at once
    const QByteArray name = devices_[device].toUtf8();
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(name.constData(), 1, &want, nullptr, 0);
    if (!id) return -1;
    SDL_CloseAudioDevice(id);
    return 0;
}

// Returns 0 once the device is capturing, -1 if there is no input or it fails to open. Any running
// capture and playback end first, and the previous recording is dropped even if the open then
// fails.
int SdlAudioRecorder::startRecording(int device, int channel) {
    if (!initialised_) initRecordingSystem();
    if (devices_.isEmpty()) return -1;
    if (capture_) recorderStop();
    recordedSoundStop();
    recording_ = PcmAudio{};

    auto capture = std::make_unique<Capture>();
    capture->owner = this;
    capture->deviceIndex = device >= 0 && device < devices_.size() ? device : -1;
    capture->channel = std::clamp(channel, 0, 2);
    capture->gain = capture->deviceIndex >= 0
                        ? volume_[size_t(capture->deviceIndex)][size_t(capture->channel)] / 100.0f
                        : 1.0f;

    SDL_AudioSpec want{};
    want.freq = kCaptureRate;
    want.format = AUDIO_F32SYS;
    want.channels = kCaptureChannels;
    want.samples = 512;
    want.callback = &Capture::callback;
    // The pointer stays valid when ownership moves to capture_ below, as only the unique_ptr
    // moves, not the Capture.
    want.userdata = capture.get();
    // Without a valid selection, SDL's default input.
    const QByteArray name =
        capture->deviceIndex >= 0 ? devices_[capture->deviceIndex].toUtf8() : QByteArray();
    // With no changes allowed in the open call, SDL converts to the wanted format, which the
    // callback relies on.
    SDL_AudioSpec have{};
    capture->device =
        SDL_OpenAudioDevice(name.isEmpty() ? nullptr : name.constData(), 1, &want, &have, 0);
    if (!capture->device) return -1;
    capture_ = std::move(capture);
    // SDL opens devices paused, so no callback runs before capture_ is in place.
    SDL_PauseAudioDevice(capture_->device, 0);
    if (spectrum_) spectrumTimer_->start();
    return 0;
}

void SdlAudioRecorder::captureProgress(qint64 frames) {
    if (!capture_) return;  // a report that arrived after the stop
    // The product is computed in 64 bits; 4608 frames give 104 ms.
    emit recordingDuration(int(frames * 1000 / kCaptureRate));
}

AudioRecorder::Status SdlAudioRecorder::status() const {
    if (capture_) return Recording;
    if (out_ && out_->isPlaying(voice_)) return PlayingBack;
    return Idle;
}

// Ends a capture and also any playback; without a capture it only stops playback.
void SdlAudioRecorder::recorderStop() {
    if (capture_) {
        SDL_CloseAudioDevice(capture_->device);  // waits for the capture thread
        recording_ = PcmAudio{};
        recording_.sampleRate = kCaptureRate;
        recording_.channels = 1;
        // Read without the mutex, which is fine only because the closed device can no longer call
        // back.
        recording_.samples.assign(capture_->samples.begin(), capture_->samples.end());
        capture_.reset();
        // 1 means that nothing was captured, 0 that there is a recording.
        const int result = recording_.isEmpty() ? 1 : 0;
        // Reported through the event loop, like every recorder event, never inside the stop.
        QMetaObject::invokeMethod(
            this, [this, result] { emit recordingFinalizationDone(result); }, Qt::QueuedConnection);
    }
    recordedSoundStop();
}

// A running capture is finished first, so that its samples are what gets played. No end handler is
// passed; status() finds the end by asking the voice.
void SdlAudioRecorder::recordedSoundPlay() {
    if (capture_) recorderStop();
    if (recording_.isEmpty()) return;
    if (!initialised_) initRecordingSystem();
    out_->start(voice_, makeClip(recording_), 1.0f, 0, false, {});
    if (spectrum_) spectrumTimer_->start();
}

void SdlAudioRecorder::recordedSoundStop() {
    if (out_) out_->cut(voice_);
}

void SdlAudioRecorder::recordedSoundFreeMemory() {
    // Playback stops first because latestSamples() indexes recording_ for as long as the voice
    // plays.
    recordedSoundStop();
    recording_ = PcmAudio{};
}

void SdlAudioRecorder::discardRecordedSound() {
    recordedSoundFreeMemory();
}

PcmAudio SdlAudioRecorder::recordedSound() const {
    return recording_;
}

// Returns up to `count` of the newest mono samples, fewer near the beginning and none when idle.
std::vector<float> SdlAudioRecorder::latestSamples(int count) const {
    if (capture_) {
        // The capture thread appends to the same deque, so the copy is made under its mutex.
        std::lock_guard<std::mutex> guard(capture_->mutex);
        const auto& s = capture_->samples;
        const size_t n = std::min(s.size(), size_t(count));
        return std::vector<float>(s.end() - qptrdiff(n), s.end());
    }
    if (out_ && out_->isPlaying(voice_)) {
        // The clip is the recording at the output rate, which is the capture rate.
        const qint64 pos = std::min(out_->positionFrames(voice_), recording_.frameCount());
        // At position 3000 with a count of 1024 this gives samples 1976 to 2999. Frames index
        // samples directly because the recording is mono.
        const qint64 from = std::max<qint64>(0, pos - count);
        return std::vector<float>(recording_.samples.begin() + qptrdiff(from),
                                  recording_.samples.begin() + qptrdiff(pos));
    }
    return {};
}

void SdlAudioRecorder::updateSpectrum() {
    if (!spectrum_) {
        spectrumTimer_->stop();
        return;
    }
    const std::vector<float> samples = latestSamples(kSpectrumWindow);
    // Too few samples, as just after a start, show as zero levels.
    if (samples.size() >= 64) {
        spectrum_->setLevels(spectrumLevels(samples, kCaptureRate, LiveSpectrum::kBands));
    } else {
        spectrum_->setLevels(std::vector<float>(LiveSpectrum::kBands, 0.0f));
        // The timer runs on after the sound ends until the display reports itself quiet.
        if (status() == Idle && spectrum_->isQuiet()) spectrumTimer_->stop();
    }
}

void SdlAudioRecorder::attachSpectrum(QWidget* panel, QColor background, QColor border,
                                      QColor bars) {
    if (!panel) {
        detachSpectrum();
        return;
    }
    // The display is a child of its panel, so a different panel needs a new one.
    if (spectrum_ && spectrum_->parentWidget() != panel) detachSpectrum();
    if (!spectrum_) spectrum_ = new LiveSpectrum(panel);
    spectrum_->setColors(background, border, bars);
    // When idle the timer stays off; startRecording() and recordedSoundPlay() start it later.
    if (status() != Idle) spectrumTimer_->start();
}

void SdlAudioRecorder::detachSpectrum() {
    spectrumTimer_->stop();
    delete spectrum_.data();
    spectrum_.clear();
}

}  // namespace velaro
