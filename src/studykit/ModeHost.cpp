// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ModeHost.h"

#include "AppContext.h"
#include "Dialogs.h"
#include "WordQueue.h"

namespace velaro {

// Asks the question that closes a run and acts on the answer through ModeHost, so the same code
// serves any page that implements it.
bool askAtRunEnd(ModeHost& page, const QString& text) {
    return page.context().dialogs().message(
               page.messageParent(), QStringLiteral("提示"),
               page.lesson() + QStringLiteral("\r\n") + text, DialogIcon::Information,
               {DialogButton::Ok, DialogButton::Cancel}) == DialogButton::Ok;
}

void finishLessonOrStartAgain(ModeHost& page, const QString& text) {
    if (askAtRunEnd(page, text)) {
        // The queue is finished before the hint invites a new choice; Cancel leaves it unfinished
        // and only asks for a reload.
        page.queue().finish();
        page.pointAtLesson();
    } else {
        page.requestReload();
    }
}

}  // namespace velaro
