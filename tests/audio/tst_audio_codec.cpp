// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../core/FileSystemRefusals.h"
#include "AudioCodec.h"
#include "AudioTestUtil.h"
#include "LiveSpectrum.h"
#include "Waveform.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace velaro;
using namespace velaro::testutil;

namespace {

// Each value fits an 8-bit sample exactly (0.75 is 96/128), so any larger error comes from the
// decoder. The list leaves out +1.0, which integer samples can't hold; it turns up just in second
// channels, as the negated -1.0.
const std::vector<float> kValues = {-1.0f, -0.5f, 0.0f, 0.5f, 0.75f};

// Low byte first, as RIFF wants whatever the host's byte order: 0xFFFE goes out as FE FF.
void put16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void put32(QByteArray& b, quint32 v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

// The fields are in the order in which wavVariantsDecode fills them by position, so a new one
// belongs at the end or that call changes too. rate stays last because the call leaves it at 8000,
// the value the test expects back.
struct WavShape {
    int formatTag = 1;  // 1 PCM, 3 float
    int bits = 16;
    int channels = 1;
    bool extensible = false;
    bool oddChunkBeforeData = false;
    bool unknownDataSize = false;  // 0xFFFFFFFF as written by streaming recorders
    int extraTruncatedBytes = 0;   // part of one more frame at the end
    quint32 rate = 8000;
};

// One sample of one channel as the format stores it. Any tag other than 3 is written as an
// integer, so the tag-2 case gets ordinary 16-bit bytes under a foreign tag.
QByteArray sampleBytes(const WavShape& s, float v) {
    QByteArray b;
    const int bytes = s.bits / 8;
    if (s.formatTag == 3) {
        if (bytes == 4) {
            float f = v;
            b.append(reinterpret_cast<const char*>(&f), 4);
        } else {
            double d = v;
            b.append(reinterpret_cast<const char*>(&d), 8);
        }
        return b;
    }
    if (bytes == 1) {
        // 8-bit WAV is unsigned with silence at 128: -1.0 becomes 0, 0.75 becomes 224, and +1.0
        // would be 256, hence the clamp to 255.
        b.append(char(std::clamp(int(std::lround(v * 128)) + 128, 0, 255)));
        return b;
    }
    // The shift needs 64 bits, because 1 << 31 for 32-bit samples does not fit a signed int.
    const qint64 scale = qint64(1) << (s.bits - 1);
    // At 16 bits 0.5 becomes 16384. +1.0 gives 32768, one past the top, and is clamped to 32767;
    // that error of about 0.00003 is inside the 1e-4 the decode test allows.
    const qint64 x = std::clamp<qint64>(std::llround(double(v) * scale), -scale, scale - 1);
    // The unsigned cast gives the two's complement bits of a negative value, so the low bytes are
    // right at any width: -16384 at 16 bits is written 00 C0.
    for (int i = 0; i < bytes; ++i) b.append(char((quint64(x) >> (8 * i)) & 0xFF));
    return b;
}

// Built from the inside out, since each header states the size of what follows it: samples, then
// the format chunk, then the body, and the RIFF header last.
QByteArray makeWav(const WavShape& s) {
    QByteArray data;
    // The second channel holds the negated values, so swapped, mixed or duplicated channels can't
    // pass for the right ones.
    for (float v : kValues)
        for (int c = 0; c < s.channels; ++c) data += sampleBytes(s, c == 0 ? v : -v);
    // Bytes in one frame across all channels, for example 2 * 24 / 8 = 6 for 24-bit stereo.
    const int blockAlign = s.channels * s.bits / 8;
    QByteArray fmt;
    put16(fmt, quint16(s.extensible ? 0xFFFE : s.formatTag));
    put16(fmt, quint16(s.channels));
    put32(fmt, s.rate);
    // Bytes per second. The product is unsigned and wraps for the row that claims 4 GHz, which is
    // harmless there because the rate itself is already absurd.
    put32(fmt, quint32(s.rate * blockAlign));
    put16(fmt, quint16(blockAlign));
    put16(fmt, quint16(s.bits));
    if (s.extensible) {
        // The extension's length: 2 bytes of valid bits, 4 of channel mask and 16 of GUID make 22.
        put16(fmt, 22);
        put16(fmt, quint16(s.bits));
        // Speaker mask: 3 is front left plus front right, 4 is front centre.
        put32(fmt, s.channels == 2 ? 3 : 4);
        put16(fmt, quint16(s.formatTag));  // the GUID starts with the real tag
        // The length is passed because the bytes start with zeros; without it append would stop at
        // the first one and add nothing.
        fmt.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    QByteArray body("WAVE");
    body += "fmt ";
    put32(body, quint32(fmt.size()));
    body += fmt;
    if (s.oddChunkBeforeData) {
        body += "LIST";
        // The size field says 3 and leaves out the pad byte, so a reader that skips exactly 3
        // bytes lands one byte before "data" and misses the chunk.
        put32(body, 3);
        body += "abc";
        body.append('\0');  // pad byte of the odd-sized chunk
    }
    body += "data";
    // The stated size never counts the extra bytes added below. A decoder has reason to read them
    // just when the size is unknown and it goes on to the end of the file.
    put32(body, s.unknownDataSize ? 0xFFFFFFFFu : quint32(data.size()));
    body += data;
    body += QByteArray(s.extraTruncatedBytes, '\x11');
    QByteArray wav("RIFF");
    // The RIFF size counts from "WAVE" on, so it is 8 less than the file. It stays true even when
    // the data size is given as unknown.
    put32(wav, quint32(body.size()));
    return wav + body;
}

}  // namespace

// Qt Test runs the private slots in the order declared here, and a slot with a _data partner once
// for each row that partner adds. The tests make their sounds themselves and measure pitch and
// level on the result, since lossy or resampled audio can't be compared sample by sample.
class AudioCodecTest : public QObject {
    Q_OBJECT
private slots:
    void mp3RoundTripKeepsLengthPitchAndLevel_data();
    void mp3RoundTripKeepsLengthPitchAndLevel();
    void wavVariantsDecode_data();
    void wavVariantsDecode();
    void wavEncodeRoundTripClampsAndRounds();
    void undecodableInputIsRefusedWithAMessage_data();
    void undecodableInputIsRefusedWithAMessage();
    void missingFileIsRefused();
    void resamplingKeepsPitchAndRemovesWhatNoLongerFits_data();
    void resamplingKeepsPitchAndRemovesWhatNoLongerFits();
    void channelConversion();
    void tempoChangesLengthNotPitch_data();
    void tempoChangesLengthNotPitch();
    void mp3FileWriterJoinsBlocksOfAnyFormat();
    void mp3FileWriterReportsFailures();
    void waveformPeaksFitTheStrip_data();
    void waveformPeaksFitTheStrip();
    void waveformImageDrawsFromColumnZeroOnBackground();
    void silenceDetectionMeasuresBothEnds();
    void spectrumFindsTheTone();
};

void AudioCodecTest::mp3RoundTripKeepsLengthPitchAndLevel_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("ms");
    QTest::addColumn<int>("vbrQuality");  // -1: constant 128 kbit/s
    QTest::newRow("44100 mono 440 Hz") << 44100 << 1 << 440.0 << 1000.0 << -1;
    QTest::newRow("44100 stereo 1 kHz") << 44100 << 2 << 1000.0 << 500.0 << -1;
    QTest::newRow("22050 mono 300 Hz") << 22050 << 1 << 300.0 << 700.0 << -1;
    QTest::newRow("48000 stereo 2 kHz short") << 48000 << 2 << 2000.0 << 120.0 << -1;
    // The course sounds' format; a variable rate's info tag gives the length to the sample.
    QTest::newRow("22050 mono 300 Hz, variable") << 22050 << 1 << 300.0 << 700.0 << 7;
    QTest::newRow("22050 mono 6 kHz, variable") << 22050 << 1 << 6000.0 << 400.0 << 7;
    QTest::newRow("44100 stereo 1 kHz, variable") << 44100 << 2 << 1000.0 << 500.0 << 5;
}

void AudioCodecTest::mp3RoundTripKeepsLengthPitchAndLevel() {
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(double, hz);
    QFETCH(double, ms);
    QFETCH(int, vbrQuality);
    const PcmAudio in = tone(hz, ms, rate, channels, 0.5f);
    // The two encoders take different numbers, a bit rate or a quality, so the sign of vbrQuality
    // picks the call.
    const QByteArray mp3 = vbrQuality < 0 ? encodeMp3(in, 128) : encodeMp3Variable(in, vbrQuality);
    QVERIFY(!mp3.isEmpty());
    QString error;
    const auto out = decodeAudio(mp3, &error);
    QVERIFY2(out.has_value(), qPrintable(error));
    QCOMPARE(out->sampleRate, rate);
    QCOMPARE(out->channels, channels);
    // Samples in one MP3 frame: 1152 at 32 kHz and above (MPEG-1), 576 below it.
    const qint64 frame = rate >= 32000 ? 1152 : 576;
    // A constant-rate file may be off by two frames, 2304 samples or about 52 ms at 44.1 kHz,
    // while a variable-rate one must match to the sample.
    QVERIFY2(std::abs(out->frameCount() - in.frameCount()) <= (vbrQuality < 0 ? 2 * frame : 0),
             qPrintable(QStringLiteral("%1 vs %2").arg(out->frameCount()).arg(in.frameCount())));
    // Measured over the middle half, away from the ends, where encoder delay and padding disturb
    // the tone.
    const qint64 a = out->frameCount() / 4, b = out->frameCount() * 3 / 4;
    for (int c = 0; c < channels; ++c) {
        QVERIFY(std::abs(frequency(*out, a, b, c) - hz) < hz * 0.02);
        // RMS of a steady tone does not depend on its phase, so the same window can be used on
        // both sounds even if the decoded one is slightly shifted.
        QVERIFY(std::abs(rms(*out, a, b, c) - rms(in, a, b, c)) < 0.05);
    }
}

void AudioCodecTest::wavVariantsDecode_data() {
    QTest::addColumn<int>("formatTag");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("extensible");
    QTest::addColumn<bool>("oddChunk");
    QTest::addColumn<bool>("unknownSize");
    QTest::addColumn<int>("truncated");
    QTest::newRow("8-bit unsigned") << 1 << 8 << 1 << false << false << false << 0;
    QTest::newRow("16-bit") << 1 << 16 << 1 << false << false << false << 0;
    QTest::newRow("16-bit stereo") << 1 << 16 << 2 << false << false << false << 0;
    QTest::newRow("24-bit") << 1 << 24 << 1 << false << false << false << 0;
    QTest::newRow("32-bit integer") << 1 << 32 << 2 << false << false << false << 0;
    QTest::newRow("32-bit float") << 3 << 32 << 1 << false << false << false << 0;
    QTest::newRow("64-bit float") << 3 << 64 << 2 << false << false << false << 0;
    QTest::newRow("extensible 24-bit") << 1 << 24 << 2 << true << false << false << 0;
    QTest::newRow("extensible float") << 3 << 32 << 1 << true << false << false << 0;
    QTest::newRow("odd chunk before data") << 1 << 16 << 1 << false << true << false << 0;
    QTest::newRow("streamed, size unknown") << 1 << 16 << 2 << false << false << true << 0;
    // Three bytes of a 4-byte stereo frame follow the last whole one. The size is unknown here so
    // that the decoder runs into them.
    QTest::newRow("cut in the last frame") << 1 << 16 << 2 << false << false << true << 3;
}

void AudioCodecTest::wavVariantsDecode() {
    QFETCH(int, formatTag);
    QFETCH(int, bits);
    QFETCH(int, channels);
    QFETCH(bool, extensible);
    QFETCH(bool, oddChunk);
    QFETCH(bool, unknownSize);
    QFETCH(int, truncated);
    WavShape shape{formatTag, bits, channels, extensible, oddChunk, unknownSize, truncated};
    QString error;
    const auto pcm = decodeAudio(makeWav(shape), &error);
    QVERIFY2(pcm.has_value(), qPrintable(error));
    QCOMPARE(pcm->sampleRate, 8000);
    QCOMPARE(pcm->channels, channels);
    // Five frames in every row, also in the one with a cut frame at the end: its stray bytes must
    // be dropped, not padded into a sixth.
    QCOMPARE(pcm->frameCount(), qint64(kValues.size()));
    for (size_t i = 0; i < kValues.size(); ++i) {
        for (int c = 0; c < channels; ++c) {
            const float expected = c == 0 ? kValues[i] : -kValues[i];
            // Samples are interleaved, so frame 2 of channel 1 in stereo is at index 5.
            const float got = pcm->samples[i * size_t(channels) + size_t(c)];
            // 8-bit cannot hold +1.0: its top is 127/128.
            QVERIFY2(std::abs(got - expected) <= (bits == 8 ? 1.0f / 128 : 1e-4f),
                     qPrintable(QStringLiteral("frame %1 channel %2: %3 vs %4")
                                    .arg(i)
                                    .arg(c)
                                    .arg(double(got))
                                    .arg(double(expected))));
        }
    }
}

void AudioCodecTest::wavEncodeRoundTripClampsAndRounds() {
    PcmAudio in;
    in.sampleRate = 16000;
    in.channels = 2;
    // 1.5 and -2.0 are out of range and must come back as full scale rather than wrap round to the
    // other sign.
    in.samples = {0.0f, 1.5f, -2.0f, 0.5f, 0.25f, -0.25f};
    const QByteArray wav = encodeWav(in);
    // A plain 44-byte header and six 16-bit samples: 56 bytes.
    QCOMPARE(wav.size(), 44 + 6 * 2);
    const auto out = decodeAudio(wav);
    QVERIFY(out.has_value());
    QCOMPARE(out->sampleRate, 16000);
    QCOMPARE(out->channels, 2);
    const std::vector<float> expected = {0.0f, 1.0f, -1.0f, 0.5f, 0.25f, -0.25f};
    // Two 16-bit steps of leeway, enough for +1.0 returning as 32767/32768.
    for (size_t i = 0; i < expected.size(); ++i)
        QVERIFY(std::abs(out->samples[i] - expected[i]) < 1.0f / 16384);
}

void AudioCodecTest::undecodableInputIsRefusedWithAMessage_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Pseudo-random but the same on each run, so a failure can be repeated. The bytes come from
    // the upper half of the state because the low bits of such a generator repeat quickly.
    QByteArray noise(20000, '\0');
    quint32 x = 12345;
    for (auto& ch : noise) {
        x = x * 1103515245u + 12345u;
        ch = char((x >> 16) & 0x7F);  // never 0xFF: no frame sync anywhere
    }
    WavShape adpcm;
    adpcm.formatTag = 2;
    adpcm.bits = 4 * 4;  // any size; the tag alone is refused
    QByteArray headerOnly = makeWav(WavShape{});
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format: the cut falls just before
    // "data".
    headerOnly.truncate(12 + 8 + 16);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("这不是声音文件，只是一段文字。");
    QTest::newRow("noise") << noise;
    QTest::newRow("WAV without data chunk") << headerOnly;
    QByteArray cutBeforeFirstSample = makeWav(WavShape{});
    // Eight bytes more keep the data chunk's header, which still promises 10 bytes of samples that
    // are not there.
    cutBeforeFirstSample.truncate(12 + 8 + 16 + 8);
    QTest::newRow("WAV cut before its first sample") << cutBeforeFirstSample;
    QTest::newRow("compressed WAV") << makeWav(adpcm);
    QTest::newRow("ID3 tag and nothing else") << QByteArray("ID3\x04\x00\x00\x00\x00\x00\x00", 10);
    // Headers that lie about the rate: taken at their word they would need gigabytes.
    WavShape oneHertz;
    oneHertz.rate = 1;
    QTest::newRow("WAV claiming 1 Hz") << makeWav(oneHertz);
    WavShape fourGigahertz;
    // Too large for a signed 32-bit int, where the same bits read as -16, so the refusal has to
    // hold for a rate that turns negative as well.
    fourGigahertz.rate = 0xFFFFFFF0u;
    QTest::newRow("WAV claiming 4 GHz") << makeWav(fourGigahertz);
}

