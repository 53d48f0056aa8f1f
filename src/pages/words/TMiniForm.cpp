// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TMiniForm.h"

#include "AppContext.h"
#include "AudioPlayer.h"
#include "Clock.h"
#include "ContentQueries.h"
#include "CourseLessons.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Geometry.h"
#include "PageKit.h"
#include "Query.h"
#include "Settings.h"
#include "SqlConnection.h"
#include "WordQueue.h"
#include "WorkingTables.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScreen>
#include <QVBoxLayout>

namespace velaro {

namespace {

// Shows the words of one lesson in a small frameless strip that stays on top of other windows, and
// reads them in an endless cycle. Timer1 loads the lesson into a working table, Timer2 shows and
// plays the current word, and Timer3 adds its meaning a second later. nextItem() moves the record,
// and the scroll signal of ABSQuery_Temp starts Timer2 again. The cycle goes on while
// ctx.AutoPlaying is set, so ctx.autoPlay().start() comes before Timer1 is started. FormShow()
// takes the reading over from the page under the main window, and FormClose() gives it back.
constexpr int kStripWidth = 588;
constexpr int kStripHeight = 68;
constexpr int kGripWidth = 13;

// Returns the action it was given, so that creating, naming and storing it fit in one statement.
QAction* namedAction(QAction* action, const char* name) {
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TMiniForm::TMiniForm(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ctx(context) {
    setObjectName(QStringLiteral("MiniForm"));
    setWindowTitle(QStringLiteral("迷你单词"));

    // The timers run on ctx.clock(). An interval of 1 puts the work just after the current event,
    // so that a click or the showing of the window finishes before a load or a reading begins.
    Timer1 = named(new Timer(ctx.clock(), this), "Timer1");
    Timer1->setInterval(1);
    Timer2 = named(new Timer(ctx.clock(), this), "Timer2");
    Timer2->setInterval(1);
    Timer3 = named(new Timer(ctx.clock(), this), "Timer3");
    Timer3->setInterval(1000);
    Timer4 = named(new Timer(ctx.clock(), this), "Timer4");
    Timer_Hint = named(new Timer(ctx.clock(), this), "Timer_Hint");
    Timer_Hint->setInterval(2000);
    connect(Timer1, &Timer::timeout, this, &TMiniForm::Timer1Timer);
    connect(Timer2, &Timer::timeout, this, &TMiniForm::Timer2Timer);
    connect(Timer3, &Timer::timeout, this, &TMiniForm::Timer3Timer);
    connect(Timer4, &Timer::timeout, this, &TMiniForm::Timer4Timer);
    connect(Timer_Hint, &Timer::timeout, this, &TMiniForm::Timer_HintTimer);

    // Two queries share the work: this one reads the lesson from the course data, while
    // ABSQuery_Temp walks the copy in the in-memory database and is the one the cycle moves.
    ABSQuery_Word = named(new Query(ctx.catalog(), this), "ABSQuery_Word");
    ABSQuery_Temp = named(new Query(ctx.catalog(), this), "ABSQuery_Temp");
    ABSQuery_Temp->setDatabaseName(DatabaseCatalog::memoryAlias());
    // Each move of the record restarts the display through this signal, so nextItem() needs no
    // call of its own to show the word.
    connect(ABSQuery_Temp, &Query::afterScroll, this, &TMiniForm::ABSQuery_TempAfterScroll);

    // Comes before clearLabels(), which uses the labels made here.
    buildStrip();
    buildMenu();
    clearLabels();

    // The program's other windows are hidden while the strip shows; when the learner turns to
    // another program the strip is raised again so that it stays in sight (without taking the
    // keyboard from that program).
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive) ApplicationDeactivate();
            });
}

TMiniForm::~TMiniForm() = default;

void TMiniForm::buildStrip() {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The window takes its size from the panel and cannot be resized; the size is changed through
    // kStripWidth and kStripHeight.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    MinisPanel = named(new QFrame(this), "MinisPanel");
    MinisPanel->setFixedSize(kStripWidth, kStripHeight);
    MinisPanel->setFrameShape(QFrame::Box);
    MinisPanel->setAttribute(Qt::WA_StyledBackground);
    // The rules select by object name, so renaming MinisPanel or GripPanel would lose their
    // colours and borders.
    MinisPanel->setStyleSheet(
        QStringLiteral("#MinisPanel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                       "stop:0 #FBFCFE, stop:1 #E4ECF5); border: 1px solid #7F9DB9; }"
                       "#GripPanel { background: #C9D8E8; border: none; "
                       "border-right: 1px solid #7F9DB9; }"
                       "#GripPanel QLabel { color: #2E5C8A; }"));
    MinisPanel->setCursor(Qt::PointingHandCursor);
    MinisPanel->setToolTip(QStringLiteral("点击打开菜单"));
    outer->addWidget(MinisPanel);

    GripPanel = named(new QFrame(MinisPanel), "GripPanel");
    GripPanel->setGeometry(0, 0, kGripWidth, kStripHeight);
    GripPanel->setAttribute(Qt::WA_StyledBackground);
    GripPanel->setCursor(Qt::SizeAllCursor);
    GripPanel->setToolTip(QStringLiteral("按住这里拖动"));
    auto* plus = new QLabel(QStringLiteral("+"), GripPanel);
    plus->setAlignment(Qt::AlignCenter);
    plus->setGeometry(0, 0, kGripWidth, kStripHeight);
    plus->setFont(pixelFont(QStringLiteral("MS Reference Sans Serif"), 13, true));
    // The plus sign covers the whole grip. Letting the mouse pass through it makes GripPanel
    // itself the watched object that eventFilter() tests for.
    plus->setAttribute(Qt::WA_TransparentForMouseEvents);

    LearnDisp_Label = named(new QLabel(MinisPanel), "LearnDisp_Label");
    LearnDisp_Label->setFont(pixelFont(QStringLiteral("MS Reference Sans Serif"), 19));
    LearnDisp_Label->setStyleSheet(QStringLiteral("color: #17375E;"));
    // The text starts 10 pixels after the grip and ends 10 before the right edge: x is 13 + 10 =
    // 23, the width 588 - 13 - 20 = 555, and 23 + 555 = 578. The meaning below has the same
    // margins.
    LearnDisp_Label->setGeometry(kGripWidth + 10, 6, kStripWidth - kGripWidth - 20, 28);
    ChineseDisp_Label = named(new QLabel(MinisPanel), "ChineseDisp_Label");
    ChineseDisp_Label->setFont(pixelFont(QStringLiteral("宋体"), 16));
    ChineseDisp_Label->setStyleSheet(QStringLiteral("color: #3A3A3A;"));
    ChineseDisp_Label->setGeometry(kGripWidth + 10, 36, kStripWidth - kGripWidth - 20, 26);
    for (QLabel* l : {LearnDisp_Label, ChineseDisp_Label})
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The labels lie over the panel and get the presses made on them, so they are watched too;
    // otherwise a click on the word would not be handled at its own widget.
    for (QWidget* w :
         std::initializer_list<QWidget*>{MinisPanel, GripPanel, LearnDisp_Label, ChineseDisp_Label})
        w->installEventFilter(this);
}

void TMiniForm::buildMenu() {
    MiniForm_PopupMenu = named(new QMenu(this), "MiniForm_PopupMenu");
    M_AutoPlay =
        namedAction(MiniForm_PopupMenu->addAction(QStringLiteral("自动播放")), "M_AutoPlay");
    M_AutoPlay->setIcon(studyIcon(StudyIcon::Play));
    M_Stop = namedAction(MiniForm_PopupMenu->addAction(QStringLiteral("停止播放")), "M_Stop");
    M_Stop->setIcon(studyIcon(StudyIcon::Stop));
    // Two separators in a row: the lesson sub-menu is inserted before N4 and so stands between
    // them while the strip shows.
    N3 = namedAction(MiniForm_PopupMenu->addSeparator(), "N3");
    N4 = namedAction(MiniForm_PopupMenu->addSeparator(), "N4");
    M_RandomOrder =
        namedAction(MiniForm_PopupMenu->addAction(QStringLiteral("随机顺序")), "M_RandomOrder");
    M_RandomOrder->setCheckable(true);
    M_Mute = namedAction(MiniForm_PopupMenu->addAction(QStringLiteral("关闭声音")), "M_Mute");
    M_Mute->setCheckable(true);

    N5 = named(MiniForm_PopupMenu->addMenu(QStringLiteral("发音次数")), "N5");
    N5->menuAction()->setObjectName(QStringLiteral("N5"));
    M_Timers_Add = namedAction(N5->addAction(QStringLiteral("增加一次")), "M_Timers_Add");
    M_Timers_Dec = namedAction(N5->addAction(QStringLiteral("减少一次")), "M_Timers_Dec");
    N5->addSeparator();
    // Left without text here; MiniForm_PopupMenuPopup() writes the present count into it before
    // each showing. M_JGTimer below is treated the same way.
    M_Timers = namedAction(N5->addAction(QString()), "M_Timers");

    N8 = named(MiniForm_PopupMenu->addMenu(QStringLiteral("间隔时间")), "N8");
    N8->menuAction()->setObjectName(QStringLiteral("N8"));
    M_JGTimer_Add = namedAction(N8->addAction(QStringLiteral("增加一秒")), "M_JGTimer_Add");
    M_JGTimer_Dec = namedAction(N8->addAction(QStringLiteral("减少一秒")), "M_JGTimer_Dec");
    N8->addSeparator();
    M_JGTimer = namedAction(N8->addAction(QString()), "M_JGTimer");

    N15 = namedAction(MiniForm_PopupMenu->addSeparator(), "N15");
    N16 = namedAction(MiniForm_PopupMenu->addAction(QStringLiteral("返    回")), "N16");

    // The lesson sub-menu exists for the whole run; it is put into the popup menu while the
    // window shows.
    LessonMenu = named(new QMenu(QStringLiteral("选择课程"), this), "SelectLesson");
    LessonMenu->menuAction()->setObjectName(QStringLiteral("SelectLesson"));
    LessonMenu->menuAction()->setCheckable(true);
    LessonGroup = new QActionGroup(this);
    LessonGroup->setExclusive(true);

    connect(MiniForm_PopupMenu, &QMenu::aboutToShow, this, &TMiniForm::MiniForm_PopupMenuPopup);
    connect(M_AutoPlay, &QAction::triggered, this, &TMiniForm::M_AutoPlayClick);
    connect(M_Stop, &QAction::triggered, this, &TMiniForm::M_StopClick);
    // triggered comes from a choice of the user and not from setChecked(), so refreshing the ticks
    // before the menu opens does not run the handlers.
    connect(M_RandomOrder, &QAction::triggered, this, &TMiniForm::M_RandomOrderClick);
    connect(M_Mute, &QAction::triggered, this, &TMiniForm::M_MuteClick);
    connect(M_Timers_Add, &QAction::triggered, this, &TMiniForm::M_Timers_AddClick);
    connect(M_Timers_Dec, &QAction::triggered, this, &TMiniForm::M_Timers_DecClick);
    connect(M_JGTimer_Add, &QAction::triggered, this, &TMiniForm::M_JGTimer_AddClick);
    connect(M_JGTimer_Dec, &QAction::triggered, this, &TMiniForm::M_JGTimer_DecClick);
    connect(N16, &QAction::triggered, this, &TMiniForm::N16Click);
    // Connected once to the group, because the lesson items are deleted and made again at each
    // showing.
    connect(LessonGroup, &QActionGroup::triggered, this, &TMiniForm::LessonItemClick);
}

// ---------------------------------------------------------------------------------------------
// Showing and closing

void TMiniForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // a window manager's re-show is no new start
    FormShow();
}

