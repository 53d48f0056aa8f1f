// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls of the pairs page and their layout: the settings bar, the contrast list, the
// question view, the end-of-round view and the record panel.

#include "TPairFrame.h"

#include "Accessibility.h"
#include "AppContext.h"
#include "Fonts.h"
#include "FrequencyRecordPanel.h"
#include "PageKeys.h"
#include "PageKit.h"
#include "StudySettingsBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velaro {

// Creates the widgets of the page, gives them fonts, tooltips and accessible names, and connects
// their signals to the frame's handlers. The top bar, the contrast list with its two start buttons
// and the record panel become children of the frame itself, and placing them is left to the
// caller. The question and end views instead fill a page widget passed in, so that the two can be
// laid out independently. Most clicks go straight to a handler of the frame; the paired word
// buttons add an index, 0 for the first word and 1 for the second. The handlers reach the widgets
// through the member pointers set here, so a builder has to run before code that uses its
// controls.
void TPairFrame::buildTop() {
    sPanel1 = named(new QFrame(this), "sPanel1");
    sPanel1->setFrameShape(QFrame::StyledPanel);
    sPanel1->setFixedHeight(48);
    auto* row = new QHBoxLayout(sPanel1);
    row->setContentsMargins(10, 4, 10, 4);
    auto* caption = new QLabel(QStringLiteral("朗读速度"), sPanel1);
    caption->setFont(pixelFont(QStringLiteral("宋体"), 16));
    sTrackBar1 = makeSpeedSlider(sPanel1, QSlider::TicksBelow);
    sTrackBar1->setObjectName(QStringLiteral("sTrackBar1"));
    sTrackBar1->setFixedWidth(220);
    sTrackBar1->setToolTip(QStringLiteral("放慢或加快单词的朗读"));
    sCheckBox2 = makeCheckBox(sPanel1, "sCheckBox2", QStringLiteral("关闭声音"),
                              QStringLiteral("出题时不自动发音（“再听一遍”仍会发音）"));
    row->addWidget(caption);
    row->addWidget(sTrackBar1);
    row->addSpacing(24);
    row->addWidget(sCheckBox2);
    row->addStretch(1);
    // The slider value is dropped because sTrackBar1Change takes no argument.
    bindSliderSetting(sTrackBar1, this, [this](int) { sTrackBar1Change(); });
    // toggled also fires when code changes the check state, so the handler runs for a setChecked
    // that alters the box as well as for a click.
    connect(sCheckBox2, &QCheckBox::toggled, this, &TPairFrame::sCheckBox2Click);
}

void TPairFrame::buildList() {
    ContrastList = named(new QTreeWidget(this), "ContrastList");
    ContrastList->setFixedWidth(300);
    ContrastList->setColumnCount(3);
    ContrastList->setHeaderLabels(
        {QStringLiteral("辨音"), QStringLiteral("正确率"), QStringLiteral("复习")});
    // The first column takes what the two 64 pixel columns leave of the 300, about 172 less the
    // frame and a scroll bar. Stretching the last section has to be off, or the third column would
    // ignore its 64 pixels and grow too.
    ContrastList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ContrastList->header()->setStretchLastSection(false);
    ContrastList->header()->resizeSection(1, 64);
    ContrastList->header()->resizeSection(2, 64);
    ContrastList->setRootIsDecorated(false);
    ContrastList->setFont(pixelFont(QStringLiteral("宋体"), 16));
    ContrastList->setAccessibleName(QStringLiteral("辨音列表"));
    ContrastList->setToolTip(QStringLiteral("选择要练习的一组易混的音"));
    // Fires for keyboard moves and for changes made by code as well as for clicks. The check keeps
    // the info view from replacing a question while a round is running. round_ is dereferenced
    // here, so it must exist before the list gets a current item.
    connect(ContrastList, &QTreeWidget::currentItemChanged, this, [this] {
        if (!round_->isRunning()) showInfo();
    });
    // The first press of a double click already makes the row current, so the round starts with
    // the contrast under the mouse.
    connect(ContrastList, &QTreeWidget::itemDoubleClicked, this, &TPairFrame::TrainButtonClick);
    TrainButton =
        makePageButton(this, "TrainButton", QStringLiteral("开始练习"), StudyIcon::Play,
                       QStringLiteral("练习这一组：20 题，每题立即显示对错"), QSize(140, 34));
    TestButton = makePageButton(this, "TestButton", QStringLiteral("测 试"), StudyIcon::Play,
                                QStringLiteral("固定的 20 题，不显示对错，用来比较练习前后的成绩"),
                                QSize(140, 34));
    connect(TrainButton, &QPushButton::clicked, this, &TPairFrame::TrainButtonClick);
    connect(TestButton, &QPushButton::clicked, this, &TPairFrame::TestButtonClick);
}

