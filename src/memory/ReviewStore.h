// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The review log and the cards derived from it, kept in step. Review.db also keeps a copy of the
// cards (StoredCards: each word's state, the last log row replayed into it, the day tallies and
// the rule they were computed with), written in the same transaction as each review, so that a
// start reads a few thousand rows instead of replaying the whole history. When the rule changes or
// the copy is damaged, the cards are replayed from the log. Where the owner allows it, the reading
// at start and the replays run on a worker thread.
// A review the log cannot take is kept in a side file beside it (KeptReviews, Review.db.kept) and
// merged in at the next write that succeeds and at the next start. GUI thread only (the worker has
// its own connection and hands its result back through the event loop).
#pragma once

#include "KeptReviews.h"
#include "ReviewCards.h"
#include "ReviewLog.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace velaro {

class SqlConnection;

class ReviewStore {
public:
    explicit ReviewStore(const QString& logPath,
                         const ReviewScheduler& scheduler = ReviewScheduler());
    // Waits for a running replay and makes a last attempt to write the reviews kept aside.
    ~ReviewStore();
    ReviewStore(const ReviewStore&) = delete;
    ReviewStore& operator=(const ReviewStore&) = delete;

    ReviewLog& log() { return log_; }
    // The side file of reviews the log could not take.
    QString keptPath() const { return kept_.path(); }

    // The cards: read from the stored copy the first time they are needed (replayed from the
    // log when the copy does not fit; on the worker when background replays are allowed, the
    // cards staying empty until it is done).
    const ReviewCards& cards();
    // Whether the cards are there without waiting: false while the worker reads or replays
    // (the first call starts the reading). The home page asks this before it counts.
    bool ready();
    // Throws the cards away and replays the log with the given scheduler, here and now.
    void rebuild(const ReviewScheduler& scheduler);
    void rebuild() { rebuild(cards_.scheduler()); }
    // The scheduler the cards are first loaded with, when they have not been needed yet (the
    // learner's own parameters, read from the log before the cards); later the same as
    // rebuildInBackground.
    void setInitialScheduler(const ReviewScheduler& scheduler) {
        if (built_)
            rebuildInBackground(scheduler);
        else
            cards_.setScheduler(scheduler);
    }
    // The same on the worker: until it is done, the cards keep their last state (with the
    // grades given meanwhile) and the scheduler they had.
    void rebuildInBackground(const ReviewScheduler& scheduler);
    bool isRebuilding() const { return worker_.joinable(); }
    // Waits for a replay on the worker and takes its cards (tests, the end of the program).
    void finishRebuild();

    // Replays run on the worker from now on (the program does this; tools and tests replay at
    // once). onRebuilt runs on the GUI thread after a replay on the worker was taken in.
    void allowBackgroundRebuild(std::function<void()> onRebuilt) {
        background_ = true;
        onRebuilt_ = std::move(onRebuilt);
    }
    // The learner is told once, through this, that reviews are being kept aside.
    void setWarningHandler(std::function<void(const QString&)> handler) {
        onWarning_ = std::move(handler);
    }

    // Writes one review and applies it. A review that cannot be written now is kept aside and
    // written before the next one; it counts for the cards at once. Returns false when it was
    // kept aside.
    bool record(const ReviewRecord& record);
    // Reviews kept aside, not yet in the log.
    int heldCount() const { return kept_.size(); }
    // The reviews the cards were built from (those kept aside included): the log's count
    // without reading the whole log.
    qint64 reviewCount();

private:
    struct Replay;  // a replay's result
    // A log this short is replayed at once even where replays may run on the worker.
    static constexpr qint64 kQuickReplayRows = 50000;
    void load();
    qint64 logRows();
    bool loadStoredCards();
    bool catchUp();
    void adopt(std::unique_ptr<Replay> replay);
    // copyFirst: read the stored copy, and replay only when it does not fit.
    void startWorker(const ReviewScheduler& scheduler, bool copyFirst);
    bool mergeKept();

    ReviewLog log_;
    ReviewCards cards_;
    bool built_ = false;
    // The worker reads the cards of the start: cards() waits for it.
    bool firstLoad_ = false;
    // The stored copy matches the cards' rule and may be written with each review.
    bool storedValid_ = false;
    qint64 lastRow_ = 0;  // the last log row in the cards
    KeptReviews kept_;
    bool warned_ = false;

    bool background_ = false;
    std::function<void()> onRebuilt_;
    std::function<void(const QString&)> onWarning_;
    std::thread worker_;
    std::mutex resultMutex_;
    std::unique_ptr<Replay> result_;
    // Receives the worker's notice on the GUI thread; gone with the store.
    std::unique_ptr<QObject> notice_;
};

}  // namespace velaro
