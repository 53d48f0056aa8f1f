// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LessonPicker.h"

#include "AppContext.h"
#include "AudioPlayer.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Geometry.h"
#include "PageKit.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "StudyHost.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>

namespace velaro {

namespace {
// The menu group of the lesson items: a pick counts only from this group.
constexpr const char* kGroupIndexProperty = "GroupIndex";
constexpr int kLessonGroup = 2;
}  // namespace

LessonPicker::LessonPicker(AppContext& context, QWidget* page, QString& lesson, QLabel* label,
                           LessonList list, const config::TextSetting& store)
    : QObject(page),
      ctx(context),
      page_(page),
      lesson_(lesson),
      label_(label),
      list_(list),
      store_(&store) {
    setObjectName(QStringLiteral("LessonPicker"));
    if (label_) label_->installEventFilter(this);
}

void LessonPicker::load() {
    const QString stored = store_->read(ctx.settings());
    // An older file may hold the leading entry's name as the lesson itself.
    const bool leading =
        !leadingName_.isEmpty() &&
        (stored == leadingName_ || (leadingPicked_ && leadingPicked_->read(ctx.settings())));
    lastLesson_ = stored == leadingName_ || stored.isEmpty() ? kDefaultLesson : stored;
    show(leading ? leadingName_ : lastLesson_);
}

void LessonPicker::showLastLesson() {
    if (leadingPicked_) leadingPicked_->write(ctx.settings(), false);
    store_->write(ctx.settings(), lastLesson_);
    show(lastLesson_);
}

void LessonPicker::show(const QString& lesson) {
    lesson_ = lesson;
    if (label_) label_->setText(lesson);
}

void LessonPicker::setLeadingEntry(const QString& lessonName, std::function<LeadingEntry()> entry,
                                   const config::BoolSetting& picked) {
    leadingName_ = lessonName;
    leadingEntry_ = std::move(entry);
    leadingPicked_ = &picked;
}

void LessonPicker::showLeadingEntry(QAction& item, const LeadingEntry& entry) {
    if (!entry.caption.isEmpty()) item.setText(entry.caption);
    item.setEnabled(entry.enabled);
}

void LessonPicker::refreshLeadingEntry() {
    if (!menu_ || !leadingEntry_) return;
    if (QAction* item = menu_->findChild<QAction*>(QStringLiteral("LeadingLessonItem")))
        showLeadingEntry(*item, leadingEntry_());
}

void LessonPicker::fillMenu(QMenu& menu) {
    menu_ = &menu;
    menu.clear();
    connect(&menu, &QMenu::aboutToShow, this, &LessonPicker::refreshLeadingEntry,
            Qt::UniqueConnection);
    QStringList lessons;
    try {
        lessons = course::readLessonList(ctx.catalog(), list_);
    } catch (const DatabaseError& e) {
        ctx.dialogs().errorReport(page_, e.message());
        return;
    }
    const auto addItem = [&](const QString& caption) {
        QAction* item = menu.addAction(caption);
        item->setCheckable(true);
        item->setProperty(kGroupIndexProperty, kLessonGroup);
        connect(item, &QAction::triggered, this, [this, item] { Select_MenuItemsClick(item); });
        return item;
    };
    // The page's own first entry (today's review): picked like a lesson, under its name.
    if (const LeadingEntry entry = leadingEntry_ ? leadingEntry_() : LeadingEntry{};
        !entry.caption.isEmpty()) {
        QAction* item = addItem(QString());
        item->setObjectName(QStringLiteral("LeadingLessonItem"));
        item->setData(leadingName_);
        item->setChecked(lesson_ == leadingName_);
        showLeadingEntry(*item, entry);
        menu.addSeparator();
    }
    for (int recNo = 1; recNo <= lessons.size(); ++recNo) {
        const QString& lesson = lessons[recNo - 1];
        QAction* item = addItem(lesson);
        item->setObjectName(QStringLiteral("LessonItem%1").arg(recNo));
        item->setToolTip(QString::number(recNo));
        item->setStatusTip(QString::number(recNo));
        item->setChecked(lesson == lesson_);
    }
}

void LessonPicker::rebuildMenu() {
    if (ctx.windows().host) ctx.windows().host->rebuildLessonMenu();
}

void LessonPicker::Select_MenuItemsClick(QAction* item) {
    if (!item || item->property(kGroupIndexProperty).toInt() != kLessonGroup) return;
    if (menu_) {
        for (QAction* a : menu_->actions()) a->setChecked(false);
        menu_->menuAction()->setChecked(true);
    }
    item->setChecked(true);
    // A leading entry carries its lesson name; its caption shows a count that changes.
    const QString lesson = item->data().isValid() ? item->data().toString() : item->text();
    show(lesson);
    const bool leading = !leadingName_.isEmpty() && lesson == leadingName_;
    if (leadingPicked_) leadingPicked_->write(ctx.settings(), leading);
    if (!leading) {
        lastLesson_ = lesson;
        store_->write(ctx.settings(), lesson);
    }
    emit lessonChosen(lesson);
    if (ctx.player().getPlayerStatus(Player::Reading) == 1) ctx.player().stopSound(Player::Reading);
}

void LessonPicker::popupAtCursor() {
    ctx.dialogs().hideBalloon();
    if (ctx.windows().host) ctx.windows().host->popupLessonMenu(QCursor::pos());
}

void LessonPicker::showHint() {
    if (!label_ || !ctx.windows().host) return;
    if (FullScreenDisplay* fs = ctx.windows().host->fullScreen(); fs && fs->isShowing()) return;
    // The balloon lies below a point a third into the label and reaches to the right.
    const QPoint anchor = label_->mapToGlobal(QPoint(roundHalfEven(label_->width() / 3.0), 0));
    ctx.dialogs().balloon(page_, anchor, QStringLiteral("提示："),
                          QStringLiteral("点击这里，选择学习课程！"), BalloonDirection::Up, 5000);
}

bool LessonPicker::eventFilter(QObject* watched, QEvent* event) {
    // The guarded label is read only for a click: the filter also sees the label's own
    // destruction, when it is no longer a QLabel and must not be read as one.
    if (event->type() == QEvent::MouseButtonRelease && isLeftClickOn(watched, event, label_)) {
        popupAtCursor();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velaro
