// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real SDL recorder on the "disk" driver, which captures from a raw file in real time: a
// known two-tone recording (880 Hz left, 440 Hz right) must come back on the chosen channel.
#include "AudioTestUtil.h"
#include "LiveSpectrum.h"
#include "SdlAudioEngine.h"

#include <SDL.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

using namespace velaro;
using namespace velaro::testutil;

namespace {
// Shorter than the 1000 ms that the tests record through record(), so those recordings hold the
// whole tone and a stretch of silence after it.
constexpr double kToneMs = 700;
// Integer division makes this 44, not 44.1, so a window lands slightly early: 650 ms becomes frame
// 28600, which is 648.5 ms. Keep some margin between a window and the edges of the tone.
constexpr qint64 kFramesPerMs = 44100 / 1000;
}  // namespace

// One player and one recorder, built in initTestCase, serve all the tests in order, so a test that
// changes a volume or a default channel sets it back. The recorder is built on the player and
// declared after it, so it is destroyed first; the folder with the raw files goes last.
class SdlRecorderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listsTheDeviceAndItsChannels();
    void capturesTheChosenChannelAtItsVolume_data();
    void capturesTheChosenChannelAtItsVolume();
    void recordingPlaysBackAndShowsItsSpectrum();
    void recordingsWaveformCountsTheTonesLength();
    void deviceEventsLeaveAnUnchangedListAlone();
    void lossOfTheDeviceEndsTheRecordingWithWhatItCaptured();

private:
    // Gives back an empty sound when any step fails; callers must check the result.
    PcmAudio record(int channel, int untilMs);
    QTemporaryDir dir_;
    std::unique_ptr<SdlAudioPlayer> player_;
    std::unique_ptr<SdlAudioRecorder> recorder_;
};

void SdlRecorderTest::initTestCase() {
    QVERIFY(dir_.isValid());
    PcmAudio left = tone(880, kToneMs, 44100, 1, 0.6f);
    PcmAudio right = tone(440, kToneMs, 44100, 1, 0.3f);
    QByteArray raw;
    // Weaves the two mono tones into stereo frames, left sample first, as raw floats without a
    // header.
    for (qint64 f = 0; f < left.frameCount(); ++f) {
        const float frame[2] = {left.samples[size_t(f)], right.samples[size_t(f)]};
        raw.append(reinterpret_cast<const char*>(frame), sizeof frame);
    }
    QFile in(dir_.filePath("input.raw"));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(raw);
    in.close();
    // The driver and its files must be named before initDJSystem starts the sound system; the
    // driver name checked below shows that the setting took effect.
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(in.fileName()));
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(dir_.filePath("output.raw")));

    player_ = std::make_unique<SdlAudioPlayer>();
    player_->initDJSystem(3);
    QCOMPARE(player_->driverName(), QStringLiteral("disk"));
    recorder_ = std::make_unique<SdlAudioRecorder>(*player_);
    recorder_->initRecordingSystem();
}

// Records until a length report reaches untilMs, stops, and waits for the final result. The spies
// exist before the start, so no early signal is missed. Failures return an empty sound because
// QVERIFY, which returns without a value, cannot be used in a function that returns one.
PcmAudio SdlRecorderTest::record(int channel, int untilMs) {
    QSignalSpy length(recorder_.get(), &AudioRecorder::recordingDuration);
    QSignalSpy finished(recorder_.get(), &AudioRecorder::recordingFinalizationDone);
    if (recorder_->startRecording(0, channel) != 0) return {};
    if (recorder_->status() != AudioRecorder::Recording) return {};
    // The recorder's own reports decide when to stop, not the wall clock; only a gap of 2 s
    // without a report counts as failure.
    while (length.isEmpty() || length.last().at(0).toInt() < untilMs)
        if (!length.wait(2000)) return {};
    recorder_->recorderStop();
    if (recorder_->status() != AudioRecorder::Idle) return {};
    // The result may arrive during recorderStop or later from the event loop. wait() notices only
    // new signals, so the spy is looked at first.
    if (finished.isEmpty() && !finished.wait(1000)) return {};
    if (finished.at(0).at(0).toInt() != 0) return {};
    // Length reports come about every 100 ms and rise.
    for (int i = 1; i < length.size(); ++i)
        if (length.at(i).at(0).toInt() <= length.at(i - 1).at(0).toInt()) return {};
    return recorder_->recordedSound();
}

