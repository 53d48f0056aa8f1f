// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The alignment of a recording's cepstral frames with the model's by dynamic time warping, inside
// a band around the diagonal: the mean distance along the best path, how far each recording
// frame lies from the model frames it is matched with, and the stretch that lies furthest. Pure
// functions, safe on any thread (the pronunciation score runs them on a worker).
#pragma once

#include <atomic>
#include <vector>

namespace velaro {

// Coefficients of one frame (c1..c12; c0, the loudness, says nothing about the sound made).
constexpr int kCepstra = 12;

struct SpeechAlignment {
    bool ok = false;              // false when cancelled or when no path fits in the band
    double cost = 0;              // accumulated cost / (rows + columns)
    std::vector<double> rowCost;  // mean local distance of each recording frame on the path
};

// Symmetric DTW (diagonal steps weigh twice) of `rows` recording frames against `cols` model
// frames, kCepstra floats each, inside a band of a quarter of the longer sequence (at least 8
// frames) around the line from the first to the last cell. A set cancel flag is noticed between
// rows.
SpeechAlignment alignSpeech(const std::vector<float>& rec, int rows,
                            const std::vector<float>& model, int cols,
                            const std::atomic<bool>* cancel = nullptr);

// The first of the `window` consecutive rows with the highest summed cost (the earliest of equal
// sums); 0 when there are no more rows than the window.
int costliestStretch(const std::vector<double>& rowCost, int window);

}  // namespace velaro
