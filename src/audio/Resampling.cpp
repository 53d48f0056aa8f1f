// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Resampling.h"

#include "AudioCodecDetail.h"

#include <algorithm>
#include <cmath>

namespace velaro {

namespace {

// Converts PCM audio between channel counts and sample rates. A clip is resampled by pushing it
// whole through the streaming resampler, so block-wise and one-shot output share the same
// arithmetic. The constructor tabulates the filter; push() then buffers input and has produce()
// emit the outputs whose filter span has fully arrived, and finish() emits the rest against
// silence and resets the counters. Positions are absolute frame indices held as integers, which
// makes the result independent of where the blocks are split.
double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 40; ++k) {
        // Each term of the power series follows from the previous one: for x = 8 the factors are
        // 16, 4, ..., giving terms 16, 64, and so on until the factorials win.
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
        if (term < sum * 1e-12) break;
    }
    return sum;
}

}  // namespace

PcmAudio toChannels(const PcmAudio& pcm, int channels) {
    // An unusable channel count on either side returns the clip unchanged, so callers can't assume
    // the result has the requested count.
    if (channels <= 0 || pcm.channels == channels || pcm.channels <= 0) return pcm;
    PcmAudio out;
    out.sampleRate = pcm.sampleRate;
    out.channels = channels;
    const qint64 frames = pcm.frameCount();
    out.samples.resize(size_t(frames * channels));
    const float* src = pcm.samples.data();
    float* dst = out.samples.data();
    for (qint64 f = 0; f < frames; ++f, src += pcm.channels, dst += channels) {
        if (pcm.channels == 1) {
            std::fill(dst, dst + channels, src[0]);
        } else if (channels == 1) {
            float sum = 0;
            for (int c = 0; c < pcm.channels; ++c) sum += src[c];
            dst[0] = sum / pcm.channels;
        } else {
            // Extra target channels stay silent and surplus source channels are dropped: 2 to 3
            // gives left, right, 0.
            for (int c = 0; c < channels; ++c) dst[c] = c < pcm.channels ? src[c] : 0.0f;
        }
    }
    return out;
}

// Kaiser-windowed sinc, cut just below the lower Nyquist frequency, tabulated at kPhases
// fractional positions; neighbouring phases are interpolated linearly.
struct StreamResampler::State {
    static constexpr int kPhases = 256;
    int src = 0;
    int target = 0;
    int channels = 0;
    // Filter reach in input frames on either side; it grows as the cutoff falls.
    int half = 0;
    int taps = 0;
    std::vector<float> table;
    std::vector<float> kernel;
    std::vector<float> input;  // interleaved frames from inputStart on
    qint64 inputStart = 0;     // absolute index of the first frame held
    qint64 inputTotal = 0;     // frames pushed so far
    qint64 next = 0;           // index of the next output frame

    State(int sourceRate, int targetRate, int ch)
        : src(sourceRate), target(targetRate), channels(ch) {
        constexpr double kZeroCrossings = 16;
        constexpr double kBeta = 8.0;
        // A fraction of the source's Nyquist frequency. For 44100 to 22050 it is 0.48, so half =
        // ceil(16 / 0.48) = 34 and taps = 68; going up it stays 0.96, with half = 17.
        const double cutoff = 0.96 * std::min(1.0, double(target) / src);
        half = int(std::ceil(kZeroCrossings / cutoff));
        taps = 2 * half;
        // The extra row, for fraction 1, gives the last phase a following row to interpolate
        // towards.
        table.resize(size_t((kPhases + 1) * taps));
        kernel.resize(size_t(taps));
        const double i0Beta = besselI0(kBeta);
        for (int p = 0; p <= kPhases; ++p) {
            const double frac = double(p) / kPhases;
            double sum = 0;
            float* row = &table[size_t(p * taps)];
            for (int j = 0; j < taps; ++j) {
                const double x = (j - half + 1) - frac;  // distance from the output position
                const double r = x / half;
                const double w =
                    std::abs(r) >= 1 ? 0 : besselI0(kBeta * std::sqrt(1 - r * r)) / i0Beta;
                const double arg = M_PI * cutoff * x;
                const double s = std::abs(arg) < 1e-9 ? 1.0 : std::sin(arg) / arg;
                row[j] = float(s * w);
                sum += s * w;
            }
            // Scaling every row to sum to one keeps a constant signal at its level whatever the
            // phase; blends of two rows keep that sum too.
            for (int j = 0; j < taps; ++j) row[j] = float(row[j] / sum);
        }
    }

    // Output frame i sits at input position i * src / target; it needs the input frames
    // base - half + 1 ... base + half (those before 0 or, at the end, past the input count as 0).
    qint64 baseOf(qint64 i) const { return i * src / target; }

