// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recording panel of the pronunciation and read-after pages: the learner picks an input
// device and channel, sets the input volume, records himself with one toggle button and listens
// to the recording with a second one, to compare it with the page's model sound.
//
// Two variants:
// - Waveform: two strips, the upper for the model sound ("源音"), the lower for the learner's
//   recording ("录音"), with a gauge of the running length between them (3500 ms; the page's
//   recorder events stop the recording above that). The player renders the images; the panel
//   keeps the last one (m_hBitmapFull) and draws it centred by the peak count.
// - Spectrum: one strip showing the recorder's live spectrum while it records or plays back; no
//   length limit.
//
// Embedding (a page owns one panel):
//   auto* panel = new RecordPanel(RecordPanel::Variant::Spectrum, {"sSpeedButton13",
//       "sSpeedButton14"}, ctx.recorder(), &ctx.player(), ctx.dialogs(), ctx.skin(), this);
//   panel->setStripSize(QSize(275, 25));       // sPanel_SpectrumDisp (or the two wave strips)
//   panel->insertLeading(myWidget);              // optional: page widgets at the left
//   panel->insertButton(myButton);               // optional: page buttons before "录 音"
//   panel->start();                              // in InitializationFrame: lists, view
//   panel->skinChanged();                        // from the page's skinChanged (spectrum colours)
//   panel->discardRecording();                   // spectrum pages: moving to another item
//   panel->stopRecorder();                       // releaseWork: nothing keeps capturing
// The record and listen buttons carry the page's names as objectName (recordButton(),
// listenButton()).
// Waveform variant with a model sound (setModelSound): once the learner's recording has been
// analysed into the lower strip, it is compared with the model on a worker thread
// (RecordingScore); the score and verdict, or a hint, show in scoreLabel and the stretch that
// differs most is marked on the lower strip. A new recording or another model sound cancels a
// comparison still running. Works with an empty device list (both lists empty, recording
// starts on the recorder's default input). GUI thread only.
#pragma once

#include <QByteArray>
#include <QFrame>
#include <QImage>
#include <QSize>
#include <QString>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace velaro {

class AudioPlayer;
class AudioRecorder;
class Dialogs;
class PronunciationScorer;
class RecordingScore;
class Skin;
struct PronunciationResult;

// A strip that shows one image at a horizontal offset over its background (TDrawPanel). An
// image stays until clear() repaints the strip empty.
class WaveStrip : public QFrame {
    Q_OBJECT
public:
    explicit WaveStrip(QWidget* parent = nullptr);
    void clear();
    void drawImage(const QImage& image, int x);
    bool hasImage() const { return !image_.isNull(); }
    QImage image() const { return image_; }
    int imageX() const { return x_; }
    void setBackground(QColor colour);
    // A highlighted stretch [from, to) in strip columns; cleared with the image.
    void setMark(int from, int to);
    void clearMark();
    bool hasMark() const { return markTo_ > markFrom_; }
    int markFrom() const { return markFrom_; }
    int markTo() const { return markTo_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    int x_ = 0;
    int markFrom_ = 0;
    int markTo_ = 0;
    QColor background_{Qt::white};
};

class RecordPanel : public QFrame {
    Q_OBJECT
public:
    enum class Variant { Waveform, Spectrum };
    // objectNames of the record and listen buttons ("sBitBtn2"/"sBitBtn3", ...).
    struct ButtonNames {
        const char* record;
        const char* listen;
    };
    // The recording limit of the waveform variant, in milliseconds.
    static constexpr int kMaxRecordingMs = 3500;
    static const QString kRecordCaption;  // "录 音"
    static const QString kStopCaption;    // "停 止"

    // player may be null for the spectrum variant (it draws no waveform).
    RecordPanel(Variant variant, ButtonNames names, AudioRecorder& recorder, AudioPlayer* player,
                Dialogs& dialogs, const Skin& skin, QWidget* parent);
    ~RecordPanel() override;

    Variant variant() const { return variant_; }
    // Size of each wave strip (waveform) or of the spectrum panel.
    void setStripSize(QSize size);
    // Page widgets at the left end of the panel, in order of the calls.
    void insertLeading(QWidget* widget);
    // Page buttons before the record button, in order of the calls.
    void insertButton(QPushButton* button);
    // Spectrum variant: the strip stands above the record and listen buttons, which then sit
    // side by side (the follow-reading page's bottom bar).
    void placeStripAboveButtons();