void AudioCodecTest::undecodableInputIsRefusedWithAMessage() {
    QFETCH(QByteArray, bytes);
    QString error;
    // A refusal has two parts, no audio and a message; the next check fails if the decoder gives
    // up silently.
    QVERIFY(!decodeAudio(bytes, &error).has_value());
    QVERIFY(!error.isEmpty());
}

void AudioCodecTest::missingFileIsRefused() {
    QString error;
    QVERIFY(!decodeAudioFile(QStringLiteral("/nonexistent/Sound.mp3"), &error).has_value());
    QVERIFY(error.contains(QStringLiteral("/nonexistent/Sound.mp3")));
}

void AudioCodecTest::resamplingKeepsPitchAndRemovesWhatNoLongerFits_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("hz");
    QTest::addColumn<bool>("passes");
    QTest::newRow("22050 -> 44100, 1 kHz") << 22050 << 44100 << 1000.0 << true;
    QTest::newRow("48000 -> 44100, 8 kHz") << 48000 << 44100 << 8000.0 << true;
    QTest::newRow("8000 -> 44100, 3 kHz") << 8000 << 44100 << 3000.0 << true;
    // 22050 Hz can carry tones up to 11025 Hz. Without filtering, 15 kHz would fold back to 22050
    // - 15000 = 7050 Hz, which the level check would notice.
    QTest::newRow("48000 -> 22050, 15 kHz is removed") << 48000 << 22050 << 15000.0 << false;
}

