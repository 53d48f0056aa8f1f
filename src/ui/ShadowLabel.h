// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A title label that draws its text over a soft shadow in a colour of its own (the home page
// title; the shadow colour follows the skin's tint).
#pragma once

#include <QColor>
#include <QLabel>

namespace velaro {

class ShadowLabel : public QLabel {
    Q_OBJECT
public:
    explicit ShadowLabel(QWidget* parent = nullptr);

    QColor shadowColor() const { return shadow_; }
    void setShadowColor(QColor c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor shadow_{0x36, 0x85, 0xFC};
};

}  // namespace velaro
