// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lesson of a page that works on one lesson, end to end: read from the page's settings
// section, shown in the lesson label (SelLessonLabel) with its hint balloon, picked from the
// lesson menu built from the course's lesson list, stored again, and announced by lessonChosen.
// The menu itself is the main window's (the full-screen menu shares it): the main window hands
// it to the picker of the live page to fill. GUI thread.
#pragma once

#include "CourseLessons.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QLabel;
class QMenu;

namespace velaro {

class AppContext;
namespace config {
struct BoolSetting;
struct TextSetting;
}  // namespace config

class LessonPicker : public QObject {
    Q_OBJECT
public:
    using LessonList = course::LessonList;

    // `lesson` is the page's Lesson field: the picker is the one that writes it. `label` is the
    // page's SelLessonLabel; its clicks open the lesson menu. The lesson is stored under `store`
    // (a page's Lesson setting, default "Velaro第1课"), which outlives the picker.
    LessonPicker(AppContext& ctx, QWidget* page, QString& lesson, QLabel* label, LessonList list,
                 const config::TextSetting& store);

    // The lesson list the menu offers, and where the lesson is stored (the follow-reading page
    // switches both with its words/texts choice).
    void setList(LessonList list) { list_ = list; }
    LessonList list() const { return list_; }
    void setStore(const config::TextSetting& store) { store_ = &store; }

    // Reads the stored lesson into the page's Lesson and shows it in the label (the leading
    // entry's name when that was the last pick).
    void load();

    // An entry the menu offers ahead of the lessons (the review page's today's review): picked
    // like a lesson under `lessonName`. Its caption and whether it can be picked are asked each
    // time the menu opens (an empty caption: no entry). The menu checks it while the page's
    // Lesson is `lessonName`. Whether it was the last pick is stored under `picked`; the lesson
    // setting keeps the last lesson picked.
    struct LeadingEntry {
        QString caption;
        bool enabled = true;
    };
    void setLeadingEntry(const QString& lessonName, std::function<LeadingEntry()> entry,
                         const config::BoolSetting& picked);
    // The last lesson picked from the list (the leading entry aside).
    QString lastLesson() const { return lastLesson_; }
    // Leaves the leading entry for the last lesson: shown, stored, no lessonChosen.
    void showLastLesson();

    // Fills `menu` (emptied first) with the lessons of the list: flat, in list order, each with
    // its record number as hint, group index 2, checked when its caption equals the page's Lesson
    // exactly. A course that cannot be read gives an empty menu and a message.
    void fillMenu(QMenu& menu);
    // The lesson list changed while the page is open: the main window fills its menu again.
    void rebuildMenu();

    // A pick from the menu (every item's handler): only items of group index 2 count. Unchecks
    // the menu, checks the item and the menu's own entry, sets and shows the lesson, stores it,
    // emits lessonChosen (the page refills and reloads) and then stops player 2 if it plays.
    void Select_MenuItemsClick(QAction* item);

    // The label's click: any hint goes, the lesson menu opens at the mouse.
    void popupAtCursor();
    // The hint balloon that points at the label, unless the full-screen window covers the page.
    void showHint();

signals:
    void lessonChosen(const QString& lesson);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const QString& lesson);
    // The menu opens: the leading entry's caption and state as they are now.
    void refreshLeadingEntry();
    static void showLeadingEntry(QAction& item, const LeadingEntry& entry);

    AppContext& ctx;
    QWidget* page_;
    QString& lesson_;
    QPointer<QLabel> label_;
    LessonList list_;
    const config::TextSetting* store_;
    QString leadingName_;
    std::function<LeadingEntry()> leadingEntry_;
    const config::BoolSetting* leadingPicked_ = nullptr;
    QString lastLesson_;
    QPointer<QMenu> menu_;
};

}  // namespace velaro
