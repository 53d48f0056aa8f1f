// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScriptedDialogs.h"

namespace velaro {

// Returns at once. Without a queued answer the first offered button is taken; a queued one is not
// checked against the offered buttons.
DialogButton ScriptedDialogs::message(QWidget*, const QString& caption, const QString& text,
                                      DialogIcon icon, const QList<DialogButton>& buttons) {
    DialogButton answer = buttons.isEmpty() ? DialogButton::Ok : buttons.first();
    if (!answers_.isEmpty()) answer = answers_.takeFirst();
    shown.append({caption, text, icon, buttons, answer});
    return answer;
}

void ScriptedDialogs::balloon(QWidget*, QPoint globalPos, const QString& title, const QString& text,
                              BalloonDirection direction, int timeoutMs) {
    balloons.append({title, text, globalPos, direction, timeoutMs});
    // Stays set until hideBalloon(); the timeout is only recorded and never ends the balloon.
    balloonVisible_ = true;
}

}  // namespace velaro
