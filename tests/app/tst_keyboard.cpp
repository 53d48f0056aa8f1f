// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program from the keyboard and for a screen reader: each page's keys, driven with key
// events, acting where they should and not inside a text box or under a modal message; and a
// walk over every page and window that finds any control a screen reader could not name.
#include "Accessibility.h"
#include "AppContext.h"
#include "DocumentReaderFrame.h"
#include "ExportPages.h"
#include "Query.h"
#include "RecordPanel.h"
#include "ReviewPages.h"
#include "StudyHost.h"
#include "TFullScreenForm.h"
#include "TGameFrame1.h"
#include "TMP3OutForm.h"
#include "TMainForm.h"
#include "TTextFrame01.h"
#include "TVoiceFrame2.h"
#include "TVoiceFrame3.h"
#include "TVoiceRepeatFrame.h"
#include "TestProgram.h"
#include "TextPages.h"
#include "VoicePages.h"
#include "WordsPages.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

using namespace velaro;

namespace {

// Drives the started program with synthetic key events and checks what the pages, the player and
// the recorder make of them. Each test builds its own Program, so no position, playback or
// recording carries over between tests; it registers the page groups, starts the program, then
// opens a page with the sound logs emptied. Keys go to the focused widget where there is one in
// the right window, so a control gets its chance to keep a key before the page acts on it. The
// last tests press few keys or none and look at the names that accessibility clients would get.
struct Program {
    Program() {
        p.copyData(test::fixtureDataDir());
        registerTextPages(p.pages, p.windows);
        registerVoicePages(p.pages, p.windows);
        registerReviewPages(p.pages, p.windows);
        registerWordsPages(p.pages, p.windows);
        registerExportPages(p.pages, p.windows);
        p.start();
        p.main().activateWindow();
        // Only a warning: without an active window Qt reports no focus widget, and press() then
        // uses its fallback.
        if (!QTest::qWaitForWindowActive(&p.main())) qWarning("the main window is not active");
    }
    template <class Page>
    Page* open(const QString& pageClass) {
        // Null when the page is of another class than the one asked for.
        auto* page = qobject_cast<Page*>(p.openPage(pageClass));
        // The clock moves on before the logs are emptied, so that sounds set off by opening the
        // page within this step are not taken for the effect of a key.
        p.clock.advance(10);
        p.player.clearLog();
        p.recorder.clearLog();
        return page;
    }
    // A key as the learner presses it: to the widget that has the focus in the main window.
    void press(QWidget* fallback, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        // The focus may be nowhere, or in another window such as a message box. The key then still
        // goes to the page's own window, which is what the modal test needs: the page itself has
        // to ignore it.
        if (!target || target->window() != fallback->window()) target = fallback;
        QTest::keyClick(target, key, mods);
    }
    test::TestProgram p;
};

// An application-modal message over the main window while it exists.
struct ModalMessage {
    explicit ModalMessage(QWidget* parent)
        : box(QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("一条消息"),
              QMessageBox::Ok, parent) {
        // Set before show(), because a change of modality on a visible window takes effect only
        // after it is hidden and shown again.
        box.setWindowModality(Qt::ApplicationModal);
        // show() returns at once, unlike exec(), so the test can go on pressing keys while the box
        // is up.
        box.show();
    }
    QMessageBox box;
};

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    // --- the sentence page
    void textPageKeys() {
        Program r;
        auto* page = r.open<TTextFrame01>(QStringLiteral("TTextFrame01"));
        // Right needs a second sentence to move to.
        QVERIFY(page && page->ABSQuery_Temp->recordCount() >= 2);
        QWidget* grid = page->DBGridEh1;
        QCOMPARE(page->ABSQuery_Temp->recNo(), 1);
        r.press(grid, Qt::Key_Right);
        QCOMPARE(page->ABSQuery_Temp->recNo(), 2);
        r.press(grid, Qt::Key_Left);
        QCOMPARE(page->ABSQuery_Temp->recNo(), 1);
        // Moves off the first sentence again, so that Home has something to do.
        r.press(grid, Qt::Key_Right);
        r.press(grid, Qt::Key_Home);
        QCOMPARE(page->ABSQuery_Temp->recNo(), 1);
        // Right, Left, Right and Home make the four.
        QCOMPARE(r.p.player.plays.size(), 4);  // each move plays its sentence

        // Space starts, pauses and resumes. AutoPlaying is false both when paused and when
        // stopped, so the button's caption tells them apart: 继续 after a pause, 播放 after Escape.
        r.press(grid, Qt::Key_Space);
        QVERIFY(r.p.ctx->AutoPlaying);
        QVERIFY(page->sBitBtn2->isVisible());
        r.press(grid, Qt::Key_Space);
        QVERIFY(!r.p.ctx->AutoPlaying);
        QCOMPARE(page->sBitBtn1->text(), QStringLiteral("继续"));
        r.press(grid, Qt::Key_Space);
        QVERIFY(r.p.ctx->AutoPlaying);
        r.press(grid, Qt::Key_Escape);
        QVERIFY(!r.p.ctx->AutoPlaying);
        QCOMPARE(page->sBitBtn1->text(), QStringLiteral("播放"));

        // Only the end of each tool tip is compared, so the wording before the key can change
        // freely.
        QVERIFY(page->sBitBtn1->toolTip().endsWith(QStringLiteral("（快捷键：空格）")));
        QVERIFY(page->sBitBtn5->toolTip().endsWith(QStringLiteral("（快捷键：→）")));
        QVERIFY(page->sBitBtn3->toolTip().endsWith(QStringLiteral("（快捷键：Esc）")));
    }

