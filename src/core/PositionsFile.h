// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pending listen-and-choose positions kept between runs (data/WZStrList.dat): 1-based record
// numbers of the word table, one decimal number per line.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace velaro {

struct PositionsReading {
    QList<int> positions;   // in the order of the file
    int rejectedLines = 0;  // lines that were not a usable position (see parsePositions)
};

// Reads the lines of the file. Line ends may be CRLF or LF; spaces around a number and empty
// lines are ignored. A line that is not a decimal number from 1 to maxPosition, or that repeats a
// position already read, is skipped and counted in rejectedLines: each position stands for one
// word of the table and may be asked only once at a time.
PositionsReading parsePositions(QByteArrayView bytes, int maxPosition);

// One number a line, each ended by CRLF (the file has always been written that way).
QByteArray formatPositions(const QList<int>& positions);

// Replaces the file atomically; false with *errorNumber set when it could not be written (the
// previous file is then unchanged).
bool savePositionsFile(const QString& path, const QList<int>& positions,
                       int* errorNumber = nullptr);
// Nothing when the file is missing or cannot be read (*errorNumber tells which).
std::optional<PositionsReading> loadPositionsFile(const QString& path, int maxPosition,
                                                  int* errorNumber = nullptr);

}  // namespace velaro
