// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaveStrip.h"

#include <QPainter>

namespace velaro {

// Keeps one image, its offset and a marked stretch, and paints them inside a box frame. The
// setters only store values and ask for a repaint; paintEvent() then draws everything from that
// state, back to front: background, image, mark and frame.
WaveStrip::WaveStrip(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setLineWidth(1);
}

void WaveStrip::clear() {
    image_ = QImage();
    x_ = 0;
    markFrom_ = markTo_ = 0;
    update();
}

void WaveStrip::drawImage(const QImage& image, int x) {
    image_ = image;
    x_ = x;
    // The mark's columns refer to the previous image, so they go with it.
    markFrom_ = markTo_ = 0;
    update();
}

void WaveStrip::setMark(int from, int to) {
    markFrom_ = from;
    markTo_ = to;
    update();
}

void WaveStrip::clearMark() {
    setMark(0, 0);
}

void WaveStrip::setBackground(QColor colour) {
    background_ = colour;
    update();
}

void WaveStrip::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.fillRect(contentsRect(), background_);
        if (!image_.isNull()) {
            p.setClipRect(contentsRect());
            p.drawImage(QPoint(x_ + contentsRect().left(), contentsRect().top()), image_);
        }
        if (hasMark()) {
            // A warm band over the wave with firm edges, visible on every skin.
            const QRect r = contentsRect();
            // Marks 10 to 30 give a band 20 wide over columns 10 to 29, with the right edge line
            // on column 29.
            const QRect band(r.left() + markFrom_, r.top(), markTo_ - markFrom_, r.height());
            p.setClipRect(r);
            p.fillRect(band, QColor(235, 80, 40, 70));
            p.setPen(QColor(210, 50, 20));
            p.drawLine(band.topLeft(), band.bottomLeft());
            p.drawLine(band.topRight(), band.bottomRight());
        }
    }
    // The base class opens its own painter, so the block above must have ended ours first.
    QFrame::paintEvent(event);
}

}  // namespace velaro
