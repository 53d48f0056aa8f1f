// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The automatic fit of the learner's memory model: when one is due, reads the review log, fits
// the parameters on a worker thread, records the fit in Review.db and, when it is adopted,
// replays the cards with the new parameters. Created and used on the GUI thread; the fit itself
// runs on its own thread and is cancelled when this object goes.
#pragma once

#include "ParameterFit.h"
#include "ReviewCards.h"

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>

namespace velaro {

class AppContext;
class ReviewStore;

// The scheduler `rule` (retention and review days) with the parameters adopted for the learner
// (the defaults while none are; a damaged record is reported through `problem`).
ReviewScheduler learnerScheduler(const ReviewScheduler& rule, ReviewLog& log,
                                 QString* problem = nullptr);
// The program's scheduler for the learner: his settings' retention and review days with the
// parameters adopted for him.
ReviewScheduler learnerScheduler(AppContext& ctx);
// The review days of a scheduler, as the fit counts them.
DayOf fitDays(const ReviewScheduler& scheduler);

class ParameterFitRunner : public QObject {
    Q_OBJECT

public:
    explicit ParameterFitRunner(AppContext& ctx, QObject* parent = nullptr);
    ~ParameterFitRunner() override;

    // Starts a fit when one is due at `now` (unix seconds); whether one started.
    bool startIfDue(qint64 now);
    // Starts a fit now, due or not; false while one is running.
    bool start(qint64 now);
    bool isRunning() const { return worker_.joinable(); }
    // Stops a running fit; nothing is recorded for it.
    void cancel();
    // Waits for a running fit and takes its result in (tests).
    void finish();

signals:
    // A fit was taken in and recorded (adopted or not); the windows showing the model refresh.
    void finished(bool adopted);

private:
    // Starts the worker with the parameters and review days of `scheduler`.
    bool startWith(qint64 now, const ReviewScheduler& scheduler);
    void takeResult();

    AppContext& ctx_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::unique_ptr<FitReport> result_;
    qint64 startedAt_ = 0;
};

}  // namespace velaro
