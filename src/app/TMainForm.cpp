// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TMainForm.h"

#include "Accessibility.h"
#include "AudioPlayer.h"
#include "AudioRecorder.h"
#include "AutoPlay.h"
#include "Clock.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "DueReview.h"
#include "FreedMemory.h"
#include "Geometry.h"
#include "HelpViewer.h"
#include "LessonPicker.h"
#include "LookBar.h"
#include "PageKeys.h"
#include "PageKit.h"
#include "PageRegistry.h"
#include "PaintedIcons.h"
#include "Query.h"
#include "ReviewStore.h"
#include "ShadowLabel.h"
#include "TAboutForm.h"
#include "TStatisticsForm.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace velaro {

namespace {

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QString kSystem = QStringLiteral("System");
const QString kSelectLessonCaption = QStringLiteral("选择课程");
const QString kUnavailableHint = QStringLiteral("此学习内容暂不可用");

QString twoDigits(qint64 v) {
    QString s = QString::number(v);
    return s.size() < 2 ? QStringLiteral("0") + s : s;
}

}  // namespace

TMainForm::TMainForm(AppContext& context, const PageRegistry& pages, QWidget* parent)
    : QMainWindow(parent),
      ctx(context),
      pages_(pages),
      sound_(context),
      progress_(context),
      contact_(context) {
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

    Timer_JS = new Timer(ctx.clock, this);
    Timer_JS->setObjectName(QStringLiteral("Timer_JS"));
    Timer_JS->setInterval(100);
    FirstPageTS_Timer = new Timer(ctx.clock, this);
    FirstPageTS_Timer->setObjectName(QStringLiteral("FirstPageTS_Timer"));
    FirstPageTS_Timer->setInterval(1000);
    ButtonClickTimer = new Timer(ctx.clock, this);
    ButtonClickTimer->setObjectName(QStringLiteral("ButtonClickTimer"));
    ButtonClickTimer->setInterval(100);
    Timer1 = new Timer(ctx.clock, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    connect(Timer_JS, &Timer::timeout, this, &TMainForm::Timer_JSTimer);
    connect(FirstPageTS_Timer, &Timer::timeout, this, &TMainForm::FirstPageTS_TimerTimer);
    connect(ButtonClickTimer, &Timer::timeout, this, &TMainForm::ButtonClickTimerTimer);
    connect(Timer1, &Timer::timeout, this, &TMainForm::Timer1Timer);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("MainClient"));
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QWidget(client);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    buildWorkArea();
    buildNavigationBar();
    row->addWidget(WorkAreaPan, 1);
    row->addWidget(sFrameLookBar1, 0);
    buildStatusBar();
    // The status bar runs along the whole bottom; the navigation bar fills the right edge above.
    column->addWidget(top, 1);
    column->addWidget(sStatusBar1, 0);
    setCentralWidget(client);
    buildMenus();

    // F12 is seen before any control of the window gets it.
    qApp->installEventFilter(this);

    ctx.host = this;
    FormCreate();
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    ctx.reviewsRebuilt = nullptr;
    if (ctx.host == this) ctx.host = nullptr;
    // A page still open (the window destroyed without closing) goes while the window is whole.
    delete ctx.StudyPage.data();
    // The lesson menu may be shown inside the full-screen menu; it is not destroyed twice.
    if (PopupMenu_FullScreen && PopupMenu_Lesson)
        PopupMenu_FullScreen->removeAction(PopupMenu_Lesson->menuAction());
}

// ---------------------------------------------------------------------------------------------
// Creation

void TMainForm::FormCreate() {
    // The content databases: bound in their fixed order; nothing is opened yet.
    try {
        ctx.contentKeys = ContentKeys::load(ctx.folder.dataDir());
    } catch (const DatabaseError& e) {
        ctx.dialogs.errorReport(this, e.message());
        ctx.contentKeys = ContentKeys::builtIn();
    }
    ctx.catalog.bindContent(ctx.contentKeys);
    setWindowTitle(kMainCaption);
    Old_Time = ctx.clock.tickCount();
    ctx.HintSessionCount =
        qint16(ctx.settings().readInteger(kSystem, QStringLiteral("Hint_TS"), 0));
    if (ctx.HintSessionCount < 3)
        ctx.settings().writeInteger(kSystem, QStringLiteral("Hint_TS"), ctx.HintSessionCount + 1);
    sFrameLookBar1->openGroup(int(NavGroup::Pronunciation));
    nameControlsWhenShown(this);
}

