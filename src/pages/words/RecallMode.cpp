// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecallMode.h"

#include "AppContext.h"
#include "Clock.h"
#include "Dialogs.h"
#include "PageKit.h"
#include "Query.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "WordQueue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velaro {

namespace {
// Takes one word of the queue at a time through question, self-check and repetition, showing the
// state of drill_ as a page of sPageControl2 with its prompt. startRun() or a record change leads
// to showWord(), which fills the labels, restarts the countdown and has the word read; a button or
// the run-out countdown then moves drill_ on. A word is settled by queue.judge() first and
// queue.step() after it. The record change of that step comes back through recordChanged(), so no
// button handler shows the next word itself. ZC_JSTimer lives as long as its run, which is why the
// countdown helpers test it for null.
const QString kDone = QStringLiteral("完成:");
const QString kTotal = QStringLiteral("总共:");

}  // namespace

// Word bands fill the upper part; the bar below holds the options, the question pages and the
// counters. The option signals are connected here, before enter() ticks one, so that tick already
// runs through ZC_sRadioButtonClick().
RecallMode::RecallMode(WordModeHost& owner)
    : WordMode(owner, "sTabSheet3"), drill_(owner.context().clock()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* display = whitePanel(this, "ZC_DispPanel");
    auto* dl = new QVBoxLayout(display);
    dl->setContentsMargins(4, 20, 4, 20);
    sPanel49 = new WordBands(display, "sPanel49", "sPanel50", "sPanel52", "sPanel54");
    ZC_DispLabel = bandLabel(sPanel49->top, "ZC_DispLabel",
                             pixelFont(QStringLiteral("MS Reference Sans Serif"), 29), "#17375E");
    ZC_RomanLabel = bandLabel(sPanel49->middle, "ZC_RomanLabel",
                              pixelFont(QStringLiteral("ZtFrench Phonetic"), 21), "#5A3E8A");
    ZC_ChineseLabel = bandLabel(sPanel49->bottom, "ZC_ChineseLabel",
                                pixelFont(QStringLiteral("宋体"), 24, true), "#3A3A3A");
    dl->addWidget(sPanel49, 1);
    layout->addWidget(display, 1);

    sPanel32 = named(new QFrame(this), "sPanel32");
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
        // toggled fires for the button going off as well as for the one going on; the test leaves
        // one call for each change. n is captured by value, so the lambdas keep 1, 2 and 3, the
        // numbers stored in ZC_Learn_Mode.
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
    // Down to the end of the constructor this lambda hides the inherited page.
    const auto page = [this](const char* name) {
        auto* w = named(new QWidget(sPageControl2), name);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(20);
        sPageControl2->addWidget(w);
        return w;
    };
    // The pages are added in the order of RecallDrill::State, because showState() takes the
    // state's number as the page index: Checking is 1 and so shows ZC_TabSheet2. In another order
    // the wrong buttons would stand under a prompt.
    QWidget* askPage = page("ZC_TabSheet1");
    QWidget* checkPage = page("ZC_TabSheet2");
    QWidget* repeatPage = page("ZC_TabSheet3");
    const auto button = [](QWidget* parent, const char* name, const QString& caption,
                           StudyIcon icon) {
        auto* b = makeToolButton(parent, name, caption, icon, caption, QSize(96, 40));
        // The cast relies on page() having given the parent a QHBoxLayout.
        static_cast<QHBoxLayout*>(parent->layout())->addWidget(b);
        return b;
    };
    sSpeedButton6 = button(askPage, "sSpeedButton6", QStringLiteral("记 得"), StudyIcon::Right);
    sSpeedButton7 = button(askPage, "sSpeedButton7", QStringLiteral("不记得"), StudyIcon::Wrong);
    sSpeedButton8 = button(checkPage, "sSpeedButton8", QStringLiteral("正 确"), StudyIcon::Right);
    sSpeedButton9 = button(checkPage, "sSpeedButton9", QStringLiteral("错 误"), StudyIcon::Wrong);
    sSpeedButton10 =
        button(repeatPage, "sSpeedButton10", QStringLiteral("下一个"), StudyIcon::Next);
    // Added after the buttons, the stretch takes the spare width and keeps them at the left.
    for (QWidget* w : {askPage, checkPage, repeatPage})
        static_cast<QHBoxLayout*>(w->layout())->addStretch(1);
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

    connect(sSpeedButton6, &QToolButton::clicked, this, &RecallMode::sSpeedButton6Click);
    connect(sSpeedButton7, &QToolButton::clicked, this, &RecallMode::sSpeedButton7Click);
    connect(sSpeedButton8, &QToolButton::clicked, this, &RecallMode::sSpeedButton8Click);
    connect(sSpeedButton9, &QToolButton::clicked, this, &RecallMode::sSpeedButton9Click);
    connect(sSpeedButton10, &QToolButton::clicked, this, &RecallMode::sSpeedButton10Click);
    connect(sSpeedButton11, &QPushButton::clicked, this, &RecallMode::sSpeedButton11Click);
}

