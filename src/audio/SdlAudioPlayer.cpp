// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SdlAudioEngine.h"

#include "ClipStream.h"
#include "SdlOutput.h"
#include "Waveform.h"

#include <QFile>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace velaro {

// The state of one player (its number is the output's voice). The decoded sound is kept at the
// device rate in its own channel count (mono for most course sounds, which halves the tempo work);
// `clip` is that sound time-stretched for `clipTempo` at the device format. The clip is made as it
// plays: its first block at the load, the rest on the worker (`stream`), ahead of the device.
struct SdlAudioPlayer::PlayerState {
    // The whole decoded sound; null while a stream from the encoded bytes still gathers it.
    mutable std::shared_ptr<const PcmAudio> source;
    // The encoded sound that `source` came from; null when it came from elsewhere.
    QByteArray encoded;
    std::shared_ptr<const Clip> clip;
    // The making of `clip`, until it is complete and its decoded sound taken over.
    mutable std::shared_ptr<ClipStream> stream;
    qint64 durationMs = 0;
    float tempo = 0;
    float clipTempo = 0;
    int volume = 100;
    int fadeInMs = 0;
    int fadeOutMs = 0;
    bool loop = false;
    // Generation of the play whose natural end we still expect; 0 when none.
    quint64 expectedEnd = 0;
    WaveformPeaks peaks;
    bool analysed = false;
    SoundSilence silence;
};

namespace {

constexpr int kDefaultPlayers = 3;
// Made at the load, before the device may start: a few device periods, so that a busy machine
// can be late to wake the worker without a gap.
constexpr qint64 kFirstBlockFrames = 4 * SdlOutput::kBufferFrames;
// Made per turn on the worker: small, so that a cancelled stream stops soon and two players'
// streams take turns.
constexpr qint64 kWorkerBlockFrames = 8 * SdlOutput::kBufferFrames;

int framesForMs(int ms) {
    return int(qint64(std::max(ms, 0)) * SdlOutput::kRate / 1000);
}

}  // namespace

// Carries on the streams that the GUI thread started, a block per turn, taking turns between
// them. finish() and cancel() take a stream back from it.
class SdlAudioPlayer::Worker {
public:
    ~Worker() {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void add(std::shared_ptr<ClipStream> stream) {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            queue_.push_back(std::move(stream));
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        }
        wake_.notify_one();
    }

    // Takes the stream off the worker (waiting for the block it may be making); the caller may
    // then advance it itself.
    void take(const std::shared_ptr<ClipStream>& stream) {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [&] { return busy_ != stream; });
        queue_.erase(std::remove(queue_.begin(), queue_.end(), stream), queue_.end());
    }

    // Stops the stream without waiting: a block being made is let go at its end.
    void cancel(const std::shared_ptr<ClipStream>& stream) {
        stream->cancel();
        std::lock_guard<std::mutex> guard(mutex_);
        queue_.erase(std::remove(queue_.begin(), queue_.end(), stream), queue_.end());
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
            if (quit_) return;
            std::shared_ptr<ClipStream> stream = std::move(queue_.front());
            queue_.pop_front();
            busy_ = stream;
            lock.unlock();
            const bool more = stream->advance(kWorkerBlockFrames);
            lock.lock();
            busy_.reset();
            if (more && !stream->cancelled()) queue_.push_back(std::move(stream));
            idle_.notify_all();
            // Let go of a finished stream outside the lock.
            lock.unlock();
            stream.reset();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<ClipStream>> queue_;
    std::shared_ptr<ClipStream> busy_;
    bool quit_ = false;
    std::thread thread_;
};

SdlAudioPlayer::SdlAudioPlayer(QObject* parent)
    : AudioPlayer(parent),
      out_(std::make_shared<SdlOutput>()),
      worker_(std::make_unique<Worker>()) {}

