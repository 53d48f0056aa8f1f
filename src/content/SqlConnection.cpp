// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SqlConnection.h"

#include "DatabaseError.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velaro {

namespace {

// SQLite takes file names in UTF-8 on every system (on Windows it turns them into the wide form
// itself); the local 8-bit encoding would lose Chinese characters there.
QByteArray sqliteFileName(const QString& path) {
    return QDir::toNativeSeparators(path).toUtf8();
}

QString displayName(const QString& path) {
    // openMemory() stores ":memory:" as its path; messages show the alias instead.
    return path == QLatin1String(":memory:") ? QStringLiteral("MEMORY")
                                             : QDir::toNativeSeparators(path);
}

// A parameter name without its prefix character (':', '@' or '$').
QString bareName(const QString& name) {
    // SQLite reports parameter names with their prefix while callers may leave it out, so both
    // sides are stripped before they are compared.
    if (!name.isEmpty() && (name[0] == u':' || name[0] == u'@' || name[0] == u'$'))
        return name.mid(1);
    return name;
}

// What a result code says about the file itself, in words for the learner; empty for the codes
// that concern the statement (a missing table, a syntax error), where the engine's text and the
// SQL tell more.
QString fileProblem(int rc) {
    // Connections report extended codes, which keep the primary code in the low byte:
    // SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR.
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
            return QStringLiteral("文件已损坏");
        case SQLITE_NOTADB:
            // A wrong key and a file that was never a database both leave an unreadable header, so
            // the text has to name both causes.
            return QStringLiteral("密码不正确，或文件不是有效的数据库");
        case SQLITE_FULL:
            return QStringLiteral("磁盘空间不足");
        case SQLITE_IOERR:
            return QStringLiteral("读写文件时出错");
        case SQLITE_CANTOPEN:
            return QStringLiteral("无法访问文件，可能没有读取权限");
        case SQLITE_READONLY:
            return QStringLiteral("文件是只读的，不能写入");
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return QStringLiteral("没有访问权限");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("文件正被其他程序占用");
        case SQLITE_NOMEM:
            return QStringLiteral("内存不足");
        default:
            return {};
    }
}

// The message of a failed statement or script.
QString executionError(const QString& path, int rc, const QString& engineText, const QString& sql) {
    // A problem with the file hides the SQL, which would not help the learner; otherwise the
    // engine's text and the statement are shown.
    const QString problem = fileProblem(rc);
    if (!problem.isEmpty())
        return QStringLiteral("数据库“%1”出错：%2。").arg(displayName(path), problem);
    // The arguments go in through one arg() call, so a "%1" inside the SQL or the engine's text is
    // not taken for a placeholder.
    return QStringLiteral("数据库“%1”执行 SQL 出错：%2\n%3")
        .arg(displayName(path), engineText, sql.trimmed());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// SqlStatement

SqlStatement::SqlStatement(std::shared_ptr<SqlConnection> connection, sqlite3_stmt* stmt)
    : m_connection(std::move(connection)), m_stmt(stmt) {}

// The body runs before the members are destroyed, so the statement is finalized while m_connection
// still keeps the database open.
SqlStatement::~SqlStatement() {
    finalize();
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : m_connection(std::move(other.m_connection)), m_stmt(other.m_stmt) {
    // Only one object may own the handle; without this both destructors would finalize it.
    other.m_stmt = nullptr;
}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        // The old statement has to go before m_connection is replaced, since that assignment may
        // release the last reference to its database.
        finalize();
        m_connection = std::move(other.m_connection);
        m_stmt = other.m_stmt;
        other.m_stmt = nullptr;
    }
    return *this;
}

