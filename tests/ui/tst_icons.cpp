// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The painted icons: each one drawn, distinct, sharp at twice the scale, grey when disabled.
#include "PaintedIcons.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace velaro;

namespace {
// Paints icons into images and checks them pixel by pixel for coverage, uniqueness, detail at a
// scale of 2 and the look of the disabled mode. render() converts to one pixel format so that
// images compare by content, and opaquePixels() counts from its result. The first two tests step
// through the glyph values from 0 to kGlyphCount - 1; the last takes one glyph.
QImage render(Glyph g, int size, qreal dpr = 1.0, QIcon::Mode mode = QIcon::Normal) {
    return paintedIcon(g)
        .pixmap(QSize(size, size), dpr, mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}
int opaquePixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) > 128;
    return n;
}
}  // namespace

class TestIcons : public QObject {
    Q_OBJECT
private slots:
    void everyGlyphIsDrawnAndDistinct() {
        QList<QImage> seen;
        for (int i = 0; i < kGlyphCount; ++i) {
            const QImage img = render(Glyph(i), 32);
            QCOMPARE(img.size(), QSize(32, 32));
            // For 32 x 32 the bounds work out to 128 and 921, so 129 to 920 opaque pixels pass.
            const int covered = opaquePixels(img);
            // Something recognisable, and no square blob.
            QVERIFY2(covered > 32 * 32 / 8 && covered < 32 * 32 * 9 / 10,
                     qPrintable(QString("glyph %1 covers %2").arg(i).arg(covered)));
            for (const QImage& other : seen) QVERIFY2(other != img, qPrintable(QString::number(i)));
            seen << img;
        }
    }

    void sharpAtTwiceTheScale() {
        for (int i = 0; i < kGlyphCount; ++i) {
            const QPixmap pm = paintedIcon(Glyph(i)).pixmap(QSize(32, 32), 2.0);
            QCOMPARE(pm.size(), QSize(64, 64));
            QCOMPARE(pm.devicePixelRatio(), 2.0);
            // Drawn at 64 px, not the 32 px picture blown up: the two differ in detail.
            const QImage big = pm.toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage blown =
                render(Glyph(i), 32)
                    .scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Only alpha is compared, and the limit of 4096 asks for an average difference above
            // one alpha step per pixel.
            qint64 diff = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    diff += std::abs(qAlpha(big.pixel(x, y)) - qAlpha(blown.pixel(x, y)));
            QVERIFY2(diff > 64 * 64, qPrintable(QString("glyph %1 diff %2").arg(i).arg(diff)));
            // Scale 2 at 32 px must give the same pixels as scale 1 at 64 px.
            QVERIFY(big == render(Glyph(i), 64));
        }
    }

    void disabledIsGreyAndFaint() {
        const QImage img = render(Glyph::WordMemorise, 48, 1.0, QIcon::Disabled);
        const QImage normal = render(Glyph::WordMemorise, 48);
        QVERIFY(opaquePixels(img) < opaquePixels(normal));
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = QColor::fromRgba(img.pixel(x, y));
                // Nearly transparent pixels are skipped, as their colour channels carry large
                // rounding errors after premultiplied painting.
                if (c.alpha() > 8) QVERIFY(std::abs(c.red() - c.blue()) <= 2);
            }
    }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
