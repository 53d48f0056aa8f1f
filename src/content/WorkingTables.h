// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The in-memory working tables of the study pages: the scripts that (re)build them (each runs as
// one script in a Query on MEMORY: drop, create, select), the order a load takes the rows in, and
// the one load of a working table from the course that every page uses.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "FieldCipher.h"

namespace velaro {

QStringList textTempScript();
QStringList wordTempScript();
QStringList soundTempScript();
QStringList wordMiniScript();
QStringList wordTextTempScript();

class Query;
class SqlConnection;

// A column copied from a course query into a working table; enciphered columns go in as plain
// text in their code page.
struct CopiedColumn {
    QString name;
    std::optional<CodePage> enciphered;
};

// The columns of a word: DanCi, YinBiao, CiXing, CiYi, Lesson, SoundCode.
QList<CopiedColumn> wordColumns();
// The columns of a sentence: JuZi, JuYi, Lesson, SoundCode.
QList<CopiedColumn> sentenceColumns();

// Copies the rows `rows` (0-based, in that order) of the open query `source` into `table` of the
// in-memory database `memory`: the given columns, plus `fixed` columns set to the same value in
// every row. One prepared statement in one transaction: every row goes in or none. A column the
// source lacks is a DatabaseError naming it; a NULL stays NULL.
void copyRowsToWorkingTable(const Query& source, const QList<int>& rows, SqlConnection& memory,
                            const QString& table, const QList<CopiedColumn>& columns,
                            const QByteArray& key,
                            const QList<std::pair<QString, QString>>& fixed = {});

// A random source of the orders: draw(n) gives a number in 0 .. n-1. Pages pass a seeded one;
// tests pass the same seed to get the same order, or a script.
using RowDraw = std::function<int(int)>;
// A uniform random source seeded with `seed` (the same seed gives the same draws).
RowDraw seededDraw(quint32 seed);

// The order of `count` rows (0-based): 0 .. count-1, or, shuffled, drawn over the full count with
// a draw taken only when it falls among the rows still left, so each row left is equally likely
// at each place and every row comes exactly once.
QList<int> loadOrder(int count, bool shuffled, const RowDraw& draw);

// The working tables of MEMORY, each with its script.
enum class WorkingTable { TextTemp, WordTemp, SoundTemp, WordMini, WordTextTemp };
QString workingTableName(WorkingTable table);
QStringList workingTableScript(WorkingTable table);

// One working table a load fills: `temp` ends open on it (all its rows, the first current).
struct WorkingTableFill {
    Query* temp = nullptr;
    WorkingTable table = WorkingTable::WordTemp;
    QList<CopiedColumn> columns;
    QList<std::pair<QString, QString>> fixed = {};
};

// The load of every page: opens `source` (set up by the page for a part of a lesson, a whole
// lesson or the whole course), orders its rows with loadOrder, rebuilds each table of `fills`
// with its script and copies the rows in that order, deciphered; each fill's query is then open
// on its table at the first row and `source` is closed. Returns the source rows in the order
// loaded; a part the course holds no row of gives empty tables, which the pages show as such
// (0/0). Any failure leaves the working tables as they were (one transaction on `memory`).
QList<int> loadWorkingTables(Query& source, bool shuffled, const RowDraw& draw,
                             const QList<WorkingTableFill>& fills, SqlConnection& memory,
                             const QByteArray& key);
inline QList<int> loadWorkingTable(Query& source, bool shuffled, const RowDraw& draw,
                                   const WorkingTableFill& fill, SqlConnection& memory,
                                   const QByteArray& key) {
    return loadWorkingTables(source, shuffled, draw, {fill}, memory, key);
}

}  // namespace velaro
