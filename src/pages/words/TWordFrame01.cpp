#include "TWordFrame01.h"

#include "AppContext.h"
#include "AudioPlayer.h"
#include "AudioRecorder.h"
#include "Clock.h"
#include "ContentBox.h"
#include "ContentQueries.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "FieldCipher.h"
#include "Geometry.h"
#include "PageKit.h"
#include "Query.h"
#include "QueryTableModel.h"
#include "RecordPanel.h"
#include "SqlConnection.h"
#include "StudySettingsBar.h"
#include "WorkingTables.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace velaro {

namespace {

const QString kWordCJ = QStringLiteral("WordCJ");
const QString kSystem = QStringLiteral("System");
const QString kAskPrompt = QStringLiteral(" 您是否记得这个单词？判断时间(秒)：");
const QString kRepeatPrompt = QStringLiteral(" 请大声朗读三遍，并认真记忆！");
const QString kCheckPrompt = QStringLiteral(" 您确认正确记住了吗？");
const QString kDone = QStringLiteral("完成:");
const QString kTotal = QStringLiteral("总共:");

// The three pictures of a mode button: 0 normal, 1 current mode, 2 finished.
QIcon modeIcon(int mode, int picture) {
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = picture == 1   ? QColor(0xE8, 0x8A, 0x1A)
                        : picture == 2 ? QColor(0x3C, 0x9A, 0x4A)
                                       : QColor(0x8A, 0xA4, 0xC0);
    p.setPen(QPen(fill.darker(130), 2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(3, 3, 34, 34));
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (picture == 2) {
        p.drawPolyline(QPolygonF({QPointF(11, 21), QPointF(18, 28), QPointF(30, 13)}));
    } else {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(3, 3, 34, 34), Qt::AlignCenter, QString::number(mode));
    }
    return QIcon(pm);
}

// The right and wrong marks of the spelling answer and the "read aloud" mark.
QPixmap markPixmap(bool right, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    if (right) {
        p.setPen(QPen(QColor(0x2E, 0x9A, 0x3E), s / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(s * 0.18, s * 0.52), QPointF(s * 0.42, s * 0.76),
                                  QPointF(s * 0.84, s * 0.24)}));
    } else {
        p.setPen(QPen(QColor(0xD0, 0x30, 0x30), s / 8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.22, s * 0.22), QPointF(s * 0.78, s * 0.78));
        p.drawLine(QPointF(s * 0.78, s * 0.22), QPointF(s * 0.22, s * 0.78));
    }
    return pm;
}

QLabel* bandLabel(QFrame* band, const char* name, const QFont& font, const QString& colour) {
    auto* l = named(new QLabel(band), name);
    l->setFont(font);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    auto* layout = new QVBoxLayout(band);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(l);
    return l;
}

QFrame* whitePanel(QWidget* parent, const char* name) {
    auto* f = named(new QFrame(parent), name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, QColor(0xFB, 0xFC, 0xFE));
    f->setPalette(pal);
    return f;
}

QToolButton* pictureButton(QWidget* parent, const char* name, const QString& caption,
                           StudyIcon icon, QSize size = QSize(96, 40)) {
    auto* b = makeToolButton(parent, name, caption, icon, caption, size);
    return b;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TWordFrame01::TWordFrame01(AppContext& context, QWidget* parent) : StudyFrame(context, parent) {
    setFrameShape(QFrame::NoFrame);
    resize(designSize());

    Timer1 = named(new Timer(ctx.clock, this), "Timer1");
    Timer1->setInterval(1);
    Timer_AutoSpeak = named(new Timer(ctx.clock, this), "Timer_AutoSpeak");
    Timer_Hint = named(new Timer(ctx.clock, this), "Timer_Hint");
    Timer_Hint->setInterval(2000);
    ZC_JSTimer = named(new Timer(ctx.clock, this), "ZC_JSTimer");
    ZC_JSTimer->setInterval(100);
    PX_Timer = named(new Timer(ctx.clock, this), "PX_Timer");
    connect(Timer1, &Timer::timeout, this, &TWordFrame01::Timer1Timer);
    connect(Timer_AutoSpeak, &Timer::timeout, this, &TWordFrame01::Timer_AutoSpeakTimer);
    connect(Timer_Hint, &Timer::timeout, this, &TWordFrame01::Timer_HintTimer);
    connect(ZC_JSTimer, &Timer::timeout, this, &TWordFrame01::ZC_JSTimerTimer);
    connect(PX_Timer, &Timer::timeout, this, &TWordFrame01::PX_TimerTimer);

    ABSQuery_Word_01 = named(new Query(ctx.catalog, this), "ABSQuery_Word_01");
    ABSQuery_Temp = named(new Query(ctx.catalog, this), "ABSQuery_Temp");
    ABSQuery_Temp->setDatabaseName(DatabaseCatalog::memoryAlias());

    for (int m = 0; m < 4; ++m)
        for (int p = 0; p < 3; ++p) modeIcons_[m][p] = modeIcon(m + 1, p);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    buildSettingsStrip();
    sPanel3 = named(new QFrame(this), "sPanel3");
    auto* middle = new QVBoxLayout(sPanel3);
    middle->setContentsMargins(0, 0, 0, 0);
    sPageControl1 = named(new QStackedWidget(sPanel3), "sPageControl1");
    middle->addWidget(sPageControl1);
    buildBrowsePage();
    buildReadAfterPage();
    buildRecallPage();
    buildSpellingPage();
    sTabSheet5 = named(new QWidget(sPageControl1), "sTabSheet5");
    for (QWidget* sheet : {sTabSheet1, sTabSheet2, sTabSheet3, sTabSheet4, sTabSheet5})
        sPageControl1->addWidget(sheet);
    sPageControl1->setCurrentWidget(sTabSheet5);
    buildModeStrip();
    layout->addWidget(sPanel1);
    layout->addWidget(sPanel3, 1);
    layout->addWidget(sPanel2);

    browse_ = BrowseButtons({.play = sBitBtn1,
                             .pause = sBitBtn2,
                             .stop = sBitBtn3,
                             .previous = sBitBtn4,
                             .next = sBitBtn5,
                             .settings = sPanel1,
                             .rows = ABSQuery_Temp,
                             .pauseTimer = Timer_AutoSpeak,
                             .player = &ctx.player,
                             .autoPlaying = &ctx.AutoPlaying,
                             .keyboard = [this] { focusAfterButton(); }});

    // The grid model connects first, so the grid stands on the row before the page reacts.
    connect(ABSQuery_Temp, &Query::afterScroll, this, &TWordFrame01::ABSQuery_TempAfterScroll);
}

TWordFrame01::~TWordFrame01() {
    // Nothing keeps capturing once the page is gone (the panel lets go of the spectrum view).
    recordPanel->stopRecorder();
}

void TWordFrame01::buildSettingsStrip() {
    const auto bar = StudySettingsBar::build(
        this, {.repeatTip = QStringLiteral("自动朗读时每个单词的发音次数"),
               .pauseTip = QStringLiteral("每次发音之后停顿的秒数"),
               .firstCheck = QStringLiteral("随机顺序"),
               .firstCheckTip = QStringLiteral("打乱单词的顺序重新载入"),
               .muteTip = QStringLiteral("静音播放，自动朗读的节奏不变"),
               .contentTip = QStringLiteral("选择本课单词的部分，或全部内容")});
    bar.assignTo(*this);

    connect(sSpinEdit1, &QSpinBox::valueChanged, this, &TWordFrame01::sSpinEdit1Change);
    connect(sSpinEdit2, &QSpinBox::valueChanged, this, &TWordFrame01::sSpinEdit2Change);
    connect(sCheckBox1, &QCheckBox::toggled, this, &TWordFrame01::sCheckBox1Click);
    connect(sCheckBox2, &QCheckBox::toggled, this, &TWordFrame01::sCheckBox2Click);
    bindSliderSetting(sTrackBar1, this, [this](int) { sTrackBar1Change(); });
    // Only the learner's choice reloads; the program fills and selects the list itself.
    connect(sComboBox1, &QComboBox::activated, this, &TWordFrame01::sComboBox1Change);
}

void TWordFrame01::buildModeStrip() {
    sPanel2 = named(new QFrame(this), "sPanel2");
    sPanel2->setFixedHeight(56);
    sPanel2->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(sPanel2);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->setSpacing(16);
    const auto button = [this](const char* name, const QString& caption, const QString& tip) {
        auto* b = named(new QToolButton(sPanel2), name);
        b->setText(caption);
        b->setToolTip(tip);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(32, 32));
        b->setFixedSize(150, 46);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        return b;
    };
    sSpeedButton1 =
        button("sSpeedButton1", QStringLiteral("浏览记忆"), QStringLiteral("浏览单词，自动朗读"));
    sSpeedButton2 = button("sSpeedButton2", QStringLiteral("跟读记忆"),
                           QStringLiteral("逐个跟读单词，可以录音对比"));
    sSpeedButton3 = button("sSpeedButton3", QStringLiteral("逐词记忆"),
                           QStringLiteral("逐个回忆单词，不会的稍后再来"));
    sSpeedButton4 =
        button("sSpeedButton4", QStringLiteral("拼写记忆"), QStringLiteral("听音拼写单词"));
    layout->addStretch(1);
    QToolButton* buttons[4] = {sSpeedButton1, sSpeedButton2, sSpeedButton3, sSpeedButton4};
    for (int m = 0; m < 4; ++m) {
        buttons[m]->setIcon(modeIcons_[m][0]);
        layout->addWidget(buttons[m]);
    }
    layout->addStretch(1);
    connect(sSpeedButton1, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton1Click);
    connect(sSpeedButton2, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton2Click);
    connect(sSpeedButton3, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton3Click);
    connect(sSpeedButton4, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton4Click);
}

