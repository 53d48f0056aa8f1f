// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the navigation opens besides the study pages: the secondary windows (mini word strip,
// MP3 export, settings, statistics) shown over the main window's work area, the help viewer, the
// About box and the contact addresses (web site, mail, messenger, feedback mail).
#pragma once

#include "ContactLinks.h"
#include "SecondaryWindows.h"

#include <QPointer>

class QWidget;

namespace velaro {

class AppContext;
class HelpViewer;

// Centres a window, its frame included, on the screen it stands on.
void centreOnItsScreen(QWidget* window);

class ShellWindows {
public:
    // mainWindow hides while the mini strip stands in for it. The statistics window is made
    // afresh by statistics at each showing.
    ShellWindows(AppContext& ctx, QWidget* mainWindow, SecondaryWindows::Factory statistics);
    // What the windows centre over.
    void setWorkArea(QWidget* workArea) { workArea_ = workArea; }

    void centreOverWorkArea(QWidget* window) const;
    // The mini strip at the top of the screen, the main window hidden.
    void showMini();
    // A registered window (MP3 export, settings), modal, centred over the work area; nothing
    // when it is missing or unfinished.
    void showCentred(QWidget* window);
    void showStatistics();
    void showHelp();
    // The splash window shown again, modal, for its 4000 ms.
    void showAbout();
    // 0 the web site, 1 the mail address, 2 the messenger.
    void openContact(int which);
    void sendFeedback();

    void setAboutWindow(QWidget* about) { about_ = about; }
    const ContactLinks& contactLinks() const { return contact_; }
    HelpViewer* helpViewer() const { return helpViewer_; }

private:
    AppContext& ctx;
    QWidget* mainWindow_;
    QWidget* workArea_ = nullptr;
    SecondaryWindows::Factory statistics_;
    ContactLinks contact_;
    QPointer<QWidget> about_;
    HelpViewer* helpViewer_ = nullptr;
};

}  // namespace velaro
