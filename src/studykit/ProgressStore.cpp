// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgressStore.h"

#include "AppContext.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "SafeFile.h"
#include "SqlConnection.h"
#include "SqlDialect.h"
#include "Utf8.h"

#include <QFile>

namespace velaro {

namespace {
// Replaces the graded-words table in one transaction.
void writeGraded(SqlConnection& db, const QString& table, const QList<WordKey>& words) {
    // The drop, the new table and its rows share this transaction, so a failure on the way leaves
    // the earlier list in place. An empty `words` still replaces the table, which clears the
    // grades of an earlier run.
    db.beginTransaction();
    try {
        {
            db.exec(QStringLiteral(
                        "DROP TABLE IF EXISTS %1; CREATE TABLE %1 (Lesson INTEGER, DanCi TEXT)")
                        .arg(quoteIdentifier(table)));
            SqlStatement insert =
                db.prepare(QStringLiteral("INSERT INTO %1 (Lesson, DanCi) VALUES (?, ?)")
                               .arg(quoteIdentifier(table)));
            for (const WordKey& key : words) {
                // One prepared statement serves the whole list; SQLite refuses new values on a
                // statement that was stepped and not reset.
                insert.reset();
                insert.bind(1, key.lesson);
                insert.bind(2, key.word);
                insert.step();
            }
        }  // the statement is done before the commit
        db.commit();
    } catch (...) {
        // A failure may already have ended the transaction, so the rollback runs only while one is
        // open; the error then goes on to save, which reports it.
        if (db.inTransaction()) db.rollback();
        throw;
    }
}
}  // namespace

ProgressStore::ProgressStore(AppContext& context) : ctx(context) {}

// `work.page` must be set: it is dereferenced before anything else is looked at. An empty queue
// only moves the keys on; otherwise the positions file, the queue and the graded words are written
// in turn, and a failure in one of them returns before the keys at the end.
bool ProgressStore::save(const QString& savedTable, const UnfinishedWork& work, QWidget* parent) {
    SettingsFile& s = ctx.settings();
    const config::WordPageSection& page = *work.page;
    if (work.queueCount <= 0) {
        // The mode is done: the next visit starts with the following mode.
        const int next = work.modeCount > 0 ? work.mode % work.modeCount + 1 : 1;
        // The tab position wraps: with 4 modes, mode 2 gives 2 % 4 + 1 = 3 and mode 4 gives 4 % 4
        // + 1 = 1. A mode count of 0 or less skips the division and gives 1.
        page.UnfinishedWZ.write(s, next);
        page.FinishProgress.write(s, 0);
        page.ResidualRecordCount.write(s, 0);
        return true;
    }

    // An absent list leaves the file alone, while a present but empty one writes an empty file
    // over the old positions.
    if (work.pendingPositions) {
        QByteArray text;
        for (const QString& position : *work.pendingPositions) text += position.toUtf8() + "\r\n";
        int error = 0;
        if (!writeFileAtomically(ctx.folder().writablePath(positionsFile()), text, &error)) {
            ctx.dialogs().errorReport(parent,
                                      S("未学完的听音选词进度没能保存（data/WZStrList.dat）：") +
                                          describeFileError(error));
            return false;
        }
    }
    if (!savedTable.isEmpty()) {
        try {
            const QString memory = DatabaseCatalog::memoryAlias();
            if (ctx.catalog().tableExists(memory, memoryTable())) {
                // One transaction replaces the saved table, so an interrupted copy leaves the
                // previous queue whole.
                ctx.catalog().copyTable(memory, memoryTable(), diskAlias(), savedTable);
            }
            writeGraded(*ctx.catalog().connection(diskAlias()), gradedTable(savedTable),
                        work.gradedWords);
        } catch (const DatabaseError& e) {
            ctx.dialogs().errorReport(parent, S("未学完的单词没能保存：") + e.message());
            return false;
        }
    }
    page.UnfinishedWZ.write(s, work.mode);
    page.FinishProgress.write(s, 1);
    if (work.position) work.position->write(s, work.positionValue);
    return true;
}

bool ProgressStore::restoreQueue(const QString& savedTable, QWidget* parent) {
    if (savedTable.isEmpty()) return false;
    try {
        // A missing table means nothing was saved, so it gives false with no message; only a
        // database error is reported.
        if (!ctx.catalog().tableExists(diskAlias(), savedTable)) return false;
        ctx.catalog().copyTable(diskAlias(), savedTable, DatabaseCatalog::memoryAlias(),
                                memoryTable());
        return true;
    } catch (const DatabaseError& e) {
        ctx.dialogs().errorReport(parent, S("上次未学完的单词没能读出：") + e.message());
        return false;
    }
}

QStringList ProgressStore::pendingPositions() const {
    QFile file(ctx.folder().writablePath(positionsFile()));
    QStringList positions;
    if (!file.open(QIODevice::ReadOnly)) return positions;
    // The list is tiny; anything larger than a lesson's worth of numbers is not ours.
    const QByteArray bytes = file.read(64 * 1024);
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty()) continue;
        bool ok = false;
        const int value = line.toInt(&ok);
        if (!ok || value < 0) break;
        positions << QString::number(value);
    }
    return positions;
}

QList<WordKey> ProgressStore::gradedWords(const QString& savedTable) {
    QList<WordKey> words;
    if (savedTable.isEmpty()) return words;
    try {
        if (!ctx.catalog().tableExists(diskAlias(), gradedTable(savedTable))) return words;
        // The rowid order is the order in which writeGraded inserted the words.
        SqlStatement rows =
            ctx.catalog()
                .connection(diskAlias())
                ->prepare(QStringLiteral("SELECT Lesson, DanCi FROM %1 ORDER BY rowid")
                              .arg(quoteIdentifier(gradedTable(savedTable))));
        while (rows.step()) words << WordKey{rows.column(0).toInt(), rows.column(1).toString()};
    } catch (const DatabaseError&) {
        // A damaged list only costs the words a second grade; the queue itself is whole.
        words.clear();
    }
    return words;
}

}  // namespace velaro
