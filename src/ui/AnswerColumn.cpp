// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnswerColumn.h"

#include "AccentBar.h"
#include "MarkedAnswer.h"
#include "PageKit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velaro {

// Lays out the input side of a typed drill and leaves the judging to whoever receives submitted().
// The key filter on the box emits that signal; the receiver reads edit(), then reports back
// through showMark() and showVerdict(), and clear() wipes the result and the text together.
AnswerColumn::AnswerColumn(const Skin& skin, const QString& prefix, const Texts& texts,
                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(prefix + QStringLiteral("AnswerColumn"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    image_ = named(new QLabel(this), "Image2");
    edit_ = named(new QLineEdit(this), "sEdit1");
    edit_->setFont(pixelFont(QStringLiteral("BatangChe"), 29));
    if (!texts.toolTip.isEmpty()) edit_->setToolTip(texts.toolTip);
    edit_->setPlaceholderText(texts.placeholder);
    // With a name set here, nameControlsFromCaptions() skips the box instead of naming it after
    // its tool tip.
    edit_->setAccessibleName(texts.accessibleName);
    // Installed before the bar's Alt+letter cycling, which therefore sees each key first.
    edit_->installEventFilter(this);
    accentBar_ = new AccentBar(this);
    accentBar_->setObjectName(prefix + QStringLiteral("AccentBar"));
    accentBar_->attach(edit_);
    column->addWidget(image_);
    column->addWidget(edit_);
    column->addWidget(accentBar_);

    // Kept out of this column's layout; a layout in another widget that takes it also reparents it
    // there.
    marked_ = new MarkedAnswerLabel(skin, this);
    marked_->setObjectName(prefix + QStringLiteral("MarkedAnswer"));
    marked_->setAlignment(Qt::AlignCenter);
    marked_->setFont(pixelFont(QStringLiteral("BatangChe"), 22));
}

bool AnswerColumn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit submitted();
            // Swallowing the press means QLineEdit's own returnPressed does not fire.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AnswerColumn::showMark(const QPixmap& mark) {
    const QSize size(kMarkSize, kMarkSize);
    // The aspect ratio is kept, so a 76x38 mark comes out 38x19, not square.
    image_->setPixmap(mark.size() == size
                          ? mark
                          : mark.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void AnswerColumn::showVerdict(const QString& typed, const QString& word, bool right,
                               bool forgiven) {
    if (!right || forgiven)
        marked_->showAnswer(typed, word, forgiven);
    else
        marked_->clearAnswer();
}

void AnswerColumn::clear() {
    image_->clear();
    // Emits textChanged if the box held text, while the marked answer is still showing.
    edit_->clear();
    marked_->clearAnswer();
}

}  // namespace velaro
