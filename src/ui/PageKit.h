// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The small pieces every study page builds with: naming a control (member name = objectName),
// fonts in pixels, the standard buttons and check boxes of the pages, deciphering a content
// field for display, and a slider bound to a setting that is written when the learner lets go
// (or steps it with the keyboard), not at every intermediate position of a drag.
#pragma once

#include "FieldCipher.h"
#include "StudyIcons.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <functional>

class QCheckBox;
class QEvent;
class QLabel;
class QObject;
class QPushButton;
class QSlider;
class QToolButton;
class QWidget;

namespace velaro {

// Gives a control its objectName (the name of its member) and returns it.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QFont pixelFont(const QString& family, int px, bool bold = false);

// A push button of a page's button bar: icon and caption, fixed size, reached with Tab but not
// focused by a click (the pages keep the focus on their grid or display). The hint is its
// accessible description, and its name when it has no caption.
QPushButton* makePageButton(QWidget* parent, const char* name, const QString& caption,
                            StudyIcon icon, const QString& toolTip, QSize size = QSize(104, 34));
// A tool button with an icon beside its text (全屏 and the like).
QToolButton* makeToolButton(QWidget* parent, const char* name, const QString& caption,
                            StudyIcon icon, const QString& toolTip, QSize size = QSize(78, 34));
QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption,
                        const QString& toolTip);
// The lesson line of a page's settings strip (SelLessonLabel), drawn as a link. Its clicks go
// to clickFilter's eventFilter, where the page opens the lesson menu.
QLabel* makeLessonLabel(QWidget* parent, const QRect& geometry, QObject* clickFilter);

// In an event filter: true for the release of the left button over `target` (a click on it; a
// press dragged off before the release is not one).
bool isLeftClickOn(QObject* watched, QEvent* event, const QWidget* target);

// A content text field deciphered for display; a field that cannot be deciphered is kept as
// empty text, not as a missing value.
QString decipheredField(const QString& stored, const QByteArray& key, CodePage codePage);

// Calls write(value) when the slider's value is settled: on release after a drag, on a click
// on the groove, on keyboard steps and on changes the program makes; never for the positions a
// drag passes through. Settings writes sync the disk, so a drag must not write at every tick.
void bindSliderSetting(QSlider* slider, QObject* context, std::function<void(int)> write);

// Shows the slider's value in a tooltip above its handle while it is dragged.
void showSliderValueWhileDragging(QSlider* slider);

}  // namespace velaro
