// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TStatisticsForm.h"

#include "AppContext.h"
#include "DueReview.h"
#include "PageKit.h"
#include "ReviewStore.h"

#include <QDate>
#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

namespace velaro {

namespace {

constexpr int kWidth = 880;
constexpr int kHeight = 640;
constexpr int kMargin = 20;

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() * (1 - t) + b.redF() * t),
                            float(a.greenF() * (1 - t) + b.greenF() * t),
                            float(a.blueF() * (1 - t) + b.blueF() * t));
}

void heading(QPainter& p, const QRect& area, const QString& text, const QColor& color) {
    p.setPen(color);
    p.setFont(pixelFont(QStringLiteral("宋体"), 15, true));
    p.drawText(QRect(area.left(), area.top(), area.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
               text);
}

QString percent(double share) {
    return QStringLiteral("%1%").arg(qRound(share * 100));
}

}  // namespace

TStatisticsForm::TStatisticsForm(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ctx(context) {
    setObjectName(QStringLiteral("StatisticsForm"));
    setWindowTitle(QStringLiteral("学习统计"));
    setFixedSize(kWidth, kHeight);
    CloseButton = named(new QPushButton(QStringLiteral("关 闭"), this), "CloseButton");
    CloseButton->setGeometry(kWidth - kMargin - 100, kHeight - 46, 100, 32);
    CloseButton->setDefault(true);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TStatisticsForm::refresh() {
    ReviewStore& store = ctx.reviews();
    const qint64 now = ctx.wallClock();
    stats_ = ReviewStatistics::compute(store.cards(), ctx.courseWords().words(), now);
    update();
}

void TStatisticsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) refresh();
}

void TStatisticsForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), ctx.skin.windowColor());
    paintTiles(p);
    paintCalendar(p, QRect(kMargin, 112, kWidth - 2 * kMargin, 150));
    const int half = (kWidth - 2 * kMargin - 24) / 2;
    paintForecast(p, QRect(kMargin, 286, half, 290));
    paintMastery(p, QRect(kMargin + half + 24, 286, half, 290));
}

void TStatisticsForm::paintTiles(QPainter& p) {
    const double retention = stats_.trueRetention();
    struct Tile {
        QString title;
        QString value;
        QString note;
    } tiles[4] = {
        {QStringLiteral("已学单词"), QString::number(stats_.learnedWords),
         QStringLiteral("共 %1 个").arg(stats_.courseWords)},
        {QStringLiteral("今日待复习"), QString::number(stats_.dueToday), QStringLiteral("个单词")},
        {QStringLiteral("连续学习"), QString::number(stats_.streakDays), QStringLiteral("天")},
        {QStringLiteral("近30天记忆保持率"),
         retention < 0 ? QStringLiteral("—") : percent(retention),
         QStringLiteral("目标 %1").arg(percent(stats_.desiredRetention))},
    };
    const int gap = 14;
    const int w = (kWidth - 2 * kMargin - 3 * gap) / 4;
    for (int i = 0; i < 4; ++i) {
        const QRect r(kMargin + i * (w + gap), 16, w, 78);
        QPainterPath path;
        path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.fillPath(path, ctx.skin.panelColor());
        p.setPen(ctx.skin.borderColor());
        p.drawPath(path);
        p.setPen(ctx.skin.textColor());
        p.setFont(pixelFont(QStringLiteral("宋体"), 14));
        p.drawText(r.adjusted(12, 8, -12, 0), Qt::AlignLeft | Qt::AlignTop, tiles[i].title);
        p.setPen(ctx.skin.shadowColor());
        p.setFont(pixelFont(QStringLiteral("DejaVu Sans"), 28, true));
        const QRect valueRect = r.adjusted(12, 30, -12, -8);
        p.drawText(valueRect, Qt::AlignLeft | Qt::AlignVCenter, tiles[i].value);
        p.setPen(ctx.skin.textColor());
        p.setFont(pixelFont(QStringLiteral("宋体"), 13));
        p.drawText(valueRect, Qt::AlignRight | Qt::AlignBottom, tiles[i].note);
    }
}

