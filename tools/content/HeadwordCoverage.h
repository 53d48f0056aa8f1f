// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which headwords of a lesson the learner never hears in a sentence. A headword counts as heard
// when one sentence of its lesson or an earlier one holds every word of it that carries meaning
// (articles, prepositions, contractions and pronouns are left out), each matched by its stem, so
// that "comprar" is heard in "comprei" and "casa" in "casas".
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace velaro {

struct CoverageWord {
    int lesson = 0;
    QString word;
};

struct CoverageSentence {
    int lesson = 0;
    QString sentence;  // as stored: a speaker label in front is allowed
};

// Lower-cased word -> its stems (the word itself is always one of them).
using StemTable = QHash<QString, QSet<QString>>;
// Fills the stems of the given lower-cased words.
using Stemmer = std::function<bool(const QStringList& words, StemTable* stems, QString* error)>;

// The words of a text in lower case: runs of letters, split at spaces, hyphens and apostrophes.
QStringList coverageTokens(const QString& text);

// The headwords that no sentence covers, in the order given.
QList<CoverageWord> unheardHeadwords(const QList<CoverageWord>& words,
                                     const QList<CoverageSentence>& sentences,
                                     const StemTable& stems);

// Stems from hunspell's European Portuguese dictionary (hunspell -s -d pt_PT); false with a
// message when hunspell or the dictionary is missing.
bool hunspellStems(const QStringList& words, StemTable* stems, QString* error);

}  // namespace velaro
