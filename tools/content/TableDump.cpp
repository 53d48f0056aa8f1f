// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TableDump.h"

#include "ContentKeys.h"
#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "FieldCipher.h"
#include "SqlConnection.h"
#include "SqlDialect.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace velaro {

namespace {

// The enciphered fields and the code page of their clear text.
std::optional<CodePage> cipheredColumn(const QString& table, const QString& column) {
    // The table name matches in any case, a column name only in its exact spelling. A column that
    // gets nullopt here is printed by its stored type instead of being deciphered.
    if (table.compare(QLatin1String("DanCi"), Qt::CaseInsensitive) == 0) {
        if (column == QLatin1String("DanCi")) return CodePage::Western1252;
        if (column == QLatin1String("CiYi")) return CodePage::Gbk936;
    }
    if (table.compare(QLatin1String("KeWen"), Qt::CaseInsensitive) == 0) {
        if (column == QLatin1String("JuZi")) return CodePage::Western1252;
        if (column == QLatin1String("JuYi")) return CodePage::Gbk936;
    }
    return std::nullopt;
}

}  // namespace

// Walks the files in the order of contentAliases() and dumps the table from the first one that
// holds it; later files are not searched. Returns 0 after a dump, even of a table without rows,
// and 1 when no file has the table or a DatabaseError is caught.
int runDump(const QString& outDir, const QString& table, QTextStream& out, QTextStream& err) {
    const QString dir = QDir(outDir).absolutePath();
    try {
        const ContentKeys keys = ContentKeys::load(dir + QStringLiteral("/data"));
        DatabaseCatalog catalog(dir, dir);
        catalog.bindContent(keys);
        for (const AliasBinding& a : contentAliases()) {
            // A file that is not there is passed over, so a folder holding only some of the
            // content files can still be dumped.
            if (!QFileInfo::exists(catalog.filePath(a.alias))) continue;
            auto db = catalog.connection(a.alias);
            SqlStatement find = db->prepare(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
            find.bind(1, table);
            if (!find.step()) continue;
            // Take the name as the database spells it: typing "danci" finds "DanCi". It goes into
            // the next statement as a quoted identifier, because SQL parameters can stand for
            // values but not for table names.
            const QString name = find.column(0).toString();
            SqlStatement st = db->prepare(
                QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoteIdentifier(name)));
            while (st.step()) {
                // QJsonObject keeps its keys sorted, so the fields come out in name order, not in
                // the column order of the table.
                QJsonObject row;
                for (int c = 0; c < st.columnCount(); ++c) {
                    const QString column = st.columnName(c);
                    const QVariant v = st.column(c);
                    // The order of these tests matters: nulls and blobs are dealt with before the
                    // cipher lookup, so only other values of an enciphered column reach
                    // decipher().
                    if (v.isNull()) {
                        row.insert(column, QJsonValue::Null);
                    } else if (v.typeId() == QMetaType::QByteArray) {
                        const QByteArray bytes = v.toByteArray();
                        row.insert(
                            column,
                            QJsonObject{{QStringLiteral("bytes"), bytes.size()},
                                        {QStringLiteral("sha1"),
                                         QString::fromLatin1(QCryptographicHash::hash(
                                                                 bytes, QCryptographicHash::Sha1)
                                                                 .toHex())}});
                    } else if (const auto cp = cipheredColumn(name, column)) {
                        row.insert(column, FieldCipher::decipher(v.toString().toLatin1(),
                                                                 keys.keyText, *cp));
                    } else if (v.typeId() == QMetaType::LongLong) {
                        row.insert(column, v.toLongLong());
                    } else if (v.typeId() == QMetaType::Double) {
                        row.insert(column, v.toDouble());
                    } else {
                        row.insert(column, v.toString());
                    }
                }
                // Compact JSON has no line breaks of its own and escapes those inside strings,
                // which keeps each row on one line.
                out << QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact)) << '\n';
            }
            return 0;
        }
    } catch (const DatabaseError& e) {
        // Rows written before the error stay in the output, so only the exit code tells a complete
        // dump from a broken one.
        err << e.message() << '\n';
        return 1;
    }
    err << QStringLiteral("no content file in %1 holds a table named %2\n").arg(dir, table);
    return 1;
}

}  // namespace velaro