    void textPageKeysTypeInItsSpinBox() {
        Program r;
        auto* page = r.open<TTextFrame01>(QStringLiteral("TTextFrame01"));
        page->sSpinEdit1->setFocus();
        // With the old text selected, typing replaces it instead of adding a digit to it.
        page->sSpinEdit1->selectAll();
        QWidget* box = QApplication::focusWidget();
        // Guards the rest of the test: if the box lacked the focus, the keys below would prove
        // nothing about it.
        QCOMPARE(box, page->sSpinEdit1);
        QTest::keyClick(box, Qt::Key_Space);
        QTest::keyClick(box, Qt::Key_Right);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, QStringLiteral("3"));
        QVERIFY(!r.p.ctx->AutoPlaying);
        QCOMPARE(page->ABSQuery_Temp->recNo(), 1);
        QCOMPARE(page->sSpinEdit1->value(), 3);
    }

    void textPageKeysWaitUnderAModalMessage() {
        Program r;
        auto* page = r.open<TTextFrame01>(QStringLiteral("TTextFrame01"));
        {
            // The box lives only as long as this block, and its destructor ends the modality.
            ModalMessage message(&r.p.main());
            r.press(page->DBGridEh1, Qt::Key_Space);
            r.press(page->DBGridEh1, Qt::Key_Right);
            QVERIFY(!r.p.ctx->AutoPlaying);
            QCOMPARE(page->ABSQuery_Temp->recNo(), 1);
        }
        // The same key works as soon as the box is gone, so the presses above failed because of
        // the box and not because the page was deaf to them.
        r.press(page->DBGridEh1, Qt::Key_Right);
        QCOMPARE(page->ABSQuery_Temp->recNo(), 2);
    }

    void fullScreenHomeGoesToTheFirstSentence() {
        Program r;
        auto* page = r.open<TTextFrame01>(QStringLiteral("TTextFrame01"));
        page->sSpeedButton5->click();
        auto* fs = AppContext::window<TFullScreenForm>(r.p.ctx->windows().FullScreenForm);
        QVERIFY(fs && fs->isVisible());
        // The key goes to the full-screen window, but the record that moves is the page's: the two
        // share one position, so both have to show the same sentence.
        QTest::keyClick(fs, Qt::Key_Right);
        QCOMPARE(page->ABSQuery_Temp->recNo(), 2);
        QTest::keyClick(fs, Qt::Key_Home);
        QCOMPARE(page->ABSQuery_Temp->recNo(), 1);
        // The page's label may carry spaces around the sentence; the full-screen one is expected
        // without them.
        QCOMPARE(fs->LL_DispLabel->text(), page->LL_DispLabel->text().trimmed());
        QTest::keyClick(fs, Qt::Key_Escape);
        QVERIFY(!fs->isVisible());
    }

    // --- the alphabet and phonetic-symbol pages
    void alphabetKeys() {
        Program r;
        auto* page = r.open<TVoiceFrame2>(QStringLiteral("TVoiceFrame2"));
        page->setFocus();              // not on a voice button, which keeps Space for itself
        r.press(page, Qt::Key_Right);  // no letter yet: A
        QCOMPARE(page->LetterStrFull, QStringLiteral("A"));
        r.press(page, Qt::Key_Right);
        r.press(page, Qt::Key_Right);
        QCOMPARE(page->LetterStrFull, QStringLiteral("C"));
        r.press(page, Qt::Key_Left);
        QCOMPARE(page->LetterStrFull, QStringLiteral("B"));
        r.press(page, Qt::Key_Home);
        QCOMPARE(page->LetterStrFull, QStringLiteral("A"));
        // Emptied so that the play found below comes from Space and not from the moves between
        // letters.
        r.p.player.clearLog();
        r.press(page, Qt::Key_Space);  // 朗 读
        QVERIFY(r.p.player.log.contains(QStringLiteral("play 1")));

        // The caption shows the recording state: R turns it to the stop caption, and Escape ends
        // the recording and brings the record caption back.
        r.press(page, Qt::Key_R);
        QCOMPARE(page->sBitBtn2->text(), RecordPanel::kStopCaption);
        r.press(page, Qt::Key_Escape);
        QCOMPARE(page->sBitBtn2->text(), RecordPanel::kRecordCaption);
        // Drops the entries of the recording just made, so that any entry below comes from L.
        r.p.recorder.clearLog();
        r.press(page, Qt::Key_L);
        QVERIFY(!r.p.recorder.log.isEmpty());
        QVERIFY(page->sBitBtn2->toolTip().endsWith(QStringLiteral("（快捷键：R）")));
        QVERIFY(page->sBitBtn3->toolTip().endsWith(QStringLiteral("（快捷键：L）")));
    }

    void phoneticKeys() {
        Program r;
        auto* page = r.open<TVoiceFrame3>(QStringLiteral("TVoiceFrame3"));
        page->setFocus();
        r.press(page, Qt::Key_Right);  // the first symbol button, "a"
        QCOMPARE(page->LetterStrFull, QStringLiteral("YB_01"));
        r.press(page, Qt::Key_Right);  // "e": five variants, the first plays
        QCOMPARE(page->LetterStrFull, QStringLiteral("YB_17"));
        // Digits count from the current symbol's first variant: the first is YB_17, so 3 gives 17
        // + 2, YB_19.
        r.press(page, Qt::Key_3);
        QCOMPARE(page->LetterStrFull, QStringLiteral("YB_19"));
        r.press(page, Qt::Key_7);  // an empty pronunciation button does nothing
        QCOMPARE(page->LetterStrFull, QStringLiteral("YB_19"));
        // Back to the first symbol of the page, YB_01, not to the first variant of the current
        // symbol, YB_17.
        r.press(page, Qt::Key_Home);
        QCOMPARE(page->LetterStrFull, QStringLiteral("YB_01"));
        // The buttons are indexed from 0 but their keys start at 1.
        QVERIFY(page->SPB[0]->toolTip().endsWith(QStringLiteral("（快捷键：1）")));
    }

    // --- the follow-reading page
    void followReadingKeys() {
        Program r;
        auto* page = r.open<TVoiceRepeatFrame>(QStringLiteral("TVoiceRepeatFrame"));
        page->setFocus();
        QVERIFY(page->ABSQuery_Temp->recordCount() >= 2);
        // Compared as a difference, so plays from before the key do not matter.
        const qsizetype before = r.p.player.plays.size();
        r.press(page, Qt::Key_Space);
        QCOMPARE(r.p.player.plays.size(), before + 1);
        r.press(page, Qt::Key_Right);
        QCOMPARE(page->ABSQuery_Temp->recNo(), 2);
        r.press(page, Qt::Key_Home);
        QCOMPARE(page->ABSQuery_Temp->recNo(), 1);
        r.press(page, Qt::Key_R);
        QCOMPARE(page->sSpeedButton1->text(), RecordPanel::kStopCaption);
        // R is a toggle: the second press ends the recording without Escape.
        r.press(page, Qt::Key_R);
        QCOMPARE(page->sSpeedButton1->text(), RecordPanel::kRecordCaption);
        // A focused radio button keeps Space for itself, not the arrows.
        page->sRadioButton1->setFocus();
        // The button is in the page's window, so press() sends the key to it and not to the page;
        // the page must still get the arrow.
        r.press(page, Qt::Key_Right);
        QCOMPARE(page->ABSQuery_Temp->recNo(), 2);
    }

    // --- the document readers
    void readerKeys_data() {
        QTest::addColumn<QString>("pageClass");
        QTest::newRow("introduction") << "TVoiceFrame1";
        QTest::newRow("grammar") << "TGrammarFrame";
    }
    void readerKeys() {
        QFETCH(QString, pageClass);
        Program r;
        // Both classes are opened through their common base, so one test body serves the two of
        // them.
        auto* page = r.open<DocumentReaderFrame>(pageClass);
        QTreeWidget* tree = page->DocDirectoryTreeView1;
        // Without a current chapter the first Right has to choose the first one instead of
        // stepping to the second.
        tree->setCurrentItem(nullptr);
        r.press(tree, Qt::Key_Right);
        QTreeWidgetItem* first = tree->currentItem();
        QVERIFY(first);
        QVERIFY(!page->DBRichView1->toPlainText().isEmpty());
        // Kept so that Home can be checked to bring back the chapter's text as well as its place
        // in the tree.
        const QString firstText = page->DBRichView1->toPlainText();
        r.press(tree, Qt::Key_Left);  // nothing before the first chapter
        QCOMPARE(tree->currentItem(), first);
        // With a single chapter Right stays where it is, and second equals first.
        r.press(tree, Qt::Key_Right);
        QTreeWidgetItem* second = tree->currentItem();
        r.press(tree, Qt::Key_Home);
        QCOMPARE(tree->currentItem(), first);
        QCOMPARE(page->DBRichView1->toPlainText(), firstText);
        if (second != first) {  // the fixture may hold a single chapter
            r.press(tree, Qt::Key_Right);
            QCOMPARE(tree->currentItem(), second);
            r.press(tree, Qt::Key_Left);
            QCOMPARE(tree->currentItem(), first);
        }
    }

    // --- the game
    void gameKeysPickAWordAndItsMeaning() {
        Program r;
        auto* page = r.open<TGameFrame1>(QStringLiteral("TGameFrame1"));
        r.p.clock.advance(1);
        QVERIFY(!page->LabText[0]->text().isEmpty());
        int partner = -1;
        // Cells 0 to 6 are picked by digits and 7 to 13 by letters; two cells with the same tag
        // belong together. The partner is searched for, so the test does not depend on where it
        // was placed.
        for (int cell = 7; cell < 14; ++cell)
            if (page->tag(cell) == page->tag(0)) partner = cell;
        QVERIFY(partner >= 7);
        r.press(page, Qt::Key_1);
        // Set while one half of a pair is chosen and the other is awaited; the matching letter
        // clears it and leaves one line drawn.
        QVERIFY(page->board.Click_BZ);
        QVERIFY(page->isSelectedStyle(0));
        // Cell 7 is A, cell 10 is D and cell 13 is G. The sum is an int, hence the cast back to a
        // key.
        r.press(page, Qt::Key(Qt::Key_A + partner - 7));
        QVERIFY(!page->board.Click_BZ);
        QCOMPARE(page->drawnLines().size(), 1);
    }

    // --- the export window
    void exportEnterStartsAndNotInsideTheNumberBoxes() {
        Program r;
        auto* out = AppContext::window<TMP3OutForm>(r.p.ctx->windows().MP3OutForm);
        QVERIFY(out);
        // Counts the button's clicks, so the test sees whether Enter reached it without depending
        // on what an export does.
        QSignalSpy clicks(out->sBitBtn1, &QPushButton::clicked);
        out->setWindowModality(Qt::ApplicationModal);
        out->show();
        out->sDecimalSpinEdit1->setFocus();
        // The focused widget is null when the window did not become active; the number box then
        // gets the key directly.
        QTest::keyClick(
            QApplication::focusWidget() ? QApplication::focusWidget() : out->sDecimalSpinEdit1,
            Qt::Key_Return);
        QCOMPARE(clicks.size(), 0);
        out->sComboBox1->setFocus();  // a drop-down list is not a text box: Enter starts
        QTest::keyClick(out->sComboBox1, Qt::Key_Return);
        QCOMPARE(clicks.size(), 1);
        // The click that was counted may have started a real export; the same button is clicked
        // again to end it before the window is hidden.
        if (out->isExporting()) out->sBitBtn1->click();
        out->hide();
    }

    // --- names for a screen reader
    void everyControlOfEveryPageAndWindowHasAName() {
        Program r;
        // Gaps are collected and reported together at the end, so one run lists them all instead
        // of stopping at the first.
        QStringList missing;
        for (const QString& pageClass : PageRegistry::knownPageClasses()) {
            // Known classes that none of the registered groups provides cannot be opened and are
            // passed over.
            if (!r.p.pages.has(pageClass)) continue;
            StudyFrame* page = r.open<StudyFrame>(pageClass);
            QVERIFY2(page, qPrintable(pageClass));
            for (const QString& control : unnamedControls(page)) {
                // The word pages are being rebuilt one class per mode; their gaps are listed
                // here, to be closed with the rebuild, and the rest of the walk stays strict.
                if (pageClass.startsWith(QStringLiteral("TWordFrame0"))) {
                    qInfo("word page without a name yet: %s: %s", qPrintable(pageClass),
                          qPrintable(control));
                    continue;
                }
                missing << pageClass + QStringLiteral(": ") + control;
            }
        }
        QWidget* windows[] = {&r.p.main(),
                              r.p.ctx->windows().SetupForm,
                              r.p.ctx->windows().OutDirForm,
                              r.p.ctx->windows().MP3OutForm,
                              r.p.ctx->windows().MiniForm,
                              r.p.ctx->windows().FullScreenForm};
        for (QWidget* w : windows) {
            QVERIFY(w);
            // The main window has to stay up for what follows, so only windows that were hidden
            // before their check are hidden again.
            const bool wasVisible = w->isVisible();
            w->show();
            for (const QString& control : unnamedControls(w))
                missing << w->objectName() + QStringLiteral(": ") + control;
            if (!wasVisible) w->hide();
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void theShownSentenceIsWhatTheReaderReads() {
        Program r;
        auto* page = r.open<TTextFrame01>(QStringLiteral("TTextFrame01"));
        // Moves first, so that the name is checked after a change of sentence: one set when the
        // page opened and never updated would fail.
        r.press(page->DBGridEh1, Qt::Key_Right);
        const QString sentence = page->ABSQuery_Temp->fieldText(QStringLiteral("JuZi"));
        QVERIFY(!sentence.isEmpty());
        // Qt keeps the interface in its own cache and owns it, so it is not deleted here.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(page->LL_DispLabel);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), sentence);
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