void TMiniForm::FormShow() {
    // A screen made smaller while the strip shows must not push it out of sight.
    if (QScreen* s = screen())
        connect(s, &QScreen::availableGeometryChanged, this, &TMiniForm::keepWithinScreen,
                Qt::UniqueConnection);
    keepWithinScreen();
    // A page cycling under the main window stops first: its own timers would otherwise keep
    // playing into the strip's cycle.
    if (ctx.AutoPlaying && ctx.study().StudyPage && ctx.CurrentModule != Module::MiniWords) {
        // A page without a full-screen source returns null here and has no cycle to stop by this
        // way.
        if (FullScreenSource* page = ctx.study().StudyPage->fullScreenSource())
            page->fullScreenStop();
    }
    // Saved before enterModule() changes it, and not when the strip is the module already:
    // FormClose() would then return to MiniWords instead of the page.
    if (ctx.CurrentModule != Module::MiniWords) moduleBefore_ = ctx.CurrentModule;
    ctx.autoPlay().enterModule(Module::MiniWords);
    // The page's drill waits while the strip reads: no step of it plays into the strip's words.
    ctx.autoPlay().takeOver();
    // Read before the menu is filled, since fillLessonMenu() ticks the item whose text equals this
    // name.
    MiniLessonName = config::WordMini.Lesson.read(ctx.settings());
    fillLessonMenu();
    const QList<QAction*> items = MiniForm_PopupMenu->actions();
    // The test keeps the sub-menu from being inserted twice when no close came between two
    // showings.
    if (!items.contains(LessonMenu->menuAction())) MiniForm_PopupMenu->insertMenu(N4, LessonMenu);
    // Has to come before the load: loadWords() goes on to Timer2 only while ctx.AutoPlaying is
    // set.
    ctx.autoPlay().start(*this);
    Timer1->start(1);
    // The menu hint appears while the count is 0, 1 or 2.
    if (ctx.study().HintSessionCount < 3) Timer_Hint->start();
}

