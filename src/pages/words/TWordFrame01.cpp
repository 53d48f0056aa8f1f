// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TWordFrame01.h"

#include "AppContext.h"
#include "AudioPlayer.h"
#include "AudioRecorder.h"
#include "AutoPlay.h"
#include "BrowseMode.h"
#include "Clock.h"
#include "ContentBox.h"
#include "LessonPicker.h"
#include "PageKeys.h"
#include "PageKit.h"
#include "Query.h"
#include "ReadAfterMode.h"
#include "RecallMode.h"
#include "Settings.h"
#include "SpellingMode.h"
#include "StudyIcons.h"
#include "StudySettingsBar.h"
#include "WorkingTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <utility>

namespace velaro {

namespace {

// The three pictures of a mode button: 0 normal, 1 current mode, 2 finished.
QIcon modeIcon(int mode, int picture) {
    // Draws the picture at run time, so no image file is needed: a filled circle in the colour of
    // the state, with white content on top. showModePictures() gets its icons through this
    // function, which buildModeStrip() passes to setModeButtons().
    QPixmap pm(40, 40);
    // A new QPixmap has undefined pixels until it is filled; transparent also lets the button's
    // background show around the circle.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = modePictureColour(picture);
    p.setPen(QPen(fill.darker(130), 2));
    p.setBrush(fill);
    // The inset of 3 leaves room for the outline: the pen is 2 wide, so half of it, 1 pixel, falls
    // outside the ellipse and still lies within the 40 x 40 pixmap.
    p.drawEllipse(QRectF(3, 3, 34, 34));
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The finished picture has a tick in place of the number; pictures 0 and 1 both show the
    // number and differ by their colour alone.
    if (picture == 2) {
        p.drawPolyline(QPolygonF({QPointF(11, 21), QPointF(18, 28), QPointF(30, 13)}));
    } else {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(3, 3, 34, 34), Qt::AlignCenter, QString::number(mode));
    }
    return QIcon(pm);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TWordFrame01::TWordFrame01(AppContext& context, QWidget* parent)
    : WordPage(context, parent, config::WordCJ,
               QStringLiteral(" 在智能记忆中已学习完！可选择新内容进行学习。")) {
    setFrameShape(QFrame::NoFrame);
    resize(designSize());

    ABSQuery_Word_01 = named(new Query(ctx.catalog(), this), "ABSQuery_Word_01");
    // The page does not own a second query here: this is the queue's own, so moving it moves the
    // queue's current word, and it is closed through queue_.close().
    ABSQuery_Temp = queue_.query();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    buildSettingsStrip();
    sPanel3 = named(new QFrame(this), "sPanel3");
    auto* middle = new QVBoxLayout(sPanel3);
    middle->setContentsMargins(0, 0, 0, 0);
    sPageControl1 = named(new QStackedWidget(sPanel3), "sPageControl1");
    middle->addWidget(sPageControl1);
    sTabSheet1 = new BrowseMode(*this);
    sTabSheet2 = new ReadAfterMode(*this);
    sTabSheet3 = new RecallMode(*this);
    sTabSheet4 = new SpellingMode(*this);
    sTabSheet5 = named(new QWidget(sPageControl1), "sTabSheet5");
    // The order matters: modeShown() and enterMode() turn a sheet's index into a mode number by
    // adding or taking 1, so the four modes come first, in mode order, and the empty sheet last.
    for (QWidget* sheet : std::initializer_list<QWidget*>{sTabSheet1, sTabSheet2, sTabSheet3,
                                                          sTabSheet4, sTabSheet5})
        sPageControl1->addWidget(sheet);
    // Until a mode is entered the empty sheet shows, so modeShown() gives MemoMode::None.
    sPageControl1->setCurrentWidget(sTabSheet5);
    buildModeStrip();
    layout->addWidget(sPanel1);
    // The sheets alone have a stretch factor, so they take the spare height between the two
    // strips.
    layout->addWidget(sPanel3, 1);
    layout->addWidget(sPanel2);

    // The grid model connects first, so the grid stands on the row before the page reacts.
    connect(ABSQuery_Temp, &Query::afterScroll, this, &TWordFrame01::ABSQuery_TempAfterScroll);
    // Has to follow the creation of the modes, because it reads their button pointers.
    bindKeys();
}

// The keys act on the mode that shows: only its buttons are visible.
void TWordFrame01::bindKeys() {
    auto* keys = new PageKeys(this);
    BrowseMode* b = browse();
    ReadAfterMode* g = readAfter();
    RecallMode* z = recall();
    SpellingMode* p = spelling();
    bindToShownButton(
        *keys, Qt::Key_Space,
        {b->sBitBtn2, b->sBitBtn1, g->sBitBtn7, z->sSpeedButton11, p->sSpeedButton12});
    bindToShownButton(*keys, Qt::Key_Left, {b->sBitBtn4, g->sSpeedButton15});
    bindToShownButton(*keys, Qt::Key_Right, {b->sBitBtn5, g->sSpeedButton16, z->sSpeedButton10});
    bindToShownButton(*keys, Qt::Key_Escape, {b->sBitBtn3});
    bindToShownButton(*keys, Qt::Key_Return, {z->sSpeedButton6, z->sSpeedButton10});
    bindToShownButton(*keys, Qt::Key_R, {g->sSpeedButton13});
    bindToShownButton(*keys, Qt::Key_L, {g->sSpeedButton14});
    // Home has no button whose visibility could limit it, so the mode is checked here. In recall
    // and spelling a jump to the first row would change the word in the middle of a drill.
    keys->bind(Qt::Key_Home, [this] {
        const MemoMode shown = modeShown();
        if ((shown == MemoMode::Browse || shown == MemoMode::ReadAfter) &&
            ABSQuery_Temp->isOpen() && !ABSQuery_Temp->isEmpty())
            ABSQuery_Temp->first();
    });
}

// The sheets are deleted by hand because Qt would delete child widgets only in the QWidget
// destructor, when queue_ is already gone. The run is ended first, while the modes still exist.
TWordFrame01::~TWordFrame01() {
    queue_.endRun();
    // The modes go before the word queue that their grid and handlers stand on.
    delete sPageControl1;
}

void TWordFrame01::buildSettingsStrip() {
    const auto bar = StudySettingsBar::build(
        this, {.repeatTip = QStringLiteral("自动朗读时每个单词的发音次数"),
               .pauseTip = QStringLiteral("每次发音之后停顿的秒数"),
               .firstCheck = QStringLiteral("随机顺序"),
               .firstCheckTip = QStringLiteral("打乱单词的顺序重新载入"),
               .muteTip = QStringLiteral("静音播放，自动朗读的节奏不变"),
               .contentTip = QStringLiteral("选择本课单词的部分，或全部内容")});
    // The bar's controls become the page's members here, so this comes before the picker, which is
    // given SelLessonLabel, and before the signals are connected.
    bar.assignTo(*this);
    lessonPicker_ = new LessonPicker(ctx, this, Lesson, SelLessonLabel,
                                     LessonPicker::LessonList::Words, config::WordCJ.Lesson);
    connect(lessonPicker_, &LessonPicker::lessonChosen, this, &TWordFrame01::lessonPicked);
    connectSettingsStrip();
}

void TWordFrame01::buildModeStrip() {
    sPanel2 = named(new QFrame(this), "sPanel2");
    sPanel2->setFixedHeight(56);
    sPanel2->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(sPanel2);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->setSpacing(16);
    const auto button = [this](const char* name, const QString& caption, const QString& tip) {
        auto* b = named(new QToolButton(sPanel2), name);
        b->setText(caption);
        b->setToolTip(tip);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(32, 32));
        b->setFixedSize(150, 46);
        // Without focus, a clicked mode button cannot take the keyboard: a focused tool button
        // would react to Space itself, which bindKeys() needs for the shown mode.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        return b;
    };
    sSpeedButton1 =
        button("sSpeedButton1", QStringLiteral("浏览记忆"), QStringLiteral("浏览单词，自动朗读"));
    sSpeedButton2 = button("sSpeedButton2", QStringLiteral("跟读记忆"),
                           QStringLiteral("逐个跟读单词，可以录音对比"));
    sSpeedButton3 = button("sSpeedButton3", QStringLiteral("逐词记忆"),
                           QStringLiteral("逐个回忆单词，不会的稍后再来"));
    sSpeedButton4 =
        button("sSpeedButton4", QStringLiteral("拼写记忆"), QStringLiteral("听音拼写单词"));
    layout->addStretch(1);
    const QList<QToolButton*> buttons = {sSpeedButton1, sSpeedButton2, sSpeedButton3,
                                         sSpeedButton4};
    // The list runs in mode order, 1 to 4, matching the number that enterMode() gives to
    // showModePictures().
    setModeButtons(buttons, modeIcon);
    for (QToolButton* b : buttons) layout->addWidget(b);
    layout->addStretch(1);
    connect(sSpeedButton1, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton1Click);
    connect(sSpeedButton2, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton2Click);
    connect(sSpeedButton3, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton3Click);
    connect(sSpeedButton4, &QToolButton::clicked, this, &TWordFrame01::sSpeedButton4Click);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TWordFrame01::pageOpens() {
    for (WordMode* m : modes()) m->pageOpens();
    // The word page starts without a recording of an earlier page.
    ctx.recorder().recordedSoundFreeMemory();
}

void TWordFrame01::settingsRead(int speakTimes) {
    browse()->SpeakTimes = speakTimes;
}

// The queue learns the new lesson before anything is reloaded, and full-screen play of the old one
// is stopped. The lesson then starts through the browse button's slot, whatever mode was showing.
void TWordFrame01::lessonPicked(const QString& lesson) {
    queue_.setLesson(lesson);
    host().stopFullScreenPlayIfShowing();
    ListLearnNR(lesson);
    sSpeedButton1Click();
}

// Describes the drill that would be lost on leaving, or nothing for browse and the empty sheet.
// The position differs by mode: with 12 words left, recall and spelling store 12, the same as
// queueCount, while read-after standing on record 5 stores 5, because it walks through the list by
// row.
std::optional<StudyFrame::UnfinishedWork> TWordFrame01::unfinishedWork() const {
    const MemoMode shown = modeShown();
    if (shown == MemoMode::None || shown == MemoMode::Browse) return std::nullopt;
    UnfinishedWork work;
    work.page = &config::WordCJ;
    work.mode = int(shown);
    work.modeCount = 4;
    work.queueCount = queue_.left();
    work.gradedWords = queue_.gradedWords();
    if (shown == MemoMode::ReadAfter) {
        work.position = &config::WordCJ.RecordWZ;
        work.positionValue = ABSQuery_Temp->recNo();
    } else {
        work.position = &config::WordCJ.ResidualRecordCount;
        work.positionValue = work.queueCount;
    }
    return work;
}

// The order is deliberate: the timers stop first, since a load still pending would open the
// queries again after the close; then the run and the modes end, while their rows can still be
// read; the queries close last.
void TWordFrame01::releaseWork() {
    Timer1->stop();
    Timer_Hint->stop();
    queue_.endRun();
    for (WordMode* m : modes()) {
        m->endRun();
        m->pageCloses();
    }
    queue_.close();
    ABSQuery_Word_01->close();
}

void TWordFrame01::skinChanged(const Skin& skin) {
    Q_UNUSED(skin);
    for (WordMode* m : modes()) m->skinChanged();
}

// Full screen is fed by browse whichever mode is showing.
FullScreenSource* TWordFrame01::fullScreenSource() {
    return browse();
}

QWidget* TWordFrame01::settingsStrip() const {
    return sPanel1;
}

// Index 2, the recall sheet, gives mode 3. Index 4, the empty sheet, and -1, which a stacked
// widget returns when it has no pages, both give None.
MemoMode TWordFrame01::modeShown() const {
    const int index = sPageControl1->currentIndex();
    return index >= 0 && index < 4 ? MemoMode(index + 1) : MemoMode::None;
}

std::array<WordMode*, 4> TWordFrame01::modes() const {
    return {sTabSheet1, sTabSheet2, sTabSheet3, sTabSheet4};
}

// Gives null for anything outside 1 to 4, so callers that may meet the empty sheet have to test
// the result.
WordMode* TWordFrame01::mode(MemoMode which) const {
    const int number = int(which);
    return number >= 1 && number <= 4 ? modes()[number - 1] : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Modes

void TWordFrame01::enterMode(MemoMode which) {
    // The argument must be one of the four modes, since the sheet index and mode(which) below are
    // used unchecked. Automatic speaking is stopped only if it belongs to browse; play under
    // another module is left alone.
    if (ctx.CurrentModule == Module::WordMode1 && ctx.AutoPlaying) ctx.autoPlay().stop();
    ctx.player().stopSound(Player::Reading);
    ctx.player().closeSound(Player::Reading);
    // Whatever was pending belongs to the mode being left.
    queue_.endRun();
    // All four are reset, not just the one being left, so the next sheet cannot show texts from an
    // earlier visit.
    for (WordMode* m : modes()) {
        m->endRun();
        m->clearDisplay();
    }
    const int number = int(which);
    // From here on modeShown() answers with the new mode, so the clean-up of the old one has to be
    // finished by now.
    sPageControl1->setCurrentIndex(number - 1);
    // The mode's number is its module code (Module::WordMode1 ... WordMode4).
    ctx.autoPlay().enterModule(static_cast<Module>(number));
    // Automatic speaking disables the strip; a mode button must not leave it so.
    browse()->resetPlayBar();

    if (which == MemoMode::Browse) {
        sSpinEdit1->setEnabled(true);
        sSpinEdit2->setEnabled(true);
        // Read-after and recall untick the box, so browse takes the learner's choice back from
        // Mute.
        sCheckBox2->setChecked(Mute);
        sCheckBox2->setEnabled(true);
        config::WordCJ.UnfinishedWZ.write(ctx.settings(), 1);
    } else if (which == MemoMode::ReadAfter || which == MemoMode::Recall) {
        // In these two modes the play count and pause are fixed at 1 and the sound is on; the
        // controls are locked so that the learner cannot change them.
        sSpinEdit1->setValue(1);
        sSpinEdit2->setValue(1);
        sSpinEdit1->setEnabled(false);
        sSpinEdit2->setEnabled(false);
        sCheckBox2->setChecked(false);
        sCheckBox2->setEnabled(false);
    }
    mode(which)->enter();
    showModePictures(number);
    // The words are not loaded here but in Timer1Timer(), 200 ms later, which lets the new sheet
    // be painted first. The mode to start is read from modeShown() at that time.
    Timer1->setInterval(200);
    Timer1->start();
}

// Passes a pause on to the mode that shows; with the empty sheet there is nothing to hold.
void TWordFrame01::holdShownStep(bool held) {
    WordMode* m = mode(modeShown());
    if (!m) return;
    if (held)
        m->hold();
    else
        m->resume();
}

void TWordFrame01::requestReload() {
    // The run in progress ends now: nothing it left waiting acts on the words loaded next.
    queue_.endRun();
    // Unlike enterMode(), this keeps the sheet and its texts; they stay until the load brings new
    // words.
    if (WordMode* m = mode(modeShown())) m->endRun();
    Timer1->start();
}

// ---------------------------------------------------------------------------------------------
// Loading

void TWordFrame01::Timer1Timer() {
    // Stopping first makes the timer fire once per request. Otherwise it could fire again while
    // the load waits for the learner's answer about resuming.
    Timer1->stop();
    // Noted before endRun() and the load touch the queue; a failed load needs them to reopen the
    // old drill.
    const QList<WordKey> graded = queue_.gradedWords();
    queue_.endRun();
    // True means that the words are loaded, and loadWords() has then already started the run.
    if (loadReportingErrors(init_BZ, *ABSQuery_Temp, [this] { loadWords(); })) return;
    // The load failed and said why: the words on screen stay, and their drill goes on.
    if (queue_.reopenAfterFailedLoad(graded)) startRun(modeShown(), true);
}

// RecordWZ is the row that unfinishedWork() names for read-after; writing 0 keeps an old row from
// being applied to another run.
void TWordFrame01::resumeAnswered(bool resumed) {
    // Read-after taken up goes on at its stored word; anything else starts from the first.
    if (!resumed || modeShown() != MemoMode::ReadAfter)
        config::WordCJ.RecordWZ.write(ctx.settings(), 0);
}

void TWordFrame01::loadWords() {
    const MemoMode shown = modeShown();
    const bool drill = shown != MemoMode::None && shown != MemoMode::Browse;
    if (drill && savedWorkWaits()) {
        // The question depends on the drill: read-after asks about the whole list, spelling asks
        // in every case, and recall uses the five-or-more form.
        const ResumeQuestion question = shown == MemoMode::ReadAfter  ? ResumeQuestion::WholeList
                                        : shown == MemoMode::Spelling ? ResumeQuestion::Always
                                                                      : ResumeQuestion::FiveOrMore;
        // The saved queue is read only after a yes, and its run starts as resumed. A no and a
        // failed restore both fall through to the fresh load below.
        if (askToResume(question) && queue_.restore(progressTable())) {
            startRun(shown, true);
            return;
        }
        // No, or the saved list could not be read back (or held nothing): the lesson is loaded
        // afresh, so only the saved queue is lost.
    }
    freshLoad(shown);
}

void TWordFrame01::freshLoad(MemoMode which) {
    // First the query is set to the chosen part of the lesson, then the queue is filled from it;
    // the mode starts last, when the words are in place.
    setContentPartQuery(*ABSQuery_Word_01, QStringLiteral("DanCi"), Lesson, wordPartItems(Lesson),
                        *sComboBox1);
    // The tick count is cut to 32 bits and XORed with a number from the system generator, so two
    // loads within the same tick still get different seeds, barring a chance match.
    queue_.loadFresh(
        *ABSQuery_Word_01, RandomOrder,
        seededDraw(quint32(ctx.clock().tickCount()) ^ QRandomGenerator::system()->generate()));
    browse()->showPosition(queue_.count());
    startRun(which, false);
}

void TWordFrame01::startRun(MemoMode which, bool resumed) {
    // Null on the empty sheet: the words are then loaded but no run begins.
    WordMode* m = mode(which);
    if (!m) return;
    // The flag is up only during the mode's startRun() call, so it affects the texts shown within
    // that call; words reached later are shown the normal way.
    resumedDisplay_ = resumed;
    // Browsing and read-after judge nothing; recall and spelling are logged under their names.
    const QString drill = which == MemoMode::Recall     ? QStringLiteral("recall")
                          : which == MemoMode::Spelling ? QStringLiteral("spelling")
                                                        : QString();
    m->startRun(queue_.beginRun(drill), resumed);
    resumedDisplay_ = false;
}

// ---------------------------------------------------------------------------------------------
// The word texts and sounds

void TWordFrame01::showWordTexts(QLabel* word, QLabel* roman, QLabel* meaning) {
    // Fills the labels from the queue's current row, and leaves them as they are if there is none.
    // The roman label may be null, and a null YinBiao leaves its text untouched.
    Query& q = *ABSQuery_Temp;
    if (!q.isOpen() || q.isEmpty()) return;
    word->setText(q.fieldText(QStringLiteral("DanCi")));
    if (roman && !q.fieldIsNull(QStringLiteral("YinBiao")))
        roman->setText(q.fieldText(QStringLiteral("YinBiao")));
    // While a resumed run is starting, a word without a meaning shows 无; in other cases the text
    // comes from queue_.meaning().
    if (resumedDisplay_ && q.fieldIsNull(QStringLiteral("CiYi"))) {
        meaning->setText(QStringLiteral("无"));
        return;
    }
    meaning->setText(queue_.meaning());
}

void TWordFrame01::playCurrent() {
    if (drillIsHeld()) return;  // the mini word window reads now
    if (!ABSQuery_Temp->isOpen() || ABSQuery_Temp->isEmpty()) return;
    // Mute is passed along rather than skipping the call, so that automatic speaking keeps its
    // rhythm, as the tip on the box says.
    host().PlaySound(ABSQuery_Temp->fieldText(QStringLiteral("SoundCode")),
                     float(sTrackBar1->value()), sCheckBox2->isChecked());
}

void TWordFrame01::ABSQuery_TempAfterScroll() {
    // This is the query's own state, not the browse mode: scrolls signalled in any other state are
    // not passed on to the mode.
    if (ABSQuery_Temp->state() != Query::State::Browse) return;
    if (WordMode* m = mode(modeShown())) m->recordChanged();
}

// ---------------------------------------------------------------------------------------------
// Full screen (browse mode)

void TWordFrame01::openFullScreen() {
    // Does nothing if the host has no full-screen display.
    if (FullScreenDisplay* fs = host().fullScreen()) fs->openFor(*browse());
}

}  // namespace velaro
