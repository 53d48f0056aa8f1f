// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Skin.h"

#include "SharedPaletteStyle.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>

namespace velaro {

namespace {

// Turns a set of designed colours into the application's palette and style sheet, moving those
// that follow the tint by one saturation and one hue offset in HSL. setTint copies a row of the
// tint table into the skin's fields, then apply builds palette() and styleSheet() from them and
// hands both to the application. Until attach has supplied that application, a tint is only
// remembered, and attach applies it. The colour getters compute from the same fields on each call,
// so a widget that paints itself has to ask again after changed().
const std::array<Skin::Tint, Skin::kTintCount>& tints() {
    // Built on the first call and kept until the program ends, so the pointers that tint() hands
    // out stay valid. The row index is the tint's number. Row 0 has no offsets and shows the
    // colours as designed.
    static const std::array<Skin::Tint, Skin::kTintCount> table = {{
        {0, 0, QColor(0x36, 0x85, 0xFC), QColor(0x80, 0xA4, 0xBD)},
        {40, 120, QColor(0xFF, 0x00, 0xFF), QColor(0xCD, 0x7A, 0xAC)},
        {50, 250, QColor(0x00, 0x80, 0x00), QColor(0x9A, 0xCD, 0x72)},
        {60, 70, QColor(0x80, 0x00, 0xFF), QColor(0xA7, 0x6F, 0xCF)},
        {50, 210, QColor(0x80, 0x80, 0x00), QColor(0xCC, 0x99, 0x00)},
    }};
    return table;
}

// The designed colours of the skin, before any tint.
namespace designed {
// Whether a colour follows the tint is decided where it is used. base, text, disabledText, hover
// and hoverBorder are used as they stand; the others go through tinted().
const QColor window(0xE4, 0xEC, 0xF2);
const QColor panel(0xD6, 0xE2, 0xEB);
const QColor panelLight(0xF1, 0xF5, 0xF8);
const QColor base(0xFF, 0xFF, 0xFF);
const QColor alternateBase(0xEE, 0xF3, 0xF7);
const QColor border(0x8A, 0xA6, 0xBC);
const QColor shadow(0x3F, 0x65, 0x84);
const QColor accent(0x2F, 0x78, 0xB4);
const QColor accentLight(0xC4, 0xDA, 0xEC);
const QColor titleTop(0x86, 0xA9, 0xC4);
const QColor titleBottom(0x57, 0x80, 0xA0);
const QColor barTop(0xCF, 0xDC, 0xE7);
const QColor barBottom(0xB6, 0xC9, 0xD9);
const QColor buttonTop(0xF7, 0xFA, 0xFC);
const QColor buttonBottom(0xDA, 0xE5, 0xEE);
const QColor hover(0xFF, 0xF4, 0xD6);
const QColor hoverBorder(0xE0, 0xB0, 0x50);
const QColor text(0x1F, 0x2A, 0x35);
const QColor disabledText(0x8C, 0x96, 0xA0);
}  // namespace designed

// Gives the #rrggbb form a style sheet reads, such as #2f78b4 for accent. Alpha is dropped, so a
// translucent colour would come out opaque.
QString css(QColor c) {
    return c.name(QColor::HexRgb);
}

}  // namespace

const Skin::Tint* Skin::tint(int value) {
    // The range is tested while value is still signed; -1 cast to size_t would be a huge index.
    if (value < 0 || value >= kTintCount) return nullptr;
    return &tints()[size_t(value)];
}

// The title shadow comes from row 0 to agree with the zero offsets the other fields start with, so
// a new skin already equals tint 0.
Skin::Skin(QObject* parent) : QObject(parent), titleShadow_(tints()[0].titleShadow) {}

// The fields are set before apply(), which reads them, and changed() comes last, so a slot that
// asks for colours gets the new ones. The signal is sent even when the same tint is chosen again
// or no application is attached yet.
bool Skin::setTint(int value) {
    const Tint* t = tint(value);
    if (!t) return false;
    saturation_ = t->saturation;
    hueOffset_ = t->hueOffset;
    titleShadow_ = t->titleShadow;
    apply();
    emit changed();
    return true;
}

// Lightness and alpha are kept, so light panels stay light under each tint. The saturation is
// scaled, not shifted: 40 multiplies it by 1.4, and a grey or white, with saturation 0, stays as
// it is. For example, accent has a hue of about 207 degrees and a saturation of 0.59; with 50 and
// 250 the hue becomes 457, wrapped to 97, and the saturation 0.88.
QColor Skin::tinted(QColor c, int saturation, int hueOffset) {
    // Skips the trip through HSL and back, whose rounding could move a channel, so tint 0 gives
    // exactly the designed values.
    if (saturation == 0 && hueOffset == 0) return c;
    float h, s, l, a;
    c.getHslF(&h, &s, &l, &a);
    if (h < 0) h = 0;  // a grey has no hue; it keeps none after the shift either
    h = std::fmod(h + float(hueOffset) / 360.0f, 1.0f);
    // fmod keeps the sign of its first argument, so a negative offset can leave h below 0: 0.1
    // shifted by -90 degrees gives -0.15, which becomes 0.85. fromHslF accepts only 0 to 1.
    if (h < 0) h += 1.0f;
    // A strong colour can overshoot: 0.8 raised by 50 percent is 1.2 and is held at 1.
    s = std::clamp(s * (100.0f + float(saturation)) / 100.0f, 0.0f, 1.0f);
    // Back to RGB because QColor's comparison looks at the colour model too; an HSL colour would
    // not equal the same colour given in RGB.
    return QColor::fromHslF(h, s, l, a).toRgb();
}

QColor Skin::tinted(QColor c) const {
    return tinted(c, saturation_, hueOffset_);
}

QColor Skin::windowColor() const {
    return tinted(designed::window);
}
QColor Skin::panelColor() const {
    return tinted(designed::panel);
}
QColor Skin::borderColor() const {
    return tinted(designed::border);
}
QColor Skin::shadowColor() const {
    return tinted(designed::shadow);
}
QColor Skin::accentColor() const {
    return tinted(designed::accent);
}
QColor Skin::textColor() const {
    return designed::text;
}
QColor Skin::titleTextColor() const {
    return Qt::white;
}

// setColor without a group sets the role for the active, inactive and disabled groups alike. The
// disabled colours must therefore come after the general ones, or they would be overwritten.
QPalette Skin::palette() const {
    QPalette p;
    const QColor window = windowColor();
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, designed::text);
    p.setColor(QPalette::Base, designed::base);
    p.setColor(QPalette::AlternateBase, tinted(designed::alternateBase));
    p.setColor(QPalette::Text, designed::text);
    p.setColor(QPalette::Button, tinted(designed::buttonBottom));
    p.setColor(QPalette::ButtonText, designed::text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, tinted(designed::panelLight));
    p.setColor(QPalette::Midlight, tinted(designed::panel));
    p.setColor(QPalette::Mid, tinted(designed::border));
    p.setColor(QPalette::Dark, tinted(designed::shadow));
    // darker(150) divides the brightness by 1.5; untinted, the strongest channel goes from 132 to
    // 88.
    p.setColor(QPalette::Shadow, tinted(designed::shadow).darker(150));
    p.setColor(QPalette::Highlight, tinted(designed::accent));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, tinted(designed::shadow));
    p.setColor(QPalette::LinkVisited, tinted(designed::shadow));
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    p.setColor(QPalette::ToolTipText, designed::text);
    p.setColor(QPalette::PlaceholderText, designed::disabledText);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, designed::disabledText);
    // A selection in a disabled view takes the paler border colour instead of the accent.
    p.setColor(QPalette::Disabled, QPalette::Highlight, tinted(designed::border));
    return p;
}

