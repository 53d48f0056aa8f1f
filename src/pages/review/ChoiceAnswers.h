// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The answers of a listen-and-choose question drawn from the whole course, for today's review,
// whose few due words come from anywhere in the course: the right answer and three others, no
// two reading the same, the others of the right word's part of speech while there are such.
// No widget; the draws come from the caller, so a test can script them.
#pragma once

#include "WorkingTables.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velaro {

class ChoiceAnswers {
public:
    struct Word {
        QString word;          // DanCi
        QString partOfSpeech;  // CiXing, empty when none
        QString meaning;       // as shown: "[CiXing] CiYi", or CiYi alone
    };
    explicit ChoiceAnswers(QList<Word> course = {}) : course_(std::move(course)) {}
    bool isEmpty() const { return course_.isEmpty(); }

    // Up to `count` other answers for `right` (its word or its meaning, as `chooseWord` says),
    // each different from the right answer's text and from one another: drawn first among the
    // words of the same part of speech, then among the rest.
    QStringList others(const Word& right, bool chooseWord, int count, const RowDraw& draw) const;

private:
    QList<Word> course_;
};

}  // namespace velaro