void TMiniForm::closeEvent(QCloseEvent* event) {
    // Closing is always allowed.
    FormClose();
    event->accept();
}

// Undoes FormShow(): the cycle and the sound stop first, then module and reading go back to the
// page, and the main window is shown last.
void TMiniForm::FormClose() {
    ctx.dialogs().hideBalloon();
    ctx.autoPlay().stop();
    ctx.player().stopSound(Player::Reading);
    ctx.player().closeSound(Player::Reading);
    // Timer_Hint is not among these; when it fires it stops itself and does nothing for a hidden
    // strip.
    for (Timer* t : {Timer1, Timer2, Timer3, Timer4}) t->stop();
    dragging_ = false;
    // Takes the entry out of the popup menu without deleting LessonMenu, which the next FormShow()
    // inserts again.
    MiniForm_PopupMenu->removeAction(LessonMenu->menuAction());
    // The page under the main window gets its mode back, so that its own cycle and the
    // full-screen window answer it again.
    if (ctx.CurrentModule == Module::MiniWords) ctx.autoPlay().enterModule(moduleBefore_);
    // The counterpart of takeOver() in FormShow(); without it the page's drill would go on
    // waiting.
    ctx.autoPlay().giveBack();
    if (ctx.windows().host) {
        if (QWidget* main = ctx.windows().host->mainWindow()) main->show();
    }
}

