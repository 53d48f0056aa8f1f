// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The review log data/Review.db: every grade the learner ever earned, one row each, in the order
// given. It is the record; the cards are derived from it. A plain SQLite file in WAL mode, in the
// writable folder (the per-user folder when the program folder is not writable or is installed).
// GUI thread only.
#pragma once

#include "Fsrs.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velaro {

class SqlConnection;
class SqlStatement;

struct ReviewRecord {
    QString word;           // the Portuguese text
    int lesson = 0;         // 1 to 20
    qint64 reviewedAt = 0;  // unix seconds, UTC
    Grade grade = Grade::Good;
    QString source;  // the drill that judged the answer
};

class ReviewLog {
public:
    // The file relative to the writable folder.
    static QString relativePath() { return QStringLiteral("data/Review.db"); }

    // How far open() looks into the file: Full reads every page (PRAGMA quick_check); Header
    // only what every use needs (a file that is no database at all is found); Skip nothing (a
    // second connection of the program's own).
    enum class Check { Full, Header, Skip };
    // Nothing is opened before the first use.
    explicit ReviewLog(QString path, Check check = Check::Full);
    ~ReviewLog();
    ReviewLog(const ReviewLog&) = delete;
    ReviewLog& operator=(const ReviewLog&) = delete;

    QString path() const { return path_; }

    // Opens (creating the file and its table when missing). A damaged file is renamed aside, a
    // fresh one is started and the learner is told through the recovery handler. Returns false,
    // with lastError(), when the file cannot be opened at all (no permission, no disk).
    bool open();
    bool isOpen() const { return bool(db_); }
    // For a log found damaged after it was opened (a page that cannot be read): closes it, sets
    // it aside, tells the learner and starts a fresh one, as open() does. False when it could not
    // be renamed.
    bool setAsideDamaged();

    // Appends one review in its own transaction: either it is kept whole or nothing changes, and
    // every review written before stays. False (with lastError()) when it could not be written.
    bool append(const ReviewRecord& record);

    // The statement that appends a review, and one review written through it: for an owner that
    // writes several in one transaction of its own.
    static QString insertSql();
    static void insert(SqlStatement& statement, const ReviewRecord& record);

    // Every review in the order it was written. An unopenable file gives none.
    std::vector<ReviewRecord> readAll();
    // The reviews after log row `afterRow`, each with its row, in the order written; false (with
    // lastError()) when they cannot be read.
    bool readAfter(qint64 afterRow, std::vector<std::pair<qint64, ReviewRecord>>& out);
    qint64 count();

    QString lastError() const { return lastError_; }
    // A failure of a write made on the connection by its owner.
    void noteError(const QString& error) { lastError_ = error; }
    void setRecoveryHandler(std::function<void(const QString&)> handler) {
        onRecovery_ = std::move(handler);
    }
    // The connection, for maintenance and tests (null before open()).
    std::shared_ptr<SqlConnection> connection() const { return db_; }

private:
    std::shared_ptr<SqlConnection> openChecked();
    bool setAside();

    QString path_;
    Check check_;
    std::shared_ptr<SqlConnection> db_;
    QString lastError_;
    std::function<void(const QString&)> onRecovery_;
};

}  // namespace velaro
