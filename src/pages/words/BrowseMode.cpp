// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BrowseMode.h"

#include "AppContext.h"
#include "Clock.h"
#include "Geometry.h"
#include "PageKit.h"
#include "Query.h"
#include "QueryTableModel.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "StudyHost.h"
#include "WordQueue.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace velaro {

// Shows the current word of the shared queue in two labels and a grid, and lets the learner step
// or play through the list. The play bar slots hand their work to browse_, while recordChanged
// refreshes the labels and speaks the word when the current row changes. Automatic speaking runs
// on Timer_AutoSpeak: its timeout enters the inherited cycle, which reaches this class through
// speakTimesLeft, speakItem, restartSpeakTimes and nextItem. The full-screen window reads its
// texts back from the same labels, so they have to be filled before it is told to show an item.
BrowseMode::BrowseMode(WordModeHost& owner) : WordMode(owner, "sTabSheet1") {
    Timer_AutoSpeak = named(new Timer(ctx.clock(), this), "Timer_AutoSpeak");
    connect(Timer_AutoSpeak, &Timer::timeout, this, &BrowseMode::Timer_AutoSpeakTimer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    sPanel4 = whitePanel(this, "sPanel4");
    sPanel4->setFixedHeight(170);
    // The two labels fill most of this panel, so the filter is installed on them as well;
    // eventFilter then treats a double click on any of the three alike.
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
        // With an ignored size hint a long word or meaning cannot push the layout about; both
        // labels share the fixed panel height equally through their stretch of 1.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        l->installEventFilter(this);
        display->addWidget(l, 1);
    }
    layout->addWidget(sPanel4);

    sPanel5 = named(new QFrame(this), "sPanel5");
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
    // Play and pause take turns in the bar: one is hidden while the other shows. The resting state
    // is play visible, pause hidden.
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

    DBGridEh1 = named(new QTableView(this), "DBGridEh1");
    layout->addWidget(DBGridEh1, 1);
    // The model reads the queue's own rows, the same ones the labels and the position text use, so
    // grid and display follow one cursor.
    DataSource1 = named(new QueryTableModel(queue.rows(), this), "DataSource1");
    DataSource1->setColumns(
        {{QStringLiteral("DanCi"), QStringLiteral("单词"), pixelFont(QStringLiteral("Arial"), 16)},
         {QStringLiteral("CiXing"), QStringLiteral("词性"), std::nullopt},
         {QStringLiteral("CiYi"), QStringLiteral("词意"), std::nullopt}});
    DataSource1->attachView(DBGridEh1);
    DBGridEh1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGridEh1->setWordWrap(false);
    DBGridEh1->setTextElideMode(Qt::ElideRight);
    DBGridEh1->setAlternatingRowColors(true);
    // Fixed sections keep the user from dragging the columns; their widths come from
    // sizeGridColumns, run by the event filter on each resize of the grid.
    DBGridEh1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGridEh1->horizontalHeader()->setHighlightSections(false);
    DBGridEh1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGridEh1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGridEh1->verticalHeader()->setDefaultSectionSize(26);
    DBGridEh1->verticalHeader()->setFixedWidth(34);
    DBGridEh1->installEventFilter(this);
    connect(DataSource1, &QueryTableModel::currentRowClicked, this,
            &BrowseMode::DBGridEh1CellClick);

    connect(sBitBtn1, &QPushButton::clicked, this, &BrowseMode::sBitBtn1Click);
    connect(sBitBtn2, &QPushButton::clicked, this, &BrowseMode::sBitBtn2Click);
    connect(sBitBtn3, &QPushButton::clicked, this, &BrowseMode::sBitBtn3Click);
    connect(sBitBtn4, &QPushButton::clicked, this, &BrowseMode::sBitBtn4Click);
    connect(sBitBtn5, &QPushButton::clicked, this, &BrowseMode::sBitBtn5Click);
    connect(sSpeedButton5, &QToolButton::clicked, this, &BrowseMode::sSpeedButton5Click);

    // Assigned last because it takes the pointers of the buttons, the timer and the player. The
    // keyboard callback captures this, so it must not be called after the mode is destroyed.
    browse_ = BrowseButtons({.play = sBitBtn1,
                             .pause = sBitBtn2,
                             .stop = sBitBtn3,
                             .previous = sBitBtn4,
                             .next = sBitBtn5,
                             .settings = page.settingsStrip(),
                             .rows = queue.query(),
                             .pauseTimer = Timer_AutoSpeak,
                             .player = &ctx.player(),
                             .autoPlay = &ctx.autoPlay(),
                             .cycle = this,
                             .keyboard = [this] { focusAfterButton(); }});
}

bool BrowseMode::eventFilter(QObject* watched, QEvent* event) {
    // A resize is only observed here and still goes on to the base filter, whereas a double click
    // on the display is consumed, so it does not travel from a label up to the panel and open the
    // full screen twice.
    if (event->type() == QEvent::Resize && watched == DBGridEh1) sizeGridColumns();
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == sPanel4 || watched == LL_DispLabel || watched == LL_ChineseLabel)) {
        sSpeedButton5Click();
        return true;
    }
    return WordMode::eventFilter(watched, event);
}

void BrowseMode::sizeGridColumns() {
    // The shares add up to 0.99 of the width left after the 57 pixels. A grid 657 wide gives w =
    // 600 and columns of 210, 90 and 294. Below 57 pixels w is negative, and qMax holds the widths
    // at 0.
    const int w = DBGridEh1->width() - 57;
    DBGridEh1->setColumnWidth(0, qMax(0, roundHalfEven(w * 0.35)));
    DBGridEh1->setColumnWidth(1, qMax(0, roundHalfEven(w * 0.15)));
    DBGridEh1->setColumnWidth(2, qMax(0, roundHalfEven(w * 0.49)));
}