void TWordFrame01::buildBrowsePage() {
    sTabSheet1 = named(new QWidget(sPageControl1), "sTabSheet1");
    auto* layout = new QVBoxLayout(sTabSheet1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    sPanel4 = whitePanel(sTabSheet1, "sPanel4");
    sPanel4->setFixedHeight(170);
    sPanel4->installEventFilter(this);
    LL_DispLabel = named(new QLabel(sPanel4), "LL_DispLabel");
    LL_DispLabel->setFont(pixelFont(QStringLiteral("MS Reference Sans Serif"), 29));
    LL_DispLabel->setStyleSheet(QStringLiteral("color: #17375E;"));
    LL_ChineseLabel = named(new QLabel(sPanel4), "LL_ChineseLabel");
    LL_ChineseLabel->setFont(pixelFont(QStringLiteral("宋体"), 24, true));
    LL_ChineseLabel->setStyleSheet(QStringLiteral("color: #3A3A3A;"));
    auto* display = new QVBoxLayout(sPanel4);
    display->setContentsMargins(16, 4, 16, 4);
    display->setSpacing(0);
    for (QLabel* l : {LL_DispLabel, LL_ChineseLabel}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->setToolTip(QStringLiteral("双击全屏模式"));
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        l->installEventFilter(this);
        display->addWidget(l, 1);
    }
    layout->addWidget(sPanel4);

    sPanel5 = named(new QFrame(sTabSheet1), "sPanel5");
    sPanel5->setFixedHeight(48);
    sPanel5->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(sPanel5);
    bar->setContentsMargins(10, 6, 10, 6);
    bar->setSpacing(10);
    sBitBtn1 = makePageButton(sPanel5, "sBitBtn1", QStringLiteral("播 放"), StudyIcon::Play,
                              QStringLiteral("自动朗读单词"));
    sBitBtn2 = makePageButton(sPanel5, "sBitBtn2", QStringLiteral("暂 停"), StudyIcon::Pause,
                              QStringLiteral("暂停自动朗读"));
    sBitBtn3 = makePageButton(sPanel5, "sBitBtn3", QStringLiteral("停 止"), StudyIcon::Stop,
                              QStringLiteral("停止自动朗读"));
    sBitBtn4 = makePageButton(sPanel5, "sBitBtn4", QStringLiteral("上一个"), StudyIcon::Previous,
                              QStringLiteral("上一个单词"));
    sBitBtn5 = makePageButton(sPanel5, "sBitBtn5", QStringLiteral("下一个"), StudyIcon::Next,
                              QStringLiteral("下一个单词"));
    sBitBtn2->hide();
    for (QPushButton* b : {sBitBtn1, sBitBtn2, sBitBtn3, sBitBtn4, sBitBtn5}) bar->addWidget(b);
    bar->addStretch(1);
    LL_JSPanel = named(new QLabel(sPanel5), "LL_JSPanel");
    LL_JSPanel->setFont(pixelFont(QStringLiteral("Arial"), 19));
    LL_JSPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LL_JSPanel->setMinimumWidth(90);
    LL_JSPanel->setToolTip(QStringLiteral("当前单词 / 单词总数"));
    bar->addWidget(LL_JSPanel);
    sSpeedButton5 =
        makeToolButton(sPanel5, "sSpeedButton5", QStringLiteral("全屏"), StudyIcon::FullScreen,
                       QStringLiteral("全屏显示，便于远距离阅读"));
    bar->addWidget(sSpeedButton5);
    layout->addWidget(sPanel5);

    DBGridEh1 = named(new QTableView(sTabSheet1), "DBGridEh1");
    layout->addWidget(DBGridEh1, 1);
    DataSource1 = named(new QueryTableModel(*ABSQuery_Temp, this), "DataSource1");
    DataSource1->setColumns(
        {{QStringLiteral("DanCi"), QStringLiteral("单词"), pixelFont(QStringLiteral("Arial"), 16)},
         {QStringLiteral("CiXing"), QStringLiteral("词性"), std::nullopt},
         {QStringLiteral("CiYi"), QStringLiteral("词意"), std::nullopt}});
    DataSource1->attachView(DBGridEh1);
    DBGridEh1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGridEh1->setWordWrap(false);
    DBGridEh1->setTextElideMode(Qt::ElideRight);
    DBGridEh1->setAlternatingRowColors(true);
    DBGridEh1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGridEh1->horizontalHeader()->setHighlightSections(false);
    DBGridEh1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGridEh1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGridEh1->verticalHeader()->setDefaultSectionSize(26);
    DBGridEh1->verticalHeader()->setFixedWidth(34);
    DBGridEh1->installEventFilter(this);
    connect(DBGridEh1, &QTableView::clicked, this, &TWordFrame01::DBGridEh1CellClick);

    connect(sBitBtn1, &QPushButton::clicked, this, &TWordFrame01::sBitBtn1Click);
    connect(sBitBtn2, &QPushButton::clicked, this, &TWordFrame01::sBitBtn2Click);
    connect(sBitBtn3, &QPushButton::clicked, this, &TWordFrame01::sBitBtn3Click);
    connect(sBitBtn4, &QPushButton::clicked, this, &TWordFrame01::sBitBtn4Click);
    connect(sBitBtn5, &QPushButton::clicked, this, &TWordFrame01::sBitBtn5Click);
    connect(sSpeedButton5, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton5Click);
}

void TWordFrame01::buildReadAfterPage() {
    sTabSheet2 = named(new QWidget(sPageControl1), "sTabSheet2");
    auto* layout = new QVBoxLayout(sTabSheet2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    MainDispPanel = whitePanel(sTabSheet2, "MainDispPanel");
    auto* disp = new QVBoxLayout(MainDispPanel);
    disp->setContentsMargins(4, 4, 4, 4);
    disp->setSpacing(0);
    const QFont neighbour = pixelFont(QStringLiteral("MS Reference Sans Serif"), 19);
    GD_YiXueLabel = named(new QLabel(MainDispPanel), "GD_YiXueLabel");
    GD_WeiXueLabel = named(new QLabel(MainDispPanel), "GD_WeiXueLabel");
    for (QLabel* l : {GD_YiXueLabel, GD_WeiXueLabel}) {
        l->setFont(neighbour);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedHeight(40);
        l->setStyleSheet(QStringLiteral("color: #8A8A8A;"));
    }
    GD_YiXueLabel->setToolTip(QStringLiteral("上一个单词"));
    GD_WeiXueLabel->setToolTip(QStringLiteral("下一个单词"));
    sPanel11 = named(new QFrame(MainDispPanel), "sPanel11");
    sPanel11->installEventFilter(this);
    LeaPanel = named(new QFrame(sPanel11), "LeaPanel");
    RomanPanel = named(new QFrame(sPanel11), "RomanPanel");
    ChinesePanel = named(new QFrame(sPanel11), "ChinesePanel");
    GD_DispLabel = bandLabel(LeaPanel, "GD_DispLabel",
                             pixelFont(QStringLiteral("MS Reference Sans Serif"), 29), "#17375E");
    GD_RomanLabel = bandLabel(RomanPanel, "GD_RomanLabel",
                              pixelFont(QStringLiteral("ZtFrench Phonetic"), 21), "#5A3E8A");
    GD_ChineseLabel = bandLabel(ChinesePanel, "GD_ChineseLabel",
                                pixelFont(QStringLiteral("宋体"), 24, true), "#3A3A3A");
    disp->addWidget(GD_YiXueLabel);
    disp->addWidget(sPanel11, 1);
    disp->addWidget(GD_WeiXueLabel);
    layout->addWidget(MainDispPanel, 1);

    CtrlPanel = named(new QFrame(sTabSheet2), "CtrlPanel");
    CtrlPanel->setFixedHeight(127);
    CtrlPanel->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(CtrlPanel);
    bar->setContentsMargins(8, 6, 8, 6);
    bar->setSpacing(12);

    auto* position = new QVBoxLayout;
    GD_JSLabel = named(new QLabel(CtrlPanel), "GD_JSLabel");
    GD_JSLabel->setFont(pixelFont(QStringLiteral("Arial"), 19));
    GD_JSLabel->setAlignment(Qt::AlignCenter);
    GD_JSLabel->setMinimumWidth(90);
    GD_JSLabel->setToolTip(QStringLiteral("当前单词 / 单词总数"));
    Image1 = named(new QLabel(CtrlPanel), "Image1");
    Image1->setPixmap(markPixmap(true, 40));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setToolTip(QStringLiteral("已跟读"));
    Image1->setFixedHeight(44);
    Image1->hide();
    position->addWidget(GD_JSLabel);
    position->addWidget(Image1);
    position->addStretch(1);
    bar->addLayout(position);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(6);
    sSpeedButton15 = pictureButton(CtrlPanel, "sSpeedButton15", QStringLiteral("上一个"),
                                   StudyIcon::Previous, QSize(84, 40));
    sSpeedButton16 = pictureButton(CtrlPanel, "sSpeedButton16", QStringLiteral("下一个"),
                                   StudyIcon::Next, QSize(84, 40));
    sSpeedButton17 = pictureButton(CtrlPanel, "sSpeedButton17", QStringLiteral("标记，已跟读"),
                                   StudyIcon::Right, QSize(128, 40));
    sSpeedButton15->setEnabled(false);
    sBitBtn7 = makePageButton(CtrlPanel, "sBitBtn7", QStringLiteral("发 音"), StudyIcon::Listen,
                              QStringLiteral("再听一遍这个单词"));
    sBitBtn7->setFocusPolicy(Qt::StrongFocus);
    // Picture buttons with their captions as hints: the bar keeps room for the recording panel.
    for (QToolButton* b : {sSpeedButton15, sSpeedButton16, sSpeedButton17}) {
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIconSize(QSize(26, 26));
        b->setFixedSize(56, 40);
    }
    buttons->addWidget(sSpeedButton15, 0, 0);
    buttons->addWidget(sSpeedButton16, 0, 1);
    buttons->addWidget(sSpeedButton17, 0, 2);
    buttons->addWidget(sBitBtn7, 1, 0, 1, 3, Qt::AlignCenter);
    bar->addLayout(buttons);

    // The recording panel, spectrum variant: the strip above the record and listen buttons, the
    // lists and the volume slider at the right.
    recordPanel =
        named(new RecordPanel(RecordPanel::Variant::Spectrum, {"sSpeedButton13", "sSpeedButton14"},
                              ctx.recorder, nullptr, ctx.dialogs, ctx.skin, CtrlPanel),
              "recordPanel");
    recordPanel->setFrameShape(QFrame::NoFrame);
    recordPanel->setStripSize(QSize(275, 25));
    recordPanel->placeStripAboveButtons();
    sSpeedButton13 = recordPanel->recordButton();
    sSpeedButton14 = recordPanel->listenButton();
    bar->addStretch(1);
    bar->addWidget(recordPanel);
    layout->addWidget(CtrlPanel);

    connect(sSpeedButton15, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton15Click);
    connect(sSpeedButton16, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton16Click);
    connect(sSpeedButton17, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton17Click);
    connect(sBitBtn7, &QPushButton::clicked, this, &TWordFrame01::sBitBtn7Click);
    // After the panel's own handler (connected first): a capture that did not start is reported.
    connect(sSpeedButton13, &QPushButton::clicked, recordPanel, &RecordPanel::reportFailedStart);
}

void TWordFrame01::buildRecallPage() {
    sTabSheet3 = named(new QWidget(sPageControl1), "sTabSheet3");
    auto* layout = new QVBoxLayout(sTabSheet3);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* display = whitePanel(sTabSheet3, "ZC_DispPanel");
    auto* dl = new QVBoxLayout(display);
    dl->setContentsMargins(4, 20, 4, 20);
    sPanel49 = named(new QFrame(display), "sPanel49");
    sPanel49->installEventFilter(this);
    sPanel50 = named(new QFrame(sPanel49), "sPanel50");
    sPanel52 = named(new QFrame(sPanel49), "sPanel52");
    sPanel54 = named(new QFrame(sPanel49), "sPanel54");
    ZC_DispLabel = bandLabel(sPanel50, "ZC_DispLabel",
                             pixelFont(QStringLiteral("MS Reference Sans Serif"), 29), "#17375E");
    ZC_RomanLabel = bandLabel(sPanel52, "ZC_RomanLabel",
                              pixelFont(QStringLiteral("ZtFrench Phonetic"), 21), "#5A3E8A");
    ZC_ChineseLabel = bandLabel(sPanel54, "ZC_ChineseLabel",
                                pixelFont(QStringLiteral("宋体"), 24, true), "#3A3A3A");
    dl->addWidget(sPanel49, 1);
    layout->addWidget(display, 1);

    sPanel32 = named(new QFrame(sTabSheet3), "sPanel32");
    sPanel32->setFixedHeight(127);
    sPanel32->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(sPanel32);
    bar->setContentsMargins(10, 6, 10, 6);
    bar->setSpacing(14);
    auto* options = new QVBoxLayout;
    ZC_sRadioButton1 =
        named(new QRadioButton(QStringLiteral("单词认知"), sPanel32), "ZC_sRadioButton1");
    ZC_sRadioButton2 =
        named(new QRadioButton(QStringLiteral("词义认知"), sPanel32), "ZC_sRadioButton2");
    ZC_sRadioButton3 =
        named(new QRadioButton(QStringLiteral("听力认知"), sPanel32), "ZC_sRadioButton3");
    ZC_sRadioButton1->setToolTip(QStringLiteral("只显示单词"));
    ZC_sRadioButton2->setToolTip(QStringLiteral("只显示音标和词义"));
    ZC_sRadioButton3->setToolTip(QStringLiteral("什么也不显示，只听发音"));
    int n = 1;
    for (QRadioButton* r : {ZC_sRadioButton1, ZC_sRadioButton2, ZC_sRadioButton3}) {
        options->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this, n](bool on) {
            if (on) ZC_sRadioButtonClick(n);
        });
        ++n;
    }
    bar->addLayout(options);

    sPanel43 = named(new QFrame(sPanel32), "sPanel43");
    auto* question = new QVBoxLayout(sPanel43);
    question->setContentsMargins(0, 0, 0, 0);
    sLabel7 = named(new QLabel(sPanel43), "sLabel7");
    sLabel7->setStyleSheet(QStringLiteral("color: #1F5FA8;"));
    sLabel7->setFont(pixelFont(QStringLiteral("宋体"), 16, true));
    question->addWidget(sLabel7);
    sPageControl2 = named(new QStackedWidget(sPanel43), "sPageControl2");
    const auto page = [this](const char* name) {
        auto* w = named(new QWidget(sPageControl2), name);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(20);
        sPageControl2->addWidget(w);
        return w;
    };
    QWidget* ask = page("ZC_TabSheet1");
    QWidget* check = page("ZC_TabSheet2");
    QWidget* repeat = page("ZC_TabSheet3");
    sSpeedButton6 = pictureButton(ask, "sSpeedButton6", QStringLiteral("记 得"), StudyIcon::Right);
    sSpeedButton7 = pictureButton(ask, "sSpeedButton7", QStringLiteral("不记得"), StudyIcon::Wrong);
    sSpeedButton8 =
        pictureButton(check, "sSpeedButton8", QStringLiteral("正 确"), StudyIcon::Right);
    sSpeedButton9 =
        pictureButton(check, "sSpeedButton9", QStringLiteral("错 误"), StudyIcon::Wrong);
    sSpeedButton10 =
        pictureButton(repeat, "sSpeedButton10", QStringLiteral("下一个"), StudyIcon::Next);
    for (QWidget* w : {ask, check, repeat}) static_cast<QHBoxLayout*>(w->layout())->addStretch(1);
    static_cast<QHBoxLayout*>(ask->layout())->insertWidget(0, sSpeedButton6);
    static_cast<QHBoxLayout*>(ask->layout())->insertWidget(1, sSpeedButton7);
    static_cast<QHBoxLayout*>(check->layout())->insertWidget(0, sSpeedButton8);
    static_cast<QHBoxLayout*>(check->layout())->insertWidget(1, sSpeedButton9);
    static_cast<QHBoxLayout*>(repeat->layout())->insertWidget(0, sSpeedButton10);
    question->addWidget(sPageControl2);
    bar->addWidget(sPanel43, 1);

    auto* counters = new QVBoxLayout;
    ZC_JSLabel = named(new QLabel(kDone, sPanel32), "ZC_JSLabel");
    ZC_RecCount_Label = named(new QLabel(kTotal, sPanel32), "ZC_RecCount_Label");
    sSpeedButton11 = makePageButton(sPanel32, "sSpeedButton11", QStringLiteral("发 音"),
                                    StudyIcon::Listen, QStringLiteral("再听一遍这个单词"));
    counters->addWidget(ZC_JSLabel);
    counters->addWidget(ZC_RecCount_Label);
    counters->addWidget(sSpeedButton11);
    bar->addLayout(counters);
    layout->addWidget(sPanel32);

    connect(sSpeedButton6, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton6Click);
    connect(sSpeedButton7, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton7Click);
    connect(sSpeedButton8, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton8Click);
    connect(sSpeedButton9, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton9Click);
    connect(sSpeedButton10, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton10Click);
    connect(sSpeedButton11, &QPushButton::clicked, this, &TWordFrame01::sSpeedButton11Click);
}

