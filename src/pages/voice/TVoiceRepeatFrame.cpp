// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TVoiceRepeatFrame.h"

#include "Accessibility.h"
#include "AppContext.h"
#include "AudioPlayer.h"
#include "AudioRecorder.h"
#include "Clock.h"
#include "ContentQueries.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "FieldCipher.h"
#include "FrequencyRecordPanel.h"
#include "Geometry.h"
#include "LessonPicker.h"
#include "PageKeys.h"
#include "PageKit.h"
#include "Query.h"
#include "Settings.h"
#include "SqlConnection.h"
#include "StudySettingsBar.h"
#include "WorkingTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velaro {

namespace {

constexpr int kBarHeight = 70;
constexpr int kBandHeight = 70;
constexpr int kBottomHeight = 125;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TVoiceRepeatFrame::TVoiceRepeatFrame(AppContext& context, QWidget* parent)
    : StudyFrame(context, parent) {
    setFrameShape(QFrame::NoFrame);
    resize(designSize());

    Timer1 = named(new Timer(ctx.clock(), this), "Timer1");
    Timer1->setInterval(1);
    Timer_Hint = named(new Timer(ctx.clock(), this), "Timer_Hint");
    Timer_Hint->setInterval(2000);
    connect(Timer1, &Timer::timeout, this, &TVoiceRepeatFrame::Timer1Timer);
    connect(Timer_Hint, &Timer::timeout, this, &TVoiceRepeatFrame::Timer_HintTimer);

    ABSQuery_Word_Lesson = named(new Query(ctx.catalog(), this), "ABSQuery_Word_Lesson");
    ABSQuery_Temp = named(new Query(ctx.catalog(), this), "ABSQuery_Temp");
    ABSQuery_Temp->setDatabaseName(DatabaseCatalog::memoryAlias());
    connect(ABSQuery_Temp, &Query::afterScroll, this, &TVoiceRepeatFrame::ABSQuery_TempAfterScroll);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildSettingsBar();
    buildDisplay();
    buildBottomBar();
    layout->addWidget(sPanel1);
    layout->addSpacing(kBandHeight);
    layout->addWidget(sPanel107, 1);
    layout->addSpacing(kBandHeight);
    layout->addWidget(recordPanel);

    auto* keys = new PageKeys(this);
    keys->bind(Qt::Key_Space, sSpeedButton11)
        .bind(Qt::Key_Left, sSpeedButton3)
        .bind(Qt::Key_Right, sSpeedButton4)
        .bind(Qt::Key_Home, [this] {
            // Moving to the first item shows and plays it, as the step buttons do.
            if (ABSQuery_Temp->isOpen() && !ABSQuery_Temp->isEmpty() && ABSQuery_Temp->recNo() != 1)
                ABSQuery_Temp->first();
        });
    bindRecordKeys(*keys, *recordPanel, [this] { ctx.player().stopSound(Player::Reading); });
}

TVoiceRepeatFrame::~TVoiceRepeatFrame() = default;

void TVoiceRepeatFrame::buildSettingsBar() {
    // The spin boxes are not used on this page, so they stand without tips.
    const auto bar =
        StudySettingsBar::build(this, {.firstCheck = QStringLiteral("随机顺序"),
                                       .firstCheckTip = QStringLiteral("打乱顺序练习本课的内容"),
                                       .ticks = QSlider::TicksBothSides,
                                       .sliderHeight = 36,
                                       .lessonWidth = 194,
                                       .contentCombo = false});
    bar.assignTo(*this);
    lessonPicker_ = new LessonPicker(ctx, this, Lesson, SelLessonLabel,
                                     LessonPicker::LessonList::Words, config::VoiceRepeat.D_Lesson);
    connect(lessonPicker_, &LessonPicker::lessonChosen, this, &TVoiceRepeatFrame::lessonPicked);

    sRadioButton1 = named(new QRadioButton(QStringLiteral("单词"), sPanel1), "sRadioButton1");
    sRadioButton1->setGeometry(566, 38, 70, 24);
    sRadioButton1->setToolTip(QStringLiteral("跟读本课的单词"));
    sRadioButton2 = named(new QRadioButton(QStringLiteral("课文"), sPanel1), "sRadioButton2");
    sRadioButton2->setGeometry(646, 38, 70, 24);
    sRadioButton2->setToolTip(QStringLiteral("跟读本课课文的句子"));

    connect(sCheckBox1, &QCheckBox::toggled, this, &TVoiceRepeatFrame::sCheckBox1Click);
    bindSliderSetting(sTrackBar1, this, [this](int) { sTrackBar1Change(); });
    connect(sRadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) sRadioButton1Click();
    });
    connect(sRadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) sRadioButton2Click();
    });
}