void TStatisticsForm::paintCalendar(QPainter& p, const QRect& area) {
    heading(p, area, QStringLiteral("过去一年每天的复习次数"), ctx.skin.textColor());
    const int cell = 12;
    const int step = 14;
    const int weeks = ReviewStatistics::kYearDays / 7;
    const int maxCount =
        std::max(1, *std::max_element(stats_.reviewsPerDay.begin(), stats_.reviewsPerDay.end()));
    const QColor empty = mix(ctx.skin.panelColor(), ctx.skin.borderColor(), 0.35);
    const QColor full = ctx.skin.shadowColor();
    const auto shade = [&](int count) {
        if (count <= 0) return empty;
        // Four steps, so that a light day still shows.
        const int level = std::min(4, 1 + (count * 4 - 1) / maxCount);
        return mix(empty, full, 0.25 + 0.1875 * level);
    };
    // Columns are weeks from Monday; the last column holds today.
    const QDate today = QDate(1970, 1, 1).addDays(stats_.todayIndex);
    const int todayRow = today.dayOfWeek() - 1;
    const int left = area.left() + 34;
    const int top = area.top() + 44;
    p.setFont(pixelFont(QStringLiteral("宋体"), 12));
    p.setPen(ctx.skin.textColor());
    const QString rows[3] = {QStringLiteral("一"), QStringLiteral("三"), QStringLiteral("五")};
    for (int i = 0; i < 3; ++i)
        p.drawText(QRect(area.left(), top + i * 2 * step, 28, cell),
                   Qt::AlignRight | Qt::AlignVCenter, rows[i]);
    int lastMonth = -1;
    for (int col = 0; col < weeks; ++col) {
        for (int row = 0; row < 7; ++row) {
            const int daysBack = (weeks - 1 - col) * 7 + (todayRow - row);
            if (daysBack < 0 || daysBack >= ReviewStatistics::kYearDays) continue;
            const int count =
                stats_.reviewsPerDay[size_t(ReviewStatistics::kYearDays - 1 - daysBack)];
            p.fillRect(QRect(left + col * step, top + row * step, cell, cell), shade(count));
            if (row == 0) {
                const QDate d = today.addDays(-daysBack);
                if (d.month() != lastMonth) {
                    if (lastMonth != -1 || d.day() <= 7)
                        p.drawText(QRect(left + col * step, top - 20, 40, 16),
                                   Qt::AlignLeft | Qt::AlignVCenter,
                                   QStringLiteral("%1月").arg(d.month()));
                    lastMonth = d.month();
                }
            }
        }
    }
    // Legend: fewer to more.
    const int lx = area.right() - 5 * step - 40;
    p.drawText(QRect(lx - 30, area.top(), 26, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("少"));
    for (int i = 0; i < 5; ++i)
        p.fillRect(QRect(lx + i * step, area.top() + 4, cell, cell),
                   i == 0 ? empty : mix(empty, full, 0.25 + 0.1875 * i));
    p.drawText(QRect(lx + 5 * step + 2, area.top(), 30, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("多"));
}

void TStatisticsForm::paintForecast(QPainter& p, const QRect& area) {
    heading(p, area, QStringLiteral("未来30天每天到期的单词"), ctx.skin.textColor());
    const QRect plot = area.adjusted(36, 34, -4, -26);
    const int maxCount =
        std::max(1, *std::max_element(stats_.forecast.begin(), stats_.forecast.end()));
    p.setPen(ctx.skin.borderColor());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.setFont(pixelFont(QStringLiteral("DejaVu Sans"), 11));
    p.setPen(ctx.skin.textColor());
    p.drawText(QRect(area.left(), plot.top() - 8, 32, 16), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(maxCount));
    p.drawText(QRect(area.left(), plot.bottom() - 8, 32, 16), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("0"));
    const double slot = double(plot.width()) / ReviewStatistics::kForecastDays;
    for (int i = 0; i < ReviewStatistics::kForecastDays; ++i) {
        const int n = stats_.forecast[size_t(i)];
        const double h = double(plot.height()) * n / maxCount;
        const QRectF bar(plot.left() + i * slot + slot * 0.15, plot.bottom() - h, slot * 0.7, h);
        p.fillRect(bar, i == 0 ? ctx.skin.accentColor() : ctx.skin.shadowColor());
        if (i % 5 == 0) {
            p.setPen(ctx.skin.textColor());
            p.drawText(QRectF(plot.left() + i * slot - 10, plot.bottom() + 4, slot + 20, 16),
                       Qt::AlignCenter, i == 0 ? QStringLiteral("今天") : QString::number(i));
        }
    }
}

void TStatisticsForm::paintMastery(QPainter& p, const QRect& area) {
    heading(p, area, QStringLiteral("各课掌握程度（记忆稳定度≥21天）"), ctx.skin.textColor());
    const QRect plot = area.adjusted(36, 34, -4, -26);
    p.setPen(ctx.skin.borderColor());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.setFont(pixelFont(QStringLiteral("DejaVu Sans"), 11));
    p.setPen(ctx.skin.textColor());
    p.drawText(QRect(area.left(), plot.top() - 8, 32, 16), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("100%"));
    p.drawText(QRect(area.left(), plot.bottom() - 8, 32, 16), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("0"));
    const QColor track = mix(ctx.skin.panelColor(), ctx.skin.borderColor(), 0.35);
    const double slot = double(plot.width()) / 20;
    for (int lesson = 1; lesson <= 20; ++lesson) {
        const int words = stats_.lessonWords[size_t(lesson)];
        const double share = words ? double(stats_.lessonMastered[size_t(lesson)]) / words : 0;
        const double x = plot.left() + (lesson - 1) * slot + slot * 0.15;
        p.fillRect(QRectF(x, plot.top(), slot * 0.7, plot.height()), track);
        const double h = plot.height() * share;
        p.fillRect(QRectF(x, plot.bottom() - h, slot * 0.7, h), ctx.skin.shadowColor());
        p.setPen(ctx.skin.textColor());
        p.drawText(QRectF(plot.left() + (lesson - 1) * slot, plot.bottom() + 4, slot, 16),
                   Qt::AlignCenter, QString::number(lesson));
    }
}

}  // namespace velaro
