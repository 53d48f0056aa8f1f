// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PronunciationScore.h"

#include "SpeechAlignment.h"
#include "SpeechClip.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velaro {

namespace {

constexpr int kMelBands = 26;
constexpr double kMelLowHz = 60.0;
constexpr double kMelHighHz = 7600.0;
constexpr float kPreEmphasis = 0.97f;
// A recording whose loudest frame rises less than this over its noise floor holds no speech.
constexpr double kMinLoudOverFloorDb = 6.0;
// Cepstral mean normalisation removes the microphone's colour, but a held vowel is nearly all
// mean: only this share of the mean is removed, so that the vowel itself still counts.
constexpr double kMeanRemoved = 0.5;
// Band floors: each band's background (the louder of the two sounds') plus a margin, between
// kMelRangeDb and kMaxFloorDb below the speech's loudest band.
constexpr double kFloorMarginDb = 6.0;
constexpr double kMelRangeDb = 50.0;
constexpr double kMaxFloorDb = 20.0;
// Vocal tract warps tried on the recording: kWarpStep^-kWarpSteps .. kWarpStep^kWarpSteps
// (0.79..1.26), enough for a man, a woman or a child against the model voice.
constexpr int kWarpSteps = 4;
constexpr double kWarpStep = 1.06;
// Score = 100 / (1 + (cost / kHalfScoreCost)^kScoreSlope): 100 for a perfect match, 50 at
// kHalfScoreCost. Same sound in the model's voice costs about 0.35, in a woman's voice about 1.1,
// a different letter or symbol 2 to 3.
constexpr double kHalfScoreCost = 1.2;
constexpr double kScoreSlope = 3.0;

bool cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

bool isSilent(const SpeechClip& clip) {
    return clip.frames == 0 || clip.loudestDb < kSilentFrameDbfs ||
           clip.loudestDb - clip.floorDb < kMinLoudOverFloorDb || !clip.hasSpeech();
}

bool isClipped(const SpeechClip& clip) {
    const qint64 from = qint64(clip.first) * clip.hop;
    const qint64 to = std::min<qint64>(qint64(clip.samples.size()),
                                       qint64(clip.end - 1) * clip.hop + clip.frameLength);
    qint64 clippedSamples = 0;
    for (qint64 i = from; i < to; ++i)
        if (std::abs(clip.samples[size_t(i)]) >= kClipLevel) ++clippedSamples;
    return clippedSamples >= kClipMinSamples &&
           double(clippedSamples) >= kClipFraction * double(to - from);
}

double hzToMel(double hz) {
    return 2595.0 * std::log10(1.0 + hz / 700.0);
}
double melToHz(double mel) {
    return 700.0 * (std::pow(10.0, mel / 2595.0) - 1.0);
}

// Power spectra of every frame of a clip (pre-emphasised, Hann window), frame after frame.
struct Spectra {
    int frames = 0;
    int bins = 0;
    double binHz = 0;
    std::vector<float> power;
    const float* row(int f) const { return &power[size_t(f) * size_t(bins)]; }
};

Spectra spectra(const SpeechClip& clip, const std::atomic<bool>* cancel) {
    Spectra out;
    if (clip.frames <= 0) return out;
    int nfft = 64;
    while (nfft < clip.frameLength) nfft *= 2;
    out.bins = nfft / 2 + 1;
    out.binHz = double(clip.rate) / nfft;
    std::vector<float> window(static_cast<size_t>(clip.frameLength));
    for (int i = 0; i < clip.frameLength; ++i)
        window[size_t(i)] = float(0.5 - 0.5 * std::cos(2 * M_PI * i / clip.frameLength));

    kiss_fftr_cfg cfg = kiss_fftr_alloc(nfft, 0, nullptr, nullptr);
    if (!cfg) return out;
    std::vector<kiss_fft_scalar> in(static_cast<size_t>(nfft), 0);
    std::vector<kiss_fft_cpx> spectrum(static_cast<size_t>(out.bins));
    out.power.resize(size_t(clip.frames) * size_t(out.bins));
    const qint64 n = qint64(clip.samples.size());
    for (int f = 0; f < clip.frames; ++f) {
        if (cancelled(cancel)) break;
        const qint64 from = qint64(f) * clip.hop;
        for (int i = 0; i < nfft; ++i) {
            float v = 0;
            const qint64 at = from + i;
            if (i < clip.frameLength && at < n) {
                const float previous = at > 0 ? clip.samples[size_t(at - 1)] : 0.0f;
                v = (clip.samples[size_t(at)] - kPreEmphasis * previous) * window[size_t(i)];
            }
            in[size_t(i)] = v;
        }
        kiss_fftr(cfg, in.data(), spectrum.data());
        float* row = &out.power[size_t(f) * size_t(out.bins)];
        for (int k = 0; k < out.bins; ++k)
            row[k] = spectrum[size_t(k)].r * spectrum[size_t(k)].r +
                     spectrum[size_t(k)].i * spectrum[size_t(k)].i;
    }
    kiss_fftr_free(cfg);
    out.frames = clip.frames;
    return out;
}

// Log mel band energies of every frame, frame after frame.
struct MelFrames {
    int frames = 0;
    std::vector<double> logMel;  // frames x kMelBands, natural log of the energy
    const double* row(int f) const { return &logMel[size_t(f) * kMelBands]; }
};

// Triangular mel filters between kMelLowHz and highHz. A warp above 1 reads each band from that
// much higher up: a shorter vocal tract (a woman's or child's) puts the same vowel's formants
// there.
MelFrames melFrames(const Spectra& spec, double highHz, double warp) {
    struct Filter {
        int first = 0;
        std::vector<float> weights;
    };
    std::vector<Filter> filters(kMelBands);
    const double melLow = hzToMel(kMelLowHz), melHigh = hzToMel(highHz);
    const int bins = spec.bins;
    for (int b = 0; b < kMelBands; ++b) {
        const double left = warp * melToHz(melLow + (melHigh - melLow) * b / (kMelBands + 1));
        const double centre =
            warp * melToHz(melLow + (melHigh - melLow) * (b + 1) / (kMelBands + 1));
        const double right =
            warp * melToHz(melLow + (melHigh - melLow) * (b + 2) / (kMelBands + 1));
        const int k0 = std::clamp(int(std::ceil(left / spec.binHz)), 0, bins - 1);
        const int k1 = std::clamp(int(std::floor(right / spec.binHz)), k0, bins - 1);
        Filter& filter = filters[size_t(b)];
        filter.first = k0;
        for (int k = k0; k <= k1; ++k) {
            const double hz = k * spec.binHz;
            const double w =
                hz <= centre ? (hz - left) / (centre - left) : (right - hz) / (right - centre);
            filter.weights.push_back(float(std::max(0.0, w)));
        }
        // A band narrower than one bin (low rates, small FFT) still takes its nearest bin.
        if (std::all_of(filter.weights.begin(), filter.weights.end(),
                        [](float w) { return w <= 0; })) {
            filter.first = std::clamp(int(std::lround(centre / spec.binHz)), 0, bins - 1);
            filter.weights.assign(1, 1.0f);
        }
    }
    MelFrames out;
    out.frames = spec.frames;
    out.logMel.resize(size_t(spec.frames) * kMelBands);
    for (int f = 0; f < spec.frames; ++f) {
        const float* power = spec.row(f);
        double* row = &out.logMel[size_t(f) * kMelBands];
        for (int b = 0; b < kMelBands; ++b) {
            const Filter& filter = filters[size_t(b)];
            double energy = 0;
            for (size_t w = 0; w < filter.weights.size(); ++w)
                energy += double(filter.weights[w]) * power[size_t(filter.first) + w];
            row[b] = std::log(std::max(energy, 1e-20));
        }
    }
    return out;
}

// Where each band's background lies, relative to the loudest band energy of the speech: the
// quietest fifth of the clip's frames (the silence around the speech).
struct BandLevels {
    double loudest = 0;
    std::vector<double> background;  // per band, log energy minus `loudest`
};

BandLevels bandLevels(const MelFrames& mel, const SpeechClip& clip) {
    BandLevels levels;
    levels.loudest = -1e300;
    for (int f = clip.first; f < clip.end; ++f)
        for (int b = 0; b < kMelBands; ++b)
            levels.loudest = std::max(levels.loudest, mel.row(f)[b]);
    levels.background.resize(kMelBands);
    std::vector<double> column(size_t(mel.frames));
    for (int b = 0; b < kMelBands; ++b) {
        for (int f = 0; f < mel.frames; ++f) column[size_t(f)] = mel.row(f)[b];
        const auto at = column.begin() + std::ptrdiff_t(column.size() / 5);
        std::nth_element(column.begin(), at, column.end());
        levels.background[size_t(b)] = *at - levels.loudest;
    }
    return levels;
}

// Rows of cepstral coefficients of the trimmed speech. Each band is held at or above `floors`
// (relative to the speech's loudest band), the same for both sounds, so that the noise of one
// recording room does not count as a difference in pronunciation.
std::vector<float> cepstra(const MelFrames& mel, const SpeechClip& clip, const BandLevels& levels,
                           const std::vector<double>& floors) {
    const int frames = clip.end - clip.first;
    std::vector<float> out(size_t(std::max(frames, 0)) * kCepstra, 0.0f);
    if (frames <= 0) return out;
    std::vector<double> row(kMelBands);
    std::vector<double> mean(kCepstra, 0.0);
    for (int f = 0; f < frames; ++f) {
        const double* source = mel.row(clip.first + f);
        for (int b = 0; b < kMelBands; ++b)
            row[size_t(b)] = std::max(source[b] - levels.loudest, floors[size_t(b)]);
        for (int c = 1; c <= kCepstra; ++c) {
            double sum = 0;
            for (int b = 0; b < kMelBands; ++b)
                sum += row[size_t(b)] * std::cos(M_PI * c * (b + 0.5) / kMelBands);
            const double value = sum * std::sqrt(2.0 / kMelBands);
            out[size_t(f) * kCepstra + size_t(c - 1)] = float(value);
            mean[size_t(c - 1)] += value;
        }
    }
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < kCepstra; ++c)
            out[size_t(f) * kCepstra + size_t(c)] -= float(kMeanRemoved * mean[size_t(c)] / frames);
    return out;
}