void TMiniForm::N16Click() {
    // Goes through closeEvent(), so the menu entry and the window system close the strip by the
    // same steps.
    close();
}

void TMiniForm::ApplicationDeactivate() {
    if (isVisible()) raise();
}

void TMiniForm::keepWithinScreen() {
    // Falls back to the primary screen, and gives up when there is none to measure against.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint p = frame.topLeft();
    // QRect::right() is the last pixel inside, hence the + 1. On an area from 0 to 1919 a frame
    // 588 wide goes to 1919 - 588 + 1 = 1332, and its last pixel is 1332 + 587 = 1919.
    if (frame.right() > area.right()) p.setX(area.right() - frame.width() + 1);
    if (frame.bottom() > area.bottom()) p.setY(area.bottom() - frame.height() + 1);
    // Left and top are corrected last and so win on an area smaller than the strip: the left end
    // with the grip stays in reach.
    if (p.x() < area.left()) p.setX(area.left());
    if (p.y() < area.top()) p.setY(area.top());
    if (p != frame.topLeft()) move(p);
}

// ---------------------------------------------------------------------------------------------
// Mouse: the grip drags, a click elsewhere on the strip opens the menu

bool TMiniForm::eventFilter(QObject* watched, QEvent* event) {
    // A left press, a move or a release that belongs to a drag ends in here. A right press on the
    // grip falls through to the menu below.
    if (watched == GripPanel) {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* me = static_cast<QMouseEvent*>(event);
                if (me->button() == Qt::LeftButton) {
                    dragging_ = true;
                    // Keeps the distance from the frame's corner to the mouse, since move() places
                    // that corner. Pressed at (500, 300) with the frame at (495, 280) it is (5,
                    // 20); at (600, 350) the frame then goes to (595, 330).
                    dragOffset_ = me->globalPosition().toPoint() - frameGeometry().topLeft();
                    return true;
                }
                break;
            }
            case QEvent::MouseMove: {
                auto* me = static_cast<QMouseEvent*>(event);
                // A move event names no single button, so the held ones are read from buttons().
                if (dragging_ && (me->buttons() & Qt::LeftButton)) {
                    move(me->globalPosition().toPoint() - dragOffset_);
                    return true;
                }
                break;
            }
            case QEvent::MouseButtonRelease:
                if (dragging_) {
                    dragging_ = false;
                    // The strip may leave the screen during the drag and is brought back when it
                    // is let go.
                    keepWithinScreen();
                    return true;
                }
                break;
            default:
                break;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton || me->button() == Qt::RightButton) {
            popupMenu(me->globalPosition().toPoint());
            // The press is used up here. Passed on, it could travel from a label to the panel,
            // which is watched too, and open the menu a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMiniForm::popupMenu(const QPoint& globalPos) {
    ctx.dialogs().hideBalloon();
    // popup() returns at once; the choice arrives later through the triggered signals.
    MiniForm_PopupMenu->popup(globalPos);
}