void TMainForm::buildWorkArea() {
    WorkAreaPan = new QWidget(this);
    WorkAreaPan->setObjectName(QStringLiteral("WorkAreaPan"));
    WorkAreaPan->setAttribute(Qt::WA_StyledBackground);
    WorkAreaPan->installEventFilter(this);
    buildHomePanel();
}

void TMainForm::buildHomePanel() {
    MainPan = new QFrame(WorkAreaPan);
    MainPan->setObjectName(QStringLiteral("MainPan"));
    MainPan->setAttribute(Qt::WA_StyledBackground);
    MainPan->setGeometry(4, 4, 806, 628);

    TitleLab = new ShadowLabel(MainPan);
    TitleLab->setObjectName(QStringLiteral("TitleLab"));
    TitleLab->setGeometry(0, 0, 806, 94);
    QFont tf(S("宋体"));
    tf.setPixelSize(53);
    tf.setBold(true);
    TitleLab->setFont(tf);
    TitleLab->setAlignment(Qt::AlignCenter);
    QPalette tp = TitleLab->palette();
    tp.setColor(QPalette::WindowText, QColor(0x24, 0x2C, 0x35));
    TitleLab->setPalette(tp);
    TitleLab->setShadowColor(Skin::tint(0)->titleShadow);

    QToolButton** homeMembers[6] = {nullptr,
                                    &Main_SpeedButton_02,
                                    &Main_SpeedButton_03,
                                    &Main_SpeedButton_01,
                                    &Main_SpeedButton_04,
                                    &Main_SpeedButton_05};
    for (const NavButtonEntry& e : navButtons()) {
        if (e.home <= 0) continue;
        QToolButton* button =
            makeIconButton(MainPan, QString::fromLatin1(e.homeButton), S(e.caption),
                           paintedIcon(e.glyph), QSize(150, 132), QSize(64, 64), "homeButton");
        button->move(e.homePos);
        const NavButtonEntry* entry = &e;
        connect(button, &QToolButton::clicked, this, [this, entry] { homeButtonClick(*entry); });
        *homeMembers[e.home] = button;
    }
    DueCountLabel = new QLabel(MainPan);
    DueCountLabel->setObjectName(QStringLiteral("DueCountLabel"));
    DueCountLabel->setAlignment(Qt::AlignCenter);
    DueCountLabel->setFont(pixelFont(QStringLiteral("DejaVu Sans"), 14, true));
    DueCountLabel->setStyleSheet(
        QStringLiteral("color: white; background: #D9463B; border-radius: 12px; padding: 0 6px;"));
    DueCountLabel->hide();

    // Contact area.
    const char* titles[3] = {"网    址：", "电子邮箱：", "在线客服："};
    const char* names[3] = {"WebAddressLabel", "MailAddressLabel", "MessengerAddressLabel"};
    for (int i = 0; i < 3; ++i) {
        const int y = 520 + i * 28;
        auto* title = new QLabel(S(titles[i]), MainPan);
        title->setObjectName(QStringLiteral("ContactTitle%1").arg(i + 1));
        title->setGeometry(190, y, 110, 24);
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* link = new QLabel(MainPan);
        link->setObjectName(S(names[i]));
        link->setGeometry(300, y, 330, 24);
        link->setTextFormat(Qt::RichText);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        link->setCursor(Qt::PointingHandCursor);
        connect(link, &QLabel::linkActivated, this, [this, i] { openContact(i); });
        contactLabels_[i] = link;
    }
    updateContactLabels();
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

namespace {
// The status bar: panels side by side from the left, the last one reaching the right edge.
class PanelBar : public QWidget {
public:
    explicit PanelBar(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_StyledBackground); }
    QList<QLabel*> panels;
    QList<int> widths;

protected:
    // Thin sunken separators between the panels, over the skin's background.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        int x = 0;
        for (int i = 0; i + 1 < panels.size(); ++i) {
            x += widths[i];
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(x - 1, 5, x - 1, height() - 5);
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(x, 5, x, height() - 5);
        }
    }
    void resizeEvent(QResizeEvent*) override {
        int x = 0;
        for (int i = 0; i < panels.size(); ++i) {
            int w = widths[i];
            if (i == panels.size() - 1) w = std::max(w, width() - x);
            panels[i]->setGeometry(x, 0, w, height());
            x += w;
        }
    }
};
}  // namespace

