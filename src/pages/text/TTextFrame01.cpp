// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TTextFrame01.h"

#include "Accessibility.h"
#include "AppContext.h"
#include "AudioPlayer.h"
#include "Clock.h"
#include "ContentBox.h"
#include "ContentQueries.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "FieldCipher.h"
#include "Geometry.h"
#include "LessonPicker.h"
#include "PageKeys.h"
#include "PageKit.h"
#include "Query.h"
#include "QueryTableModel.h"
#include "Settings.h"
#include "SqlConnection.h"
#include "StudySettingsBar.h"
#include "WorkingTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace velaro {

namespace {}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TTextFrame01::TTextFrame01(AppContext& context, QWidget* parent) : StudyFrame(context, parent) {
    setFrameShape(QFrame::NoFrame);
    resize(designSize());

    Timer1 = named(new Timer(ctx.clock(), this), "Timer1");
    // Works as a short delay before a load: its slot stops it, so it fires once per start. The
    // handler that starts it can finish first, and several starts in a row end in one load.
    Timer1->setInterval(1);
    Timer_AutoSpeak = named(new Timer(ctx.clock(), this), "Timer_AutoSpeak");
    Timer_Hint = named(new Timer(ctx.clock(), this), "Timer_Hint");
    Timer_Hint->setInterval(2000);
    connect(Timer1, &Timer::timeout, this, &TTextFrame01::Timer1Timer);
    connect(Timer_AutoSpeak, &Timer::timeout, this, &TTextFrame01::Timer_AutoSpeakTimer);
    connect(Timer_Hint, &Timer::timeout, this, &TTextFrame01::Timer_HintTimer);

    ABSQuery_Scene_01 = named(new Query(ctx.catalog(), this), "ABSQuery_Scene_01");
    ABSQuery_Temp = named(new Query(ctx.catalog(), this), "ABSQuery_Temp");
    // The page works on a copy of the sentences in the in-memory database. ABSQuery_Scene_01 only
    // reads the source, and loadSentences copies from one to the other.
    ABSQuery_Temp->setDatabaseName(DatabaseCatalog::memoryAlias());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // The builders create the widgets that the layout, browse_ and the keys use further down, so
    // they have to run first. buildGrid in turn needs ABSQuery_Temp to exist already.
    buildSettingsBar();
    buildDisplayPanel();
    buildButtonBar();
    buildGrid();
    layout->addWidget(sPanel1);
    layout->addWidget(sPanel4);
    layout->addWidget(sPanel5);
    // Only the grid sheet has a stretch factor, so it takes the spare height; the display panel
    // and the button bar are fixed at 220 and 48.
    layout->addWidget(TabSheet1, 1);

    // The button and query pointers are handed over by value, so this must come after the builders
    // have set them. Through .cycle the automatic reading calls back into restartSpeakTimes and
    // nextItem.
    browse_ = BrowseButtons({.play = sBitBtn1,
                             .pause = sBitBtn2,
                             .stop = sBitBtn3,
                             .previous = sBitBtn4,
                             .next = sBitBtn5,
                             .settings = sPanel1,
                             .rows = ABSQuery_Temp,
                             .pauseTimer = Timer_AutoSpeak,
                             .player = &ctx.player(),
                             .autoPlay = &ctx.autoPlay(),
                             .cycle = this,
                             .keyboard = [this] { focusAfterButton(); }});
    // The keys of the play bar; they mirror the buttons, and the full-screen window has its own.
    bindPlaybackKeys(*new PageKeys(this), {.play = sBitBtn1,
                                           .pause = sBitBtn2,
                                           .stop = sBitBtn3,
                                           .previous = sBitBtn4,
                                           .next = sBitBtn5,
                                           .first = [this] { fullScreenFirst(); }});

    // The grid model connects first, so the grid stands on the row before the page reacts.
    connect(ABSQuery_Temp, &Query::afterScroll, this, &TTextFrame01::ABSQuery_TempAfterScroll);
}

TTextFrame01::~TTextFrame01() = default;

