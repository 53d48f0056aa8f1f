// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TMainForm.h"

#include "Accessibility.h"
#include "Clock.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "DueReview.h"
#include "Geometry.h"
#include "HelpViewer.h"
#include "LessonPicker.h"
#include "PageKeys.h"
#include "PaintedIcons.h"
#include "ReviewStore.h"
#include "Settings.h"
#include "ShadowLabel.h"
#include "SoundService.h"
#include "Utf8.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace velaro {

// Assembles the main window and runs it: a work area holding the home panel or one study page, the
// navigation bar, the status bar and the menus. A navigation click reaches navButtonClicked, which
// opens a window or, through pageSwitch_ and UpdateFrame, puts a page in place of the home panel.
// The open page lives in ctx.study().StudyPage, which the menus, skin changes and closing all
// consult afresh. The constructor ends in FormCreate, the first show runs FormShow, and closeEvent
// deletes the pages before it emits closed. The settings must be open beforehand, as FormCreate
// reads them.
TMainForm::TMainForm(AppContext& context, const PageRegistry& pages,
                     SecondaryWindows::Factory statistics, QWidget* parent)
    : QMainWindow(parent),
      ctx(context),
      pageSwitch_(context, pages, this),
      windows_(context, this, std::move(statistics)) {
    setObjectName(QStringLiteral("MainForm"));
    // The count beside 单词复习 follows a replay of the review log that ran on its worker.
    ctx.reviewsRebuilt = [this] { updateDueCount(); };
    QFont f(S("宋体"));
    f.setPixelSize(16);
    setFont(f);
    setWindowIcon(paintedIcon(Glyph::Application));
    resize(1002, 666);
    // The designed minimum of the whole window (1010 x 700) less the frame it used to have.
    setMinimumSize(994, 662);

    // Makes a timer that belongs to this window and runs on the context's clock. Both handlers
    // stop their timer first, so one start leads to one action.
    const auto makeTimer = [this](const char* name, int interval, void (TMainForm::*handler)()) {
        auto* timer = new Timer(ctx.clock(), this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(interval);
        connect(timer, &Timer::timeout, this, handler);
        return timer;
    };
    FirstPageTS_Timer = makeTimer("FirstPageTS_Timer", 1000, &TMainForm::FirstPageTS_TimerTimer);
    Timer1 = makeTimer("Timer1", 200, &TMainForm::Timer1Timer);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("MainClient"));
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QWidget(client);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    WorkAreaPan = new QWidget(this);
    WorkAreaPan->setObjectName(QStringLiteral("WorkAreaPan"));
    WorkAreaPan->setAttribute(Qt::WA_StyledBackground);
    // Brings the work area's resizes to eventFilter, which places the study page and the home
    // panel again; neither is in a layout.
    WorkAreaPan->installEventFilter(this);
    windows_.setWorkArea(WorkAreaPan);
    MainPan = new HomePanel(WorkAreaPan);
    // FormShow sets the links again, so a window built before the settings are open still gets
    // them.
    if (ctx.settingsOpened()) MainPan->showContacts(contactLinks());
    // The bar asks navEntryAvailable through this callback, which reads pageSwitch_; that member
    // is already built in the initialiser list.
    sFrameLookBar1 = new NavigationBar(
        ctx, [this](const NavButtonEntry& e) { return navEntryAvailable(e); }, this);
    connect(sFrameLookBar1, &NavigationBar::entryClicked, this, &TMainForm::navButtonClicked);
    connect(MainPan, &HomePanel::homeButtonClicked, sFrameLookBar1,
            &NavigationBar::followHomeButton);
    connect(MainPan, &HomePanel::contactClicked, this,
            [this](int which) { windows_.openContact(which); });
    row->addWidget(WorkAreaPan, 1);
    row->addWidget(sFrameLookBar1, 0);
    sStatusBar1 = new MainStatusBar(ctx.clock(), this);
    connect(sStatusBar1, &MainStatusBar::tintChosen, this, &TMainForm::skinButtonClick);
    connect(sStatusBar1, &MainStatusBar::homeClicked, this, &TMainForm::FirstPage_SpeedButtonClick);
    // The status bar runs along the whole bottom; the navigation bar fills the right edge above.
    column->addWidget(top, 1);
    column->addWidget(sStatusBar1, 0);
    setCentralWidget(client);
    Menus = new MainMenus(this);
    connectMenus();

    // F12 is seen before any control of the window gets it.
    qApp->installEventFilter(this);

    // From here on, windows such as the About box centre themselves over this window's work area.
    ctx.windows().host = this;
    FormCreate();
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    // The callback holds this window's pointer, so it is cleared before a replay of the log could
    // call into a destroyed window.
    ctx.reviewsRebuilt = nullptr;
    // Cleared only while it still points here, so a window that registered later keeps its place.
    if (ctx.windows().host == this) ctx.windows().host = nullptr;
    // A page still open (the window destroyed without closing) goes while the window is whole.
    delete ctx.study().StudyPage.data();
}