// Stacks counter, answers, replay, feedback, the listening row and the quit row from top to
// bottom. The words on the answer buttons are not set here, because they change with the question.
void TPairFrame::buildQuestion(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(10, 10, 10, 10);
    CounterLabel = named(new QLabel(page), "CounterLabel");
    CounterLabel->setFont(pixelFont(QStringLiteral("宋体"), 18, true));
    CounterLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(CounterLabel);
    auto* answers = new QHBoxLayout;
    // Makes one answer button and appends it to the answers row, so the order of the calls is the
    // order on screen. The key goes into the tooltip only; binding it is a separate step that must
    // use the same key. The lambda captures locals by reference and must not outlive this method.
    const auto answer = [&](const char* name, int key) {
        auto* b = named(new QPushButton(page), name);
        b->setMinimumSize(200, 130);
        b->setFont(pixelFont(QStringLiteral("Charis SIL"), 22));
        // With TabFocus a mouse click leaves the keyboard focus where it was, while Tab still
        // reaches the button.
        b->setFocusPolicy(Qt::TabFocus);
        b->setToolTip(PageKeys::toolTipWithKey(QStringLiteral("我听到的是这个词"), key));
        answers->addWidget(b);
        return b;
    };
    AnswerButton1 = answer("AnswerButton1", Qt::Key_1);
    AnswerButton2 = answer("AnswerButton2", Qt::Key_2);
    column->addLayout(answers);
    ReplayButton = makePageButton(page, "ReplayButton", QStringLiteral("再听一遍"), StudyIcon::Play,
                                  QStringLiteral("再播放一次这个词"), QSize(140, 34));
    auto* replayRow = new QHBoxLayout;
    replayRow->addStretch(1);
    replayRow->addWidget(ReplayButton);
    replayRow->addStretch(1);
    column->addLayout(replayRow);
    FeedbackLabel = named(new QLabel(page), "FeedbackLabel");
    FeedbackLabel->setFont(pixelFont(QStringLiteral("宋体"), 18, true));
    FeedbackLabel->setAlignment(Qt::AlignCenter);
    // Long feedback wraps and grows downwards instead of widening the page.
    FeedbackLabel->setWordWrap(true);
    FeedbackLabel->setAccessibleName(QStringLiteral("对错"));
    column->addWidget(FeedbackLabel);
    auto* hear = new QHBoxLayout;
    HearButton1 = makePageButton(page, "HearButton1", QStringLiteral("听词一"), StudyIcon::Play,
                                 QStringLiteral("用同一个声音听第一个词"), QSize(120, 34));
    HearButton2 = makePageButton(page, "HearButton2", QStringLiteral("听词二"), StudyIcon::Play,
                                 QStringLiteral("用同一个声音听第二个词"), QSize(120, 34));
    NextButton = makePageButton(page, "NextButton", QStringLiteral("下一题"), StudyIcon::Next,
                                QStringLiteral("下一题"), QSize(120, 34));
    hear->addStretch(1);
    hear->addWidget(HearButton1);
    hear->addWidget(HearButton2);
    hear->addWidget(NextButton);
    hear->addStretch(1);
    column->addLayout(hear);
    // Takes up the spare height, which pushes the quit row to the bottom edge, away from the
    // buttons used in each question.
    column->addStretch(1);
    QuitButton =
        makePageButton(page, "QuitButton", QStringLiteral("结束本轮"), StudyIcon::Previous,
                       QStringLiteral("不做了，回到列表（这一轮不计成绩）"), QSize(120, 30));
    auto* quitRow = new QHBoxLayout;
    quitRow->addStretch(1);
    quitRow->addWidget(QuitButton);
    column->addLayout(quitRow);
    connect(QuitButton, &QPushButton::clicked, this, &TPairFrame::QuitButtonClick);
    // The index passed here has to agree with the one of the HearButton below: 0 is the first
    // word, 1 the second.
    connect(AnswerButton1, &QPushButton::clicked, this, [this] { answerClick(0); });
    connect(AnswerButton2, &QPushButton::clicked, this, [this] { answerClick(1); });
    connect(ReplayButton, &QPushButton::clicked, this, &TPairFrame::ReplayButtonClick);
    connect(HearButton1, &QPushButton::clicked, this, [this] { hearClick(0); });
    connect(HearButton2, &QPushButton::clicked, this, [this] { hearClick(1); });
    connect(NextButton, &QPushButton::clicked, this, &TPairFrame::NextButtonClick);
}

