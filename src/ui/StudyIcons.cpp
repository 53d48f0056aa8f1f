// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StudyIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace velaro {

namespace {

// Draws on a 16-unit grid scaled into the rectangle.
void paintIcon(QPainter& p, StudyIcon icon, const QRectF& rect, QColor colour) {
    // The icon goes into the largest centred square, so it keeps its proportions in any rectangle:
    // 32 by 16 gives a side of 16 and moves the origin 8 to the right.
    const qreal side = qMin(rect.width(), rect.height());
    p.save();
    p.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    // From here on coordinates and pen widths are grid units: in a 32 pixel square the scale is 2
    // and a pen of 1.6 draws 3.2 pixels wide.
    p.scale(side / 16.0, side / 16.0);
    p.setRenderHint(QPainter::Antialiasing);
    // Filled shapes without an outline are the default. The cases that draw lines must set a pen
    // of their own, or nothing would show.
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
        case StudyIcon::Play:
            triangle({4, 2}, {14, 8}, {4, 14});
            break;
        case StudyIcon::Pause:
            p.drawRoundedRect(QRectF(3.5, 2.5, 3.5, 11), 0.8, 0.8);
            p.drawRoundedRect(QRectF(9, 2.5, 3.5, 11), 0.8, 0.8);
            break;
        case StudyIcon::Stop:
            p.drawRoundedRect(QRectF(3, 3, 10, 10), 1.2, 1.2);
            break;
        case StudyIcon::Previous:
            p.drawRect(QRectF(2.5, 3, 2, 10));
            triangle({13.5, 3}, {5, 8}, {13.5, 13});
            break;
        case StudyIcon::Next:
            p.drawRect(QRectF(11.5, 3, 2, 10));
            triangle({2.5, 3}, {11, 8}, {2.5, 13});
            break;
        case StudyIcon::FullScreen: {
            QPen pen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // Each corner bracket is one line of three points with the bend in the middle,
            // reaching 4 units along both sides, here from (2, 6) over (2, 2) to (6, 2).
            p.drawPolyline(QPolygonF({QPointF(2, 6), QPointF(2, 2), QPointF(6, 2)}));
            p.drawPolyline(QPolygonF({QPointF(10, 2), QPointF(14, 2), QPointF(14, 6)}));
            p.drawPolyline(QPolygonF({QPointF(14, 10), QPointF(14, 14), QPointF(10, 14)}));
            p.drawPolyline(QPolygonF({QPointF(6, 14), QPointF(2, 14), QPointF(2, 10)}));
            break;
        }
        case StudyIcon::Record:
            p.setBrush(QColor(0xC8, 0x32, 0x32));
            p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
            break;
        case StudyIcon::Listen: {
            QPainterPath body;
            body.moveTo(2, 6);
            body.lineTo(5, 6);
            body.lineTo(9, 2.5);
            body.lineTo(9, 13.5);
            body.lineTo(5, 10);
            body.lineTo(2, 10);
            body.closeSubpath();
            p.drawPath(body);
            QPen pen(colour, 1.3, Qt::SolidLine, Qt::RoundCap);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // QPainter counts arc angles in sixteenths of a degree, anticlockwise from three
            // o'clock. Starting at -60 and spanning 120 ends at +60, so both sound waves bulge to
            // the right, away from the loudspeaker.
            p.drawArc(QRectF(7.5, 5, 5, 6), -60 * 16, 120 * 16);
            p.drawArc(QRectF(7, 2.5, 8, 11), -60 * 16, 120 * 16);
            break;
        }
        case StudyIcon::Right: {
            QPen pen(QColor(0x2E, 0x8B, 0x3E), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
            break;
        }
        case StudyIcon::Wrong: {
            QPen pen(QColor(0xC8, 0x32, 0x32), 2.2, Qt::SolidLine, Qt::RoundCap);
            p.setPen(pen);
            p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
            p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
            break;
        }
    }
    // The painter may belong to the caller, who gets it back without the shift, scale, pen and
    // brush set here.
    p.restore();
}

// Keeps only the icon and its colour and draws afresh for each request. paint() does the drawing;
// pixmap() calls it on an empty pixmap, and scaledPixmap() goes through pixmap().
class StudyIconEngine final : public QIconEngine {
public:
    StudyIconEngine(StudyIcon icon, QColor colour) : icon_(icon), colour_(colour) {}

    // The on/off state is ignored, so a checked button shows the same icon; of the modes, only
    // Disabled changes the colour passed on.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        QColor c = colour_;
        if (mode == QIcon::Disabled) {
            // qGray() weighs the channels by brightness: the default colour (46, 92, 138) becomes
            // 83. The alpha of 110 out of 255 then lets the background show through.
            const int grey = qGray(c.rgb());
            c = QColor(grey, grey, grey, 110);
        }
        paintIcon(*painter, icon_, rect, c);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        // A new QPixmap has undefined content, and the icon covers only part of it.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // A size of 16 at scale 2 is drawn with 32 real pixels; the ratio set next makes it take
        // up 16 logical pixels again, only sharper.
        QPixmap pm = pixmap(size * scale, mode, state);
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    QIconEngine* clone() const override { return new StudyIconEngine(icon_, colour_); }

private:
    StudyIcon icon_;
    QColor colour_;
};

}  // namespace

// The QIcon takes ownership of the engine, so nothing here deletes it.
QIcon studyIcon(StudyIcon icon, QColor colour) {
    return QIcon(new StudyIconEngine(icon, colour));
}

QColor modePictureColour(int picture) {
    switch (picture) {
        case 1:
            return QColor(0xE8, 0x8A, 0x1A);
        case 2:
            return QColor(0x3C, 0x9A, 0x4A);
        // Picture 0 and any value outside 1 and 2 get the normal colour.
        default:
            return QColor(0x8A, 0xA4, 0xC0);
    }
}

}  // namespace velaro
