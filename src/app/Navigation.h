// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one table that says what the navigation offers: the groups of the navigation bar, the
// buttons of each group with what they open (a study page by class, a secondary window or a help
// action), and the home page's buttons that lead to them. The home page, the navigation bar, the
// enabled state of every button and the page factory all read it.
#pragma once

#include "LookBar.h"
#include "PaintedIcons.h"

#include <QPoint>
#include <QString>
#include <span>

namespace velaro {

enum class NavGroup : int { Pronunciation = 0, WordsTexts, VoiceGrammar, Settings, Help };

// What a bar button does.
enum class NavAction {
    OpenPage,  // creates the study page of pageClass
    MiniWindow,
    Mp3Window,
    SetupWindow,
    StatisticsWindow,
    Help,
    About,
    HomePage,
    Feedback,
};

struct NavGroupEntry {
    NavGroup group;
    const char* title;
    Glyph glyph;
    const char* pageName;  // objectName of the group's bar page
    bool stayDown;         // the last pressed button stays down
    int buttonHeight;
};

struct NavButtonEntry {
    NavGroup group;
    const char* barButton;  // objectName of the bar button
    const char* caption;
    Glyph glyph;
    NavAction action;
    const char* pageClass;  // OpenPage only
    // The home page's button that leads here: its number (ButtonClickFrame_BZ 1..5, 0 none),
    // name and place.
    int home = 0;
    const char* homeButton = nullptr;
    QPoint homePos = {};
};

std::span<const NavGroupEntry> navGroups();
// In the order the buttons stand in their groups.
std::span<const NavButtonEntry> navButtons();
const NavGroupEntry& navGroup(NavGroup group);
// The entry of a home button number; null for an unknown number.
const NavButtonEntry* homeEntry(int home);
// The entry that opens a page class; null when no button does.
const NavButtonEntry* pageEntry(const QString& pageClass);

// A page of the navigation bar built from the table: its group's buttons, top to bottom.
class NavBarPage : public BarPage {
    Q_OBJECT
public:
    NavBarPage(NavGroup group, QWidget* parent);
    NavGroup group() const { return group_; }
    // The button of a table entry; null when it is not on this page.
    QToolButton* button(const QString& barButton) const;
    // Shows the page-opening buttons released (none down).
    void releasePageButtons();

private:
    NavGroup group_;
};

}  // namespace velaro
