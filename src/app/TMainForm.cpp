#include "TMainForm.h"

#include "AudioPlayer.h"
#include "AudioRecorder.h"
#include "BarFrames.h"
#include "Clock.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Geometry.h"
#include "HelpViewer.h"
#include "LookBar.h"
#include "PageRegistry.h"
#include "PaintedIcons.h"
#include "Query.h"
#include "ShadowLabel.h"
#include "SoundCodes.h"
#include "TAboutForm.h"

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
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "SafeFile.h"

namespace velaro {

namespace {

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QString kSystem = QStringLiteral("System");
const QString kContact = QStringLiteral("Contact");
const QString kSelectLessonCaption = QStringLiteral("选择课程");
constexpr const char* kGroupIndexProperty = "GroupIndex";

// Navigation groups, top to bottom.
enum NavGroup {
    kPronunciationGroup,
    kWordsTextsGroup,
    kVoiceGrammarGroup,
    kSettingsGroup,
    kHelpGroup
};

QString twoDigits(qint64 v) {
    QString s = QString::number(v);
    return s.size() < 2 ? QStringLiteral("0") + s : s;
}

QByteArray enc(const QString& s) {
    return QUrl::toPercentEncoding(s);
}

// An address is encoded part by part; the '@' between them stays a delimiter.
QByteArray encodeAddress(const QString& address) {
    const int at = address.lastIndexOf(QLatin1Char('@'));
    if (at < 0) return enc(address);
    return enc(address.left(at)) + '@' + enc(address.mid(at + 1));
}

}  // namespace

TMainForm::TMainForm(AppContext& context, const PageRegistry& pages, QWidget* parent)
    : QMainWindow(parent), ctx(context), pages_(pages) {
    setObjectName(QStringLiteral("MainForm"));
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

    ABSQuery_Sound = new Query(ctx.catalog, this);
    ABSQuery_Sound->setObjectName(QStringLiteral("ABSQuery_Sound"));
    ABSTable_Lesson = new Query(ctx.catalog, this);
    ABSTable_Lesson->setObjectName(QStringLiteral("ABSTable_Lesson"));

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

    FormCreate();
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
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
    sFrameLookBar1->openGroup(kPronunciationGroup);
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

    struct HomeButton {
        QToolButton** member;
        const char* name;
        QPoint pos;
        const char* caption;
        Glyph glyph;
        int frameBz;
        int group;
    };
    const HomeButton buttons[] = {
        {&Main_SpeedButton_02,
         "Main_SpeedButton_02",
         {130, 133},
         "单词初记",
         Glyph::WordMemorise,
         1,
         kWordsTextsGroup},
        {&Main_SpeedButton_03,
         "Main_SpeedButton_03",
         {513, 133},
         "迷你单词",
         Glyph::MiniWords,
         2,
         kWordsTextsGroup},
        {&Main_SpeedButton_01,
         "Main_SpeedButton_01",
         {328, 248},
         "单词复习",
         Glyph::WordReview,
         3,
         kWordsTextsGroup},
        {&Main_SpeedButton_04,
         "Main_SpeedButton_04",
         {130, 357},
         "阅读课文",
         Glyph::ReadText,
         4,
         kWordsTextsGroup},
        {&Main_SpeedButton_05,
         "Main_SpeedButton_05",
         {513, 357},
         "语音复读",
         Glyph::FollowReading,
         5,
         kVoiceGrammarGroup},
    };
    for (const HomeButton& b : buttons) {
        QToolButton* button = makeIconButton(MainPan, S(b.name), S(b.caption), paintedIcon(b.glyph),
                                             QSize(150, 132), QSize(64, 64), "homeButton");
        button->move(b.pos);
        const int bz = b.frameBz;
        const int group = b.group;
        connect(button, &QToolButton::clicked, this,
                [this, bz, group] { homeButtonClick(bz, group); });
        *b.member = button;
    }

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
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        link->setCursor(Qt::PointingHandCursor);
        const QString which = QString::number(i);
        connect(link, &QLabel::linkActivated, this, [this, which] { openContact(which); });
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
    struct Group {
        const char* title;
        Glyph glyph;
    };
    const Group groups[] = {{"葡语发音", Glyph::PronunciationGroup},
                            {"单词课文", Glyph::WordsTextsGroup},
                            {"语音语法", Glyph::VoiceGrammarGroup},
                            {"系统设置", Glyph::SettingsGroup},
                            {"软件帮助", Glyph::HelpGroup}};
    for (int i = 0; i < 5; ++i) {
        sFrameLookBar1->addGroup(QStringLiteral("BarGroup%1").arg(i + 1), S(groups[i].title),
                                 paintedIcon(groups[i].glyph),
                                 [this, i](QWidget* parent) { return createBarPage(i, parent); });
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
        if (!page || !page->servesFullScreen()) return;
        page->pressPlayButton();
        StopPlayItem->setEnabled(true);
        AutoPlayItem->setEnabled(false);
    });
    connect(StopPlayItem, &QAction::triggered, this, [this] {
        StudyFrame* page = ctx.StudyPage;
        if (!page || !page->servesFullScreen()) return;
        if (ctx.AutoPlaying) page->pressStopButton();
        StopPlayItem->setEnabled(false);
        AutoPlayItem->setEnabled(true);
    });
    connect(ReturnItem, &QAction::triggered, this, [this] {
        StudyFrame* page = ctx.StudyPage;
        if (!page || !page->servesFullScreen()) return;
        if (ctx.FullScreenForm) ctx.FullScreenForm->close();
    });
}

