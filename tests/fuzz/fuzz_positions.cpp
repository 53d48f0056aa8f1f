// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// data/WZStrList.dat as anything at all: only usable positions come out, each once, and what is
// written is read back unchanged.

#include "FuzzTarget.h"
#include "PositionsFile.h"

#include <QSet>

using namespace velaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes give the size of the word table (0 to 65535).
    const int maxPosition = data[0] | (data[1] << 8);
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const PositionsReading reading = parsePositions(bytes, maxPosition);

    QSet<int> seen;
    for (int p : reading.positions) {
        FUZZ_CHECK(p >= 1 && p <= maxPosition);
        FUZZ_CHECK(!seen.contains(p));
        seen.insert(p);
    }
    const qsizetype lines = bytes.count('\n') + 1;
    FUZZ_CHECK(reading.positions.size() + reading.rejectedLines <= lines);

    const PositionsReading again = parsePositions(formatPositions(reading.positions), maxPosition);
    FUZZ_CHECK(again.positions == reading.positions);
    FUZZ_CHECK(again.rejectedLines == 0);
    return 0;
}
