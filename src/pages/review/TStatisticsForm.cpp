// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TStatisticsForm.h"

#include "AppContext.h"
#include "DueReview.h"
#include "PageKit.h"
#include "ParameterFit.h"
#include "ParameterFitRunner.h"
#include "ReviewStore.h"

#include <QDate>
#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

namespace velaro {

namespace {

// Draws a fixed-size window of study figures: four tiles, a year calendar, a forecast, mastery per
// lesson and the state of the memory model. Showing the window, or a finished parameter fit while
// it is visible, runs refresh(), which gathers the review figures and fit rows into members, words
// them for screen readers and asks for a repaint. The paint methods only read those members, so
// nothing is computed from the review store while painting. Everything visible except the close
// button is painted on the dialog itself; empty child widgets laid over the same rectangles carry
// the accessible names and descriptions. The two sets of rectangles are written out separately and
// have to be changed together.
constexpr int kWidth = 880;
constexpr int kHeight = 860;
constexpr int kChartHeight = 230;  // the forecast and the mastery
// Text fills the left of this panel and the calibration chart its right 330 pixels. Both the
// accessible regions and paintModel() take their positions from this rectangle, so moving it moves
// them together.
const QRect kModelArea(20, 536, 840, 262);
constexpr int kMargin = 20;

// Blends each channel linearly: t = 0 gives a and t = 1 gives b, so t has to stay within 0 to 1.
// Alpha is not carried over, and the result is opaque.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() * (1 - t) + b.redF() * t),
                            float(a.greenF() * (1 - t) + b.greenF() * t),
                            float(a.blueF() * (1 - t) + b.blueF() * t));
}

// Draws in the top 20 pixels of the area and leaves its pen and bold font set on the painter. The
// callers therefore choose their own pen and font again before drawing anything else.
void heading(QPainter& p, const QRect& area, const QString& text, const QColor& color) {
    p.setPen(color);
    p.setFont(pixelFont(QStringLiteral("宋体"), 15, true));
    p.drawText(QRect(area.left(), area.top(), area.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
               text);
}

// Rounds to whole percents, so 0.874 becomes 87% and 0.997 already reads 100%. Callers test for a
// negative retention first, since it would be printed as a negative percentage. The result ends in
// a percent sign, so in a template that still has an arg() to come it must not be followed
// directly by a digit, which would be taken for a place marker.
QString percent(double share) {
    return QStringLiteral("%1%").arg(qRound(share * 100));
}

}  // namespace

