// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: clock, home button and F12, tints, the navigation and its home-page buttons,
// page changes with the progress store, placing pages, the home hint and the help group.
#include "AppTestKit.h"
#include "HelpViewer.h"
#include "LookBar.h"
#include "Navigation.h"
#include "ShadowLabel.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrlQuery>

using namespace velaro;
using namespace velaro::test;

namespace {
// Positions of the groups in the navigation, counted from 0. They are passed to openGroup and
// compared with ActiveBarGroup, so their order has to follow that of the bar.
enum { kPronunciation, kWordsTexts, kVoiceGrammar, kSettings, kHelp };

QString clockText(AppFixture& f) {
    return f.find<QLabel>("StatusPanel3")->text();
}

// Creates the folder first, as opening a file for writing does not. A failed QVERIFY leaves just
// this helper, though the running test is still marked as failed. The file is closed when it goes
// out of scope, so its content is on disk on return.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}
}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. Every test builds its own AppFixture and registers its pages before
// start(). Delays are checked by moving the fixture's clock by hand, so a limit such as 199
// against 200 ms can be tested exactly.
class TestMainForm : public QObject {
    Q_OBJECT
private slots:
    void elapsedClock_data() {
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << "时间［00:00:00］";
        // Milliseconds are cut off, not rounded: 59999 ms still shows 59 seconds.
        QTest::newRow("59.999 s") << qint64(59999) << "时间［00:00:59］";
        // 3723000 ms are 3723 seconds: 1 x 3600 + 2 x 60 + 3.
        QTest::newRow("1:02:03") << qint64(3723000) << "时间［01:02:03］";
        QTest::newRow("3 600 005 ms") << qint64(3600005) << "时间［01:00:00］";
        // The hours neither wrap at 24 nor stop at two digits.
        QTest::newRow("100 hours") << qint64(360000000) << "时间［100:00:00］";
    }
    void elapsedClock() {
        QFETCH(qint64, elapsed);
        AppFixture f;
        f.start();
        // Old_Time is taken at creation; the panel follows within 100 ms.
        f.clock.setTickCount(f.main().sStatusBar1->Old_Time + elapsed);
        // Gives the timer of the panel its turn without adding to the elapsed time under test.
        f.clock.advance(0);
        QTEST(clockText(f), "text");
    }

    // With no page open, F12 has nothing to leave: the bar button is released after 200 ms, while
    // group, home panel and player stay as they are.
    void f12OnTheHomePageOnlyReleasesTheBar() {
        AppFixture f;
        f.start();
        auto* bar = qobject_cast<NavBarPage*>(f.openGroup(kWordsTexts));
        QVERIFY(bar);
        // setChecked() emits no clicked signal, so the button looks pressed without a page being
        // opened.
        bar->button("BarButton2")->setChecked(true);
        f.player.clearLog();
        QTest::keyClick(f.main().MainPan, Qt::Key_F12);
        f.clock.advance(199);
        // One millisecond before the delay ends the button is still down, which pins the delay to
        // 200 ms from both sides.
        QVERIFY(bar->button("BarButton2")->isChecked());
        f.clock.advance(1);
        QVERIFY(!bar->button("BarButton2")->isChecked());
        QCOMPARE(f.ctx->study().ActiveBarPage.data(), bar);
        QVERIFY(f.main().MainPan->isVisible());
        QVERIFY(!f.ctx->study().StudyPage);
        QVERIFY(f.player.log.isEmpty());
    }

    void f12LeavesAPageForTheHomePage() {
        AppFixture f;
        f.registerPage("TTextFrame01", {.steps = {.player2 = true}});
        f.start();
        f.openGroup(kWordsTexts);
        f.clickBarButton("BarButton4");
        QVERIFY(f.page());
        QVERIFY(!f.main().MainPan->isVisible());
        // The label is a child of the page and is deleted with it, so it must not be used after
        // the clock has moved on.
        auto* grid = new QLabel(f.page());  // the key goes to a control of the page
        QTest::keyClick(grid, Qt::Key_F12);
        f.clock.advance(200);
        QVERIFY(!f.ctx->study().StudyPage);
        QVERIFY(f.main().MainPan->isVisible());
        QVERIFY(f.journal.events.contains("destroy TTextFrame01"));
        // The button of the page just left is released too, so the bar does not go on showing it
        // as open.
        QVERIFY(!qobject_cast<NavBarPage*>(f.ctx->study().ActiveBarPage.data())
                     ->button("BarButton4")
                     ->isChecked());
    }