// ---------------------------------------------------------------------------------------------
// The lesson sub-menu

void TMiniForm::fillLessonMenu() {
    // actions() returns a list of its own, so items can be removed and deleted while it is walked.
    for (QAction* a : LessonMenu->actions()) {
        LessonGroup->removeAction(a);
        LessonMenu->removeAction(a);
        delete a;
    }
    try {
        const QStringList lessons =
            course::readLessonList(ctx.catalog(), course::LessonList::Words);
        for (int recNo = 1; recNo <= lessons.size(); ++recNo) {
            QAction* item = LessonMenu->addAction(lessons[recNo - 1]);
            item->setToolTip(QString::number(recNo));
            item->setCheckable(true);
            // setChecked() does not fire triggered, so marking the current lesson starts no load.
            item->setChecked(lessons[recNo - 1] == MiniLessonName);
            LessonGroup->addAction(item);
        }
    } catch (const DatabaseError& e) {
        // Without the lesson list the strip still plays the stored lesson.
        ctx.dialogs().errorReport(this, e.message());
    }
    // The entry is ticked when the stored lesson is found in the list. With an empty or unreadable
    // list, or a lesson no longer in it, the tick is missing.
    LessonMenu->menuAction()->setChecked(LessonGroup->checkedAction() != nullptr);
}

void TMiniForm::LessonItemClick(QAction* item) {
    // The group keeps one tick; the "选择课程" entry shows that a lesson is chosen.
    item->setChecked(true);
    LessonMenu->menuAction()->setChecked(true);
    // On a hidden strip the choice changes the ticks and nothing else: no lesson is stored and no
    // cycle started.
    if (!isVisible()) return;
    // The old cycle ends before the name changes, so none of its pending timers runs on into the
    // new lesson.
    M_StopClick();
    MiniLessonName = item->text();
    // Stored at once, because M_AutoPlayClick() and FormShow() take the lesson from the settings
    // again.
    config::WordMini.Lesson.write(ctx.settings(), MiniLessonName);
    ctx.autoPlay().start(*this);
    Timer1->start(1);
}

// ---------------------------------------------------------------------------------------------
// Loading

void TMiniForm::readPlaySettings() {
    RandomOrder = config::WordMini.RandomOrder.read(ctx.settings());
    SpeakTimes = qint16(config::WordMini.SpeakTimes.read(ctx.settings()));
    Tempo = config::System.Tempo.read(ctx.settings());
    Mute = config::System.Mute.read(ctx.settings());
}

void TMiniForm::clearLabels() {
    LearnDisp_Label->clear();
    ChineseDisp_Label->clear();
}

