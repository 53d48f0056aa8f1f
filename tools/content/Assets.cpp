// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Assets.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>

#include <cmath>
#include <numbers>

namespace velaro {

namespace {

// Samples per second for both the synthesised prompts and the silent track. Times in seconds
// become sample counts by multiplying with it, so 0.01 s is 441 samples.
constexpr int kRate = 44100;

// One sine component of a note. The ratio multiplies the note's frequency and need not be whole;
// the amplitude only weighs the component against the others in its list.
struct Partial {
    double ratio;
    double amplitude;
};

// Adds one note: partials with their own exponential decay, a short attack and an optional
// pitch glide (to endHz) and vibrato.
void addNote(std::vector<float>& buf, double startSec, double hz, double seconds, double amp,
             const QList<Partial>& partials, double attackSec, double decayPerSec, double endHz = 0,
             double vibratoHz = 0, double vibratoDepth = 0) {
    // The buffer only ever grows, and samples are added to what is there, so notes may overlap and
    // may be added in any order. Times must not be negative, because the cast to an unsigned size
    // would be meaningless.
    const size_t start = size_t(startSec * kRate);
    const size_t n = size_t(seconds * kRate);
    if (buf.size() < start + n) buf.resize(start + n, 0.0f);
    // Each partial keeps a running phase because the frequency can change from sample to sample.
    // Computing the sine from f * t instead would distort the pitch during a glide or vibrato.
    QList<double> phase(partials.size(), 0.0);
    // The fade-out takes the last 30 ms, or a quarter of a shorter note: 25 ms for a note of 0.10
    // s. Without it the note would be cut off mid-wave and click.
    const double release = std::min(0.03, seconds / 4);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The glide is geometric, so it falls evenly in musical pitch: from 260 to 170 Hz the
        // halfway point is about 210 Hz, not 215. An endHz of 0 keeps the pitch fixed.
        double f = endHz > 0 ? hz * std::pow(endHz / hz, t / seconds) : hz;
        // The depth is a fraction of the frequency: 0.012 on a 392 Hz note swings it by about 4.7
        // Hz each way.
        if (vibratoHz > 0) f *= 1.0 + vibratoDepth * std::sin(2 * std::numbers::pi * vibratoHz * t);
        // The decay is timed from the end of the attack, so both branches meet at 1 and the level
        // does not jump there. An attack of 0 never reaches the division.
        double env = t < attackSec ? t / attackSec : std::exp(-(t - attackSec) * decayPerSec);
        if (t > seconds - release) env *= (seconds - t) / release;
        // A partial of ratio 1 gets no extra decay, since its exponent is 0. With decayPerSec 7,
        // one of ratio 3 fades by a further exp(-7t).
        double v = 0;
        for (qsizetype p = 0; p < partials.size(); ++p) {
            phase[p] += 2 * std::numbers::pi * f * partials[p].ratio / kRate;
            // Higher partials fade faster, as on a struck bar.
            v += partials[p].amplitude * std::sin(phase[p]) *
                 std::exp(-t * decayPerSec * (partials[p].ratio - 1) * 0.5);
        }
        buf[start + i] += float(amp * env * v);
    }
}

// Scales a sound so that its loudest sample is 0.7. The amp values given to addNote therefore only
// balance notes within one sound and may sum past 1 before this step. A silent or empty buffer
// keeps a gain of 1, which avoids dividing by zero.
PcmAudio finish(std::vector<float> buf) {
    float peak = 0;
    for (float v : buf) peak = std::max(peak, std::fabs(v));
    const float gain = peak > 0 ? 0.7f / peak : 1.0f;
    for (float& v : buf) v *= gain;
    buf.insert(buf.end(), size_t(kRate / 50), 0.0f);  // 20 ms of quiet at the end
    PcmAudio pcm;
    pcm.sampleRate = kRate;
    pcm.channels = 1;
    pcm.samples = std::move(buf);
    return pcm;
}

const QList<Partial> kBell{{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}, {4.2, 0.05}};
const QList<Partial> kSoft{{1.0, 1.0}, {3.0, 0.11}, {5.0, 0.04}};
const QList<Partial> kBrass{{1.0, 1.0}, {2.0, 0.55}, {3.0, 0.35}, {4.0, 0.2}, {5.0, 0.1}};

// Equal temperament: every 12 semitones double the frequency, so note(15) is about 1046.5 Hz. The
// divisor must stay a double, as integer division would snap each note to an octave of A4.
double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

}  // namespace