PronunciationResult withHint(PronunciationResult::Hint hint) {
    PronunciationResult result;
    result.hint = hint;
    result.verdict = pronunciationHintText(hint);
    return result;
}

}  // namespace

QString pronunciationHintText(PronunciationResult::Hint hint) {
    switch (hint) {
        case PronunciationResult::Hint::Silent:
            return QStringLiteral("没有录到声音");
        case PronunciationResult::Hint::Clipped:
            return QStringLiteral("声音太大");
        case PronunciationResult::Hint::TooShort:
            return QStringLiteral("录音太短");
        case PronunciationResult::Hint::NoModel:
            return QStringLiteral("源音无法分析，不能评分");
        case PronunciationResult::Hint::None:
        case PronunciationResult::Hint::Cancelled:
            break;
    }
    return {};
}

QString pronunciationVerdict(int score) {
    if (score >= kGoodScore) return QStringLiteral("很好");
    if (score >= kCloseScore) return QStringLiteral("接近");
    return QStringLiteral("再试一次");
}

PcmAudio pcmFromInt16(const qint16* samples, qint64 frames, int sampleRate, int channels) {
    PcmAudio pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 1;
    if (!samples || frames <= 0 || channels <= 0) return pcm;
    pcm.samples.resize(size_t(frames));
    for (qint64 f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += samples[f * channels + c];
        pcm.samples[size_t(f)] = float(sum) / (32768.0f * channels);
    }
    return pcm;
}

