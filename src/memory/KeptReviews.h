// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reviews the log could not take, each under an id of its own, held in memory and in the side
// file beside the log (Review.db.kept, a JSON array rewritten whole) until a write to the log
// takes them; the log's kept_merged table lists the ids already written, so that none is written
// twice. GUI thread only.
#pragma once

#include "ReviewLog.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace velaro {

class SqlConnection;

class KeptReviews {
public:
    explicit KeptReviews(QString path) : path_(std::move(path)) {}

    QString path() const { return path_; }
    bool empty() const { return held_.empty(); }
    int size() const { return int(held_.size()); }
    // In the order they were given.
    std::vector<ReviewRecord> reviews() const;

    // Holds one more under a fresh id and rewrites the side file; false when the file could not
    // be written (the review is held in memory all the same).
    bool add(const ReviewRecord& record);
    // Takes in the side file's reviews, leaving out entries that are no review this program
    // writes and those `log` lists as merged already; the file goes when none is left of a
    // non-empty list. A file that cannot be read gives none.
    void read(ReviewLog& log);
    // Inside the caller's transaction on the log: notes each held review in kept_merged and
    // calls `insert` with those not merged before, in their order.
    void writeInto(SqlConnection& conn,
                   const std::function<void(const ReviewRecord&)>& insert) const;
    // After the transaction that wrote them: forgets them and removes the side file.
    void clear();

private:
    bool save() const;

    QString path_;
    std::vector<std::pair<QString, ReviewRecord>> held_;
};

}  // namespace velaro
