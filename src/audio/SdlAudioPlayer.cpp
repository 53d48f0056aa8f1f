#include "SdlAudioEngine.h"

#include "SdlOutput.h"
#include "Waveform.h"

#include <QFile>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velaro {

// One numbered player. The decoded sound is kept at the device rate in its own channel count
// (mono for most course sounds, which halves the tempo work); `clip` is that sound
// time-stretched for `clipTempo` at the device format, made before a play so that playSound only
// hands it over.
struct SdlAudioPlayer::Player {
    std::optional<PcmAudio> source;
    // The encoded sound that `source` came from; null when it came from elsewhere.
    QByteArray encoded;
    std::shared_ptr<const Clip> clip;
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

int framesForMs(int ms) {
    return int(qint64(std::max(ms, 0)) * SdlOutput::kRate / 1000);
}

}  // namespace

SdlAudioPlayer::SdlAudioPlayer(QObject* parent)
    : AudioPlayer(parent), out_(std::make_shared<SdlOutput>()) {}

SdlAudioPlayer::~SdlAudioPlayer() {
    // The output may outlive us (the recorder shares it): make sure no voice calls back.
    for (size_t i = 1; i < players_.size(); ++i) out_->cut(int(i));
}

void SdlAudioPlayer::ensureInit() {
    if (players_.empty()) initDJSystem(kDefaultPlayers);
}

void SdlAudioPlayer::initDJSystem(int players) {
    // Players are numbered from 1; voice i of the output is player i, the recorder takes the last.
    players = std::clamp(players, 1, SdlOutput::kVoices - 2);
    while (int(players_.size()) < players + 1) players_.push_back(std::make_unique<Player>());
    out_->open();
}

SdlAudioPlayer::Player* SdlAudioPlayer::at(int player) {
    ensureInit();
    if (player < 1 || player >= int(players_.size())) return nullptr;
    return players_[size_t(player)].get();
}

const SdlAudioPlayer::Player* SdlAudioPlayer::at(int player) const {
    if (player < 1 || player >= int(players_.size())) return nullptr;
    return players_[size_t(player)].get();
}

void SdlAudioPlayer::playListSetLoop(int player, bool loop) {
    if (Player* p = at(player)) p->loop = loop;
}

void SdlAudioPlayer::setSmoothingTimeLength(int player, int playMs, int stopMs) {
    ensureInit();
    for (size_t i = 1; i < players_.size(); ++i) {
        if (player == 0 || player == int(i)) {
            players_[i]->fadeInMs = std::max(0, playMs);
            players_[i]->fadeOutMs = std::max(0, stopMs);
        }
    }
}

bool SdlAudioPlayer::loadSound(int player, const QString& path) {
    if (!at(player)) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        closeSound(player);
        return false;
    }
    return loadSoundFromMemory(player, file.readAll());
}

bool SdlAudioPlayer::loadSoundFromMemory(int player, const QByteArray& bytes) {
    Player* p = at(player);
    if (!p) return false;
    if (p->source && !p->encoded.isNull() && p->encoded == bytes) {
        // The sound the player already holds (a click on the row that is playing, the next
        // reading of the same row): it is cut as any load cuts it, but the decoded and
        // stretched sound is kept instead of being made again.
        reset(*p, player);
        if (p->clipTempo != p->tempo || !p->clip) prepareClip(player);
        return true;
    }
    const std::optional<PcmAudio> pcm = decodeAudio(bytes);
    if (!pcm) {
        closeSound(player);
        return false;
    }
    if (!loadPcm(player, *pcm)) return false;
    p->encoded = bytes;
    return true;
}

bool SdlAudioPlayer::loadSoundFromRecordingSession(int player, AudioRecorder& recorder) {
    if (!at(player)) return false;
    const PcmAudio pcm = recorder.recordedSound();
    if (pcm.isEmpty()) {
        closeSound(player);
        return false;
    }
    return loadPcm(player, pcm);
}

