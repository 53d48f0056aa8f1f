// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Waveform analysis (peaks of fixed-length windows), its rendering, and silence measurement.
// Pure functions, usable from any thread.
#pragma once

#include "AudioCodec.h"
#include "AudioPlayer.h"

#include <QColor>
#include <QImage>

#include <vector>

namespace velaro {

struct WaveformPeaks {
    int peakDurationMs = 10;
    std::vector<float> peaks;  // loudest absolute sample of each window, 0..1
};

// Windows of 10 ms, lengthened for long sounds so that no more than maxPeaks come out (the
// recording strips are about 300 pixels wide and show one peak per column).
WaveformPeaks analyzePeaks(const PcmAudio& pcm, int maxPeaks = 280);

struct WaveformColors {
    QColor background{Qt::white};
    QColor centreLine{Qt::lightGray};
    QColor wave{Qt::darkBlue};
};

// Background everywhere; the wave from column 0, one column per peak, mirrored around the middle
// and scaled so that quiet recordings still show (at most 4x). More peaks than columns are
// squeezed into the width.
QImage renderPeaks(const WaveformPeaks& peaks, int width, int height, const WaveformColors& colors);

// Leading and trailing stretches whose samples all stay below the thresholds (16-bit units).
SoundSilence detectSilence(const PcmAudio& pcm, int leadingThreshold, int trailingThreshold);

}  // namespace velaro
