// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Dialogs.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "BalloonHint.h"

namespace velaro {

// Shows modal message boxes and one balloon at a time through Qt widgets. Callers speak in
// DialogButton values; message() maps them to Qt's buttons, runs the box and maps the result back.
// The balloon may delete itself at any time, so it is held by a QPointer that then turns null.
void Dialogs::errorReport(QWidget* parent, const QString& text) {
    message(parent, QStringLiteral("提示"), text, DialogIcon::Critical, {DialogButton::Ok});
}

namespace {
QMessageBox::StandardButton toStandard(DialogButton b) {
    switch (b) {
        case DialogButton::Ok: return QMessageBox::Ok;
        case DialogButton::Cancel: return QMessageBox::Cancel;
        case DialogButton::Yes: return QMessageBox::Yes;
        case DialogButton::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}
}  // namespace

WidgetDialogs::WidgetDialogs() = default;
WidgetDialogs::~WidgetDialogs() { hideBalloon(); }

DialogButton WidgetDialogs::message(QWidget* parent, const QString& caption, const QString& text,
                                    DialogIcon icon, const QList<DialogButton>& buttons) {
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
        case DialogIcon::Information: box.setIcon(QMessageBox::Information); break;
        case DialogIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case DialogIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case DialogIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons set;
    for (DialogButton b : buttons) set |= toStandard(b);
    box.setStandardButtons(set);
    static const QHash<int, QString> captions = {{QMessageBox::Ok, QStringLiteral("确定")},
                                                 {QMessageBox::Cancel, QStringLiteral("取消")},
                                                 {QMessageBox::Yes, QStringLiteral("是(&Y)")},
                                                 {QMessageBox::No, QStringLiteral("否(&N)")}};
    // The captions are set here so that they do not depend on a loaded Qt translation; the button
    // objects exist only after setStandardButtons().
    for (DialogButton b : buttons)
        if (auto* btn = box.button(toStandard(b))) btn->setText(captions.value(toStandard(b)));
    // The order of the list matters: the first button is the default, and the last is the fallback
    // result. For {Yes, No}, Enter picks Yes and a result that matches neither counts as No.
    if (!buttons.isEmpty()) box.setDefaultButton(toStandard(buttons.first()));
    const int r = box.exec();
    for (DialogButton b : buttons)
        if (r == toStandard(b)) return b;
    return buttons.isEmpty() ? DialogButton::Ok : buttons.last();
}

void WidgetDialogs::balloon(QWidget* owner, QPoint globalPos, const QString& title,
                            const QString& text, BalloonDirection direction, int timeoutMs) {
    hideBalloon();
    balloon_ = new BalloonHint(title, text, globalPos, direction, timeoutMs, owner);
    balloon_->show();
}

// Does nothing when the balloon has already gone. deleteLater() puts off the deletion to the event
// loop, so a call from within the balloon's own event handling does not destroy it midway.
void WidgetDialogs::hideBalloon() {
    if (balloon_) balloon_->deleteLater();
    balloon_ = nullptr;
}

}  // namespace velaro