void TVoiceRepeatFrame::buildDisplay() {
    sPanel107 = named(new QFrame(this), "sPanel107");
    sPanel107->setFrameShape(QFrame::StyledPanel);
    // Lets the panel paint its background from the palette's Window colour, which is set just
    // below.
    sPanel107->setAutoFillBackground(true);
    QPalette pal = sPanel107->palette();
    pal.setColor(QPalette::Window, QColor(0xFB, 0xFC, 0xFE));
    sPanel107->setPalette(pal);
    // The three labels are in no layout, so the filter repositions them whenever the panel changes
    // size.
    sPanel107->installEventFilter(this);

    FD_DispLabel = named(new QLabel(sPanel107), "FD_DispLabel");
    FD_DispLabel->setFont(pixelFont(QStringLiteral("MS Reference Sans Serif"), 29));
    FD_DispLabel->setStyleSheet(QStringLiteral("color: #17375E;"));
    FD_RomanLabel = named(new QLabel(sPanel107), "FD_RomanLabel");
    FD_RomanLabel->setFont(pixelFont(QStringLiteral("ZtFrench Phonetic"), 21));
    FD_RomanLabel->setStyleSheet(QStringLiteral("color: #5A3A1A;"));
    FD_ChineseLabel = named(new QLabel(sPanel107), "FD_ChineseLabel");
    FD_ChineseLabel->setFont(pixelFont(QStringLiteral("宋体"), 24, true));
    FD_ChineseLabel->setStyleSheet(QStringLiteral("color: #3A3A3A;"));
    for (QLabel* l : {FD_DispLabel, FD_RomanLabel, FD_ChineseLabel}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        // Lesson content is shown literally; with automatic detection a text that looks like
        // markup would be rendered as rich text.
        l->setTextFormat(Qt::PlainText);
    }
    // Gives the labels a first position before any resize event arrives.
    layoutDisplay();
}

void TVoiceRepeatFrame::buildBottomBar() {
    recordPanel = named(new FrequencyRecordPanel({"sSpeedButton1", "sSpeedButton2"}, ctx.recorder(),
                                                 ctx.dialogs(), ctx.skin(), this),
                        "recordPanel");
    recordPanel->setFixedHeight(kBottomHeight);
    recordPanel->setStripSize(QSize(285, 27));
    recordPanel->placeStripAboveButtons();
    sSpeedButton1 = recordPanel->recordButton();
    sSpeedButton2 = recordPanel->listenButton();
    sSpeedButton1->setFixedSize(96, 34);
    sSpeedButton2->setFixedSize(96, 34);

    auto* left = new QWidget;
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    FD_JSPanel = named(new QLabel(left), "FD_JSPanel");
    FD_JSPanel->setFixedSize(264, 42);
    FD_JSPanel->setFrameShape(QFrame::StyledPanel);
    FD_JSPanel->setAlignment(Qt::AlignCenter);
    FD_JSPanel->setFont(pixelFont(QStringLiteral("Arial"), 19));
    FD_JSPanel->setToolTip(QStringLiteral("当前条目 / 条目总数"));
    sSpeedButton3 = makePageButton(FD_JSPanel, "sSpeedButton3", QStringLiteral("上一个"),
                                   StudyIcon::Previous, QStringLiteral("上一个"), QSize(90, 34));
    sSpeedButton4 = makePageButton(FD_JSPanel, "sSpeedButton4", QStringLiteral("下一个"),
                                   StudyIcon::Next, QStringLiteral("下一个"), QSize(90, 34));
    sSpeedButton3->move(3, 3);
    sSpeedButton4->move(FD_JSPanel->width() - 3 - sSpeedButton4->width(), 3);

    sSpeedButton11 =
        makePageButton(left, "sSpeedButton11", QStringLiteral("发 音"), StudyIcon::Play,
                       QStringLiteral("播放示范发音"), QSize(264, 52));
    sSpeedButton11->setFont(pixelFont(QStringLiteral("宋体"), 20, true));
    column->addStretch(1);
    column->addWidget(FD_JSPanel);
    column->addWidget(sSpeedButton11);
    column->addStretch(1);
    recordPanel->insertLeading(left);

    connect(sSpeedButton3, &QPushButton::clicked, this, &TVoiceRepeatFrame::sSpeedButton3Click);
    connect(sSpeedButton4, &QPushButton::clicked, this, &TVoiceRepeatFrame::sSpeedButton4Click);
    connect(sSpeedButton11, &QPushButton::clicked, this, &TVoiceRepeatFrame::sSpeedButton11Click);
}

