// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's two popup menus: the lesson menu that the live page's lesson picker fills,
// and the full-screen window's menu (自动播放, 停止播放, 选择课程 holding the lesson menu,
// 返回(ESC)). The menus only report what the learner asked for; the main window acts on it.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace velaro {

class LessonPicker;

class MainMenus : public QObject {
    Q_OBJECT
public:
    // The menus are children of window.
    explicit MainMenus(QWidget* window);
    ~MainMenus() override;

    // Fills the lesson menu from picker and places it once in the full-screen menu as 选择课程.
    void fillLessonMenu(LessonPicker& picker);
    // Takes the lesson menu out of the full-screen menu again (the window closes for good).
    void detachLessonMenu();
    // 自动播放 and 停止播放 as the automatic cycle runs or not.
    void followAutoPlay(bool playing);
    void popupLessonMenu(const QPoint& globalPos);
    void popupFullScreenMenu(const QPoint& globalPos);

    QMenu* PopupMenu_Lesson = nullptr;
    QMenu* PopupMenu_FullScreen = nullptr;
    QAction* AutoPlayItem = nullptr;  // 自动播放
    QAction* StopPlayItem = nullptr;  // 停止播放
    QAction* ReturnItem = nullptr;    // 返回(ESC)

signals:
    // The entries were chosen; autoPlayAsked and stopAsked are answered with followAutoPlay.
    void autoPlayAsked();
    void stopAsked();
    void returnAsked();
};

}  // namespace velaro