void RecallMode::clearDisplay() {
    for (QLabel* l : {ZC_DispLabel, ZC_RomanLabel, ZC_ChineseLabel}) l->clear();
    stopCountdown();
    sLabel7->clear();
    // The page is set directly and drill_ keeps its state; the ask() of the next startRun() brings
    // the two together again.
    sPageControl2->setCurrentIndex(int(RecallDrill::State::Asking));
    ZC_JSLabel->setText(kDone);
    ZC_RecCount_Label->setText(kTotal);
}

void RecallMode::enter() {
    ask();
    // A value other than 1 to 3 leaves the options as they stand. Ticking a button that was off
    // fires toggled, so the visibility follows without a call here.
    switch (config::WordCJ.ZC_Learn_Mode.read(ctx.settings())) {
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

// Shows the question without starting ZC_JSTimer; the ticking begins with startCountdown().
void RecallMode::ask() {
    drill_.ask();
    showState();
}

void RecallMode::showState() {
    sPageControl2->setCurrentIndex(int(drill_.state()));
    sLabel7->setText(drill_.prompt());
}

void RecallMode::startRun(WordRun& run, bool resumed) {
    // The timer comes from the run, so it is connected here for each run and not once in the
    // constructor.
    ZC_JSTimer = run.timer("ZC_JSTimer", 100);
    connect(ZC_JSTimer, &Timer::timeout, this, &RecallMode::ZC_JSTimerTimer);
    // A new run asks again: the judging buttons of the previous run must not stay open.
    ask();
    ZC_RecCount_Label->setText(kTotal + QString::number(queue.count()));
    showWord(true);
    if (!resumed) sSpeedButton11Click();
}

void RecallMode::hold() {
    // ZC_JSTimer is left alone: the seconds come from drill_ and not from a count of ticks, so
    // holding the drill is enough to keep them.
    drill_.hold();
}

void RecallMode::resume() {
    drill_.resume();
}

void RecallMode::recordChanged() {
    // Changes during loading or inside a queue move are passed over; acting on them would read a
    // word and restart its countdown while the record is still in motion.
    if (!page.initialising() && !queue.moving()) showWord(true);
}

// The labels hold their texts under each option and are merely hidden, so an answer can reveal
// them with setVisible(true) alone. With the third option, or with none ticked, all three stay
// hidden.
void RecallMode::applyVisibility() {
    const bool word = ZC_sRadioButton1->isChecked();
    const bool meaning = ZC_sRadioButton2->isChecked();
    ZC_DispLabel->setVisible(word);
    ZC_RomanLabel->setVisible(meaning);
    ZC_ChineseLabel->setVisible(meaning);
}

void RecallMode::startCountdown() {
    // The new start time is taken before the ticks begin, so the first tick does not measure from
    // the word before.
    drill_.ask();
    if (ZC_JSTimer) ZC_JSTimer->start();
}

void RecallMode::stopCountdown() {
    if (ZC_JSTimer) ZC_JSTimer->stop();
}

// Clearing and hiding come before the test for an empty queue, which thus leaves blank labels and
// starts neither countdown nor reading here. applyVisibility() also undoes the reveal made for the
// previous answer.
void RecallMode::showWord(bool playIt) {
    for (QLabel* l : {ZC_DispLabel, ZC_RomanLabel, ZC_ChineseLabel}) l->clear();
    applyVisibility();
    if (queue.rows().isEmpty()) return;
    page.showWordTexts(ZC_DispLabel, ZC_RomanLabel, ZC_ChineseLabel);
    ZC_JSLabel->setText(kDone + QString::number(queue.done()));
    startCountdown();
    if (playIt) page.playCurrent();
}

// Shared by 不记得 and the run-out countdown. The state changes before showState(), which reads page
// and prompt from it. A timer left running would go on testing the time of a word already
// answered.
void RecallMode::revealForRepeat() {
    drill_.notRemembered();
    showState();
    stopCountdown();
    for (QLabel* l : {ZC_DispLabel, ZC_RomanLabel, ZC_ChineseLabel}) l->setVisible(true);
    sSpeedButton11Click();
}

void RecallMode::ZC_JSTimerTimer() {
    // timeUp() changes the state when it returns true, so it is more than a query and is called
    // once per tick.
    if (drill_.timeUp()) {
        revealForRepeat();
        return;
    }
    sLabel7->setText(drill_.prompt());
}

// Nothing is judged yet: the learner compares his memory with the revealed word, and 正 确 or 错 误
// settles it.
void RecallMode::sSpeedButton6Click() {
    drill_.remembered();
    showState();
    stopCountdown();
    for (QLabel* l : {ZC_DispLabel, ZC_RomanLabel, ZC_ChineseLabel}) l->setVisible(true);
    sSpeedButton11Click();
}

void RecallMode::sSpeedButton7Click() {
    revealForRepeat();
}

void RecallMode::sSpeedButton8Click() {
    queue.judge(RecallDrill::outcome(true));
    // left() is read before the step and so still counts the word just judged: at 2 the queue
    // steps on to the other word, at 1 this was the last and the run ends without a step.
    if (queue.left() < 2) {
        completion();
        return;
    }
    queue.step(true);
    ask();
}

// The check page is reached through sSpeedButton6Click(), which has already stopped the timer and
// revealed the labels, so neither is repeated here.
void RecallMode::sSpeedButton9Click() {
    drill_.notRemembered();
    showState();
    sSpeedButton11Click();
}

void RecallMode::sSpeedButton10Click() {
    // Not known (不记得, 错 误 or the countdown run out): the word goes back in the queue.
    queue.judge(RecallDrill::outcome(false));
    // Question and countdown are reset before the step, so they do not depend on the step bringing
    // a record change.
    ask();
    startCountdown();
    queue.step(false);
}

void RecallMode::sSpeedButton11Click() {
    page.playCurrent();
}

void RecallMode::ZC_sRadioButtonClick(int number) {
    applyVisibility();
    // The number is stored unless the page is initialising with another mode in view: a tick set
    // during loading while Spelling shows changes the labels but not the setting.
    if (!page.initialising() || page.modeShown() == MemoMode::Recall)
        config::WordCJ.ZC_Learn_Mode.write(ctx.settings(), number);
}

void RecallMode::completion() {
    // showWord() set this figure before the last word was judged; the full count takes that word
    // in.
    ZC_JSLabel->setText(kDone + QString::number(queue.count()));
    if (askAtRunEnd(page, QStringLiteral("在逐词记忆中已经学习完，点击“确定”进入拼写记忆功能学习，"
                                         "点击“取消”则重新开始逐词记忆学习。"))) {
        page.enterMode(MemoMode::Spelling);
    } else {
        page.requestReload();
    }
}

}  // namespace velaro