// Each block mixes its notes in a buffer of its own, so finish levels every sound separately and
// all of them peak equally.
QList<PromptSound> promptSounds() {
    QList<PromptSound> sounds;
    {  // right: a bright rising two-note chime
        std::vector<float> b;
        addNote(b, 0.00, note(15), 0.45, 0.8, kBell, 0.004, 7.0);  // C6
        addNote(b, 0.09, note(19), 0.55, 0.9, kBell, 0.004, 6.0);  // E6
        sounds << PromptSound{QStringLiteral("ok.wav"), finish(b)};
    }
    {  // wrong: a soft low falling two-note "uh-oh"
        std::vector<float> b;
        // This note ends at 0.16 s and the next begins at 0.17 s; the 10 ms gap keeps the two
        // syllables apart.
        addNote(b, 0.00, note(-2), 0.16, 0.9, kSoft, 0.012, 2.0);  // G4
        addNote(b, 0.17, note(-7), 0.30, 0.9, kSoft, 0.012, 4.0);  // D4
        sounds << PromptSound{QStringLiteral("no.wav"), finish(b)};
    }
    {  // wrong pair: a short dull "bonk" that drops in pitch
        std::vector<float> b;
        // Two layers start together. The upper one, an octave higher, glides by the same ratio but
        // in 0.10 s instead of 0.28 s, so it only colours the onset.
        addNote(b, 0.00, 260.0, 0.28, 1.0, kSoft, 0.006, 9.0, 170.0);
        addNote(b, 0.00, 520.0, 0.10, 0.25, kSoft, 0.003, 25.0, 340.0);
        sounds << PromptSound{QStringLiteral("Fail.wav"), finish(b)};
    }
    {  // time is up: a sad descending brass phrase with a wavering last note
        std::vector<float> b;
        addNote(b, 0.00, note(1), 0.30, 0.8, kBrass, 0.03, 1.5);                  // Bb4
        addNote(b, 0.32, note(0), 0.30, 0.8, kBrass, 0.03, 1.5);                  // A4
        addNote(b, 0.64, note(-1), 0.30, 0.8, kBrass, 0.03, 1.5);                 // Ab4
        // The 0 stands for "no glide" and is needed to reach the vibrato arguments after it.
        addNote(b, 0.96, note(-2), 0.85, 0.8, kBrass, 0.04, 1.2, 0, 5.5, 0.012);  // G4
        sounds << PromptSound{QStringLiteral("WRONG.wav"), finish(b)};
    }
    {  // board won: a quick sparkling arpeggio
        std::vector<float> b;
        // Notes start 0.07 s apart but last at least 0.35 s, so all four ring together from 0.21 s
        // to 0.35 s.
        addNote(b, 0.00, note(15), 0.35, 0.7, kBell, 0.003, 7.0);  // C6
        addNote(b, 0.07, note(19), 0.35, 0.7, kBell, 0.003, 7.0);  // E6
        addNote(b, 0.14, note(22), 0.35, 0.7, kBell, 0.003, 7.0);  // G6
        addNote(b, 0.21, note(27), 0.55, 0.8, kBell, 0.003, 5.0);  // C7
        sounds << PromptSound{QStringLiteral("pass.wav"), finish(b)};
    }
    {  // lesson finished: a short fanfare ending on a full chord
        std::vector<float> b;
        addNote(b, 0.00, note(3), 0.16, 0.7, kBrass, 0.015, 2.0);   // C5
        addNote(b, 0.15, note(7), 0.16, 0.7, kBrass, 0.015, 2.0);   // E5
        addNote(b, 0.30, note(10), 0.16, 0.7, kBrass, 0.015, 2.0);  // G5
        // The chord starts at 0.46 s, just as the third note (0.30 + 0.16) ends.
        for (int semis : {3, 7, 10, 15})
            addNote(b, 0.46, note(semis), 1.1, 0.45, kBrass, 0.02, 1.4);
        addNote(b, 0.46, note(27), 1.0, 0.35, kBell, 0.003, 3.0);  // a bell on top
        sounds << PromptSound{QStringLiteral("Win.wav"), finish(b)};
    }
    return sounds;
}