void TWordFrame01::buildSpellingPage() {
    sTabSheet4 = named(new QWidget(sPageControl1), "sTabSheet4");
    auto* layout = new QVBoxLayout(sTabSheet4);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* display = whitePanel(sTabSheet4, "PX_DispPanel");
    auto* dl = new QVBoxLayout(display);
    dl->setContentsMargins(4, 20, 4, 20);
    sPanel82 = named(new QFrame(display), "sPanel82");
    sPanel82->installEventFilter(this);
    sPanel83 = named(new QFrame(sPanel82), "sPanel83");
    sPanel90 = named(new QFrame(sPanel82), "sPanel90");
    sPanel92 = named(new QFrame(sPanel82), "sPanel92");
    PX_DispLabel = bandLabel(sPanel83, "PX_DispLabel",
                             pixelFont(QStringLiteral("MS Reference Sans Serif"), 29), "#17375E");
    PX_RomanLabel = bandLabel(sPanel90, "PX_RomanLabel",
                              pixelFont(QStringLiteral("ZtFrench Phonetic"), 21), "#5A3E8A");
    PX_ChineseLabel = bandLabel(sPanel92, "PX_ChineseLabel",
                                pixelFont(QStringLiteral("宋体"), 24, true), "#3A3A3A");
    dl->addWidget(sPanel82, 1);
    layout->addWidget(display, 1);

    sPanel67 = named(new QFrame(sTabSheet4), "sPanel67");
    sPanel67->setFixedHeight(127);
    sPanel67->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(sPanel67);
    bar->setContentsMargins(10, 6, 10, 6);
    bar->setSpacing(14);
    auto* options = new QVBoxLayout;
    PX_sRadioButton1 =
        named(new QRadioButton(QStringLiteral("单词认知"), sPanel67), "PX_sRadioButton1");
    PX_sRadioButton2 =
        named(new QRadioButton(QStringLiteral("词义认知"), sPanel67), "PX_sRadioButton2");
    PX_sRadioButton3 =
        named(new QRadioButton(QStringLiteral("听力认知"), sPanel67), "PX_sRadioButton3");
    PX_sRadioButton1->setToolTip(QStringLiteral("显示单词"));
    PX_sRadioButton2->setToolTip(QStringLiteral("显示音标和词义"));
    PX_sRadioButton3->setToolTip(QStringLiteral("什么也不显示，只听发音"));
    int n = 1;
    for (QRadioButton* r : {PX_sRadioButton1, PX_sRadioButton2, PX_sRadioButton3}) {
        options->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this, n](bool on) {
            if (on) PX_sRadioButtonClick(n);
        });
        connect(r, &QRadioButton::clicked, this, [this] {
            if (currentMode() == 4) sEdit1->setFocus();
        });
        ++n;
    }
    bar->addLayout(options);

    auto* counters = new QVBoxLayout;
    PX_JSLabel = named(new QLabel(kDone, sPanel67), "PX_JSLabel");
    PX_RecCount_Label = named(new QLabel(kTotal, sPanel67), "PX_RecCount_Label");
    sSpeedButton12 = makePageButton(sPanel67, "sSpeedButton12", QStringLiteral("发 音"),
                                    StudyIcon::Listen, QStringLiteral("再听一遍这个单词"));
    counters->addWidget(PX_JSLabel);
    counters->addWidget(PX_RecCount_Label);
    counters->addWidget(sSpeedButton12);
    bar->addLayout(counters);

    auto* answer = new QVBoxLayout;
    Image2 = named(new QLabel(sPanel67), "Image2");
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setFixedHeight(44);
    sEdit1 = named(new QLineEdit(sPanel67), "sEdit1");
    sEdit1->setFont(pixelFont(QStringLiteral("BatangChe"), 29));
    sEdit1->setPlaceholderText(QStringLiteral("在这里拼写听到的单词，按回车确认"));
    sEdit1->installEventFilter(this);
    answer->addWidget(Image2);
    answer->addWidget(sEdit1);
    bar->addLayout(answer, 1);
    layout->addWidget(sPanel67);

    connect(sSpeedButton12, &QPushButton::clicked, this, &TWordFrame01::sSpeedButton12Click);
}

