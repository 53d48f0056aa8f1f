// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WorkingTables.h"

#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "Query.h"
#include "SqlConnection.h"

#include <QHash>
#include <QRandomGenerator>
#include <memory>

namespace velaro {

// Fills in-memory working tables with rows of a source query, deciphering the marked columns on
// the way. A load opens the source, resolves the column indices, settles the row order, then
// recreates and fills the tables inside one transaction, and finally reopens the working queries
// on the result. Scripts, table names and column lists are tied together by their spelling, so a
// renamed column has to change in each of them. Deciphered texts are kept in a cache per thread,
// shared by both ways of copying.
QStringList textTempScript() {
    return {
        QStringLiteral("Drop table TextTemp;"),    QStringLiteral("Create table TextTemp("),
        QStringLiteral("  ID AUTOINC,"),           QStringLiteral("  JuZi WideString(500),"),
        QStringLiteral("  JuYi WideString(500),"), QStringLiteral("  Lesson STRING(50),"),
        QStringLiteral("  SoundCode STRING(50)"),  QStringLiteral("  );"),
        QStringLiteral("select * from TextTemp;"),
    };
}

// GD_Flag is not among wordColumns(), so it stays NULL unless the caller supplies it as a fixed
// value.
QStringList wordTempScript() {
    return {
        QStringLiteral("Drop table WordTemp;"),
        QStringLiteral("Create table WordTemp("),
        QStringLiteral("  ID AUTOINC,"),
        QStringLiteral("  DanCi WideString(300),"),
        QStringLiteral("  YinBiao STRING(100),"),
        QStringLiteral("  CiXing STRING(50),"),
        QStringLiteral("  CiYi STRING(300),"),
        QStringLiteral("  Lesson STRING(50),"),
        QStringLiteral("  SoundCode STRING(50),"),
        QStringLiteral("  GD_Flag CHAR(1)"),
        QStringLiteral("  );"),
        QStringLiteral("select * from WordTemp;"),
    };
}

// Has no YinBiao, CiXing or Lesson, so the full wordColumns() list does not fit this table; a fill
// needs a shorter list.
QStringList soundTempScript() {
    return {
        QStringLiteral("Drop table SoundTemp;"),
        QStringLiteral("Create table SoundTemp("),
        QStringLiteral("  ID AUTOINC,"),
        QStringLiteral("  DanCi WideString(300),"),
        QStringLiteral("  CiYi STRING(100),"),
        QStringLiteral("  SoundCode STRING(50)"),
        QStringLiteral("  );"),
        QStringLiteral("select * from SoundTemp;"),
    };
}

QStringList wordMiniScript() {
    return {
        QStringLiteral("Drop table WordMini;"),    QStringLiteral("Create table WordMini("),
        QStringLiteral("  ID AUTOINC,"),           QStringLiteral("  DanCi WideString(200),"),
        QStringLiteral("  YinBiao STRING(100),"),  QStringLiteral("  CiXing STRING(50),"),
        QStringLiteral("  CiYi STRING(200),"),     QStringLiteral("  Lesson STRING(50),"),
        QStringLiteral("  SoundCode STRING(50)"),  QStringLiteral("  );"),
        QStringLiteral("select * from WordMini;"),
    };
}

// Holds the columns of both wordColumns() and sentenceColumns(). Lesson and SoundCode occur in
// both lists, so the two cannot simply be joined for one insert.
QStringList wordTextTempScript() {
    return {
        QStringLiteral("Drop table WordTextTemp;"),
        QStringLiteral("Create table WordTextTemp("),
        QStringLiteral("  ID AUTOINC,"),
        QStringLiteral("  DanCi WideString(200),"),
        QStringLiteral("  YinBiao STRING(100),"),
        QStringLiteral("  CiXing STRING(50),"),
        QStringLiteral("  CiYi STRING(200),"),
        QStringLiteral("  JuZi WideString(300),"),
        QStringLiteral("  JuYi WideString(300),"),
        QStringLiteral("  Lesson STRING(50),"),
        QStringLiteral("  SoundCode STRING(50)"),
        QStringLiteral("  );"),
        QStringLiteral("select * from WordTextTemp;"),
    };
}

// A code page marks a column as enciphered and says how its deciphered bytes are read;
// std::nullopt copies the value as it is stored.
QList<CopiedColumn> wordColumns() {
    return {{QStringLiteral("DanCi"), CodePage::Western1252},
            {QStringLiteral("YinBiao"), std::nullopt},
            {QStringLiteral("CiXing"), std::nullopt},
            {QStringLiteral("CiYi"), CodePage::Gbk936},
            {QStringLiteral("Lesson"), std::nullopt},
            {QStringLiteral("SoundCode"), std::nullopt}};
}

QList<CopiedColumn> sentenceColumns() {
    return {{QStringLiteral("JuZi"), CodePage::Western1252},
            {QStringLiteral("JuYi"), CodePage::Gbk936},
            {QStringLiteral("Lesson"), std::nullopt},
            {QStringLiteral("SoundCode"), std::nullopt}};
}

namespace {

// The source's columns for `columns`; a column the source lacks is an error naming it.
QList<int> sourceColumns(const Query& source, const QList<CopiedColumn>& columns) {
    // The result runs parallel to `columns`: entry c is the source index of columns[c], which
    // insertRows relies on.
    QList<int> indices;
    for (const CopiedColumn& c : columns) {
        const int i = source.fieldIndex(c.name);
        if (i < 0) throw DatabaseError(QStringLiteral("课程内容缺少字段“%1”。").arg(c.name));
        indices << i;
    }
    return indices;
}

// The deciphered texts of the lessons loaded lately, per thread. Deciphering is the largest part
// of a load, and the same fields come back often: another part of the lesson and back, the order
// shuffled again, the page opened again. A field is known by its stored digits and code page
// under the key it was deciphered with; a new key forgets everything.
class DecipheredTexts {
public:
    QString text(const QString& stored, QByteArrayView key, CodePage codePage) {
        // The key is compared before the lookup, since the hashes do not record which key their
        // texts belong to.
        if (key != key_) {
            clear();
            key_ = key.toByteArray();
        }
        // Each code page has its own hash, because the same stored digits can give different texts
        // under the two.
        QHash<QString, QString>& texts = byCodePage_[codePage == CodePage::Gbk936 ? 1 : 0];
        if (const auto it = texts.constFind(stored); it != texts.cend()) return *it;
        // Text that does not decipher goes in empty, never as its cipher digits.
        QString text = FieldCipher::decipherText(stored, key, codePage);
        // A null QString would be bound as SQL NULL, so it is replaced before it is cached and
        // returned.
        if (text.isNull()) text = QString::fromLatin1("", 0);
        // The limit counts both hashes together. Once it is reached both are emptied, not just the
        // oldest entries, and the new text starts the next filling. The reference `texts` stays
        // valid, as only the contents go.
        if (byCodePage_[0].size() + byCodePage_[1].size() >= kMaxTexts) clear();
        texts.insert(stored, text);
        return text;
    }

private:
    // About ten lessons' sentences and words; beyond that the oldest lessons are read again.
    static constexpr int kMaxTexts = 2048;

