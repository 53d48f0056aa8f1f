// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ParameterFitRunner.h"

#include "AppContext.h"
#include "DueReview.h"
#include "ReviewLog.h"
#include "ReviewStore.h"

#include <QMetaObject>

namespace velaro {

ReviewScheduler learnerScheduler(const ReviewScheduler& rule, ReviewLog& log, QString* problem) {
    const CurrentParameters current = ParameterFits(log).current();
    if (problem) *problem = current.problem;
    return ReviewScheduler(rule.desiredRetention(), FsrsModel(current.parameters), rule.day());
}

ReviewScheduler learnerScheduler(AppContext& ctx) {
    return learnerScheduler(reviewScheduler(ctx.settings(), ctx.timeZone), ctx.reviews().log());
}

DayOf fitDays(const ReviewScheduler& scheduler) {
    // Each copy of the function has its own copy of the day rule (and of its small cache).
    return [day = scheduler.day()](qint64 t) { return day.dayOf(t); };
}

ParameterFitRunner::ParameterFitRunner(AppContext& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx) {}

ParameterFitRunner::~ParameterFitRunner() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

bool ParameterFitRunner::startIfDue(qint64 now) {
    if (isRunning()) return false;
    ReviewStore& store = ctx_.reviews();
    // From the cards: counting the log's rows would read all of them on the GUI thread.
    const int reviews = int(store.reviewCount());
    const ReviewScheduler scheduler = learnerScheduler(ctx_);
    if (!ParameterFits::isFitDue(reviews, ParameterFits(store.log()).latestFit(), now,
                                 fitDays(scheduler)))
        return false;
    return startWith(now, scheduler);
}

bool ParameterFitRunner::start(qint64 now) {
    if (isRunning()) return false;
    return startWith(now, learnerScheduler(ctx_));
}

bool ParameterFitRunner::startWith(qint64 now, const ReviewScheduler& scheduler) {
    ReviewStore& store = ctx_.reviews();
    // The worker reads the log through a connection of its own (the file was checked when the
    // program opened it): a long log is not read on the GUI thread.
    const QString path = store.log().path();
    const FsrsModel::Parameters current = scheduler.model().parameters();
    const DayOf days = fitDays(scheduler);
    cancel_ = false;
    startedAt_ = now;
    worker_ = std::thread([this, path, days, current] {
        ReviewLog log(path, ReviewLog::Check::Skip);
        auto report = std::make_unique<FitReport>(
            runParameterFit(readTrainingHistories(log, days), current, &cancel_));
        result_ = std::move(report);
        // The result is taken in on the GUI thread; a runner gone meanwhile joined us first.
        QMetaObject::invokeMethod(
            this, [this] { takeResult(); }, Qt::QueuedConnection);
    });
    return true;
}

void ParameterFitRunner::cancel() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
    result_.reset();
}

void ParameterFitRunner::finish() {
    if (worker_.joinable()) worker_.join();
    takeResult();
}

void ParameterFitRunner::takeResult() {
    if (worker_.joinable()) worker_.join();
    if (!result_) return;
    const std::unique_ptr<FitReport> report = std::move(result_);
    if (report->outcome == FsrsOptimizer::Outcome::Cancelled) return;
    ReviewStore& store = ctx_.reviews();
    ParameterFits(store.log()).record(*report, startedAt_);
    if (report->adopted) store.rebuildInBackground(learnerScheduler(ctx_));
    emit finished(report->adopted);
}

}  // namespace velaro
