// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real SDL player on the "disk" driver, which writes what reaches the device to a raw file in
// real time: a sound stretched while it plays must reach the device whole, at its stretched length,
// and stop, fade out or end exactly as a sound made whole beforehand. These tests wait on the wall
// clock, with generous margins.
#include "AudioTestUtil.h"
#include "SdlAudioEngine.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velaro;
using namespace velaro::testutil;

namespace {

constexpr int kRate = 44100;
constexpr qint64 kFrameBytes = 2 * qint64(sizeof(float));
// A gap longer than this inside the sound is the device waiting for the stretcher.
constexpr qint64 kGapFrames = kRate / 1000;

// The sounding span of samples (interleaved, `channels` channels), gaps excepted.
struct Heard {
    qint64 firstFrame = -1;  // of the span from the first to the last sounding frame
    qint64 lastFrame = -1;
    qint64 gapFrames = 0;  // silent runs longer than kGapFrames inside the span
    double spanMs() const {
        return firstFrame < 0 ? 0 : (lastFrame - firstFrame + 1) * 1000.0 / kRate;
    }
    double soundedMs() const { return spanMs() - gapFrames * 1000.0 / kRate; }
};

Heard heardIn(const float* s, qint64 frames, int channels, qint64 offset = 0) {
    Heard h;
    qint64 silentRun = 0;
    for (qint64 i = 0; i < frames; ++i) {
        bool sounding = false;
        for (int c = 0; c < channels; ++c) sounding |= std::abs(s[channels * i + c]) > 0.01f;
        if (!sounding) {
            ++silentRun;
            continue;
        }
        if (h.firstFrame < 0)
            h.firstFrame = offset + i;
        else if (silentRun > kGapFrames)
            h.gapFrames += silentRun;
        h.lastFrame = offset + i;
        silentRun = 0;
    }
    return h;
}

// What the same sound stretched whole beforehand sounds for: the stretcher's own edges (a
// slowed sound ends in a few ms of silence) are not the streaming's doing.
double referenceMs(const QByteArray& bytes, float tempo) {
    PcmAudio pcm = *decodeAudio(bytes);
    pcm = tempoChanged(resampled(pcm, kRate), tempo);
    return heardIn(pcm.samples.data(), pcm.frameCount(), pcm.channels).soundedMs();
}

}  // namespace

class SdlStreamTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aStretchedSoundReachesTheDeviceWhole_data();
    void aStretchedSoundReachesTheDeviceWhole();
    void stopMidStretchSilencesAndReportsNothing_data();
    void stopMidStretchSilencesAndReportsNothing();
    void aNewSoundMidStretchReplacesTheOld();

private:
    qint64 outputFrames() const;
    Heard heard(qint64 fromFrame) const;
    QTemporaryDir dir_;
    QString output_;
};

void SdlStreamTest::initTestCase() {
    QVERIFY(dir_.isValid());
    output_ = dir_.filePath("output.raw");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output_));
}

qint64 SdlStreamTest::outputFrames() const {
    return QFileInfo(output_).size() / kFrameBytes;
}

Heard SdlStreamTest::heard(qint64 fromFrame) const {
    QFile f(output_);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(fromFrame * kFrameBytes)) return {};
    const QByteArray raw = f.readAll();
    return heardIn(reinterpret_cast<const float*>(raw.constData()), raw.size() / kFrameBytes, 2,
                   fromFrame);
}

void SdlStreamTest::aStretchedSoundReachesTheDeviceWhole_data() {
    QTest::addColumn<float>("tempo");
    QTest::addColumn<QString>("format");
    QTest::newRow("-50") << -50.0f << "mp3";
    QTest::newRow("-20") << -20.0f << "mp3";
    QTest::newRow("0") << 0.0f << "mp3";
    QTest::newRow("+20") << 20.0f << "mp3";
    QTest::newRow("+50") << 50.0f << "mp3";
    QTest::newRow("-20, WAV stereo") << -20.0f << "wav";
    // A course sound's own format: mono, 22050 Hz, variable bit rate.
    QTest::newRow("-30, variable bit rate") << -30.0f << "vbr";
    QTest::newRow("+30, variable bit rate") << 30.0f << "vbr";
}

