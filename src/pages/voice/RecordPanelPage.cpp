#include "RecordPanelPage.h"

#include "RecordPanel.h"

namespace velaro {

void RecordPanelPage::setTotalWavePeaks(int peaks) {
    recordPanel->m_nTotalWavePeaks = peaks;
}

bool RecordPanelPage::drawWaveFormUpper() const {
    return recordPanel->DrawWaveForm_BZ;
}

QSize RecordPanelPage::waveStripSize(bool upper) const {
    return recordPanel->stripSize(upper);
}

void RecordPanelPage::setFullWaveform(const QImage& image, bool upper) {
    recordPanel->setFullWaveform(image, upper);
}

void RecordPanelPage::setRecordingGauge(int ms) {
    recordPanel->setRecordingGauge(ms);
}

}  // namespace velaro
