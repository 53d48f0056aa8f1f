// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReviewStore.h"

#include "DatabaseError.h"
#include "SqlConnection.h"
#include "StoredCards.h"

#include <sqlite3.h>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace velaro {

namespace {

template <typename T>
void addOnce(std::vector<T>& v, const T& x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}

}  // namespace

// What a replay of the whole log gives: the cards, and the last row replayed.
struct ReviewStore::Replay {
    ReviewCards cards;
    qint64 lastRow = 0;
    bool ok = false;
    bool damaged = false;  // a page of the log cannot be read
};

namespace {

// Replays the whole log at `path` on a connection of its own, checking every page on the way,
// and writes the stored copy of the result. Runs on the worker or, for tools and tests, on the
// caller's thread.
void replayLog(const QString& path, const ReviewScheduler& scheduler, ReviewCards& cards,
               qint64& lastRow, bool& ok, bool& damaged) {
    ok = damaged = false;
    ReviewLog log(path, ReviewLog::Check::Skip);
    if (!log.open()) return;
    auto conn = log.connection();
    cards.setScheduler(scheduler);
    cards.clear();
    try {
        SqlStatement check = conn->prepare(QStringLiteral("PRAGMA quick_check"));
        if (check.step() && check.column(0).toString() != QLatin1String("ok")) {
            damaged = true;
            return;
        }
    } catch (const DatabaseError&) {
        damaged = true;
        return;
    }
    // Straight from the statement: a million rows are not held twice.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(conn->handle(),
                           "SELECT rowid, word, lesson, reviewed_at, grade FROM revlog "
                           "ORDER BY rowid",
                           -1, &stmt, nullptr) != SQLITE_OK)
        return;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const int grade = sqlite3_column_int(stmt, 4);
        lastRow = sqlite3_column_int64(stmt, 0);
        if (grade < 1 || grade > 4) continue;  // not a grade this program writes
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        cards.apply(WordKey{sqlite3_column_int(stmt, 2),
                            QString::fromUtf8(text, sqlite3_column_bytes(stmt, 1))},
                    sqlite3_column_int64(stmt, 3), Grade(grade), lastRow);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        damaged = rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
        return;
    }
    try {
        StoredCards stored(*conn);
        stored.createTables();
        conn->beginTransaction();
        stored.replace(cards, scheduler, lastRow);
        conn->commit();
    } catch (const DatabaseError&) {
        conn->rollback();  // the copy stays as it was: the next start replays again
    }
    ok = true;
}

}  // namespace

ReviewStore::ReviewStore(const QString& logPath, const ReviewScheduler& scheduler)
    : log_(logPath, ReviewLog::Check::Header),
      cards_(scheduler),
      kept_(logPath + QStringLiteral(".kept")),
      notice_(std::make_unique<QObject>()) {}

ReviewStore::~ReviewStore() {
    onRebuilt_ = nullptr;
    finishRebuild();
    if (!kept_.empty()) mergeKept();
}

const ReviewCards& ReviewStore::cards() {
    if (!built_) load();
    if (firstLoad_) finishRebuild();
    return cards_;
}

qint64 ReviewStore::reviewCount() {
    qint64 n = 0;
    for (const Card& c : cards().cards()) n += c.reps;
    return n;
}

bool ReviewStore::ready() {
    if (!built_) load();
    return !isRebuilding();
}

void ReviewStore::load() {
    built_ = true;
    kept_.read(log_);
    if (background_ && log_.open()) {
        // The stored copy (or, when it does not fit, the whole log) is read on the worker; the
        // kept reviews are merged when it is done.
        firstLoad_ = true;
        startWorker(cards_.scheduler(), true);
        return;
    }
    if (log_.open()) {
        if (loadStoredCards()) {
            catchUp();
        } else if (background_ && logRows() > kQuickReplayRows) {
            startWorker(cards_.scheduler(), false);
        } else {
            rebuild(cards_.scheduler());
            return;  // the kept reviews are merged there
        }
    }
    if (!kept_.empty() && !mergeKept()) {
        // Not in the log yet: they count for the cards all the same.
        for (const ReviewRecord& r : kept_.reviews()) cards_.apply(r);
    }
}