SdlAudioPlayer::~SdlAudioPlayer() {
    worker_.reset();
    // The output may outlive us (the recorder shares it): make sure no voice calls back.
    for (size_t i = 1; i < players_.size(); ++i) out_->cut(int(i));
}

void SdlAudioPlayer::ensureInit() {
    if (players_.empty()) initDJSystem(kDefaultPlayers);
}

void SdlAudioPlayer::initDJSystem(int players) {
    // Players are numbered from 1; voice i of the output is player i, the recorder takes the last.
    players = std::clamp(players, 1, SdlOutput::kVoices - 2);
    while (int(players_.size()) < players + 1) players_.push_back(std::make_unique<PlayerState>());
    out_->open();
}

SdlAudioPlayer::PlayerState* SdlAudioPlayer::at(int player) {
    ensureInit();
    if (player < 1 || player >= int(players_.size())) return nullptr;
    return players_[size_t(player)].get();
}

const SdlAudioPlayer::PlayerState* SdlAudioPlayer::at(int player) const {
    if (player < 1 || player >= int(players_.size())) return nullptr;
    return players_[size_t(player)].get();
}

void SdlAudioPlayer::playListSetLoop(Player which, bool loop) {
    const int player = int(which);
    if (PlayerState* p = at(player)) p->loop = loop;
}

void SdlAudioPlayer::setSmoothingTimeLength(Player which, int playMs, int stopMs) {
    const int player = int(which);
    ensureInit();
    for (size_t i = 1; i < players_.size(); ++i) {
        if (player == 0 || player == int(i)) {
            players_[i]->fadeInMs = std::max(0, playMs);
            players_[i]->fadeOutMs = std::max(0, stopMs);
        }
    }
}

bool SdlAudioPlayer::loadSound(Player which, const QString& path) {
    const int player = int(which);
    if (!at(player)) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        closeSound(which);
        return false;
    }
    return loadSoundFromMemory(which, file.readAll());
}

bool SdlAudioPlayer::loadSoundFromMemory(Player which, const QByteArray& bytes) {
    const int player = int(which);
    PlayerState* p = at(player);
    if (!p) return false;
    if ((p->source || p->stream) && !p->encoded.isNull() && p->encoded == bytes) {
        // The sound the player already holds (a click on the row that is playing, the next
        // reading of the same row): it is cut as any load cuts it, but the decoded and
        // stretched sound (or the stretch still under way) is kept instead of being made again.
        reset(*p, player);
        if (p->clipTempo != p->tempo || !p->clip) prepareClip(player);
        return true;
    }
    closeSound(which);
    // Only the first block is made here; the worker makes the rest while the sound plays.
    auto stream = std::make_shared<ClipStream>();
    if (!stream->openBytes(bytes, p->tempo)) return false;
    p->encoded = bytes;
    startStream(*p, std::move(stream));
    if (p->durationMs < 0) {
        // No length in the file's header: it is known once the sound is decoded.
        const PcmAudio* source = wholeSource(*p);
        p->durationMs = source ? qint64(source->durationMs()) : 0;
    }
    return true;
}

bool SdlAudioPlayer::loadSoundFromRecordingSession(Player which, AudioRecorder& recorder) {
    const int player = int(which);
    if (!at(player)) return false;
    const PcmAudio pcm = recorder.recordedSound();
    if (pcm.isEmpty()) {
        closeSound(which);
        return false;
    }
    return loadPcm(which, pcm);
}

bool SdlAudioPlayer::loadPcm(Player which, const PcmAudio& pcm) {
    const int player = int(which);
    PlayerState* p = at(player);
    if (!p) return false;
    // A load replaces whatever the player holds, even a sound still fading out after a stop: the
    // caller wants the player for the new sound now, so the old one goes at once (5 ms de-click).
    closeSound(which);
    PcmAudio source = pcm.channels > 2 ? toChannels(pcm, 2) : pcm;
    if (source.sampleRate != SdlOutput::kRate) source = resampled(source, SdlOutput::kRate);
    p->source = std::make_shared<const PcmAudio>(std::move(source));
    p->durationMs = pcm.frameCount() * 1000 / std::max(pcm.sampleRate, 1);
    prepareClip(player);
    return true;
}

