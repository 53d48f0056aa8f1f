// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Query.h"

#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "SqlConnection.h"
#include "SqlDialect.h"

#include <QRegularExpression>

namespace velaro {

namespace {

// Setting and binding both go through this key, so "Dept1", " :dept1" and the ":dept1" that SQLite
// reports all meet at "dept1". Only a colon is dropped: "@x" keeps its prefix and must be set as
// "@x".
QString paramKey(const QString& name) {
    QString bare = name.trimmed();
    if (bare.startsWith(u':')) bare.remove(0, 1);
    return bare.toCaseFolded();
}

// Qt's null texts stand for SQL NULL, as a field set to an empty text in the old cursor did.
QVariant normalised(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    // In Qt 6 a variant holding a null QString or QByteArray is not itself null, so the two types
    // are asked separately. An empty but non-null text passes through and stays distinct from
    // NULL.
    if (v.typeId() == QMetaType::QString && v.toString().isNull()) return {};
    if (v.typeId() == QMetaType::QByteArray && v.toByteArray().isNull()) return {};
    return v;
}

// "select * from <table> [where ...|order by ...|limit ...]": the table and the rest.
bool splitPlainSelect(const QString& sql, QString* table, QString* rest) {
    // The table is a quoted, bracketed or backticked name or a bare identifier, captured with its
    // quotes so that it can go straight back into SQL. Only where, order or limit may follow; a
    // join, an alias, a second table or "main.T" does not match. Dots must match line breaks
    // because the SQL lines are joined with them. For "select * from [My T] where A=1" the table
    // is "[My T]" and the rest " where A=1", leading blank included.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+("(?:[^"]|"")+"|\[[^\]]+\]|`[^`]+`|)"
                       R"([A-Za-z_][A-Za-z0-9_]*)((?:\s+(?:where|order|limit)\b.*)?)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString text = sql.trimmed();
    while (text.endsWith(u';')) text = text.chopped(1).trimmed();
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return false;
    *table = match.captured(1);
    *rest = match.captured(2);
    return true;
}

// Alias of the extra leading column that materialise() selects; the column is skipped by position,
// so the name does not reach the field list.
const char kRowIdColumn[] = "velaro_rowid";

// The text when it holds one statement at most (no semicolon but trailing ones); empty otherwise.
// A semicolon inside a literal only sends the text the longer way, statement by statement.
QString singleStatement(const QString& sql) {
    QString text = sql.trimmed();
    while (text.endsWith(u';')) text = text.chopped(1).trimmed();
    return text.contains(u';') ? QString() : text;
}

}  // namespace

// The catalog is kept by reference and asked again at each run, so it must outlive the query.
Query::Query(DatabaseCatalog& catalog, QObject* parent) : QObject(parent), m_catalog(catalog) {}

Query::~Query() = default;

// Setting the same alias again leaves an open result alone; a different one closes it, since its
// rows and write connection belong to the old database.
void Query::setDatabaseName(const QString& alias) {
    if (alias == m_alias) return;
    close();
    m_alias = alias;
}

void Query::clearSql() {
    close();
    m_sql.clear();
}

// Lines changed through the reference from sql() bypass this close(): the open result then stays
// until the next run.
void Query::addSql(const QString& line) {
    close();
    m_sql.append(line);
}

// Takes effect at the next run, as values are bound only while statements execute. A null text is
// bound as SQL NULL.
void Query::setParam(const QString& name, const QString& value) {
    m_params.insert(paramKey(name), QVariant(value));
}

void Query::setParamValue(const QString& name, const QVariant& value) {
    m_params.insert(paramKey(name), value);
}

void Query::clearParams() {
    m_params.clear();
}

QString Query::describe() const {
    return m_alias.isEmpty() ? QStringLiteral("（未指定数据库）") : m_alias;
}

std::shared_ptr<SqlConnection> Query::resolve() {
    return m_catalog.connection(m_alias);
}

// Checks only that the alias resolves and that there is some text. No statement is compiled and an
// open result is left as it is, so SQL errors appear first in open() or execScript().
void Query::prepare() {
    resolve();
    if (m_sql.join(QString()).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("数据库“%1”上的查询没有 SQL 语句。").arg(describe()));
}

void Query::open() {
    run(true);
}

void Query::execScript() {
    run(false);
}

// SQLite numbers parameters from 1. A parameter with no value set is bound to NULL instead of
// raising an error, so "Where SoundCode=:dept1" without dept1 compares with NULL and finds no
// rows.
void Query::bindParams(SqlStatement& stmt) const {
    const int count = stmt.parameterCount();
    for (int i = 1; i <= count; ++i) {
        const auto it = m_params.constFind(paramKey(stmt.parameterName(i)));
        stmt.bind(i, it == m_params.constEnd() ? QVariant() : *it);
    }
}

// Returns to the closed state without emitting anything; callers decide whether a signal is due.
// An unposted edit is thrown away with its buffer. Alias, SQL lines, parameters and the disable
// count survive, so the query can be run again.
void Query::clearResult() {
    m_buffer.clear();
    m_modified.clear();
    m_state = State::Inactive;
    m_columns.clear();
    m_rows.clear();
    m_table.clear();
    m_connection.reset();
    m_current = -1;
    m_bof = true;
    m_eof = true;
}

// Walks the script statement by statement. Those without columns are executed, those with columns
// go to materialise(), and each such result replaces the one before, so the last one stays. No
// transaction is opened here: when a later statement fails, the effects of earlier ones remain,
// but the query ends closed.
void Query::run(bool requireResult) {
    // The old rows go at once; the grid hears of it once, when the new rows are there or the
    // run has failed.
    const bool wasOpen = isOpen();
    clearResult();
    bool haveResult = false;
    try {
        auto conn = resolve();
        // Joining with line breaks keeps words on neighbouring lines apart and lets a "--" comment
        // end with its own line.
        const QString script = translateDialect(m_sql.join(QLatin1Char('\n')));
        if (script.trimmed().isEmpty())
            throw DatabaseError(
                QStringLiteral("数据库“%1”上的查询没有 SQL 语句。").arg(describe()));
        // For "delete from A; select * from B" the first pass executes the delete and leaves "
        // select * from B"; the second pass finds a single plain select and takes the short way
        // with rowids.
        QString rest = script;
        while (!rest.trimmed().isEmpty()) {
            // A plain select left on its own is prepared once, in the form that keeps rowids,
            // instead of once to find where it ends and again for its rows.
            QString table, after;
            if (const QString last = singleStatement(rest);
                !last.isEmpty() && splitPlainSelect(last, &table, &after)) {
                haveResult = materialise(*conn, last);
                break;
            }
            QString tail;
            SqlStatement stmt = conn->prepareFirst(rest, &tail);
            // An empty piece that also consumed no text would come back unchanged on the next pass
            // and loop forever.
            if (tail.size() >= rest.size() && !stmt.isValid())
                break;  // nothing left but blanks or comments
            rest = tail;
            // A stray semicolon or a comment yields no statement although the text has moved on,
            // so the loop continues with what follows.
            if (!stmt.isValid()) continue;
            // The column count is known before the first step, so a select is recognised without
            // running it. Its text is copied out before the handle is released, because
            // materialise() prepares it afresh.
            if (stmt.columnCount() > 0) {
                const QString text = stmt.sql();
                stmt = SqlStatement();
                haveResult = materialise(*conn, text);
            } else {
                bindParams(stmt);
                while (stmt.step()) {
                }
            }
        }
        if (!haveResult && requireResult)
            throw DatabaseError(
                QStringLiteral("数据库“%1”上的查询没有返回结果集。").arg(describe()));
        // Kept only with a result: it holds the database open for post() and remove() as long as
        // the rows are there.
        if (haveResult) m_connection = conn;
    } catch (...) {
        // A failure halfway through materialise() leaves columns and some rows behind; they are
        // dropped before listeners are told and the exception goes on to the caller.
        clearResult();
        if (wasOpen) emitReset();
        throw;
    }

    // Only execScript() gets here, after a script without a select. Listeners hear of it only if
    // rows had been showing before.
    if (!haveResult) {
        clearResult();
        if (wasOpen) emitReset();
        return;
    }
    // State and position are complete before the signals, so a slot can read fields at once. The
    // cursor starts on index 0 with bof set; an empty result has index -1 and both flags set. The
    // reset goes out before the scroll so that a grid has the new rows when the current record is
    // announced.
    m_state = State::Browse;
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    emitReset();
    emitScroll();
}

// Loads the result of one statement into memory, trying first a form that also fetches the rowid.
// Failure is reported by exception only; the return value is true whenever it returns.
bool Query::materialise(SqlConnection& conn, const QString& statementSql) {
    // An earlier select of the same script may have filled these.
    m_columns.clear();
    m_rows.clear();
    m_table.clear();

    QString table;
    QString rest;
    SqlStatement stmt;
    bool withRowId = false;
    if (splitPlainSelect(statementSql, &table, &rest)) {
        try {
            // "select * from Word01 where A=1" becomes "SELECT _rowid_ AS velaro_rowid, * FROM
            // Word01 where A=1". The three values go in with one arg() call, so a "%1" inside the
            // where clause is not taken for a placeholder.
            stmt = conn.prepare(QStringLiteral("SELECT _rowid_ AS %1, * FROM %2%3")
                                    .arg(QLatin1String(kRowIdColumn), table, rest));
            withRowId = true;
        } catch (const DatabaseError&) {
            // A view or a table without rowids: read it as it is, not editable.
        }
    }
    // A statement that is wrong in itself fails again here, this time uncaught and reported with
    // the text as it was written.
    if (!withRowId) stmt = conn.prepare(statementSql);

    bindParams(stmt);
    // With rowids, column 0 is the extra one: a count of 4 gives three fields, read from columns 1
    // to 3. Column names and values must start from the same offset to stay aligned.
    const int first = withRowId ? 1 : 0;
    const int count = stmt.columnCount();
    for (int i = first; i < count; ++i) m_columns << stmt.columnName(i);
    while (stmt.step()) {
        Row row;
        row.rowId = withRowId ? stmt.column(0).toLongLong() : 0;
        row.values.reserve(count - first);
        for (int i = first; i < count; ++i) row.values.append(stmt.column(i));
        m_rows.append(std::move(row));
    }
    // Marks the result as editable, and is set last so that this happens only once the rows have
    // been read with their rowids.
    if (withRowId) m_table = table;
    return true;
}

// Closing a closed query emits nothing. A pending edit or append is discarded, not posted, unlike
// in navigation.
void Query::close() {
    if (m_state == State::Inactive) return;
    clearResult();
    emitReset();
}

void Query::checkOpen() const {
    if (m_state == State::Inactive)
        throw DatabaseError(QStringLiteral("数据库“%1”上的查询尚未打开。").arg(describe()));
}

// An empty table name means that the rows carry no rowid to address them by. A closed query is
// reported as such first, by checkOpen().
void Query::checkModifiable() const {
    checkOpen();
    if (m_table.isEmpty() || !m_connection)
        throw DatabaseError(
            QStringLiteral(
                "数据库“%1”上的这个查询结果不能修改（只有单表的 select * 查询可以修改）。")
                .arg(describe()));
}

// If post() throws, the exception passes through the navigation call before it has changed the
// position.
void Query::checkBrowse() {
    if (m_state == State::Edit || m_state == State::Insert) post();
}

// ---------------------------------------------------------------------------------------------
// Navigation

void Query::first() {
    // Sets bof at once, whereas prior() sets it only on an attempt to go before the first record.
    checkOpen();
    checkBrowse();
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    emitScroll();
}

void Query::last() {
    checkOpen();
    checkBrowse();
    m_current = int(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.isEmpty();
    emitScroll();
}

void Query::next() {
    moveBy(1);
}

void Query::prior() {
    moveBy(-1);
}

// Moves by n, stopping at the ends. With 5 rows and index 3, moveBy(4) aims at 7, lands on 4, sets
// eof and returns 1. Reaching the last record exactly leaves eof clear; the next step forward sets
// it and returns 0, which is what lets a "while not eof" loop visit the last record.
int Query::moveBy(int n) {
    checkOpen();
    checkBrowse();
    // Tested after checkBrowse(), because post() clears both flags.
    if (n == 0 || (n > 0 && m_eof) || (n < 0 && m_bof)) return 0;
    if (m_rows.isEmpty()) {
        m_bof = m_eof = true;
        return 0;
    }
    m_bof = m_eof = false;
    const qint64 last = m_rows.size() - 1;
    // Added in 64 bits, so a very large n cannot overflow before it is clamped.
    qint64 target = qint64(m_current) + n;
    if (target > last) {
        target = last;
        m_eof = true;
    } else if (target < 0) {
        target = 0;
        m_bof = true;
    }
    const int moved = int(target - m_current);
    m_current = int(target);
    // When only a flag changed, the current record is the same and no scroll is announced.
    if (moved != 0) emitScroll();
    return moved;
}

int Query::recNo() const {
    if (m_state == State::Inactive || m_current < 0) return 0;
    return m_current + 1;
}

// With 5 rows, 0 goes to record 1 and 9 to record 5. Both flags are cleared even at the ends,
// unlike after first() or last(); asking for the current record changes nothing. The empty case
// returns early because qBound needs a lower limit not above the upper one.
void Query::setRecNo(int recNo) {
    checkOpen();
    checkBrowse();
    if (m_rows.isEmpty()) return;
    const int target = qBound(1, recNo, int(m_rows.size())) - 1;
    if (target == m_current) return;
    m_current = target;
    m_bof = m_eof = false;
    emitScroll();
}

// ---------------------------------------------------------------------------------------------
// Fields

int Query::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

int Query::requireField(const QString& name) const {
    checkOpen();
    const int index = fieldIndex(name);
    if (index < 0)
        throw DatabaseError(
            QStringLiteral("数据库“%1”的查询结果中没有字段“%2”。").arg(describe(), name));
    return index;
}

// While editing or appending, fields are read from the buffer, so unposted values are visible. The
// pointer is good only until the rows or the buffer change; null means there is no current record.
const QVector<QVariant>* Query::currentValues() const {
    if (m_state == State::Edit || m_state == State::Insert) return &m_buffer;
    if (m_current >= 0 && m_current < m_rows.size()) return &m_rows[m_current].values;
    return nullptr;
}

QVariant Query::fieldValue(const QString& name) const {
    const int index = requireField(name);
    const QVector<QVariant>* values = currentValues();
    return values ? values->value(index) : QVariant();
}

QString Query::fieldText(const QString& name) const {
    const QVariant v = fieldValue(name);
    switch (v.typeId()) {
        case QMetaType::UnknownType:
            return QString();
        case QMetaType::QByteArray:
            // A blob read as text keeps its bytes one to one, as single-byte text.
            return QString::fromLatin1(v.toByteArray());
        case QMetaType::Double:
            // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads "0.3", and 2.0
            // reads "2".
            return QString::number(v.toDouble(), 'g', 15);
        default:
            return v.toString();
    }
}

// An empty result counts as NULL too. A stored empty text does not, as its variant is valid.
bool Query::fieldIsNull(const QString& name) const {
    return !fieldValue(name).isValid();
}

QByteArray Query::fieldBlob(const QString& name) const {
    const QVariant v = fieldValue(name);
    switch (v.typeId()) {
        case QMetaType::UnknownType:
            return QByteArray();
        case QMetaType::QByteArray:
            return v.toByteArray();
        default:
            // Texts give their UTF-8 bytes, numbers the bytes of their decimal form.
            return v.toString().toUtf8();
    }
}

// Shows the buffer for the row being edited. A record being appended has no row here until it is
// posted.
QVariant Query::fieldValue(int row0, int column) const {
    if (row0 < 0 || row0 >= m_rows.size() || column < 0 || column >= m_columns.size()) return {};
    if (row0 == m_current && m_state == State::Edit) return m_buffer.value(column);
    return m_rows[row0].values.value(column);
}

// ---------------------------------------------------------------------------------------------
// Editing

void Query::append() {
    checkModifiable();
    checkBrowse();
    // Saved after checkBrowse(), since posting an earlier append moves the current record.
    m_beforeInsert = m_current;
    m_buffer = QVector<QVariant>(m_columns.size());
    // Fields left untouched are not named in the INSERT, so the table's own defaults apply to
    // them.
    m_modified = QVector<bool>(m_columns.size(), false);
    m_state = State::Insert;
}

void Query::edit() {
    checkModifiable();
    // A second call must not refill the buffer, or the values already set would be lost.
    if (m_state == State::Edit || m_state == State::Insert) return;
    if (m_current < 0)
        throw DatabaseError(
            QStringLiteral("数据库“%1”的查询结果为空，没有可修改的记录。").arg(describe()));
    // A copy: the stored row stays as it was until post(), so cancel() only has to drop the
    // buffer.
    m_buffer = m_rows[m_current].values;
    m_modified = QVector<bool>(m_columns.size(), false);
    m_state = State::Edit;
}

// On a browsed record edit() runs first and throws if the result cannot be modified; during an
// append the value goes into the new record. The field counts as modified even if the value equals
// the old one.
void Query::setField(const QString& name, const QVariant& v) {
    const int index = requireField(name);
    if (m_state == State::Browse) edit();
    m_buffer[index] = normalised(v);
    m_modified[index] = true;
}

// Reads one row back by its rowid. The result is padded or cut to the number of fields so that
// indexes keep matching m_columns; *found is false when no such row exists.
QVector<QVariant> Query::reread(SqlConnection& conn, qint64 rowId, bool* found) const {
    SqlStatement stmt =
        conn.prepare(QStringLiteral("SELECT * FROM %1 WHERE _rowid_=?1").arg(m_table));
    stmt.bind(1, rowId);
    QVector<QVariant> values;
    *found = stmt.step();
    if (*found) {
        const int count = qMin(stmt.columnCount(), int(m_columns.size()));
        values.reserve(m_columns.size());
        for (int i = 0; i < count; ++i) values.append(stmt.column(i));
        values.resize(m_columns.size());
    }
    return values;
}

// Writes the modified fields to the table, then replaces the row in memory with what the table now
// holds. The state changes only after the writing, so when the statement is refused the edit is
// still pending and can be corrected or cancelled.
void Query::post() {
    if (m_state != State::Edit && m_state != State::Insert) return;
    // Also guarantees the connection that is dereferenced next.
    checkModifiable();
    SqlConnection& conn = *m_connection;

    QStringList columns;
    QList<int> indexes;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_modified[i]) {
            columns << quoteIdentifier(m_columns[i]);
            indexes << i;
        }
    }