QWidget* TMainForm::createBarPage(int group, QWidget* parent) {
    switch (group) {
        case kPronunciationGroup: {
            auto* page = new TBarFrame1(parent);
            connectPageButton(page->BarButton1, QStringLiteral("TVoiceFrame1"));
            connectPageButton(page->BarButton2, QStringLiteral("TVoiceFrame2"));
            connectPageButton(page->BarButton3, QStringLiteral("TVoiceFrame3"));
            return page;
        }
        case kWordsTextsGroup: {
            auto* page = new TBarFrame2(parent);
            connectPageButton(page->BarButton1, QStringLiteral("TWordFrame01"));
            connectPageButton(page->BarButton2, QStringLiteral("TWordFrame02"));
            connectWindowButton(page->BarButton3, ctx.MiniForm, &TMainForm::showMiniWindow);
            connectPageButton(page->BarButton5, QStringLiteral("TGameFrame1"));
            connectPageButton(page->BarButton4, QStringLiteral("TTextFrame01"));
            return page;
        }
        case kVoiceGrammarGroup: {
            auto* page = new TBarFrame3(parent);
            connectWindowButton(page->BarButton1, ctx.MP3OutForm, &TMainForm::showMp3OutWindow);
            connectPageButton(page->BarButton2, QStringLiteral("TVoiceRepeatFrame"));
            connectPageButton(page->BarButton3, QStringLiteral("TGrammarFrame"));
            return page;
        }
        case kSettingsGroup: {
            auto* page = new TBarFrame4(parent);
            connectWindowButton(page->BarButton1, ctx.SetupForm, &TMainForm::showSetupWindow);
            return page;
        }
        default: {
            auto* page = new TBarFrame6(parent);
            connect(page->BarButton1, &QToolButton::clicked, this, &TMainForm::showHelp);
            connect(page->BarButton2, &QToolButton::clicked, this, &TMainForm::showAbout);
            connect(page->BarButton3, &QToolButton::clicked, this, &TMainForm::openHomePage);
            connect(page->BarButton4, &QToolButton::clicked, this, &TMainForm::sendFeedback);
            return page;
        }
    }
}

namespace {
const QString kUnavailableHint = QStringLiteral("此学习内容暂不可用");
}

void TMainForm::connectPageButton(QToolButton* button, const QString& pageClass) {
    const bool available = pages_.has(pageClass);
    button->setEnabled(available);
    if (!available) button->setToolTip(kUnavailableHint);
    connect(button, &QToolButton::clicked, this, [this, pageClass] { openStudyPage(pageClass); });
}

void TMainForm::connectWindowButton(QToolButton* button, const QPointer<QWidget>& window,
                                    void (TMainForm::*action)()) {
    const bool available = AppContext::isUsable(window);
    button->setEnabled(available);
    if (!available) button->setToolTip(kUnavailableHint);
    connect(button, &QToolButton::clicked, this, action);
}

