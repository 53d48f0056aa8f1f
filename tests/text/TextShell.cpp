// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextShell.h"

#include "Fonts.h"
#include "TAboutForm.h"
#include "TFullScreenForm.h"
#include "TMainForm.h"
#include "TTextFrame01.h"
#include "TextPages.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTest>

namespace velaro {

namespace {

// The content files the page reads: the texts with their lesson list, and the two sentence-sound
// files (lessons 1 to 10 and 11 to 20), keyed with the content password.
void writeContent(const QString& dataDir, const QList<SentenceRow>& rows,
                  const QStringList& lessons) {
    // One Course value gathers the lesson list, sentences and sounds, and writeCourse turns it
    // into files only once it is complete.
    test::Course course;
    course.textLessons = lessons;
    for (const SentenceRow& r : rows) {
        // The undecipherable flag travels with the row, so one broken sentence can stand among
        // good ones.
        course.sentences << test::Course::Sentence{r.lesson, r.juZi, r.juYi, r.soundCode,
                                                   r.undecipherable};
        const QByteArray bytes = QByteArray("SND:") + r.soundCode.toUtf8();
        // Every sound goes into both files under the same code and bytes. A row therefore has its
        // sound whichever lesson range it belongs to, and no lesson number has to be parsed here.
        course.sounds << test::Course::Sound{r.soundCode, bytes, QStringLiteral("VLROData02.dat"),
                                             QStringLiteral("Text01")}
                      << test::Course::Sound{r.soundCode, bytes, QStringLiteral("VLROData03.dat"),
                                             QStringLiteral("Text02")};
    }
    test::writeCourse(dataDir, course);
}

// Content files take a key derivation each to write; tests with the same rows share one copy.
void provideContent(const QString& dataDir, const QList<SentenceRow>& rows,
                    const QStringList& lessons) {
    // The cache lasts until the process ends, and its temporary folders with it. The shared_ptr is
    // needed because QTemporaryDir cannot be copied, while QHash needs copyable values.
    static QHash<QByteArray, std::shared_ptr<QTemporaryDir>> made;
    // The key spells out all the input: the lessons on the first line, then one line per row. A
    // deciphered row ends in "|" and an undecipherable one in "|x", so rows that differ in the
    // flag alone get separate folders.
    QByteArray id = lessons.join(u'|').toUtf8();
    for (const SentenceRow& r : rows)
        id += '\n' + QStringList{r.lesson, r.juZi, r.juYi, r.soundCode,
                                 r.undecipherable ? QStringLiteral("x") : QString()}
                         .join(u'|')
                         .toUtf8();
    // For a new key operator[] inserts a null pointer. The reference stays good because nothing
    // else is inserted before its last use.
    std::shared_ptr<QTemporaryDir>& source = made[id];
    if (!source) {
        source = std::make_shared<QTemporaryDir>();
        writeContent(source->path(), rows, lessons);
    }
    // QFile::copy creates no folders, so the target has to exist first. Each shell works on its
    // own copies, which keeps the cached folder unchanged for the next test.
    QDir().mkpath(dataDir);
    for (const QString& name : QDir(source->path()).entryList(QDir::Files))
        QFile::copy(source->filePath(name), dataDir + QLatin1Char('/') + name);
}

}  // namespace

TextShell::TextShell(const QList<SentenceRow>& rows, const QStringList& lessons,
                     const std::function<void(SettingsFile&)>& settings) {
    // The content has to lie in the program's data folder before begin() starts the program.
    provideContent(path(QStringLiteral("data")), rows, lessons);
    begin(settings);
}

TextShell::TextShell(const QString& builtDataDir,
                     const std::function<void(SettingsFile&)>& settings) {
    copyData(builtDataDir);
    begin(settings);
}

// Both constructors end here, once their data is in place. The pages are registered before
// start(), and the window pointers are taken after it, when the windows exist.
void TextShell::begin(const std::function<void(SettingsFile&)>& settings) {
    registerTextPages(pages, windows);
    start({.beforeMain = settings});
    // The qualified name is needed because the data member main hides the base class function.
    main = &TestProgram::main();
    // The cast gives null if the window is absent or of another class, so tests check the pointer
    // before using it.
    fullScreen = qobject_cast<TFullScreenForm*>(ctx->windows().FullScreenForm.data());
}

// This overload hides the base class one, hence the qualified call. The result is null if the
// opened page is not a TTextFrame01.
TTextFrame01* TextShell::openPage() {
    return qobject_cast<TTextFrame01*>(TestProgram::openPage(QStringLiteral("TTextFrame01")));
}

// Looked up on each call, so it follows the page now being studied. It is null when there is none
// or it is of another class.
TTextFrame01* TextShell::page() const {
    return qobject_cast<TTextFrame01*>(ctx->study().StudyPage.data());
}

// Order and counts matter to the tests: the first part has exactly three sentences, which gives
// counters such as "2/3". The lesson 13 row stands between rows of lesson 3, and the part row of
// lesson 16 between its two bare ones, so the rows of a lesson are not all adjacent. The digits of
// a sound code are lesson, part and sentence: K0102001 is lesson 1, part 2, sentence 1, and
// K1600002 has part 00 for a bare lesson.
QList<SentenceRow> sampleCourse() {
    const QString l1 = QStringLiteral("Velaro第1课 ");
    const QString l3 = QStringLiteral("Velaro第3课 ");
    return {
        {l1 + QStringLiteral("课文1"), QStringLiteral("Olá! Como está?"),
         QStringLiteral("你好！你好吗？"), QStringLiteral("VLRO_K0101001")},
        {l1 + QStringLiteral("课文1"), QStringLiteral("Bem, obrigada."),
         QStringLiteral("很好，谢谢。"), QStringLiteral("VLRO_K0101002")},
        {l1 + QStringLiteral("课文1"), QStringLiteral("E você?"), QStringLiteral("你呢？"),
         QStringLiteral("VLRO_K0101003")},
        {l1 + QStringLiteral("课文2"), QStringLiteral("Bom dia, senhor Silva."),
         QStringLiteral("早上好，席尔瓦先生。"), QStringLiteral("VLRO_K0102001")},
        {l1 + QStringLiteral("课文2"), QStringLiteral("Até amanhã!"), QStringLiteral("明天见！"),
         QStringLiteral("VLRO_K0102002")},
        {l1 + QStringLiteral("课文3"), QStringLiteral("(perdida)"),
         QStringLiteral("无法解读的句子"), QStringLiteral("VLRO_K0103001"), true},
        {l3 + QStringLiteral("课文1"), QStringLiteral("O meu pai é médico."),
         QStringLiteral("我父亲是医生。"), QStringLiteral("VLRO_K0301001")},
        {QStringLiteral("Velaro第13课 课文1"), QStringLiteral("Gosto de nadar."),
         QStringLiteral("我喜欢游泳。"), QStringLiteral("VLRO_K1301001")},
        {l3 + QStringLiteral("课文2"), QStringLiteral("A minha mãe é professora."),
         QStringLiteral("我母亲是老师。"), QStringLiteral("VLRO_K0302001")},
        {l3 + QStringLiteral("课文3"), QStringLiteral("Tenho dois irmãos."),
         QStringLiteral("我有两个兄弟。"), QStringLiteral("VLRO_K0303001")},
        {QStringLiteral("Velaro第16课"), QStringLiteral("O fado é música portuguesa."),
         QStringLiteral("法朵是葡萄牙音乐。"), QStringLiteral("VLRO_K1600001")},
        {QStringLiteral("Velaro第16课 课文1"), QStringLiteral("Não devia aparecer."),
         QStringLiteral("不应出现。"), QStringLiteral("VLRO_K1601001")},
        {QStringLiteral("Velaro第16课"), QStringLiteral("Os Santos Populares são em junho."),
         QStringLiteral("民间圣人节在六月。"), QStringLiteral("VLRO_K1600002")},
    };
}

// Bare names without a part. Lessons 1 and 3 belong to the first sound file's range, 13 and 16 to
// the second's.
QStringList sampleLessons() {
    return {QStringLiteral("Velaro第1课"), QStringLiteral("Velaro第3课"),
            QStringLiteral("Velaro第13课"), QStringLiteral("Velaro第16课")};
}

}  // namespace velaro
