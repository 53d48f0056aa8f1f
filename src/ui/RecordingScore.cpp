// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordingScore.h"

#include "AudioCodec.h"
#include "PronunciationScore.h"
#include "WaveStrip.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace velaro {

// Scores a finished recording against the model sound and shows the outcome as text in a label and
// a mark on the strip. setModelSound() only stores the bytes; score() decodes them when first
// needed, notes how the recording lies on the strip and starts the scorer. The result arrives
// later in show(), which uses those notes to turn milliseconds into strip columns. A model sound
// must be set before score(), which otherwise does nothing.
RecordingScore::RecordingScore(WaveStrip* strip, QWidget* labelParent)
    : QObject(labelParent),
      strip_(strip),
      label_(new QLabel(labelParent)),
      scorer_(new PronunciationScorer(this)) {
    label_->setObjectName(QStringLiteral("scoreLabel"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    label_->setFixedWidth(60);
    label_->setToolTip(QStringLiteral(
        "你的录音与示范发音相比的得分（0～100）；录音波形上标红的一段与示范差别最大"));
    connect(scorer_, &PronunciationScorer::resultReady, this, &RecordingScore::show);
}

void RecordingScore::clear() {
    scorer_->cancel();
    label_->clear();
    label_->setStyleSheet(QString());
    strip_->clearMark();
}

void RecordingScore::setModelSound(const QByteArray& fileBytes) {
    // Setting the same bytes again keeps the decoded sound and the score on display.
    if (fileBytes == modelBytes_) return;
    modelBytes_ = fileBytes;
    model_ = PcmAudio{};
    modelDecoded_ = false;
    clear();
}

void RecordingScore::score(const PcmAudio& recording, int columns) {
    if (recording.isEmpty() || modelBytes_.isEmpty()) return;
    if (!modelDecoded_) {
        // Decoded once per model sound, when its first recording is scored (a short clip).
        model_ = decodeAudio(modelBytes_).value_or(PcmAudio{});
        // Set even when decoding failed, so a bad sound is not decoded again for every recording.
        modelDecoded_ = true;
    }
    if (model_.isEmpty()) return;
    scoredMs_ = recording.durationMs();
    scoredX_ = strip_->imageX();
    // Capped at the image's width, so the mark cannot run past the wave.
    scoredColumns_ = std::min(columns, strip_->image().width());
    strip_->clearMark();
    label_->setStyleSheet(QString());
    label_->setText(QStringLiteral("评分中…"));
    scorer_->compare(model_, recording);
}

void RecordingScore::show(quint64 generation, const PronunciationResult& result) {
    if (generation != scorer_->generation()) return;  // an older request's
    if (result.hint == PronunciationResult::Hint::Cancelled) return;
    if (result.hint == PronunciationResult::Hint::NoModel) {
        label_->clear();
        return;
    }
    strip_->clearMark();
    if (!result.hasScore()) {
        label_->setStyleSheet(QStringLiteral("color: #b04000;"));
        label_->setText(result.verdict);
        return;
    }
    const char* colour = result.score >= kGoodScore    ? "#107020"
                         : result.score >= kCloseScore ? "#a06000"
                                                       : "#b02010";
    label_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    // The verdict is escaped because this text is markup.
    label_->setText(QStringLiteral("<span style='font-size:18px; font-weight:bold'>%1</span>"
                                   "<br>%2")
                        .arg(result.score)
                        .arg(result.verdict.toHtmlEscaped()));
    // Also keeps the division by scoredMs_ below from dividing by zero.
    if (scoredMs_ > 0 && scoredColumns_ > 0 && result.differEndMs > result.differStartMs) {
        // For 2000 ms over 200 columns at offset 10, a stretch from 500 to 510 ms gives columns 60
        // and 61, and the end is then widened to 62.
        const auto column = [this](double ms) {
            return scoredX_ +
                   int(std::lround(std::clamp(ms / scoredMs_, 0.0, 1.0) * scoredColumns_));
        };
        const int from = column(result.differStartMs);
        const int to = std::max(column(result.differEndMs), from + 2);  // never too thin to see
        strip_->setMark(from, to);
    }
}

}  // namespace velaro