void AudioCodecTest::resamplingKeepsPitchAndRemovesWhatNoLongerFits() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, hz);
    QFETCH(bool, passes);
    const PcmAudio in = tone(hz, 500, from, 2, 0.5f);
    const PcmAudio out = resampled(in, to);
    QCOMPARE(out.sampleRate, to);
    QCOMPARE(out.channels, 2);
    // 500 ms at 48000 Hz is 24000 frames and must become 22050 at 44100 Hz, give or take one for
    // rounding.
    QVERIFY(std::abs(out.frameCount() - in.frameCount() * qint64(to) / from) <= 1);
    const qint64 a = out.frameCount() / 5, b = out.frameCount() * 4 / 5;
    if (passes) {
        QVERIFY(std::abs(frequency(out, a, b) - hz) < hz * 0.005);
        // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354, so this also catches a
        // gain change in the filter.
        QVERIFY(std::abs(rms(out, a, b) - 0.5 / std::sqrt(2.0)) < 0.01);
    } else {
        QVERIFY(rms(out, a, b) < 0.005);  // no alias left behind
    }
}

void AudioCodecTest::channelConversion() {
    PcmAudio stereo;
    stereo.sampleRate = 8000;
    stereo.channels = 2;
    stereo.samples = {0.2f, 0.4f, -1.0f, 1.0f};
    const PcmAudio mono = toChannels(stereo, 1);
    QCOMPARE(mono.channels, 1);
    // Mixing down averages: (0.2 + 0.4) / 2 = 0.3, and the opposite samples -1 and 1 cancel to 0.
    // The vectors are compared with ==, without any tolerance.
    QCOMPARE(mono.samples, (std::vector<float>{0.3f, 0.0f}));
    const PcmAudio back = toChannels(mono, 2);
    QCOMPARE(back.samples, (std::vector<float>{0.3f, 0.3f, 0.0f, 0.0f}));
    QCOMPARE(back.sampleRate, 8000);
}

