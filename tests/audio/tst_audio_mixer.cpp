// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mixer driven by hand, buffer by buffer, without a device: what the audio thread would do,
// on a clock the test controls.
#include "SdlOutput.h"

#include <QtTest>

using namespace velaro;

namespace {

// A clip of constant value, so that every output frame shows the level applied to it.
std::shared_ptr<const Clip> constantClip(qint64 frames, float value = 0.5f) {
    auto clip = std::make_shared<Clip>();
    clip->samples.assign(size_t(frames * 2), value);
    return clip;
}

struct Ends {
    QList<quint64> generations;
    SdlOutput::EndHandler handler() {
        return [this](quint64 g) { generations << g; };
    }
};

std::vector<float> run(SdlOutput& out, int frames) {
    std::vector<float> buf(size_t(frames) * 2);
    out.mix(buf.data(), frames);
    return buf;
}

}  // namespace

class AudioMixerTest : public QObject {
    Q_OBJECT
private slots:
    void playsEveryFrameAndReportsTheEndOnce();
    void volumeZeroIsSilentButStillEnds();
    void fadeInRampsUp();
    void stopFadesOutAndReportsNothing();
    void newPlayCutsTheOldWithAShortFade();
    void cutDropsTheSoundAndReportsNothing();
    void loopNeverEnds();
    void voicesAddUpAndClip();
    void firstFrameHookFiresOncePerPlay();
    void aGrowingClipThatRunsDryWaitsAndIsNotCut();
};

void AudioMixerTest::playsEveryFrameAndReportsTheEndOnce() {
    SdlOutput out;
    Ends ends;
    const quint64 g = out.start(1, constantClip(1000), 1.0f, 0, false, ends.handler());
    QVERIFY(out.isPlaying(1));
    auto first = run(out, 512);
    QVERIFY(std::all_of(first.begin(), first.end(), [](float v) { return v == 0.5f; }));
    QVERIFY(ends.generations.isEmpty());
    auto second = run(out, 512);
    // 488 frames left: they play, the rest is silence, and the end comes in this very buffer.
    QCOMPARE(second[2 * 487], 0.5f);
    QCOMPARE(second[2 * 488], 0.0f);
    QCOMPARE(ends.generations, QList<quint64>{g});
    QVERIFY(!out.isPlaying(1));
    run(out, 512);
    QCOMPARE(ends.generations.size(), 1);
}

void AudioMixerTest::volumeZeroIsSilentButStillEnds() {
    SdlOutput out;
    Ends ends;
    out.start(2, constantClip(3000), 0.0f, 0, false, ends.handler());
    for (int i = 0; i < 5; ++i) {
        auto buf = run(out, 512);
        QVERIFY(std::all_of(buf.begin(), buf.end(), [](float v) { return v == 0.0f; }));
        QVERIFY(ends.generations.isEmpty());
    }
    run(out, 512);  // frames 2560..3071: the last 440 frames
    QCOMPARE(ends.generations.size(), 1);
}

void AudioMixerTest::fadeInRampsUp() {
    SdlOutput out;
    out.start(1, constantClip(4000, 1.0f), 1.0f, 1000, false, {});
    auto buf = run(out, 2048);
    QVERIFY(buf[0] < 0.01f);
    QVERIFY(std::abs(buf[2 * 499] - 0.5f) < 0.01f);
    QVERIFY(buf[2 * 499] < buf[2 * 500]);
    QCOMPARE(buf[2 * 1500], 1.0f);
}

void AudioMixerTest::stopFadesOutAndReportsNothing() {
    SdlOutput out;
    Ends ends;
    out.start(1, constantClip(44100, 1.0f), 1.0f, 0, false, ends.handler());
    run(out, 512);
    out.stop(1, 2000);
    QVERIFY(!out.isPlaying(1));  // stopped as far as anyone asking is concerned
    auto buf = run(out, 4096);
    QVERIFY(std::abs(buf[2 * 999] - 0.5f) < 0.01f);
    QCOMPARE(buf[2 * 2100], 0.0f);
    run(out, 44100);
    QVERIFY(ends.generations.isEmpty());
}

