// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sentence page on content made by the content toolchain (the test fixture's program folder):
// its texts decipher with the keys of the built folder, and every sentence sound is found.
#include "ContentQueries.h"
#include "Query.h"
#include "TMainForm.h"
#include "TTextFrame01.h"
#include "TextShell.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextStream>

using namespace velaro;

namespace {

// The sentences and translations of one lesson part in the fixture's sources.
QList<std::pair<QString, QString>> sourceTexts(int lesson, const QString& part) {
    // The lesson number is padded to two digits, so lesson 1 reads from folder "01" and lesson 16
    // from "16".
    QFile file(QStringLiteral(VELARO_FIXTURES_DIR "/content/lessons/%1/texts.tsv")
                   .arg(lesson, 2, 10, QLatin1Char('0')));
    QList<std::pair<QString, QString>> rows;
    // A file that cannot be opened gives an empty list, which the test's check for at least two
    // sentences turns into a failure.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    QTextStream in(&file);
    bool header = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Blank lines and "#" lines are skipped before the header is looked for, so remarks may
        // stand above it.
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        // exchange() returns the old value and clears the flag, so only the first remaining line
        // is dropped as the header.
        if (std::exchange(header, false)) continue;
        const QStringList f = line.split(u'\t');
        // The columns are part, sentence and translation; shorter lines are ignored. A null part
        // equals an empty first column, which selects the rows of a bare lesson.
        if (f.size() >= 3 && f[0] == part) rows.append({f[1], f[2]});
    }
    return rows;
}

}  // namespace

class TestTextContent : public QObject {
    Q_OBJECT

private slots:
    void readsAndPlaysTheBuiltCourse_data() {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QString>("part");
        QTest::newRow("lesson 1, 课文1 (sounds of lessons 1 to 10)")
            << 1 << QStringLiteral("课文1");
        QTest::newRow("lesson 16, bare name (sounds of lessons 11 to 20)") << 16 << QString();
    }

    void readsAndPlaysTheBuiltCourse() {
        QFETCH(int, lesson);
        QFETCH(QString, part);
        const auto expected = sourceTexts(lesson, part);
        // With two or more sentences the reading has to move on at least once.
        QVERIFY(expected.size() >= 2);

        // The lesson is written to the settings before the main window is created, so the page
        // opens on it.
        TextShell shell(QStringLiteral(VELARO_FIXTURE_APP_DIR "/data"), [&](SettingsFile& s) {
            s.writeString(QStringLiteral("Text"), QStringLiteral("Lesson"),
                          QStringLiteral("Velaro第%1课").arg(lesson));
        });
        TTextFrame01* page = shell.openPage();
        QVERIFY(page);
        QVERIFY(shell.dialogs.shown.isEmpty());
        const QAbstractItemModel* grid = page->DBGridEh1->model();
        // The grid must hold the source rows in file order. The cast is there because QCOMPARE
        // wants both sides of one type.
        QCOMPARE(grid->rowCount(), int(expected.size()));
        for (int r = 0; r < grid->rowCount(); ++r) {
            QCOMPARE(grid->index(r, 0).data().toString(), expected[r].first);
            QCOMPARE(grid->index(r, 1).data().toString(), expected[r].second);
        }

        // Read aloud to the end: each sentence's own recording reaches the player.
        page->sBitBtn1->click();
        for (int r = 0; r < int(expected.size()); ++r) {
            // Record numbers count from 1 and r from 0.
            QCOMPARE(page->ABSQuery_Temp->recNo(), r + 1);
            const QString code = page->ABSQuery_Temp->fieldText(QStringLiteral("SoundCode"));
            // Exactly one play per sentence so far, none skipped or repeated.
            QCOMPARE(shell.player.plays.size(), r + 1);
            const QByteArray sound = lookupSound(shell.ctx->catalog(), code);
            // Without this check, two missing sounds would compare as equal.
            QVERIFY(!sound.isEmpty());
            QCOMPARE(shell.player.plays.last().bytes, sound);
            shell.finishSound();
            // The end of the sound and this pause lead to the next sentence or, after the last
            // one, to the end of the reading.
            shell.clock.advance(1000);
        }
        QVERIFY(!shell.ctx->AutoPlaying);
        QCOMPARE(page->sBitBtn1->text(), QStringLiteral("播放"));
        QVERIFY(shell.dialogs.shown.isEmpty());
    }
};

// The data function runs the test twice, once for each range of sound files.
QTEST_MAIN(TestTextContent)
#include "tst_textcontent.moc"