    void clear() {
        for (auto& texts : byCodePage_) texts.clear();
    }

    QByteArray key_;
    QHash<QString, QString> byCodePage_[2];
};

QString decipheredText(const QString& stored, QByteArrayView key, CodePage codePage) {
    // One cache per thread needs no lock; it lasts until the thread ends.
    thread_local DecipheredTexts texts;
    return texts.text(stored, key, codePage);
}

// The rows inserted with one prepared statement, inside the caller's transaction; `from` holds
// the source's column of each of `columns` (sourceColumns).
void insertRows(const Query& source, const QList<int>& from, const QList<int>& rows,
                SqlConnection& memory, const QString& table, const QList<CopiedColumn>& columns,
                const QByteArray& key, const QList<std::pair<QString, QString>>& fixed) {
    // Placeholders are numbered through the copied columns first and the fixed ones after them.
    // The size is read after the name is appended, so numbering starts at ?1. Table and column
    // names go into the SQL unquoted and must be plain identifiers.
    QStringList names, values;
    for (const CopiedColumn& c : columns) {
        names << c.name;
        values << QStringLiteral("?%1").arg(names.size());
    }
    for (const auto& [name, value] : fixed) {
        names << name;
        values << QStringLiteral("?%1").arg(names.size());
    }
    SqlStatement insert = memory.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    for (const int row : rows) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset. Old
        // bindings survive a reset, but every parameter is bound again for each row.
        insert.reset();
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QVariant v = source.fieldValue(row, from[c]);
            // A NULL field skips deciphering and stays NULL in the working table.
            if (columns[c].enciphered && !v.isNull()) {
                insert.bind(int(c) + 1, decipheredText(v.toString(), key, *columns[c].enciphered));
            } else {
                insert.bind(int(c) + 1, v);
            }
        }
        // With six copied columns the first fixed value is bound to 6 + 0 + 1 = 7, matching its
        // placeholder ?7.
        for (qsizetype f = 0; f < fixed.size(); ++f)
            insert.bind(int(columns.size() + f) + 1, fixed[f].second);
        insert.step();
    }
}

}  // namespace

void copyRowsToWorkingTable(const Query& source, const QList<int>& rows, SqlConnection& memory,
                            const QString& table, const QList<CopiedColumn>& columns,
                            const QByteArray& key,
                            const QList<std::pair<QString, QString>>& fixed) {
    // Resolved before the transaction begins, so a missing column throws with nothing to undo.
    const QList<int> from = sourceColumns(source, columns);
    memory.beginTransaction();
    try {
        insertRows(source, from, rows, memory, table, columns, key, fixed);
        memory.commit();
    } catch (...) {
        // Rows already inserted are taken back, so the table keeps what it held before the call;
        // the caller still gets the original exception.
        memory.rollback();
        throw;
    }
}

