// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WordPage.h"

#include "AppContext.h"
#include "AutoPlay.h"
#include "Clock.h"
#include "ContentBox.h"
#include "Dialogs.h"
#include "LessonPicker.h"
#include "PageKit.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "StudyHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include <utility>

namespace velaro {

// Runs what the word drill pages have in common, from opening to the hold of a drill.
// InitializationFrame() reads the settings into the fields and the strip, gives the queue its
// lesson and opens a mode through openMode(). Later the strip's handlers write each change back to
// the settings, and a new lesson part or word order also requests a reload. init_BZ is shared by
// both: while the opening fills the strip, it keeps those handlers from treating the values as the
// learner's. A hold signalled by AutoPlay stops the pending load, the shown step and the queue's
// run, and its end starts them again.
WordPage::WordPage(AppContext& context, QWidget* parent, const config::WordPageSection& keys,
                   QString finishedNote)
    : StudyFrame(context, parent),
      recorder_(context.reviews(), [&context] { return context.wallClock(); }),
      queue_(context, this, recorder_),
      keys_(keys),
      finishedNote_(std::move(finishedNote)) {
    Timer1 = named(new Timer(ctx.clock(), this), "Timer1");
    Timer1->setInterval(1);
    connect(Timer1, &Timer::timeout, this, [this] { Timer1Timer(); });
    Timer_Hint = named(new Timer(ctx.clock(), this), "Timer_Hint");
    Timer_Hint->setInterval(2000);
    connect(Timer_Hint, &Timer::timeout, this, &WordPage::Timer_HintTimer);

    connect(&ctx.autoPlay(), &AutoPlay::pageHeld, this, &WordPage::drillHeld);
    // A hold that began before the connection above sent this page no signal, so the present state
    // is read once here.
    drillHeld_ = ctx.autoPlay().pageIsHeld();
}

WordPage::~WordPage() = default;

// ---------------------------------------------------------------------------------------------
// Opening

void WordPage::InitializationFrame() {
    // Setting the strip's values below can fire its change handlers; while this is true they
    // return without writing a key or requesting a reload.
    init_BZ = true;
    pageOpens();

    SettingsFile& s = ctx.settings();
    const int speakTimes = keys_.SpeakTimes.read(s);
    JGTime = keys_.JGTime.read(s);
    Mute = keys_.Mute.read(s);
    Tempo = config::System.Tempo.read(s);
    RandomOrder = keys_.RandomOrder.read(s);
    lessonPicker_->load();
    settingsRead(speakTimes);
    // Lesson is handed on only after the picker has loaded and settingsRead() has run, so the
    // queue gets the lesson they leave behind.
    queue_.setLesson(Lesson);

    sSpinEdit1->setValue(speakTimes);
    sSpinEdit2->setValue(JGTime);
    sCheckBox1->setChecked(RandomOrder);
    sCheckBox2->setChecked(Mute);
    sTrackBar1->setValue(Tempo);
    ListLearnNR(Lesson);

    const int finish = keys_.FinishProgress.read(s);
    if (finish == 0) {
        openMode(1);
    } else if (finish == 1) {
        if (const std::optional<int> saved = keys_.UnfinishedWZ.readWithin(s)) openMode(*saved);
    } else if (finish == 2) {
        openMode(1);
        // Comes after openMode(1), so that the finished pictures are the ones left showing, and
        // before the message, so that they stand behind it.
        showModePictures(1, true);
        ctx.dialogs().message(this, kMainCaption + QStringLiteral("提示"), Lesson + finishedNote_,
                              DialogIcon::Warning, {DialogButton::Ok});
    }
    // Cleared only now, so a mode opened above still sees initialising() as true.
    init_BZ = false;
    if (ctx.study().HintSessionCount < 3) Timer_Hint->start();
}

void WordPage::ListLearnNR(const QString& LessonStr) {
    fillContentBox(sComboBox1, wordPartItems(LessonStr));
}

// ---------------------------------------------------------------------------------------------
// Resuming

bool WordPage::savedWorkWaits() const {
    return keys_.FinishProgress.read(ctx.settings()) == 1;
}

bool WordPage::askToResume(ResumeQuestion question) {
    SettingsFile& s = ctx.settings();
    const QString caption = QStringLiteral("提示");
    bool yes = false;
    if (question == ResumeQuestion::WholeList) {
        yes = ctx.dialogs().question(this, caption,
                                     QStringLiteral("上次未学完，是否要接着继续学完吗？"));
    } else {
        const int left = keys_.ResidualRecordCount.read(s);
        // With FiveOrMore, 4 words left ask nothing and count as a no, while 5 ask. The count was
        // read above because the keys are reset below.
        if (question == ResumeQuestion::Always || left >= 5)
            yes = ctx.dialogs().question(
                this, caption,
                QStringLiteral("上次有 %1 个单词未学完，是否要继续学完吗？").arg(left));
    }
    // The keys are reset before resumeAnswered() runs, so an override finds UnfinishedWZ at 1
    // there and can no longer learn the saved mode from it.
    keys_.UnfinishedWZ.write(s, 1);
    keys_.FinishProgress.write(s, 0);
    keys_.ResidualRecordCount.write(s, 0);
    resumeAnswered(yes);
    return yes;
}

// ---------------------------------------------------------------------------------------------
// Mode pictures

void WordPage::setModeButtons(const QList<QToolButton*>& buttons,
                              const std::function<QIcon(int mode, int picture)>& draw) {
    modeButtons_ = buttons;
    modeIcons_.clear();
    modePictures_ = QList<int>(buttons.size(), 0);
    for (int m = 1; m <= int(buttons.size()); ++m) {
        // Modes count from 1 and the lists from 0: picture 1 of mode 2 is modeIcons_[1][1]. Each
        // icon is drawn once here and only picked afterwards.
        modeIcons_.append({draw(m, 0), draw(m, 1), draw(m, 2)});
        buttons[m - 1]->setIcon(modeIcons_.last()[0]);
    }
}

// The cases are ordered by rank: allFinished beats the current mode, which beats a stored Learn
// key. With mode 2 current and its key non-zero, button 2 shows picture 1; once another mode is
// current, it shows 2.
void WordPage::showModePictures(int current, bool allFinished) {
    for (int m = 1; m <= int(modeButtons_.size()); ++m) {
        int picture = 0;
        if (allFinished) {
            picture = 2;
        } else if (m == current) {
            picture = 1;
        } else if (keys_.learn(m).read(ctx.settings()) != 0) {
            picture = 2;
        }
        modePictures_[m - 1] = picture;
        modeButtons_[m - 1]->setIcon(modeIcons_[m - 1][picture]);
    }
}

// Also answers 0 for a number without a button, and for any number before setModeButtons() has
// run.
int WordPage::modePicture(int mode) const {
    return mode >= 1 && mode <= int(modePictures_.size()) ? modePictures_[mode - 1] : 0;
}

// ---------------------------------------------------------------------------------------------
// What the modes ask

QWidget* WordPage::modePages() const {
    return sPageControl1;
}

QString WordPage::lessonLine() const {
    return SelLessonLabel ? SelLessonLabel->text() : Lesson;
}

void WordPage::playPrompt(const QString& file) {
    // Read at each prompt, so a changed setting counts from the next one.
    if (!config::System.Sound_TS.read(ctx.settings())) return;
    host().PlayPromptSound(file);
}

void WordPage::pointAtLesson() {
    // The shorter interval stays set for later starts of the timer.
    Timer_Hint->setInterval(500);
    Timer_Hint->start();
}

void WordPage::Timer_HintTimer() {
    // Stopped first, so that one start gives one hint.
    Timer_Hint->stop();
    if (lessonPicker_) lessonPicker_->showHint();
}

void WordPage::drillHeld(bool held) {
    // A repeated hold must not pass: it would find Timer1 already stopped, set loadHeld_ to false
    // and so lose the load that was waiting.
    if (held == drillHeld_) return;
    drillHeld_ = held;
    if (held) {
        // Noted before the stop, after which the timer no longer tells whether a load was due.
        loadHeld_ = Timer1->isActive();
        Timer1->stop();
        queue_.holdRun();
        holdShownStep(true);
    } else {
        holdShownStep(false);
        queue_.resumeRun();
        // Only a load that was pending at the hold starts again, and it waits its whole interval
        // anew. The flag is cleared in the same step, so it cannot restart a load after a later
        // hold.
        if (std::exchange(loadHeld_, false)) Timer1->start();
    }
}

// ---------------------------------------------------------------------------------------------
// Settings strip

void WordPage::connectSettingsStrip() {
    connect(sSpinEdit1, &QSpinBox::valueChanged, this, &WordPage::sSpinEdit1Change);
    connect(sSpinEdit2, &QSpinBox::valueChanged, this, &WordPage::sSpinEdit2Change);
    connect(sCheckBox1, &QCheckBox::toggled, this, &WordPage::sCheckBox1Click);
    connect(sCheckBox2, &QCheckBox::toggled, this, &WordPage::sCheckBox2Click);
    bindSliderSetting(sTrackBar1, this, [this](int) { sTrackBar1Change(); });
    // Only the learner's choice reloads; the program fills and selects the list itself.
    connect(sComboBox1, &QComboBox::activated, this, &WordPage::sComboBox1Change);
}

bool WordPage::eventFilter(QObject* watched, QEvent* event) {
    // The filter may be called while sPanel1 is still null, and it sees events of other watched
    // objects too.
    if (event->type() == QEvent::Resize && sPanel1 && watched == sPanel1) {
        // For a panel 400 px wide and a label at x 120 the new width is 275. A panel that ends
        // before the label gives 0 instead of a negative width.
        if (SelLessonLabel)
            SelLessonLabel->resize(qMax(0, sPanel1->width() - SelLessonLabel->x() - 5),
                                   SelLessonLabel->height());
        ctx.dialogs().hideBalloon();
    }
    // A handled resize is passed on as well, so the base class and the panel still get it.
    return StudyFrame::eventFilter(watched, event);
}

void WordPage::sComboBox1Change() {
    requestReload();
}

void WordPage::sCheckBox1Click() {
    if (init_BZ) return;
    // The field and the key take the new order before the reload is requested, so a reload finds
    // it in either place.
    RandomOrder = sCheckBox1->isChecked();
    keys_.RandomOrder.write(ctx.settings(), RandomOrder);
    requestReload();
}

void WordPage::sCheckBox2Click() {
    if (init_BZ) return;
    Mute = sCheckBox2->isChecked();
    keys_.Mute.write(ctx.settings(), Mute);
}

void WordPage::sSpinEdit1Change() {
    if (init_BZ) return;
    // The page has no field for this value; the key alone carries it to whoever reads it next.
    keys_.SpeakTimes.write(ctx.settings(), sSpinEdit1->value());
}

void WordPage::sSpinEdit2Change() {
    if (init_BZ) return;
    keys_.JGTime.write(ctx.settings(), sSpinEdit2->value());
}

void WordPage::sTrackBar1Change() {
    if (init_BZ) return;
    config::System.Tempo.write(ctx.settings(), sTrackBar1->value());
}

}  // namespace velaro