    // Applies a tint and then goes back to the neutral one, checking title, skin, settings file
    // and page each time; going back has to undo both saturation and hue.
    void tintFourThenZero() {
        AppFixture f;
        f.registerPage("TTextFrame01");
        f.start();
        f.main().openStudyPage("TTextFrame01");
        auto* title = f.find<ShadowLabel>("TitleLab");
        f.find<QToolButton>("sSpeedButton14")->click();
        QCOMPARE(title->shadowColor(), QColor("#808000"));
        QCOMPARE(f.ctx->skin().saturation(), 50);
        QCOMPARE(f.ctx->skin().hueOffset(), 210);
        // A newly opened SettingsFile reads the file itself, so the choice must already have been
        // written at the click. The default -1 would reveal a missing key.
        QCOMPARE(SettingsFile(f.path("Config.ini")).readInteger("System", "SkinColor", -1), 4);
        f.find<QToolButton>("sSpeedButton10")->click();
        QCOMPARE(title->shadowColor(), QColor("#3685FC"));
        QCOMPARE(f.ctx->skin().saturation(), 0);
        QCOMPARE(f.ctx->skin().hueOffset(), 0);
        QCOMPARE(SettingsFile(f.path("Config.ini")).readInteger("System", "SkinColor", -1), 0);
        // The page took both tints; the home panel stays hidden behind it.
        QCOMPARE(f.journal.events.filter("skin"),
                 (QStringList{"skin TTextFrame01 210", "skin TTextFrame01 0"}));
        // isHidden() asks whether the panel itself was hidden, whereas isVisible() would also be
        // false because of a hidden parent.
        QVERIFY(f.main().MainPan->isHidden());
    }

    // The group of the home button is open already, so the button must keep the bar and just press
    // its first button after the delay.
    void homeButtonWithItsGroupAlreadyOpen() {
        AppFixture f;
        f.registerPage("TWordFrame01");
        f.start();
        auto* bar = qobject_cast<NavBarPage*>(f.openGroup(kWordsTexts));
        QVERIFY(bar);
        // Lets timers left from opening the group run out, so that the 100 ms measured below
        // belong to the home button alone.
        f.clock.advance(1000);
        f.journal.events.clear();
        f.main().MainPan->Main_SpeedButton_02->click();
        QCOMPARE(f.ctx->study().ActiveBarPage.data(), bar);  // not recreated
        // At 99 ms no page may be open yet; the next millisecond brings the press of the bar
        // button.
        f.clock.advance(99);
        QVERIFY(!f.ctx->study().StudyPage);
        f.clock.advance(1);
        QVERIFY(bar->button("BarButton1")->isChecked());
        // Compares the first two events only: the page is created and then initialised, and
        // whatever it does afterwards is left open.
        QCOMPARE(f.journal.events.mid(0, 2),
                 (QStringList{"create TWordFrame01", "init TWordFrame01"}));
        QCOMPARE(f.ctx->study().ActiveBarGroup, int(kWordsTexts));
    }

    void homeButtonsOpenTheirGroup_data() {
        QTest::addColumn<QString>("homeButton");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("barButton");
        QTest::addColumn<QString>("pageClass");
        QTest::newRow("单词初记") << "Main_SpeedButton_02" << int(kWordsTexts) << "BarButton1"
                                  << "TWordFrame01";
        // The numbers of home buttons and bar buttons do not run in step: home button 01 leads to
        // the second bar button and 02 to the first.
        QTest::newRow("单词复习") << "Main_SpeedButton_01" << int(kWordsTexts) << "BarButton2"
                                  << "TWordFrame02";
        QTest::newRow("阅读课文") << "Main_SpeedButton_04" << int(kWordsTexts) << "BarButton4"
                                  << "TTextFrame01";
        QTest::newRow("语音复读") << "Main_SpeedButton_05" << int(kVoiceGrammar) << "BarButton2"
                                  << "TVoiceRepeatFrame";
    }
    // A home button works in two steps: the group changes at once, and the matching bar button is
    // pressed 100 ms later, which opens the page. The test looks at the state after each step.
    void homeButtonsOpenTheirGroup() {
        QFETCH(QString, homeButton);
        QFETCH(int, group);
        QFETCH(QString, barButton);
        QFETCH(QString, pageClass);
        AppFixture f;
        f.registerPage(pageClass);
        f.start();
        QCOMPARE(f.ctx->study().ActiveBarGroup, int(kPronunciation));
        f.find<QToolButton>(homeButton)->click();
        QCOMPARE(f.ctx->study().ActiveBarGroup, group);
        f.clock.advance(100);
        QVERIFY(f.ctx->study().ActiveBarPage->findChild<QToolButton*>(barButton)->isChecked());
        // The page's object name is its class name without the leading T: TWordFrame01 becomes
        // WordFrame01.
        QCOMPARE(f.ctx->study().StudyPage->objectName(), pageClass.mid(1));
    }

    void aGroupTitleClickCancelsThePendingClick() {
        AppFixture f;
        f.registerPage("TWordFrame01");
        f.start();
        f.main().MainPan->Main_SpeedButton_02->click();  // opens 单词课文, click pending
        f.openGroup(kVoiceGrammar);                      // the learner goes elsewhere first
        // Goes far beyond the 100 ms after which the pending press would have opened a page.
        f.clock.advance(1000);
        QVERIFY(!f.ctx->study().StudyPage);
        // The mark for the pending press is back at 0, so it cannot take effect later in another
        // group.
        QCOMPARE(f.main().sFrameLookBar1->ButtonClickFrame_BZ, 0);
    }