void TTextFrame01::buildSettingsBar() {
    const auto bar = StudySettingsBar::build(
        this, {.repeatTip = QStringLiteral("每个句子朗读的次数"),
               .pauseTip = QStringLiteral("每次朗读之后停顿的秒数"),
               .firstCheck = QStringLiteral("循环播放"),
               .firstCheckTip = QStringLiteral("读完最后一句后从第一句重新开始"),
               .muteTip = QStringLiteral("静音播放，自动播放的节奏不变"),
               .contentTip = QStringLiteral("选择课文的部分，或全部内容")});
    // Puts the controls that were just built into the members of this page. The lesson picker and
    // the connections below use those members, so nothing here may move above this line.
    bar.assignTo(*this);
    lessonPicker_ = new LessonPicker(ctx, this, Lesson, SelLessonLabel,
                                     LessonPicker::LessonList::Texts, config::Text.Lesson);
    connect(lessonPicker_, &LessonPicker::lessonChosen, this, &TTextFrame01::lessonPicked);

    // These signals also fire when InitializationFrame fills in the saved values, which is why the
    // slots return early while init_BZ is set.
    connect(sSpinEdit1, &QSpinBox::valueChanged, this, &TTextFrame01::sSpinEdit1Change);
    connect(sSpinEdit2, &QSpinBox::valueChanged, this, &TTextFrame01::sSpinEdit2Change);
    connect(sCheckBox1, &QCheckBox::toggled, this, &TTextFrame01::sCheckBox1Click);
    connect(sCheckBox2, &QCheckBox::toggled, this, &TTextFrame01::sCheckBox2Click);
    // The speed is written once the learner lets go of the slider, not at every step of a drag.
    bindSliderSetting(sTrackBar1, this, [this](int) { sTrackBar1Change(); });
    // Only the learner's choice reloads; the program fills and selects the list itself.
    connect(sComboBox1, &QComboBox::activated, this, &TTextFrame01::sComboBox1Change);
}

void TTextFrame01::buildDisplayPanel() {
    sPanel4 = named(new QFrame(this), "sPanel4");
    sPanel4->setFixedHeight(220);
    sPanel4->setFrameShape(QFrame::StyledPanel);
    // Without this flag the panel would not paint the Window colour set in the palette below.
    sPanel4->setAutoFillBackground(true);
    QPalette pal = sPanel4->palette();
    pal.setColor(QPalette::Window, QColor(0xFB, 0xFC, 0xFE));
    sPanel4->setPalette(pal);
    // The panel and both labels are watched, so a double click anywhere in the display area
    // reaches eventFilter.
    sPanel4->installEventFilter(this);

    LL_DispLabel = named(new QLabel(sPanel4), "LL_DispLabel");
    LL_DispLabel->setFont(pixelFont(QStringLiteral("MS Reference Sans Serif"), 24));
    LL_ChineseLabel = named(new QLabel(sPanel4), "LL_ChineseLabel");
    LL_ChineseLabel->setFont(pixelFont(QStringLiteral("宋体"), 24, true));
    LL_DispLabel->setStyleSheet(QStringLiteral("color: #17375E;"));
    LL_ChineseLabel->setStyleSheet(QStringLiteral("color: #3A3A3A;"));
    auto* layout = new QVBoxLayout(sPanel4);
    layout->setContentsMargins(16, 4, 16, 4);
    layout->setSpacing(0);
    for (QLabel* l : {LL_DispLabel, LL_ChineseLabel}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->setToolTip(QStringLiteral("双击全屏模式"));
        // With the Ignored policy the length of a sentence has no say in the size. The equal
        // stretch factors then give each label half of the panel, and a long text wraps instead of
        // pushing the other one away.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        l->installEventFilter(this);
        layout->addWidget(l, 1);
    }
}

