// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Small layout arithmetic shared by the windows and pages.
#pragma once

#include <cmath>

namespace velaro {

// Half of an integer, rounded to the nearest integer with halves going to the even neighbour
// (how the program centres things: 7 / 2 -> 4, 5 / 2 -> 2, -3 / 2 -> -2).
inline int halfRoundedEven(int value) {
    return int(std::nearbyint(value / 2.0));
}

// Any value rounded to the nearest integer, halves to even.
inline int roundHalfEven(double value) {
    return int(std::nearbyint(value));
}

}  // namespace velaro
