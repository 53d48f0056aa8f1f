// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stored copy of the cards inside Review.db: each word's card (card_cache), the day tallies
// (day_cache) and what they were computed from (cache_state: the rule, the last log row, the
// counts of cards and days), so that a start reads them instead of replaying the whole log. Runs
// on the thread that owns the connection it is given (the review store's GUI thread or its
// worker); transactions are the caller's.
#pragma once

#include "ReviewCards.h"

#include <QString>
#include <QtGlobal>
#include <vector>

namespace velaro {

class SqlConnection;

class StoredCards {
public:
    explicit StoredCards(SqlConnection& conn) : conn_(conn) {}

    // A text naming the rule the copy was computed with.
    static QString ruleText(const ReviewScheduler& scheduler);

    // Creates the tables where they are missing (logs older than the copy gain them here).
    void createTables();
    // Reads the copy when it was computed with `scheduler`'s rule and fits the log; false when it
    // does not (another rule, a damaged or missing row, a shorter log), `out` then untouched.
    bool read(const ReviewScheduler& scheduler, ReviewCards& out, qint64& lastRowOut);

    // Writes the given cards and days of `cards` over their rows.
    void write(const ReviewCards& cards, const std::vector<WordKey>& keys,
               const std::vector<qint64>& days);
    // Replaces the whole copy with `cards`, computed with `scheduler` from the log up to lastRow.
    void replace(const ReviewCards& cards, const ReviewScheduler& scheduler, qint64 lastRow);
    void setRule(const ReviewScheduler& scheduler);
    // The copy holds the log up to lastRow, with as many cards and days as `cards` has.
    void setLastRow(const ReviewCards& cards, qint64 lastRow);

private:
    QString stateValue(const char* key);
    void setStateValue(const char* key, const QString& value);

    SqlConnection& conn_;
};

}  // namespace velaro