void TTextFrame01::buildButtonBar() {
    sPanel5 = named(new QFrame(this), "sPanel5");
    sPanel5->setFixedHeight(48);
    sPanel5->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(sPanel5);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(10);

    const auto button = [this](const QString& text, StudyIcon icon, const char* name,
                               const QString& tip) {
        return makePageButton(sPanel5, name, text, icon, tip);
    };
    sBitBtn1 = button(QStringLiteral("播 放"), StudyIcon::Play, "sBitBtn1",
                      QStringLiteral("自动朗读课文"));
    sBitBtn2 = button(QStringLiteral("暂 停"), StudyIcon::Pause, "sBitBtn2",
                      QStringLiteral("暂停自动朗读"));
    sBitBtn3 = button(QStringLiteral("停 止"), StudyIcon::Stop, "sBitBtn3",
                      QStringLiteral("停止自动朗读"));
    sBitBtn4 = button(QStringLiteral("上一个"), StudyIcon::Previous, "sBitBtn4",
                      QStringLiteral("上一个句子"));
    sBitBtn5 =
        button(QStringLiteral("下一个"), StudyIcon::Next, "sBitBtn5", QStringLiteral("下一个句子"));
    // Play and pause share one place: only one of them is visible.
    sBitBtn2->hide();
    for (QPushButton* b : {sBitBtn1, sBitBtn2, sBitBtn3, sBitBtn4, sBitBtn5}) layout->addWidget(b);
    layout->addStretch(1);

    LL_JSPanel = named(new QLabel(sPanel5), "LL_JSPanel");
    LL_JSPanel->setFont(pixelFont(QStringLiteral("Arial"), 19));
    LL_JSPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LL_JSPanel->setMinimumWidth(90);
    LL_JSPanel->setToolTip(QStringLiteral("当前句子 / 句子总数"));
    layout->addWidget(LL_JSPanel);

    sSpeedButton5 =
        makeToolButton(sPanel5, "sSpeedButton5", QStringLiteral("全屏"), StudyIcon::FullScreen,
                       QStringLiteral("全屏显示，便于远距离阅读"));
    layout->addWidget(sSpeedButton5);

    connect(sBitBtn1, &QPushButton::clicked, this, &TTextFrame01::sBitBtn1Click);
    connect(sBitBtn2, &QPushButton::clicked, this, &TTextFrame01::sBitBtn2Click);
    connect(sBitBtn3, &QPushButton::clicked, this, &TTextFrame01::sBitBtn3Click);
    connect(sBitBtn4, &QPushButton::clicked, this, &TTextFrame01::sBitBtn4Click);
    connect(sBitBtn5, &QPushButton::clicked, this, &TTextFrame01::sBitBtn5Click);
    connect(sSpeedButton5, &QToolButton::clicked, this, &TTextFrame01::sSpeedButton5Click);
}

void TTextFrame01::buildGrid() {
    TabSheet1 = named(new QWidget(this), "TabSheet1");
    TabSheet1->hide();  // shown by InitializationFrame
    auto* layout = new QVBoxLayout(TabSheet1);
    layout->setContentsMargins(0, 0, 0, 0);
    DBGridEh1 = named(new QTableView(TabSheet1), "DBGridEh1");
    layout->addWidget(DBGridEh1);

    // The model takes a reference, so the query must exist by now. Creating it during buildGrid is
    // also what puts its connection ahead of the page's own afterScroll connection, and Qt calls
    // slots in the order they were connected.
    DataSource1 = named(new QueryTableModel(*ABSQuery_Temp, this), "DataSource1");
    DataSource1->setColumns(
        {{QStringLiteral("JuZi"), QStringLiteral("葡文"), pixelFont(QStringLiteral("Arial"), 16)},
         {QStringLiteral("JuYi"), QStringLiteral("中文"), std::nullopt}});
    DataSource1->attachView(DBGridEh1);
    DBGridEh1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGridEh1->setWordWrap(false);
    DBGridEh1->setTextElideMode(Qt::ElideRight);
    DBGridEh1->setAlternatingRowColors(true);
    // Fixed sections cannot be dragged; the widths come from sizeGridColumns alone.
    DBGridEh1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGridEh1->horizontalHeader()->setHighlightSections(false);
    DBGridEh1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGridEh1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGridEh1->verticalHeader()->setDefaultSectionSize(26);
    DBGridEh1->verticalHeader()->setFixedWidth(34);
    // Lets eventFilter see the grid's resize events and set the column widths again.
    DBGridEh1->installEventFilter(this);
    connect(DataSource1, &QueryTableModel::currentRowClicked, this,
            &TTextFrame01::DBGridEh1CellClick);
}

// ---------------------------------------------------------------------------------------------
// Geometry

void TTextFrame01::layoutSettingsBar() {
    if (!SelLessonLabel) return;
    // Stretches the label to 5 pixels before the right edge of the panel. In a panel 800 wide with
    // the label at x 600 it becomes 195 wide; a panel that is too narrow gives 0, not a negative
    // width.
    SelLessonLabel->resize(qMax(0, sPanel1->width() - SelLessonLabel->x() - 5),
                           SelLessonLabel->height());
}