void SdlRecorderTest::listsTheDeviceAndItsChannels() {
    QCOMPARE(recorder_->inputDeviceCount(), 1);
    QVERIFY(!recorder_->inputDeviceDesc(0).isEmpty());
    QCOMPARE(recorder_->inputDeviceChannelCount(0), 3);
    QCOMPARE(recorder_->inputDeviceChannelDesc(0, 0), QStringLiteral("混合"));
    QCOMPARE(recorder_->inputDeviceChannelDesc(0, 1), QStringLiteral("左声道"));
    QCOMPARE(recorder_->inputDeviceChannelDesc(0, 2), QStringLiteral("右声道"));
    QCOMPARE(recorder_->inputDeviceChannelDefault(0), 0);
    QCOMPARE(recorder_->setInputDeviceChannelDefault(0, 2), 0);
    QCOMPARE(recorder_->inputDeviceChannelDefault(0), 2);
    // The valid channels are 0 to 2 and the only device is 0; anything outside must be refused
    // with a non-zero result.
    QVERIFY(recorder_->setInputDeviceChannelDefault(0, 3) != 0);
    QVERIFY(recorder_->setInputDeviceChannelDefault(1, 0) != 0);
    QCOMPARE(recorder_->inputDeviceChannelVolume(0, 1), 100);
    QCOMPARE(recorder_->changeInputDevice(0), 0);
    QVERIFY(recorder_->changeInputDevice(1) != 0);
    QVERIFY(recorder_->changeInputDevice(-1) != 0);
    recorder_->setInputDeviceChannelDefault(0, 0);
}

void SdlRecorderTest::capturesTheChosenChannelAtItsVolume_data() {
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("volume");
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("level");
    // The expected level is the RMS of a sine, its peak divided by the square root of 2: 0.6 gives
    // about 0.424. In the mix the peaks are halved to 0.3 and 0.15, so the RMS is the root of
    // (0.09 + 0.0225) / 2, about 0.237.
    QTest::newRow("left") << 1 << 100 << 880.0 << 0.6 / std::sqrt(2.0);
    QTest::newRow("right") << 2 << 100 << 440.0 << 0.3 / std::sqrt(2.0);
    QTest::newRow("left at half volume") << 1 << 50 << 880.0 << 0.3 / std::sqrt(2.0);
    // Both channels mixed: the average of the two tones.
    QTest::newRow("mix") << 0 << 100 << 0.0 << std::sqrt((0.09 + 0.0225) / 2);
}

void SdlRecorderTest::capturesTheChosenChannelAtItsVolume() {
    QFETCH(int, channel);
    QFETCH(int, volume);
    QFETCH(double, hz);
    QFETCH(double, level);
    recorder_->setInputDeviceChannelVolume(0, channel, volume);
    const PcmAudio rec = record(channel, 1000);
    // Set back before the first check, since a failing check leaves the function and would pass
    // the changed volume on to later rows.
    recorder_->setInputDeviceChannelVolume(0, channel, 100);
    QCOMPARE(rec.sampleRate, 44100);
    QCOMPARE(rec.channels, 1);
    QVERIFY2(rec.durationMs() >= 1000, qPrintable(QString::number(rec.durationMs())));
    // The window stays 50 ms clear of both ends of the 700 ms tone.
    const qint64 a = 50 * kFramesPerMs, b = 650 * kFramesPerMs;
    // The mix row carries 0 Hz because two tones have no single frequency to compare; its level is
    // still checked.
    if (hz > 0) QVERIFY(std::abs(frequency(rec, a, b) - hz) < hz * 0.01);
    QVERIFY2(std::abs(rms(rec, a, b) - level) < 0.01, qPrintable(QString::number(rms(rec, a, b))));
    // The file ends after the tones; the device then delivers silence.
    QVERIFY(rms(rec, 750 * kFramesPerMs, 950 * kFramesPerMs) < 0.001);
}

