// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: the work area with the home page or the one study page, the navigation bar,
// the status bar with the tints, the clock and the home button. It creates, places and destroys
// the study pages (through the progress store when they leave unfinished work) and owns the
// lesson menu and the full-screen menu. It is the pages' StudyHost; sound, progress and contact
// links are services of their own that it hands on.
#pragma once

#include "AppContext.h"
#include "ContactLinks.h"
#include "Navigation.h"
#include "ProgressStore.h"
#include "SoundService.h"
#include "StudyFrame.h"
#include "StudyHost.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace velaro {

class HelpViewer;
class LookBar;
class PageRegistry;
class Query;
class ShadowLabel;
class Timer;

class TMainForm : public QMainWindow, public StudyHost {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate (binds the databases, caption, Old_Time, Hint_TS).
    TMainForm(AppContext& ctx, const PageRegistry& pages, QWidget* parent = nullptr);
    ~TMainForm() override;

    // --- StudyHost
    void PlaySound(const QString& SoundCode, float Tempo, bool Mute) override;
    bool PlayPromptSound(const QString& fileName) override;
    void popupLessonMenu(const QPoint& globalPos) override;
    void rebuildLessonMenu() override { InitLesson_Menu(); }
    // Stops the automatic play of the full-screen window when it is showing (its 停止播放 entry).
    void stopFullScreenPlayIfShowing() override;
    FullScreenDisplay* fullScreen() override;
    void popupFullScreenMenu(const QPoint& globalPos) override;
    void fullScreenMenuFollowAutoPlay() override;
    ProgressStore& progress() override { return progress_; }
    QWidget* mainWindow() override { return this; }
    // Centres a window over the work area.
    void centreOverWorkArea(QWidget* window) const override;

    // --- pages
    // Opens a page of the navigation (destroying the current one first); nothing when the page
    // class is not registered.
    void openStudyPage(const QString& pageClass);
    // Places, shows and initialises the new StudyPage.
    void UpdateFrame();
    // Destroys a study page: CurrentModule 0, progress store, the page's sound, Temp swept; the
    // reference is cleared.
    void MyFreeAndNil(QPointer<StudyFrame>& page);
    // Saves the open page's unfinished drill now, the page staying open (the desktop session is
    // about to end).
    void saveUnfinishedWorkNow();
    // The system ends the program (a termination signal, the desktop session ending): what a
    // confirmed close saves is saved and the window closes, without the question. False once the
    // window has closed for good (nothing left to end).
    bool endSession();
    // Places the study page in the work area (also on every resize of the work area).
    void placeStudyPage();
    QWidget* workArea() const;

    // --- lesson selector: the live page's picker fills PopupMenu_Lesson and takes its picks
    void InitLesson_Menu();

    // --- look
    void ChangeSkinColor(int SkinColor);

    // --- home page and help group
    void FirstPage_SpeedButtonClick();
    void showHelp();
    void showAbout();
    void openHomePage();
    void sendFeedback();
    const ContactLinks& contactLinks() const { return contact_; }
    HelpViewer* helpViewer() const { return helpViewer_; }

    // Controls (named as the program's maintainers know them).
    QWidget* WorkAreaPan = nullptr;
    QFrame* MainPan = nullptr;
    ShadowLabel* TitleLab = nullptr;
    QToolButton* Main_SpeedButton_01 = nullptr;
    // The number of words due for review today, at the corner of 单词复习 (hidden when none).
    QLabel* DueCountLabel = nullptr;
    QToolButton* Main_SpeedButton_02 = nullptr;
    QToolButton* Main_SpeedButton_03 = nullptr;
    QToolButton* Main_SpeedButton_04 = nullptr;
    QToolButton* Main_SpeedButton_05 = nullptr;
    LookBar* sFrameLookBar1 = nullptr;
    QWidget* sStatusBar1 = nullptr;
    QLabel* StatusPanels[5] = {};
    QToolButton* sSpeedButton10 = nullptr;
    QToolButton* sSpeedButton11 = nullptr;
    QToolButton* sSpeedButton12 = nullptr;
    QToolButton* sSpeedButton13 = nullptr;
    QToolButton* sSpeedButton14 = nullptr;
    QToolButton* FirstPage_SpeedButton = nullptr;
    QMenu* PopupMenu_Lesson = nullptr;
    QMenu* PopupMenu_FullScreen = nullptr;
    QAction* AutoPlayItem = nullptr;  // 自动播放
    QAction* StopPlayItem = nullptr;  // 停止播放
    QAction* ReturnItem = nullptr;    // 返回(ESC)
    Timer* Timer_JS = nullptr;
    Timer* FirstPageTS_Timer = nullptr;
    Timer* ButtonClickTimer = nullptr;
    Timer* Timer1 = nullptr;

    // Fields.
    qint64 Old_Time = 0;
    bool FirstPage_BZ = false;
    bool FirstPageOnlyOne = false;
    int ButtonClickFrame_BZ = 0;

    // Shows how many words are due for review now beside 单词复习 (also after a due review).
    void updateDueCount();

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
    void buildWorkArea();
    void buildHomePanel();
    void buildNavigationBar();
    void buildStatusBar();
    void buildMenus();
    QWidget* createBarPage(NavGroup group, QWidget* parent);
    void navButtonClicked(const NavButtonEntry& entry);
    bool navEntryAvailable(const NavButtonEntry& entry) const;
    void barPageCreated(int group, QWidget* page);
    void homeButtonClick(const NavButtonEntry& entry);
    void ButtonClickTimerTimer();
    void Timer_JSTimer();
    void FirstPageTS_TimerTimer();
    void Timer1Timer();
    void skinButtonClick(int value);
    void showMiniWindow();
    void showMp3OutWindow();
    void showSetupWindow();
    void showStatisticsWindow();
    void openContact(int which);
    void centreOnScreen();
    void updateContactLabels();
    void updatePageButtons();

    AppContext& ctx;
    const PageRegistry& pages_;
    SoundService sound_;
    ProgressStore progress_;
    ContactLinks contact_;
    HelpViewer* helpViewer_ = nullptr;
    void recordWindowState();

    bool formShown_ = false;
    bool sessionEnding_ = false;
    bool closedForGood_ = false;
    QLabel* contactLabels_[3] = {};
};

}  // namespace velaro