// The length must not be negative. There are two samples per frame, one for each channel, so 2 s
// needs 176400 values. Casting before multiplying keeps the product out of int, which would
// overflow beyond 24347 s.
QByteArray silenceMp3(int seconds) {
    PcmAudio pcm;
    pcm.sampleRate = kRate;
    pcm.channels = 2;
    pcm.samples.assign(size_t(seconds) * kRate * 2, 0.0f);
    return encodeMp3(pcm, 128);
}

namespace {

// Each picture is drawn in a 100 x 100 space.
using Drawer = void (*)(QPainter&);

// Beyond the radius the gradient stays at the dark colour, so a shape may reach past it.
QRadialGradient shine(QPointF centre, double radius, QColor light, QColor dark) {
    QRadialGradient g(centre, radius, centre);
    g.setColorAt(0.0, light);
    g.setColorAt(1.0, dark);
    return g;
}

// The fade radius comes from the width alone: in an 18 x 24 rectangle it ends at 9 units, leaving
// the top and bottom 3 units clear. The pen and brush are left changed, so callers draw this last.
void drawHighlight(QPainter& p, QRectF r) {
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0.0, QColor(255, 255, 255, 200));
    g.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(r);
}

void drawApple(QPainter& p) {
    QPainterPath body;
    body.moveTo(50, 30);
    body.cubicTo(62, 20, 92, 22, 90, 55);
    body.cubicTo(88, 80, 70, 96, 58, 92);
    body.cubicTo(54, 90, 46, 90, 42, 92);
    body.cubicTo(30, 96, 12, 80, 10, 55);
    body.cubicTo(8, 22, 38, 20, 50, 30);
    p.setPen(QPen(QColor(120, 15, 15), 2.5));
    p.setBrush(shine({38, 45}, 55, QColor(255, 110, 100), QColor(190, 25, 30)));
    p.drawPath(body);
    p.setPen(QPen(QColor(100, 60, 20), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 31), QPointF(55, 10));
    QPainterPath leaf;
    leaf.moveTo(56, 18);
    leaf.cubicTo(64, 4, 80, 6, 84, 10);
    leaf.cubicTo(78, 20, 64, 24, 56, 18);
    p.setPen(QPen(QColor(30, 110, 30), 1.5));
    p.setBrush(QColor(70, 170, 60));
    p.drawPath(leaf);
    drawHighlight(p, QRectF(22, 36, 18, 24));
}

// Corners alternate between the outer and inner radius, each turned by pi / points, which is 36
// degrees for five points. The start angle of -pi/2 points up because y grows downwards.
QPainterPath starPath(QPointF c, double outer, double inner, int points) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