// Builds only the button and the accessible regions; the figures stay unloaded until showEvent()
// calls refresh().
TStatisticsForm::TStatisticsForm(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ctx(context) {
    setObjectName(QStringLiteral("StatisticsForm"));
    setWindowTitle(QStringLiteral("学习统计"));
    setFixedSize(kWidth, kHeight);
    CloseButton = named(new QPushButton(QStringLiteral("关 闭"), this), "CloseButton");
    CloseButton->setGeometry(kWidth - kMargin - 100, kHeight - 46, 100, 32);
    // Enter closes the window through this button.
    CloseButton->setDefault(true);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    // Makes an invisible widget that gives a painted area a name, and later a description from
    // describe(). It draws nothing itself, so the dialog's own painting shows through it.
    const auto region = [this](const char* objectName, const QString& name, const QRect& r) {
        auto* w = named(new QWidget(this), objectName);
        w->setGeometry(r);
        w->setAccessibleName(name);
        // Reachable from the keyboard too, so that a screen reader's focus can land on it.
        w->setFocusPolicy(Qt::TabFocus);
        // The regions exist for focus and accessibility only, so mouse events pass through to the
        // dialog beneath.
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        return w;
    };
    const int gap = 14;
    // Integer division: (880 - 40 - 42) / 4 gives 199, so the tiles start at x = 20, 233, 446 and
    // 659, and the last one ends two pixels short of the right margin. paintTiles() repeats this
    // sum and has to agree with it.
    const int w = (kWidth - 2 * kMargin - 3 * gap) / 4;
    const auto tile = [&](int i) { return QRect(kMargin + i * (w + gap), 16, w, 78); };
    LearnedCard = region("LearnedCard", QStringLiteral("已学单词"), tile(0));
    DueCard = region("DueCard", QStringLiteral("今日待复习"), tile(1));
    StreakCard = region("StreakCard", QStringLiteral("连续学习"), tile(2));
    RetentionCard = region("RetentionCard", QStringLiteral("近30天记忆保持率"), tile(3));
    CalendarChart = region("CalendarChart", QStringLiteral("过去一年每天的复习次数"),
                           QRect(kMargin, 112, kWidth - 2 * kMargin, 150));
    // Two charts with 24 pixels between them: (880 - 40 - 24) / 2 = 408 each, starting at x = 20
    // and x = 452. paintEvent() uses the same figures.
    const int half = (kWidth - 2 * kMargin - 24) / 2;
    ForecastChart = region("ForecastChart", QStringLiteral("未来30天每天到期的单词"),
                           QRect(kMargin, 286, half, kChartHeight));
    MasteryChart = region("MasteryChart", QStringLiteral("各课掌握程度"),
                          QRect(kMargin + half + 24, 286, half, kChartHeight));
    ModelPanel =
        region("ModelPanel", QStringLiteral("记忆模型"), kModelArea.adjusted(0, 0, -340, 0));
    CalibrationChart =
        region("CalibrationChart", QStringLiteral("预测与实际的回忆率"),
               QRect(kModelArea.right() - 330, kModelArea.top(), 330, kModelArea.height()));
    // The regions were created after the button and so stack above it; raising it keeps it on top
    // should a region ever reach into its corner.
    CloseButton->raise();
    // A fit taken in while the window is open shows at once.
    connect(&ctx.parameterFit(), &ParameterFitRunner::finished, this, [this] {
        // A hidden window can skip the work, because the next show refreshes anyway. Passing this
        // as the context ends the connection when the dialog is destroyed.
        if (isVisible()) refresh();
    });
}

// Reloads everything the painting and the descriptions read. describe() has to come after the
// members are set, since it words the statistics, the model, the latest fit and the review count.
void TStatisticsForm::refresh() {
    ReviewStore& store = ctx.reviews();
    const qint64 now = ctx.wallClock();
    stats_ = ReviewStatistics::compute(store.cards(), ctx.courseWords().words(), now);
    ParameterFits fits(store.log());
    const std::vector<FitRecord> rows = fits.all();
    model_ = fits.current();
    latestFit_.reset();
    reset_ = false;
    // Walks the rows from the last to the first and stops at the first real fit. Reset rows met on
    // the way set reset_, so it means that a reset follows the latest fit. For example, the rows
    // fit A, reset give latestFit_ = A with reset_ true, while fit A, reset, fit B give B with
    // reset_ false.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (it->reset) {
            reset_ = reset_ || !latestFit_;
            continue;
        }
        latestFit_ = *it;
        break;
    }
    reviewCount_ = int(store.log().count());
    describe();
    update();
}

void TStatisticsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; only a show made by the program reloads the figures.
    if (!event->spontaneous()) refresh();
}

// Fills the background first, as all the rest is drawn over it. One painter is shared without save
// and restore, so pens, brushes and fonts carry over from one section to the next and each section
// sets what it needs.
void TStatisticsForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), ctx.skin.windowColor());
    paintTiles(p);
    paintCalendar(p, QRect(kMargin, 112, kWidth - 2 * kMargin, 150));
    const int half = (kWidth - 2 * kMargin - 24) / 2;
    paintForecast(p, QRect(kMargin, 286, half, kChartHeight));
    paintMastery(p, QRect(kMargin + half + 24, 286, half, kChartHeight));
    paintModel(p, kModelArea);
}

// The adopted fit wins; otherwise the latest fit is shown even though it is not in use, and null
// means there is neither. The pointer leads into state that refresh() replaces, so use it at once
// and do not keep it.
const FitRecord* TStatisticsForm::shownFit() const {
    if (model_.adoptedFit) return &*model_.adoptedFit;
    return latestFit_ ? &*latestFit_ : nullptr;
}