    // A single registered page decides what is enabled: its bar button and its home button are
    // offered, the others are shown but disabled.
    void missingPagesAndWindowsAreShownDisabled() {
        AppFixture f;
        f.registerPage("TTextFrame01");
        f.start();
        auto* bar = qobject_cast<NavBarPage*>(f.openGroup(kWordsTexts));
        QVERIFY(bar->button("BarButton4")->isEnabled());
        QVERIFY(!bar->button("BarButton1")->isEnabled());
        QVERIFY(!bar->button("BarButton3")->isEnabled());  // no mini word window in this run
        QVERIFY(f.main().MainPan->Main_SpeedButton_04->isEnabled());
        QVERIFY(!f.main().MainPan->Main_SpeedButton_02->isEnabled());
        // A disabled Qt button ignores click(), so even a press from code must open nothing.
        bar->button("BarButton1")->click();
        QVERIFY(!f.ctx->study().StudyPage);
    }

    void secondaryWindowsFromTheNavigation() {
        AppFixture f;
        f.start();
        // Plain widgets take the place of the real secondary windows; the navigation needs just
        // their size, position and visibility here.
        QWidget mini(nullptr, Qt::Window);
        mini.setMinimumSize(300, 40);
        QDialog setup;
        setup.resize(400, 300);
        QWidget unfinished(nullptr, Qt::Window);
        // A window with this property exists but counts as not ready, so its bar button has to
        // stay disabled as if there were none.
        unfinished.setProperty(AppContext::kWindowUnfinished, true);
        f.ctx->windows().MiniForm = &mini;
        f.ctx->windows().SetupForm = &setup;
        f.ctx->windows().MP3OutForm = &unfinished;

        auto* words = qobject_cast<NavBarPage*>(f.openGroup(kWordsTexts));
        QVERIFY(words->button("BarButton3")->isEnabled());
        words->button("BarButton3")->click();
        QVERIFY(mini.isVisible());
        QVERIFY(!f.main().isVisible());  // the strip replaces the main window
        const QRect screen = mini.screen()->geometry();
        // The strip sits at the top edge of its screen and is centred across it. nearbyint takes a
        // half to the even neighbour under the default rounding mode: 809.5 becomes 810 and 532.5
        // becomes 532.
        QCOMPARE(mini.pos(),
                 QPoint(screen.x() + int(std::nearbyint((screen.width() - mini.width()) / 2.0)),
                        screen.y()));
        // Opening the strip has hidden the main window; it is brought back by hand because the
        // next steps work on it.
        mini.hide();
        f.main().show();

        auto* voice = qobject_cast<NavBarPage*>(f.openGroup(kVoiceGrammar));
        QVERIFY(!voice->button("BarButton1")->isEnabled());  // the export window is not usable yet

        f.openGroup(kSettings);
        f.clickBarButton("BarButton1");
        QVERIFY(setup.isVisible());
        const QPoint origin = f.main().WorkAreaPan->mapToGlobal(QPoint(0, 0));
        // The work area measures 814 x 636 at its starting size, so a 400 x 300 dialog is placed
        // 207 pixels to the right of its origin and 168 below.
        QCOMPARE(setup.pos(), origin + QPoint((814 - 400) / 2, (636 - 300) / 2));
        setup.close();
    }

    // Runs the menu on a page that takes part in full-screen play and then on one that does not,
    // checking that the play and stop items are never offered together while play is switched on
    // and off.
    void fullScreenMenu() {
        AppFixture f;
        f.registerPage("TTextFrame01", {.fullScreen = true});
        f.registerPage("TWordFrame02");
        f.start();
        TMainForm& m = f.main();
        QWidget fullScreen(nullptr, Qt::Window);
        f.ctx->windows().FullScreenForm = &fullScreen;
        m.openStudyPage("TTextFrame01");
        f.journal.events.clear();
        m.Menus->AutoPlayItem->trigger();
        QCOMPARE(f.journal.events, QStringList{"play TTextFrame01"});
        // The two items swap their enabled state, so a second start is impossible until play has
        // been stopped.
        QVERIFY(!m.Menus->AutoPlayItem->isEnabled());
        QVERIFY(m.Menus->StopPlayItem->isEnabled());
        // Stop presses the page's stop button only while it plays automatically.
        f.ctx->autoPlay().start(*f.page());
        fullScreen.show();
        // Both conditions are now met: the page is on automatic play and the full-screen window is
        // visible.
        m.stopFullScreenPlayIfShowing();
        QCOMPARE(f.journal.events.last(), QString("stop TTextFrame01"));
        QVERIFY(m.Menus->AutoPlayItem->isEnabled());
        QVERIFY(!m.Menus->StopPlayItem->isEnabled());
        m.Menus->ReturnItem->trigger();
        QVERIFY(!fullScreen.isVisible());
        // The review page has no part in it.
        m.openStudyPage("TWordFrame02");
        f.journal.events.clear();
        m.Menus->AutoPlayItem->trigger();
        QVERIFY(f.journal.events.isEmpty());
        // Since the page refused the start, the play item must not have changed to its disabled
        // state.
        QVERIFY(m.Menus->AutoPlayItem->isEnabled());
    }