RowDraw seededDraw(quint32 seed) {
    // The generator is shared, so copies of the returned function continue one sequence instead of
    // each repeating it. The same seed gives the same draws.
    auto random = std::make_shared<QRandomGenerator>(seed);
    // bounded(n) yields 0 to n - 1. For n of zero or less the result is 0 and the generator does
    // not advance.
    return [random](int n) { return n > 0 ? int(random->bounded(quint32(n))) : 0; };
}

// Returns the source rows in loading order, each exactly once. Fewer than two rows, or no
// shuffling, gives ascending order without calling `draw`.
QList<int> loadOrder(int count, bool shuffled, const RowDraw& draw) {
    QList<int> left;
    left.reserve(count);
    for (int k = 0; k < count; ++k) left << k;
    if (!shuffled || count < 2) return left;
    QList<int> order;
    order.reserve(count);
    while (!left.isEmpty()) {
        // Draws always range over the full count, and one beyond the rows left is thrown away. For
        // count 3 and draws 2, 2, 0, 0: row 2 is taken, the second 2 is skipped with two rows
        // left, then rows 0 and 1 follow, giving {2, 0, 1}. The last row needs a draw of 0, so a
        // `draw` that never returns it would keep this loop running.
        const int r = draw(count);
        if (r >= 0 && r < left.size()) order << left.takeAt(r);
    }
    return order;
}

// The name must match the one created by the table's script, since loading inserts into it and
// selects from it by this name.
QString workingTableName(WorkingTable table) {
    switch (table) {
        case WorkingTable::TextTemp:
            return QStringLiteral("TextTemp");
        case WorkingTable::WordTemp:
            return QStringLiteral("WordTemp");
        case WorkingTable::SoundTemp:
            return QStringLiteral("SoundTemp");
        case WorkingTable::WordMini:
            return QStringLiteral("WordMini");
        case WorkingTable::WordTextTemp:
            return QStringLiteral("WordTextTemp");
    }
    return QString();
}

QStringList workingTableScript(WorkingTable table) {
    switch (table) {
        case WorkingTable::TextTemp:
            return textTempScript();
        case WorkingTable::WordTemp:
            return wordTempScript();
        case WorkingTable::SoundTemp:
            return soundTempScript();
        case WorkingTable::WordMini:
            return wordMiniScript();
        case WorkingTable::WordTextTemp:
            return wordTextTempScript();
    }
    return {};
}

// Returns the order used: entry k is the source row that was inserted as row k of every filled
// table. `memory` must be the connection behind memoryAlias(), because the scripts run through the
// alias while the rows go in through `memory`.
QList<int> loadWorkingTables(Query& source, bool shuffled, const RowDraw& draw,
                             const QList<WorkingTableFill>& fills, SqlConnection& memory,
                             const QByteArray& key) {
    source.prepare();
    source.open();
    source.first();
    const int count = source.recordCount();
    // Every column checked before any table is touched.
    QList<QList<int>> from;
    for (const WorkingTableFill& fill : fills) from << sourceColumns(source, fill.columns);
    // Drawn once for all fills, so the tables agree row by row even when shuffled.
    const QList<int> order = loadOrder(count, shuffled, draw);

    // SQLite's DROP and CREATE are transactional too, so a failure in a later fill also brings
    // back the tables replaced by earlier ones.
    memory.beginTransaction();
    try {
        for (qsizetype f = 0; f < fills.size(); ++f) {
            const WorkingTableFill& fill = fills[f];
            Query& temp = *fill.temp;
            // The query is closed before its table is dropped, and its previous SQL is cleared
            // before the script lines are added.
            temp.close();
            temp.setDatabaseName(DatabaseCatalog::memoryAlias());
            temp.clearSql();
            for (const QString& line : workingTableScript(fill.table)) temp.addSql(line);
            temp.execScript();
            temp.disableControls();
            // insertRows is called directly because copyRowsToWorkingTable would begin a
            // transaction of its own inside this one.
            insertRows(source, from[f], order, memory, workingTableName(fill.table), fill.columns,
                       key, fill.fixed);
        }
        memory.commit();
    } catch (...) {
        memory.rollback();
        // The failure may come before a later fill had its controls disabled, hence the test for
        // each query.
        for (const WorkingTableFill& fill : fills)
            if (fill.temp->controlsDisabled()) fill.temp->enableControls();
        throw;
    }
    for (const WorkingTableFill& fill : fills) {
        Query& temp = *fill.temp;
        // The script is replaced by a plain select, so opening the query reads the filled table
        // and does not drop it again. This happens after the commit, and the controls come back
        // only once the query stands on its first row.
        temp.clearSql();
        temp.addSql(QStringLiteral("select * from ") + workingTableName(fill.table));
        temp.open();
        temp.first();
        if (temp.controlsDisabled()) temp.enableControls();
    }
    source.close();
    return order;
}

}  // namespace velaro
