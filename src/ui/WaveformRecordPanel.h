// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recording panel of the alphabet and phonetic-symbol pages: two strips, the upper for the
// model sound ("源音"), the lower for the learner's recording ("录音"), with a gauge of the
// running length between them (3500 ms; the page's recorder events stop the recording above
// that). The pronunciation player analyses and renders the sounds; the panel keeps the last image
// (m_hBitmapFull) and draws it centred by the peak count. With a model sound (setModelSound), a
// recording analysed into the lower strip is scored against it on a worker thread
// (RecordingScore): score and verdict, or a hint, in scoreLabel(), and the stretch that differs
// most marked on the lower strip. GUI thread only.
#pragma once

#include "RecordPanel.h"

#include <QByteArray>
#include <QImage>

class QLabel;
class QProgressBar;

namespace velaro {

class AudioPlayer;
class PronunciationScorer;
class RecordingScore;
class WaveStrip;
struct PronunciationResult;

class WaveformRecordPanel : public RecordPanel {
    Q_OBJECT
public:
    // The recording limit, in milliseconds.
    static constexpr int kMaxRecordingMs = 3500;

    WaveformRecordPanel(ButtonNames names, AudioRecorder& recorder, AudioPlayer& player,
                        Dialogs& dialogs, const Skin& skin, QWidget* parent);

    // Size of the upper strip; the lower one is one pixel lower.
    void setStripSize(QSize size) override;
    void skinChanged() override;

    // --- the model sound
    // Before the model sound plays on the pronunciation player: the player stopped and emptied,
    // the analysis awaited is the model's, the upper strip cleared and, for another item than
    // the last one, the lower strip too.
    void beginModelSound(bool otherItem);
    // The model sound has just started on the pronunciation player: its analysis goes to the
    // upper strip.
    void startModelAnalysis();
    // The model sound of the current letter or symbol, as stored (WAV or MP3 bytes); empty for
    // none. Another sound than the current one cancels a comparison still running and clears the
    // score.
    void setModelSound(const QByteArray& fileBytes);

    // --- the recorder's and the player's events (through the page)
    // A recording length report (the gauge).
    void setRecordingGauge(int ms);
    // A complete recording becomes the pronunciation player's sound and is analysed.
    void recordingFinished(int result);
    // The pronunciation player's whole sound was analysed into `peaks` peaks: its image is
    // rendered for the strip DrawWaveForm_BZ names and drawn there; a recording is then scored.
    void waveformAnalysed(int peaks);

    // Draws the last image into the upper (bTotal) or the lower strip, centred by the peak count.
    void DrawWaveform(bool bTotal);
    // Repaints a strip empty. The lower strip takes its score and mark with it.
    void clearStrip(bool upper);
    // A comparison's result (from the scorer); a result of an older request is dropped.
    void pronunciationResult(quint64 generation, const PronunciationResult& result);
    PronunciationScorer* scorer() const;

    // --- controls (their objectNames are the member names)
    WaveStrip* strip(bool upper) const { return upper ? DrawPanel1 : DrawPanel2; }
    QProgressBar* gauge() const { return sGauge1; }
    QLabel* scoreLabel() const;

protected:
    void prepareView() override;
    void recordPressed() override;
    void returnedToIdle() override;

private:
    void buildStrips();
    // The size of the drawing surface of a strip (the lower strip is one pixel lower).
    QSize stripSize(bool upper) const;
    void giveWaveColours(int index);
    void scoreRecording();

    AudioPlayer& player_;
    QSize stripSize_{316, 40};
    QProgressBar* sGauge1 = nullptr;
    WaveStrip* DrawPanel1 = nullptr;  // model sound
    WaveStrip* DrawPanel2 = nullptr;  // learner's recording
    RecordingScore* score_ = nullptr;

    int m_nTotalWavePeaks = 0;
    QImage m_hBitmapFull;
    // The analysis awaited is the model sound's (upper strip), not the recording's.
    bool DrawWaveForm_BZ = false;
};

}  // namespace velaro