// Both columns share the grid width less 57 pixels equally: a grid 857 wide gives 400 to each.
// Below 57 the result would be negative and is held at 0.
void TTextFrame01::sizeGridColumns() {
    const int each = roundHalfEven((DBGridEh1->width() - 57) * 0.5);
    DBGridEh1->setColumnWidth(0, qMax(0, each));
    DBGridEh1->setColumnWidth(1, qMax(0, each));
}

bool TTextFrame01::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
            // Resizes are only observed. The break leads to the base class, so the widget still
            // handles the event itself.
            if (watched == sPanel1) layoutSettingsBar();
            if (watched == DBGridEh1) sizeGridColumns();
            break;
        case QEvent::MouseButtonRelease:
            break;
        case QEvent::MouseButtonDblClick:
            if (watched == sPanel4 || watched == LL_DispLabel || watched == LL_ChineseLabel) {
                sSpeedButton5Click();
                // The event ends here. If a double click on a label went on to sPanel4, which is
                // watched too, the full-screen display would be opened a second time.
                return true;
            }
            break;
        default:
            break;
    }
    return StudyFrame::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Lessons and their text parts

void TTextFrame01::ListLearnNR(const QString& LessonStr) {
    // Refilling the box does not start a load, because only the learner's own choice is connected.
    // Callers start Timer1 themselves.
    fillContentBox(sComboBox1, textPartItems(LessonStr));
}

// ---------------------------------------------------------------------------------------------
// Opening

void TTextFrame01::InitializationFrame() {
    // While this is set, the slots of the controls return at once. The setValue and setChecked
    // calls below therefore neither write the settings back nor start a load.
    init_BZ = true;
    ctx.autoPlay().enterModule(Module::Sentences);
    // Has to be visible before the first load, since loadSentences and the scroll handler leave
    // the display alone while the sheet is hidden.
    TabSheet1->show();

    SettingsFile& s = ctx.settings();
    SpeakTimes = config::Text.SpeakTimes.read(s);
    JGTime = config::Text.JGTime.read(s);
    Mute = config::Text.Mute.read(s);
    // The speed is read from config::System, unlike the other values here, which belong to
    // config::Text.
    Tempo = config::System.Tempo.read(s);
    Loop = config::Text.Loop.read(s);
    // Comes before ListLearnNR, which needs the lesson to be settled in order to list its parts.
    lessonPicker_->load();

    ListLearnNR(Lesson);
    sSpinEdit1->setValue(SpeakTimes);
    sSpinEdit2->setValue(JGTime);
    sCheckBox1->setChecked(Loop);
    sCheckBox2->setChecked(Mute);
    sTrackBar1->setValue(Tempo);

    // Cleared once the controls hold the saved values; from here on a change by the learner is
    // written to the settings.
    init_BZ = false;
    Timer1->start();
    // The hint follows two seconds later, and only while the session count is below 3: a count of
    // 2 still shows it, 3 does not.
    if (ctx.study().HintSessionCount < 3) Timer_Hint->start();
}

// Reading in the full-screen window is stopped before the lesson changes. The list of parts is
// refilled before the load starts, because the source query takes the chosen part from that box.
void TTextFrame01::lessonPicked(const QString& lesson) {
    host().stopFullScreenPlayIfShowing();
    ListLearnNR(lesson);
    Timer1->start();
}

// The timers stop before the queries close, so that no later tick reloads the page or tries to
// move in a closed table.
void TTextFrame01::releaseWork() {
    Timer1->stop();
    Timer_AutoSpeak->stop();
    Timer_Hint->stop();
    ABSQuery_Temp->close();
    ABSQuery_Scene_01->close();
}

// ---------------------------------------------------------------------------------------------
// Loading

void TTextFrame01::Timer1Timer() {
    // The timer would otherwise fire again after a millisecond and load the same sentences over
    // and over.
    Timer1->stop();
    loadReportingErrors(init_BZ, *ABSQuery_Temp, [this] { loadSentences(); });
}

// Selects the KeWen rows of the lesson that belong to the part chosen in the box. The item list
// must come from the same textPartItems call that filled the box in ListLearnNR, or the selection
// would not match its part.
void TTextFrame01::setSourceQuery() {
    setContentPartQuery(*ABSQuery_Scene_01, QStringLiteral("KeWen"), Lesson, textPartItems(Lesson),
                        *sComboBox1);
}