// The upper and the lower row take 34 percent of the height each: for a panel of 400 pixels that
// is 136, and layoutDisplay gives the remaining 128 to the middle row.
int TVoiceRepeatFrame::outerRowHeight(int panelHeight) {
    return roundHalfEven(panelHeight * 0.34);
}

void TVoiceRepeatFrame::layoutDisplay() {
    const QRect area = sPanel107->contentsRect();
    const int outer = outerRowHeight(sPanel107->height());
    // Taken as the remainder and not as a percentage, so the three rows fill the height exactly
    // however the outer ones were rounded.
    const int middle = sPanel107->height() - 2 * outer;
    const int x = area.left() + 12;
    // Leaves 12 pixels on either side and never goes negative while the panel is still narrower
    // than 24.
    const int w = qMax(0, area.width() - 24);
    FD_DispLabel->setGeometry(x, 0, w, outer);
    FD_RomanLabel->setGeometry(x, outer, w, middle);
    FD_ChineseLabel->setGeometry(x, outer + middle, w, outer);
}

bool TVoiceRepeatFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
            if (watched == sPanel107) layoutDisplay();
            break;
        default:
            break;
    }
    // The resize is only observed; the base class still decides whether the event goes on to the
    // panel.
    return StudyFrame::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TVoiceRepeatFrame::InitializationFrame() {
    init_BZ = true;
    recordPanel->start();
    sSpinEdit1->setEnabled(false);
    sSpinEdit2->setEnabled(false);
    sCheckBox2->setEnabled(false);

    SettingsFile& s = ctx.settings();
    Tempo = config::System.Tempo.read(s);
    RandomOrder = config::VoiceRepeat.RandomOrder.read(s);
    LearnContent = qint16(config::VoiceRepeat.LearnContent.read(s));
    // Any other value selects neither button; the page then works on texts.
    sRadioButton1->setChecked(LearnContent == 0);
    sRadioButton2->setChecked(LearnContent == 1);
    followContentChoice(wordsChosen() ? config::VoiceRepeat.D_Lesson
                                      : config::VoiceRepeat.K_Lesson);

    sCheckBox1->setChecked(RandomOrder);
    sTrackBar1->setValue(Tempo);
    clearDisplay();
    sRadioButton1->setFocus();

    init_BZ = false;
    Timer1->start();
    if (ctx.study().HintSessionCount < 3) Timer_Hint->start();
}

void TVoiceRepeatFrame::followContentChoice(const config::TextSetting& lesson) {
    // Words and texts keep a lesson each, from their own lesson list.
    lessonPicker_->setList(&lesson == &config::VoiceRepeat.D_Lesson
                               ? LessonPicker::LessonList::Words
                               : LessonPicker::LessonList::Texts);
    lessonPicker_->setStore(lesson);
    lessonPicker_->load();
}

// Asks the button and not LearnContent, so a stored value such as 5, which checks neither button,
// counts as texts here and in loadItems and showCurrentRow alike.
bool TVoiceRepeatFrame::wordsChosen() const {
    return sRadioButton1->isChecked();
}

void TVoiceRepeatFrame::lessonPicked(const QString& lesson) {
    // The name is not needed here, since loadItems takes the lesson from Lesson when the timer
    // fires.
    Q_UNUSED(lesson);
    Timer1->start();
}

