// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing word and sentence sounds, prompt sounds, and what the end of a sound and the
// recorder's events set in motion.
#include "AppTestKit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velaro;
using namespace velaro::test;

namespace {
// Returns an empty array if the file cannot be opened, so a missing file shows up as a difference
// from the expected sound.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// Calls the main window's PlaySound() and PlayPromptSound() and compares the exact order of player
// commands. A sound normally goes through Temp/Sound.mp3, and from memory if that way is barred.
// Whatever the code, the previous sound is stopped and closed first. Player 2 carries words and
// sentences, player 3 the prompts.
class TestPlaySound : public QObject {
    Q_OBJECT
private slots:
    // D codes give word sounds and K codes sentence sounds; the two digits after the letter select
    // the number, such as 25 in VLRO_D2501001. Words up to 25 and sentences up to 10 are covered
    // here.
    void playsThroughTheTempFile_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<float>("tempo");
        QTest::addColumn<bool>("mute");
        QTest::addColumn<QByteArray>("sound");
        QTest::newRow("word, slower") << "VLRO_D0101001" << -20.0f << false << wordSound();
        QTest::newRow("word 25") << "VLRO_D2501001" << 0.0f << false << wordSound();
        QTest::newRow("sentence 10, muted, faster")
            << "VLRO_K1001001" << 50.0f << true << textSound();
    }
    void playsThroughTheTempFile() {
        QFETCH(QString, code);
        QFETCH(float, tempo);
        QFETCH(bool, mute);
        QFETCH(QByteArray, sound);
        AppFixture f;
        f.start();
        f.player.clearLog();
        f.main().PlaySound(code, tempo, mute);
        const QString temp = QDir::cleanPath(f.path("Temp/Sound.mp3"));
        // The old sound must be closed before the file is written again, and volume and tempo are
        // set before play so that no moment is heard with the wrong ones. Muting sets volume 0 but
        // still plays.
        QCOMPARE(f.player.log, (QStringList{"stop 2", "close 2", "load 2 " + temp,
                                            QString("volume 2 %1").arg(mute ? 0 : 100),
                                            QString("tempo 2 %1").arg(double(tempo)), "play 2"}));
        QCOMPARE(fileBytes(temp), sound);
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    // Both sounds use the same temporary file, so the first has to let go of it. Afterwards the
    // file holds the sentence and not the word.
    void aSecondPlayCutsTheFirst() {
        AppFixture f;
        f.start();
        f.main().PlaySound("VLRO_D0101001", 0, false);
        f.player.clearLog();
        f.main().PlaySound("VLRO_K0101001", 0, false);
        QCOMPARE(f.player.log.mid(0, 2), (QStringList{"stop 2", "close 2"}));
        QCOMPARE(f.player.log.count("play 2"), 1);
        QCOMPARE(fileBytes(f.path("Temp/Sound.mp3")), textSound());
    }

    // If the folder is gone, the bytes are handed to the player directly. Volume and tempo still
    // apply, and no message appears.
    void withoutTempItPlaysFromMemory() {
        AppFixture f;
        f.start();
        QVERIFY(QDir(f.path("Temp")).removeRecursively());
        f.player.clearLog();
        f.main().PlaySound("VLRO_D0101001", 10, true);
        QCOMPARE(f.player.log,
                 (QStringList{"stop 2", "close 2", QString("loadmem 2 %1").arg(wordSound().size()),
                              "volume 2 0", "tempo 2 10", "play 2"}));
        QCOMPARE(f.player.loadedBytes.value(2), wordSound());
        QVERIFY(!QDir(f.path("Temp")).exists());  // the folder belongs to the installation
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    // A Temp replaced by a link to another folder is not written through.
    void aLinkedTempIsNotWrittenThrough() {
        AppFixture f;
        f.start();
        QTemporaryDir elsewhere;
        QVERIFY(QDir(f.path("Temp")).removeRecursively());
        // The link has the folder's name and leads to a real, writable directory, so a plain write
        // would succeed there. The empty listing at the end proves that none took place.
        QVERIFY(QFile::link(elsewhere.path(), f.path("Temp")));
        f.player.clearLog();
        f.main().PlaySound("VLRO_D0101001", 0, false);
        QVERIFY(f.player.log.contains(QString("loadmem 2 %1").arg(wordSound().size())));
        QCOMPARE(f.player.log.last(), QString("play 2"));
        QVERIFY(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void aRefusedFileFallsBackToMemory() {
        AppFixture f;
        f.start();
        // Refuses just the next load, the one from the file; the load from memory that follows is
        // accepted.
        f.player.failNextLoads = 1;
        f.main().PlaySound("VLRO_D0101001", 0, false);
        QVERIFY(f.player.log.contains(QString("loadmem 2 %1").arg(wordSound().size())));
        QCOMPARE(f.player.log.last(), QString("play 2"));
    }

    // A well-formed code without sound data is no error: the previous sound ends, nothing starts
    // and no message is shown.
    void emptySoundsPlayNothing_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty record") << "VLRO_D0101002";
        QTest::newRow("code in no record") << "VLRO_D0199999";
    }
    void emptySoundsPlayNothing() {
        QFETCH(QString, code);
        AppFixture f;
        f.start();
        f.player.clearLog();
        f.main().PlaySound(code, 0, false);
        QCOMPARE(f.player.log, (QStringList{"stop 2", "close 2"}));
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    // These codes fail before any sound data is reached: the number is out of range or not a
    // number, the prefix is unknown, the code is empty, or the sentence file does not exist.
    void codesThatCannotBeLookedUp_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("word 26") << "VLRO_D2601001";
        QTest::newRow("xx in characters 7-8") << "VLRO_Dxx01001";
        QTest::newRow("unknown prefix") << "VLRO_X0101001";
        QTest::newRow("empty code") << "";
        QTest::newRow("sentence 00") << "VLRO_K0001001";
        QTest::newRow("sentence 11, file missing") << "VLRO_K1101001";
    }
    void codesThatCannotBeLookedUp() {
        QFETCH(QString, code);
        AppFixture f;
        f.start();
        // Starts a valid sound first, so there is one to be cut off by the failing call.
        f.main().PlaySound("VLRO_D0101001", 0, false);
        f.player.clearLog();
        f.main().PlaySound(code, 0, false);
        // The previous sound is stopped, nothing else is played, and the learner is told.
        QCOMPARE(f.player.log, (QStringList{"stop 2", "close 2"}));
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].icon, DialogIcon::Critical);
        QVERIFY(!f.dialogs.shown[0].text.isEmpty());
        // ... and the program goes on.
        f.main().PlaySound("VLRO_D0101001", 0, false);
        QCOMPARE(f.player.log.last(), QString("play 2"));
    }

    // The request says OK.wav and the file is ok.wav: the name is matched without regard to case,
    // and the player gets the name found on disk. A missing prompt returns false before the player
    // is touched, so not even a stop is logged.
    void promptSoundsUsePlayerThree() {
        AppFixture f;
        QFile ok(f.path("ok.wav"));
        QVERIFY(ok.open(QIODevice::WriteOnly));
        ok.write("RIFF");
        ok.close();
        f.start();
        f.player.clearLog();
        QVERIFY(f.main().PlayPromptSound("OK.wav"));
        QCOMPARE(f.player.log,
                 (QStringList{"stop 3", "load 3 " + QDir::cleanPath(f.path("ok.wav")), "play 3"}));
        f.player.clearLog();
        QVERIFY(!f.main().PlayPromptSound("Win.wav"));
        QVERIFY(f.player.log.isEmpty());
    }

    // --- the end of a sound (the dispatch itself: tst_autoplay)

    void aMutedCycleKeepsItsRhythm() {
        // A sentence page in miniature: each pause plays the sentence again until the count is
        // used up; the sounds are muted and still end.
        AppFixture f;
        f.registerPage("TTextFrame01", {.speakTimes = 2});
        // A pause of 1 second between repeats, which the loop below steps over with 1000 ms.
        f.writeConfig("[Text]\nJGTime=1\n");
        f.start();
        f.main().openStudyPage("TTextFrame01");
        ProbePage* page = f.page();
        QList<qint64> plays;
        auto play = [&] {
            plays << f.clock.tickCount();
            f.main().PlaySound("VLRO_K0101001", 0, true);
        };
        QObject::connect(&page->Timer_AutoSpeak, &Timer::timeout, page, [&] {
            // Stopped first, so that one pause leads to one repeat; the next end of sound starts
            // it again.
            page->Timer_AutoSpeak.stop();
            if (page->SpeakTimes != 0)
                play();
            else
                f.ctx->autoPlay().stop();
        });
        f.ctx->autoPlay().enterModule(Module::Sentences);
        // Automatic play has to be running before the first sound, or its end would not start the
        // pause.
        f.ctx->autoPlay().start(*page);
        const qint64 t0 = f.clock.tickCount();
        play();
        for (int i = 0; i < 2; ++i) {
            f.clock.advance(700);  // the sound's length
            QCOMPARE(f.player.volume.value(2), 0);
            // The test reports the end of the sound itself, after the 700 ms it is taken to last.
            f.player.finishSound(Player::Reading);
            f.clock.advance(1000);
        }
        // The repeat comes at 700 + 1000 = 1700 ms. The second sound ends at 2400, and at 3400 the
        // count is used up, so the handler stops automatic play instead of adding a third entry.
        QCOMPARE(plays, (QList<qint64>{t0, t0 + 1700}));
        QVERIFY(!f.ctx->AutoPlaying);
        QCOMPARE(f.player.log.count("play 2"), 2);
    }
};

QTEST_MAIN(TestPlaySound)
#include "tst_playsound.moc"
