// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the builder adds to the shape of the course (CourseLessons: lesson names and parts, shared
// with the pages): the sound codes derived from lessons and parts, and the 67 phonetic symbol
// codes the symbol page asks for.
#pragma once

#include "CourseLessons.h"

#include <QString>
#include <QStringList>

namespace velaro::course {

// "VLRO_D" / "VLRO_K" + two-digit lesson + two-digit part (00 without parts) + three-digit row.
QString wordSoundCode(int lesson, int part, int row);
QString textSoundCode(int lesson, int part, int row);
constexpr int kMaxRowsPerPart = 999;

// YB_01 ... YB_70 without 13, 44 and 49, in number order.
const QStringList& phoneticCodes();

// Part-of-speech labels a word may carry (or none).
const QStringList& partsOfSpeech();

}  // namespace velaro::course
