// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The SQL accepted from the pages and scripts, turned into SQLite's dialect, and the safe forms
// of the lookups whose values come from outside (bound parameters, escaped LIKE patterns).
#pragma once

#include <QString>
#include <QStringList>

namespace velaro {

// AUTOINC -> INTEGER PRIMARY KEY AUTOINCREMENT; WideString(n), STRING(n), CHAR(n) -> TEXT in
// column definitions; "Drop table X" -> "DROP TABLE IF EXISTS X". Quoted text is left alone.
QString translateDialect(const QString& sql);

// "%text%" with '%', '_' and '\' escaped by '\'; use with likeEscapeClause().
QString likeContains(const QString& text);
QString likeEscape(const QString& text);  // the escaping alone
inline QString likeEscapeClause() {
    return QStringLiteral("ESCAPE '\\'");
}

// A table or column name as a quoted SQL identifier.
QString quoteIdentifier(const QString& name);
// True for plain names (letters, digits, '_', not starting with a digit).
bool isPlainIdentifier(const QString& name);

}  // namespace velaro
