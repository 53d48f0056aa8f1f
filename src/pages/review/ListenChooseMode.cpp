// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListenChooseMode.h"

#include "AppContext.h"
#include "ChoiceAnswers.h"
#include "Clock.h"
#include "Dialogs.h"
#include "PageKit.h"
#include "Query.h"
#include "StudyIcons.h"
#include "WordQueue.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velaro {

// Runs a choice exercise of up to four answers, stepped by timers. startRun hands the order to
// round_ and starts Timer_ABCD, which lays out a question and plays its word. answerClick books
// the click; then Timer2 blanks the page and starts Timer_ABCD again, or Timer4 announces the end
// and asks for a reload, while Timer3 marks the right place. The record position of queue.rows()
// is shared state: answerText moves it, so the question's record has to be set again after
// distractors are read.
ListenChooseMode::ListenChooseMode(ReviewModeHost& owner) : ReviewMode(owner, "TXuan_sTabSheet") {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* upper = new QWidget(this);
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

    // Addresses of the members, so that the loop below can create each row's widgets and store
    // them in the named fields. The index is the place used everywhere else: 0 for A to 3 for D.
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
    connect(sSpeedButton_A, &QToolButton::clicked, this, &ListenChooseMode::sSpeedButton_AClick);
    connect(sSpeedButton_B, &QToolButton::clicked, this, &ListenChooseMode::sSpeedButton_BClick);
    connect(sSpeedButton_C, &QToolButton::clicked, this, &ListenChooseMode::sSpeedButton_CClick);
    connect(sSpeedButton_D, &QToolButton::clicked, this, &ListenChooseMode::sSpeedButton_DClick);

    auto* lower = named(new QFrame(this), "TXuan_sPanel2");
    lower->setFixedHeight(127);
    lower->setFrameShape(QFrame::StyledPanel);
    auto* strip = new QHBoxLayout(lower);
    strip->setContentsMargins(14, 8, 14, 8);
    auto* options = new QVBoxLayout;
    sRadioButton1 = named(new QRadioButton(QStringLiteral("选择词意"), lower), "sRadioButton1");
    sRadioButton2 = named(new QRadioButton(QStringLiteral("选择单词"), lower), "sRadioButton2");
    sCheckBox3 = makeCheckBox(lower, "sCheckBox3", QStringLiteral("提示内容"),
                              QStringLiteral("显示题目的文字"));
    // Ticked before the connection to sCheckBox3Click is made, so the slot does not run during
    // construction.
    sCheckBox3->setChecked(true);
    sRadioButton1->setToolTip(QStringLiteral("听单词，选出它的词意"));
    sRadioButton2->setToolTip(QStringLiteral("看词意，选出对应的单词"));
    options->addWidget(sRadioButton1);
    options->addWidget(sRadioButton2);
    options->addWidget(sCheckBox3);
    strip->addLayout(options);
    strip->addSpacing(30);
    auto* counters = new QVBoxLayout;
    TXuan_JSLabel = named(new QLabel(kDoneCaption, lower), "TXuan_JSLabel");
    TXuan_RecCount_Label = named(new QLabel(kTotalCaption, lower), "TXuan_RecCount_Label");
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

    // toggled also fires when the code checks the button, which selectMeaningOption relies on.
    // Switching options makes both buttons emit it, so the one going off is filtered out.
    connect(sRadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) sRadioButton1Click();
    });
    connect(sRadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) sRadioButton2Click();
    });
    connect(sCheckBox3, &QCheckBox::toggled, this, &ListenChooseMode::sCheckBox3Click);
    connect(sSpeedButton4, &QToolButton::clicked, this, &ListenChooseMode::sSpeedButton4Click);
}

// ---------------------------------------------------------------------------------------------
// The run

void ListenChooseMode::resetTallies() {
    sLabel_JS_ZQ->setText(QStringLiteral("0"));
    sLabel_JS_CW->setText(QStringLiteral("0"));
}