// ---------------------------------------------------------------------------------------------
// Geometry and events

void TWordFrame01::sizeGridColumns() {
    const int w = DBGridEh1->width() - 57;
    DBGridEh1->setColumnWidth(0, qMax(0, roundHalfEven(w * 0.35)));
    DBGridEh1->setColumnWidth(1, qMax(0, roundHalfEven(w * 0.15)));
    DBGridEh1->setColumnWidth(2, qMax(0, roundHalfEven(w * 0.49)));
}

void TWordFrame01::sizeBands(QFrame* box, QFrame* top, QFrame* middle, QFrame* bottom) {
    const int w = box->width(), h = box->height();
    const int band = roundHalfEven(h * 0.35);
    top->setGeometry(0, 0, w, band);
    middle->setGeometry(0, band, w, qMax(0, h - 2 * band));
    bottom->setGeometry(0, h - band, w, band);
}

bool TWordFrame01::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
            if (watched == sPanel1) {
                if (SelLessonLabel)
                    SelLessonLabel->resize(qMax(0, sPanel1->width() - SelLessonLabel->x() - 5),
                                           SelLessonLabel->height());
                ctx.dialogs.hideBalloon();
            }
            if (watched == DBGridEh1) sizeGridColumns();
            if (watched == sPanel11) sizeBands(sPanel11, LeaPanel, RomanPanel, ChinesePanel);
            if (watched == sPanel49) sizeBands(sPanel49, sPanel50, sPanel52, sPanel54);
            if (watched == sPanel82) sizeBands(sPanel82, sPanel83, sPanel90, sPanel92);
            break;
        case QEvent::MouseButtonRelease:
            if (isLeftClickOn(watched, event, SelLessonLabel)) {
                SelLessonLabelClick();
                return true;
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (watched == sPanel4 || watched == LL_DispLabel || watched == LL_ChineseLabel) {
                sSpeedButton5Click();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (watched == sEdit1) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    sEdit1Enter();
                    return true;
                }
            }
            break;
        default:
            break;
    }
    return StudyFrame::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Lessons and their word parts

void TWordFrame01::ListLearnNR(const QString& LessonStr) {
    fillContentBox(sComboBox1, wordPartItems(LessonStr));
}

QString TWordFrame01::meaningText(const QString& ciXing, bool ciXingNull, const QString& ciYi) {
    if (ciXingNull) return ciYi;
    return QLatin1Char('[') + ciXing + QStringLiteral("] ") + ciYi;
}

