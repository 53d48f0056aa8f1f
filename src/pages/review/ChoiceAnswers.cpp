// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChoiceAnswers.h"

#include <QSet>

namespace velaro {

// Splits the course into two pools and empties the first before touching the second. The list
// comes back shorter than `count` when the course has too few distinct texts.
QStringList ChoiceAnswers::others(const Word& right, bool chooseWord, int count,
                                  const RowDraw& draw) const {
    const auto textOf = [chooseWord](const Word& w) { return chooseWord ? w.word : w.meaning; };
    const QString rightText = textOf(right);
    // Each distinct text once, the same part of speech in the first pool.
    QStringList same, rest;
    // Starting with the right text keeps out other words that read the same, such as two words
    // sharing a meaning.
    QSet<QString> seen{rightText};
    for (const Word& w : course_) {
        const QString text = textOf(w);
        if (text.isEmpty() || seen.contains(text)) continue;
        seen.insert(text);
        const bool samePart = !right.partOfSpeech.isEmpty() && w.partOfSpeech == right.partOfSpeech;
        (samePart ? same : rest) << text;
    }
    QStringList out;
    for (QStringList* pool : {&same, &rest}) {
        while (out.size() < count && !pool->isEmpty()) {
            // Clamped, so a draw of 7 from a pool of 4 takes index 3.
            const int k = qBound(0, draw(int(pool->size())), int(pool->size()) - 1);
            out << pool->takeAt(k);
        }
    }
    return out;
}

}  // namespace velaro
