// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContentBox.h"

#include "ContentQueries.h"
#include "Query.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace velaro {

namespace {

// The course content the parts are taken from.
const QString kSourceAlias = QStringLiteral("PortugueseWordText");

QStringList partItems(const QString& lesson, const int (&parts)[21], const QString& pattern) {
    const int number = lessonNumber(lesson);
    if (number == 0) return {};
    QStringList items;
    for (int k = 1; k <= parts[number]; ++k) items << pattern.arg(k);
    items << wholeLessonItem();
    return items;
}

}  // namespace

int lessonNumber(const QString& lesson) {
    for (int n = 1; n <= 20; ++n) {
        if (lesson == QStringLiteral("Velaro第%1课").arg(n)) return n;
    }
    return 0;
}

QStringList textPartItems(const QString& lesson) {
    // Text parts of lessons 1 to 20 before "全部内容".
    static constexpr int kParts[21] = {0, 3, 4, 3, 4, 3, 4, 4, 4, 2, 3,
                                       3, 2, 2, 2, 4, 0, 0, 3, 4, 0};
    return partItems(lesson, kParts, QStringLiteral("课文%1"));
}

QStringList wordPartItems(const QString& lesson) {
    // Word parts of lessons 1 to 20 before "全部内容".
    static constexpr int kParts[21] = {0, 0, 0, 3, 2, 2, 2, 2, 3, 2, 2,
                                       3, 9, 0, 2, 2, 2, 2, 2, 2, 0};
    return partItems(lesson, kParts, QStringLiteral("单词%1"));
}

void fillContentBox(QComboBox* box, const QStringList& items) {
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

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
        setLessonQuery(query, table, lesson + QLatin1Char(' ') + box.itemText(i), false);
    } else {
        setLessonQuery(query, table, lesson, true);
    }
}

}  // namespace velaro