void TMiniForm::Timer1Timer() {
    // Stopped before the work, so a load runs once for each start, even when it throws.
    Timer1->stop();
    readPlaySettings();
    clearLabels();
    try {
        loadWords();
    } catch (const DatabaseError& e) {
        // An exception can leave the table with its controls disabled; they are enabled again so
        // that a later load finds it in its usual state.
        if (ABSQuery_Temp->controlsDisabled()) ABSQuery_Temp->enableControls();
        // Ends the cycle, as there are no newly loaded words for it to go through.
        ctx.autoPlay().stop();
        ctx.dialogs().errorReport(this, e.message());
    }
}

void TMiniForm::loadWords() {
    Query& source = *ABSQuery_Word;
    source.close();
    // Every part of the lesson: its Lesson field contains the lesson name.
    setLessonQuery(source, QStringLiteral("DanCi"), MiniLessonName, true);
    // Seeded from the clock, as every load of the strip is.
    loadWorkingTable(source, RandomOrder, seededDraw(quint32(ctx.clock().tickCount())),
                     {ABSQuery_Temp, WorkingTable::WordMini, wordColumns()},
                     *ctx.catalog().connection(DatabaseCatalog::memoryAlias()), ctx.fieldKey());
    // A stop that came before the load leaves the words loaded but silent.
    if (ctx.AutoPlaying) Timer2->start(1);
}

// ---------------------------------------------------------------------------------------------
// The playing cycle

bool TMiniForm::hasWords() const {
    return ABSQuery_Temp->isOpen() && !ABSQuery_Temp->isEmpty();
}

void TMiniForm::playCurrent() {
    // Without words or a host window the call does nothing and reports nothing.
    if (!hasWords() || !ctx.windows().host) return;
    ctx.windows().host->PlaySound(ABSQuery_Temp->fieldText(QStringLiteral("SoundCode")),
                                  float(Tempo), Mute);
}

void TMiniForm::ABSQuery_TempAfterScroll() {
    // Both labels are emptied at once, so the meaning of the last word does not stand beside the
    // next one during the second before Timer3 fires.
    clearLabels();
    if (ctx.AutoPlaying) Timer2->start(1);
}

void TMiniForm::Timer2Timer() {
    Timer2->stop();
    // The strip can be hidden or its table empty by the time the timer fires; the chain then ends
    // here, and Timer3 is not started.
    if (!isVisible() || !hasWords()) return;
    LearnDisp_Label->setText(ABSQuery_Temp->fieldText(QStringLiteral("DanCi")));
    playCurrent();
    // The word stands alone for one second before its meaning is added.
    Timer3->start(1000);
}

void TMiniForm::Timer3Timer() {
    Timer3->stop();
    if (!isVisible() || !hasWords()) return;
    // The null flag is passed beside the text of CiXing, because the text alone need not tell a
    // missing value from an empty one.
    ChineseDisp_Label->setText(
        WordQueue::meaningText(ABSQuery_Temp->fieldText(QStringLiteral("CiXing")),
                               ABSQuery_Temp->fieldIsNull(QStringLiteral("CiXing")),
                               ABSQuery_Temp->fieldText(QStringLiteral("CiYi"))));
}

void TMiniForm::restartSpeakTimes() {
    // Read from the settings again, so a count changed in the menu is taken up at the next call
    // without reloading the lesson.
    SpeakTimes = qint16(config::WordMini.SpeakTimes.read(ctx.settings()));
}

// recNo() counts from 1: at 19 of 20 the record moves to 20, at 20 of 20 the comparison fails and
// the cycle starts over.
void TMiniForm::nextItem() {
    // The record change shows and plays the next word; after the last comes the first again.
    if (ABSQuery_Temp->recNo() < ABSQuery_Temp->recordCount())
        ABSQuery_Temp->next();
    else
        ABSQuery_Temp->first();
}

void TMiniForm::Timer_HintTimer() {
    Timer_Hint->stop();
    // The strip may have been closed during the two seconds of waiting.
    if (!isVisible()) return;
    // The point lies five sevenths across and a third down the panel: 588 * 5 / 7 = 420 and 68 / 3
    // = 22.67, rounded to 23. It is turned into screen coordinates for the balloon.
    const QPoint anchor = MinisPanel->mapToGlobal(QPoint(
        roundHalfEven(MinisPanel->width() * 5 / 7.0), roundHalfEven(MinisPanel->height() / 3.0)));
    // The balloon lies below the point and reaches to the right.
    ctx.dialogs().balloon(this, anchor, QStringLiteral("提示："),
                          QStringLiteral("点击这里，有选择菜单！"), BalloonDirection::Up, 5000);
}