    if (m_state == State::Insert) {
        QString sql;
        // SQL has no INSERT with an empty column list, so a record without any set field uses this
        // form.
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table);
        } else {
            QStringList marks;
            for (int k = 0; k < indexes.size(); ++k) marks << QStringLiteral("?%1").arg(k + 1);
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
        SqlStatement stmt = conn.prepare(sql);
        // Parameter numbers follow the list of modified fields, not the field positions: with
        // fields 0 and 2 modified, ?1 takes m_buffer[0] and ?2 takes m_buffer[2].
        for (int k = 0; k < indexes.size(); ++k) stmt.bind(k + 1, m_buffer[indexes[k]]);
        stmt.step();
        Row row;
        // Read directly after the insert, before another one on this connection can replace it.
        row.rowId = conn.lastInsertRowId();
        bool found = false;
        row.values = reread(conn, row.rowId, &found);
        if (!found) row.values = m_buffer;
        // The new record goes to the end in memory, whatever order or condition the query has.
        m_rows.append(std::move(row));
        m_current = int(m_rows.size()) - 1;
    } else {
        Row& row = m_rows[m_current];
        // Without modified fields no UPDATE is run, though rowsChanged is still emitted.
        if (!columns.isEmpty()) {
            QStringList sets;
            for (int k = 0; k < indexes.size(); ++k)
                sets << QStringLiteral("%1=?%2").arg(columns[k]).arg(k + 1);
            SqlStatement stmt = conn.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_=?%3")
                                                 .arg(m_table, sets.join(QLatin1Char(',')))
                                                 .arg(indexes.size() + 1));
            for (int k = 0; k < indexes.size(); ++k) stmt.bind(k + 1, m_buffer[indexes[k]]);
            // The rowid takes the number after the fields: two modified fields use ?1 and ?2, the
            // rowid ?3.
            stmt.bind(int(indexes.size()) + 1, row.rowId);
            stmt.step();
            bool found = false;
            QVector<QVariant> values = reread(conn, row.rowId, &found);
            row.values = found ? values : m_buffer;
        }
    }
    const bool inserted = m_state == State::Insert;
    m_state = State::Browse;
    m_buffer.clear();
    m_modified.clear();
    m_bof = m_eof = false;
    emitRowsChanged();
    // After an edit the current record is the same one, so only an append announces a scroll.
    if (inserted) emitScroll();
}

