// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContentChecker.h"

#include "Assets.h"
#include "ContentKeys.h"
#include "CoursePlan.h"
#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "FieldCipher.h"
#include "HeadwordCoverage.h"
#include "SoundCodes.h"
#include "SourceReader.h"
#include "SqlConnection.h"
#include "SqlDialect.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>

namespace velaro {

// Checks a finished content folder and prints what is wrong with it, together with an exit code. A
// run loads the keys, opens the protected databases, then walks lesson tables, sounds, trees,
// pictures and loose files, adding findings to one shared list that decides the result. The lesson
// pass comes first because it gathers the sound codes, headwords and sentences that later passes
// use. This helper is the silence test for stored sounds: it wants four 20 ms windows, not
// necessarily adjacent, whose RMS over all channels exceeds 0.01. At 44100 Hz a window is 882
// frames, and a shorter tail is ignored.
bool soundsLikeSpeech(const PcmAudio& pcm) {
    if (pcm.isEmpty() || pcm.sampleRate <= 0) return false;
    const qint64 window = std::max<qint64>(1, pcm.sampleRate / 50);  // 20 ms
    int loudWindows = 0;
    const qint64 frames = pcm.frameCount();
    for (qint64 start = 0; start + window <= frames; start += window) {
        double sum = 0;
        for (qint64 f = start; f < start + window; ++f)
            for (int c = 0; c < pcm.channels; ++c) {
                const double v = pcm.samples[size_t(f * pcm.channels + c)];
                sum += v * v;
            }
        if (std::sqrt(sum / double(window * pcm.channels)) > 0.01) ++loudWindows;  // -40 dBFS
    }
    return loudWindows * 20 >= 80;
}

namespace {

// Serves for a single run: the problem list and the gathered words, sentences and codes only grow
// and are not reset. Both constructor references are kept, not copied, so the options and the
// stream must outlive the object.
class Checker {
public:
    Checker(const CheckOptions& options, QTextStream& out)
        : m_options(options), m_out(out), m_dir(QDir(options.outDir).absolutePath()) {}
    int run();

private:
    // Recording a problem does not stop the check. run() prints the whole list at the end and
    // fails if it holds anything, so one run can show many faults.
    void problem(const QString& text) { m_problems << text; }
    // Needs m_catalog, so it may be called only after run() has created it.
    QList<QVariantList> rows(const QString& alias, const QString& sql,
                             const QVariantList& args = {});
    bool tableExists(const QString& alias, const QString& table);
    void checkSpeech(const QString& what, const QVariant& blob);
    void checkLessons();
    void checkLessonTable(const QString& table, bool words);
    void checkSoundCodes();
    void checkVoice();
    void checkPairs();
    void checkCoverage();
    void checkRepeatedHeadwords();
    void checkTrees();
    void checkPictures();
    void checkProgramFolder();

