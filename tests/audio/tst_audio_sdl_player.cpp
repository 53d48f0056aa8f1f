// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real SDL player on the silent "dummy" driver, which consumes sound in real time: these
// tests wait on the wall clock, with generous margins.
#include "AudioTestUtil.h"
#include "FakeAudio.h"
#include "SdlAudioEngine.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velaro;
using namespace velaro::testutil;

class SdlPlayerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fallsBackToTheSilentClockWithoutADevice();
    void soundRunsItsLengthAndReportsItsEnd_data();
    void soundRunsItsLengthAndReportsItsEnd();
    void secondPlayCutsTheFirst();
    void stopReportsNothingAndALoadRightAfterIsNotHeldUp();
    void unreadableOrUndecodableSoundsAreRefused();
    void waveformAnalysisArrivesThroughTheEventLoop();
    void courseFormatKeepsLengthAndSilences();
    void recordingSessionBecomesThePlayersSound();
    void theSameSoundLoadedAgainIsNotMadeAgain();

private:
    // Outside the slots section, so Qt Test does not run it as a test.
    QString writeFile(const QString& name, const QByteArray& bytes);
    QTemporaryDir dir_;
};

// Qt Test runs this before the other slots, so the variable is in place when the first player
// starts SDL's audio.
void SdlPlayerTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // A driver that does not exist stands for a machine without any sound device.
    qputenv("SDL_AUDIODRIVER", "nosuchdriver");
}

// Returns an empty path when the file cannot be opened or is written short. Opening truncates, so
// rows of the same format can reuse one file name.
QString SdlPlayerTest::writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
    return path;
}

void SdlPlayerTest::fallsBackToTheSilentClockWithoutADevice() {
    SdlAudioPlayer player;
    player.initDJSystem(3);
    QVERIFY(player.runsWithoutDevice());
    QCOMPARE(player.driverName(), QStringLiteral("dummy"));
    QSignalSpy done(&player, &AudioPlayer::soundDone);
    QVERIFY(player.loadSoundFromMemory(Player::Prompt, encodeWav(tone(600, 300))));
    QElapsedTimer clock;
    clock.start();
    player.playSound(Player::Prompt);
    QVERIFY(done.wait(3000));
    QVERIFY(clock.elapsed() >= 250);
    QCOMPARE(done.takeFirst().at(0).value<Player>(), Player::Prompt);

    // Nothing to record from either.
    SdlAudioRecorder recorder(player);
    recorder.initRecordingSystem();
    QCOMPARE(recorder.inputDeviceCount(), 0);
    QVERIFY(recorder.startRecording(0, 0) != 0);
    QCOMPARE(recorder.status(), AudioRecorder::Idle);
}

void SdlPlayerTest::soundRunsItsLengthAndReportsItsEnd_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("volume");
    QTest::addColumn<float>("tempo");
    QTest::newRow("MP3") << "mp3" << 100 << 0.0f;
    QTest::newRow("WAV") << "wav" << 100 << 0.0f;
    QTest::newRow("MP3 muted") << "mp3" << 0 << 0.0f;
    QTest::newRow("WAV muted, tempo +50") << "wav" << 0 << 50.0f;
    QTest::newRow("MP3, tempo -30") << "mp3" << 100 << -30.0f;
    QTest::newRow("MP3 at a variable bit rate, tempo +30") << "vbr" << 100 << 30.0f;
}

void SdlPlayerTest::soundRunsItsLengthAndReportsItsEnd() {
    QFETCH(QString, format);
    QFETCH(int, volume);
    QFETCH(float, tempo);
    const PcmAudio sound = tone(440, 1500, 22050, 1);
    const QByteArray bytes = format == "mp3"   ? encodeMp3(sound)
                             : format == "vbr" ? encodeMp3Variable(sound, 7)
                                               : encodeWav(sound);
    const QString path = writeFile(format == "wav" ? "Sound.wav" : "Sound.mp3", bytes);
    QVERIFY(!path.isEmpty());

    SdlAudioPlayer player;
    player.initDJSystem(3);
    player.setSmoothingTimeLength(Player::All, 0, 2000);
    QSignalSpy done(&player, &AudioPlayer::soundDone);
    QVERIFY(player.loadSound(Player::Reading, path));
    QVERIFY(std::abs(player.soundDurationMs(Player::Reading) - 1500) < 60);
    player.setPlayerVolume(Player::Reading, volume);
    player.setTempoPerc(Player::Reading, tempo);
    QElapsedTimer clock;
    clock.start();
    player.playSound(Player::Reading);
    QCOMPARE(player.getPlayerStatus(Player::Reading), 1);
    QVERIFY(done.wait(5000));
    const double expected = 1500 / (1 + tempo / 100.0);
    const qint64 elapsed = clock.elapsed();
    // Only the lower bound is held: a loaded machine may deliver the end late, never early.
    QVERIFY2(
        elapsed > expected * 0.85,
        qPrintable(QStringLiteral("took %1 ms, expected about %2").arg(elapsed).arg(expected)));
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(0).value<Player>(), Player::Reading);
    QCOMPARE(player.getPlayerStatus(Player::Reading), 0);
}