void drawStar(QPainter& p) {
    p.setPen(QPen(QColor(190, 110, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(shine({42, 40}, 55, QColor(255, 240, 130), QColor(245, 160, 20)));
    // The centre sits at y = 54 because a five-pointed star reaches less far down than up: the
    // tips span about 8 to 91, nearly centred in the space.
    p.drawPath(starPath({50, 54}, 46, 19, 5));
    drawHighlight(p, QRectF(32, 30, 16, 16));
}

void drawFlower(QPainter& p) {
    p.setPen(QPen(QColor(200, 60, 120), 1.5));
    for (int i = 0; i < 6; ++i) {
        // Saving and restoring around each petal keeps the rotations from adding up, so petal i
        // stands at exactly i * 60 degrees.
        p.save();
        p.translate(50, 50);
        p.rotate(i * 60);
        QLinearGradient g(0, -8, 0, -46);
        g.setColorAt(0, QColor(255, 120, 180));
        g.setColorAt(1, QColor(255, 200, 225));
        p.setBrush(g);
        p.drawEllipse(QRectF(-13, -47, 26, 40));
        p.restore();
    }
    p.setPen(QPen(QColor(220, 120, 0), 2));
    p.setBrush(shine({46, 46}, 16, QColor(255, 240, 120), QColor(250, 180, 0)));
    // Drawn after the petals to cover their inner ends, which stop 7 units from the centre.
    p.drawEllipse(QPointF(50, 50), 14, 14);
}

void drawSun(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 170, 0));
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(50, 50);
        p.rotate(i * 30);
        QPainterPath ray;
        // The ray's base lies 30 units out, just under the outline of the disc drawn later (radius
        // 29 plus half the pen), so no gap shows.
        ray.moveTo(-6, -30);
        ray.lineTo(0, -48);
        ray.lineTo(6, -30);
        ray.closeSubpath();
        p.drawPath(ray);
        p.restore();
    }
    p.setPen(QPen(QColor(230, 120, 0), 2.5));
    p.setBrush(shine({42, 42}, 36, QColor(255, 245, 150), QColor(255, 175, 0)));
    p.drawEllipse(QPointF(50, 50), 29, 29);
    drawHighlight(p, QRectF(33, 32, 16, 14));
}

void drawHeart(QPainter& p) {
    QPainterPath heart;
    heart.moveTo(50, 92);
    // The four curves mirror each other about x = 50; a change to one side needs its counterpart,
    // such as 20 with 80 or 6 with 94.
    heart.cubicTo(20, 70, 4, 52, 6, 32);
    heart.cubicTo(8, 12, 38, 6, 50, 28);
    heart.cubicTo(62, 6, 92, 12, 94, 32);
    heart.cubicTo(96, 52, 80, 70, 50, 92);
    p.setPen(QPen(QColor(150, 10, 60), 2.5));
    p.setBrush(shine({34, 34}, 62, QColor(255, 130, 170), QColor(215, 20, 80)));
    p.drawPath(heart);
    drawHighlight(p, QRectF(18, 20, 20, 18));
}

void drawBell(QPainter& p) {
    QPainterPath bell;
    bell.moveTo(50, 14);
    bell.cubicTo(30, 14, 24, 30, 24, 48);
    bell.cubicTo(24, 62, 18, 70, 10, 76);
    bell.lineTo(90, 76);
    bell.cubicTo(82, 70, 76, 62, 76, 48);
    bell.cubicTo(76, 30, 70, 14, 50, 14);
    p.setPen(QPen(QColor(160, 100, 0), 2.5));
    p.setBrush(shine({40, 38}, 55, QColor(255, 235, 120), QColor(220, 150, 10)));
    p.drawPath(bell);
    p.setBrush(QColor(200, 130, 0));
    // The top of the clapper, at y = 75, overlaps the rim at y = 76 so that the two join.
    p.drawEllipse(QPointF(50, 83), 8, 8);
    // A red bow on top.
    p.setPen(QPen(QColor(140, 0, 0), 1.5));
    p.setBrush(QColor(220, 30, 40));
    QPainterPath bow;
    bow.moveTo(50, 12);
    bow.lineTo(34, 3);
    bow.lineTo(34, 19);
    bow.closeSubpath();
    bow.moveTo(50, 12);
    bow.lineTo(66, 3);
    bow.lineTo(66, 19);
    bow.closeSubpath();
    p.drawPath(bow);
    p.drawEllipse(QPointF(50, 12), 5, 5);
    drawHighlight(p, QRectF(32, 28, 12, 24));
}