void AudioCodecTest::tempoChangesLengthNotPitch_data() {
    QTest::addColumn<float>("percent");
    // New length over old, 1 / (1 + percent / 100): +50 gives 1 / 1.5, -50 gives 1 / 0.5.
    QTest::addColumn<double>("lengthFactor");
    QTest::newRow("+50") << 50.0f << 2.0 / 3.0;
    QTest::newRow("-50") << -50.0f << 2.0;
    QTest::newRow("+20") << 20.0f << 1.0 / 1.2;
    QTest::newRow("0") << 0.0f << 1.0;
    // Taken literally, +80 would give a factor of 0.56; the expected length is that of +50.
    QTest::newRow("beyond the range is clamped") << 80.0f << 2.0 / 3.0;
}

void AudioCodecTest::tempoChangesLengthNotPitch() {
    QFETCH(float, percent);
    QFETCH(double, lengthFactor);
    const PcmAudio in = tone(500, 1200, 44100, 2);
    const PcmAudio out = tempoChanged(in, percent);
    QCOMPARE(out.channels, 2);
    QCOMPARE(out.sampleRate, 44100);
    QVERIFY(std::abs(out.frameCount() - in.frameCount() * lengthFactor) <= 2);
    const qint64 a = out.frameCount() / 4, b = out.frameCount() * 3 / 4;
    // Plain faster playback would raise the tone to 750 Hz at +50, far outside the 15 Hz allowed.
    QVERIFY(std::abs(frequency(out, a, b) - 500) < 500 * 0.03);
    // A floor on the level, so that a result of the right length and pitch but nearly silent can't
    // pass.
    QVERIFY(rms(out, a, b) > 0.25);
}