// Copies the chosen part into the working table, then shows the current sentence and puts the page
// at rest: play visible, pause hidden, stop disabled. A load therefore also ends the button state
// of an earlier reading.
void TTextFrame01::loadSentences() {
    // The sentences go into TextTemp in the source's order.
    setSourceQuery();
    const int n = int(loadWorkingTable(*ABSQuery_Scene_01, false, {},
                                       {ABSQuery_Temp, WorkingTable::TextTemp, sentenceColumns()},
                                       *ctx.catalog().connection(DatabaseCatalog::memoryAlias()),
                                       ctx.fieldKey())
                          .size());
    // This text stays only while the grid sheet is hidden; otherwise counterText replaces it
    // below.
    LL_JSPanel->setText(QStringLiteral("1/%1").arg(n));
    Query& temp = *ABSQuery_Temp;

    if (gridSheetShown()) {
        LL_DispLabel->clear();
        LL_ChineseLabel->clear();
        LL_JSPanel->clear();
        const QString sentence = temp.fieldText(QStringLiteral("JuZi"));
        const QString translation = temp.fieldText(QStringLiteral("JuYi"));
        const QString counter = counterText();
        setAnnouncedText(LL_DispLabel, sentence);
        setAnnouncedText(LL_ChineseLabel, translation);
        LL_JSPanel->setText(counter);
        // A load can bring another lesson, so the lesson name is sent along; a mere change of row
        // sends only the item.
        mirrorToFullScreen(true);
        sBitBtn1->show();
        sBitBtn2->hide();
        sBitBtn3->setEnabled(false);
        // The page stands on the first sentence after a load, so there is nothing to go back to.
        sBitBtn4->setEnabled(false);
        sBitBtn5->setEnabled(true);
        focusAfterButton();
    }
}

// ---------------------------------------------------------------------------------------------
// The current row

bool TTextFrame01::gridSheetShown() const {
    // isHidden looks only at the sheet's own hide and show calls. isVisible would also be false
    // while a parent is hidden, and the page would then stop reacting to row changes.
    return !TabSheet1->isHidden();
}

// Does nothing unless the full-screen window is showing. The window is given the page itself and
// fetches text and position through the fullScreen methods below.
void TTextFrame01::mirrorToFullScreen(bool withLesson) {
    FullScreenDisplay* fs = fullScreenShowing();
    if (!fs) return;
    fs->showItem(*this);
    if (withLesson) fs->showLesson(SelLessonLabel ? SelLessonLabel->text() : Lesson);
}

// Reads the label and not the table, so both displays agree. The labels must therefore be set
// before mirrorToFullScreen is called.
QString TTextFrame01::fullScreenText() const {
    return LL_DispLabel->text().trimmed();
}

QString TTextFrame01::fullScreenMeaning() const {
    return LL_ChineseLabel->text().trimmed();
}

// Counts from 1: on the last of 12 sentences it equals fullScreenCount(), which is how the
// full-screen window knows that its next step has to wrap.
int TTextFrame01::fullScreenPosition() const {
    return ABSQuery_Temp->recNo();
}

int TTextFrame01::fullScreenCount() const {
    return ABSQuery_Temp->recordCount();
}

// Serves the first-sentence key of this page as well as the full-screen window, which calls it for
// Home and for the step after the last sentence.
void TTextFrame01::fullScreenFirst() {
    // Moving to the first row plays it.
    if (ABSQuery_Temp->isOpen()) ABSQuery_Temp->first();
}

QString TTextFrame01::counterText() const {
    return QStringLiteral("%1/%2").arg(ABSQuery_Temp->recNo()).arg(ABSQuery_Temp->recordCount());
}

void TTextFrame01::showCurrentRow() {
    const QString sentence = ABSQuery_Temp->fieldText(QStringLiteral("JuZi"));
    const QString translation = ABSQuery_Temp->fieldText(QStringLiteral("JuYi"));
    const QString counter = counterText();
    setAnnouncedText(LL_DispLabel, sentence);
    setAnnouncedText(LL_ChineseLabel, translation);
    LL_JSPanel->setText(counter);
    mirrorToFullScreen(false);
}

void TTextFrame01::playCurrent() {
    // An empty table has no sound to play.
    if (!ABSQuery_Temp->isOpen() || ABSQuery_Temp->isEmpty()) return;
    // Speed and mute come straight from the controls, not from Tempo and Mute, so a change is
    // heard with the next sentence played.
    host().PlaySound(ABSQuery_Temp->fieldText(QStringLiteral("SoundCode")),
                     float(sTrackBar1->value()), sCheckBox2->isChecked());
}

