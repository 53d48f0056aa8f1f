// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SourceReader.h"

#include "CoursePlan.h"
#include "FieldCipher.h"
#include "TsvTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <utility>

namespace velaro {

// The three key functions also fix the file names of recordings: readRecordings compares them with
// paths below the audio folder, less the suffix. A new form here means renaming those files.
QString letterRecordingKey(const QString& letter, bool female) {
    return QStringLiteral("letters/%1_%2")
        .arg(letter, female ? QStringLiteral("f") : QStringLiteral("m"));
}
QString symbolRecordingKey(const QString& code) {
    return QStringLiteral("phonetics/") + code;
}
QString sampleRecordingKey(const QString& code, int row) {
    return QStringLiteral("samples/%1_%2").arg(code).arg(row);
}

namespace {

// "Ana: Olá!" or "Sr. Silva: Bom dia.": a label of up to three capitalised words and a colon.
QRegularExpressionMatch matchLabel(const QString& sentence) {
    // Only the capitals and the colon tell a label from ordinary text. "Ela disse: sim" has no
    // label because "disse" is in lower case, but "Atenção: o comboio chegou" yields the speaker
    // "Atenção". The colon may be the ASCII or the full-width one, and the match includes the
    // spaces after it.
    static const QRegularExpression label(
        QStringLiteral("^(\\p{Lu}[\\p{L}.'-]*(?:\\s+\\p{Lu}[\\p{L}.'-]*){0,2})\\s*[:：]\\s*"));
    QRegularExpressionMatch m = label.match(sentence);
    // A label with nothing after it is treated as plain text, so cutting off the label never
    // leaves an empty sentence.
    if (m.hasMatch() && m.capturedLength() < sentence.size()) return m;
    return {};
}

// The keys of a table's rows (a letter, a code, a sample word of a symbol, a pair of a contrast)
// with the line that first gave each, for the rows that give one again.
class FirstLines {
public:
    // 0 when no row gave `key` yet (it is then taken, as given on `line`); else the line that
    // first gave it. Lines count from 1.
    int take(const QString& key, int line) {
        const auto it = m_lines.constFind(key);
        if (it != m_lines.cend()) return it.value();
        // An entry is not overwritten, so a third occurrence is still reported against the first
        // line and not the second.
        m_lines.insert(key, line);
        return 0;
    }
    bool contains(const QString& key) const { return m_lines.contains(key); }

private:
    QHash<QString, int> m_lines;
};

}  // namespace

QString spokenSentence(const QString& sentence) {
    const QRegularExpressionMatch m = matchLabel(sentence);
    // The pattern is anchored at the start, so the length of the match is also where the speech
    // begins: for "Ana: Olá!" it is 5, which leaves "Olá!".
    return m.hasMatch() ? sentence.mid(m.capturedLength()) : sentence;
}

QString speakerOf(const QString& sentence) {
    // Without a label the match is empty and so is the captured text, which is how narration is
    // marked.
    return matchLabel(sentence).captured(1);
}

namespace {

// Holds the state of one reading. The read methods fill m_course and append problems to the
// caller's list instead of stopping, so that one run can report many mistakes. Rejected rows are
// simply skipped, because run returns no course once an error has been added.
class Reader {
public:
    // The folder is kept twice: as the caller wrote it for messages, and as an absolute path for
    // file access and for the paths stored in the course. The error list belongs to the caller, is
    // used without a null test and must outlive the reader.
    Reader(const QString& sourceDir, QList<SourceError>* errors)
        : m_shownRoot(QDir::cleanPath(sourceDir)),
          m_root(QDir(sourceDir).absolutePath()),
          m_errors(errors) {}

    std::optional<CourseSource> run();

private:
    QString shown(const QString& rel) const {
        return QDir::cleanPath(m_shownRoot + QLatin1Char('/') + rel);
    }
    QString abs(const QString& rel) const {
        return QDir::cleanPath(m_root + QLatin1Char('/') + rel);
    }
    void error(const SourcePlace& place, const QString& message) {
        m_errors->append({place, message});
    }
    std::optional<TsvTable> table(const QString& rel, const QList<TsvColumn>& columns) {
        return TsvTable::read(abs(rel), shown(rel), columns, m_errors);
    }

    void readVoices();
    void readLessons();
    void readWords(int lesson, const QString& rel);
    void readTexts(int lesson, const QString& rel);
    void readLetters();
    void readPhonetics();
    void readPairs();
    void readTree(const QString& folder, int firstOpeningLevel, DocumentTree* tree);
    void checkDocument(const QString& path, const QString& shownPath);
    void checkEncodable(const SourcePlace& place, const QString& column, const QString& text,
                        CodePage cp);
    void readRecordings();
    // Documents of a folder that nothing refers to.
    void reportUnusedDocuments(const QString& folderRel, const QSet<QString>& used,
                               const QString& what);