bool SdlAudioPlayer::loadPcm(int player, const PcmAudio& pcm) {
    Player* p = at(player);
    if (!p) return false;
    // A load replaces whatever the player holds, even a sound still fading out after a stop: the
    // caller wants the player for the new sound now, so the old one goes at once (5 ms de-click).
    closeSound(player);
    p->source = pcm.channels > 2 ? toChannels(pcm, 2) : pcm;
    if (p->source->sampleRate != SdlOutput::kRate)
        p->source = resampled(*p->source, SdlOutput::kRate);
    prepareClip(player);
    return true;
}

void SdlAudioPlayer::prepareClip(int player) {
    Player* p = at(player);
    if (!p || !p->source) return;
    ++clipsMade_;
    if (std::abs(p->tempo) < 0.01f)
        p->clip = makeClip(*p->source);
    else
        p->clip = makeClip(tempoChanged(*p->source, p->tempo));
    p->clipTempo = p->tempo;
}

void SdlAudioPlayer::playSound(int player) {
    Player* p = at(player);
    if (!p || !p->source) return;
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
    Player* p = at(player);
    // An end that a later play, stop, close or load has overtaken is stale.
    if (!p || generation == 0 || generation != p->expectedEnd) return;
    p->expectedEnd = 0;
    emit soundDone(player);
}

void SdlAudioPlayer::stopSound(int player) {
    Player* p = at(player);
    if (!p) return;
    // Stopping is not an end: no soundDone. The fade-out runs while the player is left alone;
    // a load or close right after cuts it short.
    p->expectedEnd = 0;
    out_->stop(player, framesForMs(p->fadeOutMs));
}

void SdlAudioPlayer::closeSound(int player) {
    Player* p = at(player);
    if (!p) return;
    reset(*p, player);
    p->source.reset();
    p->encoded = QByteArray();
    p->clip.reset();
    p->clipTempo = p->tempo;
}

void SdlAudioPlayer::reset(Player& p, int player) {
    p.expectedEnd = 0;
    out_->cut(player);
    p.peaks = {};
    p.analysed = false;
    p.silence = {};
}

void SdlAudioPlayer::setPlayerVolume(int player, int volume0to100) {
    Player* p = at(player);
    if (!p) return;
    p->volume = std::clamp(volume0to100, 0, 100);
    out_->setGain(player, p->volume / 100.0f);
}

void SdlAudioPlayer::setTempoPerc(int player, float percent) {
    Player* p = at(player);
    if (!p) return;
    p->tempo = std::clamp(percent, -50.0f, 50.0f);
    // Stretch now, between load and play, so that the play itself stays instant.
    if (p->source && p->clipTempo != p->tempo) prepareClip(player);
}

int SdlAudioPlayer::getPlayerStatus(int player) const {
    const Player* p = at(player);
    return p && out_->isPlaying(player) ? 1 : 0;
}

void SdlAudioPlayer::requestSoundSilenceDetection(int player, int thresholdA, int thresholdB) {
    Player* p = at(player);
    if (!p || !p->source) return;
    p->silence = detectSilence(*p->source, thresholdA, thresholdB);
}

SoundSilence SdlAudioPlayer::soundSilence(int player) const {
    const Player* p = at(player);
    return p ? p->silence : SoundSilence{};
}

void SdlAudioPlayer::analyzeWaveform(int player, int /*mode*/) {
    // Model sounds (4) and recordings (2) are analysed alike.
    Player* p = at(player);
    if (!p) return;
    p->peaks = p->source ? analyzePeaks(*p->source) : WaveformPeaks{};
    p->analysed = true;
    const int peaks = int(p->peaks.peaks.size());
    const int peakMs = p->peaks.peakDurationMs;
    QMetaObject::invokeMethod(
        this,
        [this, player, peaks, peakMs] { emit waveformAnalysisStopped(player, peaks, peakMs); },
        Qt::QueuedConnection);
}

QImage SdlAudioPlayer::renderWaveform(int player, int width, int height) const {
    const Player* p = at(player);
    WaveformPeaks peaks;
    if (p && p->analysed)
        peaks = p->peaks;
    else if (p && p->source)
        peaks = analyzePeaks(*p->source);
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

qint64 SdlAudioPlayer::soundDurationMs(int player) const {
    const Player* p = at(player);
    if (!p || !p->source) return 0;
    return p->source->frameCount() * 1000 / p->source->sampleRate;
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
