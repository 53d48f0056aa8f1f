// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speech made here for the pronunciation tests: espeak-ng sounds written into a temporary folder,
// and the ways a learner's recording differs from them (another voice, tempo, room noise, the
// silence around it in a 3.5 s recording at the recorder's rate).
#pragma once

#include "AudioCodec.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

namespace velaro::testutil {

inline bool haveEspeak() {
    return !QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty();
}

// `text` is Portuguese text or espeak-ng phonemes in [[ ]], as in the content sources.
inline std::optional<PcmAudio> speak(const QString& dir, const QString& voice, int wordsPerMinute,
                                     const QString& text) {
    static int counter = 0;
    const QString path = QDir(dir).filePath(QStringLiteral("speech%1.wav").arg(++counter));
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"),
                 {QStringLiteral("-v"), voice, QStringLiteral("-s"),
                  QString::number(wordsPerMinute), QStringLiteral("-w"), path, text});
    if (!espeak.waitForFinished(30000) || espeak.exitStatus() != QProcess::NormalExit ||
        espeak.exitCode() != 0)
        return std::nullopt;
    return decodeAudioFile(path);
}

inline double loudestFrameRms(const PcmAudio& pcm) {
    const qint64 frame = std::max(1, pcm.sampleRate / 40);
    double best = 0;
    for (qint64 from = 0; from + frame <= pcm.frameCount(); from += frame / 2) {
        double sum = 0;
        for (qint64 i = from; i < from + frame; ++i)
            sum += double(pcm.samples[size_t(i)]) * pcm.samples[size_t(i)];
        best = std::max(best, std::sqrt(sum / double(frame)));
    }
    return best;
}

// White noise `snrDb` below the loudest 25 ms of the sound.
inline PcmAudio withNoise(PcmAudio pcm, double snrDb, unsigned seed = 7) {
    std::mt19937 rng(seed);
    std::normal_distribution<float> gauss(
        0.0f, float(loudestFrameRms(pcm) * std::pow(10.0, -snrDb / 20.0)));
    for (float& s : pcm.samples) s = std::clamp(s + gauss(rng), -1.0f, 1.0f);
    return pcm;
}

inline PcmAudio scaled(PcmAudio pcm, float gain) {
    for (float& s : pcm.samples) s = std::clamp(s * gain, -1.0f, 1.0f);
    return pcm;
}

// The sound as the recorder would hold it: at `rate`, `leadMs` after the start of a recording of
// `totalMs` (silence elsewhere).
inline PcmAudio asRecording(const PcmAudio& sound, double leadMs = 600, double totalMs = 3500,
                            int rate = 44100) {
    const PcmAudio mono = resampled(toChannels(sound, 1), rate);
    PcmAudio out;
    out.sampleRate = rate;
    out.channels = 1;
    out.samples.assign(size_t(std::llround(totalMs * rate / 1000.0)), 0.0f);
    const size_t lead = size_t(std::llround(leadMs * rate / 1000.0));
    for (size_t i = 0; i < mono.samples.size() && lead + i < out.samples.size(); ++i)
        out.samples[lead + i] = mono.samples[i];
    return out;
}

// Noise that starts and ends like a spoken syllable: white noise under the amplitude envelope of
// `shape` (20 ms peak follower), as loud as it.
inline PcmAudio noiseShapedLike(const PcmAudio& shape, unsigned seed = 11) {
    PcmAudio out = toChannels(shape, 1);
    std::mt19937 rng(seed);
    std::normal_distribution<float> gauss(0.0f, 0.3f);
    const float release = std::exp(-1.0f / (0.02f * float(out.sampleRate)));
    float envelope = 0;
    for (float& s : out.samples) {
        envelope = std::max(std::abs(s), envelope * release);
        s = std::clamp(envelope * gauss(rng), -1.0f, 1.0f);
    }
    return out;
}

}  // namespace velaro::testutil