// Three seconds at 22050 Hz: resampled and stretched as it plays, far longer than the first block.
void SdlStreamTest::aStretchedSoundReachesTheDeviceWhole() {
    QFETCH(float, tempo);
    QFETCH(QString, format);
    const PcmAudio sound = format == "wav" ? tone(440, 3000, 22050, 2) : tone(440, 3000, 22050, 1);
    SdlAudioPlayer player;
    player.initDJSystem(3);
    QCOMPARE(player.driverName(), QStringLiteral("disk"));
    player.setSmoothingTimeLength(Player::All, 0, 2000);
    QSignalSpy done(&player, &AudioPlayer::soundDone);
    player.setTempoPerc(Player::Reading, tempo);
    const QByteArray bytes = format == "mp3"   ? encodeMp3(sound)
                             : format == "vbr" ? encodeMp3Variable(sound, 7)
                                               : encodeWav(sound);
    QVERIFY(player.loadSoundFromMemory(Player::Reading, bytes));
    QCOMPARE(player.soundDurationMs(Player::Reading), qint64(3000));
    const qint64 from = outputFrames();
    player.playSound(Player::Reading);
    QVERIFY(done.wait(10000));
    QTest::qWait(300);  // what the device takes after the end
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(0).value<Player>(), Player::Reading);
    QCOMPARE(player.getPlayerStatus(Player::Reading), 0);

    const double expected = referenceMs(bytes, tempo);
    const double nominal = 3000 / (1 + tempo / 100.0);
    QVERIFY(std::abs(expected - nominal) < nominal / 100);
    const Heard h = heard(from);
    const QString what = QStringLiteral("heard %1 ms in a span of %2 ms, expected %3 ms")
                             .arg(h.soundedMs())
                             .arg(h.spanMs())
                             .arg(expected);
    QVERIFY2(std::abs(h.soundedMs() - expected) <= 5, qPrintable(what));
}

void SdlStreamTest::stopMidStretchSilencesAndReportsNothing_data() {
    QTest::addColumn<int>("fadeOutMs");
    QTest::newRow("stop") << 0;
    QTest::newRow("stop with a fade-out") << 300;
}

// Stopped while the worker still stretches its rest: silent after the stop (and its fade), no end
// reported; the same sound played again afterwards is the one kept and plays whole, ending once.
void SdlStreamTest::stopMidStretchSilencesAndReportsNothing() {
    QFETCH(int, fadeOutMs);
    SdlAudioPlayer player;
    player.initDJSystem(3);
    player.setSmoothingTimeLength(Player::All, 0, fadeOutMs);
    QSignalSpy done(&player, &AudioPlayer::soundDone);
    const QByteArray bytes = encodeMp3(tone(330, 6000, 22050, 1));
    player.setTempoPerc(Player::Reading, -30);
    QVERIFY(player.loadSoundFromMemory(Player::Reading, bytes));
    const quint64 made = player.clipsMade();
    player.playSound(Player::Reading);
    QTest::qWait(150);
    player.stopSound(Player::Reading);
    QCOMPARE(player.getPlayerStatus(Player::Reading), 0);
    QTest::qWait(fadeOutMs + 200);
    const qint64 afterStop = outputFrames();
    QTest::qWait(400);
    QCOMPARE(heard(afterStop).firstFrame, qint64(-1));
    QCOMPARE(done.size(), 0);

    QVERIFY(player.loadSoundFromMemory(Player::Reading, QByteArray(bytes)));
    QCOMPARE(player.clipsMade(), made);
    const qint64 from = outputFrames();
    player.playSound(Player::Reading);
    QVERIFY(done.wait(15000));
    QTest::qWait(300);
    QCOMPARE(done.size(), 1);
    const double expected = referenceMs(bytes, -30);
    QVERIFY2(std::abs(heard(from).soundedMs() - expected) <= 5,
             qPrintable(QStringLiteral("heard %1 ms, expected %2 ms")
                            .arg(heard(from).soundedMs())
                            .arg(expected)));
}

// A load in the middle of a long stretch drops it: only the new sound is heard, and only its end
// is reported.
void SdlStreamTest::aNewSoundMidStretchReplacesTheOld() {
    SdlAudioPlayer player;
    player.initDJSystem(3);
    player.setSmoothingTimeLength(Player::All, 0, 2000);
    QSignalSpy done(&player, &AudioPlayer::soundDone);
    player.setTempoPerc(Player::Reading, -40);
    QVERIFY(player.loadSoundFromMemory(Player::Reading, encodeMp3(tone(330, 10000, 22050, 1))));
    player.playSound(Player::Reading);
    QTest::qWait(100);
    const QByteArray word = encodeMp3(tone(550, 600, 22050, 1));
    QVERIFY(player.loadSoundFromMemory(Player::Reading, word));
    QCOMPARE(player.soundDurationMs(Player::Reading), qint64(600));
    QTest::qWait(100);
    const qint64 from = outputFrames();
    player.playSound(Player::Reading);
    QVERIFY(done.wait(5000));
    QTest::qWait(1500);
    QCOMPARE(done.size(), 1);
    QVERIFY2(std::abs(heard(from).soundedMs() - referenceMs(word, -40)) <= 5,
             qPrintable(QString::number(heard(from).soundedMs())));
}

QTEST_GUILESS_MAIN(SdlStreamTest)
#include "tst_audio_sdl_stream.moc"
