// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The typed answer of a drill (spelling, dictation): the picture of the last judgement above the
// answer box, the accent bar beneath it, and the label that shows a judged answer marked against
// the word. Return or Enter in the box asks for the judgement and goes no further, so that the
// page's keys never act while the learner types.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPixmap;

namespace velaro {

class AccentBar;
class MarkedAnswerLabel;
class Skin;

class AnswerColumn : public QWidget {
    Q_OBJECT
public:
    // What the box says to the learner and to a screen reader; each drill words it its own way.
    struct Texts {
        QString placeholder;
        QString toolTip;  // empty: none
        QString accessibleName;
    };

    // prefix starts the objectNames of the column, its accent bar and its marked answer ("PX_"
    // gives PX_AnswerColumn, PX_AccentBar, PX_MarkedAnswer); the picture is Image2 and the box
    // sEdit1 in every drill. The skin colours the marked answer.
    AnswerColumn(const Skin& skin, const QString& prefix, const Texts& texts,
                 QWidget* parent = nullptr);

    QLabel* image() const { return image_; }
    QLineEdit* edit() const { return edit_; }
    AccentBar* accentBar() const { return accentBar_; }
    // Made here but laid out by the drill, next to where it reveals the word.
    MarkedAnswerLabel* markedAnswer() const { return marked_; }

    // The picture of a judgement (right or wrong).
    // The mark of a judged answer, shown at the one size of both drills (kMarkSize square).
    void showMark(const QPixmap& mark);
    static constexpr int kMarkSize = 38;
    // A wrong answer, or one let through only because accents are ignored, is shown marked
    // against the word; a plainly right one clears what an earlier answer left.
    void showVerdict(const QString& typed, const QString& word, bool right, bool forgiven);
    // Empties the box, the picture and the marked answer.
    void clear();

signals:
    // Return or Enter was pressed in the box (the key goes no further).
    void submitted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* image_ = nullptr;
    QLineEdit* edit_ = nullptr;
    AccentBar* accentBar_ = nullptr;
    MarkedAnswerLabel* marked_ = nullptr;
};

}  // namespace velaro