QString TWordFrame01::trimmedAnswer(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from).unicode() <= 0x20) ++from;
    while (to > from && text.at(to - 1).unicode() <= 0x20) --to;
    return text.mid(from, to - from);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TWordFrame01::InitializationFrame() {
    init_BZ = true;
    recordPanel->start();
    // The word page starts without a recording of an earlier page.
    ctx.recorder.recordedSoundFreeMemory();

    SettingsFile& s = ctx.settings();
    SpeakTimes = s.readInteger(kWordCJ, QStringLiteral("SpeakTimes"), 1);
    JGTime = s.readInteger(kWordCJ, QStringLiteral("JGTime"), 1);
    Mute = s.readBool(kWordCJ, QStringLiteral("Mute"), false);
    Tempo = s.readInteger(kSystem, QStringLiteral("Tempo"), 0);
    RandomOrder = s.readBool(kWordCJ, QStringLiteral("RandomOrder"), false);
    UnitNameStr = s.readString(kWordCJ, QStringLiteral("UnitName"), kDefaultUnitName);
    Lesson = s.readString(kWordCJ, QStringLiteral("Lesson"), kDefaultLesson);

    sSpinEdit1->setValue(SpeakTimes);
    sSpinEdit2->setValue(JGTime);
    sCheckBox1->setChecked(RandomOrder);
    sCheckBox2->setChecked(Mute);
    sTrackBar1->setValue(Tempo);
    SelLessonLabel->setText(Lesson);
    ListLearnNR(Lesson);

    const int finish = s.readInteger(kWordCJ, QStringLiteral("FinishProgress"), 0);
    const int unfinished = s.readInteger(kWordCJ, QStringLiteral("UnfinishedWZ"), 1);
    if (finish == 0) {
        sSpeedButton1Click();
    } else if (finish == 1) {
        if (unfinished >= 1 && unfinished <= 4) enterMode(unfinished);
    } else if (finish == 2) {
        sSpeedButton1Click();
        setModePictures(1, true);
        ctx.dialogs.message(
            this, kMainCaption + QStringLiteral("提示"),
            Lesson + QStringLiteral(" 在智能记忆中已学习完！可选择新内容进行学习。"),
            DialogIcon::Warning, {DialogButton::Ok});
    }
    init_BZ = false;
    if (ctx.HintSessionCount < 3) Timer_Hint->start();
}

void TWordFrame01::lessonPicked(const QString& lesson) {
    ctx.settings().writeString(kWordCJ, QStringLiteral("Lesson"), lesson);
    host().stopFullScreenPlayIfShowing();
    ListLearnNR(lesson);
    sSpeedButton1Click();
}

std::optional<StudyFrame::UnfinishedWork> TWordFrame01::unfinishedWork() const {
    const int mode = currentMode();
    if (mode < 2) return std::nullopt;
    UnfinishedWork work;
    work.section = kWordCJ;
    work.mode = mode;
    work.modeCount = 4;
    work.queueCount = ABSQuery_Temp->isOpen() ? ABSQuery_Temp->recordCount() : 0;
    if (mode == 2) {
        work.positionKey = QStringLiteral("RecordWZ");
        work.positionValue = ABSQuery_Temp->recNo();
    } else {
        work.positionKey = QStringLiteral("ResidualRecordCount");
        work.positionValue = work.queueCount;
    }
    return work;
}

void TWordFrame01::releaseWork() {
    for (Timer* t : {Timer1, Timer_AutoSpeak, Timer_Hint, ZC_JSTimer, PX_Timer}) t->stop();
    recordPanel->stopRecorder();
    ABSQuery_Temp->close();
    ABSQuery_Word_01->close();
    GD_LearnStrList.clear();
}

void TWordFrame01::skinChanged(const Skin& skin) {
    Q_UNUSED(skin);
    recordPanel->skinChanged();
}

int TWordFrame01::currentMode() const {
    const int index = sPageControl1->currentIndex();
    return index >= 0 && index < 4 ? index + 1 : 0;
}

int TWordFrame01::modePicture(int mode) const {
    return mode >= 1 && mode <= 4 ? modePictures_[mode - 1] : 0;
}

void TWordFrame01::setModePictures(int current, bool allFinished) {
    QToolButton* buttons[4] = {sSpeedButton1, sSpeedButton2, sSpeedButton3, sSpeedButton4};
    for (int m = 1; m <= 4; ++m) {
        int picture = 0;
        if (allFinished) {
            picture = 2;
        } else if (m == current) {
            picture = 1;
        } else if (ctx.settings().readInteger(kWordCJ, QStringLiteral("Learn_%1").arg(m), 0) != 0) {
            picture = 2;
        }
        modePictures_[m - 1] = picture;
        buttons[m - 1]->setIcon(modeIcons_[m - 1][picture]);
        buttons[m - 1]->setChecked(m == current);
    }
}

// ---------------------------------------------------------------------------------------------
// Modes

void TWordFrame01::clearDisplays() {
    for (QLabel* l : {LL_DispLabel, LL_ChineseLabel, GD_YiXueLabel, GD_DispLabel, GD_RomanLabel,
                      GD_ChineseLabel, GD_WeiXueLabel, ZC_DispLabel, ZC_RomanLabel, ZC_ChineseLabel,
                      PX_DispLabel, PX_RomanLabel, PX_ChineseLabel})
        l->clear();
    ZC_JSTimer->stop();
    sLabel7->clear();
    sPageControl2->setCurrentIndex(0);
    ZC_JSLabel->setText(kDone);
    ZC_RecCount_Label->setText(kTotal);
    Image2->clear();
    sEdit1->clear();
    PX_JSLabel->setText(kDone);
    PX_RecCount_Label->setText(kTotal);
}

