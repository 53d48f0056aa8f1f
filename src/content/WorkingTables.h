// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scripts that (re)build the in-memory working tables of the study pages. Each runs as one
// script in a Query on MEMORY: drop, create, select.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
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

}  // namespace velaro
