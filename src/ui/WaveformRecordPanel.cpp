// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaveformRecordPanel.h"

#include "AudioPlayer.h"
#include "AudioRecorder.h"
#include "Geometry.h"
#include "PageKit.h"
#include "RecordingScore.h"
#include "Skin.h"
#include "WaveStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace velaro {

// Takes model sounds and recordings through the player's one Pronunciation sound and shows each as
// an image in its strip. beginModelSound() and recordPressed() set DrawWaveForm_BZ, and
// waveformAnalysed() reads it when the analysis ends to choose the strip. The peak count and the
// last image are kept as members, shared by the analysis, drawing and scoring steps. An analysis
// meant for the lower strip goes on to scoring, and the outcome comes back through
// pronunciationResult().
WaveformRecordPanel::WaveformRecordPanel(ButtonNames names, AudioRecorder& recorder,
                                         AudioPlayer& player, Dialogs& dialogs, const Skin& skin,
                                         QWidget* parent)
    : RecordPanel(names, recorder, dialogs, skin, parent), player_(player) {
    buildStrips();
}

void WaveformRecordPanel::buildStrips() {
    auto* grid = new QVBoxLayout;
    grid->setSpacing(1);
    QLabel* firstLabel = nullptr;  // "源音", whose width indents the gauge
    const auto stripRow = [&](WaveStrip* strip, const QString& a, const QString& b) {
        auto* line = new QHBoxLayout;
        line->setSpacing(3);
        auto* label = new QLabel(a + QLatin1Char('\n') + b, this);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(pixelFont(QStringLiteral("宋体"), 12));
        if (!firstLabel) firstLabel = label;
        line->addWidget(label);
        line->addWidget(strip);
        grid->addLayout(line);
    };
    DrawPanel1 = named(new WaveStrip(this), "DrawPanel1");
    DrawPanel1->setToolTip(QStringLiteral("示范发音的波形"));
    DrawPanel2 = named(new WaveStrip(this), "DrawPanel2");
    DrawPanel2->setToolTip(QStringLiteral("你的录音的波形"));
    sGauge1 = named(new QProgressBar(this), "sGauge1");
    sGauge1->setRange(0, kMaxRecordingMs);
    sGauge1->setValue(0);
    sGauge1->setTextVisible(false);
    sGauge1->setFixedHeight(6);
    sGauge1->setToolTip(QStringLiteral("录音长度（最长 3.5 秒）"));

    stripRow(DrawPanel1, QStringLiteral("源"), QStringLiteral("音"));
    auto* gaugeLine = new QHBoxLayout;
    // The 3 matches the spacing between label and strip in the rows, so the gauge starts where the
    // strips do.
    gaugeLine->addSpacing(firstLabel->sizeHint().width() + 3);
    gaugeLine->addWidget(sGauge1);
    grid->addLayout(gaugeLine);
    stripRow(DrawPanel2, QStringLiteral("录"), QStringLiteral("音"));
    addStrip(grid);

    score_ = new RecordingScore(DrawPanel2, this);
    addStrip(score_->label());
    // Comes last because it sizes both strips and the gauge, which must exist by then. Called
    // during construction, it runs this class's version even if a subclass overrides it.
    setStripSize(stripSize_);
}

void WaveformRecordPanel::setStripSize(QSize size) {
    stripSize_ = size;
    // The frame's border lies outside the drawing surface, so the images fill the strip.
    const int f = DrawPanel1->frameWidth();
    // With a frame 1 pixel wide, the default 316 by 40 makes the upper widget 318 by 42 and the
    // lower one 318 by 41.
    DrawPanel1->setFixedSize(size + QSize(2 * f, 2 * f));
    DrawPanel2->setFixedSize(QSize(size.width(), size.height() - 1) + QSize(2 * f, 2 * f));
    sGauge1->setFixedWidth(DrawPanel1->width());
}

QSize WaveformRecordPanel::stripSize(bool upper) const {
    // The size without the frame, as needed for rendering and centring; the widgets themselves are
    // larger.
    return upper ? stripSize_ : QSize(stripSize_.width(), stripSize_.height() - 1);
}

QLabel* WaveformRecordPanel::scoreLabel() const {
    return score_->label();
}

PronunciationScorer* WaveformRecordPanel::scorer() const {
    return score_->scorer();
}

// ---------------------------------------------------------------------------------------------
// The panel's steps

void WaveformRecordPanel::prepareView() {
    giveWaveColours(1);
    giveWaveColours(3);
    recorder().recordedSoundFreeMemory();
    for (WaveStrip* s : {DrawPanel1, DrawPanel2}) s->setBackground(skin().windowColor());
}