void AudioMixerTest::newPlayCutsTheOldWithAShortFade() {
    SdlOutput out;
    Ends ends;
    out.start(1, constantClip(44100, 0.5f), 1.0f, 0, false, ends.handler());
    run(out, 512);
    // Start the same voice again with another sound: the old one fades within 5 ms.
    const quint64 second = out.start(1, constantClip(600, 0.25f), 1.0f, 0, false, ends.handler());
    auto buf = run(out, 1024);
    QVERIFY(buf[0] > 0.25f + 0.4f);  // both sounding at the cut
    QCOMPARE(buf[2 * (SdlOutput::kDeclickFrames + 10)], 0.25f);
    QCOMPARE(buf[2 * 700], 0.0f);
    QCOMPARE(ends.generations, QList<quint64>{second});
}

void AudioMixerTest::cutDropsTheSoundAndReportsNothing() {
    SdlOutput out;
    Ends ends;
    out.start(3, constantClip(2000, 0.5f), 1.0f, 0, false, ends.handler());
    run(out, 256);
    out.stop(3, 88200);  // a long fade...
    out.cut(3);          // ...cut short by a load or close right after
    auto buf = run(out, 512);
    QCOMPARE(buf[2 * (SdlOutput::kDeclickFrames + 1)], 0.0f);
    run(out, 4096);
    QVERIFY(ends.generations.isEmpty());
}

void AudioMixerTest::loopNeverEnds() {
    SdlOutput out;
    Ends ends;
    out.start(1, constantClip(300, 0.5f), 1.0f, 0, true, ends.handler());
    auto buf = run(out, 2048);
    QVERIFY(std::all_of(buf.begin(), buf.end(), [](float v) { return v == 0.5f; }));
    QVERIFY(ends.generations.isEmpty());
    QVERIFY(out.isPlaying(1));
}

void AudioMixerTest::voicesAddUpAndClip() {
    SdlOutput out;
    out.start(1, constantClip(1000, 0.5f), 1.0f, 0, false, {});
    out.start(2, constantClip(1000, 0.25f), 1.0f, 0, false, {});
    QCOMPARE(run(out, 16)[0], 0.75f);
    out.start(3, constantClip(1000, 0.75f), 1.0f, 0, false, {});
    QCOMPARE(run(out, 16)[0], 1.0f);
}

void AudioMixerTest::firstFrameHookFiresOncePerPlay() {
    SdlOutput out;
    QList<int> seen;
    out.setFirstFrameHook([&seen](int voice) { seen << voice; });
    out.start(2, constantClip(5000), 1.0f, 0, false, {});
    run(out, 512);
    run(out, 512);
    out.start(2, constantClip(5000), 1.0f, 0, false, {});
    run(out, 512);
    QCOMPARE(seen, (QList<int>{2, 2}));
}

// The stretcher may fall behind the device on a busy machine: the voice waits in silence where the
// written part ends, goes on when more is written, and ends (once) only at the last frame.
void AudioMixerTest::aGrowingClipThatRunsDryWaitsAndIsNotCut() {
    SdlOutput out;
    Ends ends;
    auto clip = std::make_shared<Clip>();
    clip->capacity = 2000;
    clip->room.reset(new float[2 * 2000]);
    std::fill(clip->room.get(), clip->room.get() + 2 * 2000, 0.5f);
    clip->ready = 300;
    clip->growing = true;
    const quint64 g = out.start(1, clip, 1.0f, 0, false, ends.handler());
    auto first = run(out, 512);
    QCOMPARE(first[2 * 299], 0.5f);
    QCOMPARE(first[2 * 300], 0.0f);
    QVERIFY(out.isPlaying(1));
    QCOMPARE(out.positionFrames(1), qint64(300));
    run(out, 512);
    QVERIFY(ends.generations.isEmpty());
    QCOMPARE(out.positionFrames(1), qint64(300));

    clip->ready = 1200;  // more written, the end not yet
    auto second = run(out, 1024);
    QCOMPARE(second[0], 0.5f);
    QCOMPARE(second[2 * 899], 0.5f);
    QCOMPARE(second[2 * 900], 0.0f);
    QVERIFY(ends.generations.isEmpty());

    clip->ready = 1500;
    clip->growing = false;
    auto last = run(out, 512);
    QCOMPARE(last[2 * 299], 0.5f);
    QCOMPARE(last[2 * 300], 0.0f);
    QCOMPARE(ends.generations, QList<quint64>{g});
    QVERIFY(!out.isPlaying(1));
    run(out, 512);
    QCOMPARE(ends.generations.size(), 1);
}

QTEST_GUILESS_MAIN(AudioMixerTest)
#include "tst_audio_mixer.moc"