void SqlStatement::finalize() {
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

// Chooses the SQLite storage class from the variant's type. Text and blobs are passed as
// SQLITE_TRANSIENT, which makes SQLite copy them, because the local buffers are gone when this
// returns.
void SqlStatement::bind(int index1Based, const QVariant& value) {
    if (!m_stmt) return;
    int rc = SQLITE_OK;
    const int type = value.typeId();
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index1Based);
    } else if (type == QMetaType::QString) {
        const QString text = value.toString();
        // In Qt 6 a variant holding a null QString is not itself null, so the string is tested as
        // well. A null string becomes NULL, an empty one stays empty text.
        if (text.isNull()) {
            rc = sqlite3_bind_null(m_stmt, index1Based);
        } else {
            const QByteArray utf8 = text.toUtf8();
            rc = sqlite3_bind_text(m_stmt, index1Based, utf8.constData(), int(utf8.size()),
                                   SQLITE_TRANSIENT);
        }
    } else if (type == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        // Null and empty byte arrays are kept apart too: the first is stored as NULL, the second
        // as a blob of length zero.
        if (bytes.isNull())
            rc = sqlite3_bind_null(m_stmt, index1Based);
        else if (bytes.isEmpty())
            rc = sqlite3_bind_zeroblob(m_stmt, index1Based, 0);
        else
            rc = sqlite3_bind_blob(m_stmt, index1Based, bytes.constData(), int(bytes.size()),
                                   SQLITE_TRANSIENT);
    } else if (type == QMetaType::Bool) {
        rc = sqlite3_bind_int(m_stmt, index1Based, value.toBool() ? 1 : 0);
    } else if (type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong ||
               type == QMetaType::ULongLong || type == QMetaType::Short ||
               type == QMetaType::UShort || type == QMetaType::Long || type == QMetaType::ULong ||
               type == QMetaType::Char || type == QMetaType::UChar || type == QMetaType::SChar) {
        rc = sqlite3_bind_int64(m_stmt, index1Based, value.toLongLong());
    } else if (type == QMetaType::Double || type == QMetaType::Float) {
        rc = sqlite3_bind_double(m_stmt, index1Based, value.toDouble());
    } else {
        // Other types are stored in their string form, a QDate for instance as ISO text; a type
        // without a string conversion becomes empty text, not NULL.
        const QByteArray utf8 = value.toString().toUtf8();
        rc = sqlite3_bind_text(m_stmt, index1Based, utf8.constData(), int(utf8.size()),
                               SQLITE_TRANSIENT);
    }
    // An index the statement does not have is ignored. Other failures throw, such as binding to a
    // statement that has been stepped and not reset.
    if (rc != SQLITE_OK && rc != SQLITE_RANGE)
        m_connection->throwError(QStringLiteral("绑定 SQL 参数出错"));
}

// Sets every parameter whose bare name matches. The loop does not stop at the first match because
// SQLite counts :dept1, :Dept1 and @dept1 as separate parameters. A name that matches none is
// ignored, and anonymous "?" parameters have no name and are skipped.
void SqlStatement::bind(const QString& name, const QVariant& value) {
    if (!m_stmt) return;
    const QString wanted = bareName(name);
    const int count = sqlite3_bind_parameter_count(m_stmt);
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(m_stmt, i);
        if (raw && bareName(QString::fromUtf8(raw)).compare(wanted, Qt::CaseInsensitive) == 0)
            bind(i, value);
    }
}

int SqlStatement::parameterCount() const {
    return m_stmt ? sqlite3_bind_parameter_count(m_stmt) : 0;
}

QString SqlStatement::parameterName(int index1Based) const {
    const char* raw = m_stmt ? sqlite3_bind_parameter_name(m_stmt, index1Based) : nullptr;
    return raw ? QString::fromUtf8(raw) : QString();
}

// reset() keeps the bound values, so a statement that is run again needs this call to return its
// parameters to NULL.
void SqlStatement::clearBindings() {
    if (m_stmt) sqlite3_clear_bindings(m_stmt);
}

// Returns true while a row is available and false at the end or without a statement. Column values
// belong to the current row, so read them before the next step.
bool SqlStatement::step() {
    if (!m_stmt) return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The error text belongs to the connection and later calls may replace it, so it is copied
    // before the reset, which leaves the statement ready to run again.
    const QString message = m_connection->lastErrorText();
    sqlite3_reset(m_stmt);
    throw DatabaseError(executionError(m_connection->path(), rc, message, sql()));
}

void SqlStatement::reset() {
    if (m_stmt) sqlite3_reset(m_stmt);
}

int SqlStatement::columnCount() const {
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString SqlStatement::columnName(int i) const {
    const char* raw = m_stmt ? sqlite3_column_name(m_stmt, i) : nullptr;
    return raw ? QString::fromUtf8(raw) : QString();
}

// SQLite knows a declared type only for a result column taken directly from a table; an expression
// such as count(*) gives an empty string.
QString SqlStatement::columnDeclaredType(int i) const {
    const char* raw = m_stmt ? sqlite3_column_decltype(m_stmt, i) : nullptr;
    return raw ? QString::fromUtf8(raw) : QString();
}

// Copies the value out, since SQLite's own pointers are valid only until the next step or reset.
// NULL becomes an invalid QVariant, whereas empty text and empty blobs become non-null empty
// values, the same distinction bind() makes.
QVariant SqlStatement::column(int i) const {
    if (!m_stmt) return {};
    switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(m_stmt, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(m_stmt, i));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
            // Asked after sqlite3_column_text, so the size counts the UTF-8 bytes just fetched;
            // text with embedded zero bytes keeps its full length.
            const int size = sqlite3_column_bytes(m_stmt, i);
            return QVariant(text ? QString::fromUtf8(text, size) : QStringLiteral(""));
        }
        case SQLITE_BLOB: {
            const auto* blob = static_cast<const char*>(sqlite3_column_blob(m_stmt, i));
            const int size = sqlite3_column_bytes(m_stmt, i);
            // SQLite returns a null pointer for a blob of length zero, so this case is an empty
            // value and not NULL.
            return QVariant(blob ? QByteArray(blob, size) : QByteArray("", 0));
        }
        default:
            return {};
    }
}

