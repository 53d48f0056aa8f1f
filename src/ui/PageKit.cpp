// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageKit.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QToolTip>

namespace velaro {

namespace {
// A captioned control is read by its caption as it stands (it may change, "播 放" → "继续"); a
// picture button has only its hint to be read by. The hint is its description either way.
void describeForAccessibility(QWidget* control, const QString& caption, const QString& toolTip) {
    // A caption of blanks counts as none. With neither caption nor hint, the accessible name is
    // left untouched.
    if (caption.trimmed().isEmpty() && !toolTip.isEmpty()) control->setAccessibleName(toolTip);
    control->setAccessibleDescription(toolTip);
}
}  // namespace

QFont pixelFont(const QString& family, int px, bool bold) {
    QFont f(family);
    // The size is in pixels, not points, so the text does not grow with the screen's font
    // resolution and still fits controls of fixed size.
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QPushButton* makePageButton(QWidget* parent, const char* name, const QString& caption,
                            StudyIcon icon, const QString& toolTip, QSize size) {
    auto* b = named(new QPushButton(studyIcon(icon), caption, parent), name);
    b->setFixedSize(size);
    b->setIconSize(QSize(16, 16));
    b->setToolTip(toolTip);
    // Tab reaches the button, but a click leaves the focus where it was, for example in a text
    // box.
    b->setFocusPolicy(Qt::TabFocus);
    describeForAccessibility(b, caption, toolTip);
    return b;
}

QToolButton* makeToolButton(QWidget* parent, const char* name, const QString& caption,
                            StudyIcon icon, const QString& toolTip, QSize size) {
    auto* b = named(new QToolButton(parent), name);
    b->setText(caption);
    b->setIcon(studyIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setFixedSize(size);
    b->setFocusPolicy(Qt::TabFocus);
    b->setToolTip(toolTip);
    describeForAccessibility(b, caption, toolTip);
    return b;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption,
                        const QString& toolTip) {
    auto* c = named(new QCheckBox(caption, parent), name);
    c->setToolTip(toolTip);
    describeForAccessibility(c, caption, toolTip);
    return c;
}

QLabel* makeLessonLabel(QWidget* parent, const QRect& geometry, QObject* clickFilter) {
    auto* l = named(new QLabel(parent), "SelLessonLabel");
    l->setGeometry(geometry);
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip(QStringLiteral("点击选择学习课程"));
    l->setAccessibleDescription(QStringLiteral("当前学习课程，点击选择学习课程"));
    QFont font = l->font();
    font.setUnderline(true);
    font.setBold(true);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: #1F5FA8;"));
    // A QLabel has no clicked signal, so clickFilter receives the label's events and must pick out
    // the click itself; isLeftClickOn makes that test.
    l->installEventFilter(clickFilter);
    return l;
}

// Tells whether an event completes a left click on target. The release counts, not the press, and
// it must lie inside the widget: pressing on a label 100 pixels wide and letting go at x = 120 is
// no click. The cast to QMouseEvent relies on the type test before it.
bool isLeftClickOn(QObject* watched, QEvent* event, const QWidget* target) {
    if (!target || watched != target || event->type() != QEvent::MouseButtonRelease) return false;
    const auto* me = static_cast<QMouseEvent*>(event);
    return me->button() == Qt::LeftButton && target->rect().contains(me->position().toPoint());
}

QString decipheredField(const QString& stored, const QByteArray& key, CodePage codePage) {
    const QString text = FieldCipher::decipherText(stored, key, codePage);
    // A null result is replaced by a zero-length string, so callers need not handle null
    // separately.
    return text.isNull() ? QString::fromLatin1("", 0) : text;
}

// Writes once per drag instead of at every step: dragging from 10 to 40 calls write a single time,
// with 40, on release. Changes by keyboard, wheel or setValue are written at once, so set the
// starting value before binding if it should not be written back. The connections end with
// context.
void bindSliderSetting(QSlider* slider, QObject* context, std::function<void(int)> write) {
    // Both connections share one function object, so any state it carries is common to them; it is
    // freed when the last connection goes.
    auto shared = std::make_shared<std::function<void(int)>>(std::move(write));
    QObject::connect(slider, &QSlider::valueChanged, context, [slider, shared](int value) {
        if (!slider->isSliderDown()) (*shared)(value);
    });
    QObject::connect(slider, &QSlider::sliderReleased, context,
                     [slider, shared] { (*shared)(slider->value()); });
}

void showSliderValueWhileDragging(QSlider* slider) {
    QObject::connect(slider, &QSlider::sliderMoved, slider, [slider](int value) {
        // The option is filled in by hand because QSlider's own initStyleOption is protected. The
        // style needs it to work out where the handle is.
        QStyleOptionSlider opt;
        opt.initFrom(slider);
        opt.orientation = slider->orientation();
        opt.minimum = slider->minimum();
        opt.maximum = slider->maximum();
        // Taken from the signal, since sliderMoved can arrive before slider->value() has changed;
        // the handle position would otherwise lag behind the drag.
        opt.sliderPosition = value;
        opt.sliderValue = value;
        opt.upsideDown = slider->invertedAppearance();
        const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &opt,
                                                             QStyle::SC_SliderHandle, slider);
        // The tip starts 28 pixels above the handle's top, so a handle at y = 4 gives y = -24,
        // outside the slider. showText expects global coordinates, hence the mapping.
        const QPoint above = slider->mapToGlobal(QPoint(handle.center().x(), handle.top() - 28));
        QToolTip::showText(above, QString::number(value), slider);
    });
}

}  // namespace velaro