void TVoiceRepeatFrame::releaseWork() {
    // The timers go first, so that no pending load or hint runs after the queries have been
    // closed.
    Timer1->stop();
    Timer_Hint->stop();
    // Nothing keeps capturing once the page is gone.
    recordPanel->stopRecorder();
    ABSQuery_Temp->close();
    ABSQuery_Word_Lesson->close();
}

void TVoiceRepeatFrame::skinChanged(const Skin& skin) {
    Q_UNUSED(skin);
    recordPanel->skinChanged();
}

// ---------------------------------------------------------------------------------------------
// Loading

void TVoiceRepeatFrame::Timer1Timer() {
    // Stopped before the load starts, so that one request gives one load and the 1 ms interval
    // does not fire again.
    Timer1->stop();
    // The display is emptied inside the guarded step, before the load, so a lesson that fails to
    // load or has no items does not leave the previous item on screen.
    loadReportingErrors(init_BZ, *ABSQuery_Temp, [this] {
        clearDisplay();
        loadItems();
    });
}

void TVoiceRepeatFrame::loadItems() {
    const bool words = wordsChosen();
    Query& source = *ABSQuery_Word_Lesson;
    // Every row whose Lesson contains the name; the name is bound, never part of the SQL.
    setLessonQuery(source, words ? QStringLiteral("DanCi") : QStringLiteral("KeWen"), Lesson, true);
    const int n = int(
        loadWorkingTable(
            source, RandomOrder, seededDraw(QRandomGenerator::system()->generate()),
            {ABSQuery_Temp, WorkingTable::WordTextTemp, words ? wordColumns() : sentenceColumns()},
            *ctx.catalog().connection(DatabaseCatalog::memoryAlias()), ctx.fieldKey())
            .size());
    FD_JSPanel->setText(QStringLiteral("%1/%2").arg(n > 0 ? 1 : 0).arg(n));

    showCurrentRow();
    sSpeedButton3->setEnabled(false);
    sSpeedButton4->setEnabled(true);
    sSpeedButton11Click();
}

// ---------------------------------------------------------------------------------------------
// The current item

void TVoiceRepeatFrame::clearDisplay() {
    FD_DispLabel->clear();
    FD_RomanLabel->clear();
    FD_ChineseLabel->clear();
}

void TVoiceRepeatFrame::showCurrentRow() {
    const Query& t = *ABSQuery_Temp;
    // With no row the labels stay as clearDisplay left them.
    if (!t.isOpen() || t.isEmpty()) return;
    if (wordsChosen()) {
        setAnnouncedText(FD_DispLabel, t.fieldText(QStringLiteral("DanCi")));
        // Expects cleared labels: a null YinBiao writes nothing, so FD_RomanLabel stays blank
        // because both callers clear the display first. The text branch relies on the same thing,
        // as it never sets that label.
        if (!t.fieldIsNull(QStringLiteral("YinBiao")))
            setAnnouncedText(FD_RomanLabel, t.fieldText(QStringLiteral("YinBiao")));
        const QString meaning = t.fieldText(QStringLiteral("CiYi"));
        // The word class goes in brackets before the meaning: CiXing "n." and CiYi "书" give "[n.]
        // 书". With a null CiXing the meaning stands alone, without empty brackets.
        setAnnouncedText(FD_ChineseLabel, t.fieldIsNull(QStringLiteral("CiXing"))
                                              ? meaning
                                              : QStringLiteral("[") +
                                                    t.fieldText(QStringLiteral("CiXing")) +
                                                    QStringLiteral("] ") + meaning);
    } else {
        setAnnouncedText(FD_DispLabel, t.fieldText(QStringLiteral("JuZi")));
        setAnnouncedText(FD_ChineseLabel, t.fieldText(QStringLiteral("JuYi")));
    }
}

