// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The database aliases of the program bound to their files, plus the in-memory database MEMORY.
// Binding opens nothing; each file is opened on first use and its connection kept for the run
// (an open reads and checks the file's first pages). GUI thread only.
#pragma once

#include "SqlConnection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace velaro {

struct ContentKeys;

struct AliasBinding {
    QString alias;
    QString relativePath;
    bool protectedFile;
    bool writable;
};

// The content aliases in binding order: PortugueseVoice ... UnFinishedDB, PortugueseTextSound02.
const QList<AliasBinding>& contentAliases();

class DatabaseCatalog {
public:
    static QString memoryAlias() { return QStringLiteral("MEMORY"); }

    // Read-only files resolve in readOnlyDir (file names without regard to case); writable files
    // (UnFinishedDB) in writableDir, where they are created on first use.
    DatabaseCatalog(QString readOnlyDir, QString writableDir);
    ~DatabaseCatalog();
    DatabaseCatalog(const DatabaseCatalog&) = delete;
    DatabaseCatalog& operator=(const DatabaseCatalog&) = delete;

    QString readOnlyDir() const { return m_readOnlyDir; }
    QString writableDir() const { return m_writableDir; }

    // Aliases are matched without regard to case. Rebinding an alias drops its open connection.
    void bind(const QString& alias, const QString& relativePath, const QByteArray& password,
              bool writable);
    void bindContent(const ContentKeys& keys);
    bool isBound(const QString& alias) const;  // MEMORY is always bound
    // Whether the alias's file has been opened (MEMORY always is).
    bool isOpen(const QString& alias) const;
    // The absolute path a bound alias resolves to (the file need not exist).
    QString filePath(const QString& alias) const;

    // Opens on first use and keeps the connection. Unbound alias or missing/unreadable file ->
    // DatabaseError.
    std::shared_ptr<SqlConnection> connection(const QString& alias);

    bool tableExists(const QString& alias, const QString& table);
    void deleteTable(const QString& alias, const QString& table);  // missing table: nothing
    // Copies a table with its rows (columns and declared types kept) to a table of another
    // alias, replacing the target table; atomic (one transaction on the target).
    void copyTable(const QString& srcAlias, const QString& srcTable, const QString& dstAlias,
                   const QString& dstTable);

    // Called when a damaged writable file (the progress database) was set aside under a new name
    // and a fresh one created in its place; receives a message for the learner.
    void setRecoveryHandler(std::function<void(const QString&)> handler) {
        m_onRecovery = std::move(handler);
    }

private:
    struct Binding {
        QString alias;
        QString relativePath;
        QByteArray password;
        bool writable = false;
        std::shared_ptr<SqlConnection> connection;
    };
    Binding* find(const QString& alias);
    std::shared_ptr<SqlConnection> openWritable(const Binding& binding, const QString& path);
    const Binding* find(const QString& alias) const;

    QString m_readOnlyDir;
    QString m_writableDir;
    QHash<QString, Binding> m_bindings;  // key: alias folded to lower case
    std::shared_ptr<SqlConnection> m_memory;
    std::function<void(const QString&)> m_onRecovery;
};

}  // namespace velaro
