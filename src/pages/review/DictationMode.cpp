// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DictationMode.h"

#include "AnswerColumn.h"
#include "AnswerSettings.h"
#include "AppContext.h"
#include "Clock.h"
#include "Dialogs.h"
#include "MarkedAnswer.h"
#include "PageKit.h"
#include "Settings.h"
#include "StudyIcons.h"
#include "WordQueue.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velaro {

// Builds the dictation page and takes typed answers word by word. startRun and recordChanged both
// lead to startWord, which empties the display, fills the rows from the queue's current record and
// plays the word. A submitted answer reaches sEdit1KeyPress, which has answer_ judge it, reveals
// the rows and either ends the run or starts TXie_Timer; the timeout then passes the result kept
// in TXie_Jieguo to the page. The timer comes from the run and is null before the first startRun,
// so the answer code tests it before use.
DictationMode::DictationMode(ReviewModeHost& owner) : ReviewMode(owner, "TXie_sTabSheet") {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The call fills the three label members through their addresses, so it has to come before the
    // loop that sets their size policies.
    QFrame* upper =
        wordRows(this, "TXie_sPanel1", {&TXie_DispLabel, "TXie_DispLabel"},
                 {&TXie_RomanLabel, "TXie_RomanLabel"}, {&TXie_ChineseLabel, "TXie_ChineseLabel"});
    // A hidden row keeps its place, so the other rows do not jump while the learner types.
    for (QLabel* l : {TXie_DispLabel, TXie_RomanLabel, TXie_ChineseLabel}) {
        QSizePolicy sp = l->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        l->setSizePolicy(sp);
    }
    layout->addWidget(upper, 1);

    auto* lower = named(new QFrame(this), "TXie_sPanel2");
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
        // Connected to clicked, which setChecked() does not emit, so enter() has to call the
        // handler itself. The number is captured by value because the loop goes on counting.
        connect(r, &QRadioButton::clicked, this,
                [this, option] { TXie_sRadioButtonClick(option); });
        ++option;
    }
    strip->addLayout(options);
    strip->addSpacing(30);
    auto* counters = new QVBoxLayout;
    TXie_JSLabel = named(new QLabel(kDoneCaption, lower), "TXie_JSLabel");
    TXie_RecCount_Label = named(new QLabel(kTotalCaption, lower), "TXie_RecCount_Label");
    sSpeedButton12 = textButton(lower, "sSpeedButton12", QStringLiteral("发 音"),
                                QStringLiteral("再听一遍发音"));
    sSpeedButton12->setIcon(studyIcon(StudyIcon::Listen));
    sSpeedButton12->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    counters->addWidget(TXie_JSLabel);
    counters->addWidget(TXie_RecCount_Label);
    counters->addWidget(sSpeedButton12);
    strip->addLayout(counters);
    strip->addSpacing(30);
    answerColumn_ = new AnswerColumn(
        ctx.skin(), QStringLiteral("TXie_"),
        {QStringLiteral("在这里写出听到的单词，按回车键"),
         QStringLiteral("写出听到的单词，按回车键确认"), QStringLiteral("听写答案")},
        lower);
    // The column keeps the spacing of the strip it stands in.
    answerColumn_->layout()->setSpacing(strip->spacing());
    Image2 = answerColumn_->image();
    Image2->setFixedSize(38, 38);
    sEdit1 = answerColumn_->edit();
    sEdit1->setFrame(false);
    accentBar = answerColumn_->accentBar();
    markedAnswer = answerColumn_->markedAnswer();
    // Layout order is vertical order: added after the word rows and before the strip, the marked
    // answer stands between them, and the layout takes it out of the column as its own row.
    layout->addWidget(markedAnswer);
    strip->addWidget(answerColumn_, 1);
    layout->addWidget(lower);

    connect(sSpeedButton12, &QToolButton::clicked, this, &DictationMode::sSpeedButton12Click);
    connect(answerColumn_, &AnswerColumn::submitted, this, &DictationMode::sEdit1KeyPress);
}

// Asked before the input takes the focus after an option or replay click, and before the timer
// moves the queue on, so that neither happens while another tab is in front.
bool DictationMode::shown() const {
    return page.tabShown() == ReviewTab::Dictation;
}

// Leaves captions without numbers and empty rows. The visibility of the rows, the timer and the
// judgement in answer_ are not touched here.
void DictationMode::clearDisplay() {
    for (QLabel* l : {TXie_DispLabel, TXie_RomanLabel, TXie_ChineseLabel}) l->clear();
    TXie_JSLabel->setText(kDoneCaption);
    TXie_RecCount_Label->setText(kTotalCaption);
    answerColumn_->clear();
}

// ---------------------------------------------------------------------------------------------
// Display options

void DictationMode::enter() {
    const int option = config::WordFX.TXie_Learn_Mode.read(ctx.settings());
    QRadioButton* radios[3] = {TXie_sRadioButton1, TXie_sRadioButton2, TXie_sRadioButton3};
    // A stored 2 checks radios[1] and runs the click handler with 2, which sets the rows and
    // writes the same 2 back.
    if (option >= 1 && option <= 3) {
        radios[option - 1]->setChecked(true);
        TXie_sRadioButtonClick(option);
    } else {
        // Any other value selects none; the rows keep their visibility.
        auto* group = TXie_sRadioButton1->group();
        // An exclusive group does not let its checked button be unchecked, so exclusiveness is
        // lifted for the loop and restored after it.
        if (group) group->setExclusive(false);
        for (QRadioButton* r : radios) r->setChecked(false);
        if (group) group->setExclusive(true);
    }
}

