// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window "学习统计": words learned of the course, words due today, the current
// streak, true retention over 30 days against the desired one, a year of reviews per day as a
// calendar, the due words of the next 30 days as bars and the mastery of each lesson. Drawn with
// QPainter in the skin's colours; opened modally from the navigation bar.
#pragma once

#include "ReviewStatistics.h"

#include <QDialog>

class QPushButton;

namespace velaro {

class AppContext;

class TStatisticsForm : public QDialog {
    Q_OBJECT
public:
    explicit TStatisticsForm(AppContext& ctx, QWidget* parent = nullptr);

    QPushButton* CloseButton = nullptr;  // 关 闭

    // Reads the log and the cards again (each showing).
    void refresh();
    const ReviewStatistics& statistics() const { return stats_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintTiles(QPainter& p);
    void paintCalendar(QPainter& p, const QRect& area);
    void paintForecast(QPainter& p, const QRect& area);
    void paintMastery(QPainter& p, const QRect& area);

    AppContext& ctx;
    ReviewStatistics stats_;
};

}  // namespace velaro
