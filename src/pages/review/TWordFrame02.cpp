// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TWordFrame02.h"

#include "AccentBar.h"
#include "AnswerSettings.h"
#include "AppContext.h"
#include "AudioPlayer.h"
#include "Clock.h"
#include "ContentBox.h"
#include "ContentQueries.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "DueReview.h"
#include "FieldCipher.h"
#include "Geometry.h"
#include "LessonPicker.h"
#include "MarkedAnswer.h"
#include "PageKeys.h"
#include "PageKit.h"
#include "Query.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velaro {

namespace {

const QString kWordFX = QStringLiteral("WordFX");
const QString kSystem = QStringLiteral("System");
const QString kRecallHint = QStringLiteral(" 提示:听发音回想单词，点击单词位置查看。");
const QString kDone = QStringLiteral("完成:");
const QString kTotal = QStringLiteral("总共:");

enum Tab { RecallTab = 0, ChooseTab = 1, DictationTab = 2, EmptyTab = 3 };

// The three pictures of the mode buttons: plain, the active mode, a finished mode.
QIcon modeIcon(int index) {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colours[3] = {QColor(0x9A, 0xA8, 0xB8), QColor(0x2E, 0x8B, 0x3E),
                               QColor(0xD0, 0x8A, 0x10)};
    p.setPen(Qt::NoPen);
    p.setBrush(colours[index]);
    p.drawEllipse(QRectF(2, 2, 16, 16));
    if (index == 1) {
        p.setBrush(Qt::white);
        const QPointF tri[3] = {{8, 6}, {8, 14}, {14.5, 10}};
        p.drawPolygon(tri, 3);
    } else if (index == 2) {
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const QPointF tick[3] = {{6, 10.5}, {9, 13.5}, {14.5, 7}};
        p.drawPolyline(tick, 3);
    }
    return QIcon(pm);
}

QLabel* centredLabel(QWidget* parent, const char* name, const QFont& font) {
    auto* l = named(new QLabel(parent), name);
    l->setFont(font);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return l;
}

struct NamedLabel {
    QLabel** member;
    const char* name;
};

// The light panel with a word, its transcription and its meaning on three centred rows: the word
// and the meaning take 35 % of the height each, the transcription the rest.
QFrame* wordRows(QWidget* parent, const char* panelName, NamedLabel word, NamedLabel roman,
                 NamedLabel chinese) {
    auto* panel = named(new QFrame(parent), panelName);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0xFB, 0xFC, 0xFE));
    panel->setPalette(pal);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(16, 4, 16, 4);
    rows->setSpacing(0);
    *word.member =
        centredLabel(panel, word.name, pixelFont(QStringLiteral("MS Reference Sans Serif"), 29));
    *roman.member =
        centredLabel(panel, roman.name, pixelFont(QStringLiteral("ZtFrench Phonetic"), 21));
    *chinese.member =
        centredLabel(panel, chinese.name, pixelFont(QStringLiteral("宋体"), 24, true));
    (*word.member)->setStyleSheet(QStringLiteral("color: #17375E;"));
    (*chinese.member)->setStyleSheet(QStringLiteral("color: #3A3A3A;"));
    rows->addWidget(*word.member, 35);
    rows->addWidget(*roman.member, 30);
    rows->addWidget(*chinese.member, 35);
    return panel;
}

