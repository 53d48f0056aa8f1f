// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContentBox.h"

#include "ContentQueries.h"
#include "CourseLessons.h"
#include "Query.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace velaro {

namespace {

// The course content the parts are taken from.
const QString kSourceAlias = QStringLiteral("PortugueseWordText");

// A lesson number of 0 means the name is unknown and gives an empty list. Otherwise the
// whole-lesson item always comes last, so a lesson without parts yields exactly one item;
// setContentPartQuery relies on both facts.
QStringList partItems(const QString& lesson, QStringList (*parts)(int)) {
    const int number = course::lessonNumber(lesson);
    if (number == 0) return {};
    return parts(number) << course::wholeLessonItem();
}

}  // namespace

QStringList textPartItems(const QString& lesson) {
    return partItems(lesson, &course::textParts);
}

QStringList wordPartItems(const QString& lesson) {
    return partItems(lesson, &course::wordParts);
}

void fillContentBox(QComboBox* box, const QStringList& items) {
    // Signals stay blocked until the function returns, which covers the clearing, the adding and
    // the final selection.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

// The choice is made by position, not by text. With two parts and the whole-lesson item, indexes 0
// and 1 select a part and index 2 the whole lesson, so items must be the list the box was filled
// with.
void setContentPartQuery(Query& query, const QString& table, const QString& lesson,
                         const QStringList& items, const QComboBox& box) {
    const int i = box.currentIndex();
    if (items.isEmpty() || i < 0 || i >= box.count()) {
        // A lesson outside the twenty (or no part chosen): every record of the course.
        query.close();
        query.setDatabaseName(kSourceAlias);
        query.clearSql();
        query.clearParams();
        query.addSql(QStringLiteral("select *"));
        query.addSql(QStringLiteral("From ") + table);
    } else if (items.size() == 1) {
        setLessonQuery(query, table, lesson, false);
    } else if (i < items.size() - 1) {
        // A part is addressed by the lesson name, one space and the item text.
        const QString part = lesson + QLatin1Char(' ') + box.itemText(i);
        setLessonQuery(query, table, part, false);
    } else {
        setLessonQuery(query, table, lesson, true);
    }
}

}  // namespace velaro