// t() tints a colour and formats it, while css() alone formats it untinted. Each block is filled
// by one arg() call, so %1 is its first argument and a number may appear several times; adding a
// colour in the middle means renumbering the block.
QString Skin::styleSheet() const {
    const auto t = [this](QColor c) { return css(tinted(c)); };
    QString s;
    // Panels of the main window and the navigation bar.
    s += QStringLiteral("#WorkAreaPan { background: %1; }\n").arg(t(designed::window));
    // Selectors starting with # match a widget's object name, so renaming the widget silently
    // loses its look.
    s += QStringLiteral(
             "#MainPan { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 "
             "%2); border: 1px solid %3; border-radius: 6px; }\n")
             .arg(t(designed::panelLight), t(designed::window), t(designed::border));
    s += QStringLiteral(
             "#sFrameLookBar1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, "
             "stop:1 %2); border-left: 1px solid %3; }\n")
             .arg(t(designed::barTop), t(designed::barBottom), t(designed::border));
    // velaroRole is a dynamic property, matched when the widget is polished; setting it later has
    // no effect until the widget is polished again. The lighter top colour for hovering is made
    // from the designed colour first and tinted afterwards.
    s += QStringLiteral(
             "QToolButton[velaroRole=\"groupTitle\"] { color: white; font-weight: bold; "
             "font-size: 16px; text-align: left; padding-left: 6px; border: none; "
             "border-bottom: 1px solid %3; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
             "stop:0 %1, stop:1 %2); }\n"
             "QToolButton[velaroRole=\"groupTitle\"]:hover { background: "
             "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %4, stop:1 %1); }\n"
             "QToolButton[velaroRole=\"groupTitle\"]:checked { background: "
             "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); }\n")
             .arg(t(designed::titleTop), t(designed::titleBottom), t(designed::shadow),
                  t(designed::titleTop.lighter(112)));
    // The transparent border holds the pixel that the hover and checked borders fill, so the
    // button's content does not shift when they appear.
    s += QStringLiteral(
             "QToolButton[velaroRole=\"barButton\"] { color: %1; font-weight: bold; font-size: "
             "16px; border: 1px solid transparent; border-radius: 5px; background: transparent; "
             "padding-top: 4px; }\n"
             "QToolButton[velaroRole=\"barButton\"]:hover { background: %2; border-color: %3; }\n"
             "QToolButton[velaroRole=\"barButton\"]:checked, "
             "QToolButton[velaroRole=\"barButton\"]:pressed { background: %4; border-color: %5; }\n"
             "QToolButton[velaroRole=\"barButton\"]:disabled { color: %6; }\n")
             .arg(css(designed::text), css(designed::hover), css(designed::hoverBorder),
                  t(designed::accentLight), t(designed::accent), css(designed::disabledText));
    // Hover and pressed both match while the mouse holds the button down. They weigh the same, so
    // the later rule wins, and pressed has to stay below hover.
    s += QStringLiteral(
             "QToolButton[velaroRole=\"homeButton\"] { color: %1; font-weight: bold; font-size: "
             "16px; border: 1px solid %2; border-radius: 8px; padding-top: 8px; background: "
             "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %3, stop:1 %4); }\n"
             "QToolButton[velaroRole=\"homeButton\"]:hover { background: %5; border-color: %6; }\n"
             "QToolButton[velaroRole=\"homeButton\"]:pressed { background: %7; }\n"
             "QToolButton[velaroRole=\"homeButton\"]:disabled { color: %8; }\n")
             .arg(css(designed::text), t(designed::border), t(designed::buttonTop),
                  t(designed::buttonBottom), css(designed::hover), css(designed::hoverBorder),
                  t(designed::accentLight), css(designed::disabledText));
    // Status bar and its small buttons.
    s += QStringLiteral(
             "#sStatusBar1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, "
             "stop:1 %2); border-top: 1px solid %3; }\n"
             "#sStatusBar1 QLabel { font-size: 14px; padding: 0 4px; }\n"
             "QToolButton[velaroRole=\"skinButton\"] { border: 1px solid transparent; "
             "border-radius: 3px; background: transparent; font-size: 14px; }\n"
             "QToolButton[velaroRole=\"skinButton\"]:hover { border-color: %3; background: %4; }\n"
             "#FirstPage_SpeedButton { font-size: 14px; border: 1px solid %3; border-radius: 3px; "
             "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %5, stop:1 %6); }\n"
             "#FirstPage_SpeedButton:hover { background: %4; border-color: %7; }\n")
             .arg(t(designed::barTop), t(designed::barBottom), t(designed::border),
                  css(designed::hover), t(designed::buttonTop), t(designed::buttonBottom),
                  css(designed::hoverBorder));
    // Ordinary push buttons everywhere.
    s += QStringLiteral(
             "QPushButton { color: %1; border: 1px solid %2; border-radius: 4px; padding: 3px "
             "12px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %3, stop:1 %4); "
             "min-height: 22px; }\n"
             "QPushButton:hover { background: %5; border-color: %6; }\n"
             "QPushButton:pressed, QPushButton:checked { background: %7; }\n"
             "QPushButton:disabled { color: %8; }\n"
             "QPushButton:default { border-color: %9; }\n")
             .arg(css(designed::text), t(designed::border), t(designed::buttonTop),
                  t(designed::buttonBottom), css(designed::hover), css(designed::hoverBorder),
                  t(designed::accentLight), css(designed::disabledText), t(designed::accent));
    // A disabled item that is also selected matches both rules: it keeps the accent background but
    // takes the grey text, because the disabled rule comes later.
    s += QStringLiteral(
             "QMenu { background: %1; border: 1px solid %2; padding: 3px; }\n"
             "QMenu::item { padding: 4px 24px 4px 24px; }\n"
             "QMenu::item:selected { background: %3; color: white; }\n"
             "QMenu::item:disabled { color: %4; }\n"
             "QMenu::separator { height: 1px; background: %2; margin: 3px 6px; }\n")
             .arg(css(designed::base), t(designed::border), t(designed::accent),
                  css(designed::disabledText));
    // The control that has the keyboard focus is framed in the dark accent (dark against the
    // light panels of every tint), so that a learner at the keyboard sees where keys go.
    s += QStringLiteral(
             "QPushButton:focus, QToolButton:focus { border: 2px solid %1; }\n"
             "QCheckBox:focus, QRadioButton:focus { background: %2; border-radius: 3px; }\n"
             "QAbstractItemView:focus, QTextBrowser:focus { border: 2px solid %1; }\n"
             "QSlider:focus { background: %2; border-radius: 3px; }\n")
             .arg(t(designed::shadow), t(designed::accentLight));
    // The text depends on nothing but the two offsets, so one tint always gives the same string;
    // apply() relies on this to recognise an unchanged look.
    return s;
}

// app must not be null and must outlive the skin's use of it, as only the pointer is kept. The
// style goes in before the palette and the sheet, and the application takes ownership of it.
void Skin::attach(QApplication* app) {
    app_ = app;
    app_->setStyle(new SharedPaletteStyle);
    apply();
}

void Skin::apply() {
    // A tint set before attach() ends here; its fields are already stored, and attach() calls
    // apply() again.
    if (!app_) return;
    // The same look again (the main window repeats the tint the splash set) restyles nothing:
    // setting a style sheet re-polishes every widget, the dearest step of showing the main window.
    const QPalette pal = palette();
    const QString sheet = styleSheet();
    // Both are compared, so a palette replaced from elsewhere is put back even if the sheet still
    // matches.
    if (app_->styleSheet() == sheet && QApplication::palette() == pal) return;
    // The palette goes first so that the widgets re-polished by the new sheet already find the new
    // colours.
    app_->setPalette(pal);
    app_->setStyleSheet(sheet);
}

}  // namespace velaro
