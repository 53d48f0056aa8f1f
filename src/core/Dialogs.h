// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Message boxes and balloon hints behind one seam: production shows Qt widgets; tests put a
// scripted double of their own (tests/kit) in its place and read what was shown.
#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace velaro {

enum class DialogButton { Ok, Cancel, Yes, No };
enum class DialogIcon { Information, Warning, Critical, Question };
enum class BalloonDirection { Up, Down, Left, Right };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows a modal message box and returns the button chosen (the last button when the box is
    // closed without a choice).
    virtual DialogButton message(QWidget* parent, const QString& caption, const QString& text,
                                 DialogIcon icon, const QList<DialogButton>& buttons) = 0;
    // Shows a balloon hint pointing at a screen position for timeoutMs; a new balloon replaces
    // the previous one.
    virtual void balloon(QWidget* owner, QPoint globalPos, const QString& title,
                         const QString& text, BalloonDirection direction, int timeoutMs) = 0;
    virtual void hideBalloon() = 0;

    // The general error report: a message box with the error text, after which the program goes on.
    void errorReport(QWidget* parent, const QString& text);
    DialogButton information(QWidget* parent, const QString& caption, const QString& text) {
        return message(parent, caption, text, DialogIcon::Information, {DialogButton::Ok});
    }
    bool question(QWidget* parent, const QString& caption, const QString& text) {
        return message(parent, caption, text, DialogIcon::Question,
                       {DialogButton::Yes, DialogButton::No}) == DialogButton::Yes;
    }
};

class BalloonHint;

class WidgetDialogs final : public Dialogs {
public:
    WidgetDialogs();
    ~WidgetDialogs() override;
    DialogButton message(QWidget* parent, const QString& caption, const QString& text,
                         DialogIcon icon, const QList<DialogButton>& buttons) override;
    void balloon(QWidget* owner, QPoint globalPos, const QString& title, const QString& text,
                 BalloonDirection direction, int timeoutMs) override;
    void hideBalloon() override;

private:
    QPointer<BalloonHint> balloon_;
};

}  // namespace velaro
