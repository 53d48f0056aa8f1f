// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// velaro-content dump: prints a content table as one JSON object per row, with the enciphered text
// fields deciphered and blobs shown by length and SHA-1.
#pragma once

#include <QString>
#include <QTextStream>

namespace velaro {

int runDump(const QString& outDir, const QString& table, QTextStream& out, QTextStream& err);

}  // namespace velaro
