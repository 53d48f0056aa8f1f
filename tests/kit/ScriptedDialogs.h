// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Message boxes for tests: answers come from a queue (Ok/Yes by default when it runs dry), and
// every box and balloon is recorded.
#pragma once

#include "Dialogs.h"

#include <QList>
#include <QPoint>
#include <QString>

namespace velaro {

class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        QString caption;
        QString text;
        DialogIcon icon;
        QList<DialogButton> buttons;
        DialogButton answer;
    };
    struct Balloon {
        QString title;
        QString text;
        QPoint pos;
        BalloonDirection direction;
        int timeoutMs;
    };

    void answerNext(DialogButton b) { answers_.append(b); }
    DialogButton message(QWidget* parent, const QString& caption, const QString& text,
                         DialogIcon icon, const QList<DialogButton>& buttons) override;
    void balloon(QWidget* owner, QPoint globalPos, const QString& title, const QString& text,
                 BalloonDirection direction, int timeoutMs) override;
    void hideBalloon() override { balloonVisible_ = false; }

    QList<Shown> shown;
    QList<Balloon> balloons;
    bool balloonVisible() const { return balloonVisible_; }

private:
    QList<DialogButton> answers_;
    bool balloonVisible_ = false;
};

}  // namespace velaro
