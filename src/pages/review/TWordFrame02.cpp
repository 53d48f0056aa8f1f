// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TWordFrame02.h"

#include "AppContext.h"
#include "AudioPlayer.h"
#include "AutoPlay.h"
#include "ChoiceAnswers.h"
#include "Clock.h"
#include "ContentBox.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "DictationMode.h"
#include "DueReview.h"
#include "LessonPicker.h"
#include "ListenChooseMode.h"
#include "PageKeys.h"
#include "PageKit.h"
#include "Query.h"
#include "ReviewRecallMode.h"
#include "Settings.h"
#include "StudyIcons.h"
#include "StudySettingsBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace velaro {

namespace {

// The three pictures of the mode buttons: plain, the active mode, a finished mode.
QIcon modeIcon(int index) {
    QPixmap pm(20, 20);
    // A new QPixmap holds undefined pixels, so it is cleared before the disc is drawn; the corners
    // outside the disc stay see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(modePictureColour(index));
    p.drawEllipse(QRectF(2, 2, 16, 16));
    // Picture 0 takes neither branch and stays a plain disc. The triangle and the tick are white
    // strokes laid over the disc already painted.
    if (index == 1) {
        p.setBrush(Qt::white);
        const QPointF tri[3] = {{8, 6}, {8, 14}, {14.5, 10}};
        p.drawPolygon(tri, 3);
    } else if (index == 2) {
        // The disc was drawn with no pen, so the tick, which is only a line, has to set one.
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const QPointF tick[3] = {{6, 10.5}, {9, 13.5}, {14.5, 7}};
        p.drawPolyline(tick, 3);
    }
    return QIcon(pm);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TWordFrame02::TWordFrame02(AppContext& context, QWidget* parent)
    : WordPage(context, parent, config::WordFX,
               QStringLiteral(" 在单词复习中已学习完！可选择新内容进行学习。")) {
    setFrameShape(QFrame::NoFrame);
    resize(designSize());

    ABSQuery_DanCi = named(new Query(ctx.catalog(), this), "ABSQuery_DanCi");
    ABSQuery_Temp = queue_.query();
    // The slot ends in activeMode(), which reads sPageControl1, so nothing may scroll the queue
    // until the tabs below exist.
    connect(ABSQuery_Temp, &Query::afterScroll, this, &TWordFrame02::ABSQuery_TempAfterScroll);

    // Both marks come before buildSettingsBar(), which scales its 32-pixel copies from them.
    okMark_ = studyIcon(StudyIcon::Right, QColor(0x1E, 0x9E, 0x3A)).pixmap(48, 48);
    noMark_ = studyIcon(StudyIcon::Wrong, QColor(0xD0, 0x30, 0x30)).pixmap(48, 48);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    buildSettingsBar();
    layout->addWidget(sPanel1);

    sPageControl1 = named(new QStackedWidget(this), "sPageControl1");
    sPageControl1->setFrameShape(QFrame::StyledPanel);
    recall_ = new ReviewRecallMode(*this);
    choose_ = new ListenChooseMode(*this);
    dictation_ = new DictationMode(*this);
    // The order of adding fixes the tab indices that ReviewTab and the mode buttons count on:
    // recall 0, choose 1, dictation 2. The plain widget at 3 is the Empty tab, which has no mode.
    for (QWidget* tab :
         std::initializer_list<QWidget*>{recall_, choose_, dictation_, new QWidget(sPageControl1)})
        sPageControl1->addWidget(tab);
    sPageControl1->setCurrentIndex(int(ReviewTab::Empty));
    layout->addWidget(sPageControl1, 1);

    // Added last, so the mode bar sits under the tabs. bindKeys() follows the creation of the
    // modes because it takes the buttons to press from them.
    buildModeBar();
    bindKeys();
}

// The keys act on the tab that shows: only its buttons are visible.
void TWordFrame02::bindKeys() {
    auto* keys = new PageKeys(this);
    ListenChooseMode* c = choose_;
    // One key serves three buttons, one from each mode's tab; the tab that shows decides which of
    // them is pressed.
    bindToShownButton(*keys, Qt::Key_Space,
                      {recall_->sSpeedButton11, c->sSpeedButton4, dictation_->sSpeedButton12});
    bindToShownButton(*keys, Qt::Key_Return, {recall_->sSpeedButton10});
    bindToShownButton(*keys, Qt::Key_Right, {recall_->sSpeedButton10});
    const int answerKeys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
    QToolButton* answers[] = {c->sSpeedButton_A, c->sSpeedButton_B, c->sSpeedButton_C,
                              c->sSpeedButton_D};
    // Keys 1 to 4 stand for answers A to D and so work in listen-and-choose alone.
    for (int i = 0; i < 4; ++i) bindToShownButton(*keys, answerKeys[i], {answers[i]});
    // M uncovers the word and its meaning in recall, as a click on them does.
    keys->bind(Qt::Key_M, [this] {
        // Here the key calls a method and presses no button, so the visibility that limits the
        // other keys does not help; the tab has to be tested by hand.
        if (tabShown() == ReviewTab::Recall) recall_->uncoverWordAndMeaning();
    });
}

// Left to Qt, the tabs would be deleted as children in the QWidget destructor, after the members
// of the classes derived from it are gone. Deleting the stack here lets the modes go while the
// queue still lives.
TWordFrame02::~TWordFrame02() {
    queue_.endRun();
    // The modes go before the word queue that their handlers stand on.
    delete sPageControl1;
}

// Hands the queue's new run to the mode that shows. The order holds word positions counted from 1,
// as text; resumed is true when a run is taken up again with what it had left.
void TWordFrame02::startRun(const QStringList& order, bool resumed) {
    // The drill each tab's judgements are logged under.
    static const QString drills[] = {QStringLiteral("recall"), QStringLiteral("choose"),
                                     QStringLiteral("dictation")};
    ReviewMode* mode = activeMode();
    // The Empty tab has no mode, and its index 3 lies past the end of drills, so this return must
    // stay ahead of the lookup.
    if (!mode) return;
    mode->startRun(queue_.beginRun(drills[activeTab()]), order, resumed);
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
                                     LessonPicker::LessonList::Words, config::WordFX.Lesson);
    connect(lessonPicker_, &LessonPicker::lessonChosen, this, &TWordFrame02::lessonPicked);
    // The picker gets a function and not a finished entry because the number of due words changes
    // while the page is open.
    lessonPicker_->setLeadingEntry(
        kDueReviewLesson, [this] { return dueReviewEntry(); }, config::WordFX.TodayReview);

    // The right and wrong marks the modes copy into their own pictures.
    Image_OK = named(new QLabel(sPanel1), "Image_OK");
    Image_OK->setPixmap(okMark_.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image_OK->setGeometry(0, 0, 32, 32);
    Image_OK->hide();
    Image_NO = named(new QLabel(sPanel1), "Image_NO");
    Image_NO->setPixmap(noMark_.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image_NO->setGeometry(0, 0, 32, 32);
    Image_NO->hide();

    connectSettingsStrip();
}

void TWordFrame02::buildModeBar() {
    auto* bar = named(new QFrame(this), "sPanel2");
    bar->setFixedHeight(50);
    bar->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(24);
    // Equal stretches before and after the buttons keep them centred in the bar.
    row->addStretch(1);
    const auto modeButton = [bar](const char* name, const QString& caption, const QString& tip) {
        auto* b = named(new QToolButton(bar), name);
        b->setText(caption);
        b->setToolTip(tip);
        b->setFixedSize(120, 32);
        b->setIconSize(QSize(20, 20));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // A focused button would take Space as its own press; without focus it leaves the key to
        // the bindings made in bindKeys().
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    sSpeedButton1 = modeButton("sSpeedButton1", QStringLiteral("回想记忆"),
                               QStringLiteral("听发音，回想单词和词意"));
    sSpeedButton2 = modeButton("sSpeedButton2", QStringLiteral("听选记忆"),
                               QStringLiteral("听发音，从四个答案中选出正确的一个"));
    sSpeedButton3 =
        modeButton("sSpeedButton3", QStringLiteral("听写记忆"), QStringLiteral("听发音，写出单词"));
    // The position in this list is the mode number less one, the same order as the tabs.
    const QList<QToolButton*> buttons = {sSpeedButton1, sSpeedButton2, sSpeedButton3};
    // All three buttons share one set of pictures, so the button's own number is ignored.
    setModeButtons(buttons, [](int, int picture) { return modeIcon(picture); });
    for (QToolButton* b : buttons) row->addWidget(b);
    row->addStretch(1);
    layout()->addWidget(bar);
    connect(sSpeedButton1, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton1Click);
    connect(sSpeedButton2, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton2Click);
    connect(sSpeedButton3, &QToolButton::clicked, this, &TWordFrame02::sSpeedButton3Click);
}

// ---------------------------------------------------------------------------------------------
// Lessons and their word parts

QStringList TWordFrame02::wordPartItems(const QString& lesson) {
    // The namespace must be named: unqualified, the call would find this member and recurse
    // without end.
    return velaro::wordPartItems(lesson);
}

QString TWordFrame02::meaningText(const QString& CiXing, const QString& CiYi) {
    // An empty part of speech counts as a missing one, which the second argument tells the queue,
    // so no empty brackets appear before the meaning.
    return WordQueue::meaningText(CiXing, CiXing.isEmpty(), CiYi);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TWordFrame02::settingsRead(int speakTimes) {
    // If today's review is the stored lesson, the words taken below also serve the first load:
    // haveDueWords_ is then set and queryAndBuild() does not read them again.
    SpeakTimes = speakTimes;
    // Today's review picked last time, with nothing due now: the page opens on its last lesson.
    if (Lesson == kDueReviewLesson && !takeDueWords()) lessonPicker_->showLastLesson();
}

// Numbers other than 1 to 3 do nothing, and the page stays on the tab it shows.
void TWordFrame02::openMode(int number) {
    if (number == 1) sSpeedButton1Click();
    if (number == 2) sSpeedButton2Click();
    if (number == 3) sSpeedButton3Click();
}

void TWordFrame02::lessonPicked(const QString& lesson) {
    // A pick of today's review takes the words due now; a lesson lets them go.
    haveDueWords_ = false;
    if (lesson == kDueReviewLesson) takeDueWords();
    queue_.setLesson(lesson);
    ListLearnNR(lesson);
    // The words are read only when Timer1 fires, so the due words, the queue's lesson and the list
    // of parts must all be set before this call.
    sSpeedButton1Click();
}

void TWordFrame02::enterTab(ReviewTab tab) {
    QToolButton* buttons[3] = {sSpeedButton1, sSpeedButton2, sSpeedButton3};
    // Going through click() gives the same steps as a press by the learner. Empty is index 3 and
    // has no button, hence the test before the array is read.
    if (tab != ReviewTab::Empty) buttons[int(tab)]->click();
}

ReviewTab TWordFrame02::tabShown() const {
    // A stack without pages reports -1, which counts as Empty.
    const int index = sPageControl1->currentIndex();
    return index >= 0 && index <= 3 ? ReviewTab(index) : ReviewTab::Empty;
}

ReviewMode* TWordFrame02::activeMode() const {
    // The cast gives null for the plain widget of the Empty tab, so callers must test the result.
    return qobject_cast<ReviewMode*>(sPageControl1->currentWidget());
}

std::optional<StudyFrame::UnfinishedWork> TWordFrame02::unfinishedWork() const {
    const ReviewTab tab = tabShown();
    if (tab == ReviewTab::Empty) return std::nullopt;
    UnfinishedWork work;
    work.page = &config::WordFX;
    // Stored modes count from 1: dictation, tab 2, is written as 3, the number openMode() takes
    // for it.
    work.mode = int(tab) + 1;
    work.modeCount = 3;
    work.queueCount = queue_.left();
    work.position = &config::WordFX.ResidualRecordCount;
    work.gradedWords = queue_.gradedWords();
    if (tab == ReviewTab::Choose) {
        // In listen-and-choose, progress is the list of questions still open and not the length of
        // the queue: with 12 positions left the value is 12, whatever queueCount says. The
        // positions themselves are stored too.
        work.positionValue = int(choose_->WZStrList1.size());
        work.pendingPositions = choose_->WZStrList1;
    } else {
        work.positionValue = work.queueCount;
    }
    return work;
}

void TWordFrame02::releaseWork() {
    // The timers stop first, so that no reload or hint can start on a run that is ending or on
    // closed queries.
    Timer1->stop();
    Timer_Hint->stop();
    endRunSteps();
    ABSQuery_Temp->close();
    ABSQuery_DanCi->close();
}

// ---------------------------------------------------------------------------------------------
// Mode buttons

void TWordFrame02::endRunSteps() {
    // The run ends with the steps it left waiting: none acts on the next one.
    queue_.endRun();
    for (ReviewMode* m : std::initializer_list<ReviewMode*>{recall_, choose_, dictation_})
        m->endRun();
}

void TWordFrame02::requestReload() {
    // The run ends at once, but the load waits for the timer. start() without an argument keeps
    // the interval last set, 200 ms after a mode button.
    endRunSteps();
    Timer1->start();
}

void TWordFrame02::modeButtonPressed(int mode) {
    // Sound and waiting steps of the old mode end before the displays are cleared and the tab
    // changes, so nothing late writes into the new mode. The caller then starts Timer1, which does
    // the loading.
    stopWordSound();
    endRunSteps();
    for (ReviewMode* m : std::initializer_list<ReviewMode*>{recall_, choose_, dictation_})
        m->clearDisplay();
    choose_->selectMeaningOption();
    // From here on activeMode() and the coming load mean the new mode.
    sPageControl1->setCurrentIndex(mode - 1);
    // Disabled boxes still accept setValue(), which is how the choose and dictation handlers put
    // both at 1.
    sSpinEdit1->setEnabled(false);
    sSpinEdit2->setEnabled(false);
    showModePictures(mode);
    Timer1->setInterval(200);
}

void TWordFrame02::sSpeedButton1Click() {
    modeButtonPressed(1);
    ctx.autoPlay().enterModule(Module::WordMode1);
    sCheckBox2->setEnabled(false);
    recall_->enter();
    config::WordFX.UnfinishedWZ.write(ctx.settings(), 1);
    // Starting a running timer begins its wait anew, so several mode buttons pressed within 200 ms
    // lead to one load, for the last of them.
    Timer1->start(200);
}

void TWordFrame02::sSpeedButton2Click() {
    modeButtonPressed(2);
    ctx.autoPlay().enterModule(Module::WordMode2);
    sSpinEdit1->setValue(1);
    sSpinEdit2->setValue(1);
    Timer1->start(200);
}

void TWordFrame02::sSpeedButton3Click() {
    modeButtonPressed(3);
    ctx.autoPlay().enterModule(Module::WordMode3);
    sSpinEdit1->setValue(1);
    sSpinEdit2->setValue(1);
    dictation_->enter();
    Timer1->start(200);
}

// ---------------------------------------------------------------------------------------------
// Loading

void TWordFrame02::Timer1Timer() {
    // The timer would fire again every interval, even under the dialogs that loading can open;
    // stopping it makes each start count once.
    Timer1->stop();
    // Both lists are copied before endRunSteps() ends the run they belong to; they are needed
    // again if the load fails.
    const QList<WordKey> graded = queue_.gradedWords();
    const QStringList pending = choose_->WZStrList1;
    endRunSteps();
    // On success loadWords() has already started any new run. After a failure, listen-and-choose
    // goes on as a resumed run with its open questions, while the other modes start with an empty
    // order on the reopened queue.
    if (loadReportingErrors(init_BZ, *ABSQuery_Temp, [this] { loadWords(); })) return;
    // The load failed and said why: the words on screen stay, and their drill goes on.
    if (queue_.reopenAfterFailedLoad(graded))
        startRun(tabShown() == ReviewTab::Choose ? pending : QStringList(),
                 tabShown() == ReviewTab::Choose);
}

// True means the saved run has been started. Each false, be it a refusal or unusable data, sends
// loadWords() on to a fresh load.
bool TWordFrame02::resumeSaved(ReviewTab tab) {
    if (!savedWorkWaits()) return false;
    if (!askToResume(tab == ReviewTab::Choose ? ResumeQuestion::FiveOrMore
                                              : ResumeQuestion::Always))
        return false;

    const QString lost =
        QStringLiteral("上次听选记忆的进度没有找到或已损坏，将重新开始本课的听选练习。");
    QStringList pending;
    if (tab == ReviewTab::Choose) {
        // Checked before restore(), so that a missing list of questions leaves the queue as it is.
        pending = ctx.progress().pendingPositions();
        if (pending.isEmpty()) {
            ctx.dialogs().information(this, QStringLiteral("提示"), lost);
            return false;
        }
    }
    if (!queue_.restore(progressTable())) return false;
    if (tab == ReviewTab::Choose) {
        // Positions that do not name a saved word are not ours to ask; a file with none left
        // starts the run afresh.
        QStringList valid;
        for (const QString& p : pending) {
            const int n = p.toInt();
            // toInt() gives 0 for text that is no number, so the lower bound drops it too. With 20
            // words, the entries 3, x, 25, 3 leave a single 3. The count is that of the restored
            // queue, so this test has to follow restore().
            if (n >= 1 && n <= queue_.count() && !valid.contains(p)) valid << p;
        }
        if (valid.isEmpty()) {
            ctx.dialogs().information(this, QStringLiteral("提示"), lost);
            return false;
        }
        pending = valid;
    }
    // Recall and dictation pass an empty list here: what they have left is the restored queue
    // itself.
    startRun(pending, true);
    return true;
}

LessonPicker::LeadingEntry TWordFrame02::dueReviewEntry() const {
    try {
        const int count = dueReviewCount(ctx, ctx.wallClock());
        return {dueReviewMenuCaption(count), count > 0};
    } catch (const DatabaseError&) {
        return {};  // the course cannot be read: the lessons' own errors tell it
    }
}

bool TWordFrame02::takeDueWords() {
    try {
        dueWords_ = dueReviewKeys(ctx);
    } catch (const DatabaseError&) {
        dueWords_.clear();  // the load that follows reports what cannot be read
    }
    // Set even when nothing is due or the read failed, so later loads keep this list and do not
    // ask again; lessonPicked() clears it.
    haveDueWords_ = true;
    return !dueWords_.isEmpty();
}

QStringList TWordFrame02::queryAndBuild() {
    RandomOrder = sCheckBox1->isChecked();
    if (Lesson == kDueReviewLesson) {
        // The words of today's review, most overdue first (or shuffled), in WordTemp as a lesson
        // part's would be.
        if (!haveDueWords_) takeDueWords();
        // The shuffle, if wanted, happens as the table is filled. The order returned below is
        // therefore simply 1 to count.
        const int count = loadReviewWords(ctx, dueWords_, RandomOrder, &TWordFrame02::Getint);
        queue_.openFilled(count);
        QStringList order;
        for (int row = 1; row <= count; ++row) order << QString::number(row);
        return order;
    }
    Query& source = *ABSQuery_DanCi;
    setContentPartQuery(source, QStringLiteral("DanCi"), Lesson, wordPartItems(Lesson),
                        *sComboBox1);
    const QList<int> rows = queue_.loadFresh(source, RandomOrder, &TWordFrame02::Getint);
    QStringList order;
    // Rows count from 0 and positions from 1: rows 4, 0, 2 become 5, 1, 3.
    for (int row : rows) order << QString::number(row + 1);
    return order;
}

void TWordFrame02::loadWords() {
    // A resumed run is already under way, and a fresh load would replace its queue.
    if (resumeSaved(tabShown())) return;
    const QStringList order = queryAndBuild();
    // Only today's review stops here, with the tab left cleared and no run begun; a lesson goes on
    // to startRun() even with an empty order.
    if (Lesson == kDueReviewLesson && order.isEmpty()) {
        ctx.dialogs().information(
            this, QStringLiteral("提示"),
            QStringLiteral("今天没有需要复习的单词。学过的单词到了该复习的时候，"
                           "会出现在“今日复习”里。"));
        return;
    }
    startRun(order, false);
}

// ---------------------------------------------------------------------------------------------
// The queue and the sounds

int TWordFrame02::Getint(int x) {
    return velaro::Getint(x);
}

const ChoiceAnswers& TWordFrame02::courseAnswers() {
    // Static because a reference is returned: it must outlive the call.
    static const ChoiceAnswers none;
    if (Lesson != kDueReviewLesson) return none;
    // The course is read on the first request only, and the result is kept while the page lives,
    // also across a change to a lesson and back.
    if (!courseAnswers_) {
        QList<ChoiceAnswers::Word> words;
        try {
            for (const CourseWordText& w : courseWordTexts(ctx))
                words << ChoiceAnswers::Word{w.word, w.partOfSpeech,
                                             meaningText(w.partOfSpeech, w.meaning)};
        } catch (const DatabaseError&) {
            words.clear();  // the run's own words then serve, as in a lesson
        }
        courseAnswers_ = std::make_unique<ChoiceAnswers>(words);
    }
    return *courseAnswers_;
}

QString TWordFrame02::currentMeaning() const {
    return queue_.meaning();
}

bool TWordFrame02::followsRecordChange() const {
    // ABSQuery_TempAfterScroll() passes on scrolls without testing them, so a mode can ask here
    // whether the new record is one to show.
    return !queue_.moving() && ABSQuery_Temp->state() == Query::State::Browse;
}

void TWordFrame02::playCurrent() {
    if (!queue_.haveWord()) return;
    playWord(ABSQuery_Temp->fieldText(QStringLiteral("SoundCode")));
}

void TWordFrame02::playWord(const QString& soundCode) {
    // Tested here and not in playCurrent(), so that words the modes play by code are held back as
    // well.
    if (drillIsHeld()) return;  // the mini word window reads now
    if (soundCode.isEmpty()) return;
    // A ticked mute box does not end the call here; its state goes to the host along with the
    // speed.
    host().PlaySound(soundCode, float(sTrackBar1->value()), sCheckBox2->isChecked());
}

void TWordFrame02::stopWordSound() {
    ctx.player().stopSound(Player::Reading);
    ctx.player().closeSound(Player::Reading);
}

void TWordFrame02::LearnWCQK(bool BZ) {
    queue_.step(BZ);
}

void TWordFrame02::ABSQuery_TempAfterScroll() {
    // On the Empty tab there is no mode, and the scroll is ignored.
    if (ReviewMode* mode = activeMode()) mode->recordChanged();
}

}  // namespace velaro
