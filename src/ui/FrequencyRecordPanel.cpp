// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FrequencyRecordPanel.h"

#include "AudioRecorder.h"
#include "PageKit.h"
#include "Skin.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velaro {

// Adds a spectrum strip to the base panel's row and keeps the recorder drawing into it. The three
// overrides prepareView(), skinChanged() and playbackComing() all end in attachSpectrum(), which
// hands over the strip with the skin's current colours.
FrequencyRecordPanel::FrequencyRecordPanel(ButtonNames names, AudioRecorder& recorder,
                                           Dialogs& dialogs, const Skin& skin, QWidget* parent)
    : RecordPanel(names, recorder, dialogs, skin, parent) {
    sPanel_SpectrumDisp = named(new QFrame(this), "sPanel_SpectrumDisp");
    sPanel_SpectrumDisp->setFrameShape(QFrame::Box);
    sPanel_SpectrumDisp->setToolTip(QStringLiteral("录音或试听时显示声音的频谱"));
    addStrip(sPanel_SpectrumDisp, Qt::AlignVCenter);
    // Called during construction, so this class's version runs even if a subclass overrides it.
    setStripSize(QSize(275, 25));
}

FrequencyRecordPanel::~FrequencyRecordPanel() {
    // Child widgets are deleted after this body, so the recorder lets go while the strip still
    // exists. The recorder must therefore outlive the panel.
    recorder().detachSpectrum();
}

void FrequencyRecordPanel::setStripSize(QSize size) {
    sPanel_SpectrumDisp->setFixedSize(size);
}

void FrequencyRecordPanel::placeStripAboveButtons() {
    QHBoxLayout* panelRow = row();
    QVBoxLayout* buttons = buttonColumn();
    // Read before the removal, as indexOf() gives -1 afterwards and insertLayout() would then
    // append at the row's end.
    const int at = panelRow->indexOf(sPanel_SpectrumDisp);
    panelRow->removeWidget(sPanel_SpectrumDisp);
    // Leaving a layout neither deletes nor hides the buttons; they are placed again below.
    buttons->removeWidget(recordButton());
    buttons->removeWidget(listenButton());
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->addStretch(1);
    column->addWidget(sPanel_SpectrumDisp, 0, Qt::AlignHCenter);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(8);
    pair->addStretch(1);
    pair->addWidget(recordButton());
    pair->addWidget(listenButton());
    pair->addStretch(1);
    column->addLayout(pair);
    column->addStretch(1);
    panelRow->insertLayout(at, column);
}

void FrequencyRecordPanel::prepareView() {
    attachSpectrum();
}

void FrequencyRecordPanel::skinChanged() {
    attachSpectrum();
}

void FrequencyRecordPanel::playbackComing() {
    attachSpectrum();
}

void FrequencyRecordPanel::discardRecording() {
    // Stopping comes first so that the discard also covers what the running capture recorded.
    if (stopShown()) stopRecorder();
    recorder().discardRecordedSound();
}

void FrequencyRecordPanel::attachSpectrum() {
    recorder().attachSpectrum(sPanel_SpectrumDisp, skin().windowColor(), skin().borderColor(),
                              skin().shadowColor());
}

}  // namespace velaro
