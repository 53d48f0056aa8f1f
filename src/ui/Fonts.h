// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fonts the program was designed with, mapped once at start-up onto the fonts of this
// system: 宋体 -> Noto Serif CJK SC, the Latin UI fonts -> DejaVu Sans, the phonetic fonts ->
// Charis SIL (transcriptions are Unicode IPA), BatangChe -> DejaVu Sans Mono.
#pragma once

#include <QString>

namespace velaro {

void registerFontSubstitutions();

// The text a phonetic caption shows. The course's symbol table was written for a phonetic font
// ("ZtTahoma") that draws a few look-alike code points as IPA symbols: Greek ᾶ, δ, λ and Polish ł
// stand for ɐ̃, ð, ʎ and ɫ. Codes, captions and stored texts keep the table's characters; every
// place that shows them to the learner (symbol buttons, the large symbol, the formation notes,
// the sample words) passes them through here, so the learner sees the real IPA symbols in any
// font that has them.
QString phoneticDisplayText(const QString& stored);

}  // namespace velaro
