// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainMenus.h"

#include "LessonPicker.h"
#include "Utf8.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace velaro {

namespace {

const QString kSelectLessonCaption = QStringLiteral("选择课程");
// The place of 选择课程 in the full-screen menu: after the two play entries and a separator.
constexpr int kLessonEntry = 3;

}  // namespace

MainMenus::MainMenus(QWidget* window) : QObject(window) {
    PopupMenu_Lesson = new QMenu(window);
    PopupMenu_Lesson->setObjectName(QStringLiteral("PopupMenu_Lesson"));
    PopupMenu_FullScreen = new QMenu(window);
    PopupMenu_FullScreen->setObjectName(QStringLiteral("PopupMenu_FullScreen"));
    AutoPlayItem = PopupMenu_FullScreen->addAction(S("自动播放"));
    AutoPlayItem->setObjectName(QStringLiteral("AutoPlayItem"));
    StopPlayItem = PopupMenu_FullScreen->addAction(S("停止播放"));
    StopPlayItem->setObjectName(QStringLiteral("StopPlayItem"));
    StopPlayItem->setEnabled(false);
    PopupMenu_FullScreen->addSeparator();
    PopupMenu_FullScreen->addSeparator();
    ReturnItem = PopupMenu_FullScreen->addAction(S("返回(ESC)"));
    ReturnItem->setObjectName(QStringLiteral("ReturnItem"));
    connect(AutoPlayItem, &QAction::triggered, this, &MainMenus::autoPlayAsked);
    connect(StopPlayItem, &QAction::triggered, this, &MainMenus::stopAsked);
    connect(ReturnItem, &QAction::triggered, this, &MainMenus::returnAsked);
}

MainMenus::~MainMenus() {
    // The lesson menu may be shown inside the full-screen menu; it is not destroyed twice.
    if (PopupMenu_FullScreen && PopupMenu_Lesson)
        PopupMenu_FullScreen->removeAction(PopupMenu_Lesson->menuAction());
}

void MainMenus::fillLessonMenu(LessonPicker& picker) {
    PopupMenu_Lesson->setEnabled(false);
    picker.fillMenu(*PopupMenu_Lesson);
    // The menu sits once in the full-screen menu, as 选择课程; later builds refill it in place.
    const QList<QAction*> items = PopupMenu_FullScreen->actions();
    if (items.size() <= kLessonEntry || items[kLessonEntry]->text() != kSelectLessonCaption) {
        PopupMenu_Lesson->setTitle(kSelectLessonCaption);
        PopupMenu_Lesson->menuAction()->setObjectName(QStringLiteral("SelectLesson"));
        PopupMenu_Lesson->menuAction()->setCheckable(true);
        PopupMenu_FullScreen->insertMenu(items.value(kLessonEntry), PopupMenu_Lesson);
    }
    PopupMenu_Lesson->setEnabled(true);
}

void MainMenus::detachLessonMenu() {
    // The entry at kLessonEntry is the lesson menu once a lesson page was opened; it belongs to
    // the lesson menu, so it is only taken out here.
    const QList<QAction*> items = PopupMenu_FullScreen->actions();
    if (items.size() > kLessonEntry) PopupMenu_FullScreen->removeAction(items[kLessonEntry]);
}

void MainMenus::followAutoPlay(bool playing) {
    AutoPlayItem->setEnabled(!playing);
    StopPlayItem->setEnabled(playing);
}

void MainMenus::popupLessonMenu(const QPoint& globalPos) {
    PopupMenu_Lesson->popup(globalPos);
}

void MainMenus::popupFullScreenMenu(const QPoint& globalPos) {
    PopupMenu_FullScreen->popup(globalPos);
}

}  // namespace velaro