void WaveformRecordPanel::skinChanged() {
    for (WaveStrip* s : {DrawPanel1, DrawPanel2}) s->setBackground(skin().windowColor());
}

void WaveformRecordPanel::recordPressed() {
    clearStrip(false);  // and the score of the previous recording
    // From now until the next beginModelSound(), an analysis that ends is drawn into the lower
    // strip.
    DrawWaveForm_BZ = false;
    giveWaveColours(3);
}

void WaveformRecordPanel::returnedToIdle() {
    sGauge1->setValue(0);
}

void WaveformRecordPanel::giveWaveColours(int index) {
    player_.setWaveformColors(index, skin().windowColor(), skin().shadowColor());
}

// ---------------------------------------------------------------------------------------------
// Model sound, recording and analysis

void WaveformRecordPanel::beginModelSound(bool otherItem) {
    DrawWaveForm_BZ = true;
    player_.stopSound(Player::Pronunciation);
    player_.closeSound(Player::Pronunciation);
    // When the same item is played again, the learner's recording and its score stay in view
    // beside the model.
    if (otherItem) clearStrip(false);
    clearStrip(true);
}

void WaveformRecordPanel::startModelAnalysis() {
    // Does not choose the strip itself, so beginModelSound() must have run first, with no
    // recording begun in between.
    player_.analyzeWaveform(Player::Pronunciation, 4);
    player_.requestSoundSilenceDetection(Player::Pronunciation, 1000, 1000);
}

void WaveformRecordPanel::setRecordingGauge(int ms) {
    // QProgressBar ignores values outside its range, so without the clamp a late report of 3520
    // would leave the gauge short of full; it is shown as 3500.
    sGauge1->setValue(qBound(0, ms, kMaxRecordingMs));
}

void WaveformRecordPanel::recordingFinished(int result) {
    // Any other result leaves the player's sound and both strips as they are.
    if (result != 0) return;
    // The recording replaces the model as the player's sound, so it must be loaded before the
    // analysis is requested.
    player_.loadSoundFromRecordingSession(Player::Pronunciation, recorder());
    player_.analyzeWaveform(Player::Pronunciation, 2);
    player_.requestSoundSilenceDetection(Player::Pronunciation, 1000, 1000);
}

void WaveformRecordPanel::waveformAnalysed(int peaks) {
    // Stored before drawing, since DrawWaveform() centres by it and scoreRecording() passes it on.
    m_nTotalWavePeaks = peaks;
    // The target strip is the one named now, when the analysis ends.
    const QSize size = stripSize(DrawWaveForm_BZ);
    m_hBitmapFull = player_.renderWaveform(Player::Pronunciation, size.width(), size.height());
    DrawWaveform(DrawWaveForm_BZ);
    // Must follow the drawing, because scoreRecording() checks that the lower strip has an image.
    if (!DrawWaveForm_BZ) scoreRecording();
}

void WaveformRecordPanel::DrawWaveform(bool bTotal) {
    // Without peaks there is nothing to draw. A lower strip emptied by recordPressed() then stays
    // empty, so no score is started either.
    if (m_nTotalWavePeaks == 0) return;
    giveWaveColours(1);
    giveWaveColours(3);
    WaveStrip* target = strip(bTotal);
    // No image (a failed render) leaves the strip as it was.
    if (m_hBitmapFull.isNull()) return;
    // Centred by the peak count; a strip narrower than the peaks gets a negative x.
    target->drawImage(m_hBitmapFull,
                      halfRoundedEven(stripSize(bTotal).width() - m_nTotalWavePeaks));
}

void WaveformRecordPanel::clearStrip(bool upper) {
    strip(upper)->clear();
    if (!upper) score_->clear();
}

// ---------------------------------------------------------------------------------------------
// Pronunciation score

void WaveformRecordPanel::setModelSound(const QByteArray& fileBytes) {
    score_->setModelSound(fileBytes);
}

void WaveformRecordPanel::scoreRecording() {
    // Only a finished recording that the lower strip now shows; a model analysis that lands
    // there while recording has nothing to be compared with.
    if (!DrawPanel2->hasImage() || isRecording()) return;
    // The peak count belongs to the same analysis as the image just drawn.
    score_->score(recorder().recordedSound(), m_nTotalWavePeaks);
}

void WaveformRecordPanel::pronunciationResult(quint64 generation,
                                              const PronunciationResult& result) {
    score_->show(generation, result);
}

}  // namespace velaro