void TMainForm::FormCreate() {
    setWindowTitle(kMainCaption);
    sStatusBar1->startTime();
    // The run keeps the count from before this start, while the stored one grows until it reaches
    // 3. With 2 stored, this run sees 2 and writes 3; the next sees 3 and writes nothing.
    ctx.study().HintSessionCount = qint16(config::System.Hint_TS.read(ctx.settings()));
    if (ctx.study().HintSessionCount < 3)
        config::System.Hint_TS.write(ctx.settings(), ctx.study().HintSessionCount + 1);
    sFrameLookBar1->openGroup(int(NavGroup::Pronunciation));
    nameControlsWhenShown(this);
}

void TMainForm::connectMenus() {
    // Looks the page up at each menu click, because pages come and go while the menu connections
    // stay. Null when no page is open or the page offers no source.
    const auto liveSource = [this]() -> FullScreenSource* {
        StudyFrame* page = ctx.study().StudyPage;
        return page ? page->fullScreenSource() : nullptr;
    };
    connect(Menus, &MainMenus::autoPlayAsked, this, [this, liveSource] {
        FullScreenSource* source = liveSource();
        if (!source) return;
        source->fullScreenStartAutoPlay();
        Menus->followAutoPlay(true);
    });
    connect(Menus, &MainMenus::stopAsked, this, [this, liveSource] {
        FullScreenSource* source = liveSource();
        if (!source) return;
        // The page is stopped only if something is playing, but the menu is set back in either
        // case, so the two cannot stay out of step.
        if (ctx.AutoPlaying) source->fullScreenStop();
        Menus->followAutoPlay(false);
    });
    connect(Menus, &MainMenus::returnAsked, this, [this, liveSource] {
        if (liveSource() && ctx.windows().FullScreenForm) ctx.windows().FullScreenForm->close();
    });
}

// Decides which entries can be used, for the navigation bar and, through FormShow, for the home
// panel's buttons, so both follow one rule. Entries that need neither a page nor one of the
// windows tested here are always available.
bool TMainForm::navEntryAvailable(const NavButtonEntry& e) const {
    switch (e.action) {
        case NavAction::OpenPage:
            return pageSwitch_.has(QString::fromLatin1(e.pageClass));
        case NavAction::MiniWindow:
            return AppContext::isUsable(ctx.windows().MiniForm);
        case NavAction::Mp3Window:
            return AppContext::isUsable(ctx.windows().MP3OutForm);
        case NavAction::SetupWindow:
            return AppContext::isUsable(ctx.windows().SetupForm);
        default:
            return true;
    }
}

void TMainForm::navButtonClicked(const NavButtonEntry& e) {
    // There is no default, so a compiler that checks switches over enums can point out a new
    // action that has no case.
    switch (e.action) {
        case NavAction::OpenPage:
            return openStudyPage(QString::fromLatin1(e.pageClass));
        case NavAction::MiniWindow:
            return windows_.showMini();
        case NavAction::Mp3Window:
            return windows_.showCentred(ctx.windows().MP3OutForm);
        case NavAction::StatisticsWindow:
            return windows_.showStatistics();
        case NavAction::SetupWindow:
            return windows_.showCentred(ctx.windows().SetupForm);
        case NavAction::Help:
            return showHelp();
        case NavAction::About:
            return showAbout();
        case NavAction::HomePage:
            return openHomePage();
        case NavAction::Feedback:
            return sendFeedback();
    }
}

// ---------------------------------------------------------------------------------------------
// Showing, hiding, closing

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Later shows, such as after a restore, must not count another start for the hint or reset the
    // window's state and position.
    if (!formShown_) {
        formShown_ = true;
        FormShow();
    }
}

void TMainForm::updateDueCount() {
    // While the cards are read on their worker, the count waits (reviewsRebuilt brings it).
    const bool ready = ctx.reviews().ready();
    MainPan->showDueCount(ready ? dueReviewCount(ctx, ctx.wallClock()) : 0,
                          ready ? dueContrastCount(ctx, ctx.wallClock()) : 0);
}

