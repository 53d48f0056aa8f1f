// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReviewRecallMode.h"

#include "AppContext.h"
#include "Dialogs.h"
#include "PageKit.h"
#include "StudyIcons.h"
#include "WordQueue.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velaro {

namespace {
// Runs the recall drill: a word's sound plays while its three text rows are blank, and clicks
// uncover them. A new run and a followed record change both go through startWord, which blanks the
// rows, sets HX_DispBZ back to zero and hides the buttons. Once word and meaning are uncovered,
// the learner judges himself. A right answer is booked at once, a wrong one only after the reading
// pause, and each booking comes before the page is asked for its queue step.
const QString kRecallHint = QStringLiteral(" 提示:听发音回想单词，点击单词位置查看。");
}  // namespace

ReviewRecallMode::ReviewRecallMode(ReviewModeHost& owner) : ReviewMode(owner, "HX_sTabSheet") {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // wordRows fills the three label members, so it has to run before the loop that uses them.
    QFrame* upper =
        wordRows(this, "HX_sPanel1", {&HX_DispLabel, "HX_DispLabel"},
                 {&HX_RomanLabel, "HX_RomanLabel"}, {&HX_ChineseLabel, "HX_ChineseLabel"});
    for (QLabel* l : {HX_DispLabel, HX_RomanLabel, HX_ChineseLabel}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip(QStringLiteral("点击查看"));
        // QLabel has no clicked signal; eventFilter turns the mouse release into the click
        // handlers.
        l->installEventFilter(this);
    }
    layout->addWidget(upper, 1);

    auto* lower = named(new QFrame(this), "HX_sPanel2");
    lower->setFixedHeight(127);
    lower->setFrameShape(QFrame::StyledPanel);
    auto* strip = new QHBoxLayout(lower);
    strip->setContentsMargins(14, 8, 14, 8);
    auto* left = new QVBoxLayout;
    HX_JSLabel = named(new QLabel(kDoneCaption, lower), "HX_JSLabel");
    HX_RecCount_Label = named(new QLabel(kTotalCaption, lower), "HX_RecCount_Label");
    sSpeedButton11 = textButton(lower, "sSpeedButton11", QStringLiteral("发 音"),
                                QStringLiteral("再听一遍发音"));
    sSpeedButton11->setIcon(studyIcon(StudyIcon::Listen));
    // textButton sets a text-only style, under which the icon would not show.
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
    // The order of the pages is fixed by the indexes the handlers use: 0 is empty, 1 holds the
    // right and wrong buttons, 2 the next button.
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

    connect(sSpeedButton8, &QToolButton::clicked, this, &ReviewRecallMode::sSpeedButton8Click);
    connect(sSpeedButton9, &QToolButton::clicked, this, &ReviewRecallMode::sSpeedButton9Click);
    connect(sSpeedButton10, &QToolButton::clicked, this, &ReviewRecallMode::sSpeedButton10Click);
    connect(sSpeedButton11, &QToolButton::clicked, this, &ReviewRecallMode::sSpeedButton11Click);
}

// The cast to QMouseEvent is valid only because the event type is tested first. Returning true
// ends the handling of the release; other events go on to the base class.
bool ReviewRecallMode::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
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
    }
    return ReviewMode::eventFilter(watched, event);
}

void ReviewRecallMode::clearDisplay() {
    blankWord();
    HX_JSLabel->setText(kDoneCaption);
    HX_RecCount_Label->setText(kTotalCaption);
}

void ReviewRecallMode::enter() {
    sLabel7->setText(kRecallHint);
    sPageControl2->setCurrentIndex(0);
}

// An empty label is also what uncover tests, so blanking the rows makes the next look at each
// count again.
void ReviewRecallMode::blankWord() {
    HX_DispLabel->clear();
    HX_RomanLabel->clear();
    HX_ChineseLabel->clear();
}

void ReviewRecallMode::startRun(WordRun& run, const QStringList& order, bool resumed) {
    Q_UNUSED(run);  // recall waits for the learner only: no step of its own to time
    Q_UNUSED(order);
    Q_UNUSED(resumed);
    // The total is written once for the run; the done count is renewed for each word in startWord.
    HX_RecCount_Label->setText(kTotalCaption + QString::number(queue.count()));
    // A run begins without answer buttons, also after "取消" on the completion question.
    startWord();
}

