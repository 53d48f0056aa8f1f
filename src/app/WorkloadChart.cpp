// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WorkloadChart.h"

#include "DatabaseError.h"
#include "PageKit.h"
#include "ReviewLog.h"
#include "ReviewStore.h"
#include "SqlConnection.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace velaro {

namespace {

// The learner's pace from his latest answers (a short query, not the whole log).
double recentPace(ReviewLog& log) {
    std::vector<ReviewRecord> recent;
    // A log that does not open, or a query that fails part way, gives a fixed 8 seconds per
    // review, and rows already read are dropped.
    if (!log.open()) return 8.0;
    try {
        SqlStatement q = log.connection()->prepare(
            QStringLiteral("SELECT reviewed_at FROM revlog ORDER BY rowid DESC LIMIT 5000"));
        while (q.step()) {
            ReviewRecord r;
            // Only the time is filled in, and the records run from newest to oldest.
            r.reviewedAt = q.column(0).toLongLong();
            recent.push_back(r);
        }
    } catch (const DatabaseError&) {
        return 8.0;
    }
    return secondsPerReview(recent);
}

}  // namespace

WorkloadChart::WorkloadChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WorkloadChart"));
    setAccessibleName(QStringLiteral("复习量曲线"));
    setFocusPolicy(Qt::TabFocus);
}

