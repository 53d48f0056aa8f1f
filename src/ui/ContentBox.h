// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The 学习内容 box of the study pages: the parts of a lesson ("课文1" or "单词1" ..., then
// "全部内容"), and the source query of the part the learner chose.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace velaro {

class Query;

// The text parts of a lesson ("课文1" ...) followed by "全部内容"; empty for an unknown name. The
// parts are the course's (CourseLessons.h).
QStringList textPartItems(const QString& lesson);
// The word parts of a lesson ("单词1" ...) followed by "全部内容"; empty for an unknown name.
QStringList wordPartItems(const QString& lesson);

// Refills the box with items and selects the first; nothing is selected when items is empty.
// Only the learner's choice counts as a change: the refill emits no signals.
void fillContentBox(QComboBox* box, const QStringList& items);

// Sets query up for the records of table (KeWen or DanCi) that the box's choice names: one part
// of lesson, the whole lesson for "全部内容" or a lesson without parts, and every record of the
// course for a lesson outside the twenty or no choice. items are the box's items for lesson.
// The query is set up, not opened.
void setContentPartQuery(Query& query, const QString& table, const QString& lesson,
                         const QStringList& items, const QComboBox& box);

}  // namespace velaro
