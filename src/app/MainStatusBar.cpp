// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainStatusBar.h"

#include "Clock.h"
#include "Skin.h"
#include "Utf8.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace velaro {

namespace {

// Builds a fixed-height strip whose five labels lie side by side, with the tint and home buttons
// placed over them at fixed coordinates. One list of panel widths, filled in the constructor,
// drives both the label layout and the painted separators, so the two agree. The running time is
// the difference between the clock's tick and a stored start tick, recomputed at every timer tick
// rather than counted up, so late ticks cause no drift. The start tick has to be set before the
// time is shown, or the difference counts from tick 0.
QString twoDigits(qint64 v) {
    QString s = QString::number(v);
    return s.size() < 2 ? QStringLiteral("0") + s : s;
}

}  // namespace

MainStatusBar::MainStatusBar(Clock& clock, QWidget* parent) : QWidget(parent), clock_(clock) {
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("sStatusBar1"));
    setFixedHeight(30);
    QFont sf = font();
    sf.setPixelSize(14);
    setFont(sf);
    // The button coordinates below are not derived from these widths. The second panel spans x 200
    // to 370 and holds the tint buttons (244 to 363); the fourth spans 500 to 580 and holds the
    // home button (504 to 572). Changing a width means moving the buttons too.
    const int widths[5] = {200, 170, 130, 80, 50};
    const Qt::Alignment aligns[5] = {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                     Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                     Qt::AlignLeft | Qt::AlignVCenter};
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setAlignment(aligns[i]);
        widths_ << widths[i];
        StatusPanels[i] = panel;
    }
    StatusPanels[0]->setText(S("欢迎使用Ortavo系列软件"));
    StatusPanels[1]->setText(S("肤色:"));

    // Addresses of the named members, so that the loop can fill each one by its index.
    QToolButton** tintButtons[5] = {&sSpeedButton10, &sSpeedButton11, &sSpeedButton12,
                                    &sSpeedButton13, &sSpeedButton14};
    static const char* const kTintNames[5] = {"蓝灰", "粉红", "翠绿", "紫色", "金黄"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("sSpeedButton%1").arg(10 + i));
        b->setText(S("●"));
        b->setToolTip(S("肤色"));
        // The tooltip is the same on the five buttons, so only the accessible name tells the tints
        // apart.
        b->setAccessibleName(S("肤色：") + S(kTintNames[i]));
        b->setGeometry(244 + 24 * i, 5, 23, 20);
        b->setProperty("velaroRole", QByteArray("skinButton"));
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        // The glyph of each button shows its tint.
        b->setStyleSheet(QStringLiteral("color: %1;").arg(Skin::tint(i)->glyph.name()));
        // The index is captured by value; it is the same one that chose the glyph colour from
        // Skin::tint.
        connect(b, &QToolButton::clicked, this, [this, i] { emit tintChosen(i); });
        *tintButtons[i] = b;
    }
    FirstPage_SpeedButton = new QToolButton(this);
    FirstPage_SpeedButton->setObjectName(QStringLiteral("FirstPage_SpeedButton"));
    FirstPage_SpeedButton->setText(S("首页[12]"));
    FirstPage_SpeedButton->setToolTip(S("返回首页（F12）"));
    FirstPage_SpeedButton->setGeometry(504, 4, 68, 22);
    FirstPage_SpeedButton->setFocusPolicy(Qt::NoFocus);
    FirstPage_SpeedButton->setCursor(Qt::PointingHandCursor);
    connect(FirstPage_SpeedButton, &QToolButton::clicked, this, &MainStatusBar::homeClicked);

    Timer_JS = new Timer(clock_, this);
    Timer_JS->setObjectName(QStringLiteral("Timer_JS"));
    Timer_JS->setInterval(100);
    connect(Timer_JS, &Timer::timeout, this, &MainStatusBar::Timer_JSTimer);
}

void MainStatusBar::startTime() {
    Old_Time = clock_.tickCount();
}

void MainStatusBar::showTime() {
    Timer_JSTimer();
    Timer_JS->start();
}

void MainStatusBar::stopTime() {
    Timer_JS->stop();
}

void MainStatusBar::Timer_JSTimer() {
    // Whole seconds, the rest cut off: 3725900 ms gives 3725 s, so h = 1, m = 125 / 60 = 2, x = 5,
    // shown as 01:02:05. Hours are not wrapped at 24.
    const qint64 s = (clock_.tickCount() - Old_Time) / 1000;
    const qint64 h = s / 3600;
    const qint64 m = (s % 3600) / 60;
    const qint64 x = (s % 3600) % 60;
    StatusPanels[2]->setText(S("时间［") + twoDigits(h) + QLatin1Char(':') + twoDigits(m) +
                             QLatin1Char(':') + twoDigits(x) + S("］"));
}

void MainStatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    int x = 0;
    // Stops before the last panel, which has no separator on its right; the lines fall at x 200,
    // 370, 500 and 580.
    for (int i = 0; i + 1 < widths_.size(); ++i) {
        x += widths_[i];
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(x - 1, 5, x - 1, height() - 5);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(x, 5, x, height() - 5);
    }
}

void MainStatusBar::resizeEvent(QResizeEvent*) {
    int x = 0;
    for (int i = 0; i < 5; ++i) {
        int w = widths_[i];
        // In a bar 800 wide the last panel starts at 580 and gets 220; in one 600 wide it keeps
        // its 50 and runs past the edge.
        if (i == 4) w = std::max(w, width() - x);
        StatusPanels[i]->setGeometry(x, 0, w, height());
        x += w;
    }
}

}  // namespace velaro
