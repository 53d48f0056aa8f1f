// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoredCards.h"

#include "DatabaseError.h"
#include "SqlConnection.h"

#include <sqlite3.h>
#include <QStringList>

namespace velaro {

namespace {

// Added later than the log: older logs gain the tables on their first start, the copy computed
// then.
const char* const kCreateCache =
    "CREATE TABLE IF NOT EXISTS card_cache(lesson INTEGER, word TEXT, stability REAL, "
    "difficulty REAL, last_review INTEGER, last_day INTEGER, due_day INTEGER, "
    "reviewed_due_on INTEGER, state INTEGER, reps INTEGER, lapses INTEGER, "
    "scheduled_days INTEGER, last_row INTEGER, PRIMARY KEY(lesson, word));"
    "CREATE TABLE IF NOT EXISTS day_cache(day INTEGER PRIMARY KEY, reviews INTEGER, "
    "tests INTEGER, recalled INTEGER);"
    "CREATE TABLE IF NOT EXISTS cache_state(key TEXT PRIMARY KEY, value TEXT);";

}  // namespace

// The fields are joined with bars: retention, model parameters, the hour the day starts and the
// time zone. read() compares the whole text, so a change in any one of them makes the stored copy
// unfit.
QString StoredCards::ruleText(const ReviewScheduler& scheduler) {
    QStringList w;
    // Seventeen significant digits bring a double back exactly, so two parameter sets that differ
    // only in the last bit still give different texts; 0.9 is written as 0.90000000000000002.
    for (double p : scheduler.model().parameters()) w << QString::number(p, 'g', 17);
    return QStringLiteral("1|%1|%2|%3|%4")
        .arg(QString::number(scheduler.desiredRetention(), 'g', 17), w.join(QLatin1Char(',')))
        .arg(scheduler.day().startHour())
        .arg(QString::fromUtf8(scheduler.day().zone().id()));
}

// May be run again at any time, as each table is created only where it is missing. The writing
// methods do not call it, so the tables must exist before they run.
void StoredCards::createTables() {
    conn_.exec(QString::fromLatin1(kCreateCache));
}

// A key without a row gives a null string. read() relies on this: a null text parses as no number,
// and so the copy is refused.
QString StoredCards::stateValue(const char* key) {
    SqlStatement q = conn_.prepare(QStringLiteral("SELECT value FROM cache_state WHERE key = ?1"));
    q.bind(1, QString::fromLatin1(key));
    return q.step() ? q.column(0).toString() : QString();
}

// The key is the table's primary key, so a second write replaces the value instead of adding a
// row.
void StoredCards::setStateValue(const char* key, const QString& value) {
    SqlStatement q = conn_.prepare(
        QStringLiteral("INSERT OR REPLACE INTO cache_state(key, value) VALUES(?1,?2)"));
    q.bind(1, QString::fromLatin1(key));
    q.bind(2, value);
    q.step();
}

void StoredCards::setRule(const ReviewScheduler& scheduler) {
    setStateValue("rule", ruleText(scheduler));
}

// The counts are those of the whole set, not of the rows just written: after a review that changed
// one card of 2000, "cards" is still 2000. read() refuses a copy whose rows do not match them, so
// this belongs in the same transaction as the write() it describes.
void StoredCards::setLastRow(const ReviewCards& cards, qint64 lastRow) {
    setStateValue("last_row", QString::number(lastRow));
    setStateValue("cards", QString::number(cards.size()));
    setStateValue("days", QString::number(cards.days().size()));
}

// Rows are inserted or replaced by primary key and never deleted. One prepared statement per table
// serves all its rows.
void StoredCards::write(const ReviewCards& cards, const std::vector<WordKey>& keys,
                        const std::vector<qint64>& days) {
    SqlStatement card = conn_.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO card_cache(lesson, word, stability, difficulty, last_review, "
        "last_day, due_day, reviewed_due_on, state, reps, lapses, scheduled_days, last_row) "
        "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13)"));
    for (const WordKey& k : keys) {
        const Card* c = cards.find(k);
        // A key without a card is skipped, and a row it already has in the table stays as it was.
        if (!c) continue;
        // SQLite accepts no new bindings on a statement that has been stepped until it is reset.
        card.reset();
        card.bind(1, k.lesson);
        card.bind(2, k.word);
        card.bind(3, c->memory.stability);
        card.bind(4, c->memory.difficulty);
        card.bind(5, c->lastReview);
        card.bind(6, c->lastDay);
        card.bind(7, c->dueDay);
        card.bind(8, c->reviewedDueOn);
        // The state is stored as its number and cast back in read(), so renumbering CardState
        // would change the meaning of copies already written.
        card.bind(9, int(c->state));
        card.bind(10, c->reps);
        card.bind(11, c->lapses);
        card.bind(12, c->scheduledDays);
        card.bind(13, c->logRow);
        card.step();
    }
    SqlStatement day = conn_.prepare(QStringLiteral(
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

// Four steps that only make sense together: empty the tables, write every card and day, then the
// rule, then the last row with the counts. No transaction is opened here, so the caller's must
// span them all.
void StoredCards::replace(const ReviewCards& cards, const ReviewScheduler& scheduler,
                          qint64 lastRow) {
    // write() removes nothing, so rows of words that `cards` does not have would otherwise remain
    // and upset the counts.
    conn_.exec(QStringLiteral("DELETE FROM card_cache; DELETE FROM day_cache"));
    std::vector<WordKey> keys;
    keys.reserve(size_t(cards.size()));
    for (auto it = cards.cards().cbegin(); it != cards.cards().cend(); ++it)
        keys.push_back(it.key());
    std::vector<qint64> days;
    days.reserve(size_t(cards.days().size()));
    for (auto it = cards.days().cbegin(); it != cards.days().cend(); ++it) days.push_back(it.key());
    write(cards, keys, days);
    setRule(scheduler);
    setLastRow(cards, lastRow);
}

// The checks run from cheap to costly: rule, state values, length of the log, then the rows
// themselves. Everything is gathered in a local set and moved to `out` only after the last check.
bool StoredCards::read(const ReviewScheduler& scheduler, ReviewCards& out, qint64& lastRowOut) {
    try {
        createTables();
        if (stateValue("rule") != ruleText(scheduler)) return false;
        bool ok = false, cardsOk = false, daysOk = false;
        const qint64 lastRow = stateValue("last_row").toLongLong(&ok);
        const qint64 cardCount = stateValue("cards").toLongLong(&cardsOk);
        const qint64 dayCount = stateValue("days").toLongLong(&daysOk);
        if (!ok || !cardsOk || !daysOk) return false;
        // A copy of rows the log does not have (the log was replaced): it does not fit.
        SqlStatement max =
            conn_.prepare(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM revlog"));
        // The log may be ahead of the copy but not behind it. With last_row 500, a log ending at
        // row 520 passes, and lastRowOut tells the caller that rows 501 to 520 are not in the
        // cards yet; a log ending at 420 is refused. An empty log counts as 0.
        if (!max.step() || max.column(0).toLongLong() < lastRow) return false;

        ReviewCards loaded(scheduler);
        loaded.reserve(cardCount, dayCount);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(conn_.handle(),
                               "SELECT lesson, word, stability, difficulty, last_review, last_day, "
                               "due_day, reviewed_due_on, state, reps, lapses, scheduled_days, "
                               "last_row FROM card_cache",
                               -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            // The text is fetched before its byte count, so that the count is that of the UTF-8
            // form. SQLite owns the buffer only until the next step; fromUtf8 copies it.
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
                // Leaving through rc lets a bad row take the same way out as a failed step: the
                // statement is finalized, then the test for SQLITE_DONE refuses the copy.
                rc = SQLITE_CORRUPT;
                break;
            }
            // The cast comes after the range check above, so only numbers from Learning to
            // Relearning get here.
            c.state = CardState(state);
            loaded.restore(key, c);
        }
        sqlite3_finalize(stmt);
        // The loop also stops on errors such as a busy or unreadable database; only SQLITE_DONE
        // means that every row was seen.
        if (rc != SQLITE_DONE) return false;
        if (sqlite3_prepare_v2(conn_.handle(),
                               "SELECT day, reviews, tests, recalled FROM day_cache", -1, &stmt,
                               nullptr) != SQLITE_OK)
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
        // A failure of the connection counts as a copy that does not fit, so the caller sees one
        // kind of refusal.
        return false;
    }
}

}  // namespace velaro
