// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The live spectrum strip that the recorder lays over a page's panel: bars of log-spaced bands,
// fed by the recorder about 25 times a second. GUI thread.
#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

namespace velaro {

// Levels 0..1 (about 70 dB of range) of `bands` log-spaced bands from 80 Hz to 10 kHz, from the
// last samples given (Hann window, kissfft real FFT over a power-of-two length).
std::vector<float> spectrumLevels(const std::vector<float>& samples, int sampleRate, int bands);

class LiveSpectrum : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBands = 32;

    explicit LiveSpectrum(QWidget* panel);
    void setColors(QColor background, QColor border, QColor bars);
    // New levels; bars fall back slowly instead of jumping down.
    void setLevels(const std::vector<float>& levels);
    const std::vector<float>& levels() const { return levels_; }
    bool isQuiet() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor background_{Qt::white};
    QColor border_{Qt::gray};
    QColor bars_{Qt::darkBlue};
    std::vector<float> levels_;
};

}  // namespace velaro
