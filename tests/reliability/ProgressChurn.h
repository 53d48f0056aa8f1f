// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The progress saves that the kill-during-write test interrupts: save number n puts a word queue
// whose every row carries n into MEMORY's WordTemp and saves it through the program's own
// ProgressStore, so a saved table shows which save it came from and whether it is whole, and the
// keys in Config.ini show which save wrote them last.
#pragma once

#include "AppContext.h"
#include "FakeAudio.h"
#include "ManualClock.h"
#include "ProgressStore.h"
#include "ScriptedDialogs.h"
#include "SqlConnection.h"

#include <QDir>

namespace velaro::progresschurn {

inline const QString kSection = QStringLiteral("WordCJ");
inline const QString kSavedTable = QStringLiteral("UnFinishedWord1");
inline const QString kPositionKey = QStringLiteral("RecordWZ");
constexpr int kModes = 3;

// Queue lengths vary so that a save rewrites a different number of database pages each time.
inline int rowsOf(qint64 n) {
    return int(n * 13 % 61) + 5;
}
inline int modeOf(qint64 n) {
    return int(n % kModes) + 1;
}
inline QString wordOf(qint64 n, int row) {
    return QStringLiteral("%1-%2 palavra").arg(n).arg(row).repeated(row % 9 + 3);
}

// The program's context on a folder, with the progress database bound as the program binds it.
class Program {
public:
    explicit Program(const QString& folder)
        : ctx(ProgramFolder(folder), player, recorder, clock, dialogs) {
        QDir(folder).mkpath(QStringLiteral("data"));
        for (const AliasBinding& a : contentAliases())
            if (a.writable) ctx.catalog().bind(a.alias, a.relativePath, QByteArray(), true);
    }

    ManualClock clock;
    ScriptedDialogs dialogs;
    FakeAudioPlayer player;
    FakeAudioRecorder recorder;
    AppContext ctx;
};

// Save number n, as a word page leaving with an unfinished queue does.
inline bool save(Program& program, qint64 n) {
    auto memory = program.ctx.catalog().connection(DatabaseCatalog::memoryAlias());
    memory->exec(
        QStringLiteral("DROP TABLE IF EXISTS WordTemp;"
                       "CREATE TABLE WordTemp (SaveNo INTEGER, Pos INTEGER, DanCi TEXT)"));
    memory->beginTransaction();
    SqlStatement insert =
        memory->prepare(QStringLiteral("INSERT INTO WordTemp VALUES (?1, ?2, ?3)"));
    for (int row = 0; row < rowsOf(n); ++row) {
        insert.bind(1, n);
        insert.bind(2, row);
        insert.bind(3, wordOf(n, row));
        insert.step();
        insert.reset();
    }
    memory->commit();

    UnfinishedWork work;
    work.page = &config::WordCJ;
    work.mode = modeOf(n);
    work.modeCount = kModes;
    work.queueCount = rowsOf(n);
    work.position = &config::WordCJ.RecordWZ;
    work.positionValue = int(n);
    return ProgressStore(program.ctx).save(kSavedTable, work, nullptr);
}

// The save a folder's progress database holds as the program reads it back (restoring the
// queue into MEMORY): 0 when nothing is saved, -1 with *why when the table is not one whole
// save's queue.
inline qint64 savedQueue(Program& program, QString* why) {
    ProgressStore store(program.ctx);
    if (!store.restoreQueue(kSavedTable, nullptr)) {
        if (!program.dialogs.shown.isEmpty()) {
            *why = QStringLiteral("reading the saved queue failed: ") +
                   program.dialogs.shown.last().text;
            return -1;
        }
        return 0;
    }
    auto memory = program.ctx.catalog().connection(DatabaseCatalog::memoryAlias());
    SqlStatement rows =
        memory->prepare(QStringLiteral("SELECT SaveNo, Pos, DanCi FROM WordTemp ORDER BY rowid"));
    qint64 n = -1;
    int count = 0;
    while (rows.step()) {
        const qint64 rowSave = rows.column(0).toLongLong();
        if (n < 0) n = rowSave;
        if (rowSave != n || rows.column(1).toInt() != count ||
            rows.column(2).toString() != wordOf(n, count)) {
            *why =
                QStringLiteral("row %1 of the saved queue is not from save %2").arg(count).arg(n);
            return -1;
        }
        ++count;
    }
    if (n < 1 || count != rowsOf(n)) {
        *why = QStringLiteral("the saved queue has %1 rows (save %2)").arg(count).arg(n);
        return -1;
    }
    return n;
}

}  // namespace velaro::progresschurn
