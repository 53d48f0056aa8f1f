// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HeadwordCoverage.h"

#include "SourceReader.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace velaro {

namespace {

// Words that carry no meaning of their own in a phrase: a headword such as "ir a pé" is heard
// wherever "ir" and "pé" are.
const QSet<QString>& functionWords() {
    // Entries must be lower case, because they are compared with tokens that coverageTokens has
    // already lower-cased.
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char* w :
             {"o",    "a",    "os",    "as",   "um",    "uma",   "uns",  "umas", "de",   "do",
              "da",   "dos",  "das",   "em",   "no",    "na",    "nos",  "nas",  "num",  "numa",
              "ao",   "aos",  "à",     "às",   "para",  "por",   "pelo", "pela", "pelos", "pelas",
              "com",  "sem",  "que",   "e",    "ou",    "mas",   "se",   "me",   "te",   "lhe",
              "lhes", "vos",  "lo",    "la",   "los",   "las",   "ele",  "ela",  "eles", "elas",
              "eu",   "tu",   "você",  "vocês", "nós",  "vós",   "meu",  "minha", "teu", "tua",
              "seu",  "sua",  "é"})
            s.insert(QString::fromUtf8(w));
        return s;
    }();
    return words;
}

// A token missing from the table stands for itself, so with an empty table only identical words
// match.
QSet<QString> stemsOf(const QString& token, const StemTable& stems) {
    const auto it = stems.constFind(token);
    return it == stems.cend() ? QSet<QString>{token} : it.value();
}

}  // namespace

QStringList coverageTokens(const QString& text) {
    static const QRegularExpression letters(QStringLiteral("\\p{L}+"));
    QStringList tokens;
    for (auto it = letters.globalMatch(text); it.hasNext();) tokens << it.next().captured().toLower();
    return tokens;
}

// Reduces each sentence to one set of stems first, then looks for a single sentence that satisfies
// each headword.
QList<CoverageWord> unheardHeadwords(const QList<CoverageWord>& words,
                                     const QList<CoverageSentence>& sentences,
                                     const StemTable& stems) {
    struct Heard {
        int lesson;
        QSet<QString> stems;
    };
    QList<Heard> heard;
    heard.reserve(sentences.size());
    for (const CoverageSentence& s : sentences) {
        Heard h{s.lesson, {}};
        // The union drops word order and repetition, so the words of a phrase may stand apart in
        // the sentence.
        for (const QString& t : coverageTokens(spokenSentence(s.sentence))) h.stems |= stemsOf(t, stems);
        heard << h;
    }
    QList<CoverageWord> unheard;
    for (const CoverageWord& w : words) {
        QStringList needed;
        const QStringList tokens = coverageTokens(w.word);
        for (const QString& t : tokens)
            if (!functionWords().contains(t)) needed << t;
        if (needed.isEmpty()) needed = tokens;  // "de", "com": the little word itself
        // One set per needed word, kept separate because every word must be matched. A headword
        // without any letters leaves this list empty and so counts as heard as soon as its own or
        // an earlier lesson has a sentence.
        QList<QSet<QString>> neededStems;
        for (const QString& t : needed) neededStems << stemsOf(t, stems);
        const bool found = std::any_of(heard.cbegin(), heard.cend(), [&](const Heard& h) {
            // For "ir a pé" in lesson 5, a sentence of lesson 6 is ignored, and "ir" in one
            // sentence with "pé" in another is not enough. Sharing one stem is sufficient for a
            // word, which lets two different inflected forms match.
            return h.lesson <= w.lesson &&
                   std::all_of(neededStems.cbegin(), neededStems.cend(),
                               [&](const QSet<QString>& st) { return st.intersects(h.stems); });
        });
        if (!found) unheard << w;
    }
    return unheard;
}

bool hunspellStems(const QStringList& words, StemTable* stems, QString* error) {
    // Every word gets itself as a stem before hunspell runs, so words the dictionary does not know
    // can still be matched literally. Entries already in the table are kept.
    for (const QString& w : words) (*stems)[w].insert(w);
    if (words.isEmpty()) return true;
    QProcess hunspell;
    // The UTF-8 option has to agree with the toUtf8 and fromUtf8 conversions below, or accented
    // words would not be found again in the table.
    hunspell.start(QStringLiteral("hunspell"),
                   {QStringLiteral("-i"), QStringLiteral("utf-8"), QStringLiteral("-s"),
                    QStringLiteral("-d"), QStringLiteral("pt_PT")});
    if (!hunspell.waitForStarted()) {
        *error = QStringLiteral("hunspell is needed to match headwords to sentences (Debian "
                                "packages hunspell and hunspell-pt-pt)");
        return false;
    }
    hunspell.write(words.join(QLatin1Char('\n')).toUtf8() + '\n');
    // Hunspell reads until its input ends; without this it would keep waiting for more words and
    // run into the two-minute limit below.
    hunspell.closeWriteChannel();
    if (!hunspell.waitForFinished(120000) || hunspell.exitCode() != 0) {
        *error = QStringLiteral("hunspell failed: %1")
                     .arg(QString::fromUtf8(hunspell.readAllStandardError()).trimmed());
        return false;
    }
    // One line per analysis: "word stem"; a word it does not know comes back alone.
    const QStringList lines = QString::fromUtf8(hunspell.readAllStandardOutput()).split(QLatin1Char('\n'));
    // A word with several analyses takes several lines, and their stems add up: "foi ir" and "foi
    // ser" would give foi, ir and ser.
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() < 2) continue;
        const QString word = parts[0].toLower();
        // The check keeps output for words that were not asked for from creating new entries,
        // which operator[] would otherwise do.
        if (stems->contains(word)) (*stems)[word].insert(parts[1].toLower());
    }
    return true;
}

}  // namespace velaro