// Moves the focus away from the button just used. It goes to the full-screen window if that is
// showing, so its keys keep working, and otherwise to the grid.
void TTextFrame01::focusAfterButton() {
    if (FullScreenDisplay* fs = fullScreenShowing()) {
        fs->takeFocus();
    } else {
        DBGridEh1->setFocus();
    }
}

// The common end of the row changes: the grid, the step buttons and fullScreenFirst only move the
// cursor, and showing and playing the sentence follow from here. Code that moves the cursor should
// not call playCurrent as well, or the sentence would be started twice.
void TTextFrame01::ABSQuery_TempAfterScroll() {
    if (!gridSheetShown()) return;
    LL_DispLabel->clear();
    LL_ChineseLabel->clear();
    LL_JSPanel->clear();
    // Row changes while init_BZ is set leave the display blank and play nothing.
    if (init_BZ) return;
    showCurrentRow();
    browse_.updateSteps();
    playCurrent();
}

// A click on the row already shown hears it again; a click on another row was heard when the
// cursor moved there.
void TTextFrame01::DBGridEh1CellClick() {
    playCurrent();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void TTextFrame01::sBitBtn1Click() {
    // A part without sentences has nothing to read: the page stays idle.
    if (!browse_.start()) return;
    // sSpinEdit1Change writes only the setting, so a new repeat count reaches SpeakTimes here or
    // in restartSpeakTimes.
    SpeakTimes = config::Text.SpeakTimes.read(ctx.settings());
    playCurrent();
}

void TTextFrame01::sBitBtn2Click() {
    browse_.pause();
}

void TTextFrame01::sBitBtn3Click() {
    browse_.stop();
}

void TTextFrame01::sBitBtn4Click() {
    browse_.previous();
}

void TTextFrame01::sBitBtn5Click() {
    browse_.next();
}

void TTextFrame01::sSpeedButton5Click() {
    // Reached from the button and from a double click on the display panel. Without a full-screen
    // display nothing happens.
    if (FullScreenDisplay* fs = host().fullScreen()) fs->openFor(*this);
}

// ---------------------------------------------------------------------------------------------
// The automatic reading cycle

void TTextFrame01::restartSpeakTimes() {
    // Fetches the saved count again for the reading cycle. If the learner changes it from 3 to 5
    // during a reading, the 5 applies from the next restart.
    SpeakTimes = config::Text.SpeakTimes.read(ctx.settings());
}

void TTextFrame01::nextItem() {
    // The check box is read at each step, so its state at that moment decides whether the reading
    // starts again after the last sentence.
    browse_.advance(sCheckBox1->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Settings

void TTextFrame01::sSpinEdit1Change() {
    if (init_BZ) return;
    config::Text.SpeakTimes.write(ctx.settings(), sSpinEdit1->value());
}

void TTextFrame01::sSpinEdit2Change() {
    if (init_BZ) return;
    config::Text.JGTime.write(ctx.settings(), sSpinEdit2->value());
}

void TTextFrame01::sCheckBox1Click() {
    if (init_BZ) return;
    Loop = sCheckBox1->isChecked();
    config::Text.Loop.write(ctx.settings(), Loop);
    // Switching the loop also reloads the sentences, which puts the buttons back to their state at
    // rest.
    Timer1->start();
}

// Needs no reload: playCurrent asks the check box itself, so the change applies from the next
// sound.
void TTextFrame01::sCheckBox2Click() {
    if (init_BZ) return;
    Mute = sCheckBox2->isChecked();
    config::Text.Mute.write(ctx.settings(), Mute);
}

void TTextFrame01::sTrackBar1Change() {
    if (init_BZ) return;
    // Only the setting is written. The current page needs nothing more, because playCurrent reads
    // the slider.
    config::System.Tempo.write(ctx.settings(), sTrackBar1->value());
}

void TTextFrame01::sComboBox1Change() {
    if (init_BZ) return;
    // The load waits for the timer and reads the chosen part from the box at that point, so a
    // quick second choice is the one that counts.
    Timer1->start();
}

void TTextFrame01::Timer_HintTimer() {
    // Stopped at the first tick, so the hint appears once for each time the page is opened and not
    // every two seconds.
    Timer_Hint->stop();
    lessonPicker_->showHint();
}

}  // namespace velaro
