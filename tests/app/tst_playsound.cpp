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
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestPlaySound : public QObject {
    Q_OBJECT
private slots:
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
        QCOMPARE(f.player.log, (QStringList{"stop 2", "close 2", "load 2 " + temp,
                                            QString("volume 2 %1").arg(mute ? 0 : 100),
                                            QString("tempo 2 %1").arg(double(tempo)), "play 2"}));
        QCOMPARE(fileBytes(temp), sound);
        QVERIFY(f.dialogs.shown.isEmpty());
    }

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
        f.player.failNextLoads = 1;
        f.main().PlaySound("VLRO_D0101001", 0, false);
        QVERIFY(f.player.log.contains(QString("loadmem 2 %1").arg(wordSound().size())));
        QCOMPARE(f.player.log.last(), QString("play 2"));
    }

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

    // --- the end of a sound

    void endOfSoundDispatch_data() {
        QTest::addColumn<int>("player");
        QTest::addColumn<bool>("autoPlaying");
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("config");
        QTest::addColumn<int>("speakTimesLeft");  // of the study page
        QTest::addColumn<int>("interval");        // -1: the timer is not armed
        QTest::newRow("sentence page") << 2 << true << 9 << "[Text]\nJGTime=3\n" << 2 << 3000;
        QTest::newRow("word page") << 2 << true << 1 << "[WordCJ]\nJGTime=2\n[Text]\nJGTime=7\n"
                                   << 2 << 2000;
        QTest::newRow("interval missing") << 2 << true << 9 << "" << 2 << 1000;
        QTest::newRow("interval not a number") << 2 << true << 9 << "[Text]\nJGTime=abc\n"
                                               << 2 << 1000;
        QTest::newRow("prompt sound ignored") << 3 << true << 9 << "[Text]\nJGTime=3\n" << 3 << -1;
        QTest::newRow("player 1 ignored") << 1 << true << 1 << "" << 3 << -1;
        QTest::newRow("not auto-playing") << 2 << false << 9 << "" << 3 << -1;
        QTest::newRow("module 2") << 2 << true << 2 << "" << 3 << -1;
        QTest::newRow("no module") << 2 << true << 0 << "" << 3 << -1;
    }
    void endOfSoundDispatch() {
        QFETCH(int, player);
        QFETCH(bool, autoPlaying);
        QFETCH(int, module);
        QFETCH(QString, config);
        AppFixture f;
        f.registerPage("TTextFrame01", {.speakTimes = 3});
        f.writeConfig(config);
        f.start();
        f.main().openStudyPage("TTextFrame01");
        ProbePage* page = f.page();
        f.ctx->AutoPlaying = autoPlaying;
        f.ctx->CurrentModule = Module(module);
        f.player.finishSound(player);
        QTEST(int(page->SpeakTimes), "speakTimesLeft");
        QFETCH(int, interval);
        QCOMPARE(f.clock.isArmed(&page->Timer_AutoSpeak), interval >= 0);
        if (interval >= 0) {
            QCOMPARE(page->Timer_AutoSpeak.interval(), interval);
            QCOMPARE(f.clock.dueTime(&page->Timer_AutoSpeak), f.clock.tickCount() + interval);
        }
    }

    void theMiniWindowCycle() {
        // Module 8 drives the mini word window, not the page.
        struct Mini : QWidget, AutoSpeakCycle {
            explicit Mini(Clock& c) : timer(c) {}
            void decrementSpeakTimes() override { --speakTimes; }
            Timer& autoSpeakTimer() override { return timer; }
            qint16 speakTimes = 1;
            Timer timer;
        };
        AppFixture f;
        f.registerPage("TTextFrame01");
        f.writeConfig("[WordMini]\nJGTime=4\n");
        f.start();
        f.main().openStudyPage("TTextFrame01");
        Mini mini(f.clock);
        f.ctx->MiniForm = &mini;
        f.ctx->AutoPlaying = true;
        f.ctx->CurrentModule = Module::MiniWords;
        f.player.finishSound(2);
        QCOMPARE(mini.speakTimes, qint16(0));
        QCOMPARE(mini.timer.interval(), 4000);
        QVERIFY(mini.timer.isActive());
        QCOMPARE(f.page()->SpeakTimes, 3);
    }

    void theIntervalIsReadAtEachEnd() {
        AppFixture f;
        f.registerPage("TTextFrame01");
        f.start();
        f.main().openStudyPage("TTextFrame01");
        f.ctx->AutoPlaying = true;
        f.ctx->CurrentModule = Module::Sentences;
        f.player.finishSound(2);
        QCOMPARE(f.page()->Timer_AutoSpeak.interval(), 1000);
        f.ctx->settings().writeString("Text", "JGTime", "5");
        f.player.finishSound(2);
        QCOMPARE(f.page()->Timer_AutoSpeak.interval(), 5000);
    }

    void aMutedCycleKeepsItsRhythm() {
        // A sentence page in miniature: each pause plays the sentence again until the count is
        // used up; the sounds are muted and still end.
        AppFixture f;
        f.registerPage("TTextFrame01", {.speakTimes = 2});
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
            page->Timer_AutoSpeak.stop();
            if (page->SpeakTimes != 0)
                play();
            else
                f.ctx->AutoPlaying = false;
        });
        f.ctx->CurrentModule = Module::Sentences;
        f.ctx->AutoPlaying = true;
        const qint64 t0 = f.clock.tickCount();
        play();
        for (int i = 0; i < 2; ++i) {
            f.clock.advance(700);  // the sound's length
            QCOMPARE(f.player.volume.value(2), 0);
            f.player.finishSound(2);
            f.clock.advance(1000);
        }
        QCOMPARE(plays, (QList<qint64>{t0, t0 + 1700}));
        QVERIFY(!f.ctx->AutoPlaying);
        QCOMPARE(f.player.log.count("play 2"), 2);
    }

    // --- the pronunciation pages

    void pronunciationEvents_data() {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("playerLog");
        QTest::newRow("alphabet, upper strip")
            << "TVoiceFrame2" << true
            << QStringList{"waveform upper 400x120", "record-button TVoiceFrame2"}
            << QStringList{"render 1 400 120", "loadrec 1", "analyze 1 2", "silence 1 1000 1000"};
        QTest::newRow("phonetics, lower strip")
            << "TVoiceFrame3" << false
            << QStringList{"waveform lower 400x90", "record-button TVoiceFrame3"}
            << QStringList{"render 1 400 90", "loadrec 1", "analyze 1 2", "silence 1 1000 1000"};
        QTest::newRow("introduction ignores them")
            << "TVoiceFrame1" << true << QStringList{} << QStringList{};
    }
    void pronunciationEvents() {
        QFETCH(QString, pageClass);
        QFETCH(bool, upper);
        AppFixture f;
        f.registerPage(pageClass, {.upperStrip = upper});
        f.start();
        f.main().openStudyPage(pageClass);
        ProbePage* page = f.page();
        f.journal.events.clear();
        f.player.clearLog();
        f.player.finishWaveformAnalysis(2, 99);  // only player 1 counts
        f.player.finishWaveformAnalysis(1, 321);
        f.recorder.reportDuration(3500);
        f.recorder.reportDuration(3600);
        f.recorder.finishRecording(1);  // incomplete: nothing
        f.recorder.finishRecording(0);
        QTEST(f.journal.events, "events");
        QTEST(f.player.log, "playerLog");
        const bool active = pageClass != "TVoiceFrame1";
        QCOMPARE(page->m_nTotalWavePeaks, active ? 321 : -1);
        QCOMPARE(page->gauge, active ? 3600 : -1);
        QCOMPARE(page->m_hBitmapFull.isNull(), !active);
    }
};

QTEST_MAIN(TestPlaySound)
#include "tst_playsound.moc"
