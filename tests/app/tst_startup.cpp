// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up and shutdown of the program: splash, first run, stored window state and tint, the
// confirmation on quitting, and the settings-write warning.
#include "AppTestKit.h"
#include "Startup.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace velaro;
using namespace velaro::test;

// Runs the program's start and quit inside the test process, on an AppFixture whose clock, player
// and dialogs the test can steer or inspect. Settings a test needs go into Config.ini before
// start(), which acts on them; the checks then look at the live objects and read the file afresh.
// The quitting tests queue the dialog's answer before calling close(), because the question comes
// up inside that call. Only the splash test builds Startup itself, so that it can look at the
// moment between begin() and the main window. Every test makes its own fixture, so no settings or
// logs carry over from one to the next.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void firstRunWithoutConfig() {
        AppFixture f;
        QVERIFY(!QFile::exists(f.path("Config.ini")));
        f.start();
        // The splash prepared the engine for three players and the recorder.
        QCOMPARE(f.player.log.mid(0, 4),
                 (QStringList{"init 3", "loop 1 0", "loop 2 0", "smoothing 0 0 2000"}));
        QVERIFY(f.recorder.log.contains("init"));
        QCOMPARE(f.ctx->skin().saturation(), 0);
        QCOMPARE(f.ctx->skin().hueOffset(), 0);
        // The count in memory is the one this run started with, 0 for a missing key, while Hint_TS
        // in the file, checked below, has already moved on to 1 for the next run.
        QCOMPARE(f.ctx->study().HintSessionCount, qint16(0));
        QCOMPARE(f.main().windowTitle(), QString("Ortavo—Velaro「修订版」v3.0"));
        QCOMPARE(f.main().windowState() & (Qt::WindowMaximized | Qt::WindowMinimized),
                 Qt::WindowStates());
        // Opened only after start(), to read what the start wrote. The fallback of -1 differs from
        // both expected values, so a key that was not written fails the comparison.
        SettingsFile config(f.path("Config.ini"));
        QCOMPARE(config.readInteger("System", "Hint_TS", -1), 1);
        QCOMPARE(config.readInteger("System", "FirstPageTS", -1), 2);
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.find<QLabel>("TitleLab")->text(), QString("Velaro「修订版」"));
    }

    // In every row hintWritten is hintCount plus one, held at 3: a stored 2 gives 2 in memory and
    // 3 in the file, and a stored 3 stays 3. A missing Hint_TS counts as 0 and is written as 1.
    void storedValues_data() {
        QTest::addColumn<QString>("config");
        QTest::addColumn<int>("saturation");
        QTest::addColumn<int>("hue");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<int>("hintCount");
        QTest::addColumn<int>("hintWritten");
        QTest::newRow("tint 7 keeps the designed look") << "[System]\nSkinColor=7\n"
                                                        << 0 << 0 << false << 0 << 1;
        QTest::newRow("tint 3") << "[System]\nSkinColor=3\n" << 60 << 70 << false << 0 << 1;
        // 65540 is 65536 + 4, so its low 16 bits are 4. The row expects a real tint, not the 0 and
        // 0 that the out-of-range 7 falls back to.
        QTest::newRow("tint taken as 16 bits") << "[System]\nSkinColor=65540\n"
                                               << 50 << 210 << false << 0 << 1;
        QTest::newRow("state 5 keeps the designed state") << "[System]\nMyFormState=5\n"
                                                          << 0 << 0 << false << 0 << 1;
        // The section and key are in lower case here, unlike in the other rows, so this row also
        // requires names to be matched without regard to case.
        QTest::newRow("state 1 maximised") << "[system]\nmyformstate=1\n"
                                           << 0 << 0 << true << 0 << 1;
        QTest::newRow("third run") << "[System]\nHint_TS=2\n" << 0 << 0 << false << 2 << 3;
        QTest::newRow("hints used up") << "[System]\nHint_TS=3\n" << 0 << 0 << false << 3 << 3;
    }
    void storedValues() {
        QFETCH(QString, config);
        AppFixture f;
        f.writeConfig(config);
        f.start();
        QTEST(f.ctx->skin().saturation(), "saturation");
        QTEST(f.ctx->skin().hueOffset(), "hue");
        QTEST(bool(f.main().windowState() & Qt::WindowMaximized), "maximised");
        QTEST(int(f.ctx->study().HintSessionCount), "hintCount");
        QTEST(SettingsFile(f.path("Config.ini")).readInteger("System", "Hint_TS", -1),
              "hintWritten");
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    void splashReturnsOkHoweverClosed_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("timer") << "timer";
        QTest::newRow("escape") << "escape";
        QTest::newRow("close") << "close";
        QTest::newRow("reject") << "reject";
    }
    void splashReturnsOkHoweverClosed() {
        QFETCH(QString, how);
        AppFixture f;
        SecondaryWindows none;
        // Both spies are attached before begin(), so a signal sent during that call would be
        // counted too.
        Startup startup(*f.ctx, f.pages, none);
        QSignalSpy shown(&startup, &Startup::mainWindowShown);
        QSignalSpy quit(&startup, &Startup::quitRequested);
        startup.begin();
        QVERIFY(startup.aboutForm() && startup.aboutForm()->isVisible());
        QVERIFY(!startup.mainWindowCreated());
        QCOMPARE(startup.aboutForm()->findChild<QLabel*>("sLabel1")->text(),
                 QString("Ortavo—Velaro「修订版」"));
        QCOMPARE(startup.aboutForm()->findChild<QLabel*>("sLabel6")->text(),
                 QString("3.0 Build 2017.11.18"));
        // The fixture's clock moves only by advance(), which pins the limit exactly: at 3999 ms
        // there is no main window yet, and one more millisecond brings it.
        if (how == "timer") {
            f.clock.advance(3999);
            QVERIFY(!startup.mainWindowCreated());
            f.clock.advance(1);
        } else if (how == "escape") {
            QTest::keyClick(startup.aboutForm(), Qt::Key_Escape);
        } else if (how == "close") {
            startup.aboutForm()->close();
        } else {
            startup.aboutForm()->reject();
        }
        QVERIFY(!startup.aboutForm()->isVisible());
        // QDialog turns Escape and a window close into reject(), whose usual result is Rejected.
        // The splash must report Accepted all the same, so that dismissing it early leads to the
        // main window and not to quitRequested.
        QCOMPARE(startup.aboutForm()->result(), int(QDialog::Accepted));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(quit.count(), 0);
        QVERIFY(startup.mainForm() && startup.mainForm()->isVisible());
        // The timer of a splash closed by hand does not close the About box later.
        f.clock.advance(10000);
        QCOMPARE(shown.count(), 1);
    }

    // A refused close still records the window state. The stored 1 opens the window maximised,
    // showNormal() undoes that, and the close attempt writes 0 before the No takes effect; the
    // rest of the file must stay identical to the text read beforehand.
    void quittingWithNoKeepsEverything() {
        AppFixture f;
        f.registerPage("TTextFrame01", {.steps = {.player2 = true, .sweepTemp = true}});
        f.writeConfig("[System]\nMyFormState=1\nSkinColor=2\n[Text]\nJGTime=3\n");
        f.start();
        f.main().showNormal();
        f.main().openStudyPage("TTextFrame01");
        f.main().PlaySound("VLRO_K0101001", 0, false);
        const QString before = f.readConfig();
        // Drops the calls made by PlaySound, so that an empty log after the refused close shows
        // that the close itself sent nothing to the player.
        f.player.clearLog();
        f.dialogs.answerNext(DialogButton::No);
        QVERIFY(!f.main().close());
        QCOMPARE(f.dialogs.shown.last().text, QString("确认要退出『 Velaro「修订版」 』吗？"));
        QCOMPARE(f.dialogs.shown.last().caption, QString("提示"));
        QCOMPARE(f.dialogs.shown.last().icon, DialogIcon::Question);
        QVERIFY(f.main().isVisible());
        QVERIFY(f.page());
        QVERIFY(f.player.log.isEmpty());  // the sentence keeps playing
        QCOMPARE(f.player.getPlayerStatus(Player::Reading), 1);
        QString expected = before;
        expected.replace("MyFormState=1", "MyFormState=0");
        QCOMPARE(f.readConfig(), expected);
    }

    void quittingWithYesTearsDown() {
        AppFixture f;
        f.registerPage("TTextFrame01",
                       {.lessonTable = "K_Lesson", .steps = {.player2 = true, .sweepTemp = true}});
        f.start();
        f.main().openStudyPage("TTextFrame01");
        QFile temp(f.path("Temp/Sound.mp3"));
        QVERIFY(temp.open(QIODevice::WriteOnly));
        temp.close();
        QMenu* lessons = f.find<QMenu>("PopupMenu_Lesson");
        QMenu* fullScreen = f.find<QMenu>("PopupMenu_FullScreen");
        // The lesson menu has to be the fourth entry before the close, or its absence afterwards
        // would prove nothing. value(3) yields a null pointer when the list is shorter, which
        // fails the comparison without reading out of range.
        QCOMPARE(fullScreen->actions().value(3), lessons->menuAction());
        // Gives the close a running autoplay to stop; otherwise the AutoPlaying check below would
        // hold trivially.
        f.ctx->autoPlay().start(*f.page());
        QSignalSpy closed(&f.main(), &TMainForm::closed);
        f.dialogs.answerNext(DialogButton::Yes);
        QVERIFY(f.main().close());
        QCOMPARE(closed.count(), 1);
        QVERIFY(!f.ctx->study().StudyPage);
        QVERIFY(f.journal.events.contains("destroy TTextFrame01"));
        QVERIFY(!f.ctx->AutoPlaying);
        QVERIFY(f.player.log.contains("stop 2"));
        QVERIFY(!QFile::exists(f.path("Temp/Sound.mp3")));
        QVERIFY(QDir(f.path("Temp")).exists());
        QVERIFY(!f.main().sStatusBar1->Timer_JS->isActive());
        // The lesson menu was taken out of the full-screen menu, not destroyed with it.
        QVERIFY(!fullScreen->actions().contains(lessons->menuAction()));
        QCOMPARE(fullScreen->actions().size(), 5);
    }

    void quittingWhileMinimisedKeepsTheState() {
        AppFixture f;
        f.writeConfig("[System]\nMyFormState=1\n");
        f.start();
        // setWindowState() replaces the flags, so the maximised one is gone by the time of the
        // close. The 1 expected in the file therefore cannot come from the window's current flags:
        // a minimised window must leave the stored state alone.
        f.main().setWindowState(Qt::WindowMinimized);
        f.dialogs.answerNext(DialogButton::Yes);
        QVERIFY(f.main().close());
        QCOMPARE(SettingsFile(f.path("Config.ini")).readInteger("System", "MyFormState", -1), 1);
    }

    void hidingRecordsTheState_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("written");
        QTest::newRow("normal") << int(Qt::WindowNoState) << 0;
        QTest::newRow("maximised") << int(Qt::WindowMaximized) << 1;
    }
    void hidingRecordsTheState() {
        QFETCH(int, state);
        AppFixture f;
        // 7 is neither of the values expected later, so finding 0 or 1 proves that hide() wrote
        // the state without a close.
        f.writeConfig("[System]\nMyFormState=7\n");
        f.start();
        f.main().setWindowState(Qt::WindowStates(state));
        f.main().hide();
        QTEST(SettingsFile(f.path("Config.ini")).readInteger("System", "MyFormState", -1),
              "written");
    }

    void settingsThatCannotBeWrittenWarnOnce() {
        AppFixture f;
        // A folder where the file should be: every write fails.
        QVERIFY(QDir(f.dir()).mkdir("Config.ini"));
        f.start();  // writes Hint_TS and FirstPageTS
        f.find<QToolButton>("sSpeedButton12")->click();
        // Lets queued events run before the dialogs are counted, so a warning posted late, or a
        // second one, would show up in the count.
        QCoreApplication::processEvents();
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].icon, DialogIcon::Warning);
        QVERIFY(f.dialogs.shown[0].text.contains("Config.ini"));
        QCOMPARE(f.ctx->skin().hueOffset(), 250);  // the program goes on
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
