// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Typing Portuguese without dead keys: a bar of accented letters under an answer box that
// inserts at the box's cursor and hands the focus back, and Alt+letter on the box, which turns
// the letter before the cursor into its next accented form (a → á → à → â → ã → a).
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace velaro {

// The accented forms of a base letter, the plain letter first ("aáàâã"); empty for a letter
// that has none. Capitals give the capital forms.
QString accentForms(QChar letter);
// The form that follows c in its letter's cycle (back to the plain letter after the last); c
// itself when it belongs to no cycle.
QChar nextAccentForm(QChar c);

// Installs Alt+letter cycling on a line edit: with the cursor after a form of that letter the
// form moves on, otherwise the first accented form is inserted (Alt+Shift for a capital). The
// object lives as long as the line edit.
class AccentCycler : public QObject {
    Q_OBJECT
public:
    explicit AccentCycler(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
};

class AccentBar : public QWidget {
    Q_OBJECT
public:
    // The letters of the bar, in order.
    static QString letters() { return QStringLiteral("áàâãçéêíóôõú"); }

    explicit AccentBar(QWidget* parent = nullptr);

    // The box the buttons write into; also gets Alt+letter cycling. One box at a time.
    void attach(QLineEdit* edit);
    QLineEdit* edit() const;

    // Capitals toggle (also Shift held while clicking a letter).
    bool capitals() const;
    void setCapitals(bool on);

    QList<QToolButton*> letterButtons() const { return buttons_; }
    QToolButton* capitalsButton() const { return capsButton_; }

signals:
    // After a letter went into the box.
    void inserted(QChar letter);

private:
    void insertLetter(int index);
    void showCase();

    QPointer<QLineEdit> edit_;
    QList<QToolButton*> buttons_;
    QToolButton* capsButton_ = nullptr;
};

}  // namespace velaro
