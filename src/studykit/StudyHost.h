// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What pages and secondary windows ask of the shell, as small interfaces: the main window
// implements StudyHost and hands it over in AppContext::host; a page that the full-screen window
// can show implements FullScreenSource; the full-screen window implements FullScreenDisplay.
// Nothing outside src/app needs the concrete main window. GUI thread only.
#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace velaro {

// A page's current item as the full-screen window shows and drives it. The step functions run
// the page's own button handlers, whatever the buttons' enabled state.
class FullScreenSource {
public:
    virtual ~FullScreenSource() = default;
    // The lesson line at the top.
    virtual QString fullScreenLesson() const = 0;
    // The current item: its Portuguese text and its meaning or translation, as the page shows them.
    virtual QString fullScreenText() const = 0;
    virtual QString fullScreenMeaning() const = 0;
    // Position of the current item counted from 1, and the number of items (0 when none).
    virtual int fullScreenPosition() const = 0;
    virtual int fullScreenCount() const = 0;
    // Plays the current item once with the page's speed and mute settings.
    virtual void fullScreenPlayCurrent() = 0;
    // The page's play, stop, previous and next buttons; first goes to (and plays) the first item.
    virtual void fullScreenStartAutoPlay() = 0;
    virtual void fullScreenStop() = 0;
    virtual void fullScreenPrevious() = 0;
    virtual void fullScreenNext() = 0;
    virtual void fullScreenFirst() = 0;
};

// The full-screen window as the pages see it.
class FullScreenDisplay {
public:
    virtual ~FullScreenDisplay() = default;
    // Shows the window over the whole screen for the live page.
    virtual void openFor(FullScreenSource& source) = 0;
    virtual bool isShowing() const = 0;
    // Copies the page's current item: text, meaning and the counter.
    virtual void showItem(const FullScreenSource& source) = 0;
    // Replaces the lesson line.
    virtual void showLesson(const QString& lesson) = 0;
    // Gives the keyboard back to the window after a page button acted.
    virtual void takeFocus() = 0;
};

class StudyHost {
public:
    virtual ~StudyHost() = default;

    // --- sound
    // Plays a word or sentence sound on player 2 by its code, with the tempo change in percent
    // (-50..50), at volume 0 when Mute. A code that cannot be found gives a message and plays
    // nothing.
    virtual void PlaySound(const QString& SoundCode, float Tempo, bool Mute) = 0;
    // Plays a prompt sound of the program folder ("ok.wav", "no.wav", ...) on player 3; false
    // when the file is missing or cannot be played. Callers check System/Sound_TS themselves.
    virtual bool PlayPromptSound(const QString& fileName) = 0;

    // --- lesson selector
    // Opens the lesson menu at a screen point (the pages' SelLessonLabel click).
    virtual void popupLessonMenu(const QPoint& globalPos) = 0;
    // Builds the lesson menu again for the live page (a page whose lesson list changes).
    virtual void rebuildLessonMenu() = 0;
    // Ends the full-screen window's automatic play when it is showing (its 停止播放 entry).
    virtual void stopFullScreenPlayIfShowing() = 0;

    // --- full screen; null when the program has no full-screen window
    virtual FullScreenDisplay* fullScreen() = 0;
    // The full-screen window's popup menu (自动播放, 停止播放, 选择课程, 返回), and its entries'
    // state brought in line with AutoPlaying when the window shows.
    virtual void popupFullScreenMenu(const QPoint& globalPos) = 0;
    virtual void fullScreenMenuFollowAutoPlay() = 0;

    // --- the main window itself (the mini word window hides and shows it)
    virtual QWidget* mainWindow() = 0;
    // Centres a window over the work area.
    virtual void centreOverWorkArea(QWidget* window) const = 0;
};

}  // namespace velaro
