// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A small seeded random source (SplitMix64) for the simulations of the memory model: the same
// seed gives the same draws on every machine and compiler, which std::uniform_real_distribution
// does not promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace velaro {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : x_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (x_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // A draw in [0, 1).
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }
    // Fisher-Yates with this source.
    template <class V>
    void shuffle(V& v) {
        for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[next() % i]);
    }

private:
    std::uint64_t x_;
};

}  // namespace velaro