void TMainForm::buildStatusBar() {
    auto* bar = new PanelBar(this);
    sStatusBar1 = bar;
    sStatusBar1->setObjectName(QStringLiteral("sStatusBar1"));
    sStatusBar1->setFixedHeight(30);
    QFont sf = font();
    sf.setPixelSize(14);
    sStatusBar1->setFont(sf);
    const int widths[5] = {200, 170, 130, 80, 50};
    const Qt::Alignment aligns[5] = {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                     Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                     Qt::AlignLeft | Qt::AlignVCenter};
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(sStatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setAlignment(aligns[i]);
        bar->panels << panel;
        bar->widths << widths[i];
        StatusPanels[i] = panel;
    }
    StatusPanels[0]->setText(S("欢迎使用Ortavo系列软件"));
    StatusPanels[1]->setText(S("肤色:"));

    QToolButton** skinButtons[5] = {&sSpeedButton10, &sSpeedButton11, &sSpeedButton12,
                                    &sSpeedButton13, &sSpeedButton14};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(sStatusBar1);
        b->setObjectName(QStringLiteral("sSpeedButton%1").arg(10 + i));
        b->setText(S("●"));
        b->setToolTip(S("肤色"));
        static const char* const kTintNames[5] = {"蓝灰", "粉红", "翠绿", "紫色", "金黄"};
        b->setAccessibleName(S("肤色：") + S(kTintNames[i]));
        b->setGeometry(244 + 24 * i, 5, 23, 20);
        b->setProperty("velaroRole", QByteArray("skinButton"));
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        // The glyph of each button shows its tint.
        b->setStyleSheet(QStringLiteral("color: %1;").arg(Skin::tint(i)->glyph.name()));
        connect(b, &QToolButton::clicked, this, [this, i] { skinButtonClick(i); });
        *skinButtons[i] = b;
    }
    FirstPage_SpeedButton = new QToolButton(sStatusBar1);
    FirstPage_SpeedButton->setObjectName(QStringLiteral("FirstPage_SpeedButton"));
    FirstPage_SpeedButton->setText(S("首页[12]"));
    FirstPage_SpeedButton->setToolTip(S("返回首页（F12）"));
    FirstPage_SpeedButton->setGeometry(504, 4, 68, 22);
    FirstPage_SpeedButton->setFocusPolicy(Qt::NoFocus);
    FirstPage_SpeedButton->setCursor(Qt::PointingHandCursor);
    connect(FirstPage_SpeedButton, &QToolButton::clicked, this,
            &TMainForm::FirstPage_SpeedButtonClick);
}

