// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears: every interactive control named in Chinese from the caption or
// hint the learner already sees, and changed texts (the word, its transcription, its meaning)
// announced as they change.
#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace velaro {

// The name assistive technology gives the widget (its accessible name, or what Qt derives from
// its caption); empty when it has none.
QString accessibleNameOf(QWidget* widget);

// True for the controls a learner acts on: buttons, check and radio boxes, sliders, spin
// boxes, lists, trees, tables, drop-downs and text boxes.
bool isInteractiveControl(QWidget* widget);

// Names every interactive control under root (root included) that has no name yet: from its
// hint, else from the label that names it (its buddy, or the caption just left of it on the
// same row, such as "发音次数:" before a spin box). Captions that change later ("播 放" →
// "继续") keep being read as they are, since a captioned button is left to Qt.
void nameControlsFromCaptions(QWidget* root);

// Runs nameControlsFromCaptions on window each time it is shown (its layout has placed the
// captions by then), so controls added or laid out later are named too.
void nameControlsWhenShown(QWidget* window);

// The interactive, visible-or-not controls under root that still have no name, each as
// "objectName (class)"; empty when every control is named.
QStringList unnamedControls(QWidget* root);

// Tells assistive technology that the widget's text changed (a label shows a new word), so that
// a screen reader reads the new text.
void announceChange(QWidget* widget);
// Sets a label's text and announces it when it differs from what was shown.
void setAnnouncedText(QLabel* label, const QString& text);

}  // namespace velaro
