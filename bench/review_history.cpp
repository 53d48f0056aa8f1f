// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a made-up review history (at most five years of a heavy learner) into a review log, for
// the start-up figures of report.sh:
//   review_history PATH REVIEWS
#include "ReviewHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int reviews = args.size() == 3 ? args[2].toInt(&ok) : 0;
    if (!ok || reviews < 0) {
        std::fputs("usage: review_history PATH REVIEWS\n", stderr);
        return 2;
    }
    QDir().mkpath(QFileInfo(args[1]).absolutePath());
    using namespace velaro::bench;
    writeHistory(args[1], kHeavyWords, kHeavyPerDay, kHeavyDays, reviews, kHeavyDrills);
    return 0;
}