qint64 ReviewStore::logRows() {
    try {
        SqlStatement max = log_.connection()->prepare(
            QStringLiteral("SELECT coalesce(max(rowid), 0) FROM revlog"));
        return max.step() ? max.column(0).toLongLong() : 0;
    } catch (const DatabaseError&) {
        return 0;
    }
}

bool ReviewStore::loadStoredCards() {
    ReviewCards loaded(cards_.scheduler());
    qint64 lastRow = 0;
    if (!StoredCards(*log_.connection()).read(cards_.scheduler(), loaded, lastRow)) return false;
    cards_ = std::move(loaded);
    lastRow_ = lastRow;
    storedValid_ = true;
    return true;
}

bool ReviewStore::catchUp() {
    std::vector<std::pair<qint64, ReviewRecord>> rows;
    if (!log_.readAfter(lastRow_, rows)) return false;
    if (rows.empty()) return true;
    std::vector<WordKey> keys;
    std::vector<qint64> days;
    for (const auto& [row, r] : rows) {
        cards_.apply(r, row);
        lastRow_ = row;
        addOnce(keys, WordKey{r.lesson, r.word});
        addOnce(days, cards_.scheduler().day().dayOf(r.reviewedAt));
    }
    if (!storedValid_) return true;
    auto conn = log_.connection();
    try {
        conn->beginTransaction();
        StoredCards stored(*conn);
        stored.write(cards_, keys, days);
        stored.setLastRow(cards_, lastRow_);
        conn->commit();
    } catch (const DatabaseError&) {
        conn->rollback();
    }
    return true;
}

void ReviewStore::rebuild(const ReviewScheduler& scheduler) {
    finishRebuild();
    built_ = true;
    auto replay = std::make_unique<Replay>();
    replayLog(log_.path(), scheduler, replay->cards, replay->lastRow, replay->ok, replay->damaged);
    if (!replay->ok) replay->cards.setScheduler(scheduler);
    adopt(std::move(replay));
}

void ReviewStore::rebuildInBackground(const ReviewScheduler& scheduler) {
    if (!background_) {
        rebuild(scheduler);
        return;
    }
    finishRebuild();
    built_ = true;
    startWorker(scheduler, false);
}

void ReviewStore::startWorker(const ReviewScheduler& scheduler, bool copyFirst) {
    storedValid_ = false;
    const QString path = log_.path();
    worker_ = std::thread([this, path, scheduler, copyFirst] {
        auto replay = std::make_unique<Replay>();
        bool read = false;
        if (copyFirst) {
            ReviewLog log(path, ReviewLog::Check::Skip);
            read = log.open() &&
                   StoredCards(*log.connection()).read(scheduler, replay->cards, replay->lastRow);
            replay->ok = read;
        }
        if (!read)
            replayLog(path, scheduler, replay->cards, replay->lastRow, replay->ok, replay->damaged);
        if (!replay->ok) replay->cards.setScheduler(scheduler);
        {
            std::lock_guard<std::mutex> lock(resultMutex_);
            result_ = std::move(replay);
        }
        QMetaObject::invokeMethod(
            notice_.get(), [this] { finishRebuild(); }, Qt::QueuedConnection);
    });
}

void ReviewStore::finishRebuild() {
    if (!worker_.joinable()) return;
    worker_.join();
    std::unique_ptr<Replay> replay;
    {
        std::lock_guard<std::mutex> lock(resultMutex_);
        replay = std::move(result_);
    }
    if (replay) adopt(std::move(replay));
    if (onRebuilt_) onRebuilt_();
}