void SdlAudioPlayer::prepareClip(int player) {
    PlayerState* p = at(player);
    if (!p) return;
    adoptSource(*p);
    auto stream = std::make_shared<ClipStream>();
    if (p->source) {
        stream->openSource(p->source, p->tempo);
    } else if (p->stream && !p->encoded.isNull()) {
        // The sound is still being decoded for another tempo: start again from its bytes rather
        // than wait for the rest of it.
        if (!stream->openBytes(p->encoded, p->tempo)) return;
    } else {
        return;
    }
    startStream(*p, std::move(stream));
}

void SdlAudioPlayer::startStream(PlayerState& p, std::shared_ptr<ClipStream> stream) {
    if (p.stream) worker_->cancel(p.stream);
    ++clipsMade_;
    stream->advance(kFirstBlockFrames);
    p.clip = stream->clip();
    p.clipTempo = p.tempo;
    if (!p.source) p.durationMs = stream->durationMs();
    p.stream = std::move(stream);
    if (p.stream->finished())
        adoptSource(p);
    else
        worker_->add(p.stream);
}

void SdlAudioPlayer::adoptSource(const PlayerState& p) const {
    if (!p.stream || !p.stream->finished()) return;
    if (!p.source) p.source = p.stream->takeSource();
    p.stream.reset();
}

const PcmAudio* SdlAudioPlayer::wholeSource(const PlayerState& p) const {
    if (!p.source && p.stream && !p.stream->cancelled()) {
        // Wanted whole now (an analysis, the silence detection): finish it here.
        worker_->take(p.stream);
        while (p.stream->advance(1 << 20)) {
        }
    }
    adoptSource(p);
    return p.source.get();
}

void SdlAudioPlayer::playSound(Player which) {
    const int player = int(which);
    PlayerState* p = at(player);
    if (!p || !(p->source || p->stream)) return;
    if (p->clipTempo != p->tempo || !p->clip) prepareClip(player);
    // The end is noticed on the audio thread; it comes here as a queued call. Qt drops the call
    // if this object is gone by then.
    auto onEnd = [this, player](quint64 generation) {
        QMetaObject::invokeMethod(
            this, [this, player, generation] { voiceEnded(player, generation); },
            Qt::QueuedConnection);
    };
    // A second play of the same player cuts the first; only the new play's end is reported.
    p->expectedEnd =
        out_->start(player, p->clip, p->volume / 100.0f, framesForMs(p->fadeInMs), p->loop, onEnd);
}

void SdlAudioPlayer::voiceEnded(int player, quint64 generation) {
    PlayerState* p = at(player);
    // An end that a later play, stop, close or load has overtaken is stale.
    if (!p || generation == 0 || generation != p->expectedEnd) return;
    p->expectedEnd = 0;
    emit soundDone(Player(player));
}

void SdlAudioPlayer::stopSound(Player which) {
    const int player = int(which);
    PlayerState* p = at(player);
    if (!p) return;
    // Stopping is not an end: no soundDone. The fade-out runs while the player is left alone;
    // a load or close right after cuts it short.
    p->expectedEnd = 0;
    out_->stop(player, framesForMs(p->fadeOutMs));
}

void SdlAudioPlayer::closeSound(Player which) {
    const int player = int(which);
    PlayerState* p = at(player);
    if (!p) return;
    reset(*p, player);
    if (p->stream) worker_->cancel(p->stream);
    p->stream.reset();
    p->source.reset();
    p->encoded = QByteArray();
    p->clip.reset();
    p->clipTempo = p->tempo;
    p->durationMs = 0;
}

void SdlAudioPlayer::reset(PlayerState& p, int player) {
    p.expectedEnd = 0;
    out_->cut(player);
    p.peaks = {};
    p.analysed = false;
    p.silence = {};
}

