// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CourseLessons.h"

#include "Query.h"

namespace velaro::course {

namespace {

// Builds the text of a Lesson field from a lesson number and a part, and takes it apart again.
// Part names are a stem plus a number counted from 1, with the counts held in one fixed table for
// words and one for texts. Only readLessonList goes to the database, through a Query on the
// catalog; the rest is computed.
QStringList numberedParts(const QString& stem, int count) {
    QStringList parts;
    for (int i = 1; i <= count; ++i) parts << stem + QString::number(i);
    return parts;
}

}  // namespace

QString lessonName(int lesson) {
    return QStringLiteral("Velaro第%1课").arg(lesson);
}

// Compares with each built name instead of parsing digits, so "Velaro第03课" gives 0.
int lessonNumber(const QString& name) {
    for (int n = 1; n <= kLessonCount; ++n) {
        if (name == lessonName(n)) return n;
    }
    return 0;
}

int lessonOfField(const QString& lessonOrPart) {
    // Lesson names hold no space, so the text before the first space is the name: "Velaro第3课 单词1"
    // gives 3.
    return lessonNumber(lessonOrPart.section(QLatin1Char(' '), 0, 0));
}

QStringList wordParts(int lesson) {
    // Parts of lessons 1 to 20; 0 for a lesson studied as a whole.
    static constexpr int kParts[kLessonCount + 1] = {0, 0, 0, 3, 2, 2, 2, 2, 3, 2, 2,
                                                     3, 9, 0, 2, 2, 2, 2, 2, 2, 0};
    // The range check protects the array index; entry 0 is only filler. Lesson 12 gives 单词1 to
    // 单词9, lesson 13 an empty list.
    if (lesson < 1 || lesson > kLessonCount) return {};
    return numberedParts(QStringLiteral("单词"), kParts[lesson]);
}

QStringList textParts(int lesson) {
    static constexpr int kParts[kLessonCount + 1] = {0, 3, 4, 3, 4, 3, 4, 4, 4, 2, 3,
                                                     3, 2, 2, 2, 4, 0, 0, 3, 4, 0};
    if (lesson < 1 || lesson > kLessonCount) return {};
    return numberedParts(QStringLiteral("课文"), kParts[lesson]);
}

QString lessonField(int lesson, const QString& part) {
    return part.isEmpty() ? lessonName(lesson) : lessonName(lesson) + QLatin1Char(' ') + part;
}

int partNumber(const QString& part) {
    if (part.isEmpty()) return 0;
    bool ok = false;
    // Skips the two characters of the stem without checking them; "单词12" gives 12, and "单词" alone
    // leaves nothing to convert and gives -1.
    const int n = part.mid(2).toInt(&ok);
    return ok ? n : -1;
}

QString wholeLessonItem() {
    return QStringLiteral("全部内容");
}

QString lessonListTable(LessonList list) {
    return list == LessonList::Words ? QStringLiteral("D_Lesson") : QStringLiteral("K_Lesson");
}

QStringList readLessonList(DatabaseCatalog& catalog, LessonList list) {
    Query table(catalog);
    table.setDatabaseName(QStringLiteral("PortugueseWordText"));
    table.addSql(QStringLiteral("select * from ") + lessonListTable(list));
    table.open();
    QStringList lessons;
    for (table.first(); !table.eof(); table.next())
        lessons << table.fieldText(QStringLiteral("Lesson"));
    table.close();
    return lessons;
}

}  // namespace velaro::course