void ListenChooseMode::clearDisplay() {
    TXuan_JSLabel->setText(kDoneCaption);
    TXuan_RecCount_Label->setText(kTotalCaption);
    sLabel_JS_ZQ->setText(QStringLiteral("0"));
    sLabel_JS_CW->setText(QStringLiteral("0"));
    blankQuestion();
    clearMarks(false);
}

// Setting a button that is already checked emits no signal, so the look is applied directly and no
// reload is asked for. Otherwise setChecked() leads to sRadioButton1Click, which also cancels the
// awaited answer and requests a reload.
void ListenChooseMode::selectMeaningOption() {
    if (sRadioButton1->isChecked())
        applyOption(true);
    else
        sRadioButton1->setChecked(true);
}

void ListenChooseMode::startRun(WordRun& run, const QStringList& order, bool resumed) {
    // The timers belong to the run, so each start fetches them and connects them to their slots
    // again.
    const auto timer = [this, &run](const char* name, int ms, void (ListenChooseMode::*slot)()) {
        Timer* t = run.timer(name, ms);
        connect(t, &Timer::timeout, this, slot);
        return t;
    };
    Timer_ABCD = timer("Timer_ABCD", 1, &ListenChooseMode::Timer_ABCDTimer);
    Timer2 = timer("Timer2", 1500, &ListenChooseMode::Timer2Timer);
    Timer3 = timer("Timer3", 500, &ListenChooseMode::Timer3Timer);
    Timer4 = timer("Timer4", 1000, &ListenChooseMode::Timer4Timer);

    // Has to come before the counters and the emptiness test below, which read the pending list it
    // fills.
    round_.start(order);
    // A resumed run asks the pending words only, and draws its distractors from them.
    if (resumed) queue.setCount(int(WZStrList1.size()));
    blankQuestion();
    clearMarks(false);
    resetTallies();
    // With 8 words pending in a resumed run the queue's count has just become 8, so this shows 8 -
    // 8 = 0 done of 8.
    TXuan_JSLabel->setText(kDoneCaption + QString::number(queue.count() - int(WZStrList1.size())));
    TXuan_RecCount_Label->setText(kTotalCaption + QString::number(queue.count()));
    // The question is laid out from the event loop, after startRun has returned. An empty order
    // starts nothing and leaves the page blank.
    if (!WZStrList1.isEmpty()) Timer_ABCD->start(1);
}

// Clicks on the answers are no longer booked once the run is over.
void ListenChooseMode::endRun() {
    round_.cancel();
}

// ---------------------------------------------------------------------------------------------
// Positions and draws

QLabel* ListenChooseMode::markLabel(int place) const {
    QLabel* marks[4] = {Image_A, Image_B, Image_C, Image_D};
    // A place outside 0..3 is clamped to the nearest row instead of reading past the array.
    return marks[qBound(0, place, 3)];
}

QLabel* ListenChooseMode::answerLabel(int place) const {
    QLabel* texts[4] = {sLabel_A, sLabel_B, sLabel_C, sLabel_D};
    return texts[qBound(0, place, 3)];
}

void ListenChooseMode::blankQuestion() {
    sLabel_TS->clear();
    for (int i = 0; i < 4; ++i) answerLabel(i)->clear();
    // Sets the round's places to 0, by which Timer3Timer sees that no question is laid out and
    // leaves out its mark.
    round_.clearQuestion();
}

// With hide, the emptied labels also disappear, so whoever sets a mark afterwards has to call
// show(); without it they stay visible and a pixmap alone is enough.
void ListenChooseMode::clearMarks(bool hide) {
    for (int i = 0; i < 4; ++i) {
        markLabel(i)->clear();
        markLabel(i)->setVisible(!hide);
    }
}

// Moves the shared record position to the given 1-based record and leaves it there. The text is
// the word when words are chosen, the meaning otherwise.
QString ListenChooseMode::answerText(int position) const {
    queue.rows().setRecNo(position);
    if (sRadioButton2->isChecked()) return queue.text(QStringLiteral("DanCi"));
    return page.currentMeaning();
}