void SdlPlayerTest::secondPlayCutsTheFirst() {
    SdlAudioPlayer player;
    player.initDJSystem(3);
    QSignalSpy done(&player, &AudioPlayer::soundDone);
    QVERIFY(player.loadSoundFromMemory(Player::Reading, encodeMp3(tone(500, 1000, 44100, 2))));
    player.playSound(Player::Reading);
    QTest::qWait(300);
    QElapsedTimer clock;
    clock.start();
    player.playSound(Player::Reading);
    QVERIFY(done.wait(4000));
    // The first play had about 700 ms left when the second began. An end before 850 ms would
    // therefore belong to the first, while the restarted sound needs its full 1000 ms.
    QVERIFY2(clock.elapsed() > 850, qPrintable(QString::number(clock.elapsed())));
    QTest::qWait(500);
    QCOMPARE(done.size(), 1);
}

void SdlPlayerTest::stopReportsNothingAndALoadRightAfterIsNotHeldUp() {
    SdlAudioPlayer player;
    player.initDJSystem(3);
    player.setSmoothingTimeLength(Player::All, 0, 2000);
    QSignalSpy done(&player, &AudioPlayer::soundDone);
    QVERIFY(player.loadSoundFromMemory(Player::Reading, encodeWav(tone(500, 1500))));
    player.playSound(Player::Reading);
    QTest::qWait(200);
    player.stopSound(Player::Reading);
    // The status drops at once on stop, without the event loop having run.
    QCOMPARE(player.getPlayerStatus(Player::Reading), 0);
    player.closeSound(Player::Reading);
    QVERIFY(player.loadSoundFromMemory(Player::Reading, encodeWav(tone(700, 300))));
    QCOMPARE(player.soundDurationMs(Player::Reading),
             qint64(300));  // the new sound, not the rest of the old
    player.playSound(Player::Reading);
    QVERIFY(done.wait(3000));
    // About 1300 ms of the stopped sound were left, so this wait outlasts it and a stray end from
    // it would be counted.
    QTest::qWait(1500);
    QCOMPARE(done.size(), 1);
}

void SdlPlayerTest::unreadableOrUndecodableSoundsAreRefused() {
    SdlAudioPlayer player;
    player.initDJSystem(3);
    QSignalSpy done(&player, &AudioPlayer::soundDone);
    // A good sound goes in first, so the failed load after it has something to drop.
    QVERIFY(player.loadSoundFromMemory(Player::Reading, encodeWav(tone(500, 200))));
    QVERIFY(!player.loadSound(Player::Reading, dir_.filePath("missing.mp3")));
    QCOMPARE(player.soundDurationMs(Player::Reading), 0);  // the failed load left nothing behind
    QVERIFY(!player.loadSound(Player::Reading, writeFile("notes.mp3", "不是声音")));
    QVERIFY(!player.loadSoundFromMemory(Player::Reading, QByteArray()));
    player.playSound(Player::Reading);
    QCOMPARE(player.getPlayerStatus(Player::Reading), 0);
    QVERIFY(!player.loadSoundFromMemory(Player(7), encodeWav(tone(500, 200))));  // no such player
    // Twice the length of the 200 ms sound loaded at the start: had it survived and played, its
    // end would show by now.
    QTest::qWait(400);
    QCOMPARE(done.size(), 0);
}

void SdlPlayerTest::waveformAnalysisArrivesThroughTheEventLoop() {
    SdlAudioPlayer player;
    player.initDJSystem(3);
    QSignalSpy analysed(&player, &AudioPlayer::waveformAnalysisStopped);
    QVERIFY(player.loadSoundFromMemory(Player::Pronunciation, encodeWav(tone(300, 1000))));
    player.analyzeWaveform(Player::Pronunciation, 4);
    // Nothing may be emitted from inside the call itself; the result comes only once the event
    // loop runs.
    QCOMPARE(analysed.size(), 0);
    QVERIFY(analysed.wait(1000));
    QCOMPARE(analysed.at(0).at(0).value<Player>(), Player::Pronunciation);
    QCOMPARE(analysed.at(0).mid(1), (QList<QVariant>{100, 10}));
    player.setWaveformColors(1, QColor(1, 2, 3), QColor(9, 9, 9));
    const QImage image = player.renderWaveform(Player::Pronunciation, 316, 40);
    QCOMPARE(image.size(), QSize(316, 40));
    // The two colours differ, so this top-row pixel shows that the first one passed was used
    // there.
    QCOMPARE(image.pixelColor(200, 0), QColor(1, 2, 3));

    player.requestSoundSilenceDetection(Player::Pronunciation, 1000, 1000);
    // Unlike the waveform analysis, the result can be read straight after the request.
    QVERIFY(player.soundSilence(Player::Pronunciation).valid);
}

