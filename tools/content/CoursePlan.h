// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fixed shape of the course: twenty lesson names, the word and text parts each lesson is shown
// with, the sound codes derived from them, and the 67 phonetic symbol codes the symbol page asks
// for.
#pragma once

#include <QString>
#include <QStringList>

namespace velaro::course {

constexpr int kLessonCount = 20;

QString lessonName(int lesson);  // "Velaro第3课"

// The parts the pages offer for a lesson, in order; empty for a lesson shown as a whole.
QStringList wordParts(int lesson);  // "单词1" ...
QStringList textParts(int lesson);  // "课文1" ...

// The value of a Lesson field: the lesson name, or the lesson name, a space and the part.
QString lessonField(int lesson, const QString& part);

// 1 for "单词1"/"课文1", ...; 0 for an empty part.
int partNumber(const QString& part);

// "VLRO_D" / "VLRO_K" + two-digit lesson + two-digit part (00 without parts) + three-digit row.
QString wordSoundCode(int lesson, int part, int row);
QString textSoundCode(int lesson, int part, int row);
constexpr int kMaxRowsPerPart = 999;

// YB_01 ... YB_70 without 13, 44 and 49, in number order.
const QStringList& phoneticCodes();

// Part-of-speech labels a word may carry (or none).
const QStringList& partsOfSpeech();

}  // namespace velaro::course