    QString m_shownRoot;
    QString m_root;
    QList<SourceError>* m_errors;
    CourseSource m_course;
    // Set by the presence of voices.tsv, not by its content. It separates a source without voices,
    // where any label is accepted, from one where each label needs a row.
    bool m_haveVoices = false;
    // Lower-cased headword -> the lesson and the row that first lists it (lessons are read in
    // order, so the first is the earliest).
    QHash<QString, std::pair<int, SourcePlace>> m_headwordFirst;
};

std::optional<CourseSource> Reader::run() {
    // The caller's list may already hold errors, so only growth beyond this count makes the
    // reading fail.
    const int before = m_errors->size();
    if (!QFileInfo(m_root).isDir()) {
        error({m_shownRoot, 0}, QStringLiteral("the content source folder does not exist"));
        return std::nullopt;
    }
    m_course.sourceDir = m_root;
    // The order matters. Sentences are checked against the speakers' voices, contrasts against the
    // words of the lessons, and recordings against the sound codes and keys of words, sentences,
    // letters, symbols and samples. Moving a step ahead of what it depends on would report valid
    // rows as errors.
    readVoices();
    readLessons();
    readLetters();
    readPhonetics();
    readPairs();
    m_course.introduction.name = QStringLiteral("introduction");
    m_course.grammar.name = QStringLiteral("grammar");
    // The number is the first level whose nodes open a document. In the introduction these are the
    // grandchildren of a top-level node, in the grammar already its children.
    readTree(QStringLiteral("introduction"), 2, &m_course.introduction);
    readTree(QStringLiteral("grammar"), 1, &m_course.grammar);
    if (QFileInfo(abs(QStringLiteral("help"))).isDir())
        m_course.helpDir = abs(QStringLiteral("help"));
    readRecordings();
    if (m_errors->size() > before) return std::nullopt;
    return m_course;
}

void Reader::readVoices() {
    const QString rel = QStringLiteral("voices.tsv");
    if (!QFileInfo::exists(abs(rel))) return;
    m_haveVoices = true;
    const auto t = table(rel, {{QStringLiteral("speaker"), true, true},
                               {QStringLiteral("voice"), true, true},
                               {QStringLiteral("pitch"), false, false},
                               {QStringLiteral("rate"), false, false}});
    if (!t) return;
    // Accepts "pt" alone or with one variant of lower-case letters and optional digits, such as
    // "pt+f2". "pt-br" and "pt+F2" are refused.
    static const QRegularExpression voiceName(QStringLiteral("^pt(\\+[a-z]+[0-9]*)?$"));
    for (const TsvTable::Row& row : t->rows()) {
        SpeakerVoice v;
        v.place = t->place(row);
        v.speaker = t->value(row, QStringLiteral("speaker"));
        v.voice = t->value(row, QStringLiteral("voice"));
        const QString pitch = t->value(row, QStringLiteral("pitch"));
        const QString rate = t->value(row, QStringLiteral("rate"));
        bool ok = true;
        // An empty cell leaves the default of 50 in place, which then passes the range test below.
        if (!pitch.isEmpty()) v.pitch = pitch.toInt(&ok);
        if (!ok || v.pitch < 0 || v.pitch > 100) {
            error(v.place, QStringLiteral("pitch '%1' is not a number from 0 to 100").arg(pitch));
            continue;
        }
        // An empty rate keeps 0, which stands for the sentences' own rate. The range is tested
        // only when a value is given, so a written "0" is an error while an empty cell is not.
        if (!rate.isEmpty()) v.rate = rate.toInt(&ok);
        if (!ok || (!rate.isEmpty() && (v.rate < 80 || v.rate > 260))) {
            error(v.place,
                  QStringLiteral("rate '%1' is not a number of words a minute from 80 to 260")
                      .arg(rate));
            continue;
        }
        if (!voiceName.match(v.voice).hasMatch()) {
            error(v.place,
                  QStringLiteral("voice '%1' is not the Portuguese voice with a variant (pt+f2)")
                      .arg(v.voice));
            continue;
        }
        // The first row for a speaker stays in force. Labels are compared exactly, so a different
        // spelling or case counts as another speaker.
        if (const auto it = m_course.speakerVoices.constFind(v.speaker);
            it != m_course.speakerVoices.cend()) {
            error(v.place, QStringLiteral("speaker '%1' has a voice already (line %2)")
                               .arg(v.speaker)
                               .arg(it->place.line));
            continue;
        }
        m_course.speakerVoices.insert(v.speaker, v);
    }
}

void Reader::readLessons() {
    QDir dir(abs(QStringLiteral("lessons")));
    if (!dir.exists()) return;
    static const QRegularExpression twoDigits(QStringLiteral("^\\d\\d$"));
    // Sorting by name makes 01 come before 02, and so on. The headword check in readWords relies
    // on this order to find the earliest lesson that lists a word.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : entries) {
        const QString rel = QStringLiteral("lessons/") + name;
        // A name that is not a number becomes 0 and fails the range test, as "00" does. The
        // two-digit pattern is still needed for names such as "7" or "007", which convert to a
        // valid lesson.
        const int lesson = name.toInt();
        if (!QFileInfo(abs(rel)).isDir() || !twoDigits.match(name).hasMatch() || lesson < 1 ||
            lesson > course::kLessonCount) {
            error({shown(rel), 0},
                  QStringLiteral("not a lesson folder: lessons are the folders 01 ... 20"));
            continue;
        }
        const QStringList files = QDir(abs(rel)).entryList(QDir::Files, QDir::Name);
        // File names are compared exactly, so "Words.tsv" is reported as an unknown table. Files
        // that do not end in .tsv are passed over without a message.
        for (const QString& file : files) {
            if (file == QLatin1String("words.tsv"))
                readWords(lesson, rel + QStringLiteral("/words.tsv"));
            else if (file == QLatin1String("texts.tsv"))
                readTexts(lesson, rel + QStringLiteral("/texts.tsv"));
            else if (file.endsWith(QLatin1String(".tsv"), Qt::CaseInsensitive))
                error({shown(rel + QLatin1Char('/') + file), 0},
                      QStringLiteral("unknown table: a lesson has words.tsv and texts.tsv"));
        }
    }
}

// Reports text that the given code page cannot hold, with the first character at fault. It returns
// nothing and the callers still add their row; the appended error alone makes the reading fail.
void Reader::checkEncodable(const SourcePlace& place, const QString& column, const QString& text,
                            CodePage cp) {
    bool ok = false;
    FieldCipher::encode(text, cp, &ok);
    if (ok) return;
    QString bad;
    // The encoder only says whether the whole text went through, so after a failure the characters
    // are tried one at a time. If each of them passes alone, bad stays empty, and the message
    // below must not read its first character.
    for (const QChar c : text) {
        bool one = false;
        FieldCipher::encode(QString(c), cp, &one);
        if (!one) {
            bad = QString(c);
            break;
        }
    }
    error(place,
          QStringLiteral("'%1' holds the character '%2' (U+%3), which %4 cannot store")
              .arg(column, bad)
              .arg(bad.isEmpty() ? 0 : bad.at(0).unicode(), 4, 16, QLatin1Char('0'))
              .arg(cp == CodePage::Western1252 ? QStringLiteral("Portuguese text (code page 1252)")
                                               : QStringLiteral("Chinese text (GBK)")));
}

static QString partsText(const QStringList& parts) {
    return parts.isEmpty() ? QStringLiteral("none: leave 'part' empty")
                           : parts.join(QStringLiteral(", "));
}

void Reader::readWords(int lesson, const QString& rel) {
    const auto t = table(rel, {{QStringLiteral("part"), true, false},
                               {QStringLiteral("word"), true, true},
                               {QStringLiteral("pos"), true, false},
                               {QStringLiteral("meaning"), true, true},
                               {QStringLiteral("ipa"), false, false}});
    if (!t) return;
    const QStringList parts = course::wordParts(lesson);
    FirstLines firstLine;
    QHash<QString, int> rowsInPart;
    for (const TsvTable::Row& row : t->rows()) {
        WordEntry w;
        w.place = t->place(row);
        w.lesson = lesson;
        w.part = t->value(row, QStringLiteral("part"));
        w.word = t->value(row, QStringLiteral("word"));
        w.pos = t->value(row, QStringLiteral("pos"));
        w.meaning = t->value(row, QStringLiteral("meaning"));
        w.ipa = t->value(row, QStringLiteral("ipa"));
        // Removes one pair of slashes or brackets, so "/ˈkazɐ/" is stored as "ˈkazɐ". The length
        // test keeps a lone "/" from counting as both the opening and the closing mark.
        if (w.ipa.size() >= 2 &&
            ((w.ipa.startsWith(QLatin1Char('/')) && w.ipa.endsWith(QLatin1Char('/'))) ||
             (w.ipa.startsWith(QLatin1Char('[')) && w.ipa.endsWith(QLatin1Char(']')))))
            w.ipa = w.ipa.mid(1, w.ipa.size() - 2).trimmed();
        // The checks below clear this flag instead of leaving the loop, so one row can report
        // several mistakes at once.
        bool ok = true;
        // A lesson without word parts requires an empty cell; a lesson with parts requires one of
        // their names, so an empty cell is then an error.
        if (parts.isEmpty() ? !w.part.isEmpty() : !parts.contains(w.part)) {
            error(w.place,
                  QStringLiteral("part '%1' is not shown for lesson %2 (its word parts: %3)")
                      .arg(w.part)
                      .arg(lesson)
                      .arg(partsText(parts)));
            ok = false;
        }
        if (!w.pos.isEmpty() && !course::partsOfSpeech().contains(w.pos)) {
            error(w.place,
                  QStringLiteral("unknown part of speech '%1' (use one of %2, or leave it empty)")
                      .arg(w.pos, course::partsOfSpeech().join(QLatin1Char(' '))));
            ok = false;
        }
        // Within a lesson the spelling is compared exactly, unlike the check across lessons below,
        // which ignores case. "Porto" and "porto" may therefore stand in the same lesson but not
        // in two different ones.
        if (const int first = firstLine.take(w.word, row.line)) {
            error(w.place, QStringLiteral("duplicate word '%1' in lesson %2 (first on line %3)")
                               .arg(w.word)
                               .arg(lesson)
                               .arg(first));
            ok = false;
        }
        // A headword belongs to one lesson: a later lesson that lists it again would drill it
        // twice and count it twice.
        const QString key = w.word.toLower();
        const auto earlier = m_headwordFirst.constFind(key);
        if (earlier != m_headwordFirst.cend() && earlier->first != lesson) {
            error(w.place, QStringLiteral("headword '%1' is already listed in lesson %2 (%3:%4); "
                                          "drop it from this lesson")
                               .arg(w.word)
                               .arg(earlier->first)
                               .arg(earlier->second.file)
                               .arg(earlier->second.line));
            ok = false;
        } else if (earlier == m_headwordFirst.cend()) {
            // Recorded even when the row failed an earlier check, so that a later lesson repeating
            // the word is still reported in the same run.
            m_headwordFirst.insert(key, {lesson, w.place});
        }
        checkEncodable(w.place, QStringLiteral("word"), w.word, CodePage::Western1252);
        checkEncodable(w.place, QStringLiteral("meaning"), w.meaning, CodePage::Gbk936);
        // Rejected rows are counted too, so the number is the row's position among the rows of its
        // part.
        const int n = ++rowsInPart[w.part];
        if (n > course::kMaxRowsPerPart) {
            error(w.place,
                  QStringLiteral("more than %1 words in one part").arg(course::kMaxRowsPerPart));
            ok = false;
        }
        if (!ok) continue;
        // The code contains the row number, and recordings are found by it. Inserting a row as the
        // fifth of a part turns the old fifth into the sixth, and likewise for those after it, so
        // recordings named after the old codes would then play for other words.
        w.soundCode = course::wordSoundCode(lesson, course::partNumber(w.part), n);
        m_course.words << w;
    }
}

void Reader::readTexts(int lesson, const QString& rel) {
    const auto t = table(rel, {{QStringLiteral("part"), true, false},
                               {QStringLiteral("sentence"), true, true},
                               {QStringLiteral("translation"), true, true}});
    if (!t) return;
    const QStringList parts = course::textParts(lesson);
    QHash<QString, int> rowsInPart;
    for (const TsvTable::Row& row : t->rows()) {
        TextEntry e;
        e.place = t->place(row);
        e.lesson = lesson;
        e.part = t->value(row, QStringLiteral("part"));
        e.sentence = t->value(row, QStringLiteral("sentence"));
        e.translation = t->value(row, QStringLiteral("translation"));
        // The label is copied out but also stays in the sentence; spokenSentence removes it when
        // only the speech is wanted.
        e.speaker = speakerOf(e.sentence);
        bool ok = true;
        // Each speaker keeps one voice throughout the course: a new speaker gets one first.
        if (m_haveVoices && !e.speaker.isEmpty() && !m_course.speakerVoices.contains(e.speaker)) {
            error(e.place,
                  QStringLiteral("speaker '%1' has no voice in voices.tsv").arg(e.speaker));
            ok = false;
        }
        if (parts.isEmpty() ? !e.part.isEmpty() : !parts.contains(e.part)) {
            error(e.place,
                  QStringLiteral("part '%1' is not shown for lesson %2 (its text parts: %3)")
                      .arg(e.part)
                      .arg(lesson)
                      .arg(partsText(parts)));
            ok = false;
        }
        checkEncodable(e.place, QStringLiteral("sentence"), e.sentence, CodePage::Western1252);
        checkEncodable(e.place, QStringLiteral("translation"), e.translation, CodePage::Gbk936);
        // Counted separately for each part and before the row is accepted, as for words. The limit
        // keeps the row within the three digits a sound code has for it.
        const int n = ++rowsInPart[e.part];
        if (n > course::kMaxRowsPerPart) {
            error(
                e.place,
                QStringLiteral("more than %1 sentences in one part").arg(course::kMaxRowsPerPart));
            ok = false;
        }
        if (!ok) continue;
        // The same caution as for words applies: the code follows the position in the part, so
        // moving a sentence also changes which recording belongs to it.
        e.soundCode = course::textSoundCode(lesson, course::partNumber(e.part), n);
        m_course.texts << e;
    }
}

void Reader::readLetters() {
    const QString rel = QStringLiteral("alphabet/letters.tsv");
    if (!QFileInfo::exists(abs(rel))) return;
    const auto t = table(rel, {{QStringLiteral("letter"), true, true},
                               {QStringLiteral("name"), true, true},
                               {QStringLiteral("speak"), false, false}});
    if (!t) return;
    FirstLines firstLine;
    for (const TsvTable::Row& row : t->rows()) {
        LetterEntry l;
        l.place = t->place(row);
        l.letter = t->value(row, QStringLiteral("letter"));
        l.name = t->value(row, QStringLiteral("name"));
        l.speak = t->value(row, QStringLiteral("speak"));
        // The synthesiser is given the letter's name unless the row supplies a text of its own for
        // it.
        if (l.speak.isEmpty()) l.speak = l.name;
        // The length is tested first, so an empty cell never reaches at(0). Lower-case and
        // accented letters fall outside the range; letters absent from the table are not reported
        // here.
        if (l.letter.size() != 1 || l.letter.at(0) < QLatin1Char('A') ||
            l.letter.at(0) > QLatin1Char('Z')) {
            error(l.place, QStringLiteral("'%1' is not a capital letter A ... Z").arg(l.letter));
            continue;
        }
        if (const int first = firstLine.take(l.letter, row.line)) {
            error(l.place, QStringLiteral("letter %1 appears twice (first on line %2)")
                               .arg(l.letter)
                               .arg(first));
            continue;
        }
        m_course.letters << l;
    }
}

// Searches the text for opening tags without parsing the HTML, so a banned tag inside an HTML
// comment is reported as well. Closing tags do not match because of their slash, and the word
// boundary keeps longer names that merely begin with a banned one from matching.
void Reader::checkDocument(const QString& path, const QString& shownPath) {
    const auto text = readUtf8File(path, shownPath, m_errors);
    if (!text) return;
    // The viewer shows self-contained documents only; the build adds the one style sheet.
    static const QRegularExpression banned(
        QStringLiteral("<\\s*(img|script|link|style|iframe|object|embed)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator it = banned.globalMatch(*text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const int line = int(text->left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
        error({shownPath, line}, QStringLiteral("<%1> is not allowed in a document (documents are "
                                                "self-contained and take the common style sheet)")
                                     .arg(m.captured(1).toLower()));
    }
}

void Reader::reportUnusedDocuments(const QString& folderRel, const QSet<QString>& used,
                                   const QString& what) {
    QDir dir(abs(folderRel));
    if (!dir.exists()) return;
    // Looks only at files directly in the folder. That suffices because the readers refuse
    // document names containing a slash. A document whose row was rejected before its name was
    // noted is also listed here, so an error in the row can cause this one too.
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        if (!used.contains(file))
            error({shown(folderRel + QLatin1Char('/') + file), 0},
                  QStringLiteral("document without %1: no row refers to it").arg(what));
    }
}

void Reader::readPhonetics() {
    const QString symbolsRel = QStringLiteral("phonetics/symbols.tsv");
    const QString samplesRel = QStringLiteral("phonetics/samples.tsv");
    QSet<QString> usedNotes;
    // Declared outside the block below because the samples are checked against these codes as
    // well.
    FirstLines symbolLine;
    if (QFileInfo::exists(abs(symbolsRel))) {
        const auto t = table(symbolsRel, {{QStringLiteral("code"), true, true},
                                          {QStringLiteral("symbol"), true, true},
                                          {QStringLiteral("speak"), true, true},
                                          {QStringLiteral("document"), true, true}});
        if (t) {
            for (const TsvTable::Row& row : t->rows()) {
                SymbolEntry s;
                s.place = t->place(row);
                s.code = t->value(row, QStringLiteral("code"));
                s.symbol = t->value(row, QStringLiteral("symbol"));
                s.speak = t->value(row, QStringLiteral("speak"));
                const QString doc = t->value(row, QStringLiteral("document"));
                if (!course::phoneticCodes().contains(s.code)) {
                    error(s.place, QStringLiteral(
                                       "unknown phonetic code '%1' (the codes are YB_01 ... YB_70 "
                                       "without YB_13, YB_44 and YB_49)")
                                       .arg(s.code));
                    continue;
                }
                if (const int first = symbolLine.take(s.code, row.line)) {
                    error(s.place, QStringLiteral("code %1 appears twice (first on line %2)")
                                       .arg(s.code)
                                       .arg(first));
                    continue;
                }
                const QString docRel = QStringLiteral("phonetics/notes/") + doc;
                // Notes lie directly in the notes folder. A slash is refused so that a row cannot
                // point elsewhere and so that the names can be compared with the folder's listing
                // afterwards.
                if (doc.contains(QLatin1Char('/')) || !QFileInfo(abs(docRel)).isFile()) {
                    error(s.place, QStringLiteral("document file missing: %1").arg(shown(docRel)));
                    continue;
                }
                usedNotes.insert(doc);
                checkDocument(abs(docRel), shown(docRel));
                s.documentFile = abs(docRel);
                m_course.symbols << s;
            }
        }
    }
    reportUnusedDocuments(QStringLiteral("phonetics/notes"), usedNotes, QStringLiteral("a symbol"));

    if (!QFileInfo::exists(abs(samplesRel))) return;
    const auto t = table(samplesRel, {{QStringLiteral("code"), true, true},
                                      {QStringLiteral("word"), true, true},
                                      {QStringLiteral("speak"), false, false}});
    if (!t) return;
    QHash<QString, int> rows;
    FirstLines firstLine;
    for (const TsvTable::Row& row : t->rows()) {
        SampleEntry s;
        s.place = t->place(row);
        s.code = t->value(row, QStringLiteral("code"));
        s.word = t->value(row, QStringLiteral("word"));
        s.speak = t->value(row, QStringLiteral("speak"));
        // A sample is spoken as it is written unless the row gives another text for the
        // synthesiser.
        if (s.speak.isEmpty()) s.speak = s.word;
        if (!course::phoneticCodes().contains(s.code)) {
            error(s.place, QStringLiteral("unknown phonetic code '%1'").arg(s.code));
            continue;
        }
        // A code counts as known once its symbol row was taken, even if the note of that symbol
        // was missing. One missing note therefore does not produce a further error for each of its
        // samples.
        if (!symbolLine.contains(s.code)) {
            error(s.place,
                  QStringLiteral("code %1 has no row in %2").arg(s.code, shown(symbolsRel)));
            continue;
        }
        // The same word may illustrate several symbols, so the code is part of the key and only a
        // repetition under one code is refused.
        const QString key = s.code + QLatin1Char('\t') + s.word;
        if (const int first = firstLine.take(key, row.line)) {
            error(s.place, QStringLiteral("duplicate sample word '%1' for %2 (first on line %3)")
                               .arg(s.word, s.code)
                               .arg(first));
            continue;
        }
        // Numbered after the checks, so a rejected row uses up no number here, unlike in the
        // lessons. The number goes into the recording key: the second word of YB_01 has
        // "samples/YB_01_2".
        s.row = ++rows[s.code];
        m_course.samples << s;
    }
}

void Reader::readPairs() {
    const QString contrastsRel = QStringLiteral("pairs/contrasts.tsv");
    const QString pairsRel = QStringLiteral("pairs/pairs.tsv");
    // A source without either table simply has no listening training. One table without the other
    // is an error: pairs alone are reported here, contrasts alone further below.
    if (!QFileInfo::exists(abs(contrastsRel))) {
        if (QFileInfo::exists(abs(pairsRel)))
            error({shown(pairsRel), 0},
                  QStringLiteral("pairs without %1").arg(shown(contrastsRel)));
        return;
    }
    static const QRegularExpression codeForm(QStringLiteral("^P(\\d\\d)$"));
    static const QRegularExpression lessonForm(QStringLiteral("^(\\d{1,2})\\s+(.+)$"));
    // The words of each lesson, to check the lessons a contrast names.
    QHash<int, QSet<QString>> lessonWords;
    // Built from the words accepted so far, so readLessons must have run. A word whose own row was
    // rejected is missing here and is then also reported for each contrast that names it.
    for (const WordEntry& w : m_course.words) lessonWords[w.lesson].insert(w.word);

    FirstLines contrastLine;
    if (const auto t = table(contrastsRel, {{QStringLiteral("code"), true, true},
                                            {QStringLiteral("name"), true, true},
                                            {QStringLiteral("ipa"), true, true},
                                            {QStringLiteral("lessons"), true, true},
                                            {QStringLiteral("note"), true, true}})) {
        for (const TsvTable::Row& row : t->rows()) {
            ContrastEntry c;
            c.place = t->place(row);
            c.code = t->value(row, QStringLiteral("code"));
            c.name = t->value(row, QStringLiteral("name"));
            c.ipa = t->value(row, QStringLiteral("ipa"));
            // A note is written on one line of the table, with a backslash and an n where a line
            // should break; the two characters become a real line break here.
            c.note = t->value(row, QStringLiteral("note"))
                         .replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            const auto m = codeForm.match(c.code);
            // The pattern admits P00, so zero is excluded separately.
            if (!m.hasMatch() || m.captured(1).toInt() == 0) {
                error(c.place,
                      QStringLiteral("a contrast code is P01 ... P99, not '%1'").arg(c.code));
                continue;
            }
            if (const int first = contrastLine.take(c.code, row.line)) {
                error(c.place, QStringLiteral("contrast %1 appears twice (first on line %2)")
                                   .arg(c.code)
                                   .arg(first));
                continue;
            }
            c.number = m.captured(1).toInt();
            // Three lines contain two line breaks, so a third break is one line too many. The row
            // is read on, so that its lessons are checked in the same run.
            if (c.note.count(QLatin1Char('\n')) > 2)
                error(c.place,
                      QStringLiteral("the note of %1 has more than three lines").arg(c.code));
            // "3 pai; 6 pão, bolo": each word must be a word of that lesson.
            QStringList shownLessons;
            // "3 pai; 6 pão, bolo" is cut into "3 pai" and "6 pão, bolo". Each piece gives a
            // lesson number and its words, and the shown text becomes "第3课 pai；第6课 pão, bolo". The
            // table uses the ASCII semicolon and only the shown text the full-width one.
            for (const QString& part : t->value(row, QStringLiteral("lessons"))
                                           .split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const auto lm = lessonForm.match(part.trimmed());
                // A piece of the wrong form becomes lesson 0, so the range test below catches it
                // together with numbers that are too high.
                const int lesson = lm.hasMatch() ? lm.captured(1).toInt() : 0;
                if (lesson < 1 || lesson > course::kLessonCount) {
                    error(c.place, QStringLiteral("'%1' does not name a lesson and its words")
                                       .arg(part.trimmed()));
                    continue;
                }
                QStringList words;
                for (const QString& w :
                     lm.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    words << w.trimmed();
                    if (!lessonWords.value(lesson).contains(w.trimmed()))
                        error(c.place, QStringLiteral("'%1' is not a word of lesson %2")
                                           .arg(w.trimmed())
                                           .arg(lesson));
                }
                shownLessons << QStringLiteral("第%1课 %2")
                                    .arg(lesson)
                                    .arg(words.join(QStringLiteral(", ")));
            }
            c.lessons = shownLessons.join(QStringLiteral("；"));
            m_course.contrasts << c;
        }
    }

    if (!QFileInfo::exists(abs(pairsRel))) {
        error({shown(pairsRel), 0}, QStringLiteral("the contrasts have no pairs"));
        return;
    }
    const auto t = table(pairsRel, {{QStringLiteral("contrast"), true, true},
                                    {QStringLiteral("word1"), true, true},
                                    {QStringLiteral("ipa1"), true, true},
                                    {QStringLiteral("gloss1"), true, true},
                                    {QStringLiteral("word2"), true, true},
                                    {QStringLiteral("ipa2"), true, true},
                                    {QStringLiteral("gloss2"), true, true}});
    if (!t) return;
    QHash<QString, int> rows;
    FirstLines pairLine;
    for (const TsvTable::Row& row : t->rows()) {
        PairEntry p;
        p.place = t->place(row);
        p.contrast = t->value(row, QStringLiteral("contrast"));
        // Side 0 is filled from the columns ending in 1 and side 1 from those ending in 2.
        for (int side = 0; side < 2; ++side) {
            const QString n = QString::number(side + 1);
            p.word[side] = t->value(row, QStringLiteral("word") + n);
            p.ipa[side] = t->value(row, QStringLiteral("ipa") + n);
            p.gloss[side] = t->value(row, QStringLiteral("gloss") + n);
        }
        if (!contrastLine.contains(p.contrast)) {
            error(p.place, QStringLiteral("unknown contrast '%1'").arg(p.contrast));
            continue;
        }
        // The transcriptions must differ, not the spellings: two words written alike are a valid
        // pair when they sound different.
        if (p.ipa[0] == p.ipa[1]) {
            error(p.place, QStringLiteral("the two words of the pair are transcribed alike"));
            continue;
        }
        // The key is made of the transcriptions, so two homographs with different sounds do not
        // count as a repetition.
        const QString key =
            p.contrast + QLatin1Char('\t') + p.ipa[0] + QLatin1Char('\t') + p.ipa[1];
        if (const int first = pairLine.take(key, row.line)) {
            error(p.place, QStringLiteral("the pair appears twice (first on line %1)").arg(first));
            continue;
        }
        // Counted separately for each contrast, and only for rows that passed the checks above.
        // The hundredth such row is refused, so a row number has at most two digits.
        p.row = ++rows[p.contrast];
        if (p.row > 99) {
            error(p.place, QStringLiteral("a contrast has at most 99 pairs"));
            continue;
        }
        m_course.pairs << p;
    }
}

void Reader::readTree(const QString& folder, int firstOpeningLevel, DocumentTree* tree) {
    tree->firstOpeningLevel = firstOpeningLevel;
    const QString rel = folder + QStringLiteral("/tree.tsv");
    const QString docsRel = folder + QStringLiteral("/docs");
    QSet<QString> usedDocs;
    if (QFileInfo::exists(abs(rel))) {
        const auto t = table(rel, {{QStringLiteral("key"), true, true},
                                   {QStringLiteral("parent"), true, false},
                                   {QStringLiteral("text"), true, true},
                                   {QStringLiteral("document"), true, false}});
        if (t) {
            // Holds the level of each key whose parent could be resolved. Since a parent must
            // stand on an earlier line, its level is known when a child is read, and the tree
            // cannot contain a cycle.
            QHash<int, int> levelOfKey;
            QHash<int, int> keyLine;
            QHash<QString, int> textLine;
            for (const TsvTable::Row& row : t->rows()) {
                TreeNode n;
                n.place = t->place(row);
                bool ok = false;
                n.key = t->value(row, QStringLiteral("key")).toInt(&ok);
                if (!ok || n.key <= 0) {
                    error(n.place, QStringLiteral("key '%1' is not a positive number")
                                       .arg(t->value(row, QStringLiteral("key"))));
                    continue;
                }
                if (keyLine.contains(n.key)) {
                    error(n.place, QStringLiteral("key %1 appears twice (first on line %2)")
                                       .arg(n.key)
                                       .arg(keyLine.value(n.key)));
                    continue;
                }
                // Noted before the parent is checked, so a repeated key is reported even when the
                // first row with that key was rejected.
                keyLine.insert(n.key, row.line);
                const QString parent = t->value(row, QStringLiteral("parent"));
                if (!parent.isEmpty()) {
                    const int p = parent.toInt(&ok);
                    if (!ok || !levelOfKey.contains(p)) {
                        error(n.place,
                              QStringLiteral(
                                  "unknown parent '%1' (a parent is a key on an earlier line)")
                                  .arg(parent));
                        continue;
                    }
                    n.parent = p;
                    // A top-level node keeps level 0, its child gets 1 and a grandchild 2.
                    n.level = levelOfKey.value(p) + 1;
                }
                // Entered before the remaining checks, so a node refused for its text or document
                // still serves as a parent and its children cause no further errors. A node with
                // an unknown parent is not entered, and its children are reported as well.
                levelOfKey.insert(n.key, n.level);
                n.text = t->value(row, QStringLiteral("text"));
                if (textLine.contains(n.text)) {
                    error(n.place,
                          QStringLiteral("node text '%1' is not unique (also on line %2); a "
                                         "document is found by its node's text")
                              .arg(n.text)
                              .arg(textLine.value(n.text)));
                    continue;
                }
                textLine.insert(n.text, row.line);
                const QString doc = t->value(row, QStringLiteral("document"));
                // Decides whether a document is required or forbidden; both cases are errors
                // below. In the introduction, with 2 as the first opening level, a node of level 1
                // must name none and a node of level 2 must name one.
                const bool opens = n.level >= firstOpeningLevel;
                if (doc.isEmpty() && opens) {
                    error(n.place, QStringLiteral("node '%1' is at level %2, where a click opens a "
                                                  "document, but it names none")
                                       .arg(n.text)
                                       .arg(n.level));
                    continue;
                }
                if (!doc.isEmpty() && !opens) {
                    error(n.place,
                          QStringLiteral(
                              "node '%1' is at level %2, where a click opens nothing "
                              "(documents open from level %3): its document would never show")
                              .arg(n.text)
                              .arg(n.level)
                              .arg(firstOpeningLevel));
                    continue;
                }
                if (!doc.isEmpty()) {
                    const QString docRel = docsRel + QLatin1Char('/') + doc;
                    if (doc.contains(QLatin1Char('/')) || !QFileInfo(abs(docRel)).isFile()) {
                        error(n.place,
                              QStringLiteral("document file missing: %1").arg(shown(docRel)));
                        continue;
                    }
                    usedDocs.insert(doc);
                    checkDocument(abs(docRel), shown(docRel));
                    n.documentFile = abs(docRel);
                }
                tree->nodes << n;
            }
        }
    }
    // Runs even when there is no tree table; each file in the docs folder is then reported as
    // unused.
    reportUnusedDocuments(docsRel, usedDocs, QStringLiteral("a node"));
}

void Reader::readRecordings() {
    const QString audioRel = QStringLiteral("audio");
    if (!QFileInfo(abs(audioRel)).isDir()) return;
    // Collects the keys a recording may have, so that a misspelt file name is reported instead of
    // being ignored while the synthesised sound goes on playing.
    QSet<QString> known;
    for (const WordEntry& w : m_course.words) known.insert(w.soundCode);
    for (const TextEntry& e : m_course.texts) known.insert(e.soundCode);
    for (const LetterEntry& l : m_course.letters) {
        known.insert(letterRecordingKey(l.letter, true));
        known.insert(letterRecordingKey(l.letter, false));
    }
    for (const SymbolEntry& s : m_course.symbols) known.insert(symbolRecordingKey(s.code));
    for (const SampleEntry& s : m_course.samples) known.insert(sampleRecordingKey(s.code, s.row));

    QDirIterator it(abs(audioRel), QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) files << it.next();
    // Directory iteration promises no order. Sorting keeps the messages in the same order from run
    // to run and settles which of two recordings with one key counts as the first.
    files.sort();
    for (const QString& path : files) {
        const QString rel = QDir(abs(audioRel)).relativeFilePath(path);
        const QFileInfo info(rel);
        const QString suffix = info.suffix().toLower();
        const QString shownPath = shown(audioRel + QLatin1Char('/') + rel);
        if (info.fileName().startsWith(QLatin1Char('.')) ||
            info.fileName() == QLatin1String("README.md"))
            continue;
        if (suffix != QLatin1String("mp3") && suffix != QLatin1String("wav")) {
            error({shownPath, 0}, QStringLiteral("a recording is an .mp3 or .wav file"));
            continue;
        }
        // Cuts off the suffix and its dot but keeps the folders: "letters/A_f.mp3" has 15
        // characters, and 15 - 3 - 1 leaves "letters/A_f". The suffix may be in capitals, but the
        // key must match exactly.
        QString key = rel.left(rel.size() - suffix.size() - 1);
        if (!known.contains(key)) {
            error({shownPath, 0},
                  QStringLiteral("recording for '%1', which no word, sentence, letter, "
                                 "symbol or sample has")
                      .arg(key));
            continue;
        }
        // Happens when the same name exists as both .mp3 and .wav. The first in sorted order is
        // kept and the second reported.
        if (m_course.recordings.contains(key)) {
            error({shownPath, 0}, QStringLiteral("two recordings for '%1'").arg(key));
            continue;
        }
        m_course.recordings.insert(key, path);
    }
}

}  // namespace

// Each call uses a fresh reader, so nothing carries over between calls. Without a result, the
// reasons are the entries added to the end of the caller's list.
std::optional<CourseSource> readCourseSource(const QString& sourceDir, QList<SourceError>* errors) {
    return Reader(sourceDir, errors).run();
}

}  // namespace velaro