// A sound in the course's format (mono, 22050 Hz, variable bit rate, a short silence before the
// speech and a longer one after it) keeps its length and its silences through decoding and the
// conversion to the device's rate: the strip and the silence figures are those of the sound.
void SdlPlayerTest::courseFormatKeepsLengthAndSilences() {
    PcmAudio sound = silence(60, 22050);
    append(sound, tone(300, 800, 22050, 1, 0.5f));
    append(sound, silence(160, 22050));
    SdlAudioPlayer player;
    player.initDJSystem(3);
    QSignalSpy analysed(&player, &AudioPlayer::waveformAnalysisStopped);
    QVERIFY(player.loadSoundFromMemory(Player::Pronunciation, encodeMp3Variable(sound, 7)));
    QCOMPARE(player.soundDurationMs(Player::Pronunciation), qint64(1020));
    player.analyzeWaveform(Player::Pronunciation, 4);
    QVERIFY(analysed.wait(1000));
    QCOMPARE(analysed.at(0).mid(1), (QList<QVariant>{102, 10}));
    player.requestSoundSilenceDetection(Player::Pronunciation, 1000, 1000);
    const SoundSilence s = player.soundSilence(Player::Pronunciation);
    QVERIFY(s.valid);
    const QString what =
        QStringLiteral("%1 ms before, %2 ms after").arg(s.leadingMs).arg(s.trailingMs);
    QVERIFY2(std::abs(s.leadingMs - 60) <= 3 && std::abs(s.trailingMs - 160) <= 3,
             qPrintable(what));
}

void SdlPlayerTest::recordingSessionBecomesThePlayersSound() {
    SdlAudioPlayer player;
    player.initDJSystem(3);
    FakeAudioRecorder recorder;
    // No recording has been assigned yet, so the load must be refused.
    QVERIFY(!player.loadSoundFromRecordingSession(Player::Pronunciation, recorder));
    recorder.recording = tone(300, 800);
    QVERIFY(player.loadSoundFromRecordingSession(Player::Pronunciation, recorder));
    QCOMPARE(player.soundDurationMs(Player::Pronunciation), 800);
}

// A click on the row that is playing loads its sound a second time; at a changed tempo the
// stretch is the costly part, and the sound is already stretched.
void SdlPlayerTest::theSameSoundLoadedAgainIsNotMadeAgain() {
    SdlAudioPlayer player;
    player.initDJSystem(3);
    QSignalSpy done(&player, &AudioPlayer::soundDone);
    const QByteArray word = encodeMp3(tone(440, 600, 22050, 1));
    // Set before the load, so the stretched clip is already counted in the baseline taken below.
    player.setTempoPerc(Player::Reading, -20);
    QVERIFY(player.loadSoundFromMemory(Player::Reading, word));
    const quint64 made = player.clipsMade();
    player.playSound(Player::Reading);

    // The playing sound is cut as by any load; nothing is decoded or stretched again.
    QVERIFY(player.loadSoundFromMemory(Player::Reading, QByteArray(word.constData(), word.size())));
    // The bytes passed above are a deep copy in another buffer, so the match has to rest on
    // content, not on a shared pointer.
    QCOMPARE(player.clipsMade(), made);
    QCOMPARE(player.getPlayerStatus(Player::Reading), 0);
    // The length is given at normal tempo: at -20 percent the sound would run 600 / 0.8 = 750 ms.
    QCOMPARE(player.soundDurationMs(Player::Reading), qint64(600));

    // A new tempo, another sound, or the same sound after a close is made anew.
    player.setTempoPerc(Player::Reading, 10);
    // Changing the tempo makes the new clip right here, so the load that follows finds it ready
    // and adds nothing.
    QCOMPARE(player.clipsMade(), made + 1);
    QVERIFY(player.loadSoundFromMemory(Player::Reading, word));
    QCOMPARE(player.clipsMade(), made + 1);
    const QByteArray other = encodeMp3(tone(660, 600, 22050, 1));
    QVERIFY(player.loadSoundFromMemory(Player::Reading, other));
    QCOMPARE(player.clipsMade(), made + 2);
    player.closeSound(Player::Reading);
    QVERIFY(player.loadSoundFromMemory(Player::Reading, other));
    // The bytes are the same as before, but closing forgot them, so the clip is made again.
    QCOMPARE(player.clipsMade(), made + 3);
    FakeAudioRecorder recorder;
    recorder.recording = tone(300, 800);
    QVERIFY(player.loadSoundFromRecordingSession(Player::Reading, recorder));
    QVERIFY(player.loadSoundFromMemory(Player::Reading, other));
    QCOMPARE(player.soundDurationMs(Player::Reading),
             qint64(600));  // not the recording kept under its bytes
    // Two more than before: one for the recording, one for the sound that the recording had
    // displaced.
    QCOMPARE(player.clipsMade(), made + 5);

    // The kept sound plays to its end and reports it once.
    player.playSound(Player::Reading);
    QVERIFY(done.wait(3000));
    QTest::qWait(200);
    // The spy has listened since the start, so an end reported for the first play, cut by the
    // second load, would make this two.
    QCOMPARE(done.size(), 1);
}

// No GUI application is needed: the waveform is drawn into a QImage, and the core event loop is
// enough for the spies.
QTEST_GUILESS_MAIN(SdlPlayerTest)
#include "tst_audio_sdl_player.moc"