    // Page start: fills the lists, sets the slider and prepares the view (waveform: the colours
    // and the held recording released; spectrum: the live view attached to the panel).
    void start();
    // The skin changed: the spectrum view takes the new colours.
    void skinChanged();
    // Ends whatever the recorder does (recording or playing back) and returns to idle.
    void stopRecorder();
    // A spectrum page moves to another item: a capture still running ends and the recording the
    // recorder holds is discarded, so nothing of it is carried over to the next item.
    void discardRecording();
    // Run after the record button's own handler: a capture that did not start would otherwise
    // show "停 止" like a recording in progress; the panel returns to idle and says why.
    void reportFailedStart();
    // The recorder captures (the record button then shows "停 止").
    bool isRecording() const;

    // --- the handlers (public so the page and the splash window's dispatch reach them)
    void UpdateInputCombos();
    void ComboInputDevicesChange();
    void ComboInputChannelsChange();
    void SliderVolume1Change();
    // The recorder's device list changed: the list is filled again, keeping the chosen device
    // (and its channel) when it is still there, else choosing the first.
    void refreshInputDevices();
    void recordClick();
    void listenClick();

    // --- waveform variant
    // The model sound has just started on player 1: its analysis goes to the upper strip.
    void startModelAnalysis();
    // A recording length report (the gauge).
    void setRecordingGauge(int ms);
    // Replaces m_hBitmapFull with a new whole-sound image and draws it (DrawWaveform).
    void setFullWaveform(const QImage& image, bool upper);
    void DrawWaveform(bool bTotal);
    // Repaints a strip empty. The lower strip takes its score and mark with it.
    void clearStrip(bool upper);
    // The model sound of the current letter or symbol, as stored (WAV or MP3 bytes); empty for
    // none. Another sound than the current one cancels a comparison still running and clears the
    // score.
    void setModelSound(const QByteArray& fileBytes);
    // A comparison's result (from the scorer); a result of an older request is dropped.
    void pronunciationResult(quint64 generation, const PronunciationResult& result);
    PronunciationScorer* scorer() const;
    WaveStrip* strip(bool upper) const { return upper ? DrawPanel1 : DrawPanel2; }
    // The size of the drawing surface of a strip (the lower strip is one pixel lower).
    QSize stripSize(bool upper) const;

    QPushButton* recordButton() const { return recordButton_; }
    QPushButton* listenButton() const { return listenButton_; }

    // --- controls (members and objectNames)
    QComboBox* ComboInputDevices = nullptr;
    QComboBox* ComboInputChannels = nullptr;
    QSlider* SliderVolume1 = nullptr;
    QProgressBar* sGauge1 = nullptr;        // waveform variant
    WaveStrip* DrawPanel1 = nullptr;        // waveform variant, model sound
    WaveStrip* DrawPanel2 = nullptr;        // waveform variant, learner's recording
    QFrame* sPanel_SpectrumDisp = nullptr;  // spectrum variant
    QLabel* scoreLabel = nullptr;           // waveform variant: score and verdict, or a hint

    // The input device chosen last (its index in ComboInputDevices).
    int currentDeviceIndex() const { return m_nCurrDeviceIndex; }
    // The analysis about to arrive is the model sound's (upper strip), not the recording's.
    void setDrawingModel(bool model) { drawingModel_ = model; }
    bool drawingModel() const { return drawingModel_; }
    // The peak count of the sound analysed last: its image is centred by it.
    void setTotalWavePeaks(int peaks) { m_nTotalWavePeaks = peaks; }
    // The whole-sound image drawn last.
    const QImage& fullWaveform() const { return m_hBitmapFull; }

private:
    void buildWaveStrips(QHBoxLayout* row);
    void buildSpectrum(QHBoxLayout* row);
    void buildSelectors(QHBoxLayout* row);
    void setVolumeSlider(int volume);
    void giveWaveColours(int index);
    void attachSpectrum();
    void stopWhatRecorderDoes();
    void toIdle();
    void scoreRecording();
    void clearScore();

    int m_nCurrDeviceIndex = 0;
    int m_nTotalWavePeaks = 0;
    QImage m_hBitmapFull;
    bool drawingModel_ = false;
    // The record button shows "停 止": a click stops.
    bool stopShown_ = false;

    Variant variant_;
    AudioRecorder& recorder_;
    AudioPlayer* player_;
    Dialogs& dialogs_;
    const Skin& skin_;
    QSize stripSize_;
    QHBoxLayout* leading_ = nullptr;
    QVBoxLayout* buttons_ = nullptr;
    QPushButton* recordButton_ = nullptr;
    QPushButton* listenButton_ = nullptr;
    QList<QLabel*> stripLabels_;

    RecordingScore* score_ = nullptr;  // waveform variant
};

}  // namespace velaro