void TWordFrame01::enterMode(int mode) {
    if (ctx.CurrentModule == Module::WordMode1 && ctx.AutoPlaying) ctx.AutoPlaying = false;
    ctx.player.stopSound(2);
    ctx.player.closeSound(2);
    // Whatever was pending belongs to the mode being left.
    Timer_AutoSpeak->stop();
    PX_Timer->stop();
    clearDisplays();
    sPageControl1->setCurrentIndex(mode - 1);
    ctx.CurrentModule = static_cast<Module>(mode);
    // Automatic speaking disables the strip; a mode button must not leave it so.
    sPanel1->setEnabled(true);
    sBitBtn1->setText(QStringLiteral("播 放"));
    sBitBtn1->show();
    sBitBtn2->hide();

    SettingsFile& s = ctx.settings();
    switch (mode) {
        case 1:
            sSpinEdit1->setEnabled(true);
            sSpinEdit2->setEnabled(true);
            sCheckBox2->setChecked(Mute);
            sCheckBox2->setEnabled(true);
            s.writeInteger(kWordCJ, QStringLiteral("UnfinishedWZ"), 1);
            break;
        case 2:
        case 3:
            sSpinEdit1->setValue(1);
            sSpinEdit2->setValue(1);
            sSpinEdit1->setEnabled(false);
            sSpinEdit2->setEnabled(false);
            sCheckBox2->setChecked(false);
            sCheckBox2->setEnabled(false);
            if (mode == 2) {
                sBitBtn7->setFocus();
            } else {
                sLabel7->setText(kAskPrompt + QStringLiteral("15"));
                sPageControl2->setCurrentIndex(0);
                switch (s.readInteger(kWordCJ, QStringLiteral("ZC_Learn_Mode"), 1)) {
                    case 1:
                        ZC_sRadioButton1->setChecked(true);
                        break;
                    case 2:
                        ZC_sRadioButton2->setChecked(true);
                        break;
                    case 3:
                        ZC_sRadioButton3->setChecked(true);
                        break;
                    default:
                        break;
                }
            }
            break;
        case 4:
            switch (s.readInteger(kWordCJ, QStringLiteral("PX_Learn_Mode"), 1)) {
                case 1:
                    PX_sRadioButton1->setChecked(true);
                    break;
                case 2:
                    PX_sRadioButton2->setChecked(true);
                    break;
                case 3:
                    PX_sRadioButton3->setChecked(true);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    setModePictures(mode, false);
    Timer1->setInterval(200);
    Timer1->start();
}

// ---------------------------------------------------------------------------------------------
// Loading

void TWordFrame01::Timer1Timer() {
    Timer1->stop();
    endRunSteps();
    loadReportingErrors(init_BZ, *ABSQuery_Temp, [this] { loadWords(); });
}

void TWordFrame01::writeResumeKeys(bool withRecordWZ) {
    SettingsFile& s = ctx.settings();
    s.writeInteger(kWordCJ, QStringLiteral("UnfinishedWZ"), 1);
    s.writeInteger(kWordCJ, QStringLiteral("FinishProgress"), 0);
    s.writeInteger(kWordCJ, QStringLiteral("ResidualRecordCount"), 0);
    if (withRecordWZ) s.writeInteger(kWordCJ, QStringLiteral("RecordWZ"), 0);
}

bool TWordFrame01::resumeCheck(int mode) {
    SettingsFile& s = ctx.settings();
    const QString caption = QStringLiteral("提示");
    bool yes = false;
    if (mode == 2) {
        yes = ctx.dialogs.question(this, caption,
                                   QStringLiteral("上次未学完，是否要接着继续学完吗？"));
        if (yes) {
            writeResumeKeys(false);
            return true;
        }
    } else {
        const int left = s.readInteger(kWordCJ, QStringLiteral("ResidualRecordCount"), 0);
        if (mode == 4 || left >= 5) {
            yes = ctx.dialogs.question(
                this, caption,
                QStringLiteral("上次有 %1 个单词未学完，是否要继续学完吗？").arg(left));
        }
        if (yes) {
            writeResumeKeys(true);
            return true;
        }
    }
    writeResumeKeys(true);
    return false;
}

void TWordFrame01::loadWords() {
    const int mode = currentMode();
    const int finish = ctx.settings().readInteger(kWordCJ, QStringLiteral("FinishProgress"), 0);
    if (finish == 1 && mode >= 2 && resumeCheck(mode)) {
        ABSQuery_Temp->close();
        if (host().progress().restoreQueue(progressTable(), this)) {
            ABSQuery_Temp->setDatabaseName(DatabaseCatalog::memoryAlias());
            ABSQuery_Temp->clearSql();
            ABSQuery_Temp->addSql(QStringLiteral("Select * From WordTemp"));
            ABSQuery_Temp->open();
            ABSQuery_Temp->first();
            RecCount = ABSQuery_Temp->recordCount();
            if (RecCount > 0) {
                firstDisplay(mode, true);
                return;
            }
        }
        // The saved list could not be read back (or held nothing): the lesson is loaded afresh,
        // so only the saved queue is lost.
    }
    freshLoad(mode);
}

void TWordFrame01::setSourceQuery() {
    setContentPartQuery(*ABSQuery_Word_01, QStringLiteral("DanCi"), Lesson, wordPartItems(Lesson),
                        *sComboBox1);
}

void TWordFrame01::freshLoad(int mode) {
    setSourceQuery();
    Query& source = *ABSQuery_Word_01;
    source.prepare();
    source.open();
    source.first();
    RecCount = source.recordCount();

    // The learning order: source rows 0 .. RecCount-1, shuffled when asked by drawing over the
    // full count and taking a draw only when it falls among the indices still left.
    QList<int> indexes;
    indexes.reserve(RecCount);
    for (int k = 0; k < RecCount; ++k) indexes << k;
    QList<int> order;
    if (RandomOrder && RecCount > 1) {
        QRandomGenerator random(quint32(ctx.clock.tickCount()) ^
                                QRandomGenerator::system()->generate());
        order.reserve(RecCount);
        while (!indexes.isEmpty()) {
            const int r = int(random.bounded(quint32(RecCount)));
            if (r < indexes.size()) order << indexes.takeAt(r);
        }
    } else {
        order = indexes;
    }
    LL_JSPanel->setText(QStringLiteral("1/%1").arg(RecCount));

    Query& temp = *ABSQuery_Temp;
    temp.close();
    temp.setDatabaseName(DatabaseCatalog::memoryAlias());
    temp.clearSql();
    for (const QString& line : wordTempScript()) temp.addSql(line);
    temp.execScript();
    temp.disableControls();

    copyRowsToWorkingTable(source, order, *ctx.catalog.connection(DatabaseCatalog::memoryAlias()),
                           QStringLiteral("WordTemp"), wordColumns(), ctx.fieldKey(),
                           {{QStringLiteral("GD_Flag"), QStringLiteral("0")}});
    temp.clearSql();
    temp.addSql(QStringLiteral("select * from WordTemp"));
    temp.open();
    temp.first();
    temp.enableControls();
    source.close();
    firstDisplay(mode, false);
}

void TWordFrame01::firstDisplay(int mode, bool resumed) {
    resumedDisplay_ = resumed;
    switch (mode) {
        case 1:
            browseFirstDisplay();
            break;
        case 2:
            readAfterFirstDisplay(resumed);
            break;
        case 3:
            // A new run asks again: the judging page of the previous run must not stay open.
            sPageControl2->setCurrentIndex(0);
            sLabel7->setText(kAskPrompt + QStringLiteral("15"));
            ZC_RecCount_Label->setText(kTotal + QString::number(RecCount));
            recallShow(true);
            if (!resumed) sSpeedButton11Click();
            break;
        case 4:
            spellingFirstDisplay(!resumed);
            break;
        default:
            break;
    }
    resumedDisplay_ = false;
}

// ---------------------------------------------------------------------------------------------
// The word texts

void TWordFrame01::showWordTexts(QLabel* word, QLabel* roman, QLabel* meaning) {
    Query& q = *ABSQuery_Temp;
    if (!q.isOpen() || q.isEmpty()) return;
    word->setText(q.fieldText(QStringLiteral("DanCi")));
    if (roman && !q.fieldIsNull(QStringLiteral("YinBiao")))
        roman->setText(q.fieldText(QStringLiteral("YinBiao")));
    const QString ciYi = q.fieldText(QStringLiteral("CiYi"));
    if (resumedDisplay_ && q.fieldIsNull(QStringLiteral("CiYi"))) {
        meaning->setText(QStringLiteral("无"));
        return;
    }
    meaning->setText(meaningText(q.fieldText(QStringLiteral("CiXing")),
                                 q.fieldIsNull(QStringLiteral("CiXing")), ciYi));
}

QString TWordFrame01::recordText() const {
    return QStringLiteral("%1/%2").arg(ABSQuery_Temp->recNo()).arg(RecCount);
}

int TWordFrame01::recordsLeft() const {
    return ABSQuery_Temp->isOpen() ? ABSQuery_Temp->recordCount() : 0;
}

void TWordFrame01::playCurrent() {
    if (!ABSQuery_Temp->isOpen() || ABSQuery_Temp->isEmpty()) return;
    host().PlaySound(ABSQuery_Temp->fieldText(QStringLiteral("SoundCode")),
                     float(sTrackBar1->value()), sCheckBox2->isChecked());
}

void TWordFrame01::playPrompt(const QString& file) {
    if (!ctx.settings().readBool(kSystem, QStringLiteral("Sound_TS"), true)) return;
    host().PlayPromptSound(file);
}

void TWordFrame01::ABSQuery_TempAfterScroll() {
    if (ABSQuery_Temp->state() != Query::State::Browse) return;
    switch (currentMode()) {
        case 1:
            browseRecordChange();
            break;
        case 2:
            readAfterRecordChange();
            break;
        case 3:
            if (!init_BZ && !ZC_PX_LearnWCQK_BZ) recallShow(true);
            break;
        case 4:
            if (!init_BZ && !ZC_PX_LearnWCQK_BZ) spellingRecordChange();
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Browse mode

QString TWordFrame01::fullScreenLesson() const {
    return SelLessonLabel ? SelLessonLabel->text().trimmed() : Lesson;
}

QString TWordFrame01::fullScreenText() const {
    return LL_DispLabel->text().trimmed();
}

QString TWordFrame01::fullScreenMeaning() const {
    return LL_ChineseLabel->text().trimmed();
}

int TWordFrame01::fullScreenPosition() const {
    return ABSQuery_Temp->recNo();
}

int TWordFrame01::fullScreenCount() const {
    return ABSQuery_Temp->isOpen() ? ABSQuery_Temp->recordCount() : 0;
}

void TWordFrame01::fullScreenStop() {
    if (ctx.AutoPlaying) sBitBtn3Click();
}

void TWordFrame01::fullScreenFirst() {
    if (ABSQuery_Temp->isOpen()) ABSQuery_Temp->first();
}

void TWordFrame01::focusAfterButton() {
    if (FullScreenDisplay* fs = fullScreenShowing()) {
        fs->takeFocus();
    } else {
        DBGridEh1->setFocus();
    }
}

void TWordFrame01::browseFirstDisplay() {
    if (!ABSQuery_Temp->isEmpty()) showWordTexts(LL_DispLabel, nullptr, LL_ChineseLabel);
    LL_JSPanel->setText(recordText());
    sBitBtn1->show();
    sBitBtn2->hide();
    sBitBtn3->setEnabled(false);
    sBitBtn4->setEnabled(false);
    sBitBtn5->setEnabled(true);
    if (FullScreenDisplay* fs = fullScreenShowing()) {
        fs->takeFocus();
        fs->showLesson(fullScreenLesson());
        fs->showItem(*this);
    } else {
        DBGridEh1->setFocus();
    }
}

void TWordFrame01::browseRecordChange() {
    LL_DispLabel->clear();
    LL_ChineseLabel->clear();
    LL_JSPanel->clear();
    if (init_BZ || ABSQuery_Temp->isEmpty()) return;
    showWordTexts(LL_DispLabel, nullptr, LL_ChineseLabel);
    LL_JSPanel->setText(recordText());
    if (FullScreenDisplay* fs = fullScreenShowing()) fs->showItem(*this);
    browse_.updateSteps();
    playCurrent();
}

void TWordFrame01::DBGridEh1CellClick() {
    playCurrent();
}

void TWordFrame01::sBitBtn1Click() {
    // A list without words has nothing to speak.
    if (!browse_.start()) return;
    SpeakTimes = ctx.settings().readInteger(kWordCJ, QStringLiteral("SpeakTimes"), 1);
    playCurrent();
}

void TWordFrame01::sBitBtn2Click() {
    browse_.pause();
}

void TWordFrame01::sBitBtn3Click() {
    browse_.stop();
}

void TWordFrame01::sBitBtn4Click() {
    browse_.previous();
}

void TWordFrame01::sBitBtn5Click() {
    browse_.next();
}

void TWordFrame01::sSpeedButton5Click() {
    if (FullScreenDisplay* fs = host().fullScreen()) fs->openFor(*this);
}

void TWordFrame01::Timer_AutoSpeakTimer() {
    Timer_AutoSpeak->stop();
    if (!ctx.AutoPlaying) return;
    // A hand-written count of 0 or less plays each word once instead of one word forever.
    if (SpeakTimes > 0) {
        playCurrent();
        return;
    }
    SpeakTimes = ctx.settings().readInteger(kWordCJ, QStringLiteral("SpeakTimes"), 1);
    browse_.advance(true);  // the word list always starts again
}

// ---------------------------------------------------------------------------------------------
// Read-after mode

void TWordFrame01::YX_JX_Disp(int GD_RecNo, int GD_RecCount) {
    const auto word = [this](int position) {
        return position >= 1 && position <= GD_LearnStrList.size()
                   ? GD_LearnStrList.at(position - 1)
                   : QString();
    };
    if (GD_RecNo <= 1) {
        GD_YiXueLabel->clear();
        GD_WeiXueLabel->setText(word(2));
    } else if (GD_RecNo >= GD_RecCount) {
        GD_YiXueLabel->setText(word(GD_RecCount - 1));
        GD_WeiXueLabel->clear();
    } else {
        GD_YiXueLabel->setText(word(GD_RecNo - 1));
        GD_WeiXueLabel->setText(word(GD_RecNo + 1));
    }
}

void TWordFrame01::readAfterFirstDisplay(bool resumed) {
    for (QLabel* l : {GD_YiXueLabel, GD_DispLabel, GD_RomanLabel, GD_ChineseLabel, GD_WeiXueLabel})
        l->clear();
    Query& q = *ABSQuery_Temp;
    // The list of words for the neighbours, read from the rows without moving the cursor.
    GD_LearnStrList.clear();
    const int cDanCi = q.fieldIndex(QStringLiteral("DanCi"));
    for (int row = 0; row < q.recordCount(); ++row) {
        const QVariant v = q.fieldValue(row, cDanCi);
        if (resumed && v.isNull()) continue;
        GD_LearnStrList << v.toString();
    }
    if (resumed) {
        const int recordWZ = ctx.settings().readInteger(kWordCJ, QStringLiteral("RecordWZ"), 0);
        q.first();
        if (recordWZ > 1) q.moveBy(recordWZ - 1);
    }
    GD_JSLabel->setText(recordText());
    showWordTexts(GD_DispLabel, GD_RomanLabel, GD_ChineseLabel);
    const QString flag = q.fieldText(QStringLiteral("GD_Flag"));
    Image1->setVisible(flag == QLatin1String("1"));
    if (ctx.settings().readInteger(kWordCJ, QStringLiteral("GD_YX_WX_Disp"), 1) != 0)
        YX_JX_Disp(q.recNo(), RecCount);
    sSpeedButton15->setEnabled(false);
    sSpeedButton16->setEnabled(true);
    sBitBtn7Click();
}

void TWordFrame01::updateReadAfterSteps() {
    const int row = ABSQuery_Temp->recNo();
    const int count = ABSQuery_Temp->recordCount();
    if (row <= 1) {
        sSpeedButton15->setEnabled(false);
        sSpeedButton16->setEnabled(true);
    } else if (row >= count) {
        sSpeedButton15->setEnabled(true);
        sSpeedButton16->setEnabled(false);
    } else {
        sSpeedButton15->setEnabled(true);
        sSpeedButton16->setEnabled(true);
    }
}

void TWordFrame01::readAfterRecordChange() {
    for (QLabel* l : {GD_YiXueLabel, GD_DispLabel, GD_RomanLabel, GD_ChineseLabel, GD_WeiXueLabel})
        l->clear();
    // The recording belongs to the word it was made for.
    recordPanel->discardRecording();
    if (init_BZ || ABSQuery_Temp->isEmpty()) return;
    showWordTexts(GD_DispLabel, GD_RomanLabel, GD_ChineseLabel);
    GD_JSLabel->setText(recordText());
    const QString flag = ABSQuery_Temp->fieldText(QStringLiteral("GD_Flag"));
    if (flag == QLatin1String("0")) Image1->hide();
    if (flag == QLatin1String("1")) Image1->show();
    if (ctx.settings().readInteger(kWordCJ, QStringLiteral("GD_YX_WX_Disp"), 1) != 0)
        YX_JX_Disp(ABSQuery_Temp->recNo(), RecCount);
    updateReadAfterSteps();
    playCurrent();
}

void TWordFrame01::sSpeedButton15Click() {
    if (ABSQuery_Temp->isOpen()) ABSQuery_Temp->prior();
    sSpeedButton15->setEnabled(ABSQuery_Temp->recNo() > 1);
    sSpeedButton16->setEnabled(true);
}

void TWordFrame01::sSpeedButton16Click() {
    if (ABSQuery_Temp->isOpen()) ABSQuery_Temp->next();
    sSpeedButton16->setEnabled(ABSQuery_Temp->recNo() < ABSQuery_Temp->recordCount());
    sSpeedButton15->setEnabled(true);
}

void TWordFrame01::sSpeedButton17Click() {
    if (!ABSQuery_Temp->isOpen() || ABSQuery_Temp->isEmpty()) return;
    try {
        ABSQuery_Temp->edit();
        ABSQuery_Temp->setField(QStringLiteral("GD_Flag"), QStringLiteral("1"));
        ABSQuery_Temp->post();
    } catch (const DatabaseError& e) {
        ABSQuery_Temp->cancel();
        ctx.dialogs.errorReport(this, e.message());
        return;
    }
    Image1->show();
}

void TWordFrame01::sBitBtn7Click() {
    playCurrent();
}

// ---------------------------------------------------------------------------------------------
// Recall mode

void TWordFrame01::applyRecallVisibility() {
    const bool word = ZC_sRadioButton1->isChecked();
    const bool meaning = ZC_sRadioButton2->isChecked();
    ZC_DispLabel->setVisible(word);
    ZC_RomanLabel->setVisible(meaning);
    ZC_ChineseLabel->setVisible(meaning);
}

void TWordFrame01::startCountdown() {
    Old_Time = ctx.clock.tickCount();
    ZC_QS_Time = 15;
    ZC_JSTimer->start();
}

void TWordFrame01::recallShow(bool playIt) {
    for (QLabel* l : {ZC_DispLabel, ZC_RomanLabel, ZC_ChineseLabel}) l->clear();
    applyRecallVisibility();
    if (ABSQuery_Temp->isEmpty()) return;
    showWordTexts(ZC_DispLabel, ZC_RomanLabel, ZC_ChineseLabel);
    ZC_JSLabel->setText(kDone + QString::number(RecCount - recordsLeft()));
    startCountdown();
    if (playIt) playCurrent();
}

void TWordFrame01::ZC_JSTimerTimer() {
    const int s = int(((ctx.clock.tickCount() - Old_Time) / 1000) % 60);
    // A tick that comes late (a busy or suspended machine) still ends the question.
    if (s > ZC_QS_Time) {
        ZC_JSTimer->stop();
        sPageControl2->setCurrentIndex(2);
        sLabel7->setText(kRepeatPrompt);
        sSpeedButton11Click();
        for (QLabel* l : {ZC_DispLabel, ZC_RomanLabel, ZC_ChineseLabel}) l->setVisible(true);
        return;
    }
    sLabel7->setText(kAskPrompt + QString::number(ZC_QS_Time - s));
}

void TWordFrame01::sSpeedButton6Click() {
    sPageControl2->setCurrentIndex(1);
    sLabel7->setText(kCheckPrompt);
    ZC_JSTimer->stop();
    for (QLabel* l : {ZC_DispLabel, ZC_RomanLabel, ZC_ChineseLabel}) l->setVisible(true);
    sSpeedButton11Click();
}

void TWordFrame01::sSpeedButton7Click() {
    sPageControl2->setCurrentIndex(2);
    sLabel7->setText(kRepeatPrompt);
    ZC_JSTimer->stop();
    for (QLabel* l : {ZC_DispLabel, ZC_RomanLabel, ZC_ChineseLabel}) l->setVisible(true);
    sSpeedButton11Click();
}

void TWordFrame01::sSpeedButton8Click() {
    if (recordsLeft() < 2) {
        recallCompletion();
        return;
    }
    queueStep(true);
    sPageControl2->setCurrentIndex(0);
    sLabel7->setText(kAskPrompt + QStringLiteral("15"));
}

void TWordFrame01::sSpeedButton9Click() {
    sPageControl2->setCurrentIndex(2);
    sLabel7->setText(kRepeatPrompt);
    sSpeedButton11Click();
}

void TWordFrame01::sSpeedButton10Click() {
    sPageControl2->setCurrentIndex(0);
    sLabel7->setText(kAskPrompt + QStringLiteral("15"));
    startCountdown();
    queueStep(false);
}

void TWordFrame01::sSpeedButton11Click() {
    playCurrent();
}

void TWordFrame01::ZC_sRadioButtonClick(int number) {
    applyRecallVisibility();
    if (!init_BZ || currentMode() == 3)
        ctx.settings().writeInteger(kWordCJ, QStringLiteral("ZC_Learn_Mode"), number);
}

void TWordFrame01::recallCompletion() {
    ZC_JSLabel->setText(kDone + QString::number(RecCount));
    const DialogButton answer = ctx.dialogs.message(
        this, QStringLiteral("提示"),
        Lesson + QStringLiteral("\r\n") +
            QStringLiteral(
                "在逐词记忆中已经学习完，点击“确定”进入拼写记忆功能学习，点击“取消”则重新"
                "开始逐词记忆学习。"),
        DialogIcon::Information, {DialogButton::Ok, DialogButton::Cancel});
    if (answer == DialogButton::Ok) {
        sSpeedButton4Click();
    } else {
        requestReload();
    }
}

void TWordFrame01::queueStep(bool learned) {
    Query& q = *ABSQuery_Temp;
    if (!q.isOpen() || q.isEmpty()) return;
    if (learned) {
        q.remove();
        return;
    }
    ZC_PX_LearnWCQK_BZ = true;
    try {
        static const QStringList kFields = {QStringLiteral("DanCi"),  QStringLiteral("YinBiao"),
                                            QStringLiteral("CiXing"), QStringLiteral("CiYi"),
                                            QStringLiteral("Lesson"), QStringLiteral("SoundCode"),
                                            QStringLiteral("GD_Flag")};
        QList<QVariant> values;
        for (const QString& f : kFields) values << q.fieldValue(f);
        q.remove();
        q.append();
        for (int k = 0; k < kFields.size(); ++k) q.setField(kFields[k], values[k]);
        q.post();
    } catch (...) {
        ZC_PX_LearnWCQK_BZ = false;
        throw;
    }
    ZC_PX_LearnWCQK_BZ = false;
    q.first();
}

void TWordFrame01::removeLastWord() {
    Query& q = *ABSQuery_Temp;
    if (!q.isOpen() || q.isEmpty()) return;
    // The answer stays on show; the now empty list has nothing to display.
    ZC_PX_LearnWCQK_BZ = true;
    try {
        q.remove();
    } catch (const DatabaseError& e) {
        ctx.dialogs.errorReport(this, e.message());
    }
    ZC_PX_LearnWCQK_BZ = false;
}

void TWordFrame01::endRunSteps() {
    // A step that the previous run left waiting must not act on the words of the next one.
    PX_Timer->stop();
    ZC_JSTimer->stop();
}

void TWordFrame01::requestReload() {
    endRunSteps();
    Timer1->start();
}

// ---------------------------------------------------------------------------------------------
// Spelling mode

void TWordFrame01::applySpellingVisibility() {
    const bool word = PX_sRadioButton1->isChecked();
    const bool meaning = PX_sRadioButton2->isChecked();
    PX_DispLabel->setVisible(word);
    PX_RomanLabel->setVisible(meaning);
    PX_ChineseLabel->setVisible(meaning);
}

void TWordFrame01::spellingFirstDisplay(bool fresh) {
    ZC_PX_LearnWCQK_BZ = false;
    for (QLabel* l : {PX_DispLabel, PX_RomanLabel, PX_ChineseLabel}) l->clear();
    PX_JSLabel->setText(kDone + QString::number(RecCount - recordsLeft()));
    PX_RecCount_Label->setText(kTotal + QString::number(RecCount));
    applySpellingVisibility();
    showWordTexts(PX_DispLabel, PX_RomanLabel, PX_ChineseLabel);
    if (fresh) sSpeedButton12Click();
}

void TWordFrame01::spellingRecordChange() {
    for (QLabel* l : {PX_DispLabel, PX_RomanLabel, PX_ChineseLabel}) l->clear();
    Image2->clear();
    sEdit1->clear();
    applySpellingVisibility();
    if (ABSQuery_Temp->isEmpty()) return;
    showWordTexts(PX_DispLabel, PX_RomanLabel, PX_ChineseLabel);
    PX_JSLabel->setText(kDone + QString::number(RecCount - recordsLeft()));
    playCurrent();
}

void TWordFrame01::sSpeedButton12Click() {
    playCurrent();
    if (currentMode() == 4) sEdit1->setFocus();
}

void TWordFrame01::PX_sRadioButtonClick(int number) {
    applySpellingVisibility();
    if (!init_BZ || currentMode() == 4)
        ctx.settings().writeInteger(kWordCJ, QStringLiteral("PX_Learn_Mode"), number);
}

void TWordFrame01::sEdit1Enter() {
    // Enter while the next word is pending judges the text again and restarts the wait.
    if (!ABSQuery_Temp->isOpen() || ABSQuery_Temp->isEmpty()) return;
    const QString t = trimmedAnswer(sEdit1->text());
    if (t.isEmpty()) return;
    const bool right = t == ABSQuery_Temp->fieldText(QStringLiteral("DanCi"));
    Image2->setPixmap(markPixmap(right, 40));
    PX_Jieguo = right ? 1 : 0;
    playPrompt(right ? QStringLiteral("ok.wav") : QStringLiteral("no.wav"));
    for (QLabel* l : {PX_DispLabel, PX_RomanLabel, PX_ChineseLabel}) l->setVisible(true);
    if (recordsLeft() < 2) {
        spellingCompletion();
        return;
    }
    PX_Timer->start(right ? 1500 : 3500);
}

void TWordFrame01::PX_TimerTimer() {
    PX_Timer->stop();
    queueStep(PX_Jieguo == 1);
}

void TWordFrame01::spellingCompletion() {
    PX_JSLabel->setText(kDone + QString::number(RecCount));
    const DialogButton answer = ctx.dialogs.message(
        this, QStringLiteral("提示"),
        Lesson + QStringLiteral("\r\n") +
            QStringLiteral("在拼写记忆中已经学习完，点击“确定”选择新的课程学习，点击“取消”则重新"
                           "开始拼写记忆学习。"),
        DialogIcon::Information, {DialogButton::Ok, DialogButton::Cancel});
    if (answer == DialogButton::Ok) {
        // The lesson is finished: the last word leaves the queue, so nothing is left to resume.
        removeLastWord();
        Timer_Hint->setInterval(500);
        Timer_Hint->start();
    } else {
        requestReload();
    }
}

// ---------------------------------------------------------------------------------------------
// Settings strip

void TWordFrame01::sComboBox1Change() {
    requestReload();
}

void TWordFrame01::sCheckBox1Click() {
    if (init_BZ) return;
    RandomOrder = sCheckBox1->isChecked();
    ctx.settings().writeBool(kWordCJ, QStringLiteral("RandomOrder"), RandomOrder);
    requestReload();
}

void TWordFrame01::sCheckBox2Click() {
    if (init_BZ) return;
    Mute = sCheckBox2->isChecked();
    ctx.settings().writeBool(kWordCJ, QStringLiteral("Mute"), Mute);
}

void TWordFrame01::sSpinEdit1Change() {
    if (init_BZ) return;
    ctx.settings().writeString(kWordCJ, QStringLiteral("SpeakTimes"), sSpinEdit1->cleanText());
}

void TWordFrame01::sSpinEdit2Change() {
    if (init_BZ) return;
    ctx.settings().writeString(kWordCJ, QStringLiteral("JGTime"), sSpinEdit2->cleanText());
}

void TWordFrame01::sTrackBar1Change() {
    if (init_BZ) return;
    ctx.settings().writeInteger(kSystem, QStringLiteral("Tempo"), sTrackBar1->value());
}

void TWordFrame01::SelLessonLabelClick() {
    popupLessonMenuAtCursor();
}

void TWordFrame01::Timer_HintTimer() {
    Timer_Hint->stop();
    showLessonHint(SelLessonLabel);
}

}  // namespace velaro