    // Pressing the button of the page already open gives a new page, not the old one kept. The old
    // page must be saved and gone, and its play ended, before the new one exists.
    void theSamePageOpenedAgain() {
        AppFixture f;
        ProbePage::Setup setup;
        setup.steps = {.player2 = true, .sweepTemp = true};
        setup.lessonTable = "D_Lesson";
        f.registerPage("TWordFrame01", setup);
        f.start();
        f.openGroup(kWordsTexts);
        f.clickBarButton("BarButton1");
        // A QPointer turns null when its object is deleted. Comparing plain addresses would prove
        // nothing, as the new page could be placed at the old address.
        QPointer<StudyFrame> first = f.ctx->study().StudyPage;
        // Sets a module and starts automatic play, so that the checks below have something to see
        // being reset by the page change.
        f.ctx->autoPlay().enterModule(Module::WordMode1);
        f.ctx->autoPlay().start(*f.page());
        f.journal.events.clear();
        f.player.clearLog();
        f.clickBarButton("BarButton1");
        QVERIFY(!first);
        QVERIFY(f.page());
        QVERIFY(!f.ctx->study().OutgoingPage);
        // The old page is destroyed before the new one is created, so two pages of this class
        // never exist side by side.
        QCOMPARE(f.journal.events,
                 (QStringList{"save TWordFrame01", "release TWordFrame01", "destroy TWordFrame01",
                              "create TWordFrame01", "init TWordFrame01"}));
        QCOMPARE(f.player.log, (QStringList{"stop 2", "close 2"}));
        QVERIFY(!f.ctx->AutoPlaying);
        QCOMPARE(f.ctx->CurrentModule, Module::None);
        QCOMPARE(f.page()->initCount, 1);
        QCOMPARE(f.page()->parentWidget(), f.main().WorkAreaPan);
        QVERIFY(f.page()->isVisible());
    }

