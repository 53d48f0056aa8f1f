// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TAboutForm.h"

#include "AppContext.h"
#include "AudioPlayer.h"
#include "AudioRecorder.h"
#include "Clock.h"
#include "Geometry.h"
#include "PaintedIcons.h"
#include "Settings.h"
#include "StudyHost.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace velaro {

// Builds the splash and About dialog and, as its last step, has FormCreate open the settings, tint
// the skin and set up the player and recorder through ctx, so later windows depend on this one
// having been made. A show goes through showEvent to FormShow, which fills the labels, places the
// window and starts Timer1. The timeout calls close, which ends in done like the other ways of
// closing. paintEvent takes its colours from ctx.skin() at each paint.
TAboutForm::TAboutForm(AppContext& context)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      SoundPlay(context.player()),
      SoundRecorder(context.recorder()),
      ctx(context) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(kApplicationTitle);
    setFixedSize(389, 240);
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(16);
    setFont(f);

    sLabel1 = new QLabel(this);
    sLabel1->setObjectName(QStringLiteral("sLabel1"));
    sLabel1->setGeometry(20, 112, 349, 40);
    sLabel1->setAlignment(Qt::AlignCenter);
    QFont tf(QStringLiteral("宋体"));
    tf.setPixelSize(26);
    tf.setBold(true);
    sLabel1->setFont(tf);

    auto* subtitle = new QLabel(QStringLiteral("欧洲葡萄牙语学习软件"), this);
    subtitle->setObjectName(QStringLiteral("SubtitleLabel"));
    subtitle->setGeometry(20, 154, 349, 24);
    subtitle->setAlignment(Qt::AlignCenter);

    sLabel6 = new QLabel(this);
    sLabel6->setObjectName(QStringLiteral("sLabel6"));
    sLabel6->setGeometry(20, 200, 349, 24);
    sLabel6->setAlignment(Qt::AlignCenter);
    QFont vf(QStringLiteral("DejaVu Sans"));
    vf.setPixelSize(13);
    sLabel6->setFont(vf);

    // The terms the program and the course are shared under, small below the version.
    auto* licences =
        new QLabel(QStringLiteral("许可：程序 GPL-3.0-or-later，课程内容 CC-BY-SA-4.0"), this);
    licences->setObjectName(QStringLiteral("LicenceLabel"));
    licences->setGeometry(20, 221, 349, 16);
    licences->setAlignment(Qt::AlignCenter);
    QFont lf(QStringLiteral("DejaVu Sans"));
    lf.setPixelSize(11);
    licences->setFont(lf);

    Timer1 = new Timer(ctx.clock(), this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(4000);
    connect(Timer1, &Timer::timeout, this, &TAboutForm::Timer1Timer);

    // QWidget::update has several overloads, so qOverload<> picks the one without arguments, which
    // repaints the whole window.
    connect(&ctx.skin(), &Skin::changed, this, qOverload<>(&QWidget::update));

    FormCreate();
}

TAboutForm::~TAboutForm() = default;

// The velaro:: prefix is needed: a plain Deltree here would find this member first and call itself
// without end.
bool TAboutForm::Deltree(const QString& folder) {
    return velaro::Deltree(folder);
}

void TAboutForm::FormCreate() {
    // Must come first, since the skin colour below is read from these settings.
    ctx.openSettingsFile();
    const qint16 skin = qint16(config::System.SkinColor.read(ctx.settings()));
    ctx.skin().setTint(skin);  // values outside 0..4 leave the designed look
    SoundPlay.initDJSystem(kPlayerCount);
    SoundPlay.playListSetLoop(Player::Pronunciation, false);
    SoundPlay.playListSetLoop(Player::Reading, false);
    SoundPlay.setSmoothingTimeLength(Player::All, 0, 2000);
    SoundRecorder.initRecordingSystem();
}

void TAboutForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TAboutForm::FormShow() {
    sLabel1->setText(kApplicationTitle);
    sLabel6->setText(kVersionText);
    // The host is null until TMainForm's constructor registers itself, so the splash takes the
    // screen branch and the About box is centred over the work area.
    if (ctx.windows().host) {
        ctx.windows().host->centreOverWorkArea(this);
    } else if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        // The screen's origin is added because a second monitor need not start at 0. On a screen
        // 1080 high, y is r.y() + (1080 - 240) / 2 = r.y() + 420.
        const QRect r = s->geometry();
        move(r.x() + halfRoundedEven(r.width() - width()),
             r.y() + halfRoundedEven(r.height() - height()));
    }
    Timer1->start();
}

void TAboutForm::Timer1Timer() {
    Timer1->stop();
    close();
}

// The result passed in is dropped, so Escape, which QDialog turns into a rejection, still gives
// Accepted. Startup goes on to the main window only after that result.
void TAboutForm::done(int) {
    Timer1->stop();
    QDialog::done(QDialog::Accepted);
}

void TAboutForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on pixel centres: 389 wide, it runs from 0.5 to
    // 388.5.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, ctx.skin().tinted(QColor(0xFA, 0xFC, 0xFE)));
    g.setColorAt(0.55, ctx.skin().windowColor());
    g.setColorAt(1, ctx.skin().panelColor());
    p.fillRect(rect(), g);
    // A band of the skin's accent behind the emblem.
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, ctx.skin().accentColor());
    band.setColorAt(1, ctx.skin().shadowColor());
    p.fillRect(QRectF(0, 0, width(), 6), band);
    // Centred: 389 / 2 - 36 = 158.5, and 72 wide it ends at 230.5.
    paintGlyph(p, Glyph::Application, QRectF(width() / 2.0 - 36, 28, 72, 72));
    p.setPen(QPen(ctx.skin().borderColor(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.setPen(QPen(ctx.skin().borderColor(), 1));
    // The rule lies between the subtitle, which ends at 178, and the version label, which starts
    // at 200.
    p.drawLine(QPointF(60, 190.5), QPointF(width() - 60, 190.5));
}

}  // namespace velaro
