// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window "学习统计": words learned of the course, words due today, the current
// streak, true retention over 30 days against the desired one, a year of reviews per day as a
// calendar, the due words of the next 30 days as bars, the mastery of each lesson, and the
// memory model: whose parameters schedule the learner, how well they and the defaults predicted
// his latest reviews, and predicted against actual recall as a plot. Drawn with QPainter in the
// skin's colours; each card and chart is also a child widget whose accessible name and
// description carry its figures for screen readers. Opened modally from the navigation bar.
#pragma once

#include "ParameterFit.h"
#include "ReviewStatistics.h"

#include <QDialog>
#include <QStringList>
#include <optional>

class QPushButton;

namespace velaro {

class AppContext;

class TStatisticsForm : public QDialog {
    Q_OBJECT
public:
    explicit TStatisticsForm(AppContext& ctx, QWidget* parent = nullptr);

    QPushButton* CloseButton = nullptr;  // 关 闭
    // The regions a screen reader sees: the four cards, the calendar, the forecast, the lessons'
    // mastery, the memory model panel and its plot.
    QWidget* DueCard = nullptr;
    QWidget* LearnedCard = nullptr;
    QWidget* StreakCard = nullptr;
    QWidget* RetentionCard = nullptr;
    QWidget* CalendarChart = nullptr;
    QWidget* ForecastChart = nullptr;
    QWidget* MasteryChart = nullptr;
    QWidget* ModelPanel = nullptr;
    QWidget* CalibrationChart = nullptr;

    // Reads the log and the cards again (each showing).
    void refresh();
    const ReviewStatistics& statistics() const { return stats_; }
    // The memory model panel's lines as painted.
    QStringList modelLines() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintTiles(QPainter& p);
    void paintCalendar(QPainter& p, const QRect& area);
    void paintForecast(QPainter& p, const QRect& area);
    void paintMastery(QPainter& p, const QRect& area);
    void paintModel(QPainter& p, const QRect& area);
    void paintCalibration(QPainter& p, const QRect& area);
    void describe();
    // The fit whose figures the panel shows: the adopted one, or else the latest.
    const FitRecord* shownFit() const;

    AppContext& ctx;
    ReviewStatistics stats_;
    CurrentParameters model_;
    std::optional<FitRecord> latestFit_;
    bool reset_ = false;  // the learner went back to the defaults after the latest fit
    int reviewCount_ = 0;
};

}  // namespace velaro
