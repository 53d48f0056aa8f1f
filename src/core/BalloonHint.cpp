// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BalloonHint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace velaro {

// Sizes a balloon window to its wrapped text, paints it, and closes it on a click or a timeout.
// The constructor sets font and size before position and mask, because the geometry helpers read
// the current widget size. bodyRect() gives the box without the arrow and shape() joins the arrow
// to it; the mask and paintEvent() both build on these two, so a change of geometry reaches both.
// Closing also deletes the object.
BalloonHint::BalloonHint(const QString& title, const QString& text, QPoint target,
                         BalloonDirection direction, int timeoutMs, QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      title_(title),
      text_(text),
      direction_(direction) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    QFont bold = f;
    bold.setBold(true);
    const QFontMetrics fm(f), fb(bold);
    // The text wraps at 300 pixels, but the rectangle returned is the space it really takes, so a
    // short hint gets a narrow balloon.
    const QRect textRect = fm.boundingRect(QRect(0, 0, 300, 1000), Qt::TextWordWrap, text_);
    // The wider of title and text counts: a text 200 wide under a title 80 wide gives 224. The
    // extra 24 and 20 pixels must cover the margins paintEvent() takes off and its gap below the
    // title.
    const int w = std::max(textRect.width(), fb.horizontalAdvance(title_)) + 24;
    const int h = fb.height() + textRect.height() + 20;
    const bool vertical =
        direction_ == BalloonDirection::Up || direction_ == BalloonDirection::Down;
    resize(w + (vertical ? 0 : kArrow), h + (vertical ? kArrow : 0));
    // The arrow tip sits on the target; "Up" means the balloon lies below the target.
    QPoint topLeft;
    // The offsets 20 and 16 match the tip coordinates in shape(), so change them together. Down
    // and Right read height() and width(), which is why the resize comes first.
    switch (direction_) {
        case BalloonDirection::Up:
            topLeft = target - QPoint(20, 0);
            break;
        case BalloonDirection::Down:
            topLeft = target - QPoint(20, height());
            break;
        case BalloonDirection::Left:
            topLeft = target - QPoint(0, 16);
            break;
        case BalloonDirection::Right:
            topLeft = target - QPoint(width(), 16);
            break;
    }
    move(topLeft);
    // Without a compositing window manager a translucent window shows black corners; the mask
    // keeps the balloon's own shape on every desktop.
    setMask(QRegion(shape().toFillPolygon().toPolygon()).united(QRegion(bodyRect().toRect())));
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::close);
    // With a timeout of zero or less no timer starts, and the balloon stays until it is clicked or
    // closed by its creator.
    if (timeoutMs > 0) timer_.start(timeoutMs);
}

QRectF BalloonHint::bodyRect() const {
    // The inset of one pixel leaves room for the outline pen at the window edge.
    QRectF body = rect().adjusted(1, 1, -1, -1);
    switch (direction_) {
        case BalloonDirection::Up:
            body.setTop(body.top() + kArrow);
            break;
        case BalloonDirection::Down:
            body.setBottom(body.bottom() - kArrow);
            break;
        case BalloonDirection::Left:
            body.setLeft(body.left() + kArrow);
            break;
        case BalloonDirection::Right:
            body.setRight(body.right() - kArrow);
            break;
    }
    return body;
}

QPainterPath BalloonHint::shape() const {
    const QRectF body = bodyRect();
    QPolygonF arrow;
    switch (direction_) {
        case BalloonDirection::Up:
            // The arrow's base reaches one pixel into the body, here y = 14 against a body top of
            // 13, so that united() yields a single outline with no line across the joint.
            arrow = QPolygonF({QPointF(20, 1), QPointF(14, kArrow + 2), QPointF(30, kArrow + 2)});
            break;
        case BalloonDirection::Down:
            arrow = QPolygonF({QPointF(20, height() - 1), QPointF(14, body.bottom() - 1),
                               QPointF(30, body.bottom() - 1)});
            break;
        case BalloonDirection::Left:
            arrow = QPolygonF({QPointF(1, 16), QPointF(kArrow + 2, 10), QPointF(kArrow + 2, 24)});
            break;
        case BalloonDirection::Right:
            arrow = QPolygonF({QPointF(width() - 1, 16), QPointF(body.right() - 1, 10),
                               QPointF(body.right() - 1, 24)});
            break;
    }
    QPainterPath path, tip;
    path.addRoundedRect(body, 6, 6);
    tip.addPolygon(arrow);
    return path.united(tip);
}

void BalloonHint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = bodyRect();
    const QPainterPath path = shape();
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(QColor(0xFF, 0xFF, 0xE1));
    p.drawPath(path);
    QFont bold = font();
    bold.setBold(true);
    const QRect inner = body.toRect().adjusted(10, 6, -10, -6);
    p.setPen(Qt::black);
    p.setFont(bold);
    p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, title_);
    p.setFont(font());
    p.drawText(inner.adjusted(0, QFontMetrics(bold).height() + 2, 0, 0),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text_);
}

void BalloonHint::mousePressEvent(QMouseEvent*) {
    close();
}

}  // namespace velaro
