// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saves in an endless loop, to be killed at a random moment by tst_killduringwrite.
//   velaro_kill_writer settings FOLDER   Config.ini through SettingsFile
//   velaro_kill_writer progress FOLDER   unfinished words through ProgressStore (data/TempDB.dat
//                                        and the keys in Config.ini)
//   velaro_kill_writer reviews FOLDER    grades through ReviewStore (data/Review.db: the log and
//                                        the stored copy of the cards); prints each grade's
//                                        number once record() has returned
// Continues from the last write the folder holds; prints "ready" once it starts writing.

#include "ProgressChurn.h"
#include "ReviewChurn.h"
#include "SettingsChurn.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace velaro;

namespace {

int churnSettings(const QString& folder) {
    SettingsFile settings(QDir(folder).filePath(QStringLiteral("Config.ini")));
    qint64 n = churn::lastWrite(settings);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) {
        if (!churn::applyWrite(settings, ++n)) {
            std::fprintf(stderr, "write %lld failed\n", static_cast<long long>(n));
            return 1;
        }
    }
}

int churnProgress(const QString& folder) {
    progresschurn::Program program(folder);
    QString why;
    const qint64 saved = progresschurn::savedQueue(program, &why);
    if (saved < 0) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    const SettingsFile& settings = program.ctx.settings();
    qint64 n = std::max<qint64>(
        saved, settings.readInteger(progresschurn::kSection, progresschurn::kPositionKey, 0));
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) {
        if (!progresschurn::save(program, ++n)) {
            const QString shown =
                program.dialogs.shown.isEmpty() ? QString() : program.dialogs.shown.last().text;
            std::fprintf(stderr, "save %lld failed: %s\n", static_cast<long long>(n),
                         qPrintable(shown));
            return 1;
        }
    }
}

int churnReviews(const QString& folder) {
    ReviewStore store(reviewchurn::logIn(folder), reviewchurn::scheduler());
    qint64 n = reviewchurn::lastGrade(store.log());
    if (n < 0) {
        std::fputs("the review log cannot be read\n", stderr);
        return 1;
    }
    store.cards();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) {
        if (!store.record(reviewchurn::grade(++n))) {
            std::fprintf(stderr, "grade %lld kept aside\n", static_cast<long long>(n));
            return 1;
        }
        std::fprintf(stdout, "%lld\n", static_cast<long long>(n));
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("settings")) return churnSettings(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("progress")) return churnProgress(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("reviews")) return churnReviews(args[2]);
    std::fputs("usage: velaro_kill_writer settings|progress|reviews FOLDER\n", stderr);
    return 2;
}
