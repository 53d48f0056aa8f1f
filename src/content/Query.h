// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cursor the pages use: a query on one alias whose result rows are held in memory, with
// first/next/prior/last, the current record, field access and editing. For "select * from
// <table> ..." results every row keeps its rowid, so append/edit/post/remove write through to
// the table. Named parameters are bound, never spliced into the text. GUI thread only.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace velaro {

class DatabaseCatalog;
class SqlConnection;

class Query : public QObject {
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Query(DatabaseCatalog& catalog, QObject* parent = nullptr);
    ~Query() override;

    void setDatabaseName(const QString& alias);
    QString databaseName() const { return m_alias; }

    // The SQL lines; joined with line breaks when run. Changing the alias or the lines through
    // clearSql()/addSql() closes an open result.
    QStringList& sql() { return m_sql; }
    const QStringList& sql() const { return m_sql; }
    void clearSql();
    void addSql(const QString& line);

    // Named parameter ("dept1" or ":dept1"), matched without regard to case.
    void setParam(const QString& name, const QString& value);
    void setParamValue(const QString& name, const QVariant& value);
    void clearParams();

    // Resolves the alias (opening its file on first use). Throws DatabaseError.
    void prepare();
    // Runs the lines (a script is allowed) and holds the rows of the last statement that returns
    // rows; no such statement -> DatabaseError. Reopening an open query runs it again.
    void open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    // Runs the lines as a script (with the dialect translation); the last select becomes the
    // result and the query is open; without a select the query ends closed.
    void execScript();

    // Navigation. A pending edit or append is posted first.
    void first();
    void next();
    void prior();
    void last();
    int moveBy(int n);  // returns how many records were actually moved (signed)
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }

    int recNo() const;         // 1-based, 0 when empty
    void setRecNo(int recNo);  // clamped to the records present
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    QStringList fieldNames() const { return m_columns; }
    int fieldIndex(const QString& name) const;  // -1 when absent; without regard to case
    // The current record (or the record being edited). Unknown field or closed query ->
    // DatabaseError; an empty result reads as NULL.
    QString fieldText(const QString& name) const;  // NULL -> QString() (isNull())
    bool fieldIsNull(const QString& name) const;
    QByteArray fieldBlob(const QString& name) const;
    QVariant fieldValue(const QString& name) const;
    QVariant fieldValue(int row0, int column) const;  // for grid models; out of range -> QVariant()

    // Editing. append() starts a new record (added at the end on post), edit() the current one;
    // setField() on a browsed record starts edit() itself. post() writes through to the table and
    // re-reads the row (so automatic numbers appear). remove() deletes the current record; the
    // next one becomes current (the new last one, with eof(), when the last was deleted).
    // A result that is not a plain table select cannot be edited (DatabaseError).
    void append();
    void edit();
    void setField(const QString& name, const QVariant& v);
    void post();
    void cancel();
    void remove();
    bool canModify() const { return !m_table.isEmpty(); }
    QString tableName() const { return m_table; }  // the table a plain select reads

    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

signals:
    void afterScroll();  // current record changed (not emitted while controls are disabled;
                         // once on enableControls)
    void dataReset();    // the rows were replaced (open/close/script) - for grid models
    void rowsChanged();  // append/post/delete

private:
    struct Row {
        qint64 rowId = 0;
        QVector<QVariant> values;
    };

    std::shared_ptr<SqlConnection> resolve();
    void run(bool requireResult);
    void clearResult();
    bool materialise(SqlConnection& conn, const QString& statementSql);
    void bindParams(class SqlStatement& stmt) const;
    void checkOpen() const;
    void checkModifiable() const;
    const QVector<QVariant>* currentValues() const;
    int requireField(const QString& name) const;
    void checkBrowse();  // posts a pending edit or append
    void setCurrent(int index, bool forceScroll);
    void emitScroll();
    void emitReset();
    void emitRowsChanged();
    QVector<QVariant> reread(SqlConnection& conn, qint64 rowId, bool* found) const;
    QString describe() const;

    DatabaseCatalog& m_catalog;
    std::shared_ptr<SqlConnection> m_connection;  // of the open result, for writing through
    QString m_alias;
    QStringList m_sql;
    QHash<QString, QVariant> m_params;  // key: name folded to lower case, without ':'

    State m_state = State::Inactive;
    QStringList m_columns;
    QList<Row> m_rows;
    QString m_table;  // non-empty when rows carry rowids of this table (as written in the SQL)
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;

    QVector<QVariant> m_buffer;  // the record being edited or appended
    QVector<bool> m_modified;
    int m_beforeInsert = -1;  // current record before append(), restored by cancel()

    int m_disableCount = 0;
    bool m_pendingReset = false;
    bool m_pendingRowsChanged = false;
};

}  // namespace velaro