// ---------------------------------------------------------------------------------------------
// Questions and answers

void ListenChooseMode::Timer_ABCDTimer() {
    Timer_ABCD->stop();
    page.stopWordSound();
    // Without a pending word or an open record set the page stays as it is and no answer becomes
    // awaited.
    if (WZStrList1.isEmpty() || !queue.rows().isOpen()) return;

    const int p = WZStrList1.first().toInt();
    queue.rows().setRecNo(p);
    // Kept in a member for the replay button, and read now because the draws below move the record
    // position.
    SoundCode = queue.text(QStringLiteral("SoundCode"));
    // Prompt and answers are opposite sides of the word: the option that asks for a word shows the
    // meaning here, while answerText gives the word.
    const QString prompt =
        sRadioButton2->isChecked() ? page.currentMeaning() : queue.text(QStringLiteral("DanCi"));
    const QString right = answerText(p);

    QStringList others;
    if (const ChoiceAnswers& course = page.courseAnswers(); !course.isEmpty()) {
        // Today's review: its few due words come from anywhere, the others from the course.
        const ChoiceAnswers::Word word{queue.text(QStringLiteral("DanCi")),
                                       queue.text(QStringLiteral("CiXing")), page.currentMeaning()};
        // The course supplies the distractors as texts, so the position pool is not used and is
        // emptied.
        TempStrlist.clear();
        others = course.others(word, sRadioButton2->isChecked(), 3, &Getint);
    } else {
        // The pool holds every position of the run except the question, answered words included,
        // so distractors do not run out as the pending list shrinks.
        TempStrlist = round_.RemoveZQ_WZ(WZStrList2, p);
        // Three distractors; a word whose answer reads the same as the right one (or as a
        // distractor already drawn) is passed over, so that no two places show the same text and
        // the right answer is never also marked wrong. A small lesson gives fewer places.
        while (others.size() < 3 && !TempStrlist.isEmpty()) {
            // Each draw also removes the entry from the pool, so the loop ends even if every text
            // is passed over. A run of three words yields two distractors at most: three places
            // are filled and D stays blank.
            const QString text = answerText(round_.GetCW_RecLoc(TempStrlist, &Getint));
            if (text != right && !others.contains(text)) others << text;
        }
    }
    const QStringList shown = round_.layOut(right, others, &Getint);
    // answerText has left the rows on the last word drawn; they go back to the question's record
    // before the answer is awaited.
    queue.rows().setRecNo(p);

    sLabel_TS->setText(prompt);
    sLabel_TS->setVisible(sCheckBox3->isChecked());
    // Places beyond the answers laid out get an empty text, which also wipes what an earlier
    // question left there.
    for (int i = 0; i < 4; ++i) answerLabel(i)->setText(i < shown.size() ? shown[i] : QString());
    page.playWord(SoundCode);
}

void ListenChooseMode::answerClick(int place) {
    const std::optional<ChoiceRound::Booking> booking = round_.answer(place);
    // Nothing is booked for an empty place or when no answer is awaited, so a second click on the
    // same question changes neither the tallies nor the timers.
    if (!booking) return;
    clearMarks(false);
    if (booking->right) {
        markLabel(place)->setPixmap(page.rightMark());
        queue.judge(AnswerOutcome::RightFirstTry);
        sLabel_JS_ZQ->setText(QString::number(ZQjs));
    } else {
        // Hides all four marks, including those just made visible, so that only the wrong one
        // stands until Timer3 adds the right one.
        clearMarks(true);
        markLabel(place)->setPixmap(page.wrongMark());
        markLabel(place)->show();
        queue.judge(AnswerOutcome::Wrong);
        sLabel_JS_CW->setText(QString::number(CWjs));
    }
    ZQ_CW_CL(*booking);
    // Half a second is shorter than the 1500 or 2500 ms before the next question, so the right
    // mark appears while the answered one is still laid out.
    Timer3->start(500);
}