void SdlAudioPlayer::setPlayerVolume(Player which, int volume0to100) {
    const int player = int(which);
    PlayerState* p = at(player);
    if (!p) return;
    p->volume = std::clamp(volume0to100, 0, 100);
    out_->setGain(player, p->volume / 100.0f);
}

void SdlAudioPlayer::setTempoPerc(Player which, float percent) {
    const int player = int(which);
    PlayerState* p = at(player);
    if (!p) return;
    p->tempo = std::clamp(percent, -50.0f, 50.0f);
    // Start the stretch now, between load and play, so that the play itself stays instant.
    if ((p->source || p->stream) && p->clipTempo != p->tempo) prepareClip(player);
}

int SdlAudioPlayer::getPlayerStatus(Player which) const {
    const int player = int(which);
    const PlayerState* p = at(player);
    return p && out_->isPlaying(player) ? 1 : 0;
}

void SdlAudioPlayer::requestSoundSilenceDetection(Player which, int thresholdA, int thresholdB) {
    const int player = int(which);
    PlayerState* p = at(player);
    const PcmAudio* source = p ? wholeSource(*p) : nullptr;
    if (!source) return;
    p->silence = detectSilence(*source, thresholdA, thresholdB);
}

SoundSilence SdlAudioPlayer::soundSilence(Player which) const {
    const int player = int(which);
    const PlayerState* p = at(player);
    return p ? p->silence : SoundSilence{};
}

void SdlAudioPlayer::analyzeWaveform(Player which, int /*mode*/) {
    const int player = int(which);
    // Model sounds (4) and recordings (2) are analysed alike.
    PlayerState* p = at(player);
    if (!p) return;
    const PcmAudio* source = wholeSource(*p);
    p->peaks = source ? analyzePeaks(*source) : WaveformPeaks{};
    p->analysed = true;
    const int peaks = int(p->peaks.peaks.size());
    const int peakMs = p->peaks.peakDurationMs;
    QMetaObject::invokeMethod(
        this, [this, which, peaks, peakMs] { emit waveformAnalysisStopped(which, peaks, peakMs); },
        Qt::QueuedConnection);
}

QImage SdlAudioPlayer::renderWaveform(Player which, int width, int height) const {
    const int player = int(which);
    const PlayerState* p = at(player);
    WaveformPeaks peaks;
    if (p && p->analysed)
        peaks = p->peaks;
    else if (const PcmAudio* source = p ? wholeSource(*p) : nullptr)
        peaks = analyzePeaks(*source);
    return renderPeaks(peaks, width, height, WaveformColors{background_, centreLine_, wave_});
}

void SdlAudioPlayer::setWaveformColor(int index, QColor color) {
    if (index == 1)
        background_ = color;
    else if (index == 3)
        wave_ = color;
}

void SdlAudioPlayer::setWaveformColors(int index, QColor mainWindowColor, QColor shadowColor) {
    background_ = mainWindowColor;
    if (index == 1)
        centreLine_ = shadowColor;
    else if (index == 3)
        wave_ = shadowColor;
}

qint64 SdlAudioPlayer::soundDurationMs(Player which) const {
    const int player = int(which);
    const PlayerState* p = at(player);
    return p ? p->durationMs : 0;
}

QString SdlAudioPlayer::driverName() const {
    return out_->driverName();
}

bool SdlAudioPlayer::runsWithoutDevice() const {
    return out_->withoutDevice();
}

quint64 SdlAudioPlayer::clipsMade() const {
    return clipsMade_;
}

void SdlAudioPlayer::setFirstFrameHook(std::function<void(int)> hook) {
    ensureInit();
    out_->setFirstFrameHook(std::move(hook));
}

std::shared_ptr<SdlOutput> SdlAudioPlayer::output() {
    ensureInit();
    return out_;
}

}  // namespace velaro
