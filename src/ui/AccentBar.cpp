// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccentBar.h"

#include "AnswerMarks.h"
#include "PageKit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace velaro {

namespace {

// The Portuguese forms of each vowel and of c, plain letter first.
const QString kCycles[] = {
    QStringLiteral("aáàâã"), QStringLiteral("eéê"), QStringLiteral("ií"),
    QStringLiteral("oóôõ"),  QStringLiteral("uú"),  QStringLiteral("cç"),
};

}  // namespace

// Only the first, plain letter of each cycle is compared, so 'C' gives "CÇ", while an accented
// letter such as 'á' matches no cycle and gives an empty string. The comparison is made in lower
// case and the whole cycle is capitalised afterwards.
QString accentForms(QChar letter) {
    const bool upper = letter.isUpper();
    const QChar lower = letter.toLower();
    for (const QString& cycle : kCycles) {
        if (cycle.at(0) == lower) return upper ? cycle.toUpper() : cycle;
    }
    return QString();
}

// Unlike accentForms, this searches the whole cycle, so an accented letter is found as well. The
// remainder wraps the last form to the first: 'ã' is at index 4 of 5, (4 + 1) % 5 is 0, and the
// result is 'a'.
QChar nextAccentForm(QChar c) {
    const bool upper = c.isUpper();
    const QChar lower = c.toLower();
    for (const QString& cycle : kCycles) {
        const qsizetype at = cycle.indexOf(lower);
        if (at < 0) continue;
        const QChar next = cycle.at((at + 1) % cycle.size());
        return upper ? next.toUpper() : next;
    }
    return c;
}

// The line edit is both the watched object and the parent, so edit_ can be a plain pointer: the
// cycler is deleted along with the box it points to.
AccentCycler::AccentCycler(QLineEdit* edit) : QObject(edit), edit_(edit) {
    edit->installEventFilter(this);
}

bool AccentCycler::eventFilter(QObject* watched, QEvent* event) {
    // Returning false passes the event on to the line edit, so ordinary typing is untouched.
    if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    // This range check keeps the arithmetic below within 'a' to 'z'; Key_C, two after Key_A,
    // becomes 'c'.
    if (key->key() < Qt::Key_A || key->key() > Qt::Key_Z) return false;
    const QChar plain = QChar(u'a' + (key->key() - Qt::Key_A));
    const QString forms = accentForms(plain);
    // Letters without accented forms, such as Alt+B, are left to the line edit.
    if (forms.isEmpty()) return false;
    if (edit_->isReadOnly()) return true;

    const int cursor = edit_->cursorPosition();
    const QString text = edit_->text();
    // A null character stands for "no letter to change": at position 0 there is nothing to read,
    // and with a selection the insert below has to replace the selected text instead.
    const QChar before = cursor > 0 && !edit_->hasSelectedText() ? text.at(cursor - 1) : QChar();
    // The letter before the cursor must belong to the cycle of the pressed key. After "voce",
    // Alt+E turns the e into é and a second press gives ê, whereas Alt+A inserts á after the word.
    if (!before.isNull() && forms.contains(before.toLower())) {
        // Turn the letter before the cursor into its next form, keeping its case.
        edit_->setSelection(cursor - 1, 1);
        // Inserting over the one-character selection replaces it and leaves the cursor just after
        // the new form, so the next press finds that form and moves it on.
        edit_->insert(QString(nextAccentForm(before)));
    } else {
        // Index 0 is the plain letter, which normal typing already gives. Index 1 exists because
        // every cycle has at least two characters.
        const QChar first = forms.at(1);
        edit_->insert(QString((mods & Qt::ShiftModifier) ? first.toUpper() : first));
    }
    return true;
}

AccentBar::AccentBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AccentBar"));
    setAccessibleName(QStringLiteral("重音字母栏"));
    setAccessibleDescription(
        QStringLiteral("点击字母插入到答案框的光标处；在答案框里按 Alt+字母 轮换重音"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const QString all = letters();
    // The position in letters() ties everything together: button i shows, and inserts, letter i,
    // so buttons_ must keep the same order.
    for (int i = 0; i < all.size(); ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("AccentButton%1").arg(i + 1));
        b->setFixedSize(30, 30);
        b->setFont(pixelFont(QStringLiteral("DejaVu Sans"), 17));
        // The bar is a mouse aid: the keyboard has Alt+letter, so the focus stays in the box.
        b->setFocusPolicy(Qt::NoFocus);
        // The index is captured rather than the character, because the case is decided at the
        // moment of the click.
        connect(b, &QToolButton::clicked, this, [this, i] { insertLetter(i); });
        buttons_.append(b);
        row->addWidget(b);
    }
    row->addSpacing(6);
    capsButton_ = named(new QToolButton(this), "AccentCapsButton");
    capsButton_->setText(QStringLiteral("大写"));
    capsButton_->setCheckable(true);
    capsButton_->setFixedSize(44, 30);
    capsButton_->setFocusPolicy(Qt::NoFocus);
    capsButton_->setToolTip(QStringLiteral("切换大写重音字母（点击字母时按住 Shift 也可以）"));
    capsButton_->setAccessibleName(QStringLiteral("大写重音字母"));
    connect(capsButton_, &QToolButton::toggled, this, [this] { showCase(); });
    row->addWidget(capsButton_);
    row->addStretch(1);
    // The buttons have no text until this call. It has to come after capsButton_ is created, since
    // showCase reads its checked state.
    showCase();
}

// A box that was attached earlier keeps its cycler as a direct child, so switching from one box to
// another and back finds it and does not install a second one. A null edit detaches the bar.
void AccentBar::attach(QLineEdit* edit) {
    if (edit_ == edit) return;
    edit_ = edit;
    if (edit && !edit->findChild<AccentCycler*>(QString(), Qt::FindDirectChildrenOnly))
        new AccentCycler(edit);
}

QLineEdit* AccentBar::edit() const {
    return edit_.data();
}

bool AccentBar::capitals() const {
    return capsButton_->isChecked();
}

// Changing the checked state emits toggled, which relabels the buttons through showCase; setting
// the current state again does nothing.
void AccentBar::setCapitals(bool on) {
    capsButton_->setChecked(on);
}

void AccentBar::showCase() {
    const QString all = letters();
    const bool upper = capitals();
    for (int i = 0; i < buttons_.size(); ++i) {
        const QChar c = upper ? all.at(i).toUpper() : all.at(i);
        const QChar base = baseLetter(c);
        buttons_[i]->setText(QString(c));
        buttons_[i]->setToolTip(
            QStringLiteral("插入 %1（在答案框里按 Alt+%2 轮换）").arg(c).arg(base.toUpper()));
        buttons_[i]->setAccessibleName(QStringLiteral("插入字母 %1").arg(c));
    }
}

// edit_ becomes null by itself when the box is destroyed, and a click then does nothing.
void AccentBar::insertLetter(int index) {
    if (!edit_ || index < 0 || index >= buttons_.size()) return;
    // Shift inverts the toggle instead of adding to it: either one alone gives a capital, both
    // together give a small letter.
    const bool upper = capitals() != bool(QApplication::keyboardModifiers() & Qt::ShiftModifier);
    const QChar c = upper ? letters().at(index).toUpper() : letters().at(index);
    if (!edit_->isReadOnly() && edit_->isEnabled()) {
        edit_->insert(QString(c));
        emit inserted(c);
    }
    // The focus goes to the box even when it is read-only or disabled and nothing was inserted, so
    // it also returns after the learner had moved elsewhere.
    edit_->setFocus(Qt::OtherFocusReason);
}

}  // namespace velaro
