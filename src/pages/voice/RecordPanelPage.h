// The alphabet and phonetic-symbol pages both hand the splash window's waveform and recorder
// events to their recording panel.
#pragma once

#include "StudyFrame.h"

namespace velaro {

class RecordPanel;

class RecordPanelPage : public PronunciationPage {
public:
    void setTotalWavePeaks(int peaks) override;
    bool drawWaveFormUpper() const override;
    QSize waveStripSize(bool upper) const override;
    void setFullWaveform(const QImage& image, bool upper) override;
    void setRecordingGauge(int ms) override;

    RecordPanel* recordPanel = nullptr;
};

}  // namespace velaro