void TMainForm::FormShow() {
    MainPan->TitleLab->setText(S("Velaro「修订版」"));
    updateDueCount();
    MainPan->enableButtons([this](const NavButtonEntry& e) { return navEntryAvailable(e); });
    MainPan->showContacts(contactLinks());
    sStatusBar1->showTime();
    FirstPageOnlyOne = true;
    // Counts the starts on which the home-page hint is offered: 0, 1 and 2 allow it and are stored
    // as 1, 2 and 3; from 3 on it stays off.
    const int shown = config::System.FirstPageTS.read(ctx.settings());
    FirstPage_BZ = shown <= 2;
    if (FirstPage_BZ) config::System.FirstPageTS.write(ctx.settings(), shown + 1);
    // Applies the stored tint without writing it back, unlike skinButtonClick.
    ChangeSkinColor(qint16(config::System.SkinColor.read(ctx.settings())));
    // 0 is a normal window and 1 a maximised one, as recordWindowState writes them. Another value
    // leaves the window state alone and just centres.
    const int state = config::System.MyFormState.read(ctx.settings());
    if (state == 0) {
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        centreOnItsScreen(this);
    } else if (state == 1) {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    } else {
        centreOnItsScreen(this);
    }
}

void TMainForm::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    // Minimising hides the window by the system's hand; that is not a hide of the program's.
    if (!event->spontaneous()) FormHide();
}

void TMainForm::FormHide() {
    ctx.dialogs().hideBalloon();
    recordWindowState();
}

void TMainForm::recordWindowState() {
    // A minimised window records nothing, so the last normal or maximised state survives for the
    // next start.
    if (!(windowState() & Qt::WindowMinimized))
        config::System.MyFormState.write(ctx.settings(),
                                         (windowState() & Qt::WindowMaximized) ? 1 : 0);
}