void ReviewRecallMode::recordChanged() {
    // While the page is still initialising, a record change only blanks the rows: no sound plays
    // and no count moves.
    if (page.initialising()) {
        blankWord();
        return;
    }
    if (page.followsRecordChange()) startWord();
}

void ReviewRecallMode::startWord() {
    blankWord();
    HX_JSLabel->setText(kDoneCaption + QString::number(queue.done()));
    // Goes together with blankWord: rows blanked without this reset would bring the answer buttons
    // after too few looks.
    HX_DispBZ = 0;
    sLabel7->setText(kRecallHint);
    sPageControl2->setCurrentIndex(0);
    page.playCurrent();
}

void ReviewRecallMode::showAnswerButtons() {
    // One uncovered item gives 1 and is not enough; the second gives 2 and brings the buttons.
    if (HX_DispBZ > 1) {
        sPageControl2->setCurrentIndex(1);
        sLabel7->setText(QStringLiteral(" 听到的与所想的是否正确吗？"));
    }
}

void ReviewRecallMode::uncover(QLabel* label, const QString& text) {
    // Only the first look at the word or the meaning counts toward the answer buttons.
    const bool blank = label->text().isEmpty();
    // The label was tested before this line, because afterwards its old state is lost.
    label->setText(text);
    if (blank) {
        ++HX_DispBZ;
        showAnswerButtons();
    }
}

void ReviewRecallMode::HX_DispLabelClick() {
    if (queue.haveWord()) uncover(HX_DispLabel, queue.text(QStringLiteral("DanCi")));
}

void ReviewRecallMode::HX_RomanLabelClick() {
    if (!queue.haveWord()) return;
    // A null transcription leaves the row blank. The row bypasses uncover, so looking at it does
    // not count toward the answer buttons.
    if (!queue.isNull(QStringLiteral("YinBiao")))
        HX_RomanLabel->setText(queue.text(QStringLiteral("YinBiao")));
}

void ReviewRecallMode::HX_ChineseLabelClick() {
    if (queue.haveWord()) uncover(HX_ChineseLabel, page.currentMeaning());
}

void ReviewRecallMode::uncoverWordAndMeaning() {
    if (!queue.haveWord()) return;
    // From a blank word the two calls raise HX_DispBZ from 0 to 2 and so show the answer buttons;
    // an item already uncovered adds nothing.
    HX_DispLabelClick();
    HX_ChineseLabelClick();
}

void ReviewRecallMode::sSpeedButton8Click() {
    if (!queue.haveWord()) return;
    queue.judge(AnswerOutcome::Known);
    // Read after the judgement. With fewer than two words left the run ends here, and the return
    // below skips the queue step.
    if (queue.left() < 2) {
        // No startWord follows to renew the count before the question, so the full total is
        // written directly: a run of 20 words shows 20 done.
        HX_JSLabel->setText(kDoneCaption + QString::number(queue.count()));
        if (askAtRunEnd(page,
                        QStringLiteral("在回想记忆中已经学习完，点击“确定”进入听选记忆功能学习，"
                                       "点击“取消”则重新开始回想记忆学习。")))
            page.enterTab(ReviewTab::Choose);
        else
            page.requestReload();
        return;
    }
    sPageControl2->setCurrentIndex(0);
    sLabel7->setText(kRecallHint);
    page.LearnWCQK(true);
}

// Nothing is booked yet: the word stays current while the learner reads it aloud, and
// sSpeedButton10Click books it as forgotten.
void ReviewRecallMode::sSpeedButton9Click() {
    sLabel7->setText(QStringLiteral("  请大声朗读三遍，并认真记忆！"));
    sPageControl2->setCurrentIndex(2);
    page.playCurrent();
}

void ReviewRecallMode::sSpeedButton10Click() {
    queue.judge(AnswerOutcome::Forgotten);  // not remembered: the word goes back in the queue
    // The strip is emptied before the queue step, so the button is gone when the next word comes
    // up.
    sPageControl2->setCurrentIndex(0);
    sLabel7->setText(kRecallHint);
    page.LearnWCQK(false);
}

void ReviewRecallMode::sSpeedButton11Click() {
    page.playCurrent();
}

}  // namespace velaro