// Builds the panel's text for both paintModel() and describe(), so the screen and the screen
// reader say the same. The first line has to be the headline, because paintModel() gives index 0
// its own colour and spacing.
QStringList TStatisticsForm::modelLines() const {
    QStringList lines;
    const auto date = [](qint64 t) {
        return QDateTime::fromSecsSinceEpoch(t).toString(QStringLiteral("yyyy-MM-dd"));
    };
    const FitRecord* fit = shownFit();
    if (model_.adoptedFit) {
        lines << QStringLiteral("按您的 %1 次复习拟合（%2）")
                     .arg(model_.adoptedFit->reviews)
                     .arg(date(model_.adoptedFit->at));
    } else if (!latestFit_) {
        // No fit yet: below the threshold the text counts down the reviews still needed, and from
        // the threshold on it says that the fit will come by itself.
        const int need = ParameterFits::kFirstFitReviews;
        lines << QStringLiteral("使用默认参数");
        lines << (reviewCount_ < need
                      ? QStringLiteral("复习记录达到 %1 次后会按您的记录拟合（还差 %2 次）")
                            .arg(need)
                            .arg(need - reviewCount_)
                      : QStringLiteral("复习记录已够 %1 次，下次打开主窗口后会自动拟合").arg(need));
    } else {
        lines << QStringLiteral("使用默认参数");
        lines << (reset_ ? QStringLiteral("您已恢复默认参数")
                         : QStringLiteral("%1 按 %2 次复习拟合的参数没有预测得更准，未采用")
                               .arg(date(latestFit_->at))
                               .arg(latestFit_->reviews));
    }
    if (!model_.problem.isEmpty()) lines << QStringLiteral("保存的参数已损坏，已改用默认参数");
    // Without tested reviews there are no error figures worth showing. The label further down
    // depends on whether the shown fit is the adopted one or merely the latest.
    if (fit && fit->fitted.items > 0) {
        const auto figures = [](const FitMetrics& m) {
            return QStringLiteral("对数损失 %1，RMSE(bins) %2")
                .arg(m.logLoss, 0, 'f', 4)
                .arg(m.rmseBins, 0, 'f', 4);
        };
        lines << QStringLiteral("检验：最近 20% 复习中隔天复习的 %1 次").arg(fit->fitted.items);
        lines << QStringLiteral("默认参数：%1").arg(figures(fit->defaults));
        lines << QStringLiteral("%1：%2")
                     .arg(model_.adoptedFit ? QStringLiteral("您的参数")
                                            : QStringLiteral("拟合参数"))
                     .arg(figures(fit->fitted));
    }
    // A negative value stands for no retention figure and is shown as a dash.
    const double retention = stats_.trueRetention();
    lines << QStringLiteral("近30天实际记忆保持率 %1，目标 %2")
                 .arg(retention < 0 ? QStringLiteral("—") : percent(retention))
                 .arg(percent(stats_.desiredRetention));
    if (!model_.adoptedFit && latestFit_) {
        const int last = latestFit_->reviews;
        // Half as many reviews again, rounded up, but at most kGrowthReviews more. With last = 401
        // the second term is (1203 + 1) / 2 = 602; once half of last exceeds kGrowthReviews, the
        // fixed step is the smaller and decides.
        const int next = std::min(last + ParameterFits::kGrowthReviews, (3 * last + 1) / 2);
        lines << QStringLiteral("复习记录达到 %1 次后会再次拟合").arg(next);
    }
    return lines;
}