void ReviewStore::adopt(std::unique_ptr<Replay> replay) {
    firstLoad_ = false;
    cards_ = std::move(replay->cards);
    lastRow_ = replay->lastRow;
    storedValid_ = replay->ok;
    if (replay->damaged && log_.setAsideDamaged()) {
        // A fresh log: nothing to replay, its stored copy starts empty.
        cards_.clear();
        lastRow_ = 0;
        storedValid_ = false;
        try {
            auto conn = log_.connection();
            StoredCards stored(*conn);
            stored.createTables();
            conn->beginTransaction();
            stored.setRule(cards_.scheduler());
            stored.setLastRow(cards_, 0);
            conn->commit();
            storedValid_ = true;
        } catch (const DatabaseError&) {
        }
    }
    // Reviews written while the replay ran, and those still kept aside.
    if (log_.open()) catchUp();
    if (!kept_.empty() && !mergeKept())
        for (const ReviewRecord& r : kept_.reviews()) cards_.apply(r);
}

bool ReviewStore::mergeKept() {
    if (kept_.empty()) return true;
    if (!log_.open()) return false;
    auto conn = log_.connection();
    try {
        conn->beginTransaction();
        SqlStatement insert = conn->prepare(ReviewLog::insertSql());
        kept_.writeInto(*conn, [&](const ReviewRecord& r) { ReviewLog::insert(insert, r); });
        conn->commit();
    } catch (const DatabaseError&) {
        conn->rollback();
        return false;
    }
    kept_.clear();
    // The merged rows come into the cards (and their stored copy) from the log.
    catchUp();
    return true;
}

bool ReviewStore::record(const ReviewRecord& r) {
    cards();  // the earlier history first, so the new grade lands on the right card state
    const WordKey key{r.lesson, r.word};
    bool written = false;
    bool applied = false;
    QString why;
    if (log_.open()) {
        auto conn = log_.connection();
        try {
            conn->beginTransaction();
            // Reviews kept aside go first, in the order given; one already merged is skipped.
            SqlStatement insert = conn->prepare(ReviewLog::insertSql());
            kept_.writeInto(*conn, [&](const ReviewRecord& h) { ReviewLog::insert(insert, h); });
            ReviewLog::insert(insert, r);
            const qint64 row = conn->lastInsertRowId();
            // The cards already hold the kept reviews; with this one they are the log's replay.
            cards_.apply(r, row);
            applied = true;
            if (storedValid_) {
                std::vector<WordKey> keys{key};
                const ReviewDay& rule = cards_.scheduler().day();
                std::vector<qint64> days{rule.dayOf(r.reviewedAt)};
                for (const ReviewRecord& h : kept_.reviews()) {
                    addOnce(keys, WordKey{h.lesson, h.word});
                    addOnce(days, rule.dayOf(h.reviewedAt));
                }
                StoredCards stored(*conn);
                stored.write(cards_, keys, days);
                stored.setLastRow(cards_, row);
            }
            conn->commit();
            lastRow_ = row;
            written = true;
        } catch (const DatabaseError& e) {
            why = e.message();
            conn->rollback();
        }
    } else {
        why = log_.lastError();
    }
    if (written) {
        if (!kept_.empty()) kept_.clear();
        return true;
    }
    // The review counts for the cards once, whether or not the failed transaction got so far.
    if (!applied) cards_.apply(r);
    log_.noteError(why);
    const bool sideWritten = kept_.add(r);
    if (!warned_ && onWarning_) {
        warned_ = true;
        const QString log = QDir::toNativeSeparators(ReviewLog::relativePath());
        if (sideWritten)
            onWarning_(QStringLiteral("复习记录“%1”暂时无法写入（%2）。刚才的答题成绩已另存到"
                                      "同一文件夹的“%3”里，等复习记录可以写入时（下次答题或"
                                      "下次启动程序时）会自动补记进去，成绩不会丢失。")
                           .arg(log, why, QFileInfo(keptPath()).fileName()));
        else
            onWarning_(QStringLiteral("复习记录“%1”暂时无法写入（%2），另存到“%3”也没有成功。"
                                      "刚才的答题成绩暂时保存在内存里，复习记录可以写入时会"
                                      "自动补记；请检查磁盘空间和文件夹权限，问题解决之前请"
                                      "不要退出程序。")
                           .arg(log, why, QFileInfo(keptPath()).fileName()));
    }
    return false;
}

}  // namespace velaro