    const CheckOptions& m_options;
    QTextStream& m_out;
    QString m_dir;
    // Null until run() has loaded the keys.
    std::unique_ptr<DatabaseCatalog> m_catalog;
    ContentKeys m_keys;
    // Aliases whose file opened and answered a first query in run(). Checks on other aliases are
    // skipped, because the failure to open is already in the problem list.
    QSet<QString> m_openAliases;
    QHash<QString, bool>
        m_knownTables;  // "alias.table" -> exists (each missing table is told once)
    QStringList m_problems;
    QStringList m_soundCodes;         // of DanCi and KeWen, in table order
    QList<CoverageWord> m_headwords;  // deciphered, with their lesson number
    QList<CoverageSentence> m_sentences;
};

// Reads the whole result into memory, so callers can index rows freely and run further queries
// while looping over them. Arguments are bound by position, and SQL parameters count from 1, hence
// i + 1.
QList<QVariantList> Checker::rows(const QString& alias, const QString& sql,
                                  const QVariantList& args) {
    QList<QVariantList> result;
    SqlStatement st = m_catalog->connection(alias)->prepare(sql);
    for (int i = 0; i < args.size(); ++i) st.bind(i + 1, args[i]);
    while (st.step()) {
        QVariantList row;
        for (int c = 0; c < st.columnCount(); ++c) row << st.column(c);
        result << row;
    }
    return result;
}

// Besides answering, it reports a missing table, so callers can just return or continue on false.
// An alias that is not open gives false without a message, as run() has already reported that
// file.
bool Checker::tableExists(const QString& alias, const QString& table) {
    if (!m_openAliases.contains(alias)) return false;
    // The answer is cached under both names, for example "PortugueseVoice.Phonetic". The early
    // return on a cached answer is what keeps a missing table from being reported again by the
    // next check that asks for it.
    const QString key = alias + QLatin1Char('.') + table;
    if (auto it = m_knownTables.constFind(key); it != m_knownTables.cend()) return it.value();
    const bool exists =
        !rows(alias, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"),
              {table})
             .isEmpty();
    if (!exists)
        problem(QStringLiteral("%1: table %2 is missing").arg(m_catalog->filePath(alias), table));
    m_knownTables.insert(key, exists);
    return exists;
}

// Adds at most one problem per sound: absent, undecodable or silent, tested in that order because
// each test needs the one before it to have passed. The text in what names the sound in the
// message.
void Checker::checkSpeech(const QString& what, const QVariant& blob) {
    const QByteArray bytes = blob.toByteArray();
    if (bytes.isEmpty()) {
        problem(QStringLiteral("%1: no sound").arg(what));
        return;
    }
    QString why;
    const auto pcm = decodeAudio(bytes, &why);
    if (!pcm) {
        problem(QStringLiteral("%1: the sound does not decode (%2)").arg(what, why));
        return;
    }
    if (!soundsLikeSpeech(*pcm)) problem(QStringLiteral("%1: the sound is silent").arg(what));
}

// Checks DanCi (words true) or KeWen (words false) in two steps. First each row is deciphered and
// counted under its Lesson value, then the counts are compared with the Lesson values the course
// plan expects. It also fills m_headwords or m_sentences and m_soundCodes for the later checks.
void Checker::checkLessonTable(const QString& table, bool words) {
    const QString alias = QStringLiteral("PortugueseWordText");
    if (!tableExists(alias, table)) return;
    const QString textColumn = words ? QStringLiteral("DanCi") : QStringLiteral("JuZi");
    const QString meaningColumn = words ? QStringLiteral("CiYi") : QStringLiteral("JuYi");
    QHash<QString, int> perLesson;
    const auto all =
        rows(alias, QStringLiteral("SELECT Lesson, %1, %2, SoundCode FROM %3 ORDER BY rowid")
                        .arg(textColumn, meaningColumn, table));
    for (const QVariantList& r : all) {
        const QString lesson = r[0].toString();
        ++perLesson[lesson];
        const QString what = QStringLiteral("%1 %2 %3").arg(table, lesson, r[3].toString());
        // The two columns use different code pages: the word or sentence is Western 1252, the
        // meaning GBK 936. An empty result counts as a failure to decipher, so a field whose plain
        // text is empty is reported as well.
        const QString text = FieldCipher::decipher(r[1].toString().toLatin1(), m_keys.keyText,
                                                   CodePage::Western1252);
        if (text.isEmpty())
            problem(QStringLiteral("%1: %2 does not decipher").arg(what, textColumn));
        const int number = course::lessonOfField(lesson);
        if (words)
            m_headwords << CoverageWord{number, text};
        else
            m_sentences << CoverageSentence{number, text};
        if (FieldCipher::decipher(r[2].toString().toLatin1(), m_keys.keyText, CodePage::Gbk936)
                .isEmpty())
            problem(QStringLiteral("%1: %2 does not decipher").arg(what, meaningColumn));
        // Collected even when the text did not decipher, so the row's sound is still checked by
        // checkSoundCodes().
        m_soundCodes << r[3].toString();
    }
    // Gathers every Lesson value the plan can ask for, including those of lessons skipped below in
    // a partial check. The last loop relies on this to find rows under any other value.
    QSet<QString> known;
    for (int lesson = 1; lesson <= course::kLessonCount; ++lesson) {
        const QStringList parts = words ? course::wordParts(lesson) : course::textParts(lesson);
        QStringList fields;
        // A lesson without parts keeps its rows under the plain lesson name; otherwise there is
        // one Lesson value per part. fields therefore has either one entry or the same indexes as
        // parts.
        if (parts.isEmpty()) fields << course::lessonName(lesson);
        for (const QString& part : parts) fields << course::lessonField(lesson, part);
        int lessonRows = 0;
        for (const QString& f : fields) {
            known.insert(f);
            lessonRows += perLesson.value(f);
        }
        // A partial check forgives a lesson with no rows at all, but not one that is half there:
        // with rows for one of two parts, the other part is still reported.
        if (m_options.partial && lessonRows == 0) continue;
        QStringList empty;
        for (int i = 0; i < fields.size(); ++i)
            if (perLesson.value(fields[i]) == 0) empty << (parts.isEmpty() ? QString() : parts[i]);
        if (parts.isEmpty() && !empty.isEmpty())
            problem(
                QStringLiteral("%1: no rows for \"%2\"").arg(table, course::lessonName(lesson)));
        else if (!empty.isEmpty())
            problem(QStringLiteral("%1: no rows for \"%2\" %3")
                        .arg(table, course::lessonName(lesson), empty.join(QStringLiteral(", "))));
    }
    // Rows under an unexpected Lesson value are reported in partial checks too, since leaving out
    // sources does not explain them.
    for (auto it = perLesson.cbegin(); it != perLesson.cend(); ++it)
        if (!known.contains(it.key()))
            problem(QStringLiteral("%1: %2 rows with Lesson \"%3\", which no page asks for")
                        .arg(table)
                        .arg(it.value())
                        .arg(it.key()));
}

void Checker::checkLessons() {
    const QString alias = QStringLiteral("PortugueseWordText");
    // Both lists must hold the full set of lesson names in rowid order, also in a partial check. A
    // missing, extra or swapped row makes the lists differ, and the message quotes at most the
    // first five names found.
    for (const QString& table : {QStringLiteral("D_Lesson"), QStringLiteral("K_Lesson")}) {
        if (!tableExists(alias, table)) continue;
        QStringList got;
        for (const QVariantList& r :
             rows(alias, QStringLiteral("SELECT Lesson FROM %1 ORDER BY rowid").arg(table)))
            got << r[0].toString();
        QStringList want;
        for (int l = 1; l <= course::kLessonCount; ++l) want << course::lessonName(l);
        if (got != want)
            problem(QStringLiteral("%1: the lessons are not \"Velaro第1课\" ... \"Velaro第20课\" "
                                   "in order (found %2 rows: %3)")
                        .arg(table)
                        .arg(got.size())
                        .arg(got.mid(0, 5).join(QStringLiteral(", ")) +
                             (got.size() > 5 ? QStringLiteral(", ...") : QString())));
    }
    // Both tables must be read before the two checks below: the repeat check uses the headwords,
    // and the coverage check compares them with the sentences.
    checkLessonTable(QStringLiteral("DanCi"), true);
    checkLessonTable(QStringLiteral("KeWen"), false);
    checkRepeatedHeadwords();
    checkCoverage();
}

// A headword belongs to the lesson that first lists it (compared in lower case): listed again
// later, it is drilled twice and counted twice.
void Checker::checkRepeatedHeadwords() {
    QHash<QString, int> firstLesson;
    for (const CoverageWord& w : m_headwords) {
        const QString key = w.word.toLower();
        const auto it = firstLesson.find(key);
        if (it == firstLesson.end())
            firstLesson.insert(key, w.lesson);
        else
            *it = std::min(*it, w.lesson);
    }
    for (const CoverageWord& w : m_headwords) {
        const int first = firstLesson.value(w.word.toLower());
        if (first != w.lesson)
            problem(QStringLiteral("DanCi %1: \"%2\" is already a headword of %3")
                        .arg(course::lessonName(w.lesson), w.word, course::lessonName(first)));
    }
}

// Every headword is heard in a sentence of its lesson or an earlier one: a word the learner
// drills but never meets in a text is a word without a context.
void Checker::checkCoverage() {
    // A partial source set lacks lessons that earlier words may be heard in.
    if (m_options.partial || m_headwords.isEmpty() || m_sentences.isEmpty()) return;
    QStringList tokens;
    // Tokens of headwords and sentences go into one list without duplicates, so hunspellStems() is
    // called once for the whole course and both sides are matched through the same stem table.
    for (const CoverageWord& w : m_headwords) tokens << coverageTokens(w.word);
    for (const CoverageSentence& s : m_sentences)
        tokens << coverageTokens(spokenSentence(s.sentence));
    tokens.removeDuplicates();
    StemTable stems;
    QString why;
    if (!hunspellStems(tokens, &stems, &why)) {
        // Without stems no word can be judged, so the reason becomes a problem and the check fails
        // instead of passing over the coverage test.
        problem(why);
        return;
    }
    for (const CoverageWord& w : unheardHeadwords(m_headwords, m_sentences, stems))
        problem(QStringLiteral("DanCi %1: \"%2\" is heard in no sentence of this lesson or an "
                               "earlier one")
                    .arg(course::lessonName(w.lesson), w.word));
}

// Follows each code from the lesson tables to its stored sound. Codes must be unique across DanCi
// and KeWen together, since both feed the same list. A repeated code is reported at each further
// use, but its sound is looked up just once.
void Checker::checkSoundCodes() {
    QSet<QString> seen;
    std::map<QString, QHash<QString, QString>> wanted;  // alias.table -> code
    for (const QString& code : m_soundCodes) {
        if (seen.contains(code)) {
            problem(QStringLiteral("sound code %1 is used twice").arg(code));
            continue;
        }
        seen.insert(code);
        SoundSource source;
        if (soundSourceFor(code, &source) != SoundCodeStatus::Table) {
            problem(QStringLiteral("sound code %1 names no sound table").arg(code));
            continue;
        }
        if (!m_openAliases.contains(source.alias))
            continue;  // the missing file is reported already
        if (!tableExists(source.alias, source.table)) continue;
        // A table name cannot be a bound parameter in SQL, so it is quoted into the statement,
        // while the code itself is bound.
        const auto found = rows(source.alias,
                                QStringLiteral("SELECT Sound FROM %1 WHERE SoundCode=?")
                                    .arg(quoteIdentifier(source.table)),
                                {code});
        if (found.isEmpty()) {
            problem(QStringLiteral("sound %1: no row in %2 of %3")
                        .arg(code, source.table, m_catalog->filePath(source.alias)));
            continue;
        }
        checkSpeech(QStringLiteral("sound %1").arg(code), found.first().value(0));
    }
}

// Covers the letters, with two voices each, and the phonetic symbols with their sample words. A
// partial check tolerates missing letters and symbols, but those present are checked in full.
void Checker::checkVoice() {
    const QString alias = QStringLiteral("PortugueseVoice");
    if (tableExists(alias, QStringLiteral("PortugueseLetter"))) {
        QHash<QString, QVariantList> letters;
        for (const QVariantList& r :
             rows(alias, QStringLiteral("SELECT Letter, Sound_f, Sound_m FROM PortugueseLetter")))
            letters.insert(r[0].toString(), r);
        QStringList missing;
        for (char c = 'A'; c <= 'Z'; ++c) {
            const QString letter(QLatin1Char{c});
            if (!letters.contains(letter)) {
                missing << letter;
                continue;
            }
            checkSpeech(QStringLiteral("letter %1, female voice").arg(letter), letters[letter][1]);
            checkSpeech(QStringLiteral("letter %1, male voice").arg(letter), letters[letter][2]);
        }
        if (!missing.isEmpty() && !m_options.partial)
            problem(QStringLiteral("PortugueseLetter: letters missing: %1")
                        .arg(missing.join(QLatin1Char(' '))));
    }
    // Symbols and samples are checked against each other, so both tables are needed; the letters
    // above do not depend on them.
    if (!tableExists(alias, QStringLiteral("Phonetic")) ||
        !tableExists(alias, QStringLiteral("WordSample")))
        return;
    QHash<QString, QVariantList> symbols;
    for (const QVariantList& r :
         rows(alias, QStringLiteral("SELECT SelectName, Phonetic, Formula, Sound FROM Phonetic")))
        symbols.insert(r[0].toString(), r);
    QHash<QString, QList<QVariantList>> samples;
    for (const QVariantList& r :
         rows(alias,
              QStringLiteral("SELECT SelectName, Word, Sound FROM WordSample ORDER BY rowid")))
        samples[r[0].toString()] << r;
    QStringList missing;
    for (const QString& code : course::phoneticCodes()) {
        if (!symbols.contains(code)) {
            missing << code;
            continue;
        }
        const QVariantList& s = symbols[code];
        if (s[1].toString().isEmpty())
            problem(QStringLiteral("Phonetic %1: the symbol text is empty").arg(code));
        if (s[2].toByteArray().isEmpty())
            problem(QStringLiteral("Phonetic %1: no formation document").arg(code));
        checkSpeech(QStringLiteral("Phonetic %1").arg(code), s[3]);
        // Uses value() rather than operator[] so that looking up a symbol without samples does not
        // add an empty entry to the map.
        if (samples.value(code).isEmpty())
            problem(QStringLiteral("WordSample: symbol %1 has no sample word").arg(code));
        for (const QVariantList& w : samples.value(code)) {
            if (w[1].toString().isEmpty())
                problem(QStringLiteral("WordSample %1: a sample without its word").arg(code));
            checkSpeech(QStringLiteral("WordSample %1 '%2'").arg(code, w[1].toString()), w[2]);
        }
    }
    if (!missing.isEmpty() && !m_options.partial)
        problem(
            QStringLiteral("Phonetic: symbols missing: %1").arg(missing.join(QLatin1Char(' '))));
    // The reverse direction: sample words whose symbol has no Phonetic row. The loop above goes by
    // the expected codes and would not come across them.
    for (auto it = samples.cbegin(); it != samples.cend(); ++it)
        if (!symbols.contains(it.key()))
            problem(QStringLiteral("WordSample: samples for %1, which has no Phonetic row")
                        .arg(it.key()));
}

void Checker::checkPairs() {
    // The listening training: every pair of every contrast said in every voice.
    const QString alias = QStringLiteral("PortugueseVoice");
    for (const char* table : {"PairContrast", "MinimalPair", "PairVoice", "PairSound"})
        if (!tableExists(alias, QString::fromLatin1(table))) return;
    constexpr int kMinPairs = 12;
    constexpr int kMinVoices = 6;
    // The number of PairVoice rows sets how many sounds each word must have. With 6 voices and 12
    // pairs, a contrast needs 12 * 2 * 6 = 144 sounds.
    const int voices = int(rows(alias, QStringLiteral("SELECT Voice FROM PairVoice")).size());
    QHash<QString, QByteArray> sounds;
    for (const QVariantList& r :
         rows(alias, QStringLiteral("SELECT SoundCode, Sound FROM PairSound")))
        sounds.insert(r[0].toString(), r[1].toByteArray());
    QHash<QString, int> numberOf;
    const QList<QVariantList> contrasts =
        rows(alias, QStringLiteral("SELECT Code, Number, Name FROM PairContrast"));
    for (const QVariantList& c : contrasts) numberOf.insert(c[0].toString(), c[1].toInt());
    QHash<QString, int> pairCount;
    QSet<QString> used;
    for (const QVariantList& p :
         rows(alias, QStringLiteral("SELECT Contrast, Pair, Word1, Word2 FROM MinimalPair"))) {
        const QString code = p[0].toString();
        if (!numberOf.contains(code)) {
            problem(QStringLiteral("MinimalPair: pair %1 of %2, which has no PairContrast row")
                        .arg(p[1].toInt())
                        .arg(code));
            // A pair without its contrast has no number to build sound codes from, so it is
            // neither counted nor matched with sounds.
            continue;
        }
        ++pairCount[code];
        for (int side = 0; side < 2; ++side)
            for (int v = 0; v < voices; ++v) {
                // side picks Word1 or Word2, which are columns 2 and 3 of the row, hence p[2 +
                // side]. The voice index counts from 0 in the code and from 1 in the message.
                const QString sound = pairSoundCode(numberOf[code], p[1].toInt(), side, v);
                used << sound;
                const auto it = sounds.constFind(sound);
                if (it == sounds.cend()) {
                    problem(QStringLiteral("PairSound: %1 ('%2' of %3 in voice %4) is missing")
                                .arg(sound, p[2 + side].toString(), code)
                                .arg(v + 1));
                    continue;
                }
                checkSpeech(QStringLiteral("PairSound %1 '%2'").arg(sound, p[2 + side].toString()),
                            it.value());
            }
    }
    // Whatever was not asked for above is left over, for example sounds of a deleted pair or of a
    // voice beyond the PairVoice count.
    for (auto it = sounds.cbegin(); it != sounds.cend(); ++it)
        if (!used.contains(it.key()))
            problem(QStringLiteral("PairSound: %1 belongs to no pair").arg(it.key()));
    // The minimum numbers hold for the complete content only; the sounds of the pairs present were
    // checked above in either mode.
    if (m_options.partial) return;
    if (contrasts.isEmpty()) problem(QStringLiteral("PairContrast: no contrasts"));
    if (!contrasts.isEmpty() && voices < kMinVoices)
        problem(QStringLiteral("PairVoice: %1 voices, fewer than %2").arg(voices).arg(kMinVoices));
    for (const QVariantList& c : contrasts)
        if (pairCount.value(c[0].toString()) < kMinPairs)
            problem(QStringLiteral("MinimalPair: contrast %1 has %2 pairs, fewer than %3")
                        .arg(c[0].toString())
                        .arg(pairCount.value(c[0].toString()))
                        .arg(kMinPairs));
}

void Checker::checkTrees() {
    const QString alias = QStringLiteral("Grammar");
    // The number is the depth from which a node must have a document, counting a node without a
    // parent as 0. In Introduction the first two levels may be mere headings; in QuilloraVLRO just
    // the top one.
    for (const auto& [prefix, firstLevel] : {std::pair{QStringLiteral("Introduction"), 2},
                                             std::pair{QStringLiteral("QuilloraVLRO"), 1}}) {
        const QString tv = prefix + QStringLiteral("_TV");
        const QString data = prefix + QStringLiteral("_Data");
        if (!tableExists(alias, tv) || !tableExists(alias, data)) continue;
        QSet<QString> titles;
        // The length test leaves out empty documents, and NULL ones too because the comparison is
        // then not true. A node pointing at such a document is reported as if the title did not
        // exist.
        for (const QVariantList& r :
             rows(alias, QStringLiteral("SELECT Title FROM %1 WHERE length(Data) > 0").arg(data)))
            titles.insert(r[0].toString());
        const auto nodes = rows(
            alias, QStringLiteral("SELECT \"Key\", Parent, List FROM %1 ORDER BY rowid").arg(tv));
        if (nodes.isEmpty() && !m_options.partial)
            problem(QStringLiteral("%1: the tree is empty").arg(tv));
        // Levels are worked out in a single pass, so a parent must come before its children in
        // rowid order. A child stored earlier than its parent is reported as having an unknown
        // parent.
        QHash<qlonglong, int> level;
        for (const QVariantList& n : nodes) {
            int l = 0;
            if (!n[1].isNull()) {
                if (!level.contains(n[1].toLongLong())) {
                    problem(QStringLiteral("%1: node %2 has the unknown parent %3")
                                .arg(tv, n[0].toString(), n[1].toString()));
                    // The node gets no level, so its own children are reported as having an
                    // unknown parent too. One broken link can thus give several messages.
                    continue;
                }
                l = level.value(n[1].toLongLong()) + 1;
            }
            level.insert(n[0].toLongLong(), l);
            if (l >= firstLevel && !titles.contains(n[2].toString()))
                problem(QStringLiteral(
                            "%1: node \"%2\" opens a document, but %3 has none with that title")
                            .arg(tv, n[2].toString(), data));
        }
    }
}

void Checker::checkPictures() {
    const QString alias = QStringLiteral("Resource_Data");
    if (!tableExists(alias, QStringLiteral("ICO"))) return;
    const auto pictures = rows(alias, QStringLiteral("SELECT ICO FROM ICO ORDER BY rowid"));
    if (pictures.size() < 7)
        problem(QStringLiteral("ICO: %1 pictures, the game needs 7").arg(pictures.size()));
    QSet<QByteArray> distinct;
    // Only the first seven rows in rowid order are examined; further pictures are allowed and not
    // read as images.
    for (qsizetype i = 0; i < std::min<qsizetype>(7, pictures.size()); ++i) {
        const QByteArray bytes = pictures[i].value(0).toByteArray();
        QImage image;
        if (!image.loadFromData(bytes, "ICO") || image.isNull())
            problem(QStringLiteral("ICO: picture %1 is not a readable icon").arg(i + 1));
        // Compares the stored bytes, not the drawn image, so two files count as different as soon
        // as one byte differs.
        distinct.insert(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
    }
    // With fewer than seven rows the set is bound to be too small, and the count was already
    // reported above.
    if (pictures.size() >= 7 && distinct.size() < 7)
        problem(QStringLiteral("ICO: the first seven pictures are not all different"));
}

void Checker::checkProgramFolder() {
    for (const PromptSound& p : promptSounds()) {
        const QString path = m_dir + QLatin1Char('/') + p.fileName;
        if (!QFileInfo::exists(path)) {
            problem(QStringLiteral("%1 is missing").arg(path));
            continue;
        }
        // Prompt sounds need only decode; unlike the sounds in the databases they are not tested
        // for silence.
        if (!decodeAudioFile(path)) problem(QStringLiteral("%1 does not decode").arg(path));
    }
    for (int s = 1; s <= 5; ++s) {
        const QString path = m_dir + QStringLiteral("/MuteData/%1.MP3").arg(s);
        // File s must hold s seconds of stereo sound at 44100 Hz, give or take 1152 frames (about
        // 26 ms). For 3.MP3 that is 132300 frames, so 131148 to 133452 are accepted. Whether it is
        // really silent is not tested.
        const auto pcm = decodeAudioFile(path);
        if (!pcm) {
            problem(QStringLiteral("%1 is missing or does not decode").arg(path));
            continue;
        }
        // One MP3 frame (1152 samples) is the finest step a decoder without gapless support sees.
        if (pcm->sampleRate != 44100 || pcm->channels != 2 ||
            std::abs(pcm->frameCount() - qint64(s) * 44100) > 1152)
            problem(QStringLiteral("%1: %2 Hz, %3 channels, %4 ms; wanted 44100 Hz stereo, %5 ms")
                        .arg(path)
                        .arg(pcm->sampleRate)
                        .arg(pcm->channels)
                        .arg(pcm->durationMs(), 0, 'f', 0)
                        .arg(s * 1000));
    }
    if (!m_options.partial && !QFileInfo::exists(m_dir + QStringLiteral("/Help/Main.htm")))
        problem(QStringLiteral("%1/Help/Main.htm is missing").arg(m_dir));
    // Needed in partial checks too, and it must be a folder: a plain file of that name is reported
    // as missing.
    if (!QFileInfo(m_dir + QStringLiteral("/Temp")).isDir())
        problem(QStringLiteral("%1/Temp is missing").arg(m_dir));
}

// Returns 0 when no problem was found and 1 otherwise. Failing to load the keys ends the run at
// once, because the databases and the enciphered fields cannot be read without them.
int Checker::run() {
    const QString dataDir = m_dir + QStringLiteral("/data");
    try {
        m_keys = ContentKeys::load(dataDir);
    } catch (const DatabaseError& e) {
        m_out << e.message() << '\n';
        return 1;
    }
    m_catalog = std::make_unique<DatabaseCatalog>(m_dir, m_dir);
    m_catalog->bindContent(m_keys);
    for (const AliasBinding& a : contentAliases()) {
        // Only protected, read-only files are opened here and entered in m_openAliases. A check
        // for a table in any other file would be skipped without a message by tableExists().
        if (!a.protectedFile || a.writable) continue;
        try {
            auto db = m_catalog->connection(a.alias);
            // SQLite may open a file without reading it, so a wrong key or a damaged file can go
            // unnoticed until the first query. This small one brings the error out here, where it
            // is tied to its file and the other files still get their turn.
            db->prepare(QStringLiteral("SELECT count(*) FROM sqlite_master")).step();
            m_openAliases.insert(a.alias);
        } catch (const DatabaseError& e) {
            problem(QStringLiteral("%1: %2").arg(m_dir + QLatin1Char('/') + a.relativePath,
                                                 e.message()));
        }
    }
    try {
        // Must run before checkSoundCodes(), which would otherwise find an empty list of codes and
        // report nothing.
        checkLessons();
        checkSoundCodes();
        checkVoice();
        checkPairs();
        checkTrees();
        checkPictures();
        checkProgramFolder();
    } catch (const DatabaseError& e) {
        // A database error ends the remaining checks, but the problems found so far are kept and
        // printed with it, so the run still fails.
        problem(e.message());
    }
    for (const QString& p : m_problems) m_out << p << '\n';
    if (!m_problems.isEmpty()) {
        m_out << QStringLiteral("check failed: %1 problem(s) in %2\n")
                     .arg(m_problems.size())
                     .arg(m_dir);
        return 1;
    }
    // The number given counts the sound codes of the lesson tables; sounds of letters, symbols and
    // pairs are not included.
    m_out << QStringLiteral("check passed: %1 (%2 sounds)\n").arg(m_dir).arg(m_soundCodes.size());
    return 0;
}

}  // namespace

// The temporary Checker lives until run() has returned, so the references it holds stay valid
// throughout.
int runCheck(const CheckOptions& options, QTextStream& out) {
    return Checker(options, out).run();
}

}  // namespace velaro
