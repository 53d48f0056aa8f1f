// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShadowLabel.h"

#include <QPainter>
#include <QPainterPath>

namespace velaro {

// Draws the label's text as a filled outline three times: two translucent copies in the shadow
// colour, then the text itself on top. setShadowColor stores the colour and schedules a repaint,
// and paintEvent works out the position again from the current text, font and alignment, so
// nothing is kept between paints.
ShadowLabel::ShadowLabel(QWidget* parent) : QLabel(parent) {}

void ShadowLabel::setShadowColor(QColor c) {
    if (c == shadow_) return;
    shadow_ = c;
    update();
}

void ShadowLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect r = contentsRect();
    QPainterPath path;
    const QFontMetricsF fm(font());
    const qreal w = fm.horizontalAdvance(text());
    qreal x = r.left();
    if (alignment() & Qt::AlignHCenter)
        x = r.left() + (r.width() - w) / 2;
    else if (alignment() & Qt::AlignRight)
        x = r.right() - w;
    // addText places text by its baseline, hence the ascent: with r.top() 0, height 40, font
    // height 20 and ascent 16, y is 26.
    const qreal y = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
    path.addText(x, y, font(), text());
    // A soft drop shadow: a faint halo and a firmer copy, both offset down and right.
    QColor halo = shadow_;
    halo.setAlphaF(0.28f);
    p.setPen(QPen(halo, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(halo);
    p.drawPath(path.translated(3, 3));
    QColor firm = shadow_;
    firm.setAlphaF(0.75f);
    p.setPen(Qt::NoPen);
    p.setBrush(firm);
    p.drawPath(path.translated(2, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(foregroundRole()));
    p.drawPath(path);
}

}  // namespace velaro