void AudioCodecTest::mp3FileWriterJoinsBlocksOfAnyFormat() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velaro第1课_单词.mp3"));
    Mp3FileWriter writer;
    QString error;
    QVERIFY2(writer.open(path, 44100, 128, 2, &error), qPrintable(error));
    QVERIFY(writer.write(tone(440, 400, 44100, 2)));
    QVERIFY(writer.write(silence(300, 22050, 1)));  // a block at another rate and layout
    QVERIFY(writer.write(tone(880, 300, 44100, 1)));
    QVERIFY(writer.close(&error));
    // The file is read back after close, which is what completes it; the writer must no longer
    // count as open then.
    QVERIFY(!writer.isOpen());

    const auto pcm = decodeAudioFile(path, &error);
    QVERIFY2(pcm.has_value(), qPrintable(error));
    QCOMPARE(pcm->sampleRate, 44100);
    QCOMPARE(pcm->channels, 2);
    // 400 + 300 + 300 ms, with room for the encoder's padding.
    QVERIFY(std::abs(pcm->durationMs() - 1000) < 60);
    // Integer division gives 44, not 44.1, so the positions below fall slightly early, 800 ms at
    // about 798. The windows keep well clear of the joins at 400 and 700 ms to allow for that and
    // for encoder delay.
    const qint64 ms = 441 / 10;  // frames per millisecond
    QVERIFY(std::abs(frequency(*pcm, 100 * ms, 300 * ms) - 440) < 10);
    QVERIFY(rms(*pcm, 480 * ms, 620 * ms) < 0.01);
    // Read from the second channel, to show that the mono block was spread over both.
    QVERIFY(std::abs(frequency(*pcm, 800 * ms, 950 * ms, 1) - 880) < 15);
}

