// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnswerMarks.h"

#include <algorithm>
#include <vector>

namespace velaro {

namespace {

// Edit costs of the alignment. A slip of accent or case is cheaper than a wrong letter, and a
// wrong letter cheaper than dropping one and adding another, so a place is explained by the
// smallest fault that fits.
constexpr int kCaseCost = 1;
constexpr int kAccentCost = 1;
constexpr int kWrongCost = 3;
constexpr int kGapCost = 2;

MarkedChar compare(QChar typed, QChar right) {
    if (typed == right) return {typed, right, CharMark::Same};
    if (typed.toLower() == right.toLower()) return {typed, right, CharMark::CaseOnly};
    const QChar tb = baseLetter(typed);
    const QChar rb = baseLetter(right);
    if (tb == rb) return {typed, right, CharMark::AccentOnly};
    if (tb.toLower() == rb.toLower()) return {typed, right, CharMark::AccentOnly, true};
    return {typed, right, CharMark::Wrong};
}

int cost(const MarkedChar& m) {
    switch (m.mark) {
        case CharMark::Same:
            return 0;
        case CharMark::CaseOnly:
            return kCaseCost;
        case CharMark::AccentOnly:
            return kAccentCost + (m.caseDiffers ? kCaseCost : 0);
        case CharMark::Wrong:
            return kWrongCost;
        case CharMark::Missing:
        case CharMark::Extra:
            return kGapCost;
    }
    return kWrongCost;
}

}  // namespace

QChar baseLetter(QChar c) {
    if (c.unicode() < 0x80) return c;
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    return decomposed.isEmpty() ? c : decomposed.at(0);
}

QString withoutAccents(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.category() == QChar::Mark_NonSpacing) continue;  // a loose combining accent
        out.append(baseLetter(c));
    }
    return out;
}

QList<MarkedChar> markAnswer(const QString& typed, const QString& right) {
    const qsizetype n = typed.size();
    const qsizetype m = right.size();
    // d[i][j]: least cost of aligning the first i typed with the first j right characters.
    std::vector<std::vector<int>> d(size_t(n + 1), std::vector<int>(size_t(m + 1), 0));
    for (qsizetype i = 1; i <= n; ++i) d[size_t(i)][0] = int(i) * kGapCost;
    for (qsizetype j = 1; j <= m; ++j) d[0][size_t(j)] = int(j) * kGapCost;
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int diag =
                d[size_t(i - 1)][size_t(j - 1)] + cost(compare(typed.at(i - 1), right.at(j - 1)));
            const int extra = d[size_t(i - 1)][size_t(j)] + kGapCost;
            const int missing = d[size_t(i)][size_t(j - 1)] + kGapCost;
            d[size_t(i)][size_t(j)] = std::min({diag, extra, missing});
        }
    }
    // Walk back from the end. On a tie a pairing wins over a gap, except that a gap beside a
    // run of the same letter goes to its end ("casa" for "cassa" misses the second s).
    QList<MarkedChar> marks;
    qsizetype i = n;
    qsizetype j = m;
    while (i > 0 || j > 0) {
        const int here = d[size_t(i)][size_t(j)];
        const bool missingFits = j > 0 && here == d[size_t(i)][size_t(j - 1)] + kGapCost;
        const bool extraFits = i > 0 && here == d[size_t(i - 1)][size_t(j)] + kGapCost;
        if (i > 0 && j > 0) {
            const MarkedChar pair = compare(typed.at(i - 1), right.at(j - 1));
            const bool pairFits = here == d[size_t(i - 1)][size_t(j - 1)] + cost(pair);
            if (pairFits && !(pair.mark == CharMark::Same && (missingFits || extraFits))) {
                marks.append(pair);
                --i;
                --j;
                continue;
            }
        }
        if (missingFits) {
            marks.append({QChar(), right.at(j - 1), CharMark::Missing});
            --j;
        } else {
            marks.append({typed.at(i - 1), QChar(), CharMark::Extra});
            --i;
        }
    }
    std::reverse(marks.begin(), marks.end());
    return marks;
}

bool accentsOnlyDiffer(const QString& typed, const QString& right) {
    return typed != right && withoutAccents(typed) == withoutAccents(right);
}

AnswerVerdict judgeAnswer(const QString& typed, const QString& right, bool ignoreAccents) {
    if (typed == right) return {true, false};
    if (ignoreAccents && accentsOnlyDiffer(typed, right)) return {true, true};
    return {false, false};
}

}  // namespace velaro