// The text as prepared, with parameter names in place of the bound values.
QString SqlStatement::sql() const {
    const char* raw = m_stmt ? sqlite3_sql(m_stmt) : nullptr;
    return raw ? QString::fromUtf8(raw) : QString();
}

// ---------------------------------------------------------------------------------------------
// SqlConnection

SqlConnection::SqlConnection(Private, sqlite3* db, QString path)
    : m_db(db), m_path(std::move(path)) {}

SqlConnection::~SqlConnection() {
    // Statements hold the connection alive, so none is pending here.
    sqlite3_close_v2(m_db);
}

// Checks the file, opens it, sets the key and then reads the schema, so a wrong password or a
// damaged header is reported here and not by the first query. Each failure throws DatabaseError.
std::shared_ptr<SqlConnection> SqlConnection::openFile(const QString& path,
                                                       const QByteArray& password, Mode mode) {
    const QString name = displayName(path);
    const QFileInfo info(path);
    if (mode != Mode::Create && !info.exists())
        throw DatabaseError(QStringLiteral("数据库文件“%1”不存在。").arg(name));
    if (info.exists() && !info.isFile())
        throw DatabaseError(QStringLiteral("数据库文件“%1”不是一个文件。").arg(name));
    // The engine would take an empty file for a new, empty database and fail later with "no such
    // table"; a file that should hold content and is empty has been damaged.
    if (mode != Mode::Create && info.exists() && info.size() == 0)
        throw DatabaseError(
            QStringLiteral("数据库文件“%1”无法打开：文件是空的，已损坏。").arg(name));
    // SQLite creates a missing file but not missing folders. If the folder cannot be made, the
    // open below reports it.
    if (mode == Mode::Create && !info.exists()) QDir().mkpath(info.absolutePath());

    int flags = 0;
    switch (mode) {
        case Mode::ReadOnly:
            flags = SQLITE_OPEN_READONLY;
            break;
        case Mode::ReadWrite:
            // Without SQLITE_OPEN_CREATE, a file that vanishes after the check above is an error
            // and is not replaced by an empty database.
            flags = SQLITE_OPEN_READWRITE;
            break;
        case Mode::Create:
            flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(sqliteFileName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The reason is read before the close because sqlite3_errmsg needs the handle. SQLite
        // usually hands one out even when the open fails, and it must still be closed.
        QString reason = fileProblem(rc);
        if (reason.isEmpty())
            reason =
                db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DatabaseError(QStringLiteral("数据库文件“%1”无法打开：%2。").arg(name, reason));
    }
    sqlite3_extended_result_codes(db, 1);
    // Wait up to two seconds for another program's lock before giving up with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 2000);
    // From here the shared pointer owns the handle, so the throws below also close the database.
    auto connection = std::make_shared<SqlConnection>(Private{}, db, path);

    if (!password.isEmpty()) {
        // The key has to be set before anything reads the file. This call does not test it, so a
        // wrong password still succeeds here.
        if (sqlite3_key(db, password.constData(), int(password.size())) != SQLITE_OK)
            connection->throwError(QStringLiteral("数据库文件“%1”无法设置密码").arg(name));
        // Before the first page is read, which derives the key.
        const QByteArray rounds = "PRAGMA kdf_iter = " + QByteArray::number(kKeyDerivationRounds);
        // The round count must equal the one the file was encrypted with; otherwise a correct
        // password derives a different key and the check below fails.
        if (sqlite3_exec(db, rounds.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            connection->throwError(QStringLiteral("数据库文件“%1”无法设置密码").arg(name));
    }

    // The key is only checked when the first page is read.
    char* error = nullptr;
    const int check =
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, &error);
    if (check != SQLITE_OK) {
        QString reason = fileProblem(check);
        // The message is copied first, because sqlite3_free releases the buffer it points to.
        if (reason.isEmpty()) reason = QString::fromUtf8(error ? error : sqlite3_errstr(check));
        sqlite3_free(error);
        throw DatabaseError(QStringLiteral("数据库文件“%1”无法打开：%2。").arg(name, reason));
    }
    return connection;
}

// Each call makes a separate, empty database that disappears with its last reference.
std::shared_ptr<SqlConnection> SqlConnection::openMemory() {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw DatabaseError(
            QStringLiteral("无法建立内存数据库：%1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
    }
    sqlite3_extended_result_codes(db, 1);
    return std::make_shared<SqlConnection>(Private{}, db, QStringLiteral(":memory:"));
}

// Runs every statement in the text and discards any rows. Statements before a failing one keep
// their effect unless the caller has opened a transaction.
void SqlConnection::exec(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString reason = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw DatabaseError(executionError(m_path, rc, reason, sql));
    }
}

// Compiles the first statement only; whatever follows it is ignored. Text holding just blanks or
// comments compiles to no statement, which is an error here but not in prepareFirst().
SqlStatement SqlConnection::prepare(const QString& sql) {
    QString tail;
    SqlStatement statement = prepareFirst(sql, &tail);
    if (!statement.isValid())
        throw DatabaseError(QStringLiteral("数据库“%1”：SQL 语句为空。").arg(displayName(m_path)));
    return statement;
}

// Lets a caller walk through a script: "select 1; select 2" yields the first statement and the
// tail " select 2". An invalid statement without an exception means that only blanks or comments
// were found.
SqlStatement SqlConnection::prepareFirst(const QString& sql, QString* tail) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* rest = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, &rest);
    if (rc != SQLITE_OK) {
        const QString reason = lastErrorText();
        sqlite3_finalize(stmt);
        throw DatabaseError(executionError(m_path, rc, reason, sql));
    }
    if (tail) {
        // The offset counts UTF-8 bytes, so the tail is cut from the byte array. In the QString it
        // would be wrong after a Chinese character, which takes three bytes there but one UTF-16
        // unit.
        const qsizetype used = rest ? rest - utf8.constData() : utf8.size();
        *tail = QString::fromUtf8(utf8.constData() + used, utf8.size() - used);
    }
    // The statement shares ownership, so the connection outlives it even if the other holders let
    // go.
    return SqlStatement(shared_from_this(), stmt);
}

