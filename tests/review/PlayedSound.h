// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which word sound reached player 2: the fixture's sounds are real recordings, so a play is
// recognised by its bytes.
#pragma once

#include "ContentQueries.h"
#include "TestProgram.h"

namespace velaro::test {

inline QString lastPlayedWord(const TestProgram& program) {
    if (program.player.plays.isEmpty()) return QString();
    const QByteArray bytes = program.player.plays.last().bytes;
    for (int lesson : {1, 4, 13, 16})
        for (int part = 0; part <= 2; ++part)
            for (int n = 1; n <= 15; ++n) {
                const QString code = QStringLiteral("VLRO_D%1%2%3")
                                         .arg(lesson, 2, 10, QLatin1Char('0'))
                                         .arg(part, 2, 10, QLatin1Char('0'))
                                         .arg(n, 3, 10, QLatin1Char('0'));
                try {
                    if (lookupSound(program.ctx->catalog(), code) == bytes) return code;
                } catch (...) {
                    // a code without a table in this course
                }
            }
    return QStringLiteral("?");
}

}  // namespace velaro::test
