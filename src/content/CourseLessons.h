// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shape of the course that the pages and the content builder share: the twenty lesson names,
// the parts each lesson is studied in, the value of a record's Lesson field, and the lesson lists
// of the course database.
#pragma once

#include <QString>
#include <QStringList>

namespace velaro {
class DatabaseCatalog;
}

namespace velaro::course {

constexpr int kLessonCount = 20;

// "Velaro第3课" for 3.
QString lessonName(int lesson);
// The position of a lesson name among the twenty (1 to 20); 0 for any other text, matched
// exactly and with case.
int lessonNumber(const QString& name);
// The lesson of a record's Lesson field ("Velaro第3课 单词1" or "Velaro第3课"); 0 for none.
int lessonOfField(const QString& lessonOrPart);

// The parts a lesson is studied in, in order ("单词1" ..., "课文1" ...); empty for a lesson studied
// as a whole and for a number outside the course.
QStringList wordParts(int lesson);
QStringList textParts(int lesson);

// The value of a Lesson field: the lesson name, or the lesson name, a space and the part.
QString lessonField(int lesson, const QString& part);
// 1 for "单词1"/"课文1", ...; 0 for an empty part, -1 for text that is not a part.
int partNumber(const QString& part);

// The list item that stands for the whole lesson after its parts.
QString wholeLessonItem();

// The two lesson lists of the course database: lessons with words (D_Lesson) and lessons with
// texts (K_Lesson).
enum class LessonList { Words, Texts };
QString lessonListTable(LessonList list);
// The lessons of a list, in its order. A missing or damaged course file is a DatabaseError.
QStringList readLessonList(DatabaseCatalog& catalog, LessonList list);

}  // namespace velaro::course
