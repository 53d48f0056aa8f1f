// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReviewStore.h"

#include "DatabaseError.h"
#include "SafeFile.h"
#include "SqlConnection.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUuid>
#include <algorithm>

namespace velaro {

namespace {

// The stored copy of the cards, beside the log (added later: older logs gain the tables on
// their first start, the copy computed then).
const char* const kCreateCache =
    "CREATE TABLE IF NOT EXISTS card_cache(lesson INTEGER, word TEXT, stability REAL, "
    "difficulty REAL, last_review INTEGER, last_day INTEGER, due_day INTEGER, "
    "reviewed_due_on INTEGER, state INTEGER, reps INTEGER, lapses INTEGER, "
    "scheduled_days INTEGER, last_row INTEGER, PRIMARY KEY(lesson, word));"
    "CREATE TABLE IF NOT EXISTS day_cache(day INTEGER PRIMARY KEY, reviews INTEGER, "
    "tests INTEGER, recalled INTEGER);"
    "CREATE TABLE IF NOT EXISTS cache_state(key TEXT PRIMARY KEY, value TEXT);";

const char* const kInsertReview =
    "INSERT INTO revlog(word, lesson, reviewed_at, grade, source) VALUES(?1,?2,?3,?4,?5)";

void bindReview(SqlStatement& insert, const ReviewRecord& r) {
    insert.reset();
    insert.bind(1, r.word);
    insert.bind(2, r.lesson);
    insert.bind(3, r.reviewedAt);
    insert.bind(4, int(r.grade));
    insert.bind(5, r.source);
}

QString stateValue(SqlConnection& conn, const char* key) {
    SqlStatement q = conn.prepare(QStringLiteral("SELECT value FROM cache_state WHERE key = ?1"));
    q.bind(1, QString::fromLatin1(key));
    return q.step() ? q.column(0).toString() : QString();
}

void setStateValue(SqlConnection& conn, const char* key, const QString& value) {
    SqlStatement q = conn.prepare(
        QStringLiteral("INSERT OR REPLACE INTO cache_state(key, value) VALUES(?1,?2)"));
    q.bind(1, QString::fromLatin1(key));
    q.bind(2, value);
    q.step();
}

// Writes the given cards and days into the stored copy (inside the caller's transaction).
void writeCards(SqlConnection& conn, const ReviewCards& cards, const std::vector<WordKey>& keys,
                const std::vector<qint64>& days) {
    SqlStatement card = conn.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO card_cache(lesson, word, stability, difficulty, last_review, "
        "last_day, due_day, reviewed_due_on, state, reps, lapses, scheduled_days, last_row) "
        "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13)"));
    for (const WordKey& k : keys) {
        const Card* c = cards.find(k);
        if (!c) continue;
        card.reset();
        card.bind(1, k.lesson);
        card.bind(2, k.word);
        card.bind(3, c->memory.stability);
        card.bind(4, c->memory.difficulty);
        card.bind(5, c->lastReview);
        card.bind(6, c->lastDay);
        card.bind(7, c->dueDay);
        card.bind(8, c->reviewedDueOn);
        card.bind(9, int(c->state));
        card.bind(10, c->reps);
        card.bind(11, c->lapses);
        card.bind(12, c->scheduledDays);
        card.bind(13, c->logRow);
        card.step();
    }
    SqlStatement day = conn.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO day_cache(day, reviews, tests, recalled) VALUES(?1,?2,?3,?4)"));
    for (qint64 d : days) {
        const DayTally t = cards.days().value(d);
        day.reset();
        day.bind(1, d);
        day.bind(2, t.reviews);
        day.bind(3, t.tests);
        day.bind(4, t.recalled);
        day.step();
    }
}

// The copy holds the log up to lastRow, with as many cards and days as the cards have.
void setLastRow(SqlConnection& conn, const ReviewCards& cards, qint64 lastRow) {
    setStateValue(conn, "last_row", QString::number(lastRow));
    setStateValue(conn, "cards", QString::number(cards.size()));
    setStateValue(conn, "days", QString::number(cards.days().size()));
}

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
        conn->exec(QString::fromLatin1(kCreateCache));
        conn->beginTransaction();
        conn->exec(QStringLiteral("DELETE FROM card_cache; DELETE FROM day_cache"));
        std::vector<WordKey> keys;
        keys.reserve(size_t(cards.size()));
        for (auto it = cards.cards().cbegin(); it != cards.cards().cend(); ++it)
            keys.push_back(it.key());
        std::vector<qint64> days;
        days.reserve(size_t(cards.days().size()));
        for (auto it = cards.days().cbegin(); it != cards.days().cend(); ++it)
            days.push_back(it.key());
        writeCards(*conn, cards, keys, days);
        setStateValue(*conn, "rule", ReviewStore::ruleText(scheduler));
        setLastRow(*conn, cards, lastRow);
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
      notice_(std::make_unique<QObject>()) {}

ReviewStore::~ReviewStore() {
    onRebuilt_ = nullptr;
    finishRebuild();
    if (!held_.empty()) mergeKept();
}

QString ReviewStore::ruleText(const ReviewScheduler& scheduler) {
    QStringList w;
    for (double p : scheduler.model().parameters()) w << QString::number(p, 'g', 17);
    return QStringLiteral("1|%1|%2|%3|%4")
        .arg(QString::number(scheduler.desiredRetention(), 'g', 17), w.join(QLatin1Char(',')))
        .arg(scheduler.day().startHour())
        .arg(QString::fromUtf8(scheduler.day().zone().id()));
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
    readKept();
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
    if (!held_.empty() && !mergeKept()) {
        // Not in the log yet: they count for the cards all the same.
        for (const auto& [id, r] : held_) cards_.apply(r);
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

namespace {

// Reads the stored copy of the cards when it was computed with `scheduler`'s rule and fits the
// log; false when it does not (another rule, a damaged or missing row, a shorter log).
bool readStoredCopy(SqlConnection& conn, const ReviewScheduler& scheduler, ReviewCards& out,
                    qint64& lastRowOut) {
    try {
        conn.exec(QString::fromLatin1(kCreateCache));
        if (stateValue(conn, "rule") != ReviewStore::ruleText(scheduler)) return false;
        bool ok = false, cardsOk = false, daysOk = false;
        const qint64 lastRow = stateValue(conn, "last_row").toLongLong(&ok);
        const qint64 cardCount = stateValue(conn, "cards").toLongLong(&cardsOk);
        const qint64 dayCount = stateValue(conn, "days").toLongLong(&daysOk);
        if (!ok || !cardsOk || !daysOk) return false;
        // A copy of rows the log does not have (the log was replaced): it does not fit.
        SqlStatement max =
            conn.prepare(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM revlog"));
        if (!max.step() || max.column(0).toLongLong() < lastRow) return false;

        ReviewCards loaded(scheduler);
        loaded.reserve(cardCount, dayCount);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(conn.handle(),
                               "SELECT lesson, word, stability, difficulty, last_review, last_day, "
                               "due_day, reviewed_due_on, state, reps, lapses, scheduled_days, "
                               "last_row FROM card_cache",
                               -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            const WordKey key{sqlite3_column_int(stmt, 0),
                              QString::fromUtf8(text, sqlite3_column_bytes(stmt, 1))};
            Card c;
            c.memory.stability = sqlite3_column_double(stmt, 2);
            c.memory.difficulty = sqlite3_column_double(stmt, 3);
            c.lastReview = sqlite3_column_int64(stmt, 4);
            c.lastDay = sqlite3_column_int64(stmt, 5);
            c.dueDay = sqlite3_column_int64(stmt, 6);
            c.reviewedDueOn = sqlite3_column_int64(stmt, 7);
            const int state = sqlite3_column_int(stmt, 8);
            c.reps = sqlite3_column_int(stmt, 9);
            c.lapses = sqlite3_column_int(stmt, 10);
            c.scheduledDays = sqlite3_column_int(stmt, 11);
            c.logRow = sqlite3_column_int64(stmt, 12);
            // A row no replay could have written: the copy is damaged.
            if (state < int(CardState::Learning) || state > int(CardState::Relearning) ||
                c.reps < 1 || !(c.memory.stability > 0) || c.logRow > lastRow) {
                rc = SQLITE_CORRUPT;
                break;
            }
            c.state = CardState(state);
            loaded.restore(key, c);
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return false;
        if (sqlite3_prepare_v2(conn.handle(), "SELECT day, reviews, tests, recalled FROM day_cache",
                               -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            loaded.restoreDay(sqlite3_column_int64(stmt, 0),
                              DayTally{sqlite3_column_int(stmt, 1), sqlite3_column_int(stmt, 2),
                                       sqlite3_column_int(stmt, 3)});
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return false;
        // Rows missing from the copy.
        if (loaded.size() != cardCount || loaded.days().size() != dayCount) return false;
        out = std::move(loaded);
        lastRowOut = lastRow;
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

}  // namespace

bool ReviewStore::loadStoredCards() {
    ReviewCards loaded(cards_.scheduler());
    qint64 lastRow = 0;
    if (!readStoredCopy(*log_.connection(), cards_.scheduler(), loaded, lastRow)) return false;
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
        writeCards(*conn, cards_, keys, days);
        setLastRow(*conn, cards_, lastRow_);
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
                   readStoredCopy(*log.connection(), scheduler, replay->cards, replay->lastRow);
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
            conn->exec(QString::fromLatin1(kCreateCache));
            conn->beginTransaction();
            setStateValue(*conn, "rule", ruleText(cards_.scheduler()));
            setLastRow(*conn, cards_, 0);
            conn->commit();
            storedValid_ = true;
        } catch (const DatabaseError&) {
        }
    }
    // Reviews written while the replay ran, and those still kept aside.
    if (log_.open()) catchUp();
    if (!held_.empty() && !mergeKept())
        for (const auto& [id, r] : held_) cards_.apply(r);
}

bool ReviewStore::mergeKept() {
    if (held_.empty()) return true;
    if (!log_.open()) return false;
    auto conn = log_.connection();
    try {
        conn->beginTransaction();
        SqlStatement seen =
            conn->prepare(QStringLiteral("INSERT OR IGNORE INTO kept_merged(id) VALUES(?1)"));
        SqlStatement insert = conn->prepare(QString::fromLatin1(kInsertReview));
        for (const auto& [id, r] : held_) {
            seen.reset();
            seen.bind(1, id);
            seen.step();
            if (conn->changes() == 0) continue;  // merged before
            bindReview(insert, r);
            insert.step();
        }
        conn->commit();
    } catch (const DatabaseError&) {
        conn->rollback();
        return false;
    }
    held_.clear();
    QFile::remove(keptPath());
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
            SqlStatement insert = conn->prepare(QString::fromLatin1(kInsertReview));
            if (!held_.empty()) {
                SqlStatement seen = conn->prepare(
                    QStringLiteral("INSERT OR IGNORE INTO kept_merged(id) VALUES(?1)"));
                for (const auto& [id, h] : held_) {
                    seen.reset();
                    seen.bind(1, id);
                    seen.step();
                    if (conn->changes() == 0) continue;
                    bindReview(insert, h);
                    insert.step();
                }
            }
            bindReview(insert, r);
            insert.step();
            const qint64 row = conn->lastInsertRowId();
            // The cards already hold the kept reviews; with this one they are the log's replay.
            cards_.apply(r, row);
            applied = true;
            if (storedValid_) {
                std::vector<WordKey> keys{key};
                const ReviewDay& rule = cards_.scheduler().day();
                std::vector<qint64> days{rule.dayOf(r.reviewedAt)};
                for (const auto& [id, h] : held_) {
                    addOnce(keys, WordKey{h.lesson, h.word});
                    addOnce(days, rule.dayOf(h.reviewedAt));
                }
                writeCards(*conn, cards_, keys, days);
                setLastRow(*conn, cards_, row);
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
        if (!held_.empty()) {
            held_.clear();
            QFile::remove(keptPath());
        }
        return true;
    }
    // The review counts for the cards once, whether or not the failed transaction got so far.
    if (!applied) cards_.apply(r);
    held_.emplace_back(QUuid::createUuid().toString(QUuid::WithoutBraces), r);
    log_.noteError(why);
    const bool sideWritten = writeKept();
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

bool ReviewStore::writeKept() {
    QJsonArray list;
    for (const auto& [id, r] : held_)
        list.append(QJsonObject{{QStringLiteral("id"), id},
                                {QStringLiteral("word"), r.word},
                                {QStringLiteral("lesson"), r.lesson},
                                {QStringLiteral("reviewed_at"), double(r.reviewedAt)},
                                {QStringLiteral("grade"), int(r.grade)},
                                {QStringLiteral("source"), r.source}});
    QDir().mkpath(QFileInfo(keptPath()).absolutePath());
    return writeFileAtomically(keptPath(), QJsonDocument(list).toJson(QJsonDocument::Compact));
}

void ReviewStore::readKept() {
    QFile f(keptPath());
    if (!f.open(QIODevice::ReadOnly)) return;
    const QJsonArray list = QJsonDocument::fromJson(f.readAll()).array();
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        ReviewRecord r;
        r.word = o.value(QStringLiteral("word")).toString();
        r.lesson = o.value(QStringLiteral("lesson")).toInt();
        r.reviewedAt = qint64(o.value(QStringLiteral("reviewed_at")).toDouble());
        const int grade = o.value(QStringLiteral("grade")).toInt();
        r.source = o.value(QStringLiteral("source")).toString();
        const QString id = o.value(QStringLiteral("id")).toString();
        if (id.isEmpty() || r.word.isEmpty() || r.lesson < 0 || grade < 1 || grade > 4) continue;
        r.grade = Grade(grade);
        held_.emplace_back(id, r);
    }
    // Those merged before a stop that came before the side file was removed are in the log.
    if (held_.empty() || !log_.open()) return;
    try {
        SqlStatement seen =
            log_.connection()->prepare(QStringLiteral("SELECT 1 FROM kept_merged WHERE id = ?1"));
        std::vector<std::pair<QString, ReviewRecord>> left;
        for (auto& h : held_) {
            seen.reset();
            seen.bind(1, h.first);
            if (!seen.step()) left.push_back(std::move(h));
        }
        held_ = std::move(left);
    } catch (const DatabaseError&) {
    }
    if (held_.empty()) QFile::remove(keptPath());
}

}  // namespace velaro
