// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The full-screen display over the sentence page: what it copies on showing, its proportions, its
// controls and keys, closing, and the main window's full-screen menu acting on the page.
#include "Geometry.h"
#include "Query.h"
#include "TFullScreenForm.h"
#include "TMainForm.h"
#include "TTextFrame01.h"
#include "TextShell.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace velaro;

namespace {

// The sound codes of rows 1 to 3 of the opened part, so K2 among the plays means that sentence 2
// was played.
const QString K1 = QStringLiteral("VLRO_K0101001");
const QString K2 = QStringLiteral("VLRO_K0101002");
const QString K3 = QStringLiteral("VLRO_K0101003");

}  // namespace

// Each test, and each data row of a test, builds its own program with open() and loses it in
// cleanup(), so no play, row or reading state carries over. Sounds and time move only when a test
// calls finishSound() and clock.advance(), which makes the automatic reading repeatable.
class TestFullScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<TextShell> shell;
    // Both pointers are borrowed from the running shell and are valid only between open() and
    // cleanup().
    TTextFrame01* page = nullptr;
    TFullScreenForm* fs = nullptr;

    // Lesson 1, first part (three sentences), idle on the given row, the window not yet shown.
    void open(int row = 1) {
        shell = std::make_unique<TextShell>(sampleCourse(), sampleLessons());
        page = shell->openPage();
        QVERIFY(page);
        fs = shell->fullScreen;
        QVERIFY(fs);
        // Record numbers count from 1, so the default row is the first sentence.
        page->ABSQuery_Temp->setRecNo(row);
        // Plays recorded while the page was opening or moving to the row are dropped, so a test
        // sees only what it causes itself.
        shell->player.plays.clear();
    }

    QStringList played() const { return shell->player.playedCodes(); }
    int row() const { return page->ABSQuery_Temp->recNo(); }

