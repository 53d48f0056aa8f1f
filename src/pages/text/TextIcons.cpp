/*
 * Draws the play, pause, stop, step and full-screen symbols as vector shapes, sharp at whatever
 * size Qt asks for. textIcon wraps an engine in a QIcon. Qt then calls the engine's paint or one
 * of its pixmap functions, and all of them end in paintIcon. An engine holds only its symbol and
 * colour, so it can be copied freely.
 */
#include "TextIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace velaro {

namespace {

// Draws on a 16-unit grid scaled into the rectangle.
void paintIcon(QPainter& p, TextIcon icon, const QRectF& rect, QColor colour) {
    // The symbol stays square and centred: in a 48 x 32 rectangle the side is 32, the origin moves
    // to (8, 0) and one grid unit is 2 pixels.
    const qreal side = qMin(rect.width(), rect.height());
    // The painter may belong to the caller, so its transform, pen and brush are put back at the
    // end.
    p.save();
    p.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    p.scale(side / 16.0, side / 16.0);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const auto triangle = [&p](QPointF a, QPointF b, QPointF c) {
        QPainterPath path;
        path.moveTo(a);
        path.lineTo(b);
        path.lineTo(c);
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (icon) {
        case TextIcon::Play:
            triangle({4, 2}, {14, 8}, {4, 14});
            break;
        case TextIcon::Pause:
            p.drawRoundedRect(QRectF(3.5, 2.5, 3.5, 11), 0.8, 0.8);
            p.drawRoundedRect(QRectF(9, 2.5, 3.5, 11), 0.8, 0.8);
            break;
        case TextIcon::Stop:
            p.drawRoundedRect(QRectF(3, 3, 10, 10), 1.2, 1.2);
            break;
        case TextIcon::Previous:
            p.drawRect(QRectF(2.5, 3, 2, 10));
            triangle({13.5, 3}, {5, 8}, {13.5, 13});
            break;
        case TextIcon::Next:
            p.drawRect(QRectF(11.5, 3, 2, 10));
            triangle({2.5, 3}, {11, 8}, {2.5, 13});
            break;
        case TextIcon::FullScreen: {
            // The only symbol drawn with lines. The pen width is in grid units too, so 1.6 becomes
            // 3.2 pixels at a side of 32.
            QPen pen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF({QPointF(2, 6), QPointF(2, 2), QPointF(6, 2)}));
            p.drawPolyline(QPolygonF({QPointF(10, 2), QPointF(14, 2), QPointF(14, 6)}));
            p.drawPolyline(QPolygonF({QPointF(14, 10), QPointF(14, 14), QPointF(10, 14)}));
            p.drawPolyline(QPolygonF({QPointF(6, 14), QPointF(2, 14), QPointF(2, 10)}));
            break;
        }
    }
    p.restore();
}

class TextIconEngine final : public QIconEngine {
public:
    TextIconEngine(TextIcon icon, QColor colour) : icon_(icon), colour_(colour) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        QColor c = colour_;
        // A disabled icon turns to a half-transparent grey of matching brightness; pure red, for
        // example, gives 87. The other modes keep the colour.
        if (mode == QIcon::Disabled) {
            const int grey = qGray(c.rgb());
            c = QColor(grey, grey, grey, 110);
        }
        paintIcon(*painter, icon_, rect, c);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        // A new QPixmap has undefined contents, and paint covers only the symbol itself.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // A size of 16 x 16 at scale 2 is drawn with 32 x 32 pixels and marked with ratio 2, so it
        // still takes up 16 x 16 on screen.
        QPixmap pm = pixmap(size * scale, mode, state);
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    QIconEngine* clone() const override { return new TextIconEngine(icon_, colour_); }

private:
    TextIcon icon_;
    QColor colour_;
};

}  // namespace

QIcon textIcon(TextIcon icon, QColor colour) {
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new TextIconEngine(icon, colour));
}

}  // namespace velaro