// Dropping the buffer is enough for an edit, as the stored row was not touched. After an append
// the fields read from the earlier record again, hence the scroll.
void Query::cancel() {
    if (m_state != State::Edit && m_state != State::Insert) return;
    const bool inserting = m_state == State::Insert;
    m_state = State::Browse;
    m_buffer.clear();
    m_modified.clear();
    if (inserting) {
        m_current = m_beforeInsert;
        emitScroll();
    }
}

// A record still being appended is not in the table, so removing it means cancelling. A pending
// edit is discarded and its record deleted.
void Query::remove() {
    checkOpen();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    checkModifiable();
    if (m_current < 0)
        throw DatabaseError(
            QStringLiteral("数据库“%1”的查询结果为空，没有可删除的记录。").arg(describe()));
    SqlStatement stmt =
        m_connection->prepare(QStringLiteral("DELETE FROM %1 WHERE _rowid_=?1").arg(m_table));
    stmt.bind(1, m_rows[m_current].rowId);
    // The table comes first: if the delete fails, the rows in memory are still complete.
    stmt.step();

    m_state = State::Browse;
    m_buffer.clear();
    m_modified.clear();
    // Taken before the removal changes the size. With 3 rows, deleting index 1 lets the old index
    // 2 slide into its place; deleting index 2 makes index 1 current and sets eof.
    const bool wasLast = m_current == m_rows.size() - 1;
    m_rows.removeAt(m_current);
    if (m_rows.isEmpty()) {
        m_current = -1;
        m_bof = m_eof = true;
    } else {
        // The next record becomes current; after the last one, the new last one with eof set, so
        // that "while not eof: delete or next" ends.
        if (wasLast) m_current = int(m_rows.size()) - 1;
        m_bof = false;
        m_eof = wasLast;
    }
    emitRowsChanged();
    emitScroll();
}

