// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PaintedIcons.h"

#include <QFont>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace velaro {

namespace {

namespace ink {
// The palette that the glyphs draw from, so a change here alters each icon using that colour.
// There are no separate colours for disabled icons: their grey is worked out from the finished
// pixels in GlyphIconEngine::scaledPixmap.
const QColor outline(0x23, 0x43, 0x5E);
const QColor blue(0x3A, 0x86, 0xC8);
const QColor lightBlue(0xC6, 0xE0, 0xF5);
const QColor orange(0xF2, 0x9A, 0x2E);
const QColor green(0x4C, 0xAF, 0x6A);
const QColor red(0xE0, 0x58, 0x4C);
const QColor yellow(0xF6, 0xC9, 0x45);
const QColor paper(0xFF, 0xFF, 0xFF);
const QColor grey(0x8A, 0x9B, 0xAA);
}  // namespace ink

constexpr qreal kStroke = 3.2;

// Round caps make a line run half its width past both end points, which matters when placing lines
// close to an edge.
QPen outlinePen(qreal width = kStroke, QColor c = ink::outline) {
    QPen pen(c, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Leaves the outline pen and the fill set on the painter. The Feedback glyph relies on this,
// drawing its flap with the pen left from here.
void roundedBox(QPainter& p, const QRectF& r, qreal radius, QColor fill) {
    p.setPen(outlinePen());
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

// Centres the text by the box of its ink, not by font metrics or baseline, so an accent or a
// descender counts towards the height that is centred. It leaves the painter without a pen, so an
// outlined shape drawn next must set one.
void textIn(QPainter& p, const QRectF& r, const QString& text, qreal pixelSize, QColor color,
            bool bold = true, const QString& family = QStringLiteral("DejaVu Sans")) {
    QFont f(family);
    // QFont takes whole pixels and refuses sizes below 1, hence the rounding and the lower bound.
    // The size is in grid units and is scaled later by the painter.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    // Hinting would fit the letter to the pixels of this small nominal size, and the distortion
    // would then be scaled up with the path.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Text as a path so that it scales with the painter like every other stroke.
    QPainterPath path;
    // The text starts at baseline (0, 0), so most of its outline has negative y. The translation
    // below moves the middle of that outline to the middle of r.
    path.addText(0, 0, f, text);
    const QRectF b = path.boundingRect();
    path.translate(r.center() - b.center());
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}

// Draws arcs of growing radius round one centre, opening to the right: with the defaults the radii
// are 10, 18, 26 and so on. QPainter counts arc angles in sixteenths of a degree, anticlockwise
// from three o'clock, so -45 with a span of 90 is the right-hand quarter.
void soundWaves(QPainter& p, QPointF centre, int count, QColor color, qreal start = 10,
                qreal step = 8) {
    p.setBrush(Qt::NoBrush);
    p.setPen(outlinePen(kStroke, color));
    for (int i = 0; i < count; ++i) {
        const qreal r = start + i * step;
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
}

// Everything is derived from body, but the holder and stand reach below it, so the caller must
// leave room. For the body (22, 5, 20, 32) the capsule ends at y 37 and the foot of the stand lies
// at 48.6. A corner radius of half the width gives the capsule its round ends.
void microphone(QPainter& p, QRectF body, QColor fill) {
    roundedBox(p, body, body.width() / 2, fill);
    // grille lines
    p.setPen(outlinePen(2.0, ink::paper));
    for (int i = 1; i <= 2; ++i) {
        const qreal y = body.top() + body.height() * i / 3.0;
        p.drawLine(QPointF(body.left() + 4, y), QPointF(body.right() - 4, y));
    }
    // holder and stand
    p.setPen(outlinePen());
    p.setBrush(Qt::NoBrush);
    const qreal cx = body.center().x();
    const qreal w = body.width() + 10;
    // Only the lower half of this ellipse is drawn, as a cradle 5 units wider than the body on
    // each side. Its lowest point is 0.6 - 0.55 = 0.05 of the body's height below the body.
    p.drawArc(QRectF(cx - w / 2, body.bottom() - body.height() * 0.55, w, body.height() * 0.6),
              180 * 16, 180 * 16);
    // The 0.05 follows from the two factors of the holder's arc above and must change with them.
    // The 2 units of gap are closed by the thickness of the two strokes.
    const qreal standTop = body.bottom() + body.height() * 0.05 + 2;
    p.drawLine(QPointF(cx, standTop), QPointF(cx, standTop + 8));
    p.drawLine(QPointF(cx - 8, standTop + 8), QPointF(cx + 8, standTop + 8));
}

// The text lines start 10 units below the top and are 7 apart, with no check that they fit: three
// lines need 24 units of height. With lines at 0 the card stays blank.
void card(QPainter& p, QRectF r, QColor fill, int lines) {
    roundedBox(p, r, 4, fill);
    p.setPen(outlinePen(2.4, ink::blue));
    for (int i = 0; i < lines; ++i) {
        const qreal y = r.top() + 10 + i * 7;
        // The last line stops 40% of the width short, like the end of a paragraph. On a card from
        // x 6 to 44 the full lines end at 37 and the last at 28.8.
        const qreal right = r.right() - (i == lines - 1 ? r.width() * 0.4 : 7);
        p.drawLine(QPointF(r.left() + 7, y), QPointF(right, y));
    }
}

// The angle is the direction the tip points in, measured clockwise on the screen because y grows
// downwards: 0 is right and 90 is down. This is the opposite sense to drawArc's angles. The two
// rear corners lie 0.5 radian to either side of the axis, 1.3 times size from the tip.
void arrowHead(QPainter& p, QPointF tip, qreal angleDeg, QColor color, qreal size = 7) {
    const qreal a = angleDeg * M_PI / 180.0;
    QPolygonF tri;
    tri << tip << tip - QPointF(std::cos(a - 0.5) * size * 1.3, std::sin(a - 0.5) * size * 1.3)
        << tip - QPointF(std::cos(a + 0.5) * size * 1.3, std::sin(a + 0.5) * size * 1.3);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(tri);
}

// Two arcs of 140 degrees with gaps between them, each with a head at its clockwise end. r must be
// square, since the heads are placed with a radius taken from its width alone.
void circularArrows(QPainter& p, QRectF r, QColor color) {
    p.setBrush(Qt::NoBrush);
    p.setPen(outlinePen(3.6, color));
    p.drawArc(r, 20 * 16, 140 * 16);
    p.drawArc(r, 200 * 16, 140 * 16);
    const QPointF c = r.center();
    const qreal rad = r.width() / 2;
    // Converts an angle in drawArc's anticlockwise sense into a point on the circle; the sine is
    // subtracted because y grows downwards.
    auto at = [&](qreal deg) {
        const qreal a = deg * M_PI / 180.0;
        return QPointF(c.x() + rad * std::cos(a), c.y() - rad * std::sin(a));
    };
    // The heads point down on the right and up on the left, so both turn clockwise. Their
    // directions differ by 180 degrees, which keeps the figure the same after a half turn.
    arrowHead(p, at(20), 110, color, 5);
    arrowHead(p, at(200), -70, color, 5);
}

// Draws in the 64-unit square that paintGlyph sets up. Later shapes cover earlier ones, so the
// order within a case is part of the picture. There is no default branch: a new Glyph value draws
// nothing until it has a case here, and compilers can warn about the missing one.
void drawGlyph(QPainter& p, Glyph g) {
    switch (g) {
        case Glyph::PronunciationGroup: {
            QPainterPath bubble;
            bubble.addRoundedRect(QRectF(5, 9, 40, 32), 10, 10);
            QPolygonF tail;
            tail << QPointF(14, 38) << QPointF(10, 52) << QPointF(26, 40);
            // The tail overlaps the bubble, and uniting the two gives a single outline. Drawn
            // separately, a line would cross the place where they join.
            bubble = bubble.united([&] {
                QPainterPath t;
                t.addPolygon(tail);
                return t;
            }());
            p.setPen(outlinePen());
            p.setBrush(ink::blue);
            p.drawPath(bubble);
            textIn(p, QRectF(5, 9, 40, 32), QStringLiteral("ã"), 24, ink::paper);
            soundWaves(p, QPointF(46, 25), 2, ink::orange, 7, 7);
            break;
        }
        case Glyph::WordsTextsGroup: {
            // The two pages mirror each other about x = 32: an x on the left becomes 64 - x on the
            // right, such as 13 and 51. A change to one curve needs the same change in the other.
            QPainterPath left, right;
            left.moveTo(32, 16);
            left.cubicTo(24, 11, 13, 11, 5, 14);
            left.lineTo(5, 52);
            left.cubicTo(13, 49, 24, 49, 32, 54);
            left.closeSubpath();
            right.moveTo(32, 16);
            right.cubicTo(40, 11, 51, 11, 59, 14);
            right.lineTo(59, 52);
            right.cubicTo(51, 49, 40, 49, 32, 54);
            right.closeSubpath();
            p.setPen(outlinePen());
            p.setBrush(ink::paper);
            p.drawPath(left);
            p.setBrush(ink::lightBlue);
            p.drawPath(right);
            p.setPen(outlinePen(2.4, ink::blue));
            for (int i = 0; i < 4; ++i) {
                const qreal y = 22 + i * 7;
                p.drawLine(QPointF(11, y), QPointF(26, y + 1));
                p.drawLine(QPointF(38, y + 1), QPointF(53, y));
            }
            break;
        }
        case Glyph::VoiceGrammarGroup:
            microphone(p, QRectF(22, 5, 20, 32), ink::orange);
            break;
        case Glyph::SettingsGroup:
        case Glyph::Settings: {
            // Both settings glyphs share this case. The sliders leave the switch through their own
            // break, so the gear below is drawn for SettingsGroup alone.
            if (g == Glyph::Settings) {
                // three sliders
                p.setPen(outlinePen(3.6, ink::grey));
                for (int i = 0; i < 3; ++i) {
                    const qreal y = 16 + i * 16;
                    p.drawLine(QPointF(8, y), QPointF(56, y));
                }
                // Positions of the handles along the three tracks at y 16, 32 and 48. The handles
                // are drawn after the tracks so that they cover the line beneath them.
                const qreal knobs[3] = {20, 42, 30};
                const QColor colors[3] = {ink::blue, ink::orange, ink::green};
                for (int i = 0; i < 3; ++i) {
                    p.setPen(outlinePen());
                    p.setBrush(colors[i]);
                    p.drawRoundedRect(QRectF(knobs[i] - 5, 16 + i * 16 - 7, 10, 14), 3, 3);
                }
                break;
            }
            QPainterPath gear;
            const QPointF c(32, 32);
            const int teeth = 8;
            // Sixteen steps of 22.5 degrees alternate between tooth tops at radius 27 and gaps at
            // radius 20. Each flat spans 8 degrees either side of its middle: the first tooth runs
            // from -8 to 8 and the next gap from 14.5 to 30.5, and the 6.5 degrees between them
            // form the sloping flank.
            for (int i = 0; i < teeth * 2; ++i) {
                const qreal a0 = (i * 180.0 / teeth - 8) * M_PI / 180.0;
                const qreal a1 = (i * 180.0 / teeth + 8) * M_PI / 180.0;
                const qreal r = (i % 2 == 0) ? 27 : 20;
                const QPointF p0 = c + QPointF(std::cos(a0) * r, std::sin(a0) * r);
                const QPointF p1 = c + QPointF(std::cos(a1) * r, std::sin(a1) * r);
                if (i == 0)
                    gear.moveTo(p0);
                else
                    gear.lineTo(p0);
                gear.lineTo(p1);
            }
            gear.closeSubpath();
            QPainterPath hole;
            hole.addEllipse(c, 8, 8);
            p.setPen(outlinePen());
            p.setBrush(ink::grey);
            p.drawPath(gear.subtracted(hole));
            p.setBrush(ink::lightBlue);
            p.drawEllipse(c, 8, 8);
            break;
        }
        case Glyph::HelpGroup:
            p.setPen(outlinePen());
            p.setBrush(ink::blue);
            p.drawEllipse(QRectF(6, 6, 52, 52));
            textIn(p, QRectF(6, 6, 52, 52), QStringLiteral("?"), 38, ink::paper);
            break;
        case Glyph::PortugueseSounds: {
            QPolygonF speaker;
            speaker << QPointF(8, 24) << QPointF(18, 24) << QPointF(32, 12) << QPointF(32, 52)
                    << QPointF(18, 40) << QPointF(8, 40);
            p.setPen(outlinePen());
            p.setBrush(ink::blue);
            p.drawPolygon(speaker);
            // The waves are centred just beyond the speaker's front edge at x = 32. Their radii of
            // 8, 16 and 24 reach x 57, which leaves room for the stroke inside the grid.
            soundWaves(p, QPointF(33, 32), 3, ink::orange, 8, 8);
            break;
        }
        case Glyph::Alphabet:
            roundedBox(p, QRectF(6, 8, 52, 48), 9, ink::paper);
            textIn(p, QRectF(6, 8, 30, 48), QStringLiteral("A"), 30, ink::blue);
            // This box is centred at y 36 and the capital's at 32. As textIn centres by ink, a
            // shared centre would leave the foot of the smaller letter hanging above that of the
            // capital.
            textIn(p, QRectF(30, 16, 26, 40), QStringLiteral("a"), 24, ink::orange);
            break;
        case Glyph::Phonetics:
            roundedBox(p, QRectF(6, 8, 52, 48), 9, ink::paper);
            textIn(p, QRectF(6, 8, 52, 48), QStringLiteral("/ɐ̃/"), 24, ink::blue, true,
                   QStringLiteral("DejaVu Sans"));
            break;
        case Glyph::MinimalPairs:
            // Two sounds side by side, the one heard marked.
            roundedBox(p, QRectF(3, 14, 28, 36), 7, ink::paper);
            roundedBox(p, QRectF(33, 14, 28, 36), 7, ink::lightBlue);
            textIn(p, QRectF(3, 14, 28, 36), QStringLiteral("p"), 22, ink::blue, true,
                   QStringLiteral("DejaVu Sans"));
            textIn(p, QRectF(33, 14, 28, 36), QStringLiteral("b"), 22, ink::blue, true,
                   QStringLiteral("DejaVu Sans"));
            break;
        case Glyph::WordMemorise: {
            // The rear card is drawn in coordinates turned by 8 degrees about the grid's centre.
            // They must be restored before the front card and the star, whose positions are plain
            // grid units.
            p.save();
            p.translate(32, 32);
            p.rotate(-8);
            card(p, QRectF(-24, -20, 40, 34), ink::lightBlue, 0);
            p.restore();
            card(p, QRectF(14, 18, 40, 34), ink::paper, 3);
            // star
            QPolygonF star;
            // Ten corners 36 degrees apart, alternating between the points at radius 11 and the
            // notches at 4.6. Starting at -90 degrees puts the first point straight up, at (49,
            // 4).
            for (int i = 0; i < 10; ++i) {
                const qreal r = (i % 2 == 0) ? 11 : 4.6;
                const qreal a = (-90 + i * 36) * M_PI / 180.0;
                star << QPointF(49 + r * std::cos(a), 15 + r * std::sin(a));
            }
            p.setPen(outlinePen(2.2));
            p.setBrush(ink::yellow);
            p.drawPolygon(star);
            break;
        }
        case Glyph::WordReview:
            card(p, QRectF(6, 10, 38, 34), ink::paper, 3);
            p.setPen(outlinePen());
            p.setBrush(ink::paper);
            // The white disc hides the corner of the card and its lines, so that the arrows, which
            // share its centre (44, 44), stand on a plain ground.
            p.drawEllipse(QRectF(30, 30, 28, 28));
            circularArrows(p, QRectF(36, 36, 16, 16), ink::green);
            break;
        case Glyph::MiniWords:
            roundedBox(p, QRectF(4, 18, 56, 28), 5, ink::paper);
            p.setPen(Qt::NoPen);
            p.setBrush(ink::blue);
            // Inset by 1.6, half of kStroke, from the box at (4, 18), so the band meets the inner
            // edge of the outline without painting over it.
            p.drawRoundedRect(QRectF(5.6, 19.6, 52.8, 7), 3, 3);
            p.setBrush(ink::orange);
            p.drawPolygon(QPolygonF({QPointF(11, 31), QPointF(11, 42), QPointF(20, 36.5)}));
            p.setPen(outlinePen(2.4, ink::blue));
            p.drawLine(QPointF(25, 33), QPointF(52, 33));
            p.drawLine(QPointF(25, 40), QPointF(44, 40));
            break;
        case Glyph::WordLinking: {
            const qreal ys[3] = {14, 32, 50};
            p.setPen(outlinePen(3.0, ink::grey));
            // The links go from left 1 to right 2, 2 to 3 and 3 to 1. They come before the dots,
            // which then cover the line ends.
            p.drawLine(QPointF(14, ys[0]), QPointF(50, ys[1]));
            p.drawLine(QPointF(14, ys[1]), QPointF(50, ys[2]));
            p.drawLine(QPointF(14, ys[2]), QPointF(50, ys[0]));
            for (qreal y : ys) {
                p.setPen(outlinePen(2.4));
                p.setBrush(ink::blue);
                p.drawEllipse(QPointF(12, y), 6.5, 6.5);
                p.setBrush(ink::orange);
                p.drawEllipse(QPointF(52, y), 6.5, 6.5);
            }
            break;
        }
        case Glyph::ReadText: {
            QPainterPath page;
            page.moveTo(12, 5);
            page.lineTo(42, 5);
            page.lineTo(54, 17);
            page.lineTo(54, 59);
            page.lineTo(12, 59);
            page.closeSubpath();
            p.setPen(outlinePen());
            p.setBrush(ink::paper);
            p.drawPath(page);
            p.setBrush(ink::lightBlue);
            // The fold fills the corner cut from the page, and its three points must match the cut
            // from (42, 5) to (54, 17).
            p.drawPolygon(QPolygonF({QPointF(42, 5), QPointF(42, 17), QPointF(54, 17)}));
            p.setPen(outlinePen(2.6, ink::blue));
            for (int i = 0; i < 5; ++i) {
                const qreal y = 24 + i * 7;
                p.drawLine(QPointF(19, y), QPointF(i == 4 ? 36 : 47, y));
            }
            p.setPen(outlinePen(2.6, ink::orange));
            p.drawLine(QPointF(19, 14), QPointF(34, 14));
            break;
        }
        case Glyph::Mp3Export: {
            p.setPen(outlinePen());
            p.setBrush(ink::lightBlue);
            p.drawEllipse(QRectF(4, 10, 44, 44));
            p.setBrush(ink::paper);
            p.drawEllipse(QPointF(26, 32), 6, 6);
            p.setPen(outlinePen(1.6, ink::blue));
            // The ring needs an empty brush: it is drawn after the small hub, and a filled circle
            // of radius 14 would hide it.
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(26, 32), 14, 14);
            // note
            p.setPen(outlinePen(3.4));
            p.drawLine(QPointF(54, 8), QPointF(54, 42));
            p.drawLine(QPointF(54, 8), QPointF(60, 14));
            p.setBrush(ink::orange);
            p.setPen(outlinePen(2.4));
            // The head of the note comes last so that it covers the foot of the stem, which ends
            // at (54, 42).
            p.drawEllipse(QPointF(48.5, 44), 7, 5.5);
            break;
        }
        case Glyph::FollowReading:
            microphone(p, QRectF(24, 6, 16, 27), ink::blue);
            p.setBrush(Qt::NoBrush);
            p.setPen(outlinePen(3.4, ink::green));
            // The left arc runs from 110 to 180 degrees and the right one from -70 to 0, so they
            // end at the far left and far right. The heads there point down and up, which makes
            // the pair turn anticlockwise.
            p.drawArc(QRectF(4, 4, 56, 56), 110 * 16, 70 * 16);
            p.drawArc(QRectF(4, 4, 56, 56), -70 * 16, 70 * 16);
            arrowHead(p, QPointF(4.5, 34), 95, ink::green, 5.5);
            arrowHead(p, QPointF(59.5, 30), -85, ink::green, 5.5);
            break;
        case Glyph::Grammar: {
            roundedBox(p, QRectF(10, 6, 36, 52), 4, ink::blue);
            p.setPen(Qt::NoPen);
            p.setBrush(ink::paper);
            p.drawRoundedRect(QRectF(20, 14, 20, 9), 2, 2);
            p.setPen(outlinePen(2.6));
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(6, 14 + i * 11), QPointF(13, 14 + i * 11));
            // pencil
            p.save();
            // The pencil is drawn upright round its own origin, then turned 35 degrees clockwise.
            // Its tip at (0, 15) lands near (37, 50) on the page. The restore below undoes both
            // steps.
            p.translate(46, 38);
            p.rotate(35);
            p.setPen(outlinePen(2.4));
            p.setBrush(ink::orange);
            p.drawRect(QRectF(-4.5, -20, 9, 26));
            p.setBrush(ink::paper);
            p.drawPolygon(QPolygonF({QPointF(-4.5, 6), QPointF(4.5, 6), QPointF(0, 15)}));
            p.restore();
            break;
        }
        case Glyph::Help: {
            p.setPen(outlinePen());
            p.setBrush(ink::paper);
            p.drawEllipse(QRectF(5, 5, 54, 54));
            p.setBrush(ink::red);
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 4; ++i) {
                QPainterPath seg;
                seg.moveTo(32, 32);
                // The wedges start at 20, 110, 200 and 290 degrees and are 50 wide. Unlike
                // drawArc, arcTo takes whole degrees. The rectangle is 1.6 smaller than the disc
                // on each side, which keeps the outline visible.
                seg.arcTo(QRectF(6.6, 6.6, 50.8, 50.8), 20 + i * 90, 50);
                seg.closeSubpath();
                p.drawPath(seg);
            }
            p.setPen(outlinePen());
            p.setBrush(ink::paper);
            // Covers the middle, where the four wedges meet, and leaves the coloured parts as a
            // ring.
            p.drawEllipse(QPointF(32, 32), 13, 13);
            textIn(p, QRectF(19, 19, 26, 26), QStringLiteral("?"), 20, ink::blue);
            break;
        }
        case Glyph::About:
            p.setPen(outlinePen());
            p.setBrush(ink::blue);
            p.drawEllipse(QRectF(6, 6, 52, 52));
            p.setPen(Qt::NoPen);
            p.setBrush(ink::paper);
            p.drawEllipse(QPointF(32, 19), 4.5, 4.5);
            p.drawRoundedRect(QRectF(27.5, 27, 9, 23), 3, 3);
            break;
        case Glyph::HomePage:
            p.setPen(outlinePen());
            p.setBrush(ink::blue);
            p.drawEllipse(QRectF(6, 6, 52, 52));
            p.setBrush(Qt::NoBrush);
            p.setPen(outlinePen(2.4, ink::paper));
            p.drawEllipse(QRectF(21, 8, 22, 48));
            p.drawLine(QPointF(32, 8), QPointF(32, 56));
            p.drawLine(QPointF(8, 32), QPointF(56, 32));
            p.drawArc(QRectF(10, 6, 44, 20), 200 * 16, 140 * 16);
            p.drawArc(QRectF(10, 38, 44, 20), 20 * 16, 140 * 16);
            p.setPen(outlinePen());
            // The circle is drawn again, with the brush still empty, to lay a clean dark edge over
            // the ends of the white grid lines.
            p.drawEllipse(QRectF(6, 6, 52, 52));
            break;
        case Glyph::Feedback:
            roundedBox(p, QRectF(5, 14, 54, 38), 4, ink::paper);
            p.setBrush(ink::lightBlue);
            p.drawPolygon(QPolygonF({QPointF(6.5, 16), QPointF(32, 36), QPointF(57.5, 16)}));
            p.setPen(outlinePen(2.4));
            p.drawLine(QPointF(6.5, 50), QPointF(24, 32));
            p.drawLine(QPointF(57.5, 50), QPointF(40, 32));
            p.setPen(outlinePen(2.2));
            p.setBrush(ink::orange);
            p.drawEllipse(QPointF(52, 14), 8, 8);
            textIn(p, QRectF(44, 6, 16, 16), QStringLiteral("!"), 12, ink::paper);
            break;
        case Glyph::Application: {
            // The gradient's ends are grid coordinates matching the top and bottom of the plate,
            // and they scale with the painter.
            QLinearGradient grad(0, 4, 0, 60);
            grad.setColorAt(0, QColor(0x4F, 0x9B, 0xDA));
            grad.setColorAt(1, QColor(0x24, 0x5E, 0x92));
            p.setPen(outlinePen(2.4));
            p.setBrush(grad);
            p.drawRoundedRect(QRectF(4, 4, 56, 56), 13, 13);
            textIn(p, QRectF(4, 4, 56, 56), QStringLiteral("V"), 40, ink::paper);
            p.setPen(Qt::NoPen);
            p.setBrush(ink::orange);
            p.drawEllipse(QPointF(47, 16), 5, 5);
            break;
        }
    }
}

// Makes the icon at the moment a size is asked for, and keeps nothing but the glyph. paint() and
// pixmap() both go through scaledPixmap(), so the fading of disabled icons is done in one place.
// The on/off state has no effect on the picture.
class GlyphIconEngine final : public QIconEngine {
public:
    explicit GlyphIconEngine(Glyph g) : glyph_(g) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // rect is in logical units, so the picture is rendered at the device's resolution and then
        // fitted into rect: 24 by 24 at a ratio of 1.5 becomes 36 by 36 pixels. A painter without
        // a device counts as 1.0.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect,
                            scaledPixmap((QSizeF(rect.size()) * dpr).toSize(), mode, state, dpr));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // QIcon asks for the pixmap in device pixels (the size already multiplied by the scale).
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        const QSize device = size;
        // An image of no size could not be painted on, so an empty request gets a null pixmap.
        if (device.isEmpty()) return QPixmap();
        QImage image(device, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the glyph leaves parts of the square untouched.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the loop below edits the pixels directly.
            QPainter p(&image);
            paintGlyph(p, glyph_, QRectF(QPointF(0, 0), QSizeF(device)));
        }
        // The active and selected modes look the same as the normal one.
        if (mode == QIcon::Disabled) {
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb px = line[x];
                    const int a = qAlpha(px);
                    if (a == 0) continue;
                    // premultiplied: grey of the same lightness, then faded
                    const int grey = (qRed(px) * 11 + qGreen(px) * 16 + qBlue(px) * 5) / 32;
                    // Colour and alpha are both cut to 45%, as premultiplied pixels require: no
                    // channel may exceed the alpha. Opaque blue (58, 134, 200) has the grey (638 +
                    // 2144 + 1000) / 32 = 118, and becomes grey 53 with alpha 114.
                    const int fa = a * 45 / 100;
                    const int fg = grey * 45 / 100;
                    line[x] = qRgba(fg, fg, fg, fa);
                }
            }
        }
        QPixmap pm = QPixmap::fromImage(image);
        // Changes no pixels, only the logical size: 48 pixels at scale 2 are shown as 24 units.
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    // The glyph can be drawn at whatever size is asked for, so no nearest available size has to be
    // chosen.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new GlyphIconEngine(glyph_); }
    // The same text for each glyph: it names the kind of engine, not the picture.
    QString key() const override { return QStringLiteral("velaro-glyph"); }

private:
    Glyph glyph_;
};

}  // namespace

// The shorter side sets the scale and the rest becomes an even margin. In a rect of 100 by 40 at
// the origin, the grid is scaled by 0.625 and starts at x 30. The translation comes first so that
// it is in the caller's units, and save and restore give the caller back its transform, pen and
// brush.
void paintGlyph(QPainter& painter, Glyph glyph, const QRectF& rect) {
    const qreal side = std::min(rect.width(), rect.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(side / 64.0, side / 64.0);
    drawGlyph(painter, glyph);
    painter.restore();
}

// The QIcon takes ownership of the engine. Nothing is drawn until a size is requested.
QIcon paintedIcon(Glyph glyph) {
    return QIcon(new GlyphIconEngine(glyph));
}

}  // namespace velaro
