// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReviewLog.h"

#include "DatabaseError.h"
#include "SqlConnection.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velaro {

namespace {

// Keeps grades in one SQLite table and reads them back in rowid order, the order they were
// written. open() is the gate: the methods that read or append call it first, it returns at once
// when db_ is set, and a failure leaves its reason in lastError_. A file found damaged is renamed
// together with its journals, and a fresh one is started in its place. insertSql() and insert() do
// without open(), so an owner can use them on its own connection and transaction.
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS revlog(word TEXT, lesson INTEGER, reviewed_at INTEGER, "
    "grade INTEGER, source TEXT)";
// The ids of reviews merged in from the side file (added later: older logs gain it on open).
const char* const kCreateKept = "CREATE TABLE IF NOT EXISTS kept_merged(id TEXT PRIMARY KEY)";

// Reads word, lesson, reviewed_at and grade from the current row, starting at column `first`.
// False when the grade is not one this program writes (the row is then skipped).
bool readRecord(sqlite3_stmt* stmt, int first, ReviewRecord& r) {
    // The grade is checked before r is touched, so a skipped row leaves r as it was. The source
    // column is not read back: r.source keeps its value.
    const int grade = sqlite3_column_int(stmt, first + 3);
    if (grade < 1 || grade > 4) return false;
    // Text first, then its length: sqlite3_column_bytes then counts the UTF-8 form fetched here.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, first));
    r.word = QString::fromUtf8(text, sqlite3_column_bytes(stmt, first));
    r.lesson = sqlite3_column_int(stmt, first + 1);
    r.reviewedAt = sqlite3_column_int64(stmt, first + 2);
    r.grade = Grade(grade);
    return true;
}

}  // namespace

ReviewLog::ReviewLog(QString path, Check check) : path_(std::move(path)), check_(check) {}

ReviewLog::~ReviewLog() = default;

// Returns a connection with both tables in place, or throws. On a throw the local conn lets go of
// the file, so open() can then rename it.
std::shared_ptr<SqlConnection> ReviewLog::openChecked() {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    auto conn = SqlConnection::openFile(path_, QByteArray(), SqlConnection::Mode::Create);
    if (check_ == Check::Full) {
        SqlStatement check = conn->prepare(QStringLiteral("PRAGMA quick_check"));
        // quick_check gives a single row "ok" for a sound file and rows of problems otherwise, so
        // the first row decides.
        if (check.step() && check.column(0).toString() != QLatin1String("ok"))
            throw DatabaseError(QStringLiteral("复习记录文件已损坏。"));
    } else if (check_ == Check::Header) {
        // SQLite reads the file lazily; this query makes it load the header and schema, so a file
        // that is no database fails here.
        conn->prepare(QStringLiteral("SELECT count(*) FROM sqlite_master")).step();
    }
    // WAL: a crash in the middle of a write leaves the reviews already committed intact, and
    // readers never block the writer.
    conn->exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // With WAL, NORMAL syncs at checkpoints and not at each commit: answers are saved quickly, and
    // a power cut may undo the last commits but does not corrupt the file.
    conn->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    conn->exec(QString::fromLatin1(kCreateTable));
    conn->exec(QString::fromLatin1(kCreateKept));
    return conn;
}

bool ReviewLog::setAside() {
    QString aside = path_ + QStringLiteral(".damaged");
    // With .damaged and .damaged2 taken, the loop stops at .damaged3, so an earlier file set aside
    // is not overwritten.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path_ + QStringLiteral(".damaged%1").arg(n);
    if (!QFile::rename(path_, aside)) return false;
    // The journal beside a damaged file belongs to it.
    for (const char* suffix : {"-wal", "-shm"}) {
        // SQLite finds these files by name. Left behind, they would sit beside the new database as
        // if they were its own.
        const QString side = path_ + QLatin1String(suffix);
        if (QFileInfo::exists(side)) QFile::rename(side, aside + QLatin1String(suffix));
    }
    if (onRecovery_)
        onRecovery_(
            QStringLiteral("复习记录文件“%1”已损坏，无法读取。程序已把它改名为“%2”"
                           "保留下来，并新建了一个复习记录；以前的复习记录暂时无法使用，"
                           "今后的答题会记入新文件。")
                .arg(QDir::toNativeSeparators(relativePath()), QFileInfo(aside).fileName()));
    return true;
}

bool ReviewLog::setAsideDamaged() {
    // Lets go of the file before the rename; a copy handed out by connection() would still hold it
    // open.
    db_.reset();
    if (!QFileInfo::exists(path_) || !setAside()) return false;
    return open();
}

bool ReviewLog::open() {
    if (db_) return true;
    try {
        db_ = openChecked();
        return true;
    } catch (const DatabaseError& e) {
        lastError_ = e.message();
    }
    // The rename comes last in the test, so a file that fails for another reason, such as refused
    // access, stays where it is.
    if (!QFileInfo::exists(path_) || !isDamagedDatabaseFile(path_) || !setAside()) return false;
    try {
        db_ = openChecked();
        return true;
    } catch (const DatabaseError& e) {
        lastError_ = e.message();
        return false;
    }
}

QString ReviewLog::insertSql() {
    return QStringLiteral(
        "INSERT INTO revlog(word, lesson, reviewed_at, grade, source) VALUES(?1,?2,?3,?4,?5)");
}

void ReviewLog::insert(SqlStatement& statement, const ReviewRecord& r) {
    // One statement may serve many reviews, and SQLite refuses new bindings on a statement that
    // has been stepped and not reset.
    statement.reset();
    statement.bind(1, r.word);
    statement.bind(2, r.lesson);
    statement.bind(3, r.reviewedAt);
    statement.bind(4, int(r.grade));
    statement.bind(5, r.source);
    statement.step();
}

bool ReviewLog::append(const ReviewRecord& r) {
    if (!open()) return false;
    try {
        // No explicit transaction: SQLite commits a lone INSERT by itself.
        SqlStatement statement = db_->prepare(insertSql());
        insert(statement, r);
        return true;
    } catch (const DatabaseError& e) {
        lastError_ = e.message();
        return false;
    }
}

std::vector<ReviewRecord> ReviewLog::readAll() {
    std::vector<ReviewRecord> out;
    if (!open()) return out;
    try {
        // An upper bound, since count() includes rows that readRecord skips.
        out.reserve(size_t(count()));
        // Raw statement access: this runs over every review at each rebuild.
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_->handle(),
                               "SELECT word, lesson, reviewed_at, grade FROM revlog ORDER BY rowid",
                               -1, &stmt, nullptr) != SQLITE_OK)
            db_->throwError(QStringLiteral("读取复习记录"));
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ReviewRecord r;
            if (readRecord(stmt, 0, r)) out.push_back(std::move(r));
        }
        sqlite3_finalize(stmt);
    } catch (const DatabaseError& e) {
        lastError_ = e.message();
    }
    return out;
}

// Adds to `out` without clearing it, and rows read before a failure stay there. The bound is
// exclusive: 120 gives rows from 121 on.
bool ReviewLog::readAfter(qint64 afterRow, std::vector<std::pair<qint64, ReviewRecord>>& out) {
    if (!open()) return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_->handle(),
                           "SELECT rowid, word, lesson, reviewed_at, grade FROM revlog "
                           "WHERE rowid > ?1 ORDER BY rowid",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        lastError_ = db_->lastErrorText();
        return false;
    }
    sqlite3_bind_int64(stmt, 1, afterRow);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ReviewRecord r;
        if (readRecord(stmt, 1, r)) out.emplace_back(sqlite3_column_int64(stmt, 0), std::move(r));
    }
    sqlite3_finalize(stmt);
    // The loop also ends on an error; only SQLITE_DONE means the last row was reached.
    if (rc != SQLITE_DONE) {
        lastError_ = db_->lastErrorText();
        return false;
    }
    return true;
}

qint64 ReviewLog::count() {
    if (!open()) return 0;
    SqlStatement stmt = db_->prepare(QStringLiteral("SELECT count(*) FROM revlog"));
    return stmt.step() ? stmt.column(0).toLongLong() : 0;
}

}  // namespace velaro
