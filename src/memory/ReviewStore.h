// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The review log and the cards derived from it, kept in step: a grade is written to the log and
// applied to the cards at once; the cards are rebuilt from the log on first use or on demand.
// GUI thread only.
#pragma once

#include "ReviewCards.h"
#include "ReviewLog.h"

#include <QString>
#include <memory>
#include <vector>

namespace velaro {

class ReviewStore {
public:
    explicit ReviewStore(const QString& logPath,
                         const ReviewScheduler& scheduler = ReviewScheduler());

    ReviewLog& log() { return log_; }
    // The cards, replayed from the log the first time they are needed.
    const ReviewCards& cards();
    // Throws the cards away and replays the log with the given scheduler (a changed retention).
    void rebuild(const ReviewScheduler& scheduler);
    void rebuild() { rebuild(cards_.scheduler()); }

    // Every review in log order (those held included), as the cards were built from them.
    const std::vector<ReviewRecord>& records() {
        cards();
        return records_;
    }

    // Writes one review and applies it. A review that cannot be written now is held and written
    // before the next one; it counts for the cards at once. Returns false when it is held.
    bool record(const ReviewRecord& record);
    int heldCount() const { return int(held_.size()); }

private:
    ReviewLog log_;
    ReviewCards cards_;
    bool built_ = false;
    std::vector<ReviewRecord> held_;
    std::vector<ReviewRecord> records_;
};

}  // namespace velaro