// Puts the rows into their state before an answer, undoing showJudgement. The word is the answer
// and is hidden under every option; with no option checked the other two rows stay as they are,
// even if a judgement has just revealed them.
void DictationMode::applyOption() {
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

void DictationMode::TXie_sRadioButtonClick(int option) {
    applyOption();
    config::WordFX.TXie_Learn_Mode.write(ctx.settings(), option);
    if (shown()) sEdit1->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Words and answers

void DictationMode::startRun(WordRun& run, const QStringList& order, bool resumed) {
    Q_UNUSED(order);
    // The timer belongs to the run, so it is fetched and connected anew at each start. The 1500 ms
    // given here is replaced by the judgement's waitMs when an answer starts the wait.
    TXie_Timer = run.timer("TXie_Timer", 1500);
    connect(TXie_Timer, &Timer::timeout, this, &DictationMode::TXie_TimerTimer);
    startWord(true, resumed);
}

// Changes of record that the page makes while initialising, or does not want followed, must not
// restart the word. Otherwise the word starts with the total left as startRun wrote it.
void DictationMode::recordChanged() {
    if (page.initialising() || !page.followsRecordChange()) return;
    startWord(false, false);
}

void DictationMode::startWord(bool loading, bool resumed) {
    answer_.startWord();
    TXie_DispLabel->clear();
    TXie_RomanLabel->clear();
    TXie_ChineseLabel->clear();
    answerColumn_->clear();
    // Runs before the new word's text is set: the last judgement made the word row visible, and
    // the new answer would otherwise stand open in it.
    applyOption();
    if (queue.haveWord()) {
        TXie_DispLabel->setText(queue.text(QStringLiteral("DanCi")));
        if (!queue.isNull(QStringLiteral("YinBiao")))
            TXie_RomanLabel->setText(queue.text(QStringLiteral("YinBiao")));
        // Only the first word of a resumed run shows 无 for a null meaning; every other word takes
        // what the page gives as the current meaning.
        if (resumed && queue.isNull(QStringLiteral("CiYi")))
            TXie_ChineseLabel->setText(QStringLiteral("无"));
        else
            TXie_ChineseLabel->setText(page.currentMeaning());
    }
    TXie_JSLabel->setText(kDoneCaption + QString::number(queue.done()));
    if (loading) TXie_RecCount_Label->setText(kTotalCaption + QString::number(queue.count()));
    sEdit1->setFocus();
    page.playCurrent();
}

void DictationMode::sEdit1KeyPress() {
    // Enter while the next word is pending judges the text again and restarts the wait.
    if (!queue.haveWord()) return;
    const QString word = queue.text(QStringLiteral("DanCi"));
    // No judgement means nothing is shown, recorded or timed, and the text stays in the input.
    const auto j = answer_.judge(ctx.settings(), sEdit1->text(), word, queue.left());
    if (!j) return;
    answerColumn_->showVerdict(j->typed, word, j->right, j->accentsForgiven);
    showJudgement(j->right);
    // Kept in a member because TXie_TimerTimer reads it only after the wait.
    TXie_Jieguo = j->right ? 1 : 0;
    page.playPrompt(j->right ? QStringLiteral("ok.wav") : QStringLiteral("no.wav"));
    // The grade is recorded as the answer is judged (a wrong one once its wait is over or cut).
    answer_.report(queue);
    // The last answer starts no wait, so TXie_TimerTimer does not step the queue for it;
    // completion() takes over at once.
    if (j->endsRun) {
        completion();
        return;
    }
    if (TXie_Timer) TXie_Timer->start(j->waitMs);
}

void DictationMode::showJudgement(bool right) {
    answerColumn_->showMark(right ? page.rightMark() : page.wrongMark());
    for (QLabel* l : {TXie_DispLabel, TXie_RomanLabel, TXie_ChineseLabel}) l->setVisible(true);
}

void DictationMode::completion() {
    // A wait may still be running from an earlier Enter on the same word; left alone, it would
    // step the queue after the run has ended.
    if (TXie_Timer) TXie_Timer->stop();
    // Shows the full count as done, since the last word has not gone through the timer's queue
    // step.
    TXie_JSLabel->setText(kDoneCaption + QString::number(queue.count()));
    finishLessonOrStartAgain(page,
                             QStringLiteral("在听写记忆中已经学习完。点击“确定”可选择新的课程，"
                                            "点击“取消”则重新开始听写记忆学习。"));
}

void DictationMode::TXie_TimerTimer() {
    // Stopped first, so that one answer causes one queue step. If the learner has left the tab,
    // the step is dropped.
    TXie_Timer->stop();
    if (!shown()) return;
    page.LearnWCQK(TXie_Jieguo == 1);
}

void DictationMode::sSpeedButton12Click() {
    page.playCurrent();
    if (shown()) sEdit1->setFocus();
}

}  // namespace velaro
