// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recording panel of the read-after mode, the follow-reading and the minimal-pairs pages:
// one strip (sPanel_SpectrumDisp) that shows the recorder's live spectrum while it records or
// plays back; no length limit. A move to another item discards the recording. GUI thread only.
#pragma once

#include "RecordPanel.h"

namespace velaro {

class FrequencyRecordPanel : public RecordPanel {
    Q_OBJECT
public:
    FrequencyRecordPanel(ButtonNames names, AudioRecorder& recorder, Dialogs& dialogs,
                         const Skin& skin, QWidget* parent);
    ~FrequencyRecordPanel() override;

    void setStripSize(QSize size) override;
    // The strip stands above the record and listen buttons, which then sit side by side (the
    // bottom bars of the follow-reading page and the read-after mode).
    void placeStripAboveButtons();
    void skinChanged() override;
    // The page moves to another item: a capture still running ends and the recording the
    // recorder holds is discarded, so nothing of it is carried over to the next item.
    void discardRecording();

    // The panel that hosts the recorder's live spectrum view.
    QFrame* spectrumDisplay() const { return sPanel_SpectrumDisp; }

protected:
    void prepareView() override;
    void playbackComing() override;

private:
    // Attaches the recorder's spectrum view to the strip, in the skin's colours.
    void attachSpectrum();

    QFrame* sPanel_SpectrumDisp = nullptr;
};

}  // namespace velaro