WorkloadChart::~WorkloadChart() {
    // The worker uses cancel_ and result_ of this object, so it must have ended before they are
    // destroyed. A std::thread destroyed while still joinable would also terminate the program.
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

// Stops the previous run, gathers the input on the GUI thread and starts a new worker. An earlier
// curve stays in points_ until the new result is taken in.
void WorkloadChart::compute(ReviewStore& store, qint64 now) {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
    result_.reset();
    const ReviewCards& cards = store.cards();
    const ReviewDay& day = cards.scheduler().day();
    // The worker holds this input through the shared pointer and does not go back to the store or
    // its log.
    auto input = std::make_shared<WorkloadInput>();
    input->parameters = cards.scheduler().model().parameters();
    input->today = day.dayOf(now);
    input->secondsPerReview = recentPace(store.log());
    for (auto it = cards.cards().begin(); it != cards.cards().end(); ++it)
        if (it->reps > 0) input->cards.push_back({it->memory, day.dayOf(it->lastReview)});
    words_ = int(input->cards.size());
    // Cleared only after the join above; any earlier, the old worker could miss its cancellation
    // and run to the end.
    cancel_ = false;
    // The number travels with the queued call, so a call left over from run 1 is ignored once run
    // 2 has started.
    const int run = ++run_;
    worker_ = std::thread([this, input, run] {
        auto points = std::make_unique<std::vector<WorkloadPoint>>(
            simulateWorkload(*input, workloadRetentions(), &cancel_));
        // Written without a lock: the GUI thread touches result_ only after joining the worker.
        result_ = std::move(points);
        QMetaObject::invokeMethod(
            this, [this, run] { takeResult(run); }, Qt::QueuedConnection);
    });
    describe();
    update();
}

void WorkloadChart::finish() {
    // The queued call of the same run still arrives later, but finds the thread joined and the
    // result gone, and changes nothing.
    takeResult(run_);
}

void WorkloadChart::takeResult(int run) {
    if (run != run_) return;
    // The join also ends the computing state, since isComputing only asks whether the thread is
    // joinable.
    if (worker_.joinable()) worker_.join();
    if (!result_) return;
    // An empty result leaves the previous curve in place.
    if (!result_->empty()) points_ = std::move(*result_);
    result_.reset();
    describe();
    update();
}

void WorkloadChart::setRetention(double retention) {
    // Needs no new simulation: the curve already covers a range of retentions, and only the mark
    // moves along it.
    retention_ = retention;
    describe();
    update();
}

// The pointer leads into points_ and holds only until the next result replaces the curve.
const WorkloadPoint* WorkloadChart::markedPoint() const {
    for (const WorkloadPoint& p : points_)
        if (std::abs(p.retention - retention_) < 0.005) return &p;
    return nullptr;
}

// Puts the curve into words for screen readers. It must run after each change of the points, the
// retention or the computing state, as the text is not derived on demand.
void WorkloadChart::describe() {
    const WorkloadPoint* m = markedPoint();
    if (!m) {
        setAccessibleDescription(isComputing() ? QStringLiteral("正在计算……")
                                               : QStringLiteral("暂无数据"));
        return;
    }
    QString text =
        QStringLiteral("记忆保持率 %1：每天约 %2 分钟复习，一年后约记得 %3 个单词（共 %4 个）")
            .arg(m->retention, 0, 'f', 2)
            .arg(m->minutesPerDay, 0, 'f', 1)
            .arg(qRound(m->remembered))
            .arg(words_);
    // A marked point exists, so points_ has at least one element and front and back are valid.
    const WorkloadPoint& lo = points_.front();
    const WorkloadPoint& hi = points_.back();
    text += QStringLiteral("。从 %1 到 %2：每天 %3 至 %4 分钟，记得 %5 至 %6 个")
                .arg(lo.retention, 0, 'f', 2)
                .arg(hi.retention, 0, 'f', 2)
                .arg(lo.minutesPerDay, 0, 'f', 1)
                .arg(hi.minutesPerDay, 0, 'f', 1)
                .arg(qRound(lo.remembered))
                .arg(qRound(hi.remembered));
    setAccessibleDescription(text);
}

void WorkloadChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QColor text = pal.color(QPalette::WindowText);
    const QColor minutesColor(0x3A, 0x6A, 0x9A);
    const QColor wordsColor(0xC0, 0x6A, 0x2A);
    p.setFont(pixelFont(QStringLiteral("宋体"), 12));
    // The margins leave room for the minutes on the left, the words on the right, the legend above
    // and the retentions below.
    const QRect plot = rect().adjusted(40, 26, -44, -22);
    p.setPen(pal.color(QPalette::Mid));
    p.drawRect(plot);
    const WorkloadPoint* m = markedPoint();
    p.setPen(text);
    if (points_.empty() || words_ == 0) {
        p.drawText(plot, Qt::AlignCenter,
                   isComputing() ? QStringLiteral("正在计算……")
                                 : QStringLiteral("复习过单词后，这里显示每天的复习时间"));
        return;
    }
    // The starting values keep both scales above zero, so a curve of nothing but zeros still
    // divides cleanly.
    double maxMinutes = 0.1, maxWords = 1;
    for (const WorkloadPoint& pt : points_) {
        maxMinutes = std::max(maxMinutes, pt.minutesPerDay);
        maxWords = std::max(maxWords, pt.remembered);
    }
    // A tenth of headroom: a peak of 20 minutes gives an axis up to 22, and the curve tops out at
    // about 91% of the height.
    maxMinutes *= 1.1;
    maxWords *= 1.1;
    const double r0 = points_.front().retention, r1 = points_.back().retention;
    // Retention maps linearly from the first point to the last: with ends 0.70 and 0.97, 0.80 lies
    // 0.10 / 0.27, about 37%, of the way across.
    const auto x = [&](double r) { return plot.left() + (r - r0) / (r1 - r0) * plot.width(); };
    // Each curve has its own scale, so where the two cross means nothing. Values are subtracted
    // from the bottom because y grows downwards.
    const auto yMinutes = [&](double v) { return plot.bottom() - v / maxMinutes * plot.height(); };
    const auto yWords = [&](double v) { return plot.bottom() - v / maxWords * plot.height(); };
    QPolygonF minutes, words;
    for (const WorkloadPoint& pt : points_) {
        minutes << QPointF(x(pt.retention), yMinutes(pt.minutesPerDay));
        words << QPointF(x(pt.retention), yWords(pt.remembered));
    }
    p.setPen(QPen(minutesColor, 2));
    p.drawPolyline(minutes);
    p.setPen(QPen(wordsColor, 2));
    p.drawPolyline(words);
    // Axes: minutes on the left, words on the right, retention below.
    p.setPen(minutesColor);
    p.drawText(QRect(0, plot.top() - 7, 36, 14), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(maxMinutes, 'f', maxMinutes < 10 ? 1 : 0));
    p.drawText(QRect(0, plot.bottom() - 7, 36, 14), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("0"));
    p.setPen(wordsColor);
    p.drawText(QRect(plot.right() + 4, plot.top() - 7, 40, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QString::number(qRound(maxWords)));
    p.drawText(QRect(plot.right() + 4, plot.bottom() - 7, 40, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("0"));
    p.setPen(text);
    for (double r : {0.70, 0.80, 0.90, 0.97})
        p.drawText(QRectF(x(r) - 20, plot.bottom() + 3, 40, 14), Qt::AlignCenter,
                   QString::number(r, 'f', 2));
    // The legend above the plot.
    p.setPen(minutesColor);
    p.drawText(QRect(plot.left(), 2, plot.width() / 2, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("— 每天复习分钟"));
    p.setPen(wordsColor);
    p.drawText(QRect(plot.left() + plot.width() / 2, 2, plot.width() / 2, 20),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("一年后记得的单词 —"));
    // Drawn last, so that the marker, its dots and its label lie over both curves.
    if (m) {
        const double mx = x(m->retention);
        QPen marker(text);
        marker.setStyle(Qt::DashLine);
        p.setPen(marker);
        p.drawLine(QPointF(mx, plot.top()), QPointF(mx, plot.bottom()));
        p.setPen(Qt::NoPen);
        p.setBrush(minutesColor);
        p.drawEllipse(QPointF(mx, yMinutes(m->minutesPerDay)), 3.5, 3.5);
        p.setBrush(wordsColor);
        p.drawEllipse(QPointF(mx, yWords(m->remembered)), 3.5, 3.5);
        const QString label = QStringLiteral("%1 分钟/天 · %2 个")
                                  .arg(m->minutesPerDay, 0, 'f', 1)
                                  .arg(qRound(m->remembered));
        // Between the two curves, on a backing of the window's colour.
        const double between = (yWords(m->remembered) + yMinutes(m->minutesPerDay)) / 2 - 9;
        // Centred on the marker, 75 being half the width of 150, but kept 2 pixels inside the
        // plot: near the right edge the box stops at right - 152 while the marker goes on.
        const QRectF box(std::clamp(mx - 75.0, double(plot.left()) + 2, plot.right() - 152.0),
                         std::clamp(between, double(plot.top()) + 2, plot.bottom() - 20.0), 150,
                         18);
        QColor backing = pal.color(QPalette::Window);
        backing.setAlpha(220);
        p.fillRect(box, backing);
        p.setPen(text);
        p.drawText(box, Qt::AlignCenter, label);
    }
}

}  // namespace velaro
