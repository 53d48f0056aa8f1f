// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recording panels alone, on the fake recorder and player: what a click asks of the
// recorder, what the record button then shows, how the panel follows a recorder that ends by
// itself, and what each variant adds: the waveform panel's gauge, strips and the player's steps,
// the spectrum panel's live view.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "FakeAudio.h"
#include "FrequencyRecordPanel.h"
#include "ScriptedDialogs.h"
#include "Skin.h"
#include "WaveStrip.h"
#include "WaveformRecordPanel.h"

using namespace velaro;

namespace {

// The recorder calls of a log, without the spectrum view's attachments.
QStringList recorderCalls(const QStringList& log) {
    QStringList out;
    for (const QString& c : log)
        if (!c.startsWith(QStringLiteral("spectrum"))) out << c;
    return out;
}

// The player calls of a log, without the wave colours.
QStringList playerCalls(const QStringList& log) {
    QStringList out;
    for (const QString& c : log)
        if (!c.startsWith(QStringLiteral("colors"))) out << c;
    return out;
}

struct Spectrum {
    FakeAudioRecorder recorder;
    ScriptedDialogs dialogs;
    Skin skin;
    QWidget page;
    FrequencyRecordPanel panel{
        {"sSpeedButton13", "sSpeedButton14"}, recorder, dialogs, skin, &page};

    explicit Spectrum(QStringList devices = {QStringLiteral("测试麦克风")}) {
        recorder.devices = std::move(devices);
        panel.start();
        recorder.clearLog();
    }
    QString caption() const { return panel.recordButton()->text(); }
    QStringList calls() const { return recorderCalls(recorder.log); }
};

struct Waveform {
    FakeAudioRecorder recorder;
    FakeAudioPlayer player;
    ScriptedDialogs dialogs;
    Skin skin;
    QWidget page;
    WaveformRecordPanel panel{{"sBitBtn2", "sBitBtn3"}, recorder, player, dialogs, skin, &page};

    Waveform() {
        panel.start();
        recorder.clearLog();
        player.clearLog();
    }
    QString caption() const { return panel.recordButton()->text(); }
    // A recording taken, stopped, finished by the recorder and analysed into the lower strip.
    void recordOnce(int peaks = 120) {
        panel.recordClick();
        recorder.recording.samples.assign(4410, 0.2f);
        panel.recordClick();
        recorder.finishRecording(0);
        panel.recordingFinished(0);
        panel.waveformAnalysed(peaks);
    }
    // The model sound of an item played and analysed into the upper strip.
    void playModel(bool otherItem = true, int peaks = 100) {
        panel.beginModelSound(otherItem);
        panel.startModelAnalysis();
        panel.waveformAnalysed(peaks);
    }
};

}  // namespace

class TestRecordPanel : public QObject {
    Q_OBJECT
private slots:
    // --- what both variants share (on the spectrum panel)

    void recordStartsAndSecondClickStops() {
        Spectrum p;
        p.panel.recordButton()->click();
        QCOMPARE(p.calls(), (QStringList{"free", "discard", "start 0 0"}));
        QVERIFY(p.panel.isRecording());
        QCOMPARE(p.caption(), RecordPanel::kStopCaption);
        p.recorder.clearLog();
        p.panel.recordButton()->click();
        QCOMPARE(p.calls(), (QStringList{"free", "stop"}));
        QVERIFY(!p.panel.isRecording());
        QCOMPARE(p.caption(), RecordPanel::kRecordCaption);
        QVERIFY(p.dialogs.shown.isEmpty());
    }

    // A capture that does not start leaves the button idle and says why, in the learner's terms.
    void failedStartIsReported_data() {
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QString>("says");
        QTest::newRow("no device") << QStringList() << QStringLiteral("没有找到录音设备");
        QTest::newRow("device refuses") << QStringList{QStringLiteral("坏的麦克风")}
                                        << QStringLiteral("无法使用所选的录音设备");
    }
    void failedStartIsReported() {
        QFETCH(QStringList, devices);
        QFETCH(QString, says);
        Spectrum p(devices);
        p.recorder.startResult = -1;
        p.panel.recordButton()->click();
        QVERIFY(!p.panel.isRecording());
        QCOMPARE(p.caption(), RecordPanel::kRecordCaption);
        QCOMPARE(p.dialogs.shown.size(), 1);
        QVERIFY2(p.dialogs.shown.first().text.contains(says),
                 qPrintable(p.dialogs.shown.first().text));
        // The next click tries again rather than "stopping" a recording that never ran.
        p.recorder.startResult = 0;
        p.recorder.clearLog();
        p.panel.recordButton()->click();
        QVERIFY(p.calls().last().startsWith(QStringLiteral("start ")));
        QVERIFY(p.panel.isRecording());
    }