void SdlRecorderTest::recordingPlaysBackAndShowsItsSpectrum() {
    QWidget panel;
    panel.resize(285, 27);
    const QColor background(240, 240, 250), border(90, 90, 90), bars(20, 120, 40);
    recorder_->attachSpectrum(&panel, background, border, bars);
    auto* view = panel.findChild<LiveSpectrum*>();
    QVERIFY(view);
    QCOMPARE(view->geometry(), panel.rect());

    QSignalSpy length(recorder_.get(), &AudioRecorder::recordingDuration);
    QCOMPARE(recorder_->startRecording(0, 1), 0);
    QVERIFY(length.wait(2000));
    QTRY_VERIFY_WITH_TIMEOUT(!view->isQuiet(), 2000);
    const auto levels = view->levels();
    const auto loudest = std::max_element(levels.begin(), levels.end()) - levels.begin();
    // The bands divide 80 Hz to 10 kHz in equal ratios: band i starts at 80 * 125^(i / kBands).
    // 880 Hz is 11 times 80, which falls just under halfway up the bands, so the loudest band must
    // start somewhat below 880.
    const double bandLow = 80 * std::pow(125.0, double(loudest) / LiveSpectrum::kBands);
    QVERIFY2(bandLow > 600 && bandLow < 900, qPrintable(QString::number(bandLow)));
    const QImage shot = panel.grab().toImage();
    QCOMPARE(shot.pixelColor(0, 0), border);
    bool barSeen = false;
    // Looks along one row just inside the bottom border and stops at the first pixel in the bar
    // colour.
    for (int x = 2; x < shot.width() - 2 && !barSeen; ++x)
        barSeen = shot.pixelColor(x, shot.height() - 3) == bars;
    QVERIFY(barSeen);

    // Listening stops the recording first and plays what was captured.
    recorder_->recordedSoundPlay();
    QCOMPARE(recorder_->status(), AudioRecorder::PlayingBack);
    // How much was captured depends on how long the checks above took, so the timeout is worked
    // out from the actual length.
    const double ms = recorder_->recordedSound().durationMs();
    QVERIFY(ms > 0);
    QTRY_COMPARE_WITH_TIMEOUT(recorder_->status(), AudioRecorder::Idle, int(ms) + 2000);

    // The held recording can be freed; nothing then plays.
    recorder_->recordedSoundFreeMemory();
    QVERIFY(recorder_->recordedSound().isEmpty());
    recorder_->recordedSoundPlay();
    QCOMPARE(recorder_->status(), AudioRecorder::Idle);
    // The panel is a local and the recorder outlives this test, so the view is taken off before
    // the panel is destroyed.
    recorder_->detachSpectrum();
    QVERIFY(!panel.findChild<LiveSpectrum*>());
}

// The steps that put a finished recording into the lower strip of the pronunciation pages: load
// it into player 1, analyse the whole sound, render it at the strip's size.
void SdlRecorderTest::recordingsWaveformCountsTheTonesLength() {
    const PcmAudio rec = record(1, 1000);
    QVERIFY(!rec.isEmpty());
    QVERIFY(player_->loadSoundFromRecordingSession(Player::Pronunciation, *recorder_));
    QSignalSpy analysed(player_.get(), &AudioPlayer::waveformAnalysisStopped);
    player_->analyzeWaveform(Player::Pronunciation, 2);
    QVERIFY(analysed.wait(1000));
    QCOMPARE(analysed.at(0).at(0).value<Player>(), Player::Pronunciation);
    const int peaks = analysed.at(0).at(1).toInt();
    const int peakMs = analysed.at(0).at(2).toInt();
    QCOMPARE(peakMs, 10);
    // One peak per 10 ms of the whole recording (tone and the silence after it).
    QCOMPARE(peaks, int(std::ceil(rec.durationMs() / peakMs)));

    const QColor background(Qt::white), wave(20, 40, 160);
    player_->setWaveformColors(3, background, wave);
    const QSize strip(298, 39);
    const QImage image =
        player_->renderWaveform(Player::Pronunciation, strip.width(), strip.height());
    QCOMPARE(image.size(), strip);
    // The 700 ms tone draws 70 columns of wave reaching near the strip's edges; the silence
    // after it none.
    int loudColumns = 0, lastLoud = -1;
    for (int x = 0; x < image.width(); ++x) {
        // A column counts as loud only if the wave colour reaches both the fourth row from the top
        // and the fourth from the bottom, rows 3 and 35 of 39.
        if (image.pixelColor(x, 3) == wave && image.pixelColor(x, strip.height() - 4) == wave) {
            ++loudColumns;
            lastLoud = x;
        }
    }
    // 700 ms at 10 ms a peak, one peak to a column, makes 70 columns.
    const int toneColumns = int(kToneMs) / peakMs;
    QVERIFY2(std::abs(loudColumns - toneColumns) <= 1, qPrintable(QString::number(loudColumns)));
    // lastLoud is an index from 0, so 69 stands for 70 columns. Together with the count above,
    // this shows that the loud columns start at the left edge and run on almost without a gap.
    QVERIFY2(std::abs(lastLoud + 1 - toneColumns) <= 1, qPrintable(QString::number(lastLoud)));
    player_->closeSound(Player::Pronunciation);
}

