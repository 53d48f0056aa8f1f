// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TMainForm.h"

#include "Accessibility.h"
#include "AutoPlay.h"
#include "Clock.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "DueReview.h"
#include "Geometry.h"
#include "HelpViewer.h"
#include "LessonPicker.h"
#include "LookBar.h"
#include "PageKeys.h"
#include "PaintedIcons.h"
#include "Settings.h"
#include "ShadowLabel.h"
#include "SoundService.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace velaro {

namespace {

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QString kUnavailableHint = QStringLiteral("此学习内容暂不可用");

// The secondary windows have no parent widget (they outlive page changes), so window-modality
// would block nothing: they block the whole program while they show.
void showModal(QWidget* window) {
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

TMainForm::TMainForm(AppContext& context, const PageRegistry& pages,
                     SecondaryWindows::Factory statistics, QWidget* parent)
    : QMainWindow(parent),
      ctx(context),
      pageSwitch_(context, pages, this),
      contact_(context),
      statistics_(std::move(statistics)) {
    setObjectName(QStringLiteral("MainForm"));
    QFont f(S("宋体"));
    f.setPixelSize(16);
    setFont(f);
    setWindowIcon(paintedIcon(Glyph::Application));
    resize(1002, 666);
    // The designed minimum of the whole window (1010 x 700) less the frame it used to have.
    setMinimumSize(994, 662);

    const auto makeTimer = [this](const char* name, int interval, void (TMainForm::*handler)()) {
        auto* timer = new Timer(ctx.clock, this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(interval);
        connect(timer, &Timer::timeout, this, handler);
        return timer;
    };
    FirstPageTS_Timer = makeTimer("FirstPageTS_Timer", 1000, &TMainForm::FirstPageTS_TimerTimer);
    ButtonClickTimer = makeTimer("ButtonClickTimer", 100, &TMainForm::ButtonClickTimerTimer);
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
    WorkAreaPan->installEventFilter(this);
    MainPan = new HomePanel(WorkAreaPan);
    connect(MainPan, &HomePanel::homeButtonClicked, this, &TMainForm::homeButtonClick);
    connect(MainPan, &HomePanel::contactClicked, this, &TMainForm::openContact);
    if (ctx.SettingsFile) MainPan->showContacts(contact_);
    buildNavigationBar();
    row->addWidget(WorkAreaPan, 1);
    row->addWidget(sFrameLookBar1, 0);
    sStatusBar1 = new MainStatusBar(ctx.clock, this);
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

    ctx.host = this;
    FormCreate();
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    if (ctx.host == this) ctx.host = nullptr;
    // A page still open (the window destroyed without closing) goes while the window is whole.
    delete ctx.StudyPage.data();
}

void TMainForm::FormCreate() {
    setWindowTitle(kMainCaption);
    sStatusBar1->startTime();
    ctx.HintSessionCount = qint16(config::System.Hint_TS.read(ctx.settings()));
    if (ctx.HintSessionCount < 3)
        config::System.Hint_TS.write(ctx.settings(), ctx.HintSessionCount + 1);
    sFrameLookBar1->openGroup(int(NavGroup::Pronunciation));
    nameControlsWhenShown(this);
}

void TMainForm::buildNavigationBar() {
    sFrameLookBar1 = new LookBar(this);
    sFrameLookBar1->setObjectName(QStringLiteral("sFrameLookBar1"));
    sFrameLookBar1->setFixedWidth(188);
    QFont bf = font();
    bf.setPixelSize(16);
    bf.setBold(true);
    sFrameLookBar1->setFont(bf);
    for (const NavGroupEntry& g : navGroups()) {
        const NavGroup group = g.group;
        sFrameLookBar1->addGroup(
            QStringLiteral("BarGroup%1").arg(int(group) + 1), S(g.title), paintedIcon(g.glyph),
            [this, group](QWidget* parent) { return createBarPage(group, parent); });
    }
    connect(sFrameLookBar1, &LookBar::groupTitleClicked, this, [this] { ButtonClickFrame_BZ = 0; });
    connect(sFrameLookBar1, &LookBar::barPageCreated, this, &TMainForm::barPageCreated);
}

void TMainForm::connectMenus() {
    const auto liveSource = [this]() -> FullScreenSource* {
        StudyFrame* page = ctx.StudyPage;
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
        if (ctx.AutoPlaying) source->fullScreenStop();
        Menus->followAutoPlay(false);
    });
    connect(Menus, &MainMenus::returnAsked, this, [this, liveSource] {
        if (liveSource() && ctx.FullScreenForm) ctx.FullScreenForm->close();
    });
}

QWidget* TMainForm::createBarPage(NavGroup group, QWidget* parent) {
    auto* page = new NavBarPage(group, parent);
    for (const NavButtonEntry& e : navButtons()) {
        if (e.group != group) continue;
        QToolButton* button = page->button(QString::fromLatin1(e.barButton));
        const bool available = navEntryAvailable(e);
        button->setEnabled(available);
        if (!available) button->setToolTip(kUnavailableHint);
        const NavButtonEntry* entry = &e;
        connect(button, &QToolButton::clicked, this, [this, entry] { navButtonClicked(*entry); });
    }
    return page;
}

bool TMainForm::navEntryAvailable(const NavButtonEntry& e) const {
    switch (e.action) {
        case NavAction::OpenPage:
            return pageSwitch_.has(QString::fromLatin1(e.pageClass));
        case NavAction::MiniWindow:
            return AppContext::isUsable(ctx.MiniForm);
        case NavAction::Mp3Window:
            return AppContext::isUsable(ctx.MP3OutForm);
        case NavAction::SetupWindow:
            return AppContext::isUsable(ctx.SetupForm);
        default:
            return true;
    }
}

void TMainForm::navButtonClicked(const NavButtonEntry& e) {
    switch (e.action) {
        case NavAction::OpenPage:
            return openStudyPage(QString::fromLatin1(e.pageClass));
        case NavAction::MiniWindow:
            return showMiniWindow();
        case NavAction::Mp3Window:
            return showSecondaryWindow(ctx.MP3OutForm);
        case NavAction::StatisticsWindow:
            return showStatisticsWindow();
        case NavAction::SetupWindow:
            return showSecondaryWindow(ctx.SetupForm);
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
    if (!formShown_) {
        formShown_ = true;
        FormShow();
    }
}

void TMainForm::updateDueCount() {
    MainPan->showDueCount(dueReviewCount(ctx, ctx.wallClock()));
}

void TMainForm::FormShow() {
    MainPan->TitleLab->setText(S("Velaro「修订版」"));
    updateDueCount();
    MainPan->enableButtons([this](const NavButtonEntry& e) { return navEntryAvailable(e); });
    MainPan->showContacts(contact_);
    sStatusBar1->showTime();
    FirstPageOnlyOne = true;
    const int shown = config::System.FirstPageTS.read(ctx.settings());
    FirstPage_BZ = shown <= 2;
    if (FirstPage_BZ) config::System.FirstPageTS.write(ctx.settings(), shown + 1);
    ChangeSkinColor(qint16(config::System.SkinColor.read(ctx.settings())));
    const int state = config::System.MyFormState.read(ctx.settings());
    if (state == 0) {
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        centreOnScreen();
    } else if (state == 1) {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    } else {
        centreOnScreen();
    }
}

void TMainForm::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    // Minimising hides the window by the system's hand; that is not a hide of the program's.
    if (!event->spontaneous()) FormHide();
}

void TMainForm::FormHide() {
    ctx.dialogs.hideBalloon();
    recordWindowState();
}

void TMainForm::recordWindowState() {
    if (!(windowState() & Qt::WindowMinimized))
        config::System.MyFormState.write(ctx.settings(),
                                         (windowState() & Qt::WindowMaximized) ? 1 : 0);
}

bool TMainForm::endSession() {
    if (closedForGood_) return false;
    sessionEnding_ = true;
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
        !ctx.dialogs.question(this, S("提示"), S("确认要退出『 Velaro「修订版」 』吗？"))) {
        event->ignore();
        return;
    }
    closedForGood_ = true;
    Menus->detachLessonMenu();
    if (ctx.OutgoingPage) MyFreeAndNil(ctx.OutgoingPage);
    if (ctx.StudyPage) MyFreeAndNil(ctx.StudyPage);
    sStatusBar1->stopTime();
    event->accept();
    if (helpViewer_) helpViewer_->close();
    emit closed();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (isVisible() &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        centreOnScreen();
}

void TMainForm::centreOnScreen() {
    const QScreen* s = screen();
    if (!s) return;
    const QRect screenRect = s->geometry();
    const QSize frame = frameGeometry().size();
    move(screenRect.x() + (screenRect.width() - frame.width()) / 2,
         screenRect.y() + (screenRect.height() - frame.height()) / 2);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == WorkAreaPan && event->type() == QEvent::Resize) {
        placeStudyPage();
        MainPan->move(halfRoundedEven(WorkAreaPan->width() - 806),
                      halfRoundedEven(WorkAreaPan->height() - 628));
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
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
    if (!(FirstPage_BZ && FirstPageOnlyOne)) return;
    QToolButton* home = sStatusBar1->FirstPage_SpeedButton;
    const QPoint anchor = home->mapToGlobal(QPoint(halfRoundedEven(home->width()), home->height()));
    ctx.dialogs.balloon(this, anchor, S("提示："), S("点击这里或按F12键，返回到首页（导航页面）！"),
                        BalloonDirection::Down, 5000);
    FirstPageOnlyOne = false;
}

void TMainForm::Timer1Timer() {
    Timer1->stop();
    sStatusBar1->FirstPage_SpeedButton->click();
}

void TMainForm::barPageCreated(int group, QWidget* page) {
    if (group <= int(NavGroup::VoiceGrammar)) ctx.ActiveBarGroup = group;
    ctx.ActiveBarPage = page;
    ButtonClickTimer->start();
}

void TMainForm::homeButtonClick(const NavButtonEntry& entry) {
    ButtonClickFrame_BZ = entry.home;
    const auto* bar = qobject_cast<NavBarPage*>(ctx.ActiveBarPage.data());
    if (!bar || bar->group() != entry.group) sFrameLookBar1->openGroup(int(entry.group));
    ButtonClickTimer->start();
}

void TMainForm::ButtonClickTimerTimer() {
    ButtonClickTimer->stop();
    const auto* bar = qobject_cast<NavBarPage*>(ctx.ActiveBarPage.data());
    const NavButtonEntry* entry = homeEntry(ButtonClickFrame_BZ);
    if (!bar || !entry || bar->group() != entry->group) return;
    // The same as the learner's click; it stays down.
    if (QToolButton* button = bar->button(QString::fromLatin1(entry->barButton))) button->click();
}

void TMainForm::FirstPage_SpeedButtonClick() {
    ctx.dialogs.hideBalloon();
    if (ctx.StudyPage) {
        MyFreeAndNil(ctx.StudyPage);
        MainPan->show();
        updateDueCount();
    }
    if (auto* bar = qobject_cast<NavBarPage*>(ctx.ActiveBarPage.data())) bar->releasePageButtons();
}

void TMainForm::skinButtonClick(int value) {
    ChangeSkinColor(value);
    config::System.SkinColor.write(ctx.settings(), value);
}

void TMainForm::ChangeSkinColor(int SkinColor) {
    const bool homeHidden = MainPan->isHidden();
    if (homeHidden) MainPan->show();
    if (const Skin::Tint* t = Skin::tint(SkinColor)) {
        ctx.skin.setTint(SkinColor);
        MainPan->setTitleShadow(t->titleShadow);
    }
    if (ctx.StudyPage) ctx.StudyPage->skinChanged(ctx.skin);
    if (homeHidden) MainPan->hide();
}

// ---------------------------------------------------------------------------------------------
// Study pages

void TMainForm::openStudyPage(const QString& pageClass) {
    if (pageSwitch_.open(pageClass, WorkAreaPan)) UpdateFrame();
}

void TMainForm::UpdateFrame() {
    QPointer<StudyFrame> page = ctx.StudyPage;
    if (!page) return;
    MainPan->hide();
    FirstPageTS_Timer->start();
    page->hide();
    placeStudyPage();
    if (ctx.OutgoingPage) MyFreeAndNil(ctx.OutgoingPage);
    // No events run between here and the end of InitializationFrame: an end of sound still
    // queued from the old page reaches the new one only once it is whole.
    page->show();
    try {
        page->InitializationFrame();
    } catch (const DatabaseError& e) {
        ctx.dialogs.errorReport(this, e.message());
    }
    if (page && page->lessonPicker()) InitLesson_Menu();
    if (page) {
        // Screen readers get a name for every control, and Tab walks the page as it is laid out.
        nameControlsFromCaptions(page);
        orderFocusByLayout(page);
    }
}

void TMainForm::placeStudyPage() {
    StudyFrame* page = ctx.StudyPage;
    if (!page) return;
    const QSize area = WorkAreaPan->size();
    const QSize fixed = page->fixedSize();
    if (fixed.isValid() && area.width() > fixed.width() + 10 &&
        area.height() > fixed.height() + 10) {
        page->setGeometry(halfRoundedEven(area.width() - fixed.width()),
                          halfRoundedEven(area.height() - fixed.height()), fixed.width(),
                          fixed.height());
    } else {
        page->setGeometry(5, 5, area.width() - 10, area.height() - 10);
    }
}

void TMainForm::InitLesson_Menu() {
    StudyFrame* page = ctx.StudyPage;
    if (LessonPicker* picker = page ? page->lessonPicker() : nullptr)
        Menus->fillLessonMenu(*picker);
}

// ---------------------------------------------------------------------------------------------
// Sound, full screen, help, contact and the secondary windows

void TMainForm::PlaySound(const QString& SoundCode, float Tempo, bool Mute) {
    ctx.sound().playSound(SoundCode, Tempo, Mute, this);
}

bool TMainForm::PlayPromptSound(const QString& fileName) {
    return ctx.sound().playPromptSound(fileName);
}

FullScreenDisplay* TMainForm::fullScreen() {
    if (!AppContext::isUsable(ctx.FullScreenForm)) return nullptr;
    return dynamic_cast<FullScreenDisplay*>(ctx.FullScreenForm.data());
}

void TMainForm::stopFullScreenPlayIfShowing() {
    if (ctx.FullScreenForm && ctx.FullScreenForm->isVisible()) Menus->StopPlayItem->trigger();
}

void TMainForm::showHelp() {
    if (!helpViewer_) {
        helpViewer_ = new HelpViewer(ctx.openUrl, this);
        helpViewer_->setWindowIcon(windowIcon());
    }
    helpViewer_->openPage(ctx.folder.path(QStringLiteral("Help/Main.htm")));
    helpViewer_->show();
    helpViewer_->raise();
    helpViewer_->activateWindow();
}

void TMainForm::showAbout() {
    if (!aboutForm_) return;
    // It centres itself over the work area and closes after 4000 ms; the program waits.
    aboutForm_->setWindowModality(Qt::ApplicationModal);
    aboutForm_->show();
}

void TMainForm::openHomePage() {
    openContact(0);
}

void TMainForm::sendFeedback() {
    if (ctx.openUrl) ctx.openUrl(contact_.feedbackUrl(QDate::currentDate()));
}

void TMainForm::openContact(int which) {
    if (ctx.openUrl) ctx.openUrl(contact_.contactUrl(which));
}

void TMainForm::centreOverWorkArea(QWidget* window) const {
    const QPoint origin = WorkAreaPan->mapToGlobal(QPoint(0, 0));
    const QSize own = window->frameGeometry().size();
    window->move(origin.x() + halfRoundedEven(WorkAreaPan->width() - own.width()),
                 origin.y() + halfRoundedEven(WorkAreaPan->height() - own.height()));
}

void TMainForm::showMiniWindow() {
    QWidget* mini = ctx.MiniForm;
    if (!AppContext::isUsable(mini)) return;
    mini->adjustSize();
    const QScreen* s = mini->screen() ? mini->screen() : screen();
    const QRect screenRect = s ? s->geometry() : QRect(0, 0, 1280, 800);
    mini->move(screenRect.x() + halfRoundedEven(screenRect.width() - mini->frameGeometry().width()),
               screenRect.y());
    mini->show();
    hide();
}

void TMainForm::showSecondaryWindow(QWidget* window) {
    if (!AppContext::isUsable(window)) return;
    centreOverWorkArea(window);
    showModal(window);
}

void TMainForm::showStatisticsWindow() {
    // Made afresh each time: it reads the log when shown and is gone when closed.
    QWidget* w = statistics_ ? statistics_(ctx) : nullptr;
    if (!w) return;
    w->setParent(this, w->windowFlags() | Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    centreOverWorkArea(w);
    showModal(w);
}

}  // namespace velaro
