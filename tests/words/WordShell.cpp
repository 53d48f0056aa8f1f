// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WordShell.h"

#include "Query.h"
#include "TMainForm.h"
#include "TWordFrame01.h"
#include "WordsPages.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace velaro {

namespace {

// Builds the content files of a test program folder from a list of word rows, then starts the
// program on them and gives the tests a few ways to look inside. The constructor puts the data
// files in place and registers the pages before it calls start(). openPage() opens the word page
// and runs the manual clock on by 200 ms, since the words arrive by a delayed load. The tests then
// compare what queue() reads from the in-memory table WordTemp and what played() takes from the
// player.
void writeContent(const QString& dataDir, const QList<WordRow>& rows) {
    test::Course course;
    for (const WordRow& r : rows) {
        course.words << test::Course::Word{r.lesson, r.danCi,   r.ciXing,
                                           r.ciYi,   r.yinBiao, r.soundCode};
        // The lesson name is the text before the first space: "Velaro第3课 单词1" gives "Velaro第3课", a
        // name without a space stays whole. The check below keeps the parts of one lesson from
        // listing it several times.
        const QString lesson = r.lesson.section(u' ', 0, 0);
        if (!course.wordLessons.contains(lesson)) course.wordLessons << lesson;
        course.sounds << test::Course::Sound{r.soundCode, QByteArray("SND:") + r.soundCode.toUtf8(),
                                             QStringLiteral("VLROData01.dat"),
                                             QStringLiteral("Word01")};
    }
    test::writeCourse(dataDir, course);
}

// Content files take a key derivation each to write; tests with the same rows share one copy.
void provideContent(const QString& dataDir, const QList<WordRow>& rows) {
    // Static, so the temporary folders live until the program ends; a QTemporaryDir removes its
    // folder when it is destroyed.
    static QHash<QByteArray, std::shared_ptr<QTemporaryDir>> made;
    // The key holds the six fields of each row in row order, so the same rows in another order get
    // a folder of their own.
    QByteArray id;
    for (const WordRow& r : rows)
        id += QStringList{r.lesson, r.danCi, r.ciXing, r.ciYi, r.yinBiao, r.soundCode}
                  .join(u'|')
                  .toUtf8() +
              '\n';
    // operator[] puts a null pointer in for a new key; the reference lets the branch below fill
    // that same entry.
    std::shared_ptr<QTemporaryDir>& source = made[id];
    if (!source) {
        source = std::make_shared<QTemporaryDir>();
        writeContent(source->path(), rows);
    }
    // QFile::copy creates no folders, so the target has to exist first.
    QDir().mkpath(dataDir);
    for (const QString& name : QDir(source->path()).entryList(QDir::Files))
        QFile::copy(source->filePath(name), dataDir + QLatin1Char('/') + name);
}

}  // namespace

WordShell::WordShell(const std::function<void(SettingsFile&)>& settings, const QList<WordRow>& rows,
                     const Registration& registerMore) {
    provideContent(path(QStringLiteral("data")), rows);
    registerWordsPages(pages, windows);
    if (registerMore) registerMore(pages, windows);
    start({.beforeMain = settings});
}

TWordFrame01* WordShell::openPage() {
    TestProgram::openPage(QStringLiteral("TWordFrame01"));
    load();
    return page();
}

TWordFrame01* WordShell::page() const {
    // Null when no page is open or the open page is of another class.
    return qobject_cast<TWordFrame01*>(ctx->study().StudyPage.data());
}

void WordShell::leavePage() {
    main().MyFreeAndNil(ctx->study().StudyPage);
}

QStringList WordShell::played(int from) const {
    // An index past the end gives an empty list.
    return player.playedCodes().mid(from);
}

QStringList WordShell::queue() const {
    QStringList words;
    Query q(ctx->catalog());
    q.setDatabaseName(QStringLiteral("MEMORY"));
    // Sorted by ID, as a table has no order of its own.
    q.addSql(QStringLiteral("select DanCi from WordTemp order by ID"));
    q.open();
    for (int row = 0; row < q.recordCount(); ++row) words << q.fieldValue(row, 0).toString();
    return words;
}

// Ten rows of lesson 1 without parts, then four of lesson 3 in parts of two, one and one. Tests
// rely on these counts and on lesson 1 coming first.
QList<WordRow> WordShell::sampleWords() {
    QList<WordRow> rows;
    const QString l1 = QStringLiteral("Velaro第1课");
    const QStringList first = {
        QStringLiteral("olá"),   QStringLiteral("obrigado"), QStringLiteral("bom dia"),
        QStringLiteral("casa"),  QStringLiteral("café"),     QStringLiteral("Lisboa"),
        QStringLiteral("água"),  QStringLiteral("pão"),      QStringLiteral("amigo"),
        QStringLiteral("livro"),
    };
    const QStringList meanings = {
        QStringLiteral("你好"), QStringLiteral("谢谢"), QStringLiteral("早上好"),
        QStringLiteral("房子"), QStringLiteral("咖啡"), QStringLiteral("里斯本"),
        QStringLiteral("水"),   QStringLiteral("面包"), QStringLiteral("朋友"),
        QStringLiteral("书"),
    };
    // Only casa (k = 3) has a word class and a phonetic spelling. The codes run from VLRO_D010001
    // for k = 0 to VLRO_D010010 for k = 9.
    for (int k = 0; k < first.size(); ++k)
        rows << WordRow{l1,
                        first[k],
                        k == 3 ? QStringLiteral("n.f.") : QString(),
                        meanings[k],
                        k == 3 ? QStringLiteral("ˈkazɐ") : QString(),
                        QStringLiteral("VLRO_D0100%1").arg(k + 1, 2, 10, QLatin1Char('0'))};
    const QString l3 = QStringLiteral("Velaro第3课 ");
    rows << WordRow{l3 + QStringLiteral("单词1"),
                    QStringLiteral("pai"),
                    QStringLiteral("n.m."),
                    QStringLiteral("父亲"),
                    QString(),
                    QStringLiteral("VLRO_D0301001")};
    rows << WordRow{l3 + QStringLiteral("单词1"),
                    QStringLiteral("mãe"),
                    QStringLiteral("n.f."),
                    QStringLiteral("母亲"),
                    QString(),
                    QStringLiteral("VLRO_D0301002")};
    rows << WordRow{l3 + QStringLiteral("单词2"),
                    QStringLiteral("irmão"),
                    QString(),
                    QStringLiteral("兄弟"),
                    QString(),
                    QStringLiteral("VLRO_D0302001")};
    rows << WordRow{l3 + QStringLiteral("单词3"),
                    QStringLiteral("avó"),
                    QString(),
                    QStringLiteral("祖母"),
                    QString(),
                    QStringLiteral("VLRO_D0303001")};
    return rows;
}

}  // namespace velaro