// ---------------------------------------------------------------------------------------------
// Menu

void TMiniForm::MiniForm_PopupMenuPopup() {
    // Refreshed at each opening, since the cycle can start or stop without the menu. Playing and
    // stopping exclude each other, so one of the two is enabled at a time.
    M_AutoPlay->setEnabled(!ctx.AutoPlaying);
    M_Stop->setEnabled(ctx.AutoPlaying);
    M_RandomOrder->setChecked(RandomOrder);
    M_Mute->setChecked(Mute);
    // Both figures come from the settings and not from SpeakTimes, as the add and subtract entries
    // change the stored value alone.
    const int times = config::WordMini.SpeakTimes.read(ctx.settings());
    const int interval = config::WordMini.JGTime.read(ctx.settings());
    M_Timers->setText(QStringLiteral("发音次数[%1]").arg(times));
    M_JGTimer->setText(QStringLiteral("间隔时间[%1]").arg(interval));
    // At 1 the entry is greyed, matching the lower limit kept by M_Timers_DecClick(); the pause
    // has the same limit.
    M_Timers_Dec->setEnabled(times >= 2);
    M_JGTimer_Dec->setEnabled(interval >= 2);
}

void TMiniForm::M_AutoPlayClick() {
    // Starts the lesson from a fresh load instead of going on at the word where it stopped.
    MiniLessonName = config::WordMini.Lesson.read(ctx.settings());
    readPlaySettings();
    clearLabels();
    ctx.autoPlay().start(*this);
    Timer1->start(1);
}

// Ends the cycle and leaves the labels as they are. The timers are stopped as well as the sound,
// because a pending one would still show or play a word.
void TMiniForm::M_StopClick() {
    ctx.autoPlay().stop();
    ctx.player().stopSound(Player::Reading);
    ctx.player().closeSound(Player::Reading);
    for (Timer* t : {Timer1, Timer2, Timer3, Timer4}) t->stop();
}

void TMiniForm::M_RandomOrderClick() {
    // The action has toggled its own check mark already.
    const bool random = M_RandomOrder->isChecked();
    M_StopClick();
    RandomOrder = random;
    // Written before readPlaySettings(), which would otherwise bring the old order back from the
    // settings. Playing stays stopped; the new order is used at the next load.
    config::WordMini.RandomOrder.write(ctx.settings(), RandomOrder);
    MiniLessonName = config::WordMini.Lesson.read(ctx.settings());
    readPlaySettings();
    clearLabels();
}

void TMiniForm::M_MuteClick() {
    // Not stored: the next load takes System/Mute again.
    Mute = M_Mute->isChecked();
}

void TMiniForm::M_Timers_AddClick() {
    // The top value is 32767: one more would become -32768 when readPlaySettings() narrows it to
    // qint16.
    const int times = config::WordMini.SpeakTimes.read(ctx.settings());
    // The count is held in 16 bits.
    if (times < 32767) config::WordMini.SpeakTimes.write(ctx.settings(), times + 1);
}

void TMiniForm::M_Timers_DecClick() {
    const int times = config::WordMini.SpeakTimes.read(ctx.settings());
    // At 1 nothing is written, so these steps do not bring the count to 0.
    if (times > 1) config::WordMini.SpeakTimes.write(ctx.settings(), times - 1);
}

void TMiniForm::M_JGTimer_AddClick() {
    // The largest value reached by adding is 2,000,000 seconds, which is 2,000,000,000
    // milliseconds and below the 2,147,483,647 of a 32-bit int.
    const int seconds = config::WordMini.JGTime.read(ctx.settings());
    // Beyond this the pause in milliseconds would not fit the timer.
    if (seconds < 2000000) config::WordMini.JGTime.write(ctx.settings(), seconds + 1);
}

void TMiniForm::M_JGTimer_DecClick() {
    const int seconds = config::WordMini.JGTime.read(ctx.settings());
    // The pause stops at one second in the same way as the count stops at one reading.
    if (seconds > 1) config::WordMini.JGTime.write(ctx.settings(), seconds - 1);
}

}  // namespace velaro