void AudioCodecTest::mp3FileWriterReportsFailures() {
    Mp3FileWriter writer;
    QString error;
    // Writing before open must fail with a message.
    QVERIFY(!writer.write(tone(440, 10), &error));
    QVERIFY(!error.isEmpty());
    // Cleared between steps, so that a message left from an earlier failure can't satisfy the next
    // check.
    error.clear();
    QVERIFY(!writer.open(QStringLiteral("/nonexistent/folder/out.mp3"), 44100, 128, 2, &error));
    QVERIFY(error.contains(QStringLiteral("out.mp3")));
    QVERIFY(!writer.isOpen());

    // A disk that fills up during the export: the write fails, and so does the close, because
    // the file is incomplete.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lesson.mp3"));
    // The checks above need no refusing file system and have run by now; a skip gives up just the
    // full-disk part.
    VELARO_SKIP_WITHOUT_FILE_REFUSALS();
    FileSizeLimit limit(8192);
    // Opening has to succeed under the limit, so that the failure is met while writing.
    QVERIFY(writer.open(path, 44100, 128, 2, &error));
    error.clear();
    // Three seconds at 128 kbit/s come to about 48000 bytes, far beyond the 8192 allowed.
    QVERIFY(!writer.write(tone(440, 3000, 44100, 2), &error));
    QVERIFY2(error.contains(QStringLiteral("lesson.mp3")), qPrintable(error));
    error.clear();
    QVERIFY(!writer.close(&error));
    QVERIFY2(error.contains(QStringLiteral("lesson.mp3")), qPrintable(error));
}

void AudioCodecTest::waveformPeaksFitTheStrip_data() {
    QTest::addColumn<double>("ms");
    QTest::addColumn<int>("peaks");
    QTest::addColumn<int>("peakMs");
    QTest::newRow("letter, 10 ms peaks") << 1000.0 << 100 << 10;
    QTest::newRow("recording of 2.8 s") << 2800.0 << 280 << 10;
    // 10 ms windows would give 1000 peaks. At 36 ms there are 10000 / 36 = 277.8, rounded up to
    // 278 with a short last window; 35 ms would give 286, more than the 280 in the row above.
    QTest::newRow("long sentence, windows grow") << 10000.0 << 278 << 36;
}