    void progressStore_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("modeCount");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("positionKey");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("withPending");
        QTest::addColumn<QString>("expected");  // key=value pairs read back after teardown
        QTest::addColumn<int>("savedRows");
        // The queue still holds words, so the mode stays 2 and FinishProgress is 1. The position
        // goes to RecordWZ, and ResidualRecordCount keeps the 9 it had before.
        QTest::newRow("read-after with words")
            << "WordCJ"
            << "UnFinishedWord1" << 2 << 4 << 6 << "RecordWZ" << 4 << false
            << "UnfinishedWZ=2 FinishProgress=1 RecordWZ=4 ResidualRecordCount=9" << 6;
        QTest::newRow("recall with words")
            << "WordCJ"
            << "UnFinishedWord1" << 3 << 4 << 5 << "ResidualRecordCount" << 5 << false
            << "UnfinishedWZ=3 FinishProgress=1 ResidualRecordCount=5" << 5;
        // An empty queue means that mode 3 is done: the next mode, 4, is stored with
        // FinishProgress 0. For savedRows, -1 stands for no saved queue, unlike a queue with 0
        // rows.
        QTest::newRow("recall done")
            << "WordCJ"
            << "UnFinishedWord1" << 3 << 4 << 0 << "ResidualRecordCount" << 0 << false
            << "UnfinishedWZ=4 FinishProgress=0 ResidualRecordCount=0" << -1;
        // Mode 4 of 4 is done, so the stored mode goes round to 1 instead of on to 5.
        QTest::newRow("spelling done, back to the first mode")
            << "WordCJ"
            << "UnFinishedWord1" << 4 << 4 << 0 << "ResidualRecordCount" << 0 << false
            << "UnfinishedWZ=1 FinishProgress=0 ResidualRecordCount=0" << -1;
        // Three positions are still pending out of seven rows: the whole queue is saved, while the
        // count stored is 3.
        QTest::newRow("listen-and-choose pending")
            << "WordFX"
            << "UnFinishedWord2" << 2 << 3 << 7 << "ResidualRecordCount" << 3 << true
            << "UnfinishedWZ=2 FinishProgress=1 ResidualRecordCount=3" << 7;
        // This section has three modes, so the return to 1 comes after mode 3; in the section
        // above, mode 3 led on to 4.
        QTest::newRow("dictation done")
            << "WordFX"
            << "UnFinishedWord2" << 3 << 3 << 0 << "ResidualRecordCount" << 0 << false
            << "UnfinishedWZ=1 FinishProgress=0 ResidualRecordCount=0" << -1;
    }
    // Describes the unfinished work of a page by the row, leaves the page through the home button,
    // and reads back what was stored: the keys in the settings, the copied queue and the list of
    // pending positions.
    void progressStore() {
        QFETCH(QString, section);
        QFETCH(QString, table);
        QFETCH(int, mode);
        QFETCH(int, modeCount);
        QFETCH(int, rows);
        QFETCH(QString, positionKey);
        QFETCH(int, position);
        QFETCH(bool, withPending);
        AppFixture f;
        // The starting values differ from those a save writes: FinishProgress 2 is neither 0 nor
        // 1, and a 9 left in ResidualRecordCount shows that this key was not touched.
        f.writeConfig(QString("[%1]\nResidualRecordCount=9\nFinishProgress=2\n").arg(section));
        ProbePage::Setup setup;
        setup.progressTable = table;
        setup.steps = {.player2 = true, .sweepTemp = true};
        StudyFrame::UnfinishedWork work;
        work.page = config::wordPage(section);
        work.mode = mode;
        work.modeCount = modeCount;
        work.queueCount = rows;
        // The work names its position key by a pointer, so one save routine can write to RecordWZ
        // in one mode and to ResidualRecordCount in another.
        work.position =
            positionKey == "RecordWZ" ? &config::WordCJ.RecordWZ : &work.page->ResidualRecordCount;
        work.positionValue = position;
        if (withPending) work.pendingPositions = QStringList{"4", "1", "7"};
        setup.work = work;
        f.registerPage("TWordFrame01", setup);
        f.start();
        f.main().openStudyPage("TWordFrame01");
        // The rows are added after the page has opened and before it is left, because leaving is
        // the moment when they are copied to the progress table.
        f.fillWordTemp(rows);
        f.main().FirstPage_SpeedButtonClick();
        QVERIFY(!f.ctx->study().StudyPage);
        SettingsFile config(f.path("Config.ini"));
        QFETCH(QString, expected);
        for (const QString& pair : expected.split(' ')) {
            const QStringList kv = pair.split('=');
            // The key is put on both sides of the comparison, so a failure message names the key
            // as well as the two values.
            QCOMPARE(QString("%1 %2").arg(kv[0]).arg(config.readInteger(section, kv[0], -1)),
                     QString("%1 %2").arg(kv[0], kv[1]));
        }
        QTEST(f.savedRows(table), "savedRows");
        QFile pending(f.path("data/WZStrList.dat"));
        // The file may exist only when there are pending positions; without them a list on disk
        // would belong to no queue.
        QCOMPARE(pending.exists(), withPending);
        if (withPending) {
            QVERIFY(pending.open(QIODevice::ReadOnly));
            // Positions stand one to a line with CR LF; empty parts are skipped, so a line end
            // after the last one makes no difference.
            QCOMPARE(QString::fromUtf8(pending.readAll()).split("\r\n", Qt::SkipEmptyParts),
                     (QStringList{"4", "1", "7"}));
        }
    }

    // Leaves the page twice with queues of different length. The saved table has to hold the 3
    // rows of the second, not 8 + 3 = 11.
    void aSavedQueueIsReplacedNotAppended() {
        AppFixture f;
        ProbePage::Setup setup;
        setup.progressTable = "UnFinishedWord1";
        setup.work = StudyFrame::UnfinishedWork{.page = &config::WordCJ,
                                                .mode = 3,
                                                .modeCount = 4,
                                                .queueCount = 1,
                                                .position = &config::WordCJ.ResidualRecordCount,
                                                .positionValue = 1};
        f.registerPage("TWordFrame01", setup);
        f.start();
        f.main().openStudyPage("TWordFrame01");
        f.fillWordTemp(8);
        // Opening the same page again leaves the old one first, and that is what saves the queue
        // of 8 rows.
        f.main().openStudyPage("TWordFrame01");
        f.fillWordTemp(3);
        f.main().FirstPage_SpeedButtonClick();
        QCOMPARE(f.savedRows("UnFinishedWord1"), 3);
    }

    // The queue has to be copied before the keys are written. If the copy fails, the stored mode
    // and position must go on describing the earlier state, or they would refer to a queue that
    // was never saved.
    void aFailedQueueCopyLeavesTheOldKeys() {
        AppFixture f;
        const QString before = "[WordCJ]\nUnfinishedWZ=2\nFinishProgress=1\nRecordWZ=5\n";
        f.writeConfig(before);
        ProbePage::Setup setup;
        setup.progressTable = "UnFinishedWord1";
        setup.work = StudyFrame::UnfinishedWork{.page = &config::WordCJ,
                                                .mode = 3,
                                                .modeCount = 4,
                                                .queueCount = 4,
                                                .position = &config::WordCJ.ResidualRecordCount,
                                                .positionValue = 4};
        f.registerPage("TWordFrame01", setup);
        f.start();
        f.main().openStudyPage("TWordFrame01");
        f.fillWordTemp(4);
        // The progress database cannot be written: its name is taken by a folder.
        QVERIFY(QDir().mkpath(f.path("data/TempDB.dat")));
        // Drops earlier messages, so the single one counted below comes from the failed save.
        f.dialogs.shown.clear();
        f.main().FirstPage_SpeedButtonClick();
        QVERIFY(!f.ctx->study().StudyPage);
        QCOMPARE(f.dialogs.shown.size(), 1);  // the learner is told
        SettingsFile config(f.path("Config.ini"));
        // A completed save would have put mode 3 here; the 2 from the prepared file shows that the
        // keys were left alone.
        QCOMPARE(config.readInteger("WordCJ", "UnfinishedWZ", -1), 2);
        QCOMPARE(config.readInteger("WordCJ", "FinishProgress", -1), 1);
        QCOMPARE(config.readInteger("WordCJ", "RecordWZ", -1), 5);
        // This key was not in the prepared file, and the default -1 shows that the failed save did
        // not add it.
        QCOMPARE(config.readInteger("WordCJ", "ResidualRecordCount", -1), -1);
    }

    void aSoundDoneQueuedDuringAPageChangeWaitsForTheNewPage() {
        AppFixture f;
        f.registerPage("TTextFrame01", {.steps = {.player2 = true, .sweepTemp = true}});
        f.registerPage("TWordFrame01");
        f.start();
        f.main().openStudyPage("TTextFrame01");
        f.journal.events.clear();
        // The engine's end of sound arrives as a queued signal while the page changes.
        auto* probe = new QObject(f.ctx->study().StudyPage.data());
        // Runs during the teardown of the old page and posts a queued call to the player. Such a
        // call waits in the event queue until events are processed, just like a signal queued from
        // another thread.
        QObject::connect(probe, &QObject::destroyed, &f.player, [&f] {
            QMetaObject::invokeMethod(
                &f.player,
                [&f] {
                    // The answer is worked out when the call is delivered, not when it is posted,
                    // so it tells which state the program was in by then.
                    f.journal.events << (f.page() && f.page()->initCount > 0
                                             ? QString("sound-done after init")
                                             : QString("sound-done before init"));
                },
                Qt::QueuedConnection);
        });
        f.main().openStudyPage("TWordFrame01");
        QVERIFY(f.journal.events.contains("init TWordFrame01"));
        // Nothing may have been delivered yet: the page change must not process events halfway, or
        // the call would meet a page that is not initialised.
        QVERIFY(!f.journal.events.filter("sound-done").size());
        QCoreApplication::processEvents();
        QCOMPARE(f.journal.events.filter("sound-done"), QStringList{"sound-done after init"});
    }

    // The About box, the settings window and the MP3 window hold the whole program while they
    // show: a click on the main window does not reach it.
    void secondaryWindowsBlockTheMainWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("about") << "about";
        QTest::newRow("settings") << "settings";
        QTest::newRow("mp3") << "mp3";
    }
    void secondaryWindowsBlockTheMainWindow() {
        QFETCH(QString, window);
        AppFixture f;
        f.registerPage("TTextFrame01");
        QDialog setup, mp3;
        f.start();
        f.ctx->windows().SetupForm = &setup;
        f.ctx->windows().MP3OutForm = &mp3;
        // The clicks below go to the native window, which has to be on the screen before it can
        // receive them.
        QVERIFY(QTest::qWaitForWindowExposed(&f.main()));
        QToolButton* home = f.main().MainPan->Main_SpeedButton_04;
        QSignalSpy clicks(home, &QToolButton::clicked);
        // The centre of the button is converted to window coordinates, because the click is sent
        // to the window rather than to the button. That way it passes through Qt's check for modal
        // windows.
        const QPoint at = home->mapTo(&f.main(), home->rect().center());
        QTest::mouseClick(f.main().windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(clicks.count(), 1);  // the click reaches the main window while nothing blocks

        QWidget* shown = nullptr;
        if (window == "about") {
            // The first click has left a press of a bar button pending on the test clock, which
            // does not move here. Opening another group cancels it, so the home panel with its
            // button stays in view.
            f.openGroup(kHelp);
            f.clickBarButton("BarButton2");
            shown = &f.about();
        } else if (window == "settings") {
            f.openGroup(kSettings);
            f.clickBarButton("BarButton1");
            shown = &setup;
        } else {
            f.openGroup(kVoiceGrammar);
            f.clickBarButton("BarButton1");
            shown = &mp3;
        }
        QVERIFY(shown->isVisible());
        QTest::mouseClick(f.main().windowHandle(), Qt::LeftButton, {}, at);
        // The count is unchanged, so the open window has kept the click from the button.
        QCOMPARE(clicks.count(), 1);
        shown->close();
        QTest::mouseClick(f.main().windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(clicks.count(), 2);
    }

    void placingPages_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("fixedSize");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QPoint>("homePanel");
        // A page with a fixed size keeps it only where the area is larger in both directions. At
        // exactly 814 x 636 it fills the area less 5 pixels on each side, which here gives the
        // same 804 x 626.
        QTest::newRow("alphabet in exactly 814 x 636 fills")
            << QSize(814, 636) << QSize(804, 626) << QRect(5, 5, 804, 626) << QPoint(4, 4);
        // Centring gives 5.5 both ways, (815 - 804) / 2 and (637 - 626) / 2, and the half goes to
        // the even neighbour, 6.
        QTest::newRow("alphabet in 815 x 637 keeps its size, centred")
            << QSize(815, 637) << QSize(804, 626) << QRect(6, 6, 804, 626) << QPoint(4, 4);
        // The height of 636 is not above the limit, so the extra width does not help: the page
        // fills, 1200 - 10 = 1190 wide.
        QTest::newRow("alphabet wide but not high fills")
            << QSize(1200, 636) << QSize(804, 626) << QRect(5, 5, 1190, 626) << QPoint(197, 4);
        // Across, (1101 - 804) / 2 = 148.5 goes to the even 148; down, (764 - 626) / 2 is exactly
        // 69.
        QTest::newRow("alphabet in a large area")
            << QSize(1101, 764) << QSize(804, 626) << QRect(148, 69, 804, 626) << QPoint(148, 68);
        QTest::newRow("other pages fill")
            << QSize(1101, 764) << QSize() << QRect(5, 5, 1091, 754) << QPoint(148, 68);
    }
    void placingPages() {
        QFETCH(QSize, area);
        QFETCH(QSize, fixedSize);
        AppFixture f;
        f.registerPage("TVoiceFrame2", {.fixedSize = fixedSize});
        f.start();
        f.main().openStudyPage("TVoiceFrame2");
        // The window is resized by the difference between wanted and present area, so the test
        // need not know how much room the bars around it take.
        f.main().resize(f.main().size() + (area - f.main().WorkAreaPan->size()));
        QCoreApplication::processEvents();
        // Confirms that the layout gave the wanted area; without this a wrong page geometry could
        // come from a wrong area.
        QCOMPARE(f.main().WorkAreaPan->size(), area);
        QTEST(f.page()->geometry(), "geometry");
        // The home panel is kept centred too.
        QTEST(f.main().MainPan->pos(), "homePanel");
    }

    void homeHintOncePerRunInTheFirstRuns_data() {
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("hint");
        QTest::newRow("first run") << "" << true;
        QTest::newRow("after a reset") << "[System]\nFirstPageTS=0\n" << true;
        QTest::newRow("second run") << "[System]\nFirstPageTS=2\n" << true;
        // From a stored value of 3 on the hint is no longer shown; 0, 2 and a missing key still
        // bring it.
        QTest::newRow("third run") << "[System]\nFirstPageTS=3\n" << false;
    }
    // The hint comes 1000 ms after the first page of a run has opened, as long as the stored
    // counter is below 3, and a second page in the same run brings no other.
    void homeHintOncePerRunInTheFirstRuns() {
        QFETCH(QString, config);
        QFETCH(bool, hint);
        AppFixture f;
        f.registerPage("TTextFrame01");
        f.writeConfig(config);
        f.start();
        // Time spent on the home page does not start the delay, however long it is.
        f.clock.advance(5000);
        QVERIFY(f.dialogs.balloons.isEmpty());  // not before a page is opened
        f.main().openStudyPage("TTextFrame01");
        f.clock.advance(999);
        QVERIFY(f.dialogs.balloons.isEmpty());
        f.clock.advance(1);
        QCOMPARE(f.dialogs.balloons.size(), hint ? 1 : 0);
        if (hint) {
            const auto& b = f.dialogs.balloons[0];
            QCOMPARE(b.title, QString("提示："));
            QCOMPARE(b.text, QString("点击这里或按F12键，返回到首页（导航页面）！"));
            QCOMPARE(b.timeoutMs, 5000);
            QCOMPARE(b.direction, BalloonDirection::Down);
            QToolButton* home = f.main().sStatusBar1->FirstPage_SpeedButton;
            // The balloon points at a spot inside the home button, given from its top left corner
            // and converted to screen coordinates.
            QCOMPARE(b.pos, home->mapToGlobal(QPoint(34, 22)));
        }
        f.main().openStudyPage("TTextFrame01");
        f.clock.advance(2000);
        // The number of balloons is the same as before, also after twice the delay.
        QCOMPARE(f.dialogs.balloons.size(), hint ? 1 : 0);
    }

    void feedbackMailLink() {
        // The inputs are chosen to need escaping: a blank in the address, and an ampersand in the
        // greeting that would end the body field early if it went into the link as it is.
        const QByteArray link = ContactLinks::feedbackMailLink(
            "help desk@example.com", "编辑部 & 朋友们：您好!", QDate(2024, 3, 5));
        // Nothing but unreserved characters and percent escapes after the scheme.
        QVERIFY(QString::fromLatin1(link).contains(
            QRegularExpression("^mailto:[A-Za-z0-9%._~-]+@example\\.com\\?subject=[A-Za-z0-9%._~-]+"
                               "&body=[A-Za-z0-9%._~-]+$")));
        // The blank becomes %20, while the @ between name and host stays as it is.
        QVERIFY(link.startsWith("mailto:help%20desk@example.com?"));
        const QUrlQuery query(QUrl::fromEncoded(link));
        QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded),
                 QString("《Ortavo—Velaro「修订版」》用户反馈信息"));
        // Decoding gives back the full text with CR LF line ends, and the date has month and day
        // filled up to two digits: 5 March 2024 reads 2024年03月05日.
        QCOMPARE(query.queryItemValue("body", QUrl::FullyDecoded),
                 QString("编辑部 & 朋友们：您好!\r\n\r\n"
                         "     日    期：2024年03月05日\r\n"
                         "     软件名称：Ortavo—Velaro「修订版」v3.0 Build 2017.11.18\r\n"
                         "     反馈问题：\r\n"));
    }

    void contactMailLink() {
        const QByteArray link = ContactLinks::contactMailLink("info@example.com", "您好：");
        const QUrlQuery query(QUrl::fromEncoded(link));
        QCOMPARE(QUrl::fromEncoded(link).path(), QString("info@example.com"));
        QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded),
                 QString("《Ortavo—Velaro「修订版」》用户来信"));
        // Here the body is just the greeting and six line breaks, with no date or program name
        // added.
        QCOMPARE(query.queryItemValue("body", QUrl::FullyDecoded),
                 QString("您好：") + QString("\r\n").repeated(6));
    }

    // Goes through the four buttons of the help group in turn. Links to the web and to mail are
    // collected in openedUrls in the order they are opened, so each later check uses the next
    // index.
    void helpGroup() {
        AppFixture f;
        // The start page has one relative link and one to the web, as the viewer has to treat the
        // two differently.
        writeFile(f.path("Help/Main.htm"),
                  "<html><body><h1>帮助</h1><a href=\"words.htm\">单词</a> "
                  "<a href=\"https://example.org/more\">web</a></body></html>");
        writeFile(f.path("Help/words.htm"), "<html><body><h1>单词初记</h1></body></html>");
        f.writeConfig("[Contact]\nWebSite=https://velaro.example.net/\nEmail=fb@example.net\n");
        f.start();
        f.openGroup(kHelp);
        f.clickBarButton("BarButton1");
        HelpViewer* help = f.main().helpViewer();
        QVERIFY(help && help->isVisible());
        QTextBrowser* browser = help->browser();
        QVERIFY(browser->source().toLocalFile().endsWith("Help/Main.htm"));
        // The signal is emitted in place of a mouse click; the relative address has to be resolved
        // against the help folder.
        emit browser->anchorClicked(QUrl("words.htm"));
        QVERIFY(browser->toPlainText().contains("单词初记"));
        help->findChild<QToolButton*>("BackButton")->click();
        QVERIFY(browser->source().toLocalFile().endsWith("Help/Main.htm"));
        // Going forward works only because going back kept words.htm in the history.
        help->findChild<QToolButton*>("ForwardButton")->click();
        QVERIFY(browser->source().toLocalFile().endsWith("Help/words.htm"));
        // A web address is passed on to the system and not loaded into the viewer.
        emit browser->anchorClicked(QUrl("https://example.org/more"));
        QCOMPARE(f.openedUrls.value(0), QUrl("https://example.org/more"));

        // 关    于: the About box over the work area for 4000 ms.
        f.clickBarButton("BarButton2");
        QVERIFY(f.about().isVisible());
        const QPoint origin = f.main().WorkAreaPan->mapToGlobal(QPoint(0, 0));
        // The division drops the half: (814 - 389) / 2 is 212, and (636 - 240) / 2 is 198.
        QCOMPARE(f.about().pos(), origin + QPoint((814 - 389) / 2, (636 - 240) / 2));
        f.clock.advance(4000);
        QVERIFY(!f.about().isVisible());

        f.clickBarButton("BarButton3");
        QCOMPARE(f.openedUrls.value(1), QUrl("https://velaro.example.net/"));
        f.clickBarButton("BarButton4");
        QCOMPARE(f.openedUrls.value(2).scheme(), QString("mailto"));
        // The path of a mailto address is the recipient, here taken from the Contact section
        // written above.
        QCOMPARE(f.openedUrls.value(2).path(), QString("fb@example.net"));
    }

    // No help folder is written here, so the viewer has to open all the same and show a message in
    // place of the page.
    void helpFileMissing() {
        AppFixture f;
        f.start();
        f.main().showHelp();
        QVERIFY(f.main().helpViewer()->browser()->toPlainText().contains("找不到帮助文件"));
    }
};

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