private slots:
    void cleanup() {
        // Qt Test calls this after every test and data row, also after a failed one. The borrowed
        // pointers are cleared before the shell that they point into is destroyed.
        page = nullptr;
        fs = nullptr;
        shell.reset();
    }

    void showingCoversTheScreenAndCopiesThePage() {
        open(2);
        // The added spaces show two things: the sentence is taken from the page's label, and it is
        // trimmed on the way.
        page->LL_DispLabel->setText(QStringLiteral("  Bem, obrigada. "));
        fs->show();
        QVERIFY(fs->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(fs->windowFlags() & Qt::WindowStaysOnTopHint);
        // This is the full screen geometry, not the available one, so the area of a taskbar or
        // dock is covered too.
        QCOMPARE(fs->geometry(), shell->main->screen()->geometry());
        QCOMPARE(fs->LessonLabel->text(), QStringLiteral("Velaro第1课"));
        QCOMPARE(fs->LL_DispLabel->text(), QStringLiteral("Bem, obrigada."));
        QCOMPARE(fs->LL_ChineseLabel->text(), QStringLiteral("很好，谢谢。"));
        QCOMPARE(fs->LL_JLabel->text(), QStringLiteral("2/3"));
        // Showing copies texts only and starts no sound.
        QVERIFY(played().isEmpty());

        // While it shows, the page's moves reach it.
        page->sBitBtn5->click();
        // The page's button moved from row 2 to row 3, and the window took over the new sentence
        // without being shown again.
        QCOMPARE(fs->LL_DispLabel->text(), QStringLiteral("E você?"));
        QCOMPARE(fs->LL_JLabel->text(), QStringLiteral("3/3"));
    }

    // The learn panel gets half of the height left below the 36 px lesson panel, and the 280 px
    // button block is centred. For 1024 x 768 that is (768 - 36) / 2 = 366 and (1024 - 280) / 2 =
    // 372. Halves round to the even number: at 1001 x 701, 332.5 becomes 332 and 360.5 becomes
    // 360; at 1003 x 703, 333.5 becomes 334 and 361.5 becomes 362.
    void proportionsFollowTheSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("learnHeight");
        QTest::addColumn<int>("blockLeft");
        QTest::newRow("1024 x 768") << QSize(1024, 768) << 366 << 372;
        QTest::newRow("halves go to the even neighbour, down") << QSize(1001, 701) << 332 << 360;
        QTest::newRow("halves go to the even neighbour, up") << QSize(1003, 703) << 334 << 362;
    }

    void proportionsFollowTheSize() {
        QFETCH(QSize, size);
        QFETCH(int, learnHeight);
        QFETCH(int, blockLeft);
        open();
        fs->show();
        // Resizing comes after show(), because showing gives the window the screen's geometry.
        fs->resize(size);
        QCOMPARE(fs->LessonPanel->geometry(), QRect(0, 0, size.width(), 36));
        QCOMPARE(fs->LearnPanel->geometry(), QRect(0, 36, size.width(), learnHeight));
        QCOMPARE(fs->CtrlPanel->geometry(), QRect(0, size.height() - 85, size.width(), 85));
        // The translation takes what the other three panels leave: at 768 px high, 768 - 85 - 36 -
        // 366 = 281.
        QCOMPARE(fs->ChinesePanel->geometry(),
                 QRect(0, 36 + learnHeight, size.width(), size.height() - 85 - 36 - learnHeight));
        // The block is 83 px high in a panel of 85, which leaves 1 px above and below.
        QCOMPARE(fs->CtrlBlock->geometry(), QRect(blockLeft, 1, 280, 83));
        QCOMPARE(fs->LL_DispLabel->x(), 20);
        QCOMPARE(fs->LL_ChineseLabel->x(), 20);
        // QRect::right() is the last pixel inside the rectangle, one less than left plus width. A
        // 20 px margin at a width of 1024 therefore gives 1003.
        QCOMPARE(fs->LessonLabel->geometry().right(), size.width() - 21);  // 20 px at its right
        QCOMPARE(fs->sSpeedButton2->size(), QSize(83, 83));
        // Flush with the block's right edge: 280 - 83 = 197.
        QCOMPARE(fs->sSpeedButton3->geometry(), QRect(197, 0, 83, 83));
        // The font sizes are the same for all three window sizes.
        QCOMPARE(fs->LL_DispLabel->font().pixelSize(), 43);
        QCOMPARE(fs->LL_ChineseLabel->font().pixelSize(), 37);
    }

    void menuStateOnShowing_data() {
        QTest::addColumn<bool>("autoPlaying");
        QTest::newRow("idle") << false;
        QTest::newRow("reading aloud") << true;
    }

    void menuStateOnShowing() {
        QFETCH(bool, autoPlaying);
        open();
        // The reading starts before the window opens, so the menu has to pick up a state that
        // already exists.
        if (autoPlaying) page->sBitBtn1->click();
        page->sSpeedButton5->click();  // 全屏
        QVERIFY(fs->isVisible());
        // The two items are opposites: exactly one of them is enabled.
        QCOMPARE(shell->main->Menus->AutoPlayItem->isEnabled(), !autoPlaying);
        QCOMPARE(shell->main->Menus->StopPlayItem->isEnabled(), autoPlaying);
        QCOMPARE(shell->ctx->AutoPlaying, autoPlaying);  // opening changes nothing in the page
    }

    // ">" and "<", by button and by key, idle and during automatic play.
    void stepping_data() {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<bool>("autoPlaying");
        QTest::addColumn<int>("key");  // 0: the ">" button, -1: the "<" button
        QTest::addColumn<int>("endRow");
        QTest::addColumn<QStringList>("plays");

        // Going forward from row 3 wraps to row 1 and plays it. Going back does not wrap: the last
        // data row stays on sentence 1 and plays nothing.
        QTest::newRow("> on the last sentence, idle") << 3 << false << 0 << 1 << QStringList{K1};
        QTest::newRow("> on the last sentence, reading") << 3 << true << 0 << 1 << QStringList{K1};
        QTest::newRow("> in the middle, reading") << 1 << true << 0 << 2 << QStringList{K2};
        QTest::newRow("< reading") << 3 << true << -1 << 2 << QStringList{K2};
        QTest::newRow("Enter") << 1 << false << int(Qt::Key_Return) << 2 << QStringList{K2};
        QTest::newRow("Right arrow") << 2 << false << int(Qt::Key_Right) << 3 << QStringList{K3};
        QTest::newRow("Left arrow") << 2 << false << int(Qt::Key_Left) << 1 << QStringList{K1};
        QTest::newRow("Left arrow on the first sentence")
            << 1 << false << int(Qt::Key_Left) << 1 << QStringList{};
    }

    void stepping() {
        QFETCH(int, startRow);
        QFETCH(bool, autoPlaying);
        QFETCH(int, key);
        QFETCH(int, endRow);
        QFETCH(QStringList, plays);
        open(startRow);
        if (autoPlaying) page->sBitBtn1->click();
        fs->show();
        // Starting the reading has already played the start row, so the list is emptied to leave
        // only the step's own sound.
        shell->player.plays.clear();

        // Qt key codes are positive, so 0 and -1 are free to stand for the two buttons.
        if (key == 0)
            fs->sSpeedButton3->click();
        else if (key == -1)
            fs->sSpeedButton2->click();
        else
            QTest::keyClick(fs, Qt::Key(key));

        QCOMPARE(row(), endRow);
        QCOMPARE(played(), plays);
        QCOMPARE(fs->LL_JLabel->text(), QStringLiteral("%1/3").arg(endRow));
        QCOMPARE(fs->LL_DispLabel->text(), page->LL_DispLabel->text());
        QVERIFY(!shell->ctx->AutoPlaying);
        // A reading that was stopped leaves the label without a space, while a page that never
        // read aloud still has its first label, with the space.
        QCOMPARE(page->sBitBtn1->text(),
                 autoPlaying ? QStringLiteral("播放") : QStringLiteral("播 放"));
        // The cycle is over: the end of that sound starts nothing.
        shell->finishSound();
        // Ten times the 1000 that is enough elsewhere to reach the next sentence, so a reading
        // still running would show up as another play.
        shell->clock.advance(10000);
        QCOMPARE(played(), plays);
    }

    void spacePlaysOnlyWhenIdle_data() {
        QTest::addColumn<bool>("autoPlaying");
        QTest::newRow("idle: the current sentence") << false;
        QTest::newRow("reading: nothing") << true;
    }

    void spacePlaysOnlyWhenIdle() {
        QFETCH(bool, autoPlaying);
        open(2);
        if (autoPlaying) page->sBitBtn1->click();
        fs->show();
        shell->player.plays.clear();
        QTest::keyClick(fs, Qt::Key_Space);
        // The list was emptied after the reading began, so an empty result means that Space added
        // nothing.
        QCOMPARE(played(), autoPlaying ? QStringList{} : QStringList{K2});
        QCOMPARE(shell->ctx->AutoPlaying, autoPlaying);
        QCOMPARE(row(), 2);
        // The play button does the same as Space when idle.
        if (!autoPlaying) {
            // The list is not cleared in between, so K2 appears twice: once for Space and once for
            // the button.
            fs->sSpeedButton1->click();
            QCOMPARE(played(), (QStringList{K2, K2}));
        }
    }

    void closing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("double click on the sentence") << "sentence";
        QTest::newRow("double click on the lower panel") << "panel";
        QTest::newRow("返回(ESC) in the menu") << "menu";
    }

    void closing() {
        QFETCH(QString, how);
        open();
        page->sBitBtn1->click();
        fs->show();
        QVERIFY(fs->isVisible());
        // The panel case clicks at (5, 5), left of the label that starts at x = 20, so the panel
        // itself gets the double click.
        if (how == QLatin1String("esc"))
            QTest::keyClick(fs, Qt::Key_Escape);
        else if (how == QLatin1String("sentence"))
            QTest::mouseDClick(fs->LL_DispLabel, Qt::LeftButton);
        else if (how == QLatin1String("panel"))
            QTest::mouseDClick(fs->ChinesePanel, Qt::LeftButton, {}, QPoint(5, 5));
        else
            shell->main->Menus->ReturnItem->trigger();
        QVERIFY(!fs->isVisible());
        // Closing only hides the window: the reading goes on in the page.
        QVERIFY(shell->ctx->AutoPlaying);
        shell->finishSound();
        shell->clock.advance(1000);
        // K1 was played when the reading began. Once its sound has ended and the pause is over, K2
        // follows although the window is hidden.
        QCOMPARE(played().last(), K2);
    }

    void menuDrivesThePage() {
        open();
        QTest::mouseDClick(page->LL_DispLabel, Qt::LeftButton);  // opens the window
        QVERIFY(fs->isVisible());
        TMainForm& main = *shell->main;
        QVERIFY(main.Menus->AutoPlayItem->isEnabled());

        main.Menus->AutoPlayItem->trigger();
        QVERIFY(shell->ctx->AutoPlaying);
        // Started from the menu, the reading begins with the current sentence, row 1.
        QCOMPARE(played(), QStringList{K1});
        QVERIFY(!main.Menus->AutoPlayItem->isEnabled());
        QVERIFY(main.Menus->StopPlayItem->isEnabled());
        shell->finishSound();
        shell->clock.advance(1000);
        // The window follows the automatic reading to the second sentence.
        QCOMPARE(fs->LL_JLabel->text(), QStringLiteral("2/3"));

        main.Menus->StopPlayItem->trigger();
        QVERIFY(!shell->ctx->AutoPlaying);
        QCOMPARE(page->sBitBtn1->text(), QStringLiteral("播放"));
        QVERIFY(main.Menus->AutoPlayItem->isEnabled());
        QVERIFY(!main.Menus->StopPlayItem->isEnabled());
        // Stopping ends the reading but leaves the window open.
        QVERIFY(fs->isVisible());
    }

    // With no page of its own the controls and keys do nothing.
    void withoutAServedPageNothingHappens() {
        open(2);
        fs->show();
        // This takes the page out of service without destroying it: row() still reads its query
        // below.
        shell->ctx->autoPlay().enterModule(Module::None);
        fs->sSpeedButton3->click();
        QTest::keyClick(fs, Qt::Key_Space);
        QTest::keyClick(fs, Qt::Key_Left);
        QCOMPARE(row(), 2);
        QVERIFY(played().isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFullScreen)
#include "tst_fullscreen.moc"
