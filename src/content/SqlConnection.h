// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Thin RAII wrapper over one SQLCipher connection and its prepared statements. GUI thread only.
// Text is exchanged as UTF-8; a null QString or null QByteArray binds SQL NULL.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace velaro {

class SqlConnection;

class SqlStatement {
public:
    SqlStatement() = default;
    SqlStatement(std::shared_ptr<SqlConnection> connection, sqlite3_stmt* stmt);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool isValid() const { return m_stmt != nullptr; }

    // QString -> text (UTF-8), QByteArray -> blob, null QVariant / null QString / null
    // QByteArray -> NULL, integers -> integer, doubles -> real, bool -> 0/1.
    void bind(int index1Based, const QVariant& value);
    // ":dept1" style; the leading colon may be left out. Unknown names are ignored.
    void bind(const QString& name, const QVariant& value);
    int parameterCount() const;
    QString parameterName(int index1Based) const;  // with its leading ':'
    void clearBindings();

    bool step();  // true while a row is available; throws DatabaseError on error
    void reset();

    int columnCount() const;
    QString columnName(int i) const;
    QString columnDeclaredType(int i) const;
    // text -> QString, blob -> QByteArray, integer -> qlonglong, real -> double, NULL -> QVariant()
    QVariant column(int i) const;
    QString sql() const;
    sqlite3_stmt* handle() const { return m_stmt; }

private:
    void finalize();

    std::shared_ptr<SqlConnection> m_connection;
    sqlite3_stmt* m_stmt = nullptr;
};

class SqlConnection : public std::enable_shared_from_this<SqlConnection> {
    struct Private {};

public:
    enum class Mode { ReadOnly, ReadWrite, Create };

    // PBKDF2 rounds for the key of a protected file, the same for the content builder and the
    // program. Stretching slows down guessing a weak password; ours is random and ships with
    // the program, so the engine's default (64,000 rounds, some 40 ms per open) bought nothing
    // but a wait on the first click of a page.
    static constexpr int kKeyDerivationRounds = 1;

    // Opens a file. An empty password means an unprotected file. A missing file with
    // ReadOnly/ReadWrite throws DatabaseError (never silently creates an empty database); a
    // wrong password throws too. The file is keyed with the password as a passphrase, stretched
    // with kKeyDerivationRounds of PBKDF2 (a file keyed with other settings does not open).
    static std::shared_ptr<SqlConnection> openFile(const QString& path, const QByteArray& password,
                                                   Mode mode);
    static std::shared_ptr<SqlConnection> openMemory();

    SqlConnection(Private, sqlite3* db, QString path);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    void exec(const QString& sql);  // one or more statements, no parameters, results discarded
    SqlStatement prepare(const QString& sql);
    // Compiles the first statement of sql and returns the rest (the tail) through *tail.
    SqlStatement prepareFirst(const QString& sql, QString* tail);

    QString path() const { return m_path; }  // ":memory:" for the in-memory database
    sqlite3* handle() const { return m_db; }
    bool isReadOnly() const;

    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;
    qint64 lastInsertRowId() const;
    int changes() const;

    // The readable description of the last error of this connection, for messages.
    QString lastErrorText() const;
    [[noreturn]] void throwError(const QString& what) const;

private:
    sqlite3* m_db = nullptr;
    QString m_path;
};

// True when SQLite itself calls the file damaged or not a database at all, as opposed to a
// missing permission or a busy disk, where setting the file aside would be wrong.
bool isDamagedDatabaseFile(const QString& path);

}  // namespace velaro
