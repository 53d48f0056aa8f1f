// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The home page of the main window: the title, the five buttons that lead to the study pages
// (from the navigation table), the number of words due beside 单词复习 and the contact area. It
// only shows and reports clicks; the main window decides what they do.
#pragma once

#include <QFrame>
#include <functional>

class QLabel;
class QToolButton;

namespace velaro {

class ContactLinks;
class ShadowLabel;
struct NavButtonEntry;

class HomePanel : public QFrame {
    Q_OBJECT
public:
    explicit HomePanel(QWidget* parent);

    // The home button of a navigation entry's number (1..5); null for any other number.
    QToolButton* homeButton(int home) const;
    // Enables each home button as the entry it leads to is available.
    void enableButtons(const std::function<bool(const NavButtonEntry&)>& available);
    // The badge beside 单词复习: the due words and listening contrasts, hidden when there are
    // none.
    void showDueCount(int words, int contrasts);
    void showContacts(const ContactLinks& contact);
    void setTitleShadow(const QColor& colour);

    // Controls (named as the program's maintainers know them).
    ShadowLabel* TitleLab = nullptr;
    QToolButton* Main_SpeedButton_01 = nullptr;
    QLabel* DueCountLabel = nullptr;
    QToolButton* Main_SpeedButton_02 = nullptr;
    QToolButton* Main_SpeedButton_03 = nullptr;
    QToolButton* Main_SpeedButton_04 = nullptr;
    QToolButton* Main_SpeedButton_05 = nullptr;

signals:
    void homeButtonClicked(const velaro::NavButtonEntry& entry);
    // 0 the web site, 1 the mail address, 2 the messenger.
    void contactClicked(int which);

private:
    QLabel* contactLabels_[3] = {};
};

}  // namespace velaro
