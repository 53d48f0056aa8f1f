// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The grades the kill test's review writer gives: grade n is known from n alone (its word, time
// and grade), and carries n as its source, so the log after a kill tells which grades it holds.
#pragma once

#include "ReviewLog.h"
#include "ReviewStore.h"
#include "SqlConnection.h"

#include <QDir>
#include <QTimeZone>

namespace velaro::reviewchurn {

inline QString logIn(const QString& folder) {
    return QDir(folder).filePath(ReviewLog::relativePath());
}

inline ReviewScheduler scheduler() {
    return ReviewScheduler(0.9, FsrsModel(), ReviewDay(4, QTimeZone::utc()));
}

inline ReviewRecord grade(qint64 n) {
    static const Grade grades[] = {Grade::Good, Grade::Again, Grade::Good, Grade::Hard,
                                   Grade::Easy, Grade::Good,  Grade::Good};
    return {QStringLiteral("w%1").arg(n % 40), int(1 + n % 20), 1765000000 + n * 1800,
            grades[n % 7], QStringLiteral("n%1").arg(n)};
}

// The number of the last grade in the log (0: none), or -1 when it cannot be read.
inline qint64 lastGrade(ReviewLog& log) {
    if (!log.open()) return -1;
    SqlStatement q = log.connection()->prepare(
        QStringLiteral("SELECT source FROM revlog ORDER BY rowid DESC LIMIT 1"));
    return q.step() ? q.column(0).toString().mid(1).toLongLong() : 0;
}

}  // namespace velaro::reviewchurn
