// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's status bar: the greeting, the five tint buttons (肤色), the time the program
// has run (Timer_JS, from Old_Time on the program's clock) and the home button 首页[12]. It shows
// and reports clicks; the main window applies them.
#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QToolButton;

namespace velaro {

class Clock;
class Timer;

class MainStatusBar : public QWidget {
    Q_OBJECT
public:
    MainStatusBar(Clock& clock, QWidget* parent);

    // Starts the running time at the clock's present tick.
    void startTime();
    // Shows the running time now and every 100 ms until stopTime.
    void showTime();
    void stopTime();

    QLabel* StatusPanels[5] = {};
    QToolButton* sSpeedButton10 = nullptr;
    QToolButton* sSpeedButton11 = nullptr;
    QToolButton* sSpeedButton12 = nullptr;
    QToolButton* sSpeedButton13 = nullptr;
    QToolButton* sSpeedButton14 = nullptr;
    QToolButton* FirstPage_SpeedButton = nullptr;
    Timer* Timer_JS = nullptr;
    qint64 Old_Time = 0;

signals:
    void tintChosen(int tint);
    void homeClicked();

protected:
    // Thin sunken separators between the panels, over the skin's background.
    void paintEvent(QPaintEvent*) override;
    // The panels side by side from the left, the last one reaching the right edge.
    void resizeEvent(QResizeEvent*) override;

private:
    void Timer_JSTimer();

    Clock& clock_;
    QList<int> widths_;
};

}  // namespace velaro