void TStatisticsForm::paintModel(QPainter& p, const QRect& area) {
    QPainterPath path;
    // The half-pixel inset puts the one-pixel border on pixel centres, which keeps its straight
    // edges sharp under antialiasing.
    path.addRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(path, ctx.skin.panelColor());
    p.setPen(ctx.skin.borderColor());
    p.drawPath(path);
    const QRect inner = area.adjusted(14, 10, -14, -10);
    heading(p, inner, QStringLiteral("记忆模型"), ctx.skin.textColor());
    const QStringList lines = modelLines();
    p.setFont(pixelFont(QStringLiteral("宋体"), 14));
    int y = inner.top() + 30;
    for (int i = 0; i < lines.size(); ++i) {
        p.setPen(i == 0 ? ctx.skin.shadowColor() : ctx.skin.textColor());
        // The width leaves out the 340 pixels kept for the chart: 812 - 340 = 472, so the text
        // ends at x = 506 and the chart area starts at 529.
        p.drawText(QRect(inner.left(), y, inner.width() - 340, 22),
                   Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
        // The longest text modelLines() can build has eight lines. The eighth starts at 576 + 30 +
        // 6 * 25 = 756 and ends at 778, inside the panel, which ends at 798; a ninth would run
        // past the border.
        y += i == 0 ? 30 : 25;
    }
    paintCalibration(p, QRect(area.right() - 330, area.top() + 10, 316, area.height() - 20));
}

void TStatisticsForm::paintCalibration(QPainter& p, const QRect& area) {
    heading(p, area, QStringLiteral("预测与实际的回忆率"), ctx.skin.textColor());
    // The margins hold the percentages on the left and, below, the percentages and the axis
    // caption. What remains is 268 by 176 pixels, over which both axes run from 0 to 1.
    const QRect plot = area.adjusted(40, 30, -8, -36);
    p.setPen(ctx.skin.borderColor());
    p.drawRect(plot);
    p.setFont(pixelFont(QStringLiteral("DejaVu Sans"), 11));
    p.setPen(ctx.skin.textColor());
    for (int k = 0; k <= 4; ++k) {
        const double v = k / 4.0;
        const QString label = percent(v);
        p.drawText(QRectF(area.left(), plot.bottom() - v * plot.height() - 8, 36, 16),
                   Qt::AlignRight | Qt::AlignVCenter, label);
        p.drawText(QRectF(plot.left() + v * plot.width() - 20, plot.bottom() + 2, 40, 14),
                   Qt::AlignCenter, label);
    }
    p.setFont(pixelFont(QStringLiteral("宋体"), 12));
    p.drawText(QRect(plot.left(), plot.bottom() + 18, plot.width(), 16), Qt::AlignCenter,
               QStringLiteral("预测的回忆率（横）与实际的回忆率（纵）"));
    // The diagonal: where predictions are right.
    QPen diagonal(ctx.skin.borderColor());
    diagonal.setStyle(Qt::DashLine);
    p.setPen(diagonal);
    p.drawLine(plot.bottomLeft(), plot.topRight());
    const FitRecord* fit = shownFit();
    // The axes and the diagonal are already drawn, so without calibration data the chart stays as
    // an empty frame with a note in it.
    if (!fit || fit->calibration.empty()) {
        p.setPen(ctx.skin.textColor());
        p.drawText(plot, Qt::AlignCenter, QStringLiteral("拟合后显示"));
        return;
    }
    int total = 0;
    for (const CalibrationBin& b : fit->calibration) total += b.count;
    QPolygonF line;
    for (const CalibrationBin& b : fit->calibration) {
        if (b.count == 0) continue;
        // Screen y grows downwards, so the actual rate is subtracted from the bottom edge. A bin
        // with both rates at 0.5 lands 134 pixels right of and 88 above the lower left corner, on
        // the diagonal; a point above the diagonal was recalled more often than predicted.
        const QPointF at(plot.left() + b.predicted * plot.width(),
                         plot.bottom() - b.actual * plot.height());
        line << at;
        // The square root makes the dot's area, not its radius, follow the bin's share of reviews.
        // A bin with a quarter of them gets 2.5 + 7 * 0.5 = 6 pixels, one with all of them 9.5,
        // and the 2.5 keeps tiny bins visible.
        const double r = 2.5 + 7.0 * std::sqrt(double(b.count) / std::max(1, total));
        p.setPen(Qt::NoPen);
        p.setBrush(ctx.skin.shadowColor());
        p.drawEllipse(at, r, r);
    }
    p.setPen(QPen(ctx.skin.shadowColor(), 1.5));
    p.setBrush(Qt::NoBrush);
    // Joins the bins in their stored order, leaving out the empty ones.
    p.drawPolyline(line);
}

// What a screen reader says for each region: its figures in words.
void TStatisticsForm::describe() {
    LearnedCard->setAccessibleDescription(QStringLiteral("已学单词 %1 个，课程共 %2 个")
                                              .arg(stats_.learnedWords)
                                              .arg(stats_.courseWords));
    DueCard->setAccessibleDescription(QStringLiteral("今日待复习 %1 个单词").arg(stats_.dueToday));
    StreakCard->setAccessibleDescription(QStringLiteral("连续学习 %1 天").arg(stats_.streakDays));
    const double retention = stats_.trueRetention();
    RetentionCard->setAccessibleDescription(
        QStringLiteral("近30天记忆保持率 %1，目标 %2")
            .arg(retention < 0 ? QStringLiteral("暂无") : percent(retention))
            .arg(percent(stats_.desiredRetention)));
    // The last entry of reviewsPerDay is today, the same order that paintCalendar() relies on.
    int yearTotal = 0, busiest = 0;
    for (int n : stats_.reviewsPerDay) {
        yearTotal += n;
        busiest = std::max(busiest, n);
    }
    CalendarChart->setAccessibleDescription(
        QStringLiteral("过去一年共复习 %1 次，最多的一天 %2 次，今天 %3 次")
            .arg(yearTotal)
            .arg(busiest)
            .arg(stats_.reviewsPerDay.back()));
    QStringList week;
    const QString names[7] = {QStringLiteral("今天"),    QStringLiteral("明天"),
                              QStringLiteral("第 2 天"), QStringLiteral("第 3 天"),
                              QStringLiteral("第 4 天"), QStringLiteral("第 5 天"),
                              QStringLiteral("第 6 天")};
    // Entry 0 of the forecast is today, so the seven names run from today to six days ahead.
    for (int i = 0; i < 7; ++i)
        week << QStringLiteral("%1 %2 个").arg(names[i]).arg(stats_.forecast[size_t(i)]);
    int month = 0;
    for (int n : stats_.forecast) month += n;
    ForecastChart->setAccessibleDescription(QStringLiteral("未来七天到期：%1；30天共 %2 个")
                                                .arg(week.join(QStringLiteral("，")))
                                                .arg(month));
    QStringList lessons;
    for (int lesson = 1; lesson <= 20; ++lesson) {
        const int words = stats_.lessonWords[size_t(lesson)];
        // A lesson without words counts as 0% instead of dividing by zero. Lessons are numbered
        // from 1, and entry 0 of both arrays is not read here.
        const double share = words ? double(stats_.lessonMastered[size_t(lesson)]) / words : 0;
        lessons << QStringLiteral("第%1课 %2").arg(lesson).arg(percent(share));
    }
    MasteryChart->setAccessibleDescription(QStringLiteral("记忆稳定度达到21天的单词所占比例：%1")
                                               .arg(lessons.join(QStringLiteral("，"))));
    ModelPanel->setAccessibleDescription(modelLines().join(QStringLiteral("。")));
    const FitRecord* fit = shownFit();
    QStringList bins;
    if (fit)
        for (const CalibrationBin& b : fit->calibration)
            if (b.count > 0)
                bins << QStringLiteral("预测 %1 的 %2 次复习实际回忆 %3")
                            .arg(percent(b.predicted))
                            .arg(b.count)
                            .arg(percent(b.actual));
    CalibrationChart->setAccessibleDescription(
        bins.isEmpty() ? QStringLiteral("还没有拟合，暂无数据") : bins.join(QStringLiteral("；")));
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
        // The number and its note share this rectangle, the number on the left and the note in the
        // bottom right corner, so a much longer note would run into the number.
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
    // At least 1, so that a year without reviews does not divide by zero in shade().
    const int maxCount =
        std::max(1, *std::max_element(stats_.reviewsPerDay.begin(), stats_.reviewsPerDay.end()));
    const QColor empty = mix(ctx.skin.panelColor(), ctx.skin.borderColor(), 0.35);
    const QColor full = ctx.skin.shadowColor();
    const auto shade = [&](int count) {
        if (count <= 0) return empty;
        // Four steps, so that a light day still shows.
        const int level = std::min(4, 1 + (count * 4 - 1) / maxCount);
        // Level 1 is already 0.4375 of the way to the full colour, clearly apart from an empty
        // day, and level 4 reaches it exactly. The legend repeats this formula and has to change
        // with it.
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
    // Labels every second row only: Monday, Wednesday and Friday.
    for (int i = 0; i < 3; ++i)
        p.drawText(QRect(area.left(), top + i * 2 * step, 28, cell),
                   Qt::AlignRight | Qt::AlignVCenter, rows[i]);
    int lastMonth = -1;
    for (int col = 0; col < weeks; ++col) {
        for (int row = 0; row < 7; ++row) {
            // Days between this cell and today. If today is a Wednesday, todayRow is 2, and the
            // last column gives 2, 1 and 0 for Monday to Wednesday, then -1 for Thursday, which is
            // in the future and left blank.
            const int daysBack = (weeks - 1 - col) * 7 + (todayRow - row);
            if (daysBack < 0 || daysBack >= ReviewStatistics::kYearDays) continue;
            const int count =
                stats_.reviewsPerDay[size_t(ReviewStatistics::kYearDays - 1 - daysBack)];
            p.fillRect(QRect(left + col * step, top + row * step, cell, cell), shade(count));
            // Month names are decided on the Monday cells, so a name stands above the first column
            // whose Monday falls in that month.
            if (row == 0) {
                const QDate d = today.addDays(-daysBack);
                if (d.month() != lastMonth) {
                    // The first column gets a name only if its Monday is within the first seven
                    // days of the month. Otherwise the next month's name could follow after a
                    // column or two, and a 40-pixel label would overlap it at 14 pixels a column.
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
    // Also the label of the top of the axis; at least 1, so that an empty forecast has flat bars
    // instead of a division by zero.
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
        // The busiest day fills the plot's 170 pixels; with a maximum of 20, a day with 5 words
        // gets 42.5.
        const double h = double(plot.height()) * n / maxCount;
        const QRectF bar(plot.left() + i * slot + slot * 0.15, plot.bottom() - h, slot * 0.7, h);
        p.fillRect(bar, i == 0 ? ctx.skin.accentColor() : ctx.skin.shadowColor());
        // A label on every fifth day, reaching 10 pixels past its slot on both sides, because a
        // slot is too narrow for the word used for today.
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
    // Twenty lessons share 368 pixels, so a slot is 18.4 wide; the bar takes 70% of it, with 15%
    // left free on each side.
    const double slot = double(plot.width()) / 20;
    for (int lesson = 1; lesson <= 20; ++lesson) {
        const int words = stats_.lessonWords[size_t(lesson)];
        const double share = words ? double(stats_.lessonMastered[size_t(lesson)]) / words : 0;
        const double x = plot.left() + (lesson - 1) * slot + slot * 0.15;
        // The full-height track shows where 100% lies. A lesson with no words and one with none
        // mastered both show the bare track.
        p.fillRect(QRectF(x, plot.top(), slot * 0.7, plot.height()), track);
        const double h = plot.height() * share;
        p.fillRect(QRectF(x, plot.bottom() - h, slot * 0.7, h), ctx.skin.shadowColor());
        p.setPen(ctx.skin.textColor());
        p.drawText(QRectF(plot.left() + (lesson - 1) * slot, plot.bottom() + 4, slot, 16),
                   Qt::AlignCenter, QString::number(lesson));
    }
}

}  // namespace velaro