void drawLeaf(QPainter& p) {
    QPainterPath leaf;
    leaf.moveTo(14, 86);
    leaf.cubicTo(10, 40, 40, 10, 90, 10);
    leaf.cubicTo(90, 60, 60, 90, 14, 86);
    p.setPen(QPen(QColor(20, 100, 30), 2.5));
    p.setBrush(shine({40, 60}, 70, QColor(150, 225, 90), QColor(40, 150, 50)));
    p.drawPath(leaf);
    p.setPen(QPen(QColor(215, 245, 180), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 86), QPointF(80, 20));
    p.setPen(QPen(QColor(200, 240, 160), 1.5, Qt::SolidLine, Qt::RoundCap));
    for (double t : {0.3, 0.5, 0.7}) {
        // Puts the base on the main vein: t = 0.5 gives (47, 53). The two side-vein offsets are
        // mirror images across that diagonal.
        const QPointF base(14 + 66 * t, 86 - 66 * t);
        p.drawLine(base, base + QPointF(-4, -16));
        p.drawLine(base, base + QPointF(16, 4));
    }
    p.setPen(QPen(QColor(90, 60, 20), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 86), QPointF(6, 94));
}

// Renders one drawing to the bytes of an ICO image, or returns an empty array if the writer fails,
// for instance when Qt's ICO plugin is not available.
QByteArray iconBytes(Drawer draw) {
    constexpr int kSize = 48;
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read. The scale of 0.48 maps the
        // 100-unit space onto 48 pixels.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSize / 100.0, kSize / 100.0);
        draw(p);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32))) return {};
    return bytes;
}

}  // namespace

QList<QByteArray> gamePictures() {
    QList<QByteArray> list;
    // The order here fixes each picture's index. A failed picture stays in the list as an empty
    // entry, so the later ones do not shift.
    for (Drawer d : {drawApple, drawStar, drawFlower, drawSun, drawHeart, drawBell, drawLeaf})
        list << iconBytes(d);
    return list;
}

QString courseStyleSheet() {
    return QStringLiteral(
        "body { font-family: Arial, 'DejaVu Sans', sans-serif; font-size: 12pt; color: #000000; }\n"
        "h1 { font-size: 16pt; font-weight: bold; color: #0000ff; }\n"
        "h2 { font-size: 13pt; font-weight: bold; color: #000080; }\n"
        ".kw { font-style: italic; color: #800000; }\n"
        "a { color: #008000; text-decoration: underline; }\n"
        "p.center { text-align: center; }\n"
        ".pt { color: #00607a; }\n"
        "table { border-collapse: collapse; }\n"
        "td, th { border: 1px solid #a0a0a0; padding: 3px; }\n"
        "th { background-color: #e8eef8; font-weight: bold; }\n");
}

// Rebuilds a page around the source's body content; the source's own head and body attributes are
// dropped. Input without a complete body element is used whole.
QByteArray courseDocument(const QString& sourceHtml) {
    QString body = sourceHtml;
    static const QRegularExpression bodyRe(
        QStringLiteral("<body[^>]*>(.*)</body>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = bodyRe.match(sourceHtml);
    if (m.hasMatch()) body = m.captured(1);
    // Tables get visible cell borders even in viewers that ignore the CSS border model.
    static const QRegularExpression bareTable(QStringLiteral("<table\\s*>"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Only tables without attributes match, in either letter case; a table tag that carries any
    // attribute is left as it is.
    body.replace(bareTable,
                 QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"));
    // Both values go into a single arg call, which substitutes them in one pass, so a "%1" within
    // the course text is not taken for a placeholder.
    const QString page =
        QStringLiteral(
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<style type=\"text/css\">\n%1"
            "</style></head>\n<body>\n%2\n</body></html>\n")
            .arg(courseStyleSheet(), body.trimmed());
    // The encoding must agree with the charset declared in the head above.
    return page.toUtf8();
}

}  // namespace velaro
