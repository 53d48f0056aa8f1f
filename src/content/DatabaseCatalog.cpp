// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DatabaseCatalog.h"

#include "ContentKeys.h"
#include "DatabaseError.h"
#include "ProgramFolder.h"
#include "SqlDialect.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velaro {

namespace {

// The map key for an alias. bind() and both find() overloads go through it, so "Grammar" and
// "GRAMMAR" reach the same binding; a direct look-up with the raw alias would miss.
QString aliasKey(const QString& alias) {
    return alias.toCaseFolded();
}

bool isMemory(const QString& alias) {
    return alias.compare(DatabaseCatalog::memoryAlias(), Qt::CaseInsensitive) == 0;
}

// Resolves relativePath below baseDir one segment at a time, matching names without regard to
// case; segments that do not exist are kept as written.
QString resolveCaseInsensitive(const QString& baseDir, const QString& relativePath) {
    // The program folder's own look-up: the spelling on the disk, on every system.
    return ProgramFolder::findCaseInsensitive(QDir::cleanPath(baseDir), relativePath);
}

// The CREATE TABLE text of a table with the table name replaced, or an empty text when the stored
// text is not in the expected form.
QString renamedCreateSql(const QString& createSql, const QString& newName) {
    // Steps over the old name and keeps all that follows it, so constraints and defaults survive
    // the copy. From "CREATE TABLE KeWen (JuZi TEXT)" the kept rest is " (JuZi TEXT)", which is
    // put behind the quoted new name.
    static const QLatin1String kPrefix("CREATE TABLE ");
    if (!createSql.startsWith(kPrefix, Qt::CaseInsensitive)) return {};
    qsizetype i = kPrefix.size();
    while (i < createSql.size() && createSql[i].isSpace()) ++i;
    if (i >= createSql.size()) return {};
    const QChar open = createSql[i];
    // A quoted name may hold blanks or a '(', so it ends at its closing mark and not at the first
    // such character.
    if (open == u'"' || open == u'`' || open == u'[' || open == u'\'') {
        const QChar close = open == u'[' ? QChar(u']') : open;
        ++i;
        while (i < createSql.size()) {
            if (createSql[i] == close) {
                // A doubled quote inside the name stands for one literal quote and does not end
                // it: in "a""b" the name runs to the last quote. Brackets have no such doubling.
                if (close != u']' && i + 1 < createSql.size() && createSql[i + 1] == close) {
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            ++i;
        }
    } else {
        while (i < createSql.size() && !createSql[i].isSpace() && createSql[i] != u'(') ++i;
    }
    const QString rest = createSql.mid(i);
    // Without a column list straight after the name the text is not usable, and the caller falls
    // back to createSqlFromColumns(). An unclosed quote ends here as well, since nothing is left
    // after it.
    if (!rest.trimmed().startsWith(QLatin1Char('('))) return {};
    return kPrefix + quoteIdentifier(newName) + rest;
}

// A CREATE TABLE text made from the column list (declared types kept), when the stored text
// cannot be used.
QString createSqlFromColumns(SqlConnection& conn, const QString& table, const QString& newName) {
    // In each row of table_info, column 1 is the name and column 2 the declared type. Keys, NOT
    // NULL, UNIQUE and defaults are not carried over, which is why copyTable() uses this as its
    // second choice.
    SqlStatement info =
        conn.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    QStringList columns;
    while (info.step()) {
        QString column = quoteIdentifier(info.column(1).toString());
        const QString type = info.column(2).toString();
        // SQLite allows a column without a type, which then stays without one.
        if (!type.isEmpty()) column += QLatin1Char(' ') + type;
        columns << column;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(quoteIdentifier(newName), columns.join(QLatin1String(", ")));
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. UnFinishedDB has both flags the other way round from the rest.
const QList<AliasBinding>& contentAliases() {
    static const QList<AliasBinding> aliases = {
        {QStringLiteral("PortugueseVoice"), QStringLiteral("data/VoiceDB.dic"), true, false},
        {QStringLiteral("PortugueseWordText"), QStringLiteral("data/VLROData.dat"), true, false},
        {QStringLiteral("PortugueseWordSound01"), QStringLiteral("data/VLROData01.dat"), true,
         false},
        {QStringLiteral("PortugueseTextSound01"), QStringLiteral("data/VLROData02.dat"), true,
         false},
        {QStringLiteral("Grammar"), QStringLiteral("data/GData.dat"), true, false},
        {QStringLiteral("Resource_Data"), QStringLiteral("data/Resource.dat"), true, false},
        {QStringLiteral("UnFinishedDB"), QStringLiteral("data/TempDB.dat"), false, true},
        {QStringLiteral("PortugueseTextSound02"), QStringLiteral("data/VLROData03.dat"), true,
         false},
    };
    return aliases;
}

DatabaseCatalog::DatabaseCatalog(QString readOnlyDir, QString writableDir)
    : m_readOnlyDir(std::move(readOnlyDir)), m_writableDir(std::move(writableDir)) {}

DatabaseCatalog::~DatabaseCatalog() = default;

// Returns a pointer to the entry inside the map, or null for an unbound alias. The memory alias is
// never found here because bind() refuses it, so callers test isMemory() first where it matters.
DatabaseCatalog::Binding* DatabaseCatalog::find(const QString& alias) {
    auto it = m_bindings.find(aliasKey(alias));
    return it == m_bindings.end() ? nullptr : &it.value();
}

const DatabaseCatalog::Binding* DatabaseCatalog::find(const QString& alias) const {
    auto it = m_bindings.constFind(aliasKey(alias));
    return it == m_bindings.constEnd() ? nullptr : &it.value();
}

// Records the binding without looking at the disk; a missing file shows up later, in connection().
// Binding an alias again replaces its entry, including the open connection held there, so the next
// connection() opens the new path.
void DatabaseCatalog::bind(const QString& alias, const QString& relativePath,
                           const QByteArray& password, bool writable) {
    if (isMemory(alias))
        throw DatabaseError(
            QStringLiteral("数据库别名“%1”是内存数据库，不能绑定到文件。").arg(alias));
    Binding binding;
    binding.alias = alias;
    binding.relativePath = relativePath;
    binding.password = password;
    binding.writable = writable;
    m_bindings.insert(aliasKey(alias), binding);
}

// Files that are not marked as protected are bound with an empty password.
void DatabaseCatalog::bindContent(const ContentKeys& keys) {
    for (const AliasBinding& a : contentAliases())
        bind(a.alias, a.relativePath, a.protectedFile ? keys.password : QByteArray(), a.writable);
}

bool DatabaseCatalog::isBound(const QString& alias) const {
    return isMemory(alias) || find(alias) != nullptr;
}

// The memory database counts as open even before connection() has created it.
bool DatabaseCatalog::isOpen(const QString& alias) const {
    if (isMemory(alias)) return true;
    const Binding* binding = find(alias);
    return binding && binding->connection;
}

// The writable flag chooses the folder that the relative path is resolved in. The memory alias and
// unbound aliases give an empty path.
QString DatabaseCatalog::filePath(const QString& alias) const {
    const Binding* binding = find(alias);
    if (!binding) return {};
    return resolveCaseInsensitive(binding->writable ? m_writableDir : m_readOnlyDir,
                                  binding->relativePath);
}

// The progress database is the program's own file. If it is damaged (a crash in the middle of a
// disk write, a stray copy) it is kept under another name for the learner and a new one takes its
// place, so that saving unfinished work keeps working.
std::shared_ptr<SqlConnection> DatabaseCatalog::openWritable(const Binding& binding,
                                                             const QString& path) {
    // Used twice: for the file as found, and for the new one after a damaged file is moved away.
    // SQLite can open a damaged file without an error, so quick_check reads through it; its first
    // row is "ok" when it finds nothing wrong.
    auto open = [&] {
        auto conn = SqlConnection::openFile(path, binding.password, SqlConnection::Mode::Create);
        SqlStatement check = conn->prepare(QStringLiteral("PRAGMA quick_check"));
        if (check.step() && check.column(0).toString() != QLatin1String("ok"))
            throw DatabaseError(QStringLiteral("数据库文件“%1”已损坏。")
                                    .arg(QDir::toNativeSeparators(binding.relativePath)));
        return conn;
    };
    try {
        return open();
    } catch (const DatabaseError&) {
        // Other failures, such as a lock or a full disk, say nothing about the content, so the
        // file stays where it is and the first error goes on to the caller. By now the failed
        // attempt's local connection has been released, which matters on systems that refuse to
        // rename an open file.
        if (!QFileInfo::exists(path) || !isDamagedDatabaseFile(path)) throw;
        QString aside = path + QStringLiteral(".damaged");
        // Looks for a free name so that an earlier damaged copy is not lost: TempDB.dat.damaged,
        // then TempDB.dat.damaged2, then TempDB.dat.damaged3.
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = path + QStringLiteral(".damaged%1").arg(n);
        if (!QFile::rename(path, aside)) throw;
        // Comes before the message, which says that a new file exists; if this second attempt
        // throws, the handler is not run.
        auto conn = open();
        if (m_onRecovery)
            m_onRecovery(
                QStringLiteral("保存学习进度的文件“%1”已损坏，无法读取。程序已把它改名为“%2”"
                               "保留下来，并新建了一个进度文件；以前保存的未完成练习无法恢复。")
                    .arg(QDir::toNativeSeparators(binding.relativePath),
                         QFileInfo(aside).fileName()));
        return conn;
    }
}

// Opens a database on first use and returns the same connection from then on. The memory database
// has to be shared in this way, because each new in-memory connection would start out empty.
std::shared_ptr<SqlConnection> DatabaseCatalog::connection(const QString& alias) {
    if (isMemory(alias)) {
        if (!m_memory) m_memory = SqlConnection::openMemory();
        return m_memory;
    }
    Binding* binding = find(alias);
    if (!binding) {
        if (alias.trimmed().isEmpty()) throw DatabaseError(QStringLiteral("查询没有指定数据库。"));
        throw DatabaseError(QStringLiteral("数据库“%1”没有绑定数据库文件，无法查询。").arg(alias));
    }
    if (binding->connection) return binding->connection;

    const QString path = filePath(alias);
    // A writable file may be absent, since it is opened in Create mode. For a read-only one the
    // check gives a message that names the missing file.
    if (!binding->writable && !QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("数据库文件“%1”不存在。")
                                .arg(QDir::toNativeSeparators(binding->relativePath)));
    if (!binding->writable) {
        binding->connection =
            SqlConnection::openFile(path, binding->password, SqlConnection::Mode::ReadOnly);
        return binding->connection;
    }
    // Stored only after the opening has succeeded, so a failed attempt leaves the binding closed
    // and the next call tries again.
    binding->connection = openWritable(*binding, path);
    return binding->connection;
}

// Opens the database if needed, so an unbound alias or a missing read-only file throws instead of
// giving false. Views do not count as tables here.
bool DatabaseCatalog::tableExists(const QString& alias, const QString& table) {
    auto conn = connection(alias);
    SqlStatement stmt = conn->prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"));
    stmt.bind(1, table);
    return stmt.step();
}

// A table that does not exist is no error.
void DatabaseCatalog::deleteTable(const QString& alias, const QString& table) {
    auto conn = connection(alias);
    conn->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdentifier(table)));
}

void DatabaseCatalog::copyTable(const QString& srcAlias, const QString& srcTable,
                                const QString& dstAlias, const QString& dstTable) {
    auto src = connection(srcAlias);
    auto dst = connection(dstAlias);
    // Aliases that differ only in case share one connection, so comparing the pointers is enough.
    // Without this return, the DROP below would delete the source before it is read.
    if (src == dst && srcTable.compare(dstTable, Qt::CaseInsensitive) == 0)
        return;  // a table copied onto itself is already there

    QString createSql;
    QString sourceName;
    {
        // This statement lives in its own block so that it is finished before the destination
        // changes; with one connection on both sides, a read still under way could block the DROP.
        // A missing source throws here, while the old destination table is still untouched.
        SqlStatement stmt = src->prepare(QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"));
        stmt.bind(1, srcTable);
        if (!stmt.step())
            throw DatabaseError(
                QStringLiteral("数据库“%1”中没有表“%2”，无法复制。").arg(srcAlias, srcTable));
        sourceName = stmt.column(0).toString();
        createSql = renamedCreateSql(stmt.column(1).toString(), dstTable);
    }
    if (createSql.isEmpty()) createSql = createSqlFromColumns(*src, sourceName, dstTable);

    // SQLite can undo DROP and CREATE inside a transaction, so a failed copy brings the old
    // destination table back. It begins outside the try block because a failed begin leaves
    // nothing to roll back.
    dst->beginTransaction();
    try {
        dst->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdentifier(dstTable)));
        dst->exec(createSql);
        // Read under the name as stored in the source. The new table has its columns in the same
        // order, so the INSERT needs no column names.
        SqlStatement select =
            src->prepare(QStringLiteral("SELECT * FROM %1").arg(quoteIdentifier(sourceName)));
        const int columns = select.columnCount();
        QStringList marks;
        // One mark for each column: the four columns of KeWen give "?,?,?,?".
        for (int i = 0; i < columns; ++i) marks << QStringLiteral("?");
        SqlStatement insert =
            dst->prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                             .arg(quoteIdentifier(dstTable), marks.join(QLatin1Char(','))));
        while (select.step()) {
            // Result columns count from 0 and parameters from 1, hence the i + 1 in the call.
            for (int i = 0; i < columns; ++i) {
                // Values go across unchanged, storage class included.
                if (sqlite3_bind_value(insert.handle(), i + 1,
                                       sqlite3_column_value(select.handle(), i)) != SQLITE_OK)
                    dst->throwError(QStringLiteral("复制表“%1”出错").arg(srcTable));
            }
            insert.step();
            // SQLite refuses new values on a statement that has been stepped and not reset, so the
            // next row could not be bound without this.
            insert.reset();
        }
        dst->commit();
    } catch (...) {
        // Both statements have been destroyed on leaving the try block, so neither is still active
        // during the rollback. The caller gets the original error.
        dst->rollback();
        throw;
    }
}

}  // namespace velaro
