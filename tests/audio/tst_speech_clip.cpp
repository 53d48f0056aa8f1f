// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the speech of a sound lies, on made-up sounds of known shape: tones and clicks in quiet
// room noise. A click far from the speech is left out, one close to it is part of it, a sound of
// clicks alone keeps its longest, and neither the rate, the channels nor a broken sample moves
// the edges.
#include <QTest>

#include "SpeechClip.h"

#include <cmath>
#include <limits>

using namespace velaro;

namespace {

// One part of a sound: a 440 Hz tone of `amp` from `fromMs` to `toMs`.
struct Part {
    double fromMs;
    double toMs;
    float amp;
};

// 1.6 s of room noise at about -70 dBFS with the given parts in it, on every channel; a NaN at
// `nanAtMs` when it is not negative.
PcmAudio sound(const QList<Part>& parts, int rate, int channels, double nanAtMs) {
    PcmAudio pcm;
    pcm.sampleRate = rate;
    pcm.channels = channels;
    const int frames = int(1.6 * rate);
    pcm.samples.resize(size_t(frames) * size_t(channels));
    quint32 seed = 12345;
    for (int i = 0; i < frames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        float v = 0.0006f * (float(seed >> 8) / float(1 << 24) - 0.5f);
        const double ms = i * 1000.0 / rate;
        for (const Part& p : parts)
            if (ms >= p.fromMs && ms < p.toMs)
                v += p.amp * float(std::sin(2 * M_PI * 440 * ms / 1000));
        for (int c = 0; c < channels; ++c)
            pcm.samples[size_t(i) * size_t(channels) + size_t(c)] = v;
    }
    if (nanAtMs >= 0)
        pcm.samples[size_t(nanAtMs * rate / 1000) * size_t(channels)] =
            std::numeric_limits<float>::quiet_NaN();
    return pcm;
}

}  // namespace

Q_DECLARE_METATYPE(QList<Part>)

class TestSpeechClip : public QObject {
    Q_OBJECT
private slots:
    // The speech found, in ms; a frame is 25 ms long and starts every 10 ms, so an edge lies up
    // to a frame before the sound's own start and up to 15 ms after its end.
    void theSpeechLiesWhereTheSoundIs_data() {
        QTest::addColumn<QList<Part>>("parts");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<double>("nanAtMs");
        QTest::addColumn<double>("startMs");  // where the speech should start and end
        QTest::addColumn<double>("endMs");
        const Part word{500, 1200, 0.3f};
        QTest::newRow("a word") << QList<Part>{word} << 16000 << 1 << -1.0 << 500.0 << 1200.0;
        QTest::newRow("a word at 44.1 kHz, in stereo")
            << QList<Part>{word} << 44100 << 2 << -1.0 << 500.0 << 1200.0;
        QTest::newRow("a click long before")
            << QList<Part>{{100, 110, 0.3f}, word} << 16000 << 1 << -1.0 << 500.0 << 1200.0;
        QTest::newRow("a click long after")
            << QList<Part>{word, {1500, 1510, 0.3f}} << 16000 << 1 << -1.0 << 500.0 << 1200.0;
        QTest::newRow("a click just before")
            << QList<Part>{{400, 410, 0.3f}, word} << 16000 << 1 << -1.0 << 400.0 << 1200.0;
        QTest::newRow("two words apart") << QList<Part>{{300, 600, 0.3f}, {1000, 1300, 0.3f}}
                                         << 16000 << 1 << -1.0 << 300.0 << 1300.0;
        QTest::newRow("a quiet word beside a loud one")
            << QList<Part>{{300, 600, 0.3f}, {1000, 1300, 0.01f}} << 16000 << 1 << -1.0 << 300.0
            << 1300.0;
        QTest::newRow("a whisper far below the word")
            << QList<Part>{{300, 600, 0.3f}, {1000, 1300, 0.003f}} << 16000 << 1 << -1.0 << 300.0
            << 600.0;
        QTest::newRow("clicks alone: the longest")
            << QList<Part>{{306, 310, 0.3f}, {900, 905, 0.3f}} << 16000 << 1 << -1.0 << 900.0
            << 905.0;
        QTest::newRow("a broken sample in the word")
            << QList<Part>{word} << 16000 << 1 << 800.0 << 500.0 << 1200.0;
    }
    void theSpeechLiesWhereTheSoundIs() {
        QFETCH(QList<Part>, parts);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(double, nanAtMs);
        QFETCH(double, startMs);
        QFETCH(double, endMs);
        const SpeechClip clip = speechClip(sound(parts, rate, channels, nanAtMs));
        QVERIFY(clip.hasSpeech());
        QVERIFY2(clip.speechStartMs() > startMs - 25 && clip.speechStartMs() <= startMs,
                 qPrintable(QString::number(clip.speechStartMs())));
        QVERIFY2(clip.speechEndMs() >= endMs && clip.speechEndMs() < endMs + 25,
                 qPrintable(QString::number(clip.speechEndMs())));
        QCOMPARE(clip.durationMs(), 1600.0);
        for (double db : clip.frameDb) QVERIFY(std::isfinite(db));
    }

    // The levels the hints are judged on: the loudest frame and the room's noise floor.
    void theLevelsAreThoseOfTheSound() {
        const SpeechClip clip = speechClip(sound({{500, 1200, 0.3f}}, 16000, 1, -1));
        // A sine of 0.3 has an RMS of 0.212: -13.5 dBFS. The noise: about -75 dBFS.
        QVERIFY2(std::abs(clip.loudestDb + 13.5) < 0.5,
                 qPrintable(QString::number(clip.loudestDb)));
        QVERIFY2(clip.floorDb > -80 && clip.floorDb < -70,
                 qPrintable(QString::number(clip.floorDb)));
        QCOMPARE(clip.frameLength, 400);
        QCOMPARE(clip.hop, 160);
        QCOMPARE(clip.frames, 1 + (25600 - 400) / 160);
    }

    // A sound with no samples or no rate has no frames and no speech; one shorter than a frame
    // is one frame.
    void aSoundWithoutSamplesHasNoSpeech() {
        PcmAudio empty;
        empty.sampleRate = 16000;
        QCOMPARE(speechClip(empty).frames, 0);
        QVERIFY(!speechClip(empty).hasSpeech());
        PcmAudio noRate = sound({{0, 1600, 0.3f}}, 16000, 1, -1);
        noRate.sampleRate = 0;
        QCOMPARE(speechClip(noRate).frames, 0);
        PcmAudio blip = sound({}, 16000, 1, -1);
        blip.samples.resize(100);
        QCOMPARE(speechClip(blip).frames, 1);
    }
};

QTEST_GUILESS_MAIN(TestSpeechClip)
#include "tst_speech_clip.moc"