QToolButton* textButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& tip, QSize size = QSize(96, 32)) {
    auto* b = named(new QToolButton(parent), name);
    b->setText(caption);
    b->setToolTip(tip);
    b->setFixedSize(size);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TWordFrame02::TWordFrame02(AppContext& context, QWidget* parent)
    : StudyFrame(context, parent), queue_(context, this) {
    setFrameShape(QFrame::NoFrame);
    resize(designSize());

    const auto timer = [this](const char* name, int ms, void (TWordFrame02::*slot)()) {
        Timer* t = named(new Timer(ctx.clock, this), name);
        t->setInterval(ms);
        connect(t, &Timer::timeout, this, slot);
        return t;
    };
    Timer1 = timer("Timer1", 1, &TWordFrame02::Timer1Timer);
    Timer_Hint = timer("Timer_Hint", 2000, &TWordFrame02::Timer_HintTimer);

    ABSQuery_DanCi = named(new Query(ctx.catalog, this), "ABSQuery_DanCi");
    ABSQuery_Temp = queue_.query();
    connect(ABSQuery_Temp, &Query::afterScroll, this, &TWordFrame02::ABSQuery_TempAfterScroll);

    okMark_ = studyIcon(StudyIcon::Right, QColor(0x1E, 0x9E, 0x3A)).pixmap(48, 48);
    noMark_ = studyIcon(StudyIcon::Wrong, QColor(0xD0, 0x30, 0x30)).pixmap(48, 48);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    buildSettingsBar();
    layout->addWidget(sPanel1);

    sPageControl1 = named(new QStackedWidget(this), "sPageControl1");
    sPageControl1->setFrameShape(QFrame::StyledPanel);
    for (int i = 0; i < 4; ++i) sPageControl1->addWidget(new QWidget(sPageControl1));
    buildRecallTab(sPageControl1->widget(RecallTab));
    buildChooseTab(sPageControl1->widget(ChooseTab));
    buildDictationTab(sPageControl1->widget(DictationTab));
    sPageControl1->setCurrentIndex(EmptyTab);
    layout->addWidget(sPageControl1, 1);

    buildModeBar();
    bindKeys();
}

// The keys act on the tab that shows: only its buttons are visible.
void TWordFrame02::bindKeys() {
    auto* keys = new PageKeys(this);
    bindToShownButton(*keys, Qt::Key_Space, {sSpeedButton11, sSpeedButton4, sSpeedButton12});
    bindToShownButton(*keys, Qt::Key_Return, {sSpeedButton10});
    bindToShownButton(*keys, Qt::Key_Right, {sSpeedButton10});
    const int answerKeys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
    QToolButton* answers[] = {sSpeedButton_A, sSpeedButton_B, sSpeedButton_C, sSpeedButton_D};
    for (int i = 0; i < 4; ++i) bindToShownButton(*keys, answerKeys[i], {answers[i]});
    // M uncovers the word and its meaning in recall, as a click on them does.
    keys->bind(Qt::Key_M, [this] {
        if (activeTab() != RecallTab || !haveWord()) return;
        HX_DispLabelClick();
        HX_ChineseLabelClick();
    });
}

TWordFrame02::~TWordFrame02() {
    queue_.endRun();
}

void TWordFrame02::startRun() {
    // The drill each tab's judgements are logged under.
    static const QString drills[] = {QStringLiteral("recall"), QStringLiteral("choose"),
                                     QStringLiteral("dictation")};
    const int tab = activeTab();
    WordRun& run =
        queue_.beginRun(tab >= RecallTab && tab <= DictationTab ? drills[tab] : QString());
    const auto timer = [this, &run](const char* name, int ms, void (TWordFrame02::*slot)()) {
        Timer* t = run.timer(name, ms);
        connect(t, &Timer::timeout, this, slot);
        return t;
    };
    Timer_ABCD = timer("Timer_ABCD", 1, &TWordFrame02::Timer_ABCDTimer);
    Timer2 = timer("Timer2", 1500, &TWordFrame02::Timer2Timer);
    Timer3 = timer("Timer3", 500, &TWordFrame02::Timer3Timer);
    Timer4 = timer("Timer4", 1000, &TWordFrame02::Timer4Timer);
    TXie_Timer = timer("TXie_Timer", 1500, &TWordFrame02::TXie_TimerTimer);
    typedBefore_ = wrongBefore_ = false;
}

void TWordFrame02::buildSettingsBar() {
    const auto bar =
        StudySettingsBar::build(this, {.repeatTip = QStringLiteral("每个单词朗读的次数"),
                                       .pauseTip = QStringLiteral("每次朗读之后停顿的秒数"),
                                       .firstCheck = QStringLiteral("随机顺序"),
                                       .firstCheckTip = QStringLiteral("打乱单词的顺序，重新开始"),
                                       .muteTip = QStringLiteral("静音，不播放单词的发音"),
                                       .ticks = QSlider::TicksBothSides,
                                       .contentTip = QStringLiteral("选择单词的部分，或全部内容")});
    bar.assignTo(*this);
    lessonPicker_ = new LessonPicker(ctx, this, Lesson, SelLessonLabel,
                                     LessonPicker::LessonList::Words, kWordFX);
    connect(lessonPicker_, &LessonPicker::lessonChosen, this, &TWordFrame02::lessonPicked);
    lessonPicker_->setLeadingEntry(kDueReviewLesson, [this] { return dueReviewEntry(); });

    // The right and wrong marks the modes copy into their own pictures.
    Image_OK = named(new QLabel(sPanel1), "Image_OK");
    Image_OK->setPixmap(okMark_.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image_OK->setGeometry(0, 0, 32, 32);
    Image_OK->hide();
    Image_NO = named(new QLabel(sPanel1), "Image_NO");
    Image_NO->setPixmap(noMark_.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image_NO->setGeometry(0, 0, 32, 32);
    Image_NO->hide();

    connect(sSpinEdit1, &QSpinBox::valueChanged, this, &TWordFrame02::sSpinEdit1Change);
    connect(sSpinEdit2, &QSpinBox::valueChanged, this, &TWordFrame02::sSpinEdit2Change);
    connect(sCheckBox1, &QCheckBox::toggled, this, &TWordFrame02::sCheckBox1Click);
    connect(sCheckBox2, &QCheckBox::toggled, this, &TWordFrame02::sCheckBox2Click);
    bindSliderSetting(sTrackBar1, this, [this](int) { sTrackBar1Change(); });
    connect(sComboBox1, &QComboBox::activated, this, &TWordFrame02::sComboBox1Change);
}

void TWordFrame02::buildModeBar() {
    auto* bar = named(new QFrame(this), "sPanel2");
    bar->setFixedHeight(50);
    bar->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(24);
    row->addStretch(1);
    const auto modeButton = [bar](const char* name, const QString& caption, const QString& tip) {
        auto* b = named(new QToolButton(bar), name);
        b->setText(caption);
        b->setToolTip(tip);
        b->setFixedSize(120, 32);
        b->setIconSize(QSize(20, 20));
        b->setIcon(modeIcon(0));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    sSpeedButton1 = modeButton("sSpeedButton1", QStringLiteral("回想记忆"),
                               QStringLiteral("听发音，回想单词和词意"));
    sSpeedButton2 = modeButton("sSpeedButton2", QStringLiteral("听选记忆"),
                               QStringLiteral("听发音，从四个答案中选出正确的一个"));
    sSpeedButton3 =
        modeButton("sSpeedButton3", QStringLiteral("听写记忆"), QStringLiteral("听发音，写出单词"));
    for (QToolButton* b : {sSpeedButton1, sSpeedButton2, sSpeedButton3}) row->addWidget(b);
    row->addStretch(1);
    layout()->addWidget(bar);
    connect(sSpeedButton1, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton1Click);
    connect(sSpeedButton2, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton2Click);
    connect(sSpeedButton3, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton3Click);
}

void TWordFrame02::buildRecallTab(QWidget* tab) {
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QFrame* upper =
        wordRows(tab, "HX_sPanel1", {&HX_DispLabel, "HX_DispLabel"},
                 {&HX_RomanLabel, "HX_RomanLabel"}, {&HX_ChineseLabel, "HX_ChineseLabel"});
    for (QLabel* l : {HX_DispLabel, HX_RomanLabel, HX_ChineseLabel}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip(QStringLiteral("点击查看"));
        l->installEventFilter(this);
    }
    layout->addWidget(upper, 1);

    auto* lower = named(new QFrame(tab), "HX_sPanel2");
    lower->setFixedHeight(127);
    lower->setFrameShape(QFrame::StyledPanel);
    auto* strip = new QHBoxLayout(lower);
    strip->setContentsMargins(14, 8, 14, 8);
    auto* left = new QVBoxLayout;
    HX_JSLabel = named(new QLabel(kDone, lower), "HX_JSLabel");
    HX_RecCount_Label = named(new QLabel(kTotal, lower), "HX_RecCount_Label");
    sSpeedButton11 = textButton(lower, "sSpeedButton11", QStringLiteral("发 音"),
                                QStringLiteral("再听一遍发音"));
    sSpeedButton11->setIcon(studyIcon(StudyIcon::Listen));
    sSpeedButton11->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    left->addWidget(HX_JSLabel);
    left->addWidget(HX_RecCount_Label);
    left->addWidget(sSpeedButton11);
    strip->addLayout(left);
    strip->addSpacing(30);

    auto* middle = new QVBoxLayout;
    sLabel7 = named(new QLabel(lower), "sLabel7");
    sLabel7->setStyleSheet(QStringLiteral("color: #1F5FA8;"));
    sPageControl2 = named(new QStackedWidget(lower), "sPageControl2");
    sPageControl2->addWidget(new QWidget(sPageControl2));
    auto* judge = new QWidget(sPageControl2);
    auto* judgeRow = new QHBoxLayout(judge);
    judgeRow->setContentsMargins(0, 0, 0, 0);
    sSpeedButton8 = textButton(judge, "sSpeedButton8", QStringLiteral("正 确"),
                               QStringLiteral("想到的与听到的一致"), QSize(110, 36));
    sSpeedButton8->setIcon(studyIcon(StudyIcon::Right));
    sSpeedButton9 = textButton(judge, "sSpeedButton9", QStringLiteral("错 误"),
                               QStringLiteral("没有想对，稍后再练"), QSize(110, 36));
    sSpeedButton9->setIcon(studyIcon(StudyIcon::Wrong));
    for (QToolButton* b : {sSpeedButton8, sSpeedButton9}) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        judgeRow->addWidget(b);
    }
    judgeRow->addStretch(1);
    sPageControl2->addWidget(judge);
    auto* next = new QWidget(sPageControl2);
    auto* nextRow = new QHBoxLayout(next);
    nextRow->setContentsMargins(0, 0, 0, 0);
    sSpeedButton10 = textButton(next, "sSpeedButton10", QStringLiteral("下一个"),
                                QStringLiteral("下一个单词"), QSize(110, 36));
    sSpeedButton10->setIcon(studyIcon(StudyIcon::Next));
    sSpeedButton10->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    nextRow->addWidget(sSpeedButton10);
    nextRow->addStretch(1);
    sPageControl2->addWidget(next);
    middle->addWidget(sLabel7);
    middle->addWidget(sPageControl2);
    strip->addLayout(middle, 1);
    layout->addWidget(lower);

    connect(sSpeedButton8, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton8Click);
    connect(sSpeedButton9, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton9Click);
    connect(sSpeedButton10, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton10Click);
    connect(sSpeedButton11, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton11Click);
}

void TWordFrame02::buildChooseTab(QWidget* tab) {
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* upper = new QWidget(tab);
    auto* rows = new QVBoxLayout(upper);
    rows->setContentsMargins(16, 0, 16, 26);
    rows->setSpacing(0);
    auto* promptRow = new QHBoxLayout;
    sPanel_DispTS = named(new QLabel(QStringLiteral("单词:"), upper), "sPanel_DispTS");
    sPanel_DispTS->setFixedWidth(100);
    sPanel_DispTS->setAlignment(Qt::AlignCenter);
    sPanel_DispTS->setFrameShape(QFrame::StyledPanel);
    sLabel_TS = named(new QLabel(upper), "sLabel_TS");
    sLabel_TS->setStyleSheet(QStringLiteral("color: #17375E;"));
    promptRow->addWidget(sPanel_DispTS);
    promptRow->addSpacing(12);
    promptRow->addWidget(sLabel_TS, 1);
    rows->addLayout(promptRow, 1);

    QLabel** marks[4] = {&Image_A, &Image_B, &Image_C, &Image_D};
    QToolButton** buttons[4] = {&sSpeedButton_A, &sSpeedButton_B, &sSpeedButton_C, &sSpeedButton_D};
    QLabel** texts[4] = {&sLabel_A, &sLabel_B, &sLabel_C, &sLabel_D};
    const char* markNames[4] = {"Image_A", "Image_B", "Image_C", "Image_D"};
    const char* buttonNames[4] = {"sSpeedButton_A", "sSpeedButton_B", "sSpeedButton_C",
                                  "sSpeedButton_D"};
    const char* textNames[4] = {"sLabel_A", "sLabel_B", "sLabel_C", "sLabel_D"};
    for (int i = 0; i < 4; ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        *marks[i] = named(new QLabel(upper), markNames[i]);
        (*marks[i])->setFixedSize(48, 48);
        *buttons[i] = named(new QToolButton(upper), buttonNames[i]);
        (*buttons[i])->setText(QStringLiteral("%1.").arg(QChar(u'A' + i)));
        (*buttons[i])->setFont(pixelFont(QStringLiteral("Arial"), 32));
        (*buttons[i])->setFixedSize(64, 48);
        (*buttons[i])->setFocusPolicy(Qt::NoFocus);
        (*buttons[i])->setToolTip(QStringLiteral("选择这个答案"));
        *texts[i] = named(new QLabel(upper), textNames[i]);
        (*texts[i])->setWordWrap(true);
        row->addWidget(*marks[i], 0, Qt::AlignVCenter);
        row->addWidget(*buttons[i], 0, Qt::AlignVCenter);
        row->addWidget(*texts[i], 1);
        rows->addLayout(row, 1);
    }
    layout->addWidget(upper, 1);
    connect(sSpeedButton_A, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton_AClick);
    connect(sSpeedButton_B, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton_BClick);
    connect(sSpeedButton_C, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton_CClick);
    connect(sSpeedButton_D, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton_DClick);

    auto* lower = named(new QFrame(tab), "TXuan_sPanel2");
    lower->setFixedHeight(127);
    lower->setFrameShape(QFrame::StyledPanel);
    auto* strip = new QHBoxLayout(lower);
    strip->setContentsMargins(14, 8, 14, 8);
    auto* options = new QVBoxLayout;
    sRadioButton1 = named(new QRadioButton(QStringLiteral("选择词意"), lower), "sRadioButton1");
    sRadioButton2 = named(new QRadioButton(QStringLiteral("选择单词"), lower), "sRadioButton2");
    sCheckBox3 = makeCheckBox(lower, "sCheckBox3", QStringLiteral("提示内容"),
                              QStringLiteral("显示题目的文字"));
    sCheckBox3->setChecked(true);
    sRadioButton1->setToolTip(QStringLiteral("听单词，选出它的词意"));
    sRadioButton2->setToolTip(QStringLiteral("看词意，选出对应的单词"));
    options->addWidget(sRadioButton1);
    options->addWidget(sRadioButton2);
    options->addWidget(sCheckBox3);
    strip->addLayout(options);
    strip->addSpacing(30);
    auto* counters = new QVBoxLayout;
    TXuan_JSLabel = named(new QLabel(kDone, lower), "TXuan_JSLabel");
    TXuan_RecCount_Label = named(new QLabel(kTotal, lower), "TXuan_RecCount_Label");
    sSpeedButton4 =
        textButton(lower, "sSpeedButton4", QStringLiteral("发 音"), QStringLiteral("再听一遍发音"));
    sSpeedButton4->setIcon(studyIcon(StudyIcon::Listen));
    sSpeedButton4->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    counters->addWidget(TXuan_JSLabel);
    counters->addWidget(TXuan_RecCount_Label);
    counters->addWidget(sSpeedButton4);
    strip->addLayout(counters);
    strip->addSpacing(30);
    auto* tallies = new QGridLayout;
    const QFont arial = pixelFont(QStringLiteral("Arial"), 16);
    auto* right = new QLabel(QStringLiteral("正确："), lower);
    auto* wrong = new QLabel(QStringLiteral("错误："), lower);
    sLabel_JS_ZQ = named(new QLabel(QStringLiteral("0"), lower), "sLabel_JS_ZQ");
    sLabel_JS_CW = named(new QLabel(QStringLiteral("0"), lower), "sLabel_JS_CW");
    sLabel_JS_ZQ->setFont(arial);
    sLabel_JS_CW->setFont(arial);
    sLabel_JS_ZQ->setStyleSheet(QStringLiteral("color: #1E9E3A;"));
    sLabel_JS_CW->setStyleSheet(QStringLiteral("color: #D03030;"));
    tallies->addWidget(right, 0, 0);
    tallies->addWidget(sLabel_JS_ZQ, 0, 1);
    tallies->addWidget(wrong, 1, 0);
    tallies->addWidget(sLabel_JS_CW, 1, 1);
    strip->addLayout(tallies);
    strip->addStretch(1);
    layout->addWidget(lower);

    connect(sRadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) sRadioButton1Click();
    });
    connect(sRadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) sRadioButton2Click();
    });
    connect(sCheckBox3, &QCheckBox::toggled, this, &TWordFrame02::sCheckBox3Click);
    connect(sSpeedButton4, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton4Click);
}

