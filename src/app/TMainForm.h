// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window assembles the shell: the work area with the home panel or the one study page,
// the navigation bar, the status bar and the popup menus, each a widget of its own; it connects
// what they report to the page switch, the secondary windows and the help. It is the pages'
// StudyHost.

#pragma once

#include "AppContext.h"
#include "HomePanel.h"
#include "MainMenus.h"
#include "MainStatusBar.h"
#include "NavigationBar.h"
#include "PageSwitch.h"
#include "ShellWindows.h"
#include "StudyFrame.h"
#include "StudyHost.h"

#include <QAction>
#include <QMainWindow>
#include <QPointer>

namespace velaro {

class PageRegistry;
class Timer;

class TMainForm : public QMainWindow, public StudyHost {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate (caption, Old_Time, Hint_TS). The statistics window
    // is made afresh by statistics at each showing (none when it is not set).
    TMainForm(AppContext& ctx, const PageRegistry& pages, SecondaryWindows::Factory statistics = {},
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // --- StudyHost
    void PlaySound(const QString& SoundCode, float Tempo, bool Mute) override;
    bool PlayPromptSound(const QString& fileName) override;
    void popupLessonMenu(const QPoint& globalPos) override { Menus->popupLessonMenu(globalPos); }
    void rebuildLessonMenu() override { InitLesson_Menu(); }
    void stopFullScreenPlayIfShowing() override {
        if (ctx.windows().FullScreenForm && ctx.windows().FullScreenForm->isVisible())
            Menus->StopPlayItem->trigger();
    }
    FullScreenDisplay* fullScreen() override {
        QWidget* w = ctx.windows().FullScreenForm;
        return AppContext::isUsable(w) ? dynamic_cast<FullScreenDisplay*>(w) : nullptr;
    }
    void popupFullScreenMenu(const QPoint& globalPos) override {
        Menus->popupFullScreenMenu(globalPos);
    }
    void fullScreenMenuFollowAutoPlay() override { Menus->followAutoPlay(ctx.AutoPlaying); }
    QWidget* mainWindow() override { return this; }
    void centreOverWorkArea(QWidget* window) const override { windows_.centreOverWorkArea(window); }

    // --- pages
    // Opens a page of the navigation (the current one goes first); nothing when the page class
    // is not registered.
    void openStudyPage(const QString& pageClass);
    // Places, shows and initialises the new StudyPage.
    void UpdateFrame();
    // Ends a study page (see PageSwitch::close).
    void MyFreeAndNil(QPointer<StudyFrame>& page) { pageSwitch_.close(page); }
    // Saves the open page's unfinished drill now, the page staying open (the desktop session is
    // about to end).
    void saveUnfinishedWorkNow() { pageSwitch_.saveNow(); }
    // The system ends the program (a termination signal, the desktop session ending): what a
    // confirmed close saves is saved and the window closes, without the question. False once the
    // window has closed for good (nothing left to end).
    bool endSession();
    // Places the study page in the work area (also on every resize of the work area).
    void placeStudyPage();
    QWidget* workArea() const { return WorkAreaPan; }

    // --- lesson selector: the live page's picker fills the lesson menu and takes its picks
    void InitLesson_Menu();
    void ChangeSkinColor(int SkinColor);

    // --- home page and help group
    void FirstPage_SpeedButtonClick();
    void showHelp() { windows_.showHelp(); }
    void showAbout() { windows_.showAbout(); }
    void openHomePage() { windows_.openContact(0); }
    void sendFeedback() { windows_.sendFeedback(); }
    const ContactLinks& contactLinks() const { return windows_.contactLinks(); }
    HelpViewer* helpViewer() const { return windows_.helpViewer(); }
    // The splash window, shown again as the About box.
    void setAboutWindow(QWidget* about) { windows_.setAboutWindow(about); }
    // Shows how many words are due for review now beside 单词复习 (also after a due review).
    void updateDueCount();

    // Parts of the window (named as the program's maintainers know them).
    QWidget* WorkAreaPan = nullptr;
    HomePanel* MainPan = nullptr;
    NavigationBar* sFrameLookBar1 = nullptr;
    MainStatusBar* sStatusBar1 = nullptr;
    MainMenus* Menus = nullptr;
    Timer* FirstPageTS_Timer = nullptr;
    Timer* Timer1 = nullptr;

    // Fields.
    bool FirstPage_BZ = false;
    bool FirstPageOnlyOne = false;

signals:
    // The learner confirmed quitting; the window has closed.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormHide();
    void connectMenus();
    void navButtonClicked(const NavButtonEntry& entry);
    bool navEntryAvailable(const NavButtonEntry& entry) const;
    void FirstPageTS_TimerTimer();
    void Timer1Timer();
    void skinButtonClick(int value);
    void recordWindowState();

    AppContext& ctx;
    PageSwitch pageSwitch_;
    ShellWindows windows_;

    bool formShown_ = false;
    bool sessionEnding_ = false;
    bool closedForGood_ = false;
};

}  // namespace velaro