void TMainForm::updatePageButtons() {
    if (Main_SpeedButton_02)
        Main_SpeedButton_02->setEnabled(pages_.has(QStringLiteral("TWordFrame01")));
    if (Main_SpeedButton_01)
        Main_SpeedButton_01->setEnabled(pages_.has(QStringLiteral("TWordFrame02")));
    if (Main_SpeedButton_04)
        Main_SpeedButton_04->setEnabled(pages_.has(QStringLiteral("TTextFrame01")));
    if (Main_SpeedButton_05)
        Main_SpeedButton_05->setEnabled(pages_.has(QStringLiteral("TVoiceRepeatFrame")));
    if (Main_SpeedButton_03) Main_SpeedButton_03->setEnabled(AppContext::isUsable(ctx.MiniForm));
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

void TMainForm::FormShow() {
    TitleLab->setText(S("Velaro「修订版」"));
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

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!(windowState() & Qt::WindowMinimized))
        ctx.settings().writeInteger(kSystem, QStringLiteral("MyFormState"),
                                    (windowState() & Qt::WindowMaximized) ? 1 : 0);
    if (!ctx.dialogs.question(this, S("提示"), S("确认要退出『 Velaro「修订版」 』吗？"))) {
        event->ignore();
        return;
    }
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
    if (group <= kVoiceGrammarGroup) ctx.ActiveBarGroup = group;
    ctx.ActiveBarPage = page;
    ButtonClickTimer->start();
}

void TMainForm::homeButtonClick(int frameBz, int group) {
    ButtonClickFrame_BZ = frameBz;
    QWidget* bar = ctx.ActiveBarPage;
    const bool open = group == kWordsTextsGroup ? qobject_cast<TBarFrame2*>(bar) != nullptr
                                                : qobject_cast<TBarFrame3*>(bar) != nullptr;
    if (!open) sFrameLookBar1->openGroup(group);
    ButtonClickTimer->start();
}

void TMainForm::ButtonClickTimerTimer() {
    ButtonClickTimer->stop();
    QWidget* bar = ctx.ActiveBarPage;
    if (!bar) return;
    const char* name = nullptr;
    switch (ButtonClickFrame_BZ) {
        case 1:
            name = "BarButton1";
            break;
        case 2:
            name = "BarButton3";
            break;
        case 3:
        case 5:
            name = "BarButton2";
            break;
        case 4:
            name = "BarButton4";
            break;
        default:
            return;
    }
    auto* button = bar->findChild<QToolButton*>(QString::fromLatin1(name));
    if (button) button->click();  // the same as the learner's click; it stays down
}

void TMainForm::FirstPage_SpeedButtonClick() {
    ctx.dialogs.hideBalloon();
    if (ctx.StudyPage) {
        MyFreeAndNil(ctx.StudyPage);
        MainPan->show();
    }
    QWidget* bar = ctx.ActiveBarPage;
    if (auto* b = qobject_cast<TBarFrame2*>(bar))
        b->releaseButtons(5);
    else if (auto* b1 = qobject_cast<TBarFrame1*>(bar))
        b1->releaseButtons(3);
    else if (auto* b3 = qobject_cast<TBarFrame3*>(bar))
        b3->releaseButtons(3);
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
    // Let what the old page left behind (deferred deletions, repaints) settle first; the
    // learner's input waits, so no second page change can start in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!page) return;
    page->show();
    const QString progress = page->progressTable();
    if (!progress.isEmpty()) ABSTable_UnFinishedInDisk.tableName = progress;
    try {
        page->InitializationFrame();
    } catch (const DatabaseError& e) {
        ctx.dialogs.errorReport(this, e.message());
    }
    if (page && !page->lessonTable().isEmpty()) InitLesson_Menu();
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
    ctx.CurrentModule = 0;
    const StudyFrame::TeardownSteps steps = page->teardownSteps();
    if (const auto work = page->unfinishedWork()) saveUnfinishedWork(*page, *work);
    page->releaseWork();
    if (steps.player2) {
        ctx.AutoPlaying = false;
        ctx.player.stopSound(2);
        ctx.player.closeSound(2);
    }
    if (steps.player1) {
        ctx.player.stopSound(1);
        ctx.player.closeSound(1);
    }
    if (steps.discardRecording) ctx.recorder.discardRecordedSound();
    if (steps.sweepTemp) ctx.sweepTemp();
    delete page;
    ref = nullptr;
}

