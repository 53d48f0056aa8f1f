// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a drill mode of either word page may ask of its page (queue, sounds, lesson, the steps
// after a run); WordPage answers it for both pages, and each page's own host adds to it. GUI
// thread.
#pragma once

#include <QString>

class QWidget;

namespace velaro {

class AppContext;
class WordQueue;

class ModeHost {
public:
    virtual ~ModeHost() = default;

    virtual AppContext& context() const = 0;
    virtual WordQueue& queue() = 0;
    // Where the modes' tabs live, and the parent of their messages.
    virtual QWidget* modePages() const = 0;
    virtual QWidget* messageParent() = 0;

    // init_BZ: the page fills its controls or loads; handlers store nothing.
    virtual bool initialising() const = 0;

    // The current word's sound with the strip's speed and mute box (player 2); a right or wrong
    // prompt sound (player 3), unless System/Sound_TS is off.
    virtual void playCurrent() = 0;
    virtual void playPrompt(const QString& file) = 0;

    // The lesson as stored, and as its label shows it.
    virtual QString lesson() const = 0;
    virtual QString lessonLine() const = 0;
    // What follows a finished run: the run ends and the words load again (Timer1), or the lesson
    // hint shows half a second from now.
    virtual void requestReload() = 0;
    virtual void pointAtLesson() = 0;
};

// The question at the end of a mode's run: the lesson, a line break and text, under "提示" with
// 确定 and 取消; true for 确定.
bool askAtRunEnd(ModeHost& page, const QString& text);
// The end of a run of the page's last drill: 确定 finishes the lesson (the last word leaves the
// queue, so nothing is left to resume) and points at the lesson picker; 取消 loads the words again.
void finishLessonOrStartAgain(ModeHost& page, const QString& text);

}  // namespace velaro