void TWordFrame02::buildDictationTab(QWidget* tab) {
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QFrame* upper =
        wordRows(tab, "TXie_sPanel1", {&TXie_DispLabel, "TXie_DispLabel"},
                 {&TXie_RomanLabel, "TXie_RomanLabel"}, {&TXie_ChineseLabel, "TXie_ChineseLabel"});
    // A hidden row keeps its place, so the other rows do not jump while the learner types.
    for (QLabel* l : {TXie_DispLabel, TXie_RomanLabel, TXie_ChineseLabel}) {
        QSizePolicy sp = l->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        l->setSizePolicy(sp);
    }
    layout->addWidget(upper, 1);
    markedAnswer = new MarkedAnswerLabel(ctx.skin, tab);
    markedAnswer->setObjectName(QStringLiteral("TXie_MarkedAnswer"));
    markedAnswer->setAlignment(Qt::AlignCenter);
    markedAnswer->setFont(pixelFont(QStringLiteral("BatangChe"), 22));
    layout->addWidget(markedAnswer);

    auto* lower = named(new QFrame(tab), "TXie_sPanel2");
    // Room for the accent bar under the input.
    lower->setFixedHeight(163);
    lower->setFrameShape(QFrame::StyledPanel);
    auto* strip = new QHBoxLayout(lower);
    strip->setContentsMargins(14, 8, 14, 8);
    auto* options = new QVBoxLayout;
    TXie_sRadioButton1 =
        named(new QRadioButton(QStringLiteral("音标词意"), lower), "TXie_sRadioButton1");
    TXie_sRadioButton2 =
        named(new QRadioButton(QStringLiteral("纯 词 意"), lower), "TXie_sRadioButton2");
    TXie_sRadioButton3 =
        named(new QRadioButton(QStringLiteral("纯 听 力"), lower), "TXie_sRadioButton3");
    TXie_sRadioButton1->setToolTip(QStringLiteral("听写时显示音标和词意"));
    TXie_sRadioButton2->setToolTip(QStringLiteral("听写时只显示词意"));
    TXie_sRadioButton3->setToolTip(QStringLiteral("听写时什么都不显示"));
    auto* group = new QButtonGroup(lower);
    int option = 1;
    for (QRadioButton* r : {TXie_sRadioButton1, TXie_sRadioButton2, TXie_sRadioButton3}) {
        options->addWidget(r);
        group->addButton(r, option);
        connect(r, &QRadioButton::clicked, this,
                [this, option] { TXie_sRadioButtonClick(option); });
        ++option;
    }
    strip->addLayout(options);
    strip->addSpacing(30);
    auto* counters = new QVBoxLayout;
    TXie_JSLabel = named(new QLabel(kDone, lower), "TXie_JSLabel");
    TXie_RecCount_Label = named(new QLabel(kTotal, lower), "TXie_RecCount_Label");
    sSpeedButton12 = textButton(lower, "sSpeedButton12", QStringLiteral("发 音"),
                                QStringLiteral("再听一遍发音"));
    sSpeedButton12->setIcon(studyIcon(StudyIcon::Listen));
    sSpeedButton12->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    counters->addWidget(TXie_JSLabel);
    counters->addWidget(TXie_RecCount_Label);
    counters->addWidget(sSpeedButton12);
    strip->addLayout(counters);
    strip->addSpacing(30);
    // The answer column: whatever helps typing or shows the marked answer goes beneath sEdit1.
    dictationAnswer_ = new QVBoxLayout;
    auto* input = dictationAnswer_;
    Image2 = named(new QLabel(lower), "Image2");
    Image2->setFixedSize(38, 38);
    sEdit1 = named(new QLineEdit(lower), "sEdit1");
    sEdit1->setFrame(false);
    sEdit1->setFont(pixelFont(QStringLiteral("BatangChe"), 29));
    sEdit1->setToolTip(QStringLiteral("写出听到的单词，按回车键确认"));
    sEdit1->setPlaceholderText(QStringLiteral("在这里写出听到的单词，按回车键"));
    sEdit1->setAccessibleName(QStringLiteral("听写答案"));
    sEdit1->installEventFilter(this);
    accentBar = new AccentBar(lower);
    accentBar->setObjectName(QStringLiteral("TXie_AccentBar"));
    accentBar->attach(sEdit1);
    input->addWidget(Image2);
    input->addWidget(sEdit1);
    input->addWidget(accentBar);
    strip->addLayout(input, 1);
    layout->addWidget(lower);

    connect(sSpeedButton12, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton12Click);
}