void TPairFrame::buildEnd(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(10, 10, 10, 10);
    ScoreLabel = named(new QLabel(page), "ScoreLabel");
    ScoreLabel->setFont(pixelFont(QStringLiteral("宋体"), 20, true));
    ScoreLabel->setAlignment(Qt::AlignCenter);
    ScoreLabel->setWordWrap(true);
    column->addWidget(ScoreLabel);
    MissedList = named(new QTreeWidget(page), "MissedList");
    MissedList->setColumnCount(3);
    MissedList->setHeaderLabels({QStringLiteral("词一（点击听）"), QStringLiteral("词二（点击听）"),
                                 QStringLiteral("声音")});
    MissedList->setRootIsDecorated(false);
    MissedList->setFont(pixelFont(QStringLiteral("Charis SIL"), 15));
    // The call without a section number sets the mode of the whole header, so it must come before
    // the one for section 2; in the reverse order the voice column would be stretched as well.
    MissedList->header()->setSectionResizeMode(QHeaderView::Stretch);
    MissedList->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    MissedList->header()->setStretchLastSection(false);
    MissedList->setAccessibleName(QStringLiteral("听错的词"));
    MissedList->setToolTip(QStringLiteral("点击一个词，用出题时的声音再听；两个词对比着听"));
    // The parameter column hides the layout of the same name. The item is not passed on, so the
    // handler has to find the row itself, and a click on the voice column reaches it too, with the
    // value 2.
    connect(MissedList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem*, int column) { MissedListClick(column); });
    // The stretch factor gives the list the height that the score and the button row do not need.
    column->addWidget(MissedList, 1);
    auto* row = new QHBoxLayout;
    AgainButton = makePageButton(page, "AgainButton", QStringLiteral("再练一轮"), StudyIcon::Play,
                                 QStringLiteral("同一组再练 20 题"), QSize(130, 34));
    BackButton = makePageButton(page, "BackButton", QStringLiteral("返回列表"), StudyIcon::Previous,
                                QStringLiteral("回到说明和成绩"), QSize(130, 34));
    row->addStretch(1);
    row->addWidget(AgainButton);
    row->addWidget(BackButton);
    row->addStretch(1);
    column->addLayout(row);
    connect(AgainButton, &QPushButton::clicked, this, &TPairFrame::AgainButtonClick);
    connect(BackButton, &QPushButton::clicked, this, &TPairFrame::BackButtonClick);
}

void TPairFrame::buildBottom() {
    recordPanel = named(new FrequencyRecordPanel({"sSpeedButton1", "sSpeedButton2"}, ctx.recorder(),
                                                 ctx.dialogs(), ctx.skin(), this),
                        "recordPanel");
    recordPanel->setFixedHeight(90);
    recordPanel->setStripSize(QSize(285, 27));
    // The tooltip promises the R key, so it has to change together with the key binding, which is
    // not made here.
    recordPanel->recordButton()->setToolTip(
        PageKeys::toolTipWithKey(QStringLiteral("录下自己读这两个词，和示范比较"), Qt::Key_R));
}

}  // namespace velaro