void BrowseMode::clearDisplay() {
    LL_DispLabel->clear();
    LL_ChineseLabel->clear();
}

// Without this a pause still running would time out after the run and set off another step of the
// speaking cycle.
void BrowseMode::endRun() {
    Timer_AutoSpeak->stop();
}

// Touches widgets only: neither the timer nor the player is stopped here. The caption is written
// again because the same button also serves as the continue button.
void BrowseMode::resetPlayBar() {
    page.settingsStrip()->setEnabled(true);
    sBitBtn1->setText(QStringLiteral("播 放"));
    sBitBtn1->show();
    sBitBtn2->hide();
}

// The row number of the cursor over the queue's count: the third of twenty words reads "3/20".
QString BrowseMode::positionText() const {
    return QStringLiteral("%1/%2").arg(queue.rows().recNo()).arg(queue.count());
}

// An open full-screen window has to keep the keyboard, so the grid gets the focus only when there
// is none.
void BrowseMode::focusAfterButton() {
    if (FullScreenDisplay* fs = page.fullScreenWindow()) {
        fs->takeFocus();
    } else {
        DBGridEh1->setFocus();
    }
}

// Sets up the display without speaking. Texts come first, because showItem is given this object as
// its source and fullScreenText and fullScreenMeaning return what the labels hold.
void BrowseMode::startRun(WordRun& run, bool resumed) {
    Q_UNUSED(run);
    Q_UNUSED(resumed);
    if (!queue.rows().isEmpty()) page.showWordTexts(LL_DispLabel, nullptr, LL_ChineseLabel);
    LL_JSPanel->setText(positionText());
    sBitBtn1->show();
    sBitBtn2->hide();
    sBitBtn3->setEnabled(false);
    sBitBtn4->setEnabled(false);
    sBitBtn5->setEnabled(true);
    if (FullScreenDisplay* fs = page.fullScreenWindow()) {
        fs->takeFocus();
        fs->showLesson(fullScreenLesson());
        fs->showItem(*this);
    } else {
        DBGridEh1->setFocus();
    }
}

// Clearing comes before the early return, so a list that became empty, or a page still
// initialising, shows blank labels rather than the previous word.
void BrowseMode::recordChanged() {
    LL_DispLabel->clear();
    LL_ChineseLabel->clear();
    LL_JSPanel->clear();
    if (page.initialising() || queue.rows().isEmpty()) return;
    page.showWordTexts(LL_DispLabel, nullptr, LL_ChineseLabel);
    LL_JSPanel->setText(positionText());
    if (FullScreenDisplay* fs = page.fullScreenWindow()) fs->showItem(*this);
    // Done before the sound starts, so the step buttons already fit the new row while it is being
    // spoken.
    browse_.updateSteps();
    page.playCurrent();
}

// A click on the row already shown hears it again; a click on another row was heard when the
// cursor moved there.
void BrowseMode::DBGridEh1CellClick() {
    page.playCurrent();
}

void BrowseMode::sBitBtn1Click() {
    // A list without words has nothing to speak.
    if (!browse_.start()) return;
    // The count is loaded afresh, so the current word gets its full number of plays even if an
    // earlier run had used some of them up.
    SpeakTimes = config::WordCJ.SpeakTimes.read(ctx.settings());
    page.playCurrent();
}

void BrowseMode::sBitBtn2Click() {
    browse_.pause();
}

void BrowseMode::sBitBtn3Click() {
    browse_.stop();
}

void BrowseMode::sBitBtn4Click() {
    browse_.previous();
}

void BrowseMode::sBitBtn5Click() {
    browse_.next();
}

void BrowseMode::sSpeedButton5Click() {
    page.openFullScreen();
}

// Reads the setting on each call rather than keeping a copy, so a changed number of plays counts
// from the next restart.
void BrowseMode::restartSpeakTimes() {
    SpeakTimes = config::WordCJ.SpeakTimes.read(ctx.settings());
}

void BrowseMode::speakItem() {
    page.playCurrent();
}

void BrowseMode::nextItem() {
    browse_.advance(true);  // the word list always starts again
}

// The leading 1 is fixed text, not the cursor's row: a count of 20 gives "1/20". After that
// recordChanged and startRun write the real position.
void BrowseMode::showPosition(int count) {
    LL_JSPanel->setText(QStringLiteral("1/%1").arg(count));
}

QString BrowseMode::fullScreenLesson() const {
    return page.lessonLine().trimmed();
}

// Taken from the label and not from the row, so full screen and page show the same text, and an
// empty label gives an empty string.
QString BrowseMode::fullScreenText() const {
    return LL_DispLabel->text().trimmed();
}

QString BrowseMode::fullScreenMeaning() const {
    return LL_ChineseLabel->text().trimmed();
}

int BrowseMode::fullScreenPosition() const {
    return queue.rows().recNo();
}

int BrowseMode::fullScreenCount() const {
    return queue.left();
}

void BrowseMode::fullScreenPlayCurrent() {
    page.playCurrent();
}

// Goes through the stop button's slot so that the play bar is handled as for a click; with no
// automatic play under way it does nothing.
void BrowseMode::fullScreenStop() {
    if (ctx.AutoPlaying) sBitBtn3Click();
}

// The cursor is moved only on an open query; before a list is loaded the call has no effect.
void BrowseMode::fullScreenFirst() {
    if (queue.rows().isOpen()) queue.rows().first();
}

}  // namespace velaro