void TMainForm::saveUnfinishedWork(const StudyFrame& page, const StudyFrame::UnfinishedWork& work) {
    SettingsFile& s = ctx.settings();
    const QString& section = work.section;
    s.writeInteger(section, QStringLiteral("UnfinishedWZ"), work.mode);
    if (work.queueCount <= 0) {
        const int next = work.modeCount > 0 ? work.mode % work.modeCount + 1 : 1;
        s.writeInteger(section, QStringLiteral("UnfinishedWZ"), next);
        s.writeInteger(section, QStringLiteral("FinishProgress"), 0);
        s.writeInteger(section, QStringLiteral("ResidualRecordCount"), 0);
        return;
    }
    s.writeInteger(section, QStringLiteral("FinishProgress"), 1);
    if (!work.positionKey.isEmpty()) s.writeInteger(section, work.positionKey, work.positionValue);
    const QString savedTable = page.progressTable();
    if (savedTable.isEmpty()) return;
    try {
        if (!ctx.catalog.tableExists(ABSTable_WordInMemory.databaseName,
                                     ABSTable_WordInMemory.tableName))
            return;
        // The copy replaces the saved table in one transaction, so an interrupted save never
        // leaves the learner with half a queue.
        ctx.catalog.copyTable(ABSTable_WordInMemory.databaseName, ABSTable_WordInMemory.tableName,
                              ABSTable_UnFinishedInDisk.databaseName, savedTable);
    } catch (const DatabaseError& e) {
        ctx.dialogs.errorReport(this, S("未学完的单词没能保存：") + e.message());
        return;
    }
    if (work.pendingPositions) {
        QByteArray text;
        for (const QString& position : *work.pendingPositions) text += position.toUtf8() + "\r\n";
        int error = 0;
        if (!writeFileAtomically(ctx.folder.writablePath(QStringLiteral("data/WZStrList.dat")),
                                 text, &error))
            ctx.dialogs.errorReport(this,
                                    S("未学完的听音选词进度没能保存（data/WZStrList.dat）：") +
                                        describeFileError(error));
    }
}

// ---------------------------------------------------------------------------------------------
// Sound

void TMainForm::PlaySound(const QString& SoundCode, float Tempo, bool Mute) {
    AudioPlayer& player = ctx.player;
    player.stopSound(2);
    player.closeSound(2);
    if (ABSQuery_Sound->isOpen()) ABSQuery_Sound->close();

    SoundSource source;
    const SoundCodeStatus status = soundSourceFor(SoundCode, &source);
    if (status == SoundCodeStatus::NotANumber) {
        ctx.dialogs.errorReport(this, S("声音编号“%1”无效：第7、8位应是两位数字。").arg(SoundCode));
        return;
    }
    try {
        if (status == SoundCodeStatus::Table) {
            ABSQuery_Sound->setDatabaseName(source.alias);
            ABSQuery_Sound->clearSql();
            for (const QString& line : soundQueryLines(source)) ABSQuery_Sound->addSql(line);
            ABSQuery_Sound->setParam(QStringLiteral("dept1"), SoundCode);
            ABSQuery_Sound->prepare();
            ABSQuery_Sound->open();
        }
    } catch (const DatabaseError& e) {
        ctx.dialogs.errorReport(this, e.message());
        return;
    }

    const QString tempFile = ctx.folder.writablePath(QStringLiteral("Temp/Sound.mp3"));
    if (QFile::exists(tempFile)) QFile::remove(tempFile);
    if (!ABSQuery_Sound->isOpen()) {
        ctx.dialogs.errorReport(this,
                                S("找不到声音“%1”：这个声音编号不属于任何声音库。").arg(SoundCode));
        return;
    }
    QByteArray sound;
    try {
        sound = ABSQuery_Sound->fieldBlob(QStringLiteral("Sound"));
    } catch (const DatabaseError& e) {
        ctx.dialogs.errorReport(this, e.message());
        return;
    }
    const auto start = [&] {
        player.setPlayerVolume(2, Mute ? 0 : 100);
        player.setTempoPerc(2, Tempo);
        player.playSound(2);
    };
    // The file step; the folder Temp belongs to the installation and is never created here.
    QFile file(tempFile);
    bool fromFile = file.open(QIODevice::WriteOnly);
    if (fromFile) {
        fromFile = file.write(sound) == sound.size();
        file.close();
        fromFile = fromFile && file.error() == QFileDevice::NoError;
    }
    if (sound.isEmpty()) return;  // an empty record plays nothing
    if (fromFile && player.loadSound(2, tempFile)) {
        start();
        return;
    }
    if (player.loadSoundFromMemory(2, sound)) start();
}

