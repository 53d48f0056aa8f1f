// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How close a learner's recording of a letter or phonetic symbol comes to the model sound.
//
// comparePronunciation() is a pure function, safe on any thread: both sounds are mixed to mono,
// leading and trailing silence is trimmed (SpeechClip: 10 ms energy frames against a threshold
// set from the clip's own noise floor and loudest frames), MFCCs are computed on kissfft
// (pre-emphasis, 25 ms Hann frames every 10 ms, 26 mel bands up to 7.6 kHz, c1..c12, per-clip
// cepstral mean removed), and the two sequences are aligned by dynamic time warping inside a band
// around the diagonal (SpeechAlignment).
// The mean distance along the alignment becomes a score 0..100 and a verdict; the stretch of the
// recording that lies furthest from the model is reported for marking on the recording strip.
// Any sample rate works (16, 22.05, 44.1 kHz...): the frames are sized in milliseconds and the mel
// bands in hertz, limited to what both sounds can carry.
//
// PronunciationScorer runs the comparison on a worker thread for the GUI thread.
#pragma once

#include "AudioCodec.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

namespace velaro {

// Hint thresholds. A recording gets a hint instead of a score when:
// - silent: its loudest 25 ms frame stays below -50 dBFS (RMS 0.0032 of full scale), or nothing
//   in it rises 6 dB above its own noise floor (hum or hiss of an open microphone);
constexpr double kSilentFrameDbfs = -50.0;
// - clipped: at least 0.1 % of the samples of the trimmed speech (and no fewer than 8) reach
//   99 % of full scale;
constexpr float kClipLevel = 0.99f;
constexpr double kClipFraction = 0.001;
constexpr int kClipMinSamples = 8;
// - far too short: its trimmed speech lasts under 150 ms, or under a third of the model's.
constexpr double kMinSpeechMs = 150.0;
constexpr double kMinSpeechShareOfModel = 1.0 / 3.0;
// Verdicts: from kGoodScore on "很好", from kCloseScore on "接近", below it "再试一次".
constexpr int kGoodScore = 80;
constexpr int kCloseScore = 55;

struct PronunciationResult {
    enum class Hint {
        None,      // scored
        Silent,    // "没有录到声音"
        Clipped,   // "声音太大"
        TooShort,  // "录音太短"
        NoModel,   // the model sound itself is silent or empty: nothing to compare with
        Cancelled  // a newer request took over; never delivered by PronunciationScorer
    };
    Hint hint = Hint::None;
    int score = 0;    // 0..100 when hint is None, 0 otherwise
    QString verdict;  // "很好" / "接近" / "再试一次", or the hint's text

    // Mean distance per step of the alignment (what the score is made from); negative with a hint.
    double cost = -1.0;

    // The trimmed speech of the recording, in ms from the start of the recording as given.
    double speechStartMs = 0.0;
    double speechEndMs = 0.0;
    // The stretch that differs most from the model: in ms from the start of the recording, and
    // as fractions 0..1 of the trimmed speech. Empty (start == end) with a hint.
    double differStartMs = 0.0;
    double differEndMs = 0.0;
    double differStart = 0.0;
    double differEnd = 0.0;

    bool hasScore() const { return hint == Hint::None; }
};

// The learner-facing text of a hint ("" for Hint::None and Hint::Cancelled).
QString pronunciationHintText(PronunciationResult::Hint hint);
QString pronunciationVerdict(int score);

// Mono float PCM from 16-bit samples (interleaved channels are averaged).
PcmAudio pcmFromInt16(const qint16* samples, qint64 frames, int sampleRate, int channels = 1);

// Compares the learner's recording with the model sound. A set cancel flag is noticed between
// frames and alignment rows; the result then carries Hint::Cancelled.
PronunciationResult comparePronunciation(const PcmAudio& model, const PcmAudio& recording,
                                         const std::atomic<bool>* cancel = nullptr);

// Runs comparisons on the global thread pool for one recording panel. Lives on the GUI thread.
// Every request gets the next generation number; starting one cancels the one still running, and
// only the result of the latest request is delivered (resultReady, through this object's event
// loop), so a result that arrives after a newer request or after cancel() is dropped. The worker
// holds copies of the sounds and no pointer back, so the scorer may go at any time.
class PronunciationScorer : public QObject {
    Q_OBJECT
public:
    explicit PronunciationScorer(QObject* parent = nullptr);
    ~PronunciationScorer() override;  // cancels a running comparison

    // Starts comparing copies of the two sounds; returns the request's generation.
    quint64 compare(const PcmAudio& model, const PcmAudio& recording);
    // Drops the running request (a new recording or a new model sound makes it moot).
    void cancel();
    quint64 generation() const { return generation_; }
    bool isBusy() const { return busy_; }

signals:
    void resultReady(quint64 generation, const velaro::PronunciationResult& result);

private:
    quint64 generation_ = 0;
    bool busy_ = false;
    std::shared_ptr<std::atomic<bool>> cancelFlag_;
};

}  // namespace velaro

Q_DECLARE_METATYPE(velaro::PronunciationResult)
