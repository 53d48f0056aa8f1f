// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reader of the tab-separated tables of the content sources: one header line naming the columns,
// then one row per line; '#' starts a comment line; empty lines are ignored.
#pragma once

#include "SourceModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velaro {

struct TsvColumn {
    QString name;
    bool headerRequired = true;  // the header must name it
    bool valueRequired = false;  // every row must give a non-empty value
};

class TsvTable {
public:
    struct Row {
        int line = 0;
        QStringList fields;  // one per header column, trimmed; missing trailing fields are empty
    };

    // Reads and checks the header and the rows against the columns. Problems go to *errors (file
    // and line); returns nothing when the file cannot be used at all.
    static std::optional<TsvTable> read(const QString& path, const QString& shownPath,
                                        const QList<TsvColumn>& columns,
                                        QList<SourceError>* errors);

    const QList<Row>& rows() const { return m_rows; }
    // The value of a column in a row; empty for an optional column the header does not name.
    QString value(const Row& row, const QString& column) const;
    bool hasColumn(const QString& column) const { return m_index.contains(column); }
    QString shownPath() const { return m_shownPath; }
    SourcePlace place(const Row& row) const { return {m_shownPath, row.line}; }

private:
    QString m_shownPath;
    QHash<QString, int> m_index;  // column name (as declared) -> field index
    QList<Row> m_rows;
};

// Reads a UTF-8 text file (a byte-order mark is dropped); reports unreadable or invalid UTF-8 data.
std::optional<QString> readUtf8File(const QString& path, const QString& shownPath,
                                    QList<SourceError>* errors);

}  // namespace velaro
