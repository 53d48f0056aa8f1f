// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Waveform.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velaro {

// Reduces PCM audio to one peak per time window, draws such peaks as a mirrored waveform, and
// measures the silence at both ends of a recording. The WaveformPeaks made by analyzePeaks are
// what renderPeaks takes, while detectSilence goes back to the samples themselves. No state is
// kept between calls. Empty audio or a sample rate of zero or less gives a default result from
// both analysis functions, before the rate is used as a divisor.
WaveformPeaks analyzePeaks(const PcmAudio& pcm, int maxPeaks) {
    WaveformPeaks result;
    if (pcm.isEmpty() || pcm.sampleRate <= 0) return result;
    const double durationMs = pcm.durationMs();
    int windowMs = 10;
    // A sound of 60000 ms would give 6000 windows of 10 ms; with maxPeaks 280 the window becomes
    // ceil(214.3) = 215 ms, which gives 280 peaks. A maxPeaks of zero or less means no limit.
    if (maxPeaks > 0 && durationMs / windowMs > maxPeaks)
        windowMs = int(std::ceil(durationMs / maxPeaks));
    result.peakDurationMs = windowMs;
    // At least one frame, or the loop below would not advance at very low sample rates.
    const qint64 windowFrames = std::max<qint64>(1, qint64(pcm.sampleRate) * windowMs / 1000);
    const qint64 frames = pcm.frameCount();
    result.peaks.reserve(size_t((frames + windowFrames - 1) / windowFrames));
    for (qint64 start = 0; start < frames; start += windowFrames) {
        const qint64 end = std::min(frames, start + windowFrames);
        float peak = 0;
        for (qint64 i = start * pcm.channels; i < end * pcm.channels; ++i)
            peak = std::max(peak, std::abs(pcm.samples[size_t(i)]));
        result.peaks.push_back(std::min(peak, 1.0f));
    }
    return result;
}

QImage renderPeaks(const WaveformPeaks& peaks, int width, int height,
                   const WaveformColors& colors) {
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.fill(colors.background);
    const int n = int(peaks.peaks.size());
    if (n == 0 || width <= 0 || height <= 0) return image;

    const int columns = std::min(n, width);
    std::vector<float> column(size_t(columns), 0.0f);
    for (int x = 0; x < columns; ++x) {
        // Integer bounds put each peak in one column: 5 peaks in 3 columns give the ranges 0-1,
        // 1-3 and 3-5, ends excluded.
        const int from = int(qint64(x) * n / columns);
        const int to = std::max(from + 1, int(qint64(x + 1) * n / columns));
        for (int i = from; i < to && i < n; ++i)
            column[size_t(x)] = std::max(column[size_t(x)], peaks.peaks[size_t(i)]);
    }
    const float loudest = *std::max_element(column.begin(), column.end());
    const float scale = 1.0f / std::max(loudest, 0.25f);

    QPainter painter(&image);
    const double middle = (height - 1) / 2.0;
    painter.setPen(colors.centreLine);
    painter.drawLine(QPointF(0, middle), QPointF(columns - 1, middle));
    painter.setPen(colors.wave);
    for (int x = 0; x < columns; ++x) {
        const double half = std::min(1.0f, column[size_t(x)] * scale) * middle;
        // Columns this quiet leave the centre line showing.
        if (half < 0.5) continue;
        painter.drawLine(QPointF(x, std::round(middle - half)),
                         QPointF(x, std::round(middle + half)));
    }
    return image;
}

SoundSilence detectSilence(const PcmAudio& pcm, int leadingThreshold, int trailingThreshold) {
    SoundSilence s;
    if (pcm.isEmpty() || pcm.sampleRate <= 0) return s;
    const qint64 frames = pcm.frameCount();
    const float lead = leadingThreshold / 32768.0f, trail = trailingThreshold / 32768.0f;
    auto loud = [&](qint64 f, float threshold) {
        for (int c = 0; c < pcm.channels; ++c)
            if (std::abs(pcm.samples[size_t(f * pcm.channels + c)]) >= threshold) return true;
        return false;
    };
    qint64 first = 0;
    while (first < frames && !loud(first, lead)) ++first;
    // Stopping at first keeps the two stretches from overlapping when the trailing threshold is
    // the higher one.
    qint64 last = frames - 1;
    while (last >= first && !loud(last, trail)) --last;
    s.valid = true;
    s.leadingMs = first * 1000 / pcm.sampleRate;
    s.trailingMs = (frames - 1 - last) * 1000 / pcm.sampleRate;
    if (first == frames) s.trailingMs = 0;  // all silent: counted once, as leading silence
    return s;
}

}  // namespace velaro
