// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recording panel alone, on the fake recorder: what a click asks of the recorder, what the
// record button then shows, and how the panel follows a recorder that ends by itself.
#include <QPushButton>
#include <QTest>

#include "FakeAudio.h"
#include "RecordPanel.h"
#include "ScriptedDialogs.h"
#include "Skin.h"

using namespace velaro;

namespace {

struct Panel {
    FakeAudioRecorder recorder;
    ScriptedDialogs dialogs;
    Skin skin;
    QWidget page;
    RecordPanel panel{RecordPanel::Variant::Spectrum,
                      {"sSpeedButton13", "sSpeedButton14"},
                      recorder,
                      nullptr,
                      dialogs,
                      skin,
                      &page};

    explicit Panel(QStringList devices = {QStringLiteral("测试麦克风")}) {
        recorder.devices = std::move(devices);
        panel.start();
        recorder.clearLog();
    }
    QString caption() const { return panel.recordButton()->text(); }
    // The recorder calls of the log, without the spectrum view's attachments.
    QStringList calls() const {
        QStringList out;
        for (const QString& c : recorder.log)
            if (!c.startsWith(QStringLiteral("spectrum"))) out << c;
        return out;
    }
};

}  // namespace

class TestRecordPanel : public QObject {
    Q_OBJECT
private slots:
    void recordStartsAndSecondClickStops() {
        Panel p;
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
        Panel p(devices);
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
        Panel p;
        p.recorder.currentStatus = AudioRecorder::Status(status);
        p.panel.stopRecorder();
        QTEST(p.calls(), "calls");
        QCOMPARE(p.caption(), RecordPanel::kRecordCaption);
    }

    void listeningEndsTheRecordingFirst() {
        Panel p;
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
        Panel p;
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

    void movingToAnotherItemDiscardsTheRecording() {
        Panel p;
        p.panel.recordButton()->click();
        p.recorder.clearLog();
        p.panel.discardRecording();
        QCOMPARE(p.calls(), (QStringList{"stop", "discard"}));
        QCOMPARE(p.caption(), RecordPanel::kRecordCaption);
    }
};

QTEST_MAIN(TestRecordPanel)
#include "tst_recordpanel.moc"