bool TMainForm::PlayPromptSound(const QString& fileName) {
    const QString path = ctx.folder.path(fileName);
    if (!QFile::exists(path)) return false;
    ctx.player.stopSound(3);
    if (!ctx.player.loadSound(3, path)) return false;
    ctx.player.playSound(3);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Lesson selector

void TMainForm::InitLesson_Menu() {
    StudyFrame* page = ctx.StudyPage;
    if (!page) return;
    PopupMenu_Lesson->setEnabled(false);
    PopupMenu_Lesson->clear();
    const QString table = page->lessonTable();
    // Only the two lesson lists exist; the name is never taken from outside.
    if (table == QLatin1String("D_Lesson") || table == QLatin1String("K_Lesson")) {
        try {
            ABSTable_Lesson->close();
            ABSTable_Lesson->setDatabaseName(QStringLiteral("PortugueseWordText"));
            ABSTable_Lesson->clearSql();
            ABSTable_Lesson->addSql(QStringLiteral("select * from ") + table);
            ABSTable_Lesson->open();
            ABSTable_Lesson->first();
            int recNo = 0;
            while (!ABSTable_Lesson->eof()) {
                ++recNo;
                const QString lesson = ABSTable_Lesson->fieldText(QStringLiteral("Lesson"));
                QAction* item = PopupMenu_Lesson->addAction(lesson);
                item->setObjectName(QStringLiteral("LessonItem%1").arg(recNo));
                item->setToolTip(QString::number(recNo));
                item->setStatusTip(QString::number(recNo));
                item->setCheckable(true);
                item->setProperty(kGroupIndexProperty, 2);
                item->setChecked(lesson == page->Lesson);
                connect(item, &QAction::triggered, this,
                        [this, item] { Select_MenuItemsClick(item); });
                ABSTable_Lesson->next();
            }
        } catch (const DatabaseError& e) {
            ctx.dialogs.errorReport(this, e.message());
        }
    }
    const QList<QAction*> items = PopupMenu_FullScreen->actions();
    if (items.size() <= 3 || items[3]->text() != kSelectLessonCaption) {
        PopupMenu_Lesson->setTitle(kSelectLessonCaption);
        PopupMenu_Lesson->menuAction()->setObjectName(QStringLiteral("SelectLesson"));
        PopupMenu_Lesson->menuAction()->setCheckable(true);
        PopupMenu_FullScreen->insertMenu(items.value(3), PopupMenu_Lesson);
    }
    ABSTable_Lesson->close();
    PopupMenu_Lesson->setEnabled(true);
}

void TMainForm::Select_MenuItemsClick(QAction* item) {
    if (!item || item->property(kGroupIndexProperty).toInt() != 2) return;
    for (QAction* a : PopupMenu_Lesson->actions()) a->setChecked(false);
    item->setChecked(true);
    PopupMenu_Lesson->menuAction()->setChecked(true);
    const QString lesson = item->text();
    if (StudyFrame* page = ctx.StudyPage; page && !page->lessonTable().isEmpty()) {
        page->UnitNameStr = PopupMenu_Lesson->title();
        page->Lesson = lesson;
        if (page->SelLessonLabel) page->SelLessonLabel->setText(lesson);
        page->lessonPicked(lesson);
    }
    if (ctx.player.getPlayerStatus(2) == 1) ctx.player.stopSound(2);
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
    ctx.AboutForm->open();  // it centres itself over the work area and closes after 4000 ms
}

void TMainForm::openHomePage() {
    if (ctx.openUrl) ctx.openUrl(QUrl(webAddress()));
}

void TMainForm::sendFeedback() {
    if (ctx.openUrl)
        ctx.openUrl(QUrl::fromEncoded(
            feedbackMailLink(mailAddress(), mailGreeting(), QDate::currentDate())));
}

QByteArray TMainForm::feedbackMailLink(const QString& address, const QString& greeting,
                                       const QDate& today) {
    const QByteArray crlf = "%0D%0A";
    const QString date = QStringLiteral("%1年%2月%3日")
                             .arg(today.year(), 4, 10, QLatin1Char('0'))
                             .arg(today.month(), 2, 10, QLatin1Char('0'))
                             .arg(today.day(), 2, 10, QLatin1Char('0'));
    QByteArray link = "mailto:" + encodeAddress(address);
    link += "?subject=" + enc(S("《Ortavo—Velaro「修订版」》用户反馈信息"));
    link += "&body=" + enc(greeting) + crlf + crlf;
    link += enc(S("     日    期：") + date) + crlf;
    link += enc(S("     软件名称：") + kProductBuildName) + crlf;
    link += enc(S("     反馈问题：")) + crlf;
    return link;
}

QByteArray TMainForm::contactMailLink(const QString& address, const QString& greeting) {
    QByteArray link = "mailto:" + encodeAddress(address);
    link += "?subject=" + enc(S("《Ortavo—Velaro「修订版」》用户来信"));
    link += "&body=" + enc(greeting);
    for (int i = 0; i < 6; ++i) link += "%0D%0A";
    return link;
}

QString TMainForm::webAddress() const {
    return ctx.settings().readString(kContact, QStringLiteral("WebSite"),
                                     QStringLiteral("https://www.example.com/velaro/"));
}

QString TMainForm::mailAddress() const {
    return ctx.settings().readString(kContact, QStringLiteral("Email"),
                                     QStringLiteral("support@example.com"));
}

QString TMainForm::messengerAddress() const {
    return ctx.settings().readString(kContact, QStringLiteral("Messenger"),
                                     QStringLiteral("xmpp:support@example.com"));
}

QString TMainForm::mailGreeting() const {
    return ctx.settings().readString(kContact, QStringLiteral("Greeting"),
                                     S("Velaro 编辑部：您好！"));
}

void TMainForm::updateContactLabels() {
    if (!ctx.SettingsFile || !contactLabels_[0]) return;
    QString messenger = messengerAddress();
    const int colon = messenger.indexOf(QLatin1Char(':'));
    const QString shownMessenger = colon > 0 ? messenger.mid(colon + 1) : messenger;
    const QString shown[3] = {webAddress(), mailAddress(), shownMessenger};
    for (int i = 0; i < 3; ++i)
        contactLabels_[i]->setText(
            QStringLiteral("<a href=\"#\">%1</a>").arg(shown[i].toHtmlEscaped()));
}

void TMainForm::openContact(const QString& which) {
    if (!ctx.openUrl) return;
    if (which == QLatin1String("0")) {
        ctx.openUrl(QUrl(webAddress()));
    } else if (which == QLatin1String("1")) {
        ctx.openUrl(QUrl::fromEncoded(contactMailLink(mailAddress(), mailGreeting())));
    } else {
        QString messenger = messengerAddress();
        if (!messenger.contains(QLatin1Char(':'))) messenger.prepend(QStringLiteral("xmpp:"));
        ctx.openUrl(QUrl(messenger));
    }
}

void TMainForm::centreOverWorkArea(QWidget* window) const {
    const QPoint origin = WorkAreaPan->mapToGlobal(QPoint(0, 0));
    const QSize own = window->frameGeometry().size();
    window->move(origin.x() + halfRoundedEven(WorkAreaPan->width() - own.width()),
                 origin.y() + halfRoundedEven(WorkAreaPan->height() - own.height()));
}

namespace {
void showModal(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->open();
    } else {
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
    }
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

}  // namespace velaro
