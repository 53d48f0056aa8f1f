// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shows a judged answer against the right word with the places that differ marked (an accent,
// a capital, a wrong, missing or extra letter), in the skin's colours, and reads the same
// judgement out to a screen reader.
#pragma once

#include "AnswerMarks.h"

#include <QColor>
#include <QLabel>

namespace velaro {

class Skin;

struct MarkColours {
    QColor text;   // places that are right
    QColor wrong;  // wrong and extra letters, and the gap of a missing one
    QColor slip;   // accent and case slips
    QColor right;  // the right word's letters at the places to learn
    static MarkColours fromSkin(const Skin& skin);
    // Right and wrong keep their green and red under every tint (a hue offset must not turn
    // wrong into right); slips take the tinted accent.
    static QColor rightColour() { return QColor(0x1E, 0x8C, 0x3A); }
    static QColor wrongColour() { return QColor(0xC6, 0x28, 0x28); }
};

// Two lines of rich text: the typed answer with its faults marked, then the right word with the
// places to learn marked. Ready for a QLabel in Qt::RichText.
QString markedAnswerHtml(const QList<MarkedChar>& marks, const MarkColours& colours);
// The same judgement in words, for the screen reader and the tooltip: "第2个字母 a 应为
// ã（重音）…".
QString describeMarks(const QList<MarkedChar>& marks);

class MarkedAnswerLabel : public QLabel {
    Q_OBJECT
public:
    // The skin gives the colours, taken afresh at each showing (the tint may change meanwhile).
    explicit MarkedAnswerLabel(const Skin& skin, QWidget* parent = nullptr);

    // Marks typed against right and shows them. acceptedDespiteAccents (the answer counted as
    // right because accents were ignored) adds a line that asks the learner to note them.
    void showAnswer(const QString& typed, const QString& right,
                    bool acceptedDespiteAccents = false);
    void clearAnswer();
    const QList<MarkedChar>& marks() const { return marks_; }

private:
    const Skin& skin_;
    QList<MarkedChar> marks_;
};

}  // namespace velaro