void TVoiceRepeatFrame::showCounterAndButtons() {
    // Record numbers count from 1, so the last row is the one whose number equals the count. In a
    // lesson of 10, row 1 turns off the Previous button, row 10 the Next button, and rows 2 to 9
    // leave both on.
    const int row = ABSQuery_Temp->recNo();
    const int count = ABSQuery_Temp->recordCount();
    FD_JSPanel->setText(QStringLiteral("%1/%2").arg(row).arg(count));
    // Row 1 wins when there is only one row.
    if (row <= 1) {
        sSpeedButton3->setEnabled(false);
        sSpeedButton4->setEnabled(true);
    } else if (row >= count) {
        sSpeedButton3->setEnabled(true);
        sSpeedButton4->setEnabled(false);
    } else {
        sSpeedButton3->setEnabled(true);
        sSpeedButton4->setEnabled(true);
    }
}

void TVoiceRepeatFrame::playCurrent(bool mute) {
    // A lesson without items has no sound: nothing to look up, no message.
    if (!ABSQuery_Temp->isOpen() || ABSQuery_Temp->isEmpty()) return;
    // The tempo is read from the slider at each play, so a change takes effect with the next sound
    // and needs no reload.
    host().PlaySound(ABSQuery_Temp->fieldText(QStringLiteral("SoundCode")),
                     float(sTrackBar1->value()), mute);
}

void TVoiceRepeatFrame::ABSQuery_TempAfterScroll() {
    // Clearing and discarding come before the init_BZ check, so they happen on moves made during a
    // load as well.
    clearDisplay();
    // The recording belongs to the item it was made for: a capture still running ends first, so
    // that nothing of it is carried over to the next item.
    recordPanel->discardRecording();
    // The cursor may move here while the page is being set up; showing and playing such rows would
    // run through items the learner did not ask for.
    if (init_BZ) return;
    showCurrentRow();
    showCounterAndButtons();
    // sCheckBox2 decides whether the sound that follows a move is muted; the play button always
    // passes false.
    playCurrent(sCheckBox2->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Buttons

void TVoiceRepeatFrame::sSpeedButton3Click() {
    // The move itself triggers ABSQuery_TempAfterScroll, which shows and plays the item. What
    // follows just sets the two buttons for the new position.
    if (ABSQuery_Temp->isOpen()) ABSQuery_Temp->prior();
    // Stepping back from row 2 lands on row 1 and turns the Previous button off, while Next
    // becomes available.
    const bool first = ABSQuery_Temp->recNo() <= 1;
    sSpeedButton3->setEnabled(!first);
    sSpeedButton4->setEnabled(true);
}

void TVoiceRepeatFrame::sSpeedButton4Click() {
    if (ABSQuery_Temp->isOpen()) ABSQuery_Temp->next();
    // In a lesson of 10, stepping on from row 9 gives 10 >= 10 and turns the Next button off.
    const bool last = ABSQuery_Temp->recNo() >= ABSQuery_Temp->recordCount();
    sSpeedButton4->setEnabled(!last);
    sSpeedButton3->setEnabled(true);
}

void TVoiceRepeatFrame::sSpeedButton11Click() {
    playCurrent(false);
}

// ---------------------------------------------------------------------------------------------
// Settings

void TVoiceRepeatFrame::sCheckBox1Click() {
    if (init_BZ) return;
    config::VoiceRepeat.RandomOrder.write(ctx.settings(), sCheckBox1->isChecked());
    RandomOrder = sCheckBox1->isChecked();
    Timer1->start();
}

void TVoiceRepeatFrame::sTrackBar1Change() {
    if (init_BZ) return;
    config::System.Tempo.write(ctx.settings(), sTrackBar1->value());
}

void TVoiceRepeatFrame::contentChosen(qint16 content, const config::TextSetting& lesson) {
    if (init_BZ) return;
    LearnContent = content;
    config::VoiceRepeat.LearnContent.write(ctx.settings(), content);
    followContentChoice(lesson);
    lessonPicker_->rebuildMenu();
    Timer1->start();
}

void TVoiceRepeatFrame::sRadioButton1Click() {
    contentChosen(0, config::VoiceRepeat.D_Lesson);
}

void TVoiceRepeatFrame::sRadioButton2Click() {
    contentChosen(1, config::VoiceRepeat.K_Lesson);
}

void TVoiceRepeatFrame::Timer_HintTimer() {
    // Stopped at the first tick, so the hint is not repeated every two seconds.
    Timer_Hint->stop();
    lessonPicker_->showHint();
}

}  // namespace velaro
