// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LiveSpectrum.h"

#include <QEvent>
#include <QPainter>

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>

namespace velaro {

// Turns the newest samples into band levels with a windowed FFT and paints such levels as bars
// over a panel. spectrumLevels keeps no state; setLevels blends its argument with the bars already
// shown and asks for the repaint that paintEvent carries out. The widget follows its parent's size
// by filtering the parent's resize events. Fewer than 64 samples give levels of zero.
std::vector<float> spectrumLevels(const std::vector<float>& samples, int sampleRate, int bands) {
    std::vector<float> levels(size_t(std::max(bands, 0)), 0.0f);
    if (bands <= 0 || sampleRate <= 0 || samples.size() < 64) return levels;
    // Largest power of two that fits, from 64 to 4096: 3000 samples give n = 2048, and only the
    // last 2048 are read.
    int n = 64;
    while (n * 2 <= int(samples.size()) && n < 4096) n *= 2;

    kiss_fftr_cfg cfg = kiss_fftr_alloc(n, 0, nullptr, nullptr);
    if (!cfg) return levels;
    std::vector<kiss_fft_scalar> in(size_t(n), 0);
    std::vector<kiss_fft_cpx> out(size_t(n / 2 + 1));
    const size_t offset = samples.size() - size_t(n);
    double windowSum = 0;
    for (int i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / (n - 1));
        windowSum += w;
        in[size_t(i)] = kiss_fft_scalar(samples[offset + size_t(i)] * w);
    }
    kiss_fftr(cfg, in.data(), out.data());
    kiss_fftr_free(cfg);

    const double lowHz = 80, highHz = std::min(10000.0, sampleRate / 2.0);
    const double binHz = double(sampleRate) / n;
    for (int b = 0; b < bands; ++b) {
        const double f0 = lowHz * std::pow(highHz / lowHz, double(b) / bands);
        const double f1 = lowHz * std::pow(highHz / lowHz, double(b + 1) / bands);
        int k0 = int(std::floor(f0 / binHz)), k1 = int(std::ceil(f1 / binHz));
        // Starting at bin 1 leaves out DC. Each band gets at least one bin, so narrow low bands
        // may share one; k1 is exclusive and stops at the size of `out`.
        k0 = std::clamp(k0, 1, n / 2);
        k1 = std::clamp(k1, k0 + 1, n / 2 + 1);
        double peak = 0;
        for (int k = k0; k < k1; ++k)
            peak = std::max(peak, std::hypot(double(out[size_t(k)].r), double(out[size_t(k)].i)));
        // A full-scale sine gives amplitude 1 -> 0 dB -> level 1.
        const double amplitude = 2 * peak / windowSum;
        const double db = 20 * std::log10(std::max(amplitude, 1e-9));
        // -35 dB gives 0.5; -70 dB and below give 0.
        levels[size_t(b)] = float(std::clamp((db + 70) / 70, 0.0, 1.0));
    }
    return levels;
}

LiveSpectrum::LiveSpectrum(QWidget* panel) : QWidget(panel), levels_(kBands, 0.0f) {
    setObjectName(QStringLiteral("LiveSpectrum"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt does not clear the background with this set, so paintEvent must fill the whole rect.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(panel->rect());
    panel->installEventFilter(this);
    show();
}

void LiveSpectrum::setColors(QColor background, QColor border, QColor bars) {
    background_ = background;
    border_ = border;
    bars_ = bars;
    update();
}

void LiveSpectrum::setLevels(const std::vector<float>& levels) {
    levels_.resize(levels.size(), 0.0f);
    // A bar rises at once but drops at most 0.06 per call: from 1 to 0 takes 17 calls with silent
    // input, and isQuiet() stays false until then.
    for (size_t i = 0; i < levels.size(); ++i) levels_[i] = std::max(levels[i], levels_[i] - 0.06f);
    update();
}

bool LiveSpectrum::isQuiet() const {
    return std::all_of(levels_.begin(), levels_.end(), [](float l) { return l <= 0.0f; });
}

void LiveSpectrum::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    const int n = int(levels_.size());
    if (n > 0) {
        const QRect inner = rect().adjusted(2, 2, -2, -2);
        const double slot = double(inner.width()) / n;
        const int gap = slot >= 4 ? 1 : 0;
        for (int i = 0; i < n; ++i) {
            const int h = int(std::lround(levels_[size_t(i)] * inner.height()));
            if (h <= 0) continue;
            // Both edges are rounded from the exact slot position, so rounding errors do not add
            // up across the bars.
            const int x0 = inner.left() + int(std::lround(i * slot));
            const int x1 = inner.left() + int(std::lround((i + 1) * slot)) - gap;
            painter.fillRect(QRect(x0, inner.bottom() - h + 1, std::max(1, x1 - x0), h), bars_);
        }
    }
    painter.setPen(border_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool LiveSpectrum::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget*>(parent())->rect());
    // The resize is passed on, not consumed, so the panel still handles it.
    return QWidget::eventFilter(watched, event);
}

}  // namespace velaro