PronunciationResult comparePronunciation(const PcmAudio& model, const PcmAudio& recording,
                                         const std::atomic<bool>* cancel) {
    using Hint = PronunciationResult::Hint;
    const SpeechClip rec = speechClip(recording);
    if (cancelled(cancel)) return withHint(Hint::Cancelled);
    const SpeechClip ref = speechClip(model);
    if (cancelled(cancel)) return withHint(Hint::Cancelled);

    if (isSilent(ref)) return withHint(Hint::NoModel);
    PronunciationResult result;
    if (isSilent(rec)) {
        result = withHint(Hint::Silent);
    } else if (isClipped(rec)) {
        result = withHint(Hint::Clipped);
    } else if (rec.speechMs() < kMinSpeechMs ||
               rec.speechMs() < kMinSpeechShareOfModel * ref.speechMs()) {
        result = withHint(Hint::TooShort);
    }
    if (!rec.hasSpeech() || rec.rate <= 0) return result;
    result.speechStartMs = rec.speechStartMs();
    result.speechEndMs = rec.speechEndMs();
    if (!result.hasScore()) return result;

    // Only the bands that both sounds can carry.
    const double highHz = std::min(kMelHighHz, 0.475 * std::min(rec.rate, ref.rate));
    const Spectra recSpectra = spectra(rec, cancel);
    if (cancelled(cancel)) return withHint(Hint::Cancelled);
    const Spectra refSpectra = spectra(ref, cancel);
    if (cancelled(cancel)) return withHint(Hint::Cancelled);
    const MelFrames refMel = melFrames(refSpectra, highHz, 1.0);
    const BandLevels refLevels = bandLevels(refMel, ref);
    const double dB = std::log(10.0) / 10.0;
    const int rows = rec.end - rec.first, cols = ref.end - ref.first;
    SpeechAlignment alignment;
    // The recording is read with each vocal tract warp in turn; the best alignment counts.
    for (int w = -kWarpSteps; w <= kWarpSteps; ++w) {
        const double warp = std::pow(kWarpStep, w);
        const MelFrames recMel =
            melFrames(recSpectra, std::min(highHz, 0.475 * rec.rate / warp), warp);
        const BandLevels recLevels = bandLevels(recMel, rec);
        std::vector<double> floors(kMelBands);
        for (int b = 0; b < kMelBands; ++b)
            floors[size_t(b)] = std::clamp(
                std::max(recLevels.background[size_t(b)], refLevels.background[size_t(b)]) +
                    kFloorMarginDb * dB,
                -kMelRangeDb * dB, -kMaxFloorDb * dB);
        const std::vector<float> recFeatures = cepstra(recMel, rec, recLevels, floors);
        const std::vector<float> refFeatures = cepstra(refMel, ref, refLevels, floors);
        SpeechAlignment candidate = alignSpeech(recFeatures, rows, refFeatures, cols, cancel);
        if (cancelled(cancel)) return withHint(Hint::Cancelled);
        if (candidate.ok && (!alignment.ok || candidate.cost < alignment.cost))
            alignment = std::move(candidate);
    }
    if (!alignment.ok) return withHint(Hint::NoModel);

    result.cost = alignment.cost;
    result.score =
        int(std::lround(100.0 / (1.0 + std::pow(alignment.cost / kHalfScoreCost, kScoreSlope))));
    result.verdict = pronunciationVerdict(result.score);

    // The worst stretch: a window of about a quarter of the speech (50..250 ms) with the highest
    // mean distance along the alignment.
    const int window = std::clamp(rows / 4, 5, 25);
    const int bestStart = costliestStretch(alignment.rowCost, window);
    const int lastRow = std::min(rows, bestStart + window) - 1;
    result.differStartMs = rec.frameStartMs(rec.first + bestStart);
    result.differEndMs = std::min(result.speechEndMs, rec.frameStartMs(rec.first + lastRow) +
                                                          rec.frameLength * 1000.0 / rec.rate);
    const double speechMs = std::max(1e-9, result.speechEndMs - result.speechStartMs);
    result.differStart =
        std::clamp((result.differStartMs - result.speechStartMs) / speechMs, 0.0, 1.0);
    result.differEnd = std::clamp((result.differEndMs - result.speechStartMs) / speechMs, 0.0, 1.0);
    return result;
}

