// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A sound system with a microphone but no usable playback device (SDL's "disk" driver whose
// output file cannot be created): the recorder still lists and records the microphone, and
// sounds still take their real length on the silent clock.
#include "AudioTestUtil.h"
#include "SdlAudioEngine.h"
#include "SdlOutput.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velaro;
using namespace velaro::testutil;

class SdlCaptureOnlyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void microphoneIsListedAndRecords();
    void soundsStillEndAfterTheirLength();

private:
    QTemporaryDir dir_;
    std::unique_ptr<SdlAudioPlayer> player_;
    std::unique_ptr<SdlAudioRecorder> recorder_;
};

void SdlCaptureOnlyTest::initTestCase() {
    QVERIFY(dir_.isValid());
    const PcmAudio input = tone(660, 600, 44100, 2, 0.5f);
    QFile in(dir_.filePath("input.raw"));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(reinterpret_cast<const char*>(input.samples.data()),
             qint64(input.samples.size() * sizeof(float)));
    in.close();
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(in.fileName()));
    // A folder that does not exist: the output device cannot open.
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(dir_.filePath("missing/output.raw")));

    player_ = std::make_unique<SdlAudioPlayer>();
    player_->initDJSystem(3);
    QCOMPARE(player_->driverName(), QStringLiteral("disk"));
    QVERIFY(player_->runsWithoutDevice());
    recorder_ = std::make_unique<SdlAudioRecorder>(*player_);
    recorder_->initRecordingSystem();
}

void SdlCaptureOnlyTest::microphoneIsListedAndRecords() {
    QCOMPARE(recorder_->inputDeviceCount(), 1);
    QCOMPARE(recorder_->changeInputDevice(0), 0);
    QSignalSpy length(recorder_.get(), &AudioRecorder::recordingDuration);
    QSignalSpy finished(recorder_.get(), &AudioRecorder::recordingFinalizationDone);
    QCOMPARE(recorder_->startRecording(0, 0), 0);
    while (length.isEmpty() || length.last().at(0).toInt() < 400) QVERIFY(length.wait(2000));
    recorder_->recorderStop();
    QVERIFY(finished.wait(1000));
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    const PcmAudio rec = recorder_->recordedSound();
    QVERIFY(rec.durationMs() >= 400);
    QVERIFY(std::abs(frequency(rec, 2205, 15435) - 660) < 7);

    // Listening to it runs on the silent clock and ends after its length.
    recorder_->recordedSoundPlay();
    QCOMPARE(recorder_->status(), AudioRecorder::PlayingBack);
    QTRY_COMPARE_WITH_TIMEOUT(recorder_->status(), AudioRecorder::Idle,
                              int(rec.durationMs()) + 2000);
}

void SdlCaptureOnlyTest::soundsStillEndAfterTheirLength() {
    QVERIFY(player_->loadPcm(Player::Pronunciation, tone(440, 300)));
    QSignalSpy done(player_.get(), &AudioPlayer::soundDone);
    QElapsedTimer since;
    since.start();
    player_->playSound(Player::Pronunciation);
    QCOMPARE(player_->getPlayerStatus(Player::Pronunciation), 1);
    QVERIFY(done.wait(3000));
    QCOMPARE(done.at(0).at(0).value<Player>(), Player::Pronunciation);
    // Never before the sound's length: the clock keeps real time. Like a device's callback, it
    // mixes a block at the start of the block's period, so the end comes at most one period
    // (512 frames, 11.6 ms) before the last sample's time.
    const qint64 period =
        (1000 * SdlOutput::kBufferFrames + SdlOutput::kRate - 1) / SdlOutput::kRate;
    QVERIFY2(since.elapsed() >= 300 - period, qPrintable(QString::number(since.elapsed())));
}

QTEST_MAIN(SdlCaptureOnlyTest)
#include "tst_audio_sdl_capture_only.moc"