namespace {
// Puts a device event into SDL's queue as if the system had sent it. For an added device, which is
// a device index; for a removed one it is the id of an opened device. A failed QCOMPARE here
// leaves only this helper, though the test is still marked as failed.
void pushDeviceEvent(Uint32 type, Uint32 which, bool capture) {
    SDL_Event e{};
    e.adevice.type = type;
    e.adevice.which = which;
    e.adevice.iscapture = capture ? 1 : 0;
    QCOMPARE(SDL_PushEvent(&e), 1);
}
}  // namespace

void SdlRecorderTest::deviceEventsLeaveAnUnchangedListAlone() {
    QSignalSpy changed(recorder_.get(), &AudioRecorder::inputDevicesChanged);
    // A volume other than the usual 100 serves as a marker: if handling the events reset the
    // channel settings, the check at the end would show it.
    recorder_->setInputDeviceChannelVolume(0, 2, 40);
    pushDeviceEvent(SDL_AUDIODEVICEADDED, 0, true);
    pushDeviceEvent(SDL_AUDIODEVICEREMOVED, 99, true);  // not ours
    recorder_->pollDevices();
    // The events were taken from SDL's queue, and the list is the same: nothing to announce.
    QCOMPARE(
        SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED), 0);
    QVERIFY(changed.isEmpty());
    QCOMPARE(recorder_->inputDeviceCount(), 1);
    QCOMPARE(recorder_->inputDeviceChannelVolume(0, 2), 40);
    recorder_->setInputDeviceChannelVolume(0, 2, 100);
}

void SdlRecorderTest::lossOfTheDeviceEndsTheRecordingWithWhatItCaptured() {
    QSignalSpy length(recorder_.get(), &AudioRecorder::recordingDuration);
    QSignalSpy finished(recorder_.get(), &AudioRecorder::recordingFinalizationDone);
    QCOMPARE(recorder_->startRecording(0, 1), 0);
    // Taken while the device is open, because the id reads 0 once the recording has ended.
    const quint32 id = recorder_->captureDeviceId();
    QVERIFY(id != 0);
    while (length.isEmpty() || length.last().at(0).toInt() < 300) QVERIFY(length.wait(2000));

    // A playback device going away concerns the recorder not at all.
    pushDeviceEvent(SDL_AUDIODEVICEREMOVED, id, false);
    // Polled by hand so that the event is handled before the status is checked, without waiting
    // for the timer.
    recorder_->pollDevices();
    QCOMPARE(recorder_->status(), AudioRecorder::Recording);

    // The microphone is pulled out: SDL names the open device. The device poll notices it by
    // itself on its timer.
    pushDeviceEvent(SDL_AUDIODEVICEREMOVED, id, true);
    QTRY_COMPARE_WITH_TIMEOUT(recorder_->status(), AudioRecorder::Idle,
                              SdlAudioRecorder::kDevicePollMs * 4);
    QCOMPARE(recorder_->captureDeviceId(), 0u);
    // If the signal already came while the status was being awaited, wait() runs out its second
    // and the spy's content decides. That second would also bring a wrongly repeated signal to
    // light for the count below.
    QVERIFY(finished.wait(1000) || !finished.isEmpty());
    QCOMPARE(finished.size(), 1);
    // Losing the device still finishes with result 0, as an ordinary stop does, and the sound
    // captured so far is kept.
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    const PcmAudio rec = recorder_->recordedSound();
    QVERIFY2(rec.durationMs() >= 300, qPrintable(QString::number(rec.durationMs())));
    QVERIFY(std::abs(frequency(rec, 50 * kFramesPerMs, 250 * kFramesPerMs) - 880) < 9);
}

// The spectrum test creates a QWidget, which needs a full QApplication; the guiless main would not
// do.
QTEST_MAIN(SdlRecorderTest)
#include "tst_audio_sdl_recorder.moc"