void AudioCodecTest::waveformPeaksFitTheStrip() {
    QFETCH(double, ms);
    QFETCH(int, peaks);
    QFETCH(int, peakMs);
    const WaveformPeaks w = analyzePeaks(tone(300, ms, 44100, 1, 0.4f));
    QCOMPARE(int(w.peaks.size()), peaks);
    QCOMPARE(w.peakDurationMs, peakMs);
    // A 10 ms window holds three full periods of 300 Hz, so the peak in the middle of the sound
    // reaches the tone's amplitude.
    QVERIFY(std::abs(w.peaks[size_t(peaks / 2)] - 0.4f) < 0.01f);
}

void AudioCodecTest::waveformImageDrawsFromColumnZeroOnBackground() {
    PcmAudio pcm = silence(100);
    append(pcm, tone(300, 300));
    const WaveformPeaks w = analyzePeaks(pcm);  // 40 peaks: 10 quiet, 30 loud
    // Three different colours, so that each pixel read below tells what was drawn there.
    const WaveformColors colors{QColor(10, 20, 30), QColor(200, 200, 200), QColor(250, 0, 0)};
    // One column per peak: 0 to 9 are quiet, 10 to 39 loud, and the remaining 80 stay empty
    // instead of the wave being stretched to the width.
    const QImage img = renderPeaks(w, 120, 40, colors);
    QCOMPARE(img.size(), QSize(120, 40));
    QCOMPARE(img.pixelColor(60, 2), colors.background);   // beyond the peaks
    QCOMPARE(img.pixelColor(60, 20), colors.background);  // the middle line ends with the wave
    QCOMPARE(img.pixelColor(5, 2), colors.background);    // quiet start: no wave
    QCOMPARE(img.pixelColor(25, 20), colors.wave);        // loud part crosses the middle
    QCOMPARE(img.pixelColor(25, 3), colors.wave);         // and nearly fills the height

    const QImage narrow = renderPeaks(w, 20, 10, colors);  // more peaks than columns
    QCOMPARE(narrow.size(), QSize(20, 10));
    // Column 19 is the last one, so the wave has to reach the right edge.
    QCOMPARE(narrow.pixelColor(19, 5), colors.wave);
}

void AudioCodecTest::silenceDetectionMeasuresBothEnds() {
    PcmAudio pcm = silence(200);
    append(pcm, tone(300, 500, 44100, 1, 0.5f));
    append(pcm, silence(300));
    const SoundSilence s = detectSilence(pcm, 1000, 1000);
    QVERIFY(s.valid);
    QVERIFY(std::abs(s.leadingMs - 200) <= 2);
    QVERIFY(std::abs(s.trailingMs - 300) <= 2);
    const SoundSilence quiet = detectSilence(silence(400), 1000, 1000);
    // A sound that is silent throughout counts wholly as leading silence, so the two ends together
    // never exceed its 400 ms.
    QCOMPARE(quiet.leadingMs, qint64(400));
    QCOMPARE(quiet.trailingMs, qint64(0));
}

void AudioCodecTest::spectrumFindsTheTone() {
    const PcmAudio t = tone(1000, 50, 44100, 1, 0.5f);
    const std::vector<float> levels = spectrumLevels(t.samples, 44100, 32);
    QCOMPARE(levels.size(), size_t(32));
    const auto loudest = size_t(std::max_element(levels.begin(), levels.end()) - levels.begin());
    // Band edges: 80 Hz * (10000/80)^(b/32).
    const double low = 80 * std::pow(125.0, double(loudest) / 32);
    // 1000 Hz belongs to band 16, about 894 to 1040 Hz. The 5 % leeway in the check also admits
    // band 17, which starts at 1040, but not band 15, which ends at 894.
    const double high = 80 * std::pow(125.0, double(loudest + 1) / 32);
    QVERIFY2(low <= 1000 * 1.05 && high >= 1000 / 1.05,
             qPrintable(QStringLiteral("band %1: %2..%3 Hz").arg(loudest).arg(low).arg(high)));
    QVERIFY(levels[loudest] > 0.85f);
    const std::vector<float> quiet = spectrumLevels(silence(50).samples, 44100, 32);
    // Silence must give exactly zero in every band, with no noise floor left over.
    QVERIFY(std::all_of(quiet.begin(), quiet.end(), [](float l) { return l == 0.0f; }));
}

// Runs without a GUI application, so no display is needed; QImage and QColor, used by the waveform
// test, work without one.
QTEST_GUILESS_MAIN(AudioCodecTest)
#include "tst_audio_codec.moc"