    // Whatever the recorder does is ended by the call that ends that: a capture by its stop, a
    // playback by the playback's stop, nothing when it is idle.
    void stopEndsWhatTheRecorderDoes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("idle") << int(AudioRecorder::Idle) << QStringList();
        QTest::newRow("recording") << int(AudioRecorder::Recording) << QStringList{"stop"};
        QTest::newRow("playing back") << int(AudioRecorder::PlayingBack) << QStringList{"stoprec"};
    }
    void stopEndsWhatTheRecorderDoes() {
        QFETCH(int, status);
        Spectrum p;
        p.recorder.currentStatus = AudioRecorder::Status(status);
        p.panel.stopRecorder();
        QTEST(p.calls(), "calls");
        QCOMPARE(p.caption(), RecordPanel::kRecordCaption);
    }

    void listeningEndsTheRecordingFirst() {
        Spectrum p;
        p.panel.recordButton()->click();
        p.recorder.recording.samples.assign(800, 0.1f);  // what the capture took
        p.recorder.clearLog();
        p.panel.listenButton()->click();
        QCOMPARE(p.calls(), (QStringList{"stop", "playrec"}));
        QCOMPARE(p.caption(), RecordPanel::kRecordCaption);
        QCOMPARE(p.recorder.status(), AudioRecorder::PlayingBack);
    }

    // The recorder ended the capture (its device went away): the button is idle again, and what
    // was captured is kept.
    void recorderEndingByItselfIdlesTheButton() {
        Spectrum p;
        p.panel.recordButton()->click();
        p.recorder.clearLog();
        p.recorder.finishRecording();
        QCOMPARE(p.caption(), RecordPanel::kRecordCaption);
        QVERIFY(!p.panel.isRecording());
        QVERIFY(!p.calls().contains(QStringLiteral("discard")));
        // A click now starts a new recording.
        p.panel.recordButton()->click();
        QVERIFY(p.panel.isRecording());
    }

    // --- the spectrum panel

    void movingToAnotherItemDiscardsTheRecording() {
        Spectrum p;
        p.panel.recordButton()->click();
        p.recorder.clearLog();
        p.panel.discardRecording();
        QCOMPARE(p.calls(), (QStringList{"stop", "discard"}));
        QCOMPARE(p.caption(), RecordPanel::kRecordCaption);
    }

    // The live view is attached at the start and again before each playback; a long recording
    // goes on (no length limit).
    void spectrumShowsTheRecordersLiveView() {
        FakeAudioRecorder recorder;
        ScriptedDialogs dialogs;
        Skin skin;
        QWidget page;
        FrequencyRecordPanel panel({"sSpeedButton13", "sSpeedButton14"}, recorder, dialogs, skin,
                                   &page);
        panel.setStripSize(QSize(275, 25));
        QCOMPARE(panel.recordButton()->objectName(), QStringLiteral("sSpeedButton13"));
        QCOMPARE(panel.listenButton()->objectName(), QStringLiteral("sSpeedButton14"));
        panel.start();
        QCOMPARE(recorder.spectrumPanel, panel.spectrumDisplay());
        QCOMPARE(recorder.spectrumBorder, skin.borderColor());

        panel.recordClick();
        // No length limit: a long report leaves the recording running.
        recorder.reportDuration(60000);
        QVERIFY(panel.isRecording());
        recorder.clearLog();
        recorder.spectrumPanel = nullptr;
        panel.listenClick();
        QCOMPARE(recorder.log.size(), 3);
        QCOMPARE(recorder.log.first(), QStringLiteral("stop"));
        QVERIFY(recorder.log[1].startsWith(QStringLiteral("spectrum ")));
        QCOMPARE(recorder.log.last(), QStringLiteral("playrec"));
        QCOMPARE(recorder.spectrumPanel, panel.spectrumDisplay());  // ready for the playback
        QVERIFY(!panel.isRecording());
    }

    // The live view is attached again in the new colours when the skin changes, and let go with
    // the panel.
    void liveViewFollowsTheSkinAndGoesWithThePanel() {
        FakeAudioRecorder recorder;
        ScriptedDialogs dialogs;
        Skin skin;
        QWidget page;
        auto panel = std::make_unique<FrequencyRecordPanel>(
            RecordPanel::ButtonNames{"sSpeedButton1", "sSpeedButton2"}, recorder, dialogs, skin,
            &page);
        panel->start();
        QCOMPARE(recorder.spectrumPanel, panel->spectrumDisplay());
        const QColor before = recorder.spectrumBackground;
        QVERIFY(skin.setTint(3));
        QVERIFY(skin.windowColor() != before);
        recorder.spectrumPanel = nullptr;
        panel->skinChanged();
        QCOMPARE(recorder.spectrumPanel, panel->spectrumDisplay());
        QCOMPARE(recorder.spectrumBackground, skin.windowColor());
        QCOMPARE(recorder.spectrumBorder, skin.borderColor());
        QCOMPARE(recorder.spectrumBars, skin.shadowColor());
        recorder.clearLog();
        panel.reset();
        QCOMPARE(recorder.log, QStringList{QStringLiteral("spectrum off")});
        QVERIFY(!recorder.spectrumPanel);
    }

    // The follow-reading bar: the strip above the two buttons, which then stand side by side.
    void stripCanStandAboveTheButtons() {
        Spectrum p;
        p.panel.setStripSize(QSize(285, 27));
        p.panel.placeStripAboveButtons();
        p.page.resize(900, 125);
        p.panel.resize(900, 125);
        p.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.page));
        const QRect strip = p.panel.spectrumDisplay()->geometry();
        const QRect record = p.panel.recordButton()->geometry();
        const QRect listen = p.panel.listenButton()->geometry();
        QCOMPARE(strip.size(), QSize(285, 27));
        QCOMPARE(record.top(), listen.top());
        QVERIFY(record.right() < listen.left());
        QVERIFY(record.top() > strip.bottom());
        QVERIFY(record.left() >= strip.left() && listen.right() <= strip.right());
    }

    // --- the waveform panel

    // Page start: the wave colours for the model's and the recording's images, and the last
    // recording released; no live view.
    void waveformStartPreparesTheWaves() {
        FakeAudioRecorder recorder;
        FakeAudioPlayer player;
        ScriptedDialogs dialogs;
        Skin skin;
        QWidget page;
        WaveformRecordPanel panel({"sBitBtn2", "sBitBtn3"}, recorder, player, dialogs, skin, &page);
        player.clearLog();
        panel.start();
        QCOMPARE(player.log.size(), 2);
        QVERIFY2(player.log[0].startsWith(QStringLiteral("colors 1")), qPrintable(player.log[0]));
        QVERIFY2(player.log[1].startsWith(QStringLiteral("colors 3")), qPrintable(player.log[1]));
        QCOMPARE(player.log[0].section(' ', 2), player.log[1].section(' ', 2));
        QVERIFY(recorder.log.contains(QStringLiteral("free")));
        QVERIFY(!recorder.spectrumPanel);
        QVERIFY(panel.scoreLabel()->text().isEmpty());
        QCOMPARE(panel.gauge()->maximum(), WaveformRecordPanel::kMaxRecordingMs);
    }

    // Every way back to "录 音" empties the gauge.
    void idleEmptiesTheGauge_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("second press") << QStringLiteral("press");
        QTest::newRow("listen") << QStringLiteral("listen");
        QTest::newRow("page leaves") << QStringLiteral("stopRecorder");
        QTest::newRow("recorder ends") << QStringLiteral("finish");
    }
    void idleEmptiesTheGauge() {
        QFETCH(QString, how);
        Waveform p;
        p.panel.recordButton()->click();
        p.panel.setRecordingGauge(2100);
        QCOMPARE(p.panel.gauge()->value(), 2100);
        if (how == QLatin1String("press"))
            p.panel.recordButton()->click();
        else if (how == QLatin1String("listen"))
            p.panel.listenButton()->click();
        else if (how == QLatin1String("stopRecorder"))
            p.panel.stopRecorder();
        else
            p.recorder.finishRecording(0);
        QCOMPARE(p.panel.gauge()->value(), 0);
        QCOMPARE(p.caption(), RecordPanel::kRecordCaption);
        QVERIFY(!p.panel.isRecording());
    }

    void gaugeStaysWithinTheLimit_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("shown");
        QTest::newRow("negative") << -40 << 0;
        QTest::newRow("start") << 0 << 0;
        QTest::newRow("running") << 1800 << 1800;
        QTest::newRow("at the limit") << 3500 << 3500;
        QTest::newRow("past the limit") << 5200 << 3500;
    }
    void gaugeStaysWithinTheLimit() {
        QFETCH(int, ms);
        Waveform p;
        p.panel.recordButton()->click();
        p.panel.setRecordingGauge(ms);
        QTEST(p.panel.gauge()->value(), "shown");
    }

    // A press of the record button empties the recording's strip (and its score), keeps the
    // model's, and sends the next analysis to the recording's strip.
    void recordPressClearsOnlyTheRecordingsStrip() {
        Waveform p;
        p.playModel();
        p.recordOnce();
        QVERIFY(p.panel.strip(true)->hasImage());
        QVERIFY(p.panel.strip(false)->hasImage());
        p.player.clearLog();
        p.panel.recordButton()->click();
        QVERIFY(p.panel.strip(true)->hasImage());
        QVERIFY(!p.panel.strip(false)->hasImage());
        QVERIFY(p.panel.scoreLabel()->text().isEmpty());
        QCOMPARE(p.player.log.size(), 1);
        QVERIFY(p.player.log.first().startsWith(QStringLiteral("colors 3 ")));
        p.player.clearLog();
        p.panel.waveformAnalysed(90);
        QCOMPARE(p.player.log.first(), QStringLiteral("render 1 316 39"));
        QVERIFY(p.panel.strip(false)->hasImage());
    }

    // The model sound about to play: player 1 emptied, the model's strip cleared, the
    // recording's too for another item; its analysis then goes to the upper strip.
    void modelSoundClearsTheStrips_data() {
        QTest::addColumn<bool>("otherItem");
        QTest::addColumn<bool>("recordingKept");
        QTest::newRow("same item") << false << true;
        QTest::newRow("other item") << true << false;
    }
    void modelSoundClearsTheStrips() {
        QFETCH(bool, otherItem);
        Waveform p;
        p.playModel();
        p.recordOnce();
        p.player.clearLog();
        p.panel.beginModelSound(otherItem);
        QCOMPARE(playerCalls(p.player.log), (QStringList{"stop 1", "close 1"}));
        QVERIFY(!p.panel.strip(true)->hasImage());
        QTEST(p.panel.strip(false)->hasImage(), "recordingKept");
        p.player.clearLog();
        p.panel.startModelAnalysis();
        p.panel.waveformAnalysed(80);
        QCOMPARE(playerCalls(p.player.log),
                 (QStringList{"analyze 1 4", "silence 1 1000 1000", "render 1 316 40"}));
        QVERIFY(p.panel.strip(true)->hasImage());
        QCOMPARE(p.panel.strip(true)->imageX(), 118);  // (316 - 80) / 2
    }

    // Only a complete recording replaces the model sound in player 1 and is analysed.
    void completeRecordingIsLoadedAndAnalysed_data() {
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("complete") << 0
                                  << QStringList{"loadrec 1", "analyze 1 2", "silence 1 1000 1000"};
        QTest::newRow("failed") << 1 << QStringList();
        QTest::newRow("cancelled") << -1 << QStringList();
    }
    void completeRecordingIsLoadedAndAnalysed() {
        QFETCH(int, result);
        Waveform p;
        p.panel.recordButton()->click();
        p.panel.recordButton()->click();
        p.player.clearLog();
        p.panel.recordingFinished(result);
        QTEST(playerCalls(p.player.log), "calls");
    }

    // A new size reaches both strips (the lower one a pixel lower) and the renders for them.
    void stripSizeReachesTheRenders() {
        Waveform p;
        p.panel.setStripSize(QSize(298, 40));
        p.panel.beginModelSound(true);
        p.panel.waveformAnalysed(98);
        QCOMPARE(p.player.log.filter(QStringLiteral("render")),
                 QStringList{QStringLiteral("render 1 298 40")});
        QCOMPARE(p.panel.strip(true)->imageX(), 100);
        p.panel.recordButton()->click();
        p.panel.recordButton()->click();
        p.player.clearLog();
        p.panel.waveformAnalysed(98);
        QCOMPARE(p.player.log.filter(QStringLiteral("render")),
                 QStringList{QStringLiteral("render 1 298 39")});
        QCOMPARE(p.panel.gauge()->width(), p.panel.strip(true)->width());
    }
};

QTEST_MAIN(TestRecordPanel)
#include "tst_recordpanel.moc"
