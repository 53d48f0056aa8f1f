// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's navigation bar (sFrameLookBar1): its groups and buttons from the navigation
// table, each button enabled as what it opens is available, and the way a home button leads
// here (its group opened, then its bar button clicked 100 ms later, as the learner's click would).
// It reports the entry the learner chose; the main window acts on it.
#pragma once

#include "LookBar.h"
#include "Navigation.h"

#include <functional>

namespace velaro {

class AppContext;
class Timer;

class NavigationBar : public LookBar {
    Q_OBJECT
public:
    using Availability = std::function<bool(const NavButtonEntry&)>;
    NavigationBar(AppContext& ctx, Availability available, QWidget* parent);

    // A home button was clicked: its group opens and its bar button is clicked.
    void followHomeButton(const NavButtonEntry& entry);
    // Shows the page-opening buttons of the open group released.
    void releasePageButtons();

    // The home button number being followed (0 none) and the timer of the click that follows.
    int ButtonClickFrame_BZ = 0;
    Timer* ButtonClickTimer = nullptr;

signals:
    void entryClicked(const velaro::NavButtonEntry& entry);

private:
    QWidget* createBarPage(NavGroup group, QWidget* parent);
    void pageCreated(int group, QWidget* page);
    void ButtonClickTimerTimer();

    AppContext& ctx;
    Availability available_;
};

}  // namespace velaro
