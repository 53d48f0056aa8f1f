// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PositionsFile.h"

#include "SafeFile.h"

#include <QFile>
#include <QSet>

#include <cerrno>

namespace velaro {

namespace {

// Turns a saved list of positions into distinct numbers and back. Loading reads the whole file
// into memory, then parsePositions cuts it at LF and hands the non-blank lines to positionOf, so a
// damaged line costs that line and not the rest. Saving formats the numbers as given, without a
// range or duplicate check, and leaves the replacement of the file to writeFileAtomically.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal number from 1 to maxPosition, or -1. No sign but '+', no other characters.
int positionOf(QByteArrayView line, int maxPosition) {
    qsizetype begin = 0, end = line.size();
    while (begin < end && isBlank(line[begin])) ++begin;
    while (end > begin && isBlank(line[end - 1])) --end;
    // Blanks are not skipped after the sign: " +7 " gives 7, but "+ 7" is refused at the space.
    if (begin < end && line[begin] == '+') ++begin;
    if (begin == end) return -1;
    long long value = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const char c = line[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        // With maxPosition 500, "5012" is refused at its third digit, when value is 501. Leading
        // zeros do no harm: "007" gives 7.
        if (value > maxPosition) return -1;  // also keeps the sum from overflowing
    }
    return value >= 1 ? int(value) : -1;
}

}  // namespace

PositionsReading parsePositions(QByteArrayView bytes, int maxPosition) {
    PositionsReading out;
    // A byte order mark left in place would fail the digit test and cost the first position.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    QSet<int> seen;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        const QByteArrayView line = bytes.sliced(start, end - start);
        // Without a final LF, end is the size, so start passes it and the loop ends.
        start = end + 1;
        bool blank = true;
        for (char c : line) blank = blank && isBlank(c);
        if (blank) continue;
        const int position = positionOf(line, maxPosition);
        if (position < 0 || seen.contains(position)) {
            ++out.rejectedLines;
            continue;
        }
        seen.insert(position);
        out.positions.append(position);
    }
    return out;
}

QByteArray formatPositions(const QList<int>& positions) {
    QByteArray out;
    out.reserve(positions.size() * 6);
    for (int p : positions) out += QByteArray::number(p) + "\r\n";
    return out;
}

bool savePositionsFile(const QString& path, const QList<int>& positions, int* errorNumber) {
    return writeFileAtomically(path, formatPositions(positions), errorNumber);
}

std::optional<PositionsReading> loadPositionsFile(const QString& path, int maxPosition,
                                                  int* errorNumber) {
    if (errorNumber) *errorNumber = 0;
    QFile file(path);
    if (!file.exists()) {
        if (errorNumber) *errorNumber = ENOENT;
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorNumber) *errorNumber = EACCES;
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll() also returns what it got before a failure; without this test a partial list would
    // pass for the whole.
    if (file.error() != QFileDevice::NoError) {
        if (errorNumber) *errorNumber = EIO;
        return std::nullopt;
    }
    return parsePositions(bytes, maxPosition);
}

}  // namespace velaro