PronunciationScorer::PronunciationScorer(QObject* parent) : QObject(parent) {
    qRegisterMetaType<velaro::PronunciationResult>();
}

PronunciationScorer::~PronunciationScorer() {
    cancel();
}

quint64 PronunciationScorer::compare(const PcmAudio& model, const PcmAudio& recording) {
    cancel();
    const quint64 generation = ++generation_;
    auto flag = std::make_shared<std::atomic<bool>>(false);
    cancelFlag_ = flag;
    busy_ = true;
    auto* watcher = new QFutureWatcher<PronunciationResult>(this);
    connect(watcher, &QFutureWatcher<PronunciationResult>::finished, this,
            [this, watcher, generation] {
                watcher->deleteLater();
                if (generation != generation_) return;  // a newer request or cancel() came
                busy_ = false;
                const PronunciationResult result = watcher->result();
                if (result.hint == PronunciationResult::Hint::Cancelled) return;
                emit resultReady(generation, result);
            });
    watcher->setFuture(QtConcurrent::run(
        [model, recording, flag] { return comparePronunciation(model, recording, flag.get()); }));
    return generation;
}

void PronunciationScorer::cancel() {
    if (cancelFlag_) cancelFlag_->store(true);
    cancelFlag_.reset();
    if (busy_) ++generation_;  // whatever is still on its way is stale now
    busy_ = false;
}

}  // namespace velaro