void TMainForm::buildMenus() {
    PopupMenu_Lesson = new QMenu(this);
    PopupMenu_Lesson->setObjectName(QStringLiteral("PopupMenu_Lesson"));
    PopupMenu_FullScreen = new QMenu(this);
    PopupMenu_FullScreen->setObjectName(QStringLiteral("PopupMenu_FullScreen"));
    AutoPlayItem = PopupMenu_FullScreen->addAction(S("自动播放"));
    AutoPlayItem->setObjectName(QStringLiteral("AutoPlayItem"));
    StopPlayItem = PopupMenu_FullScreen->addAction(S("停止播放"));
    StopPlayItem->setObjectName(QStringLiteral("StopPlayItem"));
    StopPlayItem->setEnabled(false);
    PopupMenu_FullScreen->addSeparator();
    PopupMenu_FullScreen->addSeparator();
    ReturnItem = PopupMenu_FullScreen->addAction(S("返回(ESC)"));
    ReturnItem->setObjectName(QStringLiteral("ReturnItem"));
    connect(AutoPlayItem, &QAction::triggered, this, [this] {
        StudyFrame* page = ctx.StudyPage;
        FullScreenSource* source = page ? page->fullScreenSource() : nullptr;
        if (!source) return;
        source->fullScreenStartAutoPlay();
        StopPlayItem->setEnabled(true);
        AutoPlayItem->setEnabled(false);
    });
    connect(StopPlayItem, &QAction::triggered, this, [this] {
        StudyFrame* page = ctx.StudyPage;
        FullScreenSource* source = page ? page->fullScreenSource() : nullptr;
        if (!source) return;
        if (ctx.AutoPlaying) source->fullScreenStop();
        StopPlayItem->setEnabled(false);
        AutoPlayItem->setEnabled(true);
    });
    connect(ReturnItem, &QAction::triggered, this, [this] {
        StudyFrame* page = ctx.StudyPage;
        if (!page || !page->fullScreenSource()) return;
        if (ctx.FullScreenForm) ctx.FullScreenForm->close();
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
            return pages_.has(QString::fromLatin1(e.pageClass));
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
            openStudyPage(QString::fromLatin1(e.pageClass));
            break;
        case NavAction::MiniWindow:
            showMiniWindow();
            break;
        case NavAction::Mp3Window:
            showMp3OutWindow();
            break;
        case NavAction::StatisticsWindow:
            showStatisticsWindow();
            break;
        case NavAction::SetupWindow:
            showSetupWindow();
            break;
        case NavAction::Help:
            showHelp();
            break;
        case NavAction::About:
            showAbout();
            break;
        case NavAction::HomePage:
            openHomePage();
            break;
        case NavAction::Feedback:
            sendFeedback();
            break;
    }
}

void TMainForm::updatePageButtons() {
    QToolButton* homeMembers[6] = {nullptr,
                                   Main_SpeedButton_02,
                                   Main_SpeedButton_03,
                                   Main_SpeedButton_01,
                                   Main_SpeedButton_04,
                                   Main_SpeedButton_05};
    for (int home = 1; home <= 5; ++home) {
        const NavButtonEntry* e = homeEntry(home);
        if (e && homeMembers[home]) homeMembers[home]->setEnabled(navEntryAvailable(*e));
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
    // While the cards are read on their worker, the count waits (reviewsRebuilt brings it).
    const bool ready = ctx.reviews().ready();
    const int words = ready ? dueReviewCount(ctx, ctx.wallClock()) : 0;
    const int contrasts = ready ? dueContrastCount(ctx, ctx.wallClock()) : 0;
    const int n = words + contrasts;
    DueCountLabel->setVisible(n > 0);
    if (n <= 0) return;
    DueCountLabel->setText(QString::number(n));
    DueCountLabel->setToolTip(
        contrasts == 0
            ? QStringLiteral("今天有 %1 个单词需要复习").arg(words)
            : QStringLiteral("今天有 %1 个单词、%2 组辨音练习需要复习").arg(words).arg(contrasts));
    DueCountLabel->adjustSize();
    const QRect b = Main_SpeedButton_01->geometry();
    const int w = std::max(24, DueCountLabel->width());
    DueCountLabel->setGeometry(b.right() - w / 2, b.top() - 10, w, 24);
    DueCountLabel->raise();
}

void TMainForm::FormShow() {
    TitleLab->setText(S("Velaro「修订版」"));
    updateDueCount();
    updatePageButtons();
    updateContactLabels();
    Timer_JSTimer();
    Timer_JS->start();
    FirstPageOnlyOne = true;
    const int shown = ctx.settings().readInteger(kSystem, QStringLiteral("FirstPageTS"), 1);
    if (shown <= 2) {
        FirstPage_BZ = true;
        ctx.settings().writeInteger(kSystem, QStringLiteral("FirstPageTS"), shown + 1);
    } else {
        FirstPage_BZ = false;
    }
    ChangeSkinColor(qint16(ctx.settings().readInteger(kSystem, QStringLiteral("SkinColor"), 0)));
    const int state = ctx.settings().readInteger(kSystem, QStringLiteral("MyFormState"), 0);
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
    if (windowState() & Qt::WindowMinimized) return;
    ctx.settings().writeInteger(kSystem, QStringLiteral("MyFormState"),
                                (windowState() & Qt::WindowMaximized) ? 1 : 0);
}

void TMainForm::recordWindowState() {
    if (!(windowState() & Qt::WindowMinimized))
        ctx.settings().writeInteger(kSystem, QStringLiteral("MyFormState"),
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
    // The entry at index 3 of the full-screen menu is the lesson menu once a lesson page was
    // opened; it belongs to the lesson menu, so it is only taken out here.
    const QList<QAction*> items = PopupMenu_FullScreen->actions();
    if (items.size() > 3) PopupMenu_FullScreen->removeAction(items[3]);
    if (ctx.OutgoingPage) MyFreeAndNil(ctx.OutgoingPage);
    if (ctx.StudyPage) MyFreeAndNil(ctx.StudyPage);
    Timer_JS->stop();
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
// Timers

void TMainForm::Timer_JSTimer() {
    const qint64 s = (ctx.clock.tickCount() - Old_Time) / 1000;
    const qint64 h = s / 3600;
    const qint64 m = (s % 3600) / 60;
    const qint64 x = (s % 3600) % 60;
    StatusPanels[2]->setText(S("时间［") + twoDigits(h) + QLatin1Char(':') + twoDigits(m) +
                             QLatin1Char(':') + twoDigits(x) + S("］"));
}

void TMainForm::FirstPageTS_TimerTimer() {
    FirstPageTS_Timer->stop();
    if (!(FirstPage_BZ && FirstPageOnlyOne)) return;
    const QPoint anchor = FirstPage_SpeedButton->mapToGlobal(
        QPoint(halfRoundedEven(FirstPage_SpeedButton->width()), FirstPage_SpeedButton->height()));
    ctx.dialogs.balloon(this, anchor, S("提示："), S("点击这里或按F12键，返回到首页（导航页面）！"),
                        BalloonDirection::Down, 5000);
    FirstPageOnlyOne = false;
}

void TMainForm::Timer1Timer() {
    Timer1->stop();
    FirstPage_SpeedButton->click();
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

// ---------------------------------------------------------------------------------------------
// Skin

void TMainForm::skinButtonClick(int value) {
    ChangeSkinColor(value);
    ctx.settings().writeInteger(kSystem, QStringLiteral("SkinColor"), value);
}

void TMainForm::ChangeSkinColor(int SkinColor) {
    const bool homeHidden = MainPan->isHidden();
    if (homeHidden) MainPan->show();
    if (const Skin::Tint* t = Skin::tint(SkinColor)) {
        ctx.skin.setTint(SkinColor);
        TitleLab->setShadowColor(t->titleShadow);
    }
    if (ctx.StudyPage) ctx.StudyPage->skinChanged(ctx.skin);
    if (homeHidden) MainPan->hide();
}

// ---------------------------------------------------------------------------------------------
// Study pages

QWidget* TMainForm::workArea() const {
    return WorkAreaPan;
}

void TMainForm::openStudyPage(const QString& pageClass) {
    if (!pages_.has(pageClass)) return;
    if (ctx.StudyPage) {
        ctx.OutgoingPage = ctx.StudyPage;
        MyFreeAndNil(ctx.OutgoingPage);
    }
    ctx.StudyPage = pages_.create(pageClass, ctx, WorkAreaPan);
    if (ctx.StudyPage) UpdateFrame();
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

void TMainForm::saveUnfinishedWorkNow() {
    StudyFrame* page = ctx.StudyPage;
    if (!page) return;
    if (const auto work = page->unfinishedWork())
        progress_.save(page->progressTable(), *work, this);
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

void TMainForm::MyFreeAndNil(QPointer<StudyFrame>& ref) {
    StudyFrame* page = ref.data();
    if (!page) {
        ref = nullptr;
        return;
    }
    ctx.autoPlay().enterModule(Module::None);
    const StudyFrame::TeardownSteps steps = page->teardownSteps();
    if (const auto work = page->unfinishedWork())
        progress_.save(page->progressTable(), *work, this);
    page->releaseWork();
    if (steps.player2) {
        ctx.autoPlay().stop();
        ctx.player.stopSound(Player::Reading);
        ctx.player.closeSound(Player::Reading);
    }
    if (steps.player1) {
        ctx.player.stopSound(Player::Pronunciation);
        ctx.player.closeSound(Player::Pronunciation);
    }
    if (steps.discardRecording) ctx.recorder.discardRecordedSound();
    if (steps.sweepTemp) ctx.sweepTemp();
    delete page;
    ref = nullptr;
    // The pixmap cache holds what was painted for the page, some of it under names no later
    // page asks for again (the scaled pictures of the icons it made, named after those icons):
    // left there they would fill the cache up to its limit. The style's pixmaps are shared
    // between pages (SharedPaletteStyle) and are simply painted again.
    QPixmapCache::clear();
    // What the page freed is scattered between blocks that stay: without this, the resident
    // size would keep the peak of every page opened so far.
    returnFreedMemory();
}

// ---------------------------------------------------------------------------------------------
// Sound and the other services of the pages

void TMainForm::PlaySound(const QString& SoundCode, float Tempo, bool Mute) {
    sound_.playSound(SoundCode, Tempo, Mute, this);
}

bool TMainForm::PlayPromptSound(const QString& fileName) {
    return sound_.playPromptSound(fileName);
}

void TMainForm::popupLessonMenu(const QPoint& globalPos) {
    if (PopupMenu_Lesson) PopupMenu_Lesson->popup(globalPos);
}

void TMainForm::popupFullScreenMenu(const QPoint& globalPos) {
    if (PopupMenu_FullScreen) PopupMenu_FullScreen->popup(globalPos);
}

void TMainForm::fullScreenMenuFollowAutoPlay() {
    AutoPlayItem->setEnabled(!ctx.AutoPlaying);
    StopPlayItem->setEnabled(ctx.AutoPlaying);
}

FullScreenDisplay* TMainForm::fullScreen() {
    if (!AppContext::isUsable(ctx.FullScreenForm)) return nullptr;
    return dynamic_cast<FullScreenDisplay*>(ctx.FullScreenForm.data());
}

// ---------------------------------------------------------------------------------------------
// Lesson selector

void TMainForm::InitLesson_Menu() {
    StudyFrame* page = ctx.StudyPage;
    LessonPicker* picker = page ? page->lessonPicker() : nullptr;
    if (!picker) return;
    PopupMenu_Lesson->setEnabled(false);
    picker->fillMenu(*PopupMenu_Lesson);
    // The menu sits once in the full-screen menu, as 选择课程; later builds refill it in place.
    const QList<QAction*> items = PopupMenu_FullScreen->actions();
    if (items.size() <= 3 || items[3]->text() != kSelectLessonCaption) {
        PopupMenu_Lesson->setTitle(kSelectLessonCaption);
        PopupMenu_Lesson->menuAction()->setObjectName(QStringLiteral("SelectLesson"));
        PopupMenu_Lesson->menuAction()->setCheckable(true);
        PopupMenu_FullScreen->insertMenu(items.value(3), PopupMenu_Lesson);
    }
    PopupMenu_Lesson->setEnabled(true);
}

void TMainForm::stopFullScreenPlayIfShowing() {
    if (ctx.FullScreenForm && ctx.FullScreenForm->isVisible()) StopPlayItem->trigger();
}

// ---------------------------------------------------------------------------------------------
// Help group, contact area and the secondary windows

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
    if (!ctx.AboutForm) return;
    // It centres itself over the work area and closes after 4000 ms; the program waits.
    ctx.AboutForm->setWindowModality(Qt::ApplicationModal);
    ctx.AboutForm->show();
}

void TMainForm::openHomePage() {
    if (ctx.openUrl) ctx.openUrl(contact_.contactUrl(0));
}

void TMainForm::sendFeedback() {
    if (ctx.openUrl) ctx.openUrl(contact_.feedbackUrl(QDate::currentDate()));
}

void TMainForm::updateContactLabels() {
    if (!ctx.SettingsFile || !contactLabels_[0]) return;
    const QString shown[3] = {contact_.webAddress(), contact_.mailAddress(),
                              contact_.shownMessenger()};
    for (int i = 0; i < 3; ++i)
        contactLabels_[i]->setText(
            QStringLiteral("<a href=\"#\">%1</a>").arg(shown[i].toHtmlEscaped()));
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

namespace {
// The secondary windows have no parent widget (they outlive page changes), so window-modality
// would block nothing: they block the whole program while they show.
void showModal(QWidget* window) {
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
}
}  // namespace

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

void TMainForm::showMp3OutWindow() {
    QWidget* w = ctx.MP3OutForm;
    if (!AppContext::isUsable(w)) return;
    centreOverWorkArea(w);
    showModal(w);
}

void TMainForm::showSetupWindow() {
    QWidget* w = ctx.SetupForm;
    if (!AppContext::isUsable(w)) return;
    centreOverWorkArea(w);
    showModal(w);
}

void TMainForm::showStatisticsWindow() {
    // Made afresh each time: it reads the log when shown and is gone when closed.
    auto* w = new TStatisticsForm(ctx, this);
    w->setAttribute(Qt::WA_DeleteOnClose);
    centreOverWorkArea(w);
    showModal(w);
}

}  // namespace velaro
