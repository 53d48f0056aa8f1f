// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpeechAlignment.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace velaro {

namespace {

// The warping band: this share of the longer sequence around the (stretched) diagonal.
constexpr double kBandShare = 0.25;
// Keeps short sequences from getting too narrow a band: 20 frames would give a radius of 5, so 8
// is used.
constexpr int kMinBandFrames = 8;

// A null pointer means that the run cannot be cancelled.
bool cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Root mean square difference of two frames, so the scale does not depend on the number of
// coefficients.
float distance(const float* a, const float* b) {
    float sum = 0;
    for (int c = 0; c < kCepstra; ++c) {
        const float d = a[c] - b[c];
        sum += d * d;
    }
    return std::sqrt(sum / kCepstra);
}

}  // namespace

// Dynamic time warping of rec against model, both stored as kCepstra values per frame. It needs at
// least one row and one column. `ok` stays false if cancelled or if no path within the band
// reaches the last cell.
SpeechAlignment alignSpeech(const std::vector<float>& rec, int rows,
                            const std::vector<float>& model, int cols,
                            const std::atomic<bool>* cancel) {
    SpeechAlignment result;
    const double inf = std::numeric_limits<double>::infinity();
    const int radius = std::max(kMinBandFrames, int(std::ceil(kBandShare * std::max(rows, cols))));
    auto bandOf = [&](int i) {
        // For 101 rows and 201 columns, row 50 centres on column 100; a radius of 51 gives columns
        // 49 to 151. A single row would divide by zero, hence the test.
        const double centre = rows > 1 ? double(i) * (cols - 1) / (rows - 1) : 0.0;
        const int lo = std::max(0, int(std::floor(centre)) - radius);
        const int hi = std::min(cols - 1, int(std::ceil(centre)) + radius);
        return std::pair<int, int>(lo, hi);
    };
    // Cells outside the band stay infinite, so no path can pass through them.
    std::vector<double> acc(size_t(rows) * cols, inf);
    std::vector<float> local(size_t(rows) * cols, 0.0f);
    std::vector<quint8> step(size_t(rows) * cols, 0);  // 0 diagonal, 1 from above, 2 from left
    for (int i = 0; i < rows; ++i) {
        if (cancelled(cancel)) return result;
        const auto [lo, hi] = bandOf(i);
        const float* r = &rec[size_t(i) * kCepstra];
        for (int j = lo; j <= hi; ++j) {
            const float d = distance(r, &model[size_t(j) * kCepstra]);
            const size_t at = size_t(i) * cols + size_t(j);
            local[at] = d;
            if (i == 0 && j == 0) {
                acc[at] = d;
                continue;
            }
            double best = inf;
            quint8 from = 0;
            // A diagonal step advances both sequences and counts double, so every full path has
            // the same total weight, rows + cols - 1. On equal cost the diagonal wins, then the
            // step from above.
            if (i > 0 && j > 0 && acc[at - cols - 1] + 2 * d < best) {
                best = acc[at - cols - 1] + 2 * d;
                from = 0;
            }
            if (i > 0 && acc[at - cols] + d < best) {
                best = acc[at - cols] + d;
                from = 1;
            }
            if (j > 0 && acc[at - 1] + d < best) {
                best = acc[at - 1] + d;
                from = 2;
            }
            acc[at] = best;
            step[at] = from;
        }
    }
    const double total = acc[size_t(rows) * cols - 1];
    if (!std::isfinite(total)) return result;
    result.ok = true;
    result.cost = total / (rows + cols);

    std::vector<double> sum(size_t(rows), 0.0);
    std::vector<int> count(size_t(rows), 0);
    int i = rows - 1, j = cols - 1;
    // Walks back from the last cell to the first. Along an edge only one direction is left,
    // whatever `step` holds.
    while (true) {
        const size_t at = size_t(i) * cols + size_t(j);
        sum[size_t(i)] += local[at];
        ++count[size_t(i)];
        if (i == 0 && j == 0) break;
        if (i == 0)
            --j;
        else if (j == 0)
            --i;
        else if (step[at] == 0)
            --i, --j;
        else if (step[at] == 1)
            --i;
        else
            --j;
    }
    result.rowCost.resize(size_t(rows));
    // Averages the unweighted distances per row: a row matched to frames at 0.2 and 0.4 costs 0.3.
    for (int r = 0; r < rows; ++r)
        result.rowCost[size_t(r)] = count[size_t(r)] ? sum[size_t(r)] / count[size_t(r)] : 0.0;
    return result;
}

// Returns the first row of the `window` rows with the highest sum, the earliest on a tie, or 0 if
// there are no more rows than that.
int costliestStretch(const std::vector<double>& rowCost, int window) {
    const int rows = int(rowCost.size());
    int bestStart = 0;
    if (rows > window) {
        double sum = 0;
        for (int r = 0; r < window; ++r) sum += rowCost[size_t(r)];
        double best = sum;
        for (int r = window; r < rows; ++r) {
            // Slides by adding the entering row and removing the leaving one. Costs 1, 5, 4, 1
            // with window 2 sum to 6, 9, 5, so the result is 1.
            sum += rowCost[size_t(r)] - rowCost[size_t(r - window)];
            if (sum > best) {
                best = sum;
                bestStart = r - window + 1;
            }
        }
    }
    return bestStart;
}

}  // namespace velaro
