// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Judging a typed answer against the right word character by character: an alignment of the two
// texts that tells a missing accent or a wrong capital from a wrong, missing or extra letter, so
// that the learner sees exactly what to fix. No widgets; the pages show the marks (src/ui).
#pragma once

#include <QList>
#include <QString>

namespace velaro {

enum class CharMark {
    Same,        // the typed character is the right one
    AccentOnly,  // same base letter, another accent (or none): "a" for "ã", "é" for "è"
    CaseOnly,    // same letter and accent, other case: "L" for "l"
    Wrong,       // another letter in this place
    Missing,     // the right word has a character here that the answer lacks
    Extra,       // the answer has a character here that the right word lacks
};

// One place of the alignment. `typed` is empty for Missing, `right` is empty for Extra.
struct MarkedChar {
    QChar typed;
    QChar right;
    CharMark mark;
    // An AccentOnly place whose case differs as well ("Á" for "a").
    bool caseDiffers = false;
    friend bool operator==(const MarkedChar&, const MarkedChar&) = default;
};

// The letter without its accents (decomposed, combining marks dropped): "ã" -> "a", "Ç" -> "C".
QChar baseLetter(QChar c);
// The text without accents, letter by letter.
QString withoutAccents(const QString& text);

// Aligns typed against right with the least cost of edits (an accent or case slip costs less than
// a wrong letter, so "nao" against "não" marks one AccentOnly, never a Missing plus an Extra).
// Both texts are taken as they are; trimming belongs to the caller.
QList<MarkedChar> markAnswer(const QString& typed, const QString& right);

// True when the two texts differ, and differ only in accents (same letters, same case, same
// length once the accents are taken off).
bool accentsOnlyDiffer(const QString& typed, const QString& right);

// The verdict on a typed answer. Judging is exact (characters, case, accents); with
// ignoreAccents an answer that differs only in accents counts as right and says so.
struct AnswerVerdict {
    bool right = false;
    bool acceptedDespiteAccents = false;  // right only because accents were ignored
};
AnswerVerdict judgeAnswer(const QString& typed, const QString& right, bool ignoreAccents);

}  // namespace velaro
