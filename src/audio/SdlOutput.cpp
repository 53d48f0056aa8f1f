// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SdlOutput.h"

#include "AudioCodec.h"

#include <QDebug>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

namespace velaro {

namespace {

SDL_AudioDeviceID openDefault(SDL_AudioCallback cb, void* user) {
    SDL_AudioSpec want{};
    want.freq = SdlOutput::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = SdlOutput::kChannels;
    want.samples = SdlOutput::kBufferFrames;
    want.callback = cb;
    want.userdata = user;
    SDL_AudioSpec have{};
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

}  // namespace

std::shared_ptr<const Clip> makeClip(const PcmAudio& pcm) {
    PcmAudio a = pcm.channels == SdlOutput::kChannels ? pcm : toChannels(pcm, SdlOutput::kChannels);
    if (a.sampleRate != SdlOutput::kRate) a = resampled(a, SdlOutput::kRate);
    auto clip = std::make_shared<Clip>();
    clip->samples = std::move(a.samples);
    return clip;
}

SdlOutput::SdlOutput() = default;

SdlOutput::~SdlOutput() {
    if (device_) SDL_CloseAudioDevice(device_);  // joins the audio thread
    if (clock_.joinable()) {
        clockRunning_ = false;
        clock_.join();
    }
    if (sdlInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlOutput::open() {
    if (device_) return true;
    // SDL must leave SIGINT/SIGTERM to the application.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        sdlInitialised_ = true;
        device_ = openDefault(&SdlOutput::callback, this);
    }
    if (!device_ && sdlInitialised_ && SDL_GetNumAudioDevices(1) > 0) {
        // No playback device, but microphones: stay on this driver so that they can record, and
        // keep time on a thread of our own.
        qInfo("velaro: no audio output (%s), playing silently", SDL_GetError());
        const char* name = SDL_GetCurrentAudioDriver();
        driver_ = QString::fromUtf8(name ? name : "");
        withoutDevice_ = true;
        clockRunning_ = true;
        clock_ = std::thread([this] { runSilentClock(); });
        return true;
    }
    if (!device_) {
        // No sound card, no sound server: keep time on the dummy driver so that every sound still
        // lasts its real length and reports its end.
        qInfo("velaro: no audio output (%s), playing silently", SDL_GetError());
        if (sdlInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlInitialised_ = false;
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            sdlInitialised_ = true;
            device_ = openDefault(&SdlOutput::callback, this);
        }
        withoutDevice_ = true;
    }
    if (!device_) return false;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = QString::fromUtf8(name ? name : "");
    if (driver_ == QLatin1String("dummy")) withoutDevice_ = true;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlOutput::lock() const {
    if (device_)
        SDL_LockAudioDevice(device_);
    else
        clockMutex_.lock();
}

void SdlOutput::unlock() const {
    if (device_)
        SDL_UnlockAudioDevice(device_);
    else
        clockMutex_.unlock();
}

void SdlOutput::runSilentClock() {
    std::vector<float> buffer(size_t(kBufferFrames) * kChannels);
    const auto period = std::chrono::nanoseconds(1'000'000'000LL * kBufferFrames / kRate);
    auto due = std::chrono::steady_clock::now();
    while (clockRunning_) {
        {
            std::lock_guard<std::mutex> guard(clockMutex_);
            mix(buffer.data(), kBufferFrames);
        }
        due += period;
        std::this_thread::sleep_until(due);
    }
}

void SdlOutput::moveToTail(Voice& v) {
    if (!v.active || !v.clip) return;
    v.tail = v.clip;
    v.tailPos = v.pos;
    v.tailLevel = v.envelope * v.gain;
    v.tailStep = v.tailLevel / kDeclickFrames;
    v.active = false;
}

quint64 SdlOutput::start(int voice, std::shared_ptr<const Clip> clip, float gain, int fadeInFrames,
                         bool loop, EndHandler onEnd) {
    if (voice < 0 || voice >= kVoices) return 0;
    std::shared_ptr<const Clip> oldClip, oldTail;
    EndHandler oldHandler;
    lock();
    Voice& v = voices_[size_t(voice)];
    oldTail = v.tail;  // replaced below if the current sound becomes the tail
    moveToTail(v);
    if (v.tail == oldTail) oldTail.reset();
    oldClip = std::exchange(v.clip, std::move(clip));
    oldHandler = std::exchange(v.onEnd, std::move(onEnd));
    v.pos = 0;
    v.active = v.clip && (v.clip->frameCount() > 0 || v.clip->isGrowing());
    v.stopping = false;
    v.loop = loop;
    v.firstFrameSeen = false;
    v.envelope = fadeInFrames > 0 ? 0.0f : 1.0f;
    v.envelopeStep = fadeInFrames > 0 ? 1.0f / fadeInFrames : 0.0f;
    v.gain = v.targetGain = gain;
    const quint64 generation = ++v.generation;
    const bool silentClip = v.clip && !v.active;
    EndHandler handler = silentClip ? v.onEnd : EndHandler{};
    unlock();
    // An empty sound ends the moment it starts.
    if (handler) handler(generation);
    // Released here, outside the lock, never on the audio thread.
    return generation;
}

void SdlOutput::stop(int voice, int fadeOutFrames) {
    if (voice < 0 || voice >= kVoices) return;
    lock();
    Voice& v = voices_[size_t(voice)];
    if (v.active && !v.stopping) {
        ++v.generation;  // no end report for a stopped sound
        if (fadeOutFrames > 0) {
            v.stopping = true;
            v.envelopeStep = -std::max(v.envelope, 1e-6f) / fadeOutFrames;
        } else {
            moveToTail(v);
        }
    }
    unlock();
}

void SdlOutput::cut(int voice) {
    if (voice < 0 || voice >= kVoices) return;
    std::shared_ptr<const Clip> oldClip, oldTail;
    EndHandler oldHandler;
    lock();
    Voice& v = voices_[size_t(voice)];
    ++v.generation;
    oldTail = v.tail;
    moveToTail(v);
    if (v.tail == oldTail) oldTail.reset();
    // The tail keeps its own reference; the voice lets go of the clip.
    oldClip = std::exchange(v.clip, nullptr);
    oldHandler = std::exchange(v.onEnd, nullptr);
    v.active = false;
    v.stopping = false;
    unlock();
}

void SdlOutput::setGain(int voice, float gain) {
    if (voice < 0 || voice >= kVoices) return;
    lock();
    voices_[size_t(voice)].targetGain = std::clamp(gain, 0.0f, 1.0f);
    unlock();
}

bool SdlOutput::isPlaying(int voice) const {
    if (voice < 0 || voice >= kVoices) return false;
    lock();
    const Voice& v = voices_[size_t(voice)];
    const bool playing = v.active && !v.stopping;
    unlock();
    return playing;
}

qint64 SdlOutput::positionFrames(int voice) const {
    if (voice < 0 || voice >= kVoices) return 0;
    lock();
    const qint64 pos = voices_[size_t(voice)].pos;
    unlock();
    return pos;
}

void SdlOutput::setFirstFrameHook(std::function<void(int)> hook) {
    lock();
    firstFrameHook_ = std::move(hook);
    unlock();
}

void SdlOutput::callback(void* self, unsigned char* stream, int len) {
    auto* out = static_cast<SdlOutput*>(self);
    out->mix(reinterpret_cast<float*>(stream), len / int(sizeof(float) * kChannels));
}

void SdlOutput::mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * size_t(frames) * kChannels);
    // Volume changes glide over about 46 ms instead of jumping.
    constexpr float kGainStep = 1.0f / 2048;
    for (int index = 0; index < kVoices; ++index) {
        Voice& v = voices_[size_t(index)];
        if (v.tail && v.tailLevel > 0) {
            const qint64 n = v.tail->frameCount();
            const float* s = v.tail->data();
            for (int f = 0; f < frames && v.tailPos < n && v.tailLevel > 0; ++f, ++v.tailPos) {
                out[2 * f] += s[2 * v.tailPos] * v.tailLevel;
                out[2 * f + 1] += s[2 * v.tailPos + 1] * v.tailLevel;
                v.tailLevel -= v.tailStep;
            }
            if (v.tailPos >= n) v.tailLevel = 0;
        }
        if (!v.active || !v.clip) continue;
        if (!v.firstFrameSeen) {
            v.firstFrameSeen = true;
            if (firstFrameHook_) firstFrameHook_(index);
        }
        // Whether the clip is still growing is read before its length: once it is complete, the
        // length read after is its last.
        const bool growing = v.clip->isGrowing();
        const qint64 n = v.clip->frameCount();
        const float* s = v.clip->data();
        int f = 0;
        while (f < frames && v.active) {
            if (v.pos >= n) {
                // The stretcher is behind the device: silence until it catches up, not an end.
                if (growing) break;
                if (v.loop && !v.stopping) {
                    v.pos = 0;
                    continue;
                }
                v.active = false;
                if (!v.stopping && v.onEnd) v.onEnd(v.generation);
                break;
            }
            if (v.gain != v.targetGain) {
                v.gain = v.gain < v.targetGain ? std::min(v.targetGain, v.gain + kGainStep)
                                               : std::max(v.targetGain, v.gain - kGainStep);
            }
            if (v.envelopeStep != 0) {
                v.envelope += v.envelopeStep;
                if (v.envelope >= 1) {
                    v.envelope = 1;
                    v.envelopeStep = 0;
                } else if (v.envelope <= 0) {
                    v.envelope = 0;
                    v.active = false;  // a stop's fade-out has run out
                    break;
                }
            }
            const float level = v.gain * v.envelope;
            out[2 * f] += s[2 * v.pos] * level;
            out[2 * f + 1] += s[2 * v.pos + 1] * level;
            ++v.pos;
            ++f;
        }
        // Report the end as soon as the last frame is out, not one buffer later.
        if (v.active && v.pos >= n && !v.loop && !growing) {
            v.active = false;
            if (!v.stopping && v.onEnd) v.onEnd(v.generation);
        }
    }
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace velaro
