// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The block-by-block pieces the export streams through: resampling in pieces gives what resampling
// the whole sound gives, and the stream decoder yields the samples of a whole decode.
#include "AudioCodec.h"
#include "AudioTestUtil.h"

#include <QTest>

#include <random>

using namespace velaro;
using velaro::testutil::tone;

// Each test has a `_data` function of the same name that supplies its rows, and Qt Test runs the
// body once per row. The first two tests compute a reference in one call and compare the pieced
// output with it, while the third feeds the decoder bytes that hold no sound.
class StreamCodecTest : public QObject {
    Q_OBJECT

private slots:
    void resamplingInPiecesEqualsTheWhole_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("channels");
        QTest::newRow("22050 -> 44100 mono") << 22050 << 44100 << 1;
        QTest::newRow("48000 -> 44100 stereo") << 48000 << 44100 << 2;
        QTest::newRow("8000 -> 44100 mono") << 8000 << 44100 << 1;
        QTest::newRow("44100 -> 16000 stereo (filter longer than small pieces)")
            << 44100 << 16000 << 2;
    }

    void resamplingInPiecesEqualsTheWhole() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, channels);
        const PcmAudio in = tone(700, 730, from, channels);
        const PcmAudio whole = resampled(in, to);

        // The fixed seed makes every run draw the same piece sizes, so a failing split can be
        // repeated.
        std::mt19937 rng(7);
        std::uniform_int_distribution<qint64> size(1, 3000);
        StreamResampler resampler(from, to, channels);
        std::vector<float> out;
        for (int round = 0; round < 2; ++round) {  // finish() lets the resampler start afresh
            out.clear();
            for (qint64 at = 0; at < in.frameCount();) {
                const qint64 n = std::min(size(rng), in.frameCount() - at);
                // Samples are interleaved, so a frame position is multiplied by the channel count:
                // frame 1000 of a stereo tone starts at sample 2000. The output is appended to
                // `out`, which is cleared only at the start of a round.
                resampler.push(in.samples.data() + at * channels, n, out);
                at += n;
            }
            resampler.finish(out);
            // This has to come before the loop, which indexes both vectors by the size of `out`.
            QCOMPARE(out.size(), whole.samples.size());
            for (size_t i = 0; i < out.size(); ++i)
                QVERIFY2(std::abs(out[i] - whole.samples[i]) < 1e-6f,
                         qPrintable(QString::number(i)));
        }
    }

    void streamDecoderYieldsTheWholeDecode_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("blockFrames");
        // MP3 at 22050 Hz carries 576 samples per frame, so blocks of 500 end inside a frame and
        // the rest has to carry over to the next read.
        QTest::newRow("MP3 mono 22050, small blocks")
            << encodeMp3(tone(440, 900, 22050, 1), 64) << qint64(500);
        // At 44100 Hz an MP3 frame has 1152 samples, so one block of 4096 spans several frames and
        // ends within one.
        QTest::newRow("MP3 stereo 44100, large blocks")
            << encodeMp3(tone(440, 1300, 44100, 2), 128) << qint64(4096);
        QTest::newRow("WAV") << encodeWav(tone(300, 400, 16000, 1)) << qint64(1000);
    }

    void streamDecoderYieldsTheWholeDecode() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, blockFrames);
        const auto whole = decodeAudio(bytes);
        QVERIFY(whole.has_value());
        AudioStreamDecoder decoder;
        QString error;
        QVERIFY2(decoder.open(bytes, &error), qPrintable(error));
        QCOMPARE(decoder.sampleRate(), whole->sampleRate);
        QCOMPARE(decoder.channels(), whole->channels);
        std::vector<float> all;
        PcmAudio block;
        for (;;) {
            QVERIFY(decoder.read(block, blockFrames, &error));
            QVERIFY(block.frameCount() <= blockFrames);
            // The end of the sound is a successful read with an empty block; a failed read returns
            // false and is caught above.
            if (block.isEmpty()) break;
            all.insert(all.end(), block.samples.begin(), block.samples.end());
        }
        // The comparison is exact, without the tolerance the resampler test allows.
        QCOMPARE(all, whole->samples);
    }

    void streamDecoderRefusesWhatIsNoSound_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("no sound here, just words");
        QTest::newRow("MP3 header, then nothing")
            << QByteArray::fromHex("fffb9064") + QByteArray(40, '\0');
    }

    void streamDecoderRefusesWhatIsNoSound() {
        QFETCH(QByteArray, bytes);
        AudioStreamDecoder decoder;
        QString error;
        PcmAudio block;
        const bool opened = decoder.open(bytes, &error);
        // Refusal may come at either stage. If open() accepts the bytes, the first read must give
        // no samples, whether it reports the end or fails with a message.
        if (opened) {
            QVERIFY(decoder.read(block, 4096, &error) || !error.isEmpty());
            QVERIFY(block.isEmpty());
        } else {
            QVERIFY(!error.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(StreamCodecTest)
#include "tst_streamcodec.moc"