// Asks the engine, not the open mode: SQLite falls back to read-only access when a file opened for
// writing is write-protected.
bool SqlConnection::isReadOnly() const {
    return sqlite3_db_readonly(m_db, "main") == 1;
}

void SqlConnection::beginTransaction() {
    // IMMEDIATE takes the write lock at once, so a competing writer shows up here and not halfway
    // through the changes.
    exec(QStringLiteral("BEGIN IMMEDIATE"));
}

void SqlConnection::commit() {
    exec(QStringLiteral("COMMIT"));
}

void SqlConnection::rollback() {
    // SQLite may already have rolled back by itself, after a full disk for instance, and a second
    // ROLLBACK would be an error. The result is ignored, so this can be called while another error
    // is being handled.
    if (inTransaction()) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqlConnection::inTransaction() const {
    // Autocommit is off exactly between BEGIN and the end of the transaction.
    return sqlite3_get_autocommit(m_db) == 0;
}

qint64 SqlConnection::lastInsertRowId() const {
    // Refers to the latest successful insert on this connection, so read it before inserting
    // again; 0 if there was none.
    return sqlite3_last_insert_rowid(m_db);
}

int SqlConnection::changes() const {
    // Counts the rows of the latest INSERT, UPDATE or DELETE; a select in between leaves the
    // number unchanged.
    return sqlite3_changes(m_db);
}

QString SqlConnection::lastErrorText() const {
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

// Builds its message from the connection's most recent error, so call it directly after the
// failing SQLite call.
void SqlConnection::throwError(const QString& what) const {
    QString reason = fileProblem(sqlite3_extended_errcode(m_db));
    if (reason.isEmpty()) reason = lastErrorText();
    throw DatabaseError(QStringLiteral("%1（%2）：%3").arg(what, displayName(m_path), reason));
}

// Tells real damage from other trouble: a file that cannot be opened, or is locked, counts as not
// damaged. No key is set, so an encrypted file would be reported as damaged; the test suits plain
// files only.
bool isDamagedDatabaseFile(const QString& path) {
    sqlite3* db = nullptr;
    const QByteArray name = sqliteFileName(path);
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    // Extended codes are not switched on for this handle, so the primary codes can be compared
    // without a mask.
    bool damaged = rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        // quick_check returns the single row "ok" for a sound file and descriptions of problems
        // otherwise, so the first row decides.
        damaged = rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB ||
                  (rc == SQLITE_ROW &&
                   qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") != 0);
    }
    // Finalizing comes first because sqlite3_close, unlike sqlite3_close_v2, refuses to close
    // while a statement remains.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return damaged;
}

}  // namespace velaro