// Ends the program without the quit question. Returns false when the window has already closed for
// good, otherwise true, even if the page is only saved and not yet deleted.
bool TMainForm::endSession() {
    if (closedForGood_) return false;
    sessionEnding_ = true;
    // Level 1 is the program's main loop by itself; an open message box makes it 2.
    if (QThread::currentThread()->loopLevel() > 1) {
        // A message box, menu or modal window waits in a loop of its own, its caller on the
        // stack: the page must not go from under it. Its work is saved now; the page itself goes
        // with the windows once the loops have returned.
        recordWindowState();
        saveUnfinishedWorkNow();
        return true;
    }
    close();
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    recordWindowState();
    // Nobody may be there to answer when the system ends the program.
    if (!sessionEnding_ &&
        !ctx.dialogs().question(this, S("提示"), S("确认要退出『 Velaro「修订版」 』吗？"))) {
        // Declining leaves the window and its page as they were, and closedForGood_ stays false,
        // so a later endSession still works.
        event->ignore();
        return;
    }
    closedForGood_ = true;
    // The lesson menu was filled from the page's picker, so it lets go before the page is deleted.
    Menus->detachLessonMenu();
    if (ctx.study().OutgoingPage) MyFreeAndNil(ctx.study().OutgoingPage);
    if (ctx.study().StudyPage) MyFreeAndNil(ctx.study().StudyPage);
    sStatusBar1->stopTime();
    event->accept();
    if (helpViewer()) helpViewer()->close();
    // Comes last, so whoever listens finds the study pages already deleted and the clock stopped.
    emit closed();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A normal window is centred again after a size change. The visibility test keeps out the
    // constructor's own resize, before FormShow has chosen the state.
    if (isVisible() &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        centreOnItsScreen(this);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == WorkAreaPan && event->type() == QEvent::Resize) {
        placeStudyPage();
        // Centres the panel, reckoned as 806 by 628: a work area of 1006 by 700 puts it at (100,
        // 36). In a smaller area the position turns negative and both edges are cut alike.
        MainPan->move(halfRoundedEven(WorkAreaPan->width() - 806),
                      halfRoundedEven(WorkAreaPan->height() - 628));
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // The application-wide filter sees keys for other windows and for objects that are not
        // widgets. These tests leave F12 alone in dialogs, and returning true keeps the key from
        // the focused control.
        if (key->key() == Qt::Key_F12 && widget && widget->window() == this && isVisible()) {
            Timer1->start();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Timers, the home panel and the navigation bar

void TMainForm::FirstPageTS_TimerTimer() {
    FirstPageTS_Timer->stop();
    // FirstPage_BZ is settled once in FormShow for the whole run, and FirstPageOnlyOne drops after
    // the first balloon. The timer starts with each page opened, yet the hint appears at most once
    // a run.
    if (!(FirstPage_BZ && FirstPageOnlyOne)) return;
    QToolButton* home = sStatusBar1->FirstPage_SpeedButton;
    const QPoint anchor = home->mapToGlobal(QPoint(halfRoundedEven(home->width()), home->height()));
    ctx.dialogs().balloon(this, anchor, S("提示："),
                          S("点击这里或按F12键，返回到首页（导航页面）！"), BalloonDirection::Down,
                          5000);
    FirstPageOnlyOne = false;
}

void TMainForm::Timer1Timer() {
    Timer1->stop();
    // Clicking the button sends F12 down the same path as the mouse, ending in
    // FirstPage_SpeedButtonClick.
    sStatusBar1->FirstPage_SpeedButton->click();
}

void TMainForm::FirstPage_SpeedButtonClick() {
    ctx.dialogs().hideBalloon();
    // With no page open the home panel is already showing, so only the balloon and the bar's
    // pressed buttons are reset.
    if (ctx.study().StudyPage) {
        MyFreeAndNil(ctx.study().StudyPage);
        MainPan->show();
        updateDueCount();
    }
    sFrameLookBar1->releasePageButtons();
}

// Applies the tint and stores the choice, which the splash's FormCreate and this window's FormShow
// read at the next start.
void TMainForm::skinButtonClick(int value) {
    ChangeSkinColor(value);
    config::System.SkinColor.write(ctx.settings(), value);
}

void TMainForm::ChangeSkinColor(int SkinColor) {
    // isHidden tells whether the panel itself was hidden, as UpdateFrame does for a page, and not
    // whether its window is on screen. The panel is shown for the change and hidden again at the
    // end.
    const bool homeHidden = MainPan->isHidden();
    if (homeHidden) MainPan->show();
    // An unknown number gives null, and the skin and title shadow then stay as they are.
    if (const Skin::Tint* t = Skin::tint(SkinColor)) {
        ctx.skin().setTint(SkinColor);
        MainPan->setTitleShadow(t->titleShadow);
    }
    if (ctx.study().StudyPage) ctx.study().StudyPage->skinChanged(ctx.skin());
    if (homeHidden) MainPan->hide();
}

// ---------------------------------------------------------------------------------------------
// Study pages

void TMainForm::openStudyPage(const QString& pageClass) {
    // When the switch reports false, nothing is laid out again and the current view stays.
    if (pageSwitch_.open(pageClass, WorkAreaPan)) UpdateFrame();
}

void TMainForm::UpdateFrame() {
    // A QPointer, because the page may be deleted while InitializationFrame or the error report
    // runs. It then turns null, and the tests further down skip the remaining steps.
    QPointer<StudyFrame> page = ctx.study().StudyPage;
    if (!page) return;
    MainPan->hide();
    FirstPageTS_Timer->start();
    // Kept hidden until it has its place and the outgoing page is gone, so the two are not seen
    // together.
    page->hide();
    placeStudyPage();
    if (ctx.study().OutgoingPage) MyFreeAndNil(ctx.study().OutgoingPage);
    // No events run between here and the end of InitializationFrame: an end of sound still
    // queued from the old page reaches the new one only once it is whole.
    page->show();
    // A database failure is reported here and goes no further; the page stays open, and the steps
    // below still run for it.
    try {
        page->InitializationFrame();
    } catch (const DatabaseError& e) {
        ctx.dialogs().errorReport(this, e.message());
    }
    if (page && page->lessonPicker()) InitLesson_Menu();
    if (page) {
        // Screen readers get a name for every control, and Tab walks the page as it is laid out.
        nameControlsFromCaptions(page);
        orderFocusByLayout(page);
    }
}

// Shared by UpdateFrame, for a new page, and eventFilter, for a resized work area, so both place
// the page by the same rule.
void TMainForm::placeStudyPage() {
    pageSwitch_.place(WorkAreaPan->size());
}

void TMainForm::InitLesson_Menu() {
    StudyFrame* page = ctx.study().StudyPage;
    // Tests the page and then its picker, so a call without either leaves the menu untouched.
    if (LessonPicker* picker = page ? page->lessonPicker() : nullptr)
        Menus->fillLessonMenu(*picker);
}

// ---------------------------------------------------------------------------------------------
// Sound

void TMainForm::PlaySound(const QString& SoundCode, float Tempo, bool Mute) {
    // The sound service does the playing; this window keeps no playback state and just passes
    // itself along.
    ctx.sound().playSound(SoundCode, Tempo, Mute, this);
}

bool TMainForm::PlayPromptSound(const QString& fileName) {
    return ctx.sound().playPromptSound(fileName);
}

}  // namespace velaro