bool TWordFrame02::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
            if (watched == sPanel1 && SelLessonLabel) {
                SelLessonLabel->resize(qMax(0, sPanel1->width() - SelLessonLabel->x() - 5),
                                       SelLessonLabel->height());
                ctx.dialogs.hideBalloon();
            }
            break;
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton) break;
            if (watched == HX_DispLabel) {
                HX_DispLabelClick();
                return true;
            }
            if (watched == HX_RomanLabel) {
                HX_RomanLabelClick();
                return true;
            }
            if (watched == HX_ChineseLabel) {
                HX_ChineseLabelClick();
                return true;
            }
            break;
        }
        case QEvent::KeyPress:
            if (watched == sEdit1) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    sEdit1KeyPress();
                    return true;  // the Enter key is consumed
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

QStringList TWordFrame02::wordPartItems(const QString& lesson) {
    return velaro::wordPartItems(lesson);
}

void TWordFrame02::ListLearnNR(const QString& LessonStr) {
    fillContentBox(sComboBox1, wordPartItems(LessonStr));
}

QString TWordFrame02::meaningText(const QString& CiXing, const QString& CiYi) {
    // An empty part of speech reads as none: "[] " would only puzzle the learner.
    if (CiXing.isEmpty()) return CiYi;
    return QStringLiteral("[") + CiXing + QStringLiteral("] ") + CiYi;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TWordFrame02::InitializationFrame() {
    init_BZ = true;
    WZStrList1.clear();
    WZStrList2.clear();
    TempStrlist.clear();

    SettingsFile& s = ctx.settings();
    SpeakTimes = s.readInteger(kWordFX, QStringLiteral("SpeakTimes"), 1);
    JGTime = s.readInteger(kWordFX, QStringLiteral("JGTime"), 1);
    Mute = s.readBool(kWordFX, QStringLiteral("Mute"), false);
    Tempo = s.readInteger(kSystem, QStringLiteral("Tempo"), 0);
    RandomOrder = s.readBool(kWordFX, QStringLiteral("RandomOrder"), false);
    lessonPicker_->load();
    queue_.setLesson(Lesson);
    sSpinEdit1->setValue(SpeakTimes);
    sSpinEdit2->setValue(JGTime);
    sCheckBox2->setChecked(Mute);
    sTrackBar1->setValue(Tempo);
    sCheckBox1->setChecked(RandomOrder);

    ListLearnNR(Lesson);

    const int finish = s.readInteger(kWordFX, QStringLiteral("FinishProgress"), 0);
    const int unfinished = s.readInteger(kWordFX, QStringLiteral("UnfinishedWZ"), 1);
    if (finish == 0) {
        sSpeedButton1Click();
    } else if (finish == 1) {
        if (unfinished == 1) sSpeedButton1Click();
        if (unfinished == 2) sSpeedButton2Click();
        if (unfinished == 3) sSpeedButton3Click();
    } else if (finish == 2) {
        sSpeedButton1Click();
        for (QToolButton* b : {sSpeedButton1, sSpeedButton2, sSpeedButton3})
            b->setIcon(modeIcon(2));
        modeImage_[0] = modeImage_[1] = modeImage_[2] = 2;
        ctx.dialogs.message(
            this, kMainCaption + QStringLiteral("提示"),
            Lesson + QStringLiteral(" 在单词复习中已学习完！可选择新内容进行学习。"),
            DialogIcon::Warning, {DialogButton::Ok});
    }

    init_BZ = false;
    if (ctx.HintSessionCount < 3) Timer_Hint->start(2000);
}

void TWordFrame02::lessonPicked(const QString& lesson) {
    queue_.setLesson(lesson);
    ListLearnNR(lesson);
    sSpeedButton1Click();
}

int TWordFrame02::activeTab() const {
    return sPageControl1->currentIndex();
}

std::optional<StudyFrame::UnfinishedWork> TWordFrame02::unfinishedWork() const {
    const int tab = activeTab();
    if (tab == EmptyTab) return std::nullopt;
    UnfinishedWork work;
    work.section = kWordFX;
    work.mode = tab + 1;
    work.modeCount = 3;
    work.queueCount = ABSQuery_Temp->isOpen() ? ABSQuery_Temp->recordCount() : 0;
    work.positionKey = QStringLiteral("ResidualRecordCount");
    if (tab == ChooseTab) {
        work.positionValue = int(WZStrList1.size());
        work.pendingPositions = WZStrList1;
    } else {
        work.positionValue = work.queueCount;
    }
    return work;
}

void TWordFrame02::releaseWork() {
    Timer1->stop();
    Timer_Hint->stop();
    queue_.endRun();
    ABSQuery_Temp->close();
    ABSQuery_DanCi->close();
}

// ---------------------------------------------------------------------------------------------
// Mode buttons

void TWordFrame02::setModeImages(int active) {
    QToolButton* buttons[3] = {sSpeedButton1, sSpeedButton2, sSpeedButton3};
    for (int m = 1; m <= 3; ++m) {
        int image = 0;
        if (m == active) {
            image = 1;
        } else if (ctx.settings().readInteger(kWordFX, QStringLiteral("Learn_%1").arg(m), 0) != 0) {
            image = 2;
        }
        modeImage_[m - 1] = image;
        buttons[m - 1]->setIcon(modeIcon(image));
    }
}

void TWordFrame02::blankAllModes() {
    for (QLabel* l : {HX_DispLabel, HX_RomanLabel, HX_ChineseLabel, TXie_DispLabel, TXie_RomanLabel,
                      TXie_ChineseLabel, sLabel_TS})
        l->clear();
    for (QLabel* l : {HX_JSLabel, TXuan_JSLabel, TXie_JSLabel}) l->setText(kDone);
    for (QLabel* l : {HX_RecCount_Label, TXuan_RecCount_Label, TXie_RecCount_Label})
        l->setText(kTotal);
    sLabel_JS_ZQ->setText(QStringLiteral("0"));
    sLabel_JS_CW->setText(QStringLiteral("0"));
    blankQuestion();
    clearMarks(false);
    sEdit1->clear();
    Image2->clear();
    markedAnswer->clearAnswer();
}

void TWordFrame02::endRunSteps() {
    // The run ends with the steps it left waiting: none acts on the next one.
    queue_.endRun();
    JS_kz = false;
}

void TWordFrame02::requestReload() {
    endRunSteps();
    Timer1->start();
}

void TWordFrame02::modeButtonPressed(int mode) {
    ctx.player.stopSound(2);
    ctx.player.closeSound(2);
    endRunSteps();
    blankAllModes();
    if (sRadioButton1->isChecked())
        applyChooseOption(true);
    else
        sRadioButton1->setChecked(true);
    sPageControl1->setCurrentIndex(mode - 1);
    sSpinEdit1->setEnabled(false);
    sSpinEdit2->setEnabled(false);
    setModeImages(mode);
    Timer1->setInterval(200);
}

void TWordFrame02::sSpeedButton1Click() {
    modeButtonPressed(1);
    ctx.CurrentModule = Module::WordMode1;
    sCheckBox2->setEnabled(false);
    sLabel7->setText(kRecallHint);
    sPageControl2->setCurrentIndex(0);
    ctx.settings().writeInteger(kWordFX, QStringLiteral("UnfinishedWZ"), 1);
    Timer1->start(200);
}

void TWordFrame02::sSpeedButton2Click() {
    modeButtonPressed(2);
    ctx.CurrentModule = Module::WordMode2;
    sSpinEdit1->setValue(1);
    sSpinEdit2->setValue(1);
    Timer1->start(200);
}

void TWordFrame02::sSpeedButton3Click() {
    modeButtonPressed(3);
    ctx.CurrentModule = Module::WordMode3;
    sSpinEdit1->setValue(1);
    sSpinEdit2->setValue(1);
    const int option = ctx.settings().readInteger(kWordFX, QStringLiteral("TXie_Learn_Mode"), 1);
    QRadioButton* radios[3] = {TXie_sRadioButton1, TXie_sRadioButton2, TXie_sRadioButton3};
    if (option >= 1 && option <= 3) {
        radios[option - 1]->setChecked(true);
        TXie_sRadioButtonClick(option);
    } else {
        // Any other value selects none; the rows keep their visibility.
        auto* group = TXie_sRadioButton1->group();
        if (group) group->setExclusive(false);
        for (QRadioButton* r : radios) r->setChecked(false);
        if (group) group->setExclusive(true);
    }
    Timer1->start(200);
}

// ---------------------------------------------------------------------------------------------
// Loading

void TWordFrame02::Timer1Timer() {
    Timer1->stop();
    endRunSteps();
    loadReportingErrors(init_BZ, *ABSQuery_Temp, [this] { loadWords(); });
}

bool TWordFrame02::resumeSaved(int tab) {
    SettingsFile& s = ctx.settings();
    if (s.readInteger(kWordFX, QStringLiteral("FinishProgress"), 0) != 1) return false;
    const int d = s.readInteger(kWordFX, QStringLiteral("ResidualRecordCount"), 0);
    bool yes = false;
    if (tab != ChooseTab || d >= 5) {
        yes = ctx.dialogs.question(
            this, QStringLiteral("提示"),
            QStringLiteral("上次有 %1 个单词未学完，是否要继续学完吗？").arg(d));
    }
    s.writeInteger(kWordFX, QStringLiteral("UnfinishedWZ"), 1);
    s.writeInteger(kWordFX, QStringLiteral("FinishProgress"), 0);
    s.writeInteger(kWordFX, QStringLiteral("ResidualRecordCount"), 0);
    if (!yes) return false;

    QStringList pending;
    if (tab == ChooseTab) {
        pending = host().progress().pendingPositions();
        if (pending.isEmpty()) {
            ctx.dialogs.information(this, QStringLiteral("提示"),
                                    QStringLiteral("上次听选记忆的进度没有找到或已损坏，"
                                                   "将重新开始本课的听选练习。"));
            return false;
        }
    }
    ABSQuery_Temp->close();
    if (!host().progress().restoreQueue(progressTable(), this)) return false;
    ABSQuery_Temp->setDatabaseName(DatabaseCatalog::memoryAlias());
    ABSQuery_Temp->clearSql();
    ABSQuery_Temp->addSql(QStringLiteral("Select * From WordTemp"));
    ABSQuery_Temp->disableControls();
    ABSQuery_Temp->open();
    ABSQuery_Temp->first();
    RecCount = ABSQuery_Temp->recordCount();
    if (tab == ChooseTab) {
        // Positions that do not name a saved word are not ours to ask; a file with none left
        // starts the run afresh.
        QStringList valid;
        for (const QString& p : pending) {
            const int n = p.toInt();
            if (n >= 1 && n <= RecCount && !valid.contains(p)) valid << p;
        }
        if (valid.isEmpty()) {
            ABSQuery_Temp->enableControls();
            ctx.dialogs.information(this, QStringLiteral("提示"),
                                    QStringLiteral("上次听选记忆的进度没有找到或已损坏，"
                                                   "将重新开始本课的听选练习。"));
            return false;
        }
        pending = valid;
    }
    ABSQuery_Temp->enableControls();
    startMode(pending, true);
    return true;
}

QString TWordFrame02::dueReviewEntry() const {
    try {
        return dueReviewMenuCaption(dueReviewCount(ctx, ctx.wallClock()));
    } catch (const DatabaseError&) {
        return QString();  // the course cannot be read: the lessons' own errors tell it
    }
}

QStringList TWordFrame02::queryAndBuild() {
    if (Lesson == kDueReviewLesson) {
        // The words due now, most overdue first, in WordTemp as a lesson part's would be.
        RecCount = loadDueReview(ctx);
        queue_.openFilled(RecCount);
        QStringList order;
        for (int row = 1; row <= RecCount; ++row) order << QString::number(row);
        return order;
    }
    Query& source = *ABSQuery_DanCi;
    const QString part = setContentPartQuery(source, QStringLiteral("DanCi"), Lesson,
                                             wordPartItems(Lesson), *sComboBox1);
    RandomOrder = sCheckBox1->isChecked();
    const QList<int> rows = queue_.loadFresh(source, part, RandomOrder, &TWordFrame02::Getint);
    RecCount = queue_.count();
    QStringList order;
    for (int row : rows) order << QString::number(row + 1);
    return order;
}

void TWordFrame02::loadWords() {
    const int tab = activeTab();
    resumedNullMeaning_ = false;
    if (resumeSaved(tab)) return;
    const QStringList order = queryAndBuild();
    if (Lesson == kDueReviewLesson && order.isEmpty()) {
        ctx.dialogs.information(
            this, QStringLiteral("提示"),
            QStringLiteral("今天没有需要复习的单词。学过的单词到了该复习的时候，"
                           "会出现在“今日复习”里。"));
        return;
    }
    startMode(order, false);
}

void TWordFrame02::startMode(const QStringList& order, bool resumed) {
    startRun();
    switch (activeTab()) {
        case RecallTab:
            HX_DispLabel->clear();
            HX_RomanLabel->clear();
            HX_ChineseLabel->clear();
            HX_JSLabel->setText(kDone + QString::number(RecCount - ABSQuery_Temp->recordCount()));
            HX_RecCount_Label->setText(kTotal + QString::number(RecCount));
            HX_DispBZ = 0;
            sPageControl2->setCurrentIndex(0);
            sLabel7->setText(kRecallHint);
            playCurrent();
            break;
        case ChooseTab:
            WZStrList1 = order;
            WZStrList2 = order;
            if (resumed) RecCount = int(WZStrList1.size());
            blankQuestion();
            clearMarks(false);
            ZQjs = 0;
            CWjs = 0;
            sLabel_JS_ZQ->setText(QStringLiteral("0"));
            sLabel_JS_CW->setText(QStringLiteral("0"));
            TXuan_JSLabel->setText(kDone + QString::number(RecCount - int(WZStrList1.size())));
            TXuan_RecCount_Label->setText(kTotal + QString::number(RecCount));
            if (!WZStrList1.isEmpty()) Timer_ABCD->start(1);
            break;
        case DictationTab:
            resumedNullMeaning_ = resumed;
            startDictationWord(true, resumed);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// The queue

bool TWordFrame02::haveWord() const {
    return ABSQuery_Temp->isOpen() && !ABSQuery_Temp->isEmpty() && ABSQuery_Temp->recNo() > 0;
}

QString TWordFrame02::currentMeaning() const {
    return meaningText(ABSQuery_Temp->fieldText(QStringLiteral("CiXing")),
                       ABSQuery_Temp->fieldText(QStringLiteral("CiYi")));
}

void TWordFrame02::playCurrent() {
    if (!haveWord()) return;
    host().PlaySound(ABSQuery_Temp->fieldText(QStringLiteral("SoundCode")),
                     float(sTrackBar1->value()), sCheckBox2->isChecked());
}

void TWordFrame02::LearnWCQK(bool BZ) {
    queue_.step(BZ);
}

void TWordFrame02::ABSQuery_TempAfterScroll() {
    if (init_BZ) {
        if (activeTab() == RecallTab) {
            HX_DispLabel->clear();
            HX_RomanLabel->clear();
            HX_ChineseLabel->clear();
        }
        return;
    }
    if (queue_.moving() || ABSQuery_Temp->state() != Query::State::Browse) return;
    if (activeTab() == RecallTab) startRecallWord();
    if (activeTab() == DictationTab) startDictationWord(false, false);
}

// ---------------------------------------------------------------------------------------------
// Recall

void TWordFrame02::startRecallWord() {
    HX_DispLabel->clear();
    HX_RomanLabel->clear();
    HX_ChineseLabel->clear();
    HX_JSLabel->setText(kDone + QString::number(RecCount - ABSQuery_Temp->recordCount()));
    HX_DispBZ = 0;
    sLabel7->setText(kRecallHint);
    sPageControl2->setCurrentIndex(0);
    playCurrent();
}

void TWordFrame02::showRecallAnswerButtons() {
    if (HX_DispBZ > 1) {
        sPageControl2->setCurrentIndex(1);
        sLabel7->setText(QStringLiteral(" 听到的与所想的是否正确吗？"));
    }
}

void TWordFrame02::HX_DispLabelClick() {
    if (!haveWord()) return;
    const bool blank = HX_DispLabel->text().isEmpty();
    HX_DispLabel->setText(ABSQuery_Temp->fieldText(QStringLiteral("DanCi")));
    if (blank) {
        ++HX_DispBZ;
        showRecallAnswerButtons();
    }
}

void TWordFrame02::HX_RomanLabelClick() {
    if (!haveWord()) return;
    if (!ABSQuery_Temp->fieldIsNull(QStringLiteral("YinBiao")))
        HX_RomanLabel->setText(ABSQuery_Temp->fieldText(QStringLiteral("YinBiao")));
}

void TWordFrame02::HX_ChineseLabelClick() {
    if (!haveWord()) return;
    const bool blank = HX_ChineseLabel->text().isEmpty();
    HX_ChineseLabel->setText(currentMeaning());
    if (blank) {
        ++HX_DispBZ;
        showRecallAnswerButtons();
    }
}

void TWordFrame02::sSpeedButton8Click() {
    if (!haveWord()) return;
    queue_.judge(AnswerOutcome::Known);
    if (ABSQuery_Temp->recordCount() < 2) {
        HX_JSLabel->setText(kDone + QString::number(RecCount));
        const DialogButton answer = ctx.dialogs.message(
            this, QStringLiteral("提示"),
            Lesson + QStringLiteral("\r\n") +
                QStringLiteral("在回想记忆中已经学习完，点击“确定”进入听选记忆功能学习，"
                               "点击“取消”则重新开始回想记忆学习。"),
            DialogIcon::Information, {DialogButton::Ok, DialogButton::Cancel});
        if (answer == DialogButton::Ok)
            sSpeedButton2Click();
        else
            requestReload();
        return;
    }
    sPageControl2->setCurrentIndex(0);
    sLabel7->setText(kRecallHint);
    LearnWCQK(true);
}

void TWordFrame02::sSpeedButton9Click() {
    sLabel7->setText(QStringLiteral("  请大声朗读三遍，并认真记忆！"));
    sPageControl2->setCurrentIndex(2);
    playCurrent();
}

void TWordFrame02::sSpeedButton10Click() {
    queue_.judge(AnswerOutcome::Forgotten);  // not remembered: the word goes back in the queue
    sPageControl2->setCurrentIndex(0);
    sLabel7->setText(kRecallHint);
    LearnWCQK(false);
}

void TWordFrame02::sSpeedButton11Click() {
    playCurrent();
}

// ---------------------------------------------------------------------------------------------
// Listen and choose

int TWordFrame02::Getint(int x) {
    if (x <= 0) return 0;
    return int(QRandomGenerator::global()->bounded(x));
}

QStringList TWordFrame02::RemoveZQ_WZ(const QStringList& StrList, int ZC_RecLoc) {
    QStringList copy = StrList;
    for (int i = 0; i < copy.size(); ++i) {
        if (copy[i].toInt() == ZC_RecLoc) {
            copy.removeAt(i);
            WZ = i;
            break;
        }
    }
    return copy;
}

int TWordFrame02::GetCW_RecLoc(QStringList& StrList) {
    if (StrList.isEmpty()) return 0;
    WZ = Getint(int(StrList.size()));
    return StrList.takeAt(WZ).toInt();
}

QLabel* TWordFrame02::markLabel(int place) const {
    QLabel* marks[4] = {Image_A, Image_B, Image_C, Image_D};
    return marks[qBound(0, place, 3)];
}

QLabel* TWordFrame02::answerLabel(int place) const {
    QLabel* texts[4] = {sLabel_A, sLabel_B, sLabel_C, sLabel_D};
    return texts[qBound(0, place, 3)];
}

void TWordFrame02::blankQuestion() {
    sLabel_TS->clear();
    for (int i = 0; i < 4; ++i) answerLabel(i)->clear();
    questionAnswers_ = 0;
}

void TWordFrame02::clearMarks(bool hide) {
    for (int i = 0; i < 4; ++i) {
        markLabel(i)->clear();
        markLabel(i)->setVisible(!hide);
    }
}

QString TWordFrame02::answerText(int position) const {
    ABSQuery_Temp->setRecNo(position);
    if (sRadioButton2->isChecked()) return ABSQuery_Temp->fieldText(QStringLiteral("DanCi"));
    return currentMeaning();
}

void TWordFrame02::Timer_ABCDTimer() {
    Timer_ABCD->stop();
    ctx.player.stopSound(2);
    ctx.player.closeSound(2);
    if (WZStrList1.isEmpty() || !ABSQuery_Temp->isOpen()) return;

    const int p = WZStrList1.first().toInt();
    ABSQuery_Temp->setRecNo(p);
    SoundCode = ABSQuery_Temp->fieldText(QStringLiteral("SoundCode"));
    const QString prompt = sRadioButton2->isChecked()
                               ? currentMeaning()
                               : ABSQuery_Temp->fieldText(QStringLiteral("DanCi"));
    const QString right = answerText(p);

    TempStrlist = RemoveZQ_WZ(WZStrList2, p);
    // Three distractors; a word whose answer reads the same as the right one (or as a distractor
    // already drawn) is passed over, so that no two places show the same text and the right
    // answer is never also marked wrong. A small lesson gives fewer places.
    QList<int> places{p};
    QStringList shown{right};
    while (places.size() < 4 && !TempStrlist.isEmpty()) {
        const int d = GetCW_RecLoc(TempStrlist);
        const QString text = answerText(d);
        if (shown.contains(text)) continue;
        places << d;
        shown << text;
    }
    questionAnswers_ = int(places.size());
    ZQRec = Getint(questionAnswers_);
    places.swapItemsAt(0, ZQRec);
    shown.swapItemsAt(0, ZQRec);
    ABSQuery_Temp->setRecNo(p);

    JS_kz = true;
    sLabel_TS->setText(prompt);
    sLabel_TS->setVisible(sCheckBox3->isChecked());
    for (int i = 0; i < 4; ++i)
        answerLabel(i)->setText(i < questionAnswers_ ? shown[i] : QString());
    if (!SoundCode.isEmpty())
        host().PlaySound(SoundCode, float(sTrackBar1->value()), sCheckBox2->isChecked());
}

void TWordFrame02::answerClick(int place) {
    if (!JS_kz || place >= questionAnswers_) return;
    clearMarks(false);
    JS_kz = false;
    if (place == ZQRec) {
        markLabel(place)->setPixmap(okMark_);
        queue_.judge(AnswerOutcome::RightFirstTry);
        ++ZQjs;
        sLabel_JS_ZQ->setText(QString::number(ZQjs));
        ZQ_CW_CL(true, WZStrList1, WZStrList2);
    } else {
        clearMarks(true);
        markLabel(place)->setPixmap(noMark_);
        markLabel(place)->show();
        queue_.judge(AnswerOutcome::Wrong);
        ++CWjs;
        sLabel_JS_CW->setText(QString::number(CWjs));
        ZQ_CW_CL(false, WZStrList1, WZStrList2);
    }
    Timer3->start(500);
}

void TWordFrame02::ZQ_CW_CL(bool ZQ_Bz, QStringList& StrList1, QStringList& StrList2) {
    const bool sounds = ctx.settings().readBool(kSystem, QStringLiteral("Sound_TS"), true);
    if (ZQ_Bz) {
        if (!StrList1.isEmpty()) StrList1.removeFirst();
        if (sounds) host().PlayPromptSound(QStringLiteral("ok.wav"));
    } else {
        if (!StrList1.isEmpty()) StrList1.append(StrList1.takeFirst());
        if (sounds) host().PlayPromptSound(QStringLiteral("no.wav"));
    }
    TXuan_JSLabel->setText(kDone + QString::number(StrList2.size() - StrList1.size()));
    if (StrList1.isEmpty()) {
        clearMarks(true);
        Timer4->start(1000);
    } else {
        Timer2->start(ZQ_Bz ? 1500 : 2500);
    }
}

void TWordFrame02::Timer2Timer() {
    Timer2->stop();
    blankQuestion();
    clearMarks(true);
    Timer_ABCD->start(1);
}

void TWordFrame02::Timer3Timer() {
    Timer3->stop();
    // The next question may already be laid out; the mark belongs to the answered one only.
    if (JS_kz || questionAnswers_ == 0) return;
    markLabel(ZQRec)->setPixmap(okMark_);
    markLabel(ZQRec)->show();
}

void TWordFrame02::Timer4Timer() {
    Timer4->stop();
    const QString lesson = SelLessonLabel ? SelLessonLabel->text() : Lesson;
    const QString text =
        sRadioButton2->isChecked()
            ? QStringLiteral("「") + lesson + QStringLiteral("」") +
                  QStringLiteral(" 在听写练习中已学习完，可以继续选择新的内容进行听选练习。")
            : QStringLiteral("「") + lesson + QStringLiteral("」") +
                  QStringLiteral(" 在听选练习中已学习完，可以继续选择新的内容进行听选练习。");
    ctx.dialogs.information(this, QStringLiteral("提示"), text);
    requestReload();
}

void TWordFrame02::applyChooseOption(bool meaning) {
    blankQuestion();
    clearMarks(false);
    TXuan_JSLabel->setText(kDone);
    TXuan_RecCount_Label->setText(kTotal);
    sLabel_JS_ZQ->setText(QStringLiteral("0"));
    sLabel_JS_CW->setText(QStringLiteral("0"));
    const QFont latin = pixelFont(QStringLiteral("MS Reference Sans Serif"), 29);
    const QFont chinese = pixelFont(QStringLiteral("宋体"), 24);
    sPanel_DispTS->setText(meaning ? QStringLiteral("单词:") : QStringLiteral("词意:"));
    sLabel_TS->setFont(meaning ? latin : chinese);
    for (int i = 0; i < 4; ++i) answerLabel(i)->setFont(meaning ? chinese : latin);
}

void TWordFrame02::sRadioButton1Click() {
    applyChooseOption(true);
    JS_kz = false;
    requestReload();
}

void TWordFrame02::sRadioButton2Click() {
    applyChooseOption(false);
    JS_kz = false;
    requestReload();
}

void TWordFrame02::sCheckBox3Click() {
    sLabel_TS->setVisible(sCheckBox3->isChecked());
}

void TWordFrame02::sSpeedButton4Click() {
    if (!SoundCode.isEmpty())
        host().PlaySound(SoundCode, float(sTrackBar1->value()), sCheckBox2->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Dictation

void TWordFrame02::applyDictationOption() {
    TXie_DispLabel->setVisible(false);
    if (TXie_sRadioButton1->isChecked()) {
        TXie_RomanLabel->setVisible(true);
        TXie_ChineseLabel->setVisible(true);
    } else if (TXie_sRadioButton2->isChecked()) {
        TXie_RomanLabel->setVisible(false);
        TXie_ChineseLabel->setVisible(true);
    } else if (TXie_sRadioButton3->isChecked()) {
        TXie_RomanLabel->setVisible(false);
        TXie_ChineseLabel->setVisible(false);
    }
}

void TWordFrame02::TXie_sRadioButtonClick(int option) {
    applyDictationOption();
    ctx.settings().writeInteger(kWordFX, QStringLiteral("TXie_Learn_Mode"), option);
    if (activeTab() == DictationTab) sEdit1->setFocus();
}

void TWordFrame02::startDictationWord(bool loading, bool resumed) {
    typedBefore_ = wrongBefore_ = forgiven_ = false;
    TXie_DispLabel->clear();
    TXie_RomanLabel->clear();
    TXie_ChineseLabel->clear();
    Image2->clear();
    sEdit1->clear();
    markedAnswer->clearAnswer();
    applyDictationOption();
    if (haveWord()) {
        TXie_DispLabel->setText(ABSQuery_Temp->fieldText(QStringLiteral("DanCi")));
        if (!ABSQuery_Temp->fieldIsNull(QStringLiteral("YinBiao")))
            TXie_RomanLabel->setText(ABSQuery_Temp->fieldText(QStringLiteral("YinBiao")));
        if (resumed && ABSQuery_Temp->fieldIsNull(QStringLiteral("CiYi")))
            TXie_ChineseLabel->setText(QStringLiteral("无"));
        else
            TXie_ChineseLabel->setText(currentMeaning());
    }
    TXie_JSLabel->setText(kDone + QString::number(RecCount - ABSQuery_Temp->recordCount()));
    if (loading) TXie_RecCount_Label->setText(kTotal + QString::number(RecCount));
    sEdit1->setFocus();
    playCurrent();
}

void TWordFrame02::sEdit1KeyPress() {
    const QString typed = sEdit1->text().trimmed();
    if (typed.isEmpty() || !haveWord()) return;
    const QString word = ABSQuery_Temp->fieldText(QStringLiteral("DanCi"));
    const AnswerVerdict verdict = judgeTypedAnswer(ctx.settings(), typed, word);
    const bool right = verdict.right;
    forgiven_ = verdict.acceptedDespiteAccents;
    // A wrong answer, or one let through despite its accents, is shown against the word.
    if (!right || forgiven_)
        markedAnswer->showAnswer(typed, word, forgiven_);
    else
        markedAnswer->clearAnswer();
    const bool sounds = ctx.settings().readBool(kSystem, QStringLiteral("Sound_TS"), true);
    showDictationJudgement(right);
    if (typedBefore_ && TXie_Jieguo == 0) wrongBefore_ = true;
    typedBefore_ = true;
    TXie_Jieguo = right ? 1 : 0;
    if (sounds) host().PlayPromptSound(right ? QStringLiteral("ok.wav") : QStringLiteral("no.wav"));

    if (ABSQuery_Temp->recordCount() < 2) {
        if (TXie_Timer) TXie_Timer->stop();
        queue_.judge(dictationOutcome(), forgiven_);
        TXie_JSLabel->setText(kDone + QString::number(RecCount));
        const DialogButton answer = ctx.dialogs.message(
            this, QStringLiteral("提示"),
            Lesson + QStringLiteral("\r\n") +
                QStringLiteral("在听写记忆中已经学习完。点击“确定”可选择新的课程，"
                               "点击“取消”则重新开始听写记忆学习。"),
            DialogIcon::Information, {DialogButton::Ok, DialogButton::Cancel});
        if (answer == DialogButton::Ok) {
            // The lesson is finished: the last word leaves the queue, nothing is left to resume.
            queue_.finish();
            Timer_Hint->start(500);
        } else
            requestReload();
        return;
    }
    if (TXie_Timer) TXie_Timer->start(right ? 1500 : 3500);
}

void TWordFrame02::showDictationJudgement(bool right) {
    Image2->setPixmap(
        (right ? okMark_ : noMark_).scaled(38, 38, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    for (QLabel* l : {TXie_DispLabel, TXie_RomanLabel, TXie_ChineseLabel}) l->setVisible(true);
}

AnswerOutcome TWordFrame02::dictationOutcome() const {
    if (TXie_Jieguo != 1) return AnswerOutcome::Wrong;
    return wrongBefore_ ? AnswerOutcome::RightAfterWrong : AnswerOutcome::RightFirstTry;
}

void TWordFrame02::TXie_TimerTimer() {
    TXie_Timer->stop();
    if (activeTab() != DictationTab) return;
    queue_.judge(dictationOutcome(), forgiven_);
    LearnWCQK(TXie_Jieguo == 1);
}

void TWordFrame02::sSpeedButton12Click() {
    playCurrent();
    if (activeTab() == DictationTab) sEdit1->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Settings and the lesson label

void TWordFrame02::sSpinEdit1Change() {
    if (init_BZ) return;
    ctx.settings().writeString(kWordFX, QStringLiteral("SpeakTimes"), sSpinEdit1->cleanText());
}

void TWordFrame02::sSpinEdit2Change() {
    if (init_BZ) return;
    ctx.settings().writeString(kWordFX, QStringLiteral("JGTime"), sSpinEdit2->cleanText());
}

void TWordFrame02::sCheckBox1Click() {
    RandomOrder = sCheckBox1->isChecked();
    if (init_BZ) return;
    ctx.settings().writeBool(kWordFX, QStringLiteral("RandomOrder"), RandomOrder);
    requestReload();
}

void TWordFrame02::sCheckBox2Click() {
    Mute = sCheckBox2->isChecked();
    if (init_BZ) return;
    ctx.settings().writeBool(kWordFX, QStringLiteral("Mute"), Mute);
}

void TWordFrame02::sTrackBar1Change() {
    Tempo = sTrackBar1->value();
    if (init_BZ) return;
    ctx.settings().writeInteger(kSystem, QStringLiteral("Tempo"), Tempo);
}

void TWordFrame02::sComboBox1Change() {
    requestReload();
}

void TWordFrame02::Timer_HintTimer() {
    Timer_Hint->stop();
    lessonPicker_->showHint();
}

}  // namespace velaro