    // Appends outputs from next up to, not including, endOutput. Unless atEnd is set, the caller
    // must have pushed input through base + half of the last one, since jEnd is then not limited.
    void produce(qint64 endOutput, bool atEnd, std::vector<float>& out) {
        const size_t at = out.size();
        if (endOutput > next) out.resize(at + size_t((endOutput - next) * channels));
        // Taken after the resize, which may move the buffer.
        float* o = out.data() + at;
        for (; next < endOutput; ++next, o += channels) {
            // Computed afresh from the index, so no rounding error builds up. For 44100 to 48000,
            // output 1 has num = 44100, base = 0 and phase = 235.2: row 235 blended 0.2 of the way
            // to row 236.
            const qint64 num = next * src;
            const qint64 base = num / target;
            const double phase = double(num % target) / target * kPhases;
            const int p0 = std::min(int(phase), kPhases - 1);
            const float t = float(phase - p0);
            const float* r0 = &table[size_t(p0 * taps)];
            const float* r1 = r0 + taps;
            for (int j = 0; j < taps; ++j) kernel[size_t(j)] = r0[j] + (r1[j] - r0[j]) * t;
            const qint64 first = base - half + 1;
            // Taps before frame 0 are skipped, which equals reading silence: with half = 17,
            // output 0 starts at tap 16.
            const int jBegin = int(std::max<qint64>(0, -first));
            const int jEnd = atEnd ? int(std::min<qint64>(taps, inputTotal - first)) : taps;
            // Input frame first + j, from the first one that exists.
            const float* from = input.data() + (first + jBegin - inputStart) * channels;
            for (int c = 0; c < channels; ++c) {
                float acc = 0;
                const float* s = from + c;
                for (int j = jBegin; j < jEnd; ++j, s += channels) acc += kernel[size_t(j)] * *s;
                o[c] = acc;
            }
        }
        // Drop the frames that no later output reaches.
        const qint64 keepFrom = std::max<qint64>(0, baseOf(next) - half + 1);
        if (keepFrom > inputStart) {
            const qint64 drop = std::min(keepFrom, inputTotal) - inputStart;
            input.erase(input.begin(), input.begin() + drop * channels);
            inputStart += drop;
        }
    }
};

// Clamping to 1 keeps the later divisions by either rate away from zero.
StreamResampler::StreamResampler(int sourceRate, int targetRate, int channels)
    : d(std::make_unique<State>(std::max(sourceRate, 1), std::max(targetRate, 1),
                                std::max(channels, 1))) {}

// Defined here because unique_ptr needs the complete State to delete it.
StreamResampler::~StreamResampler() = default;

void StreamResampler::push(const float* in, qint64 frames, std::vector<float>& out) {
    if (frames <= 0) return;
    d->input.insert(d->input.end(), in, in + frames * d->channels);
    d->inputTotal += frames;
    // The last output whose filter lies wholly inside the input so far.
    const qint64 lastBase = d->inputTotal - 1 - d->half;
    if (lastBase < 0) return;
    const qint64 end = (lastBase + 1) * d->target / d->src;  // first i with baseOf(i) > lastBase
    // Rounds the division up. For 44100 to 48000 with 512 frames in, lastBase is 494 and end is
    // 538, but output 538 still has base 494, so 539 outputs are ready.
    const qint64 ready = (end * d->src < (lastBase + 1) * d->target) ? end + 1 : end;
    d->produce(ready, false, out);
}

void StreamResampler::finish(std::vector<float>& out) {
    // Rounded up so that outputs cover the whole input: 5 frames at half the rate give 3, at
    // positions 0, 2 and 4. No input gives none.
    const qint64 total = (d->inputTotal * d->target + d->src - 1) / d->src;
    d->produce(total, true, out);
    d->input.clear();
    // The filter table stays, so another sound at the same rates can follow without rebuilding it.
    d->inputStart = d->inputTotal = d->next = 0;
}

PcmAudio resampled(const PcmAudio& pcm, int targetRate) {
    if (targetRate <= 0 || pcm.sampleRate <= 0 || pcm.sampleRate == targetRate ||
        pcm.channels <= 0) {
        PcmAudio same = pcm;
        // An empty clip has nothing to convert, but still reports the requested rate.
        if (targetRate > 0 && pcm.isEmpty()) same.sampleRate = targetRate;
        return same;
    }
    PcmAudio out;
    out.sampleRate = targetRate;
    out.channels = pcm.channels;
    // One frame above the rounded-down length covers finish()'s rounding up, so appending needs no
    // reallocation.
    out.samples.reserve(
        size_t((pcm.frameCount() * targetRate / pcm.sampleRate + 1) * pcm.channels));
    StreamResampler resampler(pcm.sampleRate, targetRate, pcm.channels);
    resampler.push(pcm.samples.data(), pcm.frameCount(), out.samples);
    resampler.finish(out.samples);
    return out;
}

PcmAudio withFormat(const PcmAudio& pcm, int rate, int channels) {
    // Channels change first, so a stereo clip going to mono is filtered once per frame instead of
    // twice.
    PcmAudio a = pcm.channels == channels ? pcm : toChannels(pcm, channels);
    return a.sampleRate == rate ? a : resampled(a, rate);
}

}  // namespace velaro