void ListenChooseMode::ZQ_CW_CL(const ChoiceRound::Booking& booking) {
    page.playPrompt(booking.right ? QStringLiteral("ok.wav") : QStringLiteral("no.wav"));
    // Read after the booking: with 10 positions in the run and 7 still pending this shows 3. A
    // wrong answer keeps its position pending and leaves the number unchanged.
    TXuan_JSLabel->setText(kDoneCaption + QString::number(round_.done()));
    // Either Timer4 or Timer2 is started, not both; otherwise a new question would be laid out
    // after the end of the run.
    if (booking.endOfRun) {
        clearMarks(true);
        Timer4->start(booking.nextInMs);
    } else {
        Timer2->start(booking.nextInMs);
    }
}

void ListenChooseMode::Timer2Timer() {
    Timer2->stop();
    blankQuestion();
    // The labels stay hidden through the next question until answerClick makes them visible again.
    clearMarks(true);
    Timer_ABCD->start(1);
}

void ListenChooseMode::Timer3Timer() {
    Timer3->stop();
    // The next question may already be laid out; the mark belongs to the answered one only.
    if (JS_kz || round_.places() == 0) return;
    // ZQRec still names the place of the answered question, since the next layout has not run.
    // After a right answer this sets the same mark again; after a wrong one both marks are now
    // visible.
    markLabel(ZQRec)->setPixmap(page.rightMark());
    markLabel(ZQRec)->show();
}

void ListenChooseMode::Timer4Timer() {
    Timer4->stop();
    const QString lesson = page.lessonLine();
    const QString text =
        sRadioButton2->isChecked()
            ? QStringLiteral("「") + lesson + QStringLiteral("」") +
                  QStringLiteral(" 在听写练习中已学习完，可以继续选择新的内容进行听选练习。")
            : QStringLiteral("「") + lesson + QStringLiteral("」") +
                  QStringLiteral(" 在听选练习中已学习完，可以继续选择新的内容进行听选练习。");
    ctx.dialogs().information(page.messageParent(), QStringLiteral("提示"), text);
    // Asked for after the message call has returned; the finished round has no pending word to go
    // on with.
    page.requestReload();
}

// ---------------------------------------------------------------------------------------------
// Options

void ListenChooseMode::applyOption(bool meaning) {
    blankQuestion();
    clearMarks(false);
    TXuan_JSLabel->setText(kDoneCaption);
    TXuan_RecCount_Label->setText(kTotalCaption);
    sLabel_JS_ZQ->setText(QStringLiteral("0"));
    sLabel_JS_CW->setText(QStringLiteral("0"));
    const QFont latin = pixelFont(QStringLiteral("MS Reference Sans Serif"), 29);
    const QFont chinese = pixelFont(QStringLiteral("宋体"), 24);
    sPanel_DispTS->setText(meaning ? QStringLiteral("单词:") : QStringLiteral("词意:"));
    sLabel_TS->setFont(meaning ? latin : chinese);
    // The prompt and the answers swap fonts: with meanings to choose, the prompt is in the Latin
    // font and the answers are in the Chinese one.
    for (int i = 0; i < 4; ++i) answerLabel(i)->setFont(meaning ? chinese : latin);
}

void ListenChooseMode::sRadioButton1Click() {
    applyOption(true);
    // Cancelled before the reload is requested, so that a click in between is not booked against
    // the old question.
    round_.cancel();
    page.requestReload();
}

void ListenChooseMode::sRadioButton2Click() {
    applyOption(false);
    round_.cancel();
    page.requestReload();
}

void ListenChooseMode::sCheckBox3Click() {
    // Only the visibility changes. The text is set even while hidden, so ticking the box in the
    // middle of a question shows it at once.
    sLabel_TS->setVisible(sCheckBox3->isChecked());
}

void ListenChooseMode::sSpeedButton4Click() {
    // Plays the code kept from the last question laid out, without reading or moving the record
    // position.
    page.playWord(SoundCode);
}

}  // namespace velaro
