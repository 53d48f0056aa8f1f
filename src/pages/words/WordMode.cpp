// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WordMode.h"

#include "Geometry.h"
#include "PageKit.h"
#include "WordQueue.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velaro {

// The widget becomes a child of the host's modePages(), which therefore must exist before a mode
// is built and deletes it by Qt parentage. The host's context and queue are kept as references
// taken once here, so both have to outlive the mode.
WordMode::WordMode(WordModeHost& owner, const char* objectName)
    : QWidget(owner.modePages()), page(owner), ctx(owner.context()), queue(owner.queue()) {
    setObjectName(QLatin1String(objectName));
}

QFrame* whitePanel(QWidget* parent, const char* name) {
    auto* f = named(new QFrame(parent), name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    // palette() gives a const reference, so a copy is changed and set back. Only the Window role
    // differs, the one auto-fill paints the background with.
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, QColor(0xFB, 0xFC, 0xFE));
    f->setPalette(pal);
    return f;
}

// Installs a layout on the band, so call it once per band: Qt refuses a second layout on the same
// widget.
QLabel* bandLabel(QFrame* band, const char* name, const QFont& font, const QString& colour) {
    auto* l = named(new QLabel(band), name);
    l->setFont(font);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    auto* layout = new QVBoxLayout(band);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(l);
    return l;
}

WordBands::WordBands(QWidget* parent, const char* name, const char* topName, const char* middleName,
                     const char* bottomName)
    : QFrame(parent) {
    setObjectName(QLatin1String(name));
    top = named(new QFrame(this), topName);
    middle = named(new QFrame(this), middleName);
    bottom = named(new QFrame(this), bottomName);
}

void WordBands::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const int w = width(), h = height();
    // Only the outer bands are rounded; the middle takes what is left, so the three always add up
    // to the height. At height 101, 35.35 gives bands of 35, a middle of 31, and a bottom starting
    // at 66.
    const int band = roundHalfEven(h * 0.35);
    top->setGeometry(0, 0, w, band);
    middle->setGeometry(0, band, w, qMax(0, h - 2 * band));
    bottom->setGeometry(0, h - band, w, band);
}

QPixmap markPixmap(bool right, int size) {
    QPixmap pm(size, size);
    // A new pixmap holds undefined pixels until it is filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A qreal, so the pen width s / 8 keeps its fraction: size 20 gives 2.5, not 2. The points are
    // fractions of the size, inset far enough that the round caps are not cut off.
    const qreal s = size;
    if (right) {
        p.setPen(QPen(QColor(0x2E, 0x9A, 0x3E), s / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(s * 0.18, s * 0.52), QPointF(s * 0.42, s * 0.76),
                                  QPointF(s * 0.84, s * 0.24)}));
    } else {
        p.setPen(QPen(QColor(0xD0, 0x30, 0x30), s / 8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.22, s * 0.22), QPointF(s * 0.78, s * 0.78));
        p.drawLine(QPointF(s * 0.78, s * 0.22), QPointF(s * 0.22, s * 0.78));
    }
    return pm;
}

}  // namespace velaro