// ---------------------------------------------------------------------------------------------
// Notifications

void Query::disableControls() {
    ++m_disableCount;
}

// Only the outermost call releases the signals; a surplus call is ignored. However many changes
// were held back, listeners get one dataReset or one rowsChanged, the reset taking precedence,
// then one afterScroll if the query is open, even when the record did not move.
void Query::enableControls() {
    if (m_disableCount == 0) return;
    if (--m_disableCount > 0) return;
    const bool reset = m_pendingReset;
    const bool rows = m_pendingRowsChanged;
    // Cleared before emitting, so a slot that disables and enables again does not repeat the same
    // signal.
    m_pendingReset = m_pendingRowsChanged = false;
    if (reset)
        emit dataReset();
    else if (rows)
        emit rowsChanged();
    if (isOpen()) emit afterScroll();
}

// A scroll held back needs no flag, because enableControls() emits one for an open query anyway.
void Query::emitScroll() {
    if (m_disableCount == 0) emit afterScroll();
}

void Query::emitReset() {
    if (m_disableCount > 0)
        m_pendingReset = true;
    else
        emit dataReset();
}

void Query::emitRowsChanged() {
    if (m_disableCount > 0)
        m_pendingRowsChanged = true;
    else
        emit rowsChanged();
}

}  // namespace velaro
