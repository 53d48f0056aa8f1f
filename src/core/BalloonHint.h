// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A small rounded hint window with a title and a text that points at a screen position and
// closes itself after a time.
#pragma once

#include <QLabel>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>

#include "Dialogs.h"

namespace velaro {

class BalloonHint : public QWidget {
    Q_OBJECT
public:
    BalloonHint(const QString& title, const QString& text, QPoint target,
                BalloonDirection direction, int timeoutMs, QWidget* owner = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QRectF bodyRect() const;
    QPainterPath shape() const;

    QString title_;
    QString text_;
    BalloonDirection direction_;
    QTimer timer_;
    static constexpr int kArrow = 12;
};

}  // namespace velaro
