// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The course as read from the content sources: plain values with the place (file and line) each
// came from, so that later stages can name it in their messages.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace velaro {

struct SourcePlace {
    QString file;  // as shown in messages: the source folder joined with the relative path
    int line = 0;  // 1-based; 0 for a whole file
};

struct SourceError {
    SourcePlace place;
    QString message;
    QString toString() const;  // "file:line: message"
};

struct WordEntry {
    SourcePlace place;
    int lesson = 0;
    QString part;  // "单词2", or empty
    QString word;
    QString pos;
    QString meaning;
    QString ipa;  // empty: taken from the synthesiser
    QString soundCode;
};

struct TextEntry {
    SourcePlace place;
    int lesson = 0;
    QString part;  // "课文1", or empty
    QString sentence;
    QString translation;
    QString speaker;  // the label before the colon ("Ana"), empty for narration
    QString soundCode;
};

// The voice one speaker of the dialogues is read in (content/voices.tsv).
struct SpeakerVoice {
    SourcePlace place;
    QString speaker;  // exactly as the label is written: "Sr. Silva"
    QString voice;    // espeak-ng voice and variant: "pt+f2"
    int pitch = 50;   // 0-100
    int rate = 0;     // words per minute; 0: the sentences' rate
};

struct LetterEntry {
    SourcePlace place;
    QString letter;  // "A" ... "Z"
    QString name;
    QString speak;  // what the synthesiser is given
};

struct SymbolEntry {
    SourcePlace place;
    QString code;  // "YB_01"
    QString symbol;
    QString speak;
    QString documentFile;  // absolute path of the formation note
};

struct SampleEntry {
    SourcePlace place;
    QString code;
    int row = 0;  // 1-based within its code, in file order
    QString word;
    QString speak;
};

// One contrast of the listening training (pairs/contrasts.tsv).
struct ContrastEntry {
    SourcePlace place;
    QString code;    // "P01"
    int number = 0;  // 1 for P01: the contrast's place in sound codes
    QString name;
    QString ipa;
    QString note;     // lines separated by '\n'
    QString lessons;  // as the page shows it: "第3课 pai；第6课 pão, bolo"
};

// One minimal pair (pairs/pairs.tsv); the two words differ only in their contrast.
struct PairEntry {
    SourcePlace place;
    QString contrast;  // its contrast's code
    int row = 0;       // 1-based within the contrast, in file order
    QString word[2];
    QString ipa[2];
    QString gloss[2];
};

struct TreeNode {
    SourcePlace place;
    int key = 0;
    std::optional<int> parent;
    QString text;
    QString documentFile;  // absolute path, or empty
    int level = 0;         // 0 for a top-level node
};

struct DocumentTree {
    QString name;  // "introduction" or "grammar"
    int firstOpeningLevel = 0;
    QList<TreeNode> nodes;  // in display order
};

struct CourseSource {
    QString sourceDir;  // absolute
    QList<WordEntry> words;
    QList<TextEntry> texts;
    QList<LetterEntry> letters;
    QList<SymbolEntry> symbols;
    QList<SampleEntry> samples;
    DocumentTree introduction;
    DocumentTree grammar;
    QList<ContrastEntry> contrasts;  // in file order
    QList<PairEntry> pairs;          // in file order
    // Speaker label -> voice; empty when the sources have no voices.tsv (every line is then read
    // in the narrator's voice).
    QHash<QString, SpeakerVoice> speakerVoices;
    QString helpDir;  // absolute, empty when the source has no help pages
    // Recorded sounds that replace synthesis: recording key -> absolute file path. Keys are the
    // SoundCode of a word or sentence, "letters/A_f", "letters/A_m", "phonetics/YB_01" and
    // "samples/YB_01_2" (code and row).
    QHash<QString, QString> recordings;
};

QString letterRecordingKey(const QString& letter, bool female);
QString symbolRecordingKey(const QString& code);
QString sampleRecordingKey(const QString& code, int row);

}  // namespace velaro
