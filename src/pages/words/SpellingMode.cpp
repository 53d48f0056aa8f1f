// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpellingMode.h"

#include "AnswerColumn.h"
#include "AnswerSettings.h"
#include "AppContext.h"
#include "Clock.h"
#include "Dialogs.h"
#include "MarkedAnswer.h"
#include "PageKit.h"
#include "Query.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "WordQueue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velaro {

namespace {
// Has each word of the queue read aloud, judges the spelling typed for it and leaves the verdict
// in view for a while before the queue moves on. startRun() or recordChanged() prepares the word
// and an empty answer box; sEdit1Enter() judges through answer_, keeps the result in PX_Jieguo and
// starts PX_Timer. PX_TimerTimer() then steps the queue, and the record change leads back to
// recordChanged(). answer_ holds the judgement of the current word, so answer_.startWord() has to
// run whenever a new one is set up.
const QString kDone = QStringLiteral("完成:");
const QString kTotal = QStringLiteral("总共:");
}  // namespace

SpellingMode::SpellingMode(WordModeHost& owner) : WordMode(owner, "sTabSheet4") {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* display = whitePanel(this, "PX_DispPanel");
    auto* dl = new QVBoxLayout(display);
    dl->setContentsMargins(4, 20, 4, 20);
    sPanel82 = new WordBands(display, "sPanel82", "sPanel83", "sPanel90", "sPanel92");
    PX_DispLabel = bandLabel(sPanel82->top, "PX_DispLabel",
                             pixelFont(QStringLiteral("MS Reference Sans Serif"), 29), "#17375E");
    PX_RomanLabel = bandLabel(sPanel82->middle, "PX_RomanLabel",
                              pixelFont(QStringLiteral("ZtFrench Phonetic"), 21), "#5A3E8A");
    PX_ChineseLabel = bandLabel(sPanel82->bottom, "PX_ChineseLabel",
                                pixelFont(QStringLiteral("宋体"), 24, true), "#3A3A3A");
    dl->addWidget(sPanel82, 1);
    layout->addWidget(display, 1);

    sPanel67 = named(new QFrame(this), "sPanel67");
    // Room for the accent bar under the answer box.
    sPanel67->setFixedHeight(163);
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
        // The button going off is ignored, so one change of option gives one call. Each lambda has
        // its own copy of n, which is the number stored in PX_Learn_Mode.
        connect(r, &QRadioButton::toggled, this, [this, n](bool on) {
            if (on) PX_sRadioButtonClick(n);
        });
        // clicked comes from the learner and not from setChecked(), so restoring the option in
        // enter() moves no focus, while a click hands the keyboard back to the answer box.
        connect(r, &QRadioButton::clicked, this, [this] {
            if (page.modeShown() == MemoMode::Spelling) sEdit1->setFocus();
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

    answerColumn_ = new AnswerColumn(
        ctx.skin(), QStringLiteral("PX_"),
        {QStringLiteral("在这里拼写听到的单词，按回车确认"), QString(), QStringLiteral("拼写答案")},
        sPanel67);
    // The column keeps the spacing of the bar it stands in.
    answerColumn_->layout()->setSpacing(bar->spacing());
    // These members point at widgets made by the column, as short ways to its parts; they are
    // valid as long as it lives.
    Image2 = answerColumn_->image();
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setFixedHeight(44);
    sEdit1 = answerColumn_->edit();
    accentBar = answerColumn_->accentBar();
    markedAnswer = answerColumn_->markedAnswer();
    // Adding the label to this layout makes it a child of the display panel, below the word bands,
    // although the column made it.
    dl->addWidget(markedAnswer);
    bar->addWidget(answerColumn_, 1);
    layout->addWidget(sPanel67);

    connect(sSpeedButton12, &QPushButton::clicked, this, &SpellingMode::sSpeedButton12Click);
    connect(answerColumn_, &AnswerColumn::submitted, this, &SpellingMode::sEdit1Enter);
}

void SpellingMode::clearDisplay() {
    for (QLabel* l : {PX_DispLabel, PX_RomanLabel, PX_ChineseLabel}) l->clear();
    answerColumn_->clear();
    PX_JSLabel->setText(kDone);
    PX_RecCount_Label->setText(kTotal);
}

void SpellingMode::enter() {
    // Ticking an option that was off also applies its visibility through toggled. A number other
    // than 1 to 3 changes nothing.
    switch (config::WordCJ.PX_Learn_Mode.read(ctx.settings())) {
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
}

// Labels are hidden, not emptied; showJudgement() counts on this when it reveals the word by
// visibility alone. The third option hides all three.
void SpellingMode::applyVisibility() {
    const bool word = PX_sRadioButton1->isChecked();
    const bool meaning = PX_sRadioButton2->isChecked();
    PX_DispLabel->setVisible(word);
    PX_RomanLabel->setVisible(meaning);
    PX_ChineseLabel->setVisible(meaning);
}

void SpellingMode::startRun(WordRun& run, bool resumed) {
    // No interval is given, because each answer passes its own wait to start(). The timer belongs
    // to the run, so it is connected anew for each one.
    PX_Timer = run.timer("PX_Timer");
    connect(PX_Timer, &Timer::timeout, this, &SpellingMode::PX_TimerTimer);
    Q_UNUSED(resumed);
    // Drops what answer_ holds of an earlier word before the new one is shown.
    answer_.startWord();
    for (QLabel* l : {PX_DispLabel, PX_RomanLabel, PX_ChineseLabel}) l->clear();
    // A new run starts on an empty answer box: an answer of the last run is not the next one.
    answerColumn_->clear();
    PX_JSLabel->setText(kDone + QString::number(queue.done()));
    PX_RecCount_Label->setText(kTotal + QString::number(queue.count()));
    // Comes before the texts are filled in: the last judgement may have left the labels visible,
    // and the new word would show under an option that hides it.
    applyVisibility();
    page.showWordTexts(PX_DispLabel, PX_RomanLabel, PX_ChineseLabel);
    // Fresh or taken up again, the first word is heard and the box is ready for the answer.
    sSpeedButton12Click();
}

void SpellingMode::recordChanged() {
    // Changes during loading or inside a queue move are passed over; they would empty the answer
    // box and read out a word in passing.
    if (page.initialising() || queue.moving()) return;
    answer_.startWord();
    for (QLabel* l : {PX_DispLabel, PX_RomanLabel, PX_ChineseLabel}) l->clear();
    answerColumn_->clear();
    applyVisibility();
    // Labels and answer box are emptied before this test, so an empty queue leaves nothing of the
    // last word in view.
    if (queue.rows().isEmpty()) return;
    page.showWordTexts(PX_DispLabel, PX_RomanLabel, PX_ChineseLabel);
    PX_JSLabel->setText(kDone + QString::number(queue.done()));
    // Plays directly instead of through sSpeedButton12Click(), so a record change leaves the focus
    // where it is.
    page.playCurrent();
}

void SpellingMode::sSpeedButton12Click() {
    page.playCurrent();
    // A press on the button can take the focus from the answer box, so it is given back. The test
    // keeps the call in startRun() from drawing the keyboard to this mode while another one shows.
    if (page.modeShown() == MemoMode::Spelling) sEdit1->setFocus();
}

void SpellingMode::PX_sRadioButtonClick(int number) {
    applyVisibility();
    // Skipped in one case: the page is initialising and another mode shows. With Recall in view
    // during loading, for example, a tick changes the labels here but leaves the stored number.
    if (!page.initialising() || page.modeShown() == MemoMode::Spelling)
        config::WordCJ.PX_Learn_Mode.write(ctx.settings(), number);
}

// Reveals the labels whatever the option is; the next record change hides them again through
// applyVisibility().
void SpellingMode::showJudgement(bool right) {
    answerColumn_->showMark(markPixmap(right, AnswerColumn::kMarkSize));
    for (QLabel* l : {PX_DispLabel, PX_RomanLabel, PX_ChineseLabel}) l->setVisible(true);
}

void SpellingMode::sEdit1Enter() {
    // Enter while the next word is pending judges the text again and restarts the wait.
    if (!queue.haveWord()) return;
    const QString word = queue.text(QStringLiteral("DanCi"));
    // left() goes along because a judgement can end the run, which comes back as endsRun. Without
    // a result the marks, PX_Jieguo and the wait stay as they were.
    const auto j = answer_.judge(ctx.settings(), sEdit1->text(), word, queue.left());
    if (!j) return;
    // Kept in a member because j is gone by the time PX_Timer fires and the queue has to be told
    // how to step.
    PX_Jieguo = j->right ? 1 : 0;
    answerColumn_->showVerdict(j->typed, word, j->right, j->accentsForgiven);
    page.playPrompt(j->right ? QStringLiteral("ok.wav") : QStringLiteral("no.wav"));
    showJudgement(j->right);
    // The queue gets the outcome at once, while its step waits for the timer or, at the end of the
    // run, is left out.
    answer_.report(queue);
    if (j->endsRun) {
        completion();
        return;
    }
    if (PX_Timer) PX_Timer->start(j->waitMs);
}

void SpellingMode::PX_TimerTimer() {
    // Stopped first, so one answer gives one step. true lets a right word leave the queue, false
    // sends a wrong one to its end.
    PX_Timer->stop();
    queue.step(PX_Jieguo == 1);
}

void SpellingMode::completion() {
    // The figure was last written before this word was answered; the full count includes it.
    PX_JSLabel->setText(kDone + QString::number(queue.count()));
    finishLessonOrStartAgain(
        page, QStringLiteral("在拼写记忆中已经学习完，点击“确定”选择新的课程学习，点击“取消”则重新"
                             "开始拼写记忆学习。"));
}

}  // namespace velaro
