// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pronunciation score of the recording panel's waveform variant: the learner's finished
// recording compared with the model sound on a worker thread (PronunciationScorer), the score and
// verdict, or a hint, in its label, and the stretch that differs most marked on the recording's
// strip. A new recording or another model sound cancels a comparison still running. GUI thread.
#pragma once

#include "PcmAudio.h"

#include <QByteArray>
#include <QObject>

class QLabel;
class QWidget;

namespace velaro {

class PronunciationScorer;
class WaveStrip;
struct PronunciationResult;

class RecordingScore : public QObject {
    Q_OBJECT
public:
    // The label (objectName scoreLabel) is made as a child of labelParent; strip is the strip
    // that shows the learner's recording.
    RecordingScore(WaveStrip* strip, QWidget* labelParent);

    QLabel* label() const { return label_; }
    PronunciationScorer* scorer() const { return scorer_; }

    // The model sound as stored (WAV or MP3 bytes); empty for none. Another sound than the
    // current one cancels a comparison still running and clears the score.
    void setModelSound(const QByteArray& fileBytes);
    // Compares a finished recording that the strip now shows, its wave `columns` wide from the
    // strip's image offset; nothing without a model sound or a recording.
    void score(const PcmAudio& recording, int columns);
    // Cancels a comparison, clears the label and the mark.
    void clear();
    // A comparison's result (from the scorer); a result of an older request is dropped.
    void show(quint64 generation, const PronunciationResult& result);

private:
    WaveStrip* strip_;
    QLabel* label_;
    PronunciationScorer* scorer_;
    QByteArray modelBytes_;
    PcmAudio model_;
    bool modelDecoded_ = false;
    // How the scored recording lies on the strip: its length, and the image's offset and the
    // columns its wave covers.
    double scoredMs_ = 0;
    int scoredX_ = 0;
    int scoredColumns_ = 0;
};

}  // namespace velaro
