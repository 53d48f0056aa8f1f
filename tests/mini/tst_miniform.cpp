// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mini word strip driven through the program on the fixture content, on the manual clock
// with the fake engine: the word, its meaning a second later, the plays and pauses, the next
// word, the wrap, the menu, and handing back to the main window.
#include "AppContext.h"
#include "Clock.h"
#include "Query.h"
#include "TMainForm.h"
#include "TMiniForm.h"
#include "TTextFrame01.h"
#include "TestProgram.h"
#include "TextPages.h"
#include "WordsPages.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QToolButton>
#include <QtTest>

using namespace velaro;
using velaro::test::TestProgram;

namespace {

// The strip opened from the home page's 迷你单词 button, its load run and its first word shown.
struct MiniRun {
    // The fixture data, the optional config text and the page registrations are in place before
    // start(), so the program comes up with them. The strip is looked up afterwards, through the
    // context that start() has built. Text pages are registered only on request;
    // thePageUnderTheMainWindowStopsAndGetsItsModeBack needs them.
    explicit MiniRun(const QString& config = QString(), bool withTextPage = false) {
        p.copyData(test::fixtureDataDir());
        if (!config.isEmpty()) p.writeConfig(config);
        registerWordsPages(p.pages, p.windows);
        if (withTextPage) registerTextPages(p.pages, p.windows);
        p.start();
        mini = AppContext::window<TMiniForm>(p.ctx->windows().MiniForm);
    }
    // Leaves the program 102 ms after the click, at the moment the first word has just sounded, so
    // tests can count time from there. A failing QVERIFY here leaves only this helper; the calling
    // test carries on and fails at its own checks.
    void open() {
        p.main().MainPan->Main_SpeedButton_03->click();
        p.clock.advance(100);  // the home button presses the bar's button
        QVERIFY(mini->isVisible());
        p.clock.advance(1);  // the load
        p.clock.advance(1);  // the first word shows and sounds
    }
    QString word() const { return mini->LearnDisp_Label->text(); }
    QString meaning() const { return mini->ChineseDisp_Label->text(); }
    // Counts every play since the program started. Clearing the player's log does not reset it, as
    // stopInTheMiddleOfAPause relies on.
    int plays() const { return int(p.player.plays.size()); }
    // Lets the current sound end after a short while.
    void endSound(int afterMs = 400) {
        p.clock.advance(afterMs);
        p.finishSound();
    }

    // The program under test lives as long as the run. The strip pointer is borrowed from it and
    // is not deleted here.
    TestProgram p;
    TMiniForm* mini = nullptr;
};

}  // namespace

// Each test builds its own MiniRun, so no settings, clock time or play counts carry over from one
// to the next.
class TestMiniForm : public QObject {
    Q_OBJECT

private slots:
    void theStripIsUsableAndNamed() {
        MiniRun r;
        QVERIFY(r.mini);
        QVERIFY(AppContext::isUsable(r.mini));
        QCOMPARE(r.mini->windowTitle(), QStringLiteral("迷你单词"));
        QVERIFY(r.mini->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(r.mini->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(r.p.main().MainPan->Main_SpeedButton_03->isEnabled());
    }

    // Follows a full round trip: main window to strip, back through the menu, and to the strip
    // again.
    void theMainWindowHidesWhileTheStripShowsAndComesBack() {
        MiniRun r;
        r.open();
        QVERIFY(r.mini->isVisible());
        QVERIFY(!r.p.main().isVisible());
        QCOMPARE(r.p.ctx->CurrentModule, Module::MiniWords);
        QVERIFY(r.p.ctx->AutoPlaying);
        // Compared with the whole screen's geometry, not the available part, so the strip sits at
        // the very top edge even where the desktop reserves space there.
        QCOMPARE(r.mini->y(), r.mini->screen()->geometry().y());

        // Cleared so that the "stop 2" found below can only come from the return action.
        r.p.player.clearLog();
        r.mini->N16->trigger();  // 返    回
        QVERIFY(!r.mini->isVisible());
        QVERIFY(r.p.main().isVisible());
        QVERIFY(!r.p.ctx->AutoPlaying);
        QVERIFY(r.p.player.log.contains(QStringLiteral("stop 2")));
        // None of the strip's four timers may outlive the return, or it could go off while the
        // strip is hidden.
        for (Timer* t : {r.mini->Timer1, r.mini->Timer2, r.mini->Timer3, r.mini->Timer4})
            QVERIFY(!t->isActive());
        // The lesson sub-menu is taken out again and put back on the next showing.
        QVERIFY(!r.mini->MiniForm_PopupMenu->actions().contains(r.mini->LessonMenu->menuAction()));
        r.open();
        // The index counts from zero, so the sub-menu must come back as the fourth entry and not
        // simply at the end of the menu.
        QCOMPARE(r.mini->MiniForm_PopupMenu->actions().indexOf(r.mini->LessonMenu->menuAction()),
                 3);
        QCOMPARE(r.word(), QStringLiteral("olá"));
    }

    void theMeaningFollowsOneSecondAfterTheWord() {
        MiniRun r;
        r.open();
        QCOMPARE(r.word(), QStringLiteral("olá"));
        QCOMPARE(r.meaning(), QString());
        // One play only: the sound of the first word started together with its text, while the
        // meaning is still empty.
        QCOMPARE(r.plays(), 1);
        // Independent of the sound: it is still playing when the meaning shows.
        r.p.clock.advance(999);
        QCOMPARE(r.meaning(), QString());
        r.p.clock.advance(1);
        QCOMPARE(r.meaning(), QStringLiteral("[interj.] 你好"));
    }

    // One word takes three rounds of 500 ms sound and 2000 ms pause. Counted from the first play,
    // the plays come at 0, 2500 and 5000 ms, the record changes at 7500 and the next word sounds
    // at 7501.
    void threePlaysWithTwoSecondsThenTheNextWord() {
        MiniRun r(QStringLiteral("[WordMini]\nSpeakTimes=3\nJGTime=2\n"));
        r.open();
        // Taken right after open(), when the first play has just happened, so it serves as the
        // zero point for the check on the fourth play.
        const qint64 start = r.p.clock.tickCount();
        for (int play = 1; play <= 3; ++play) {
            QCOMPARE(r.plays(), play);
            QCOMPARE(r.word(), QStringLiteral("olá"));
            r.endSound(500);
            // One millisecond short of the pause, so a pause that ends early is caught here and
            // one that ends late is caught by the next round.
            r.p.clock.advance(1999);
            QCOMPARE(r.plays(), play);  // still in the pause
            r.p.clock.advance(1);       // the pause ends: the word again, or the next one
        }
        QCOMPARE(r.word(), QString());  // the record change clears both lines
        r.p.clock.advance(1);
        QCOMPARE(r.word(), QStringLiteral("obrigado"));
        QCOMPARE(r.meaning(), QString());
        QCOMPARE(r.plays(), 4);
        const QList<test::SpyPlayer::Play>& plays = r.p.player.plays;
        QCOMPARE(plays[1].atMs - plays[0].atMs, 2500);
        QCOMPARE(plays[2].atMs - plays[1].atMs, 2500);
        // The extra 1 is the step between the record change, which blanks the labels, and the
        // showing of the new word.
        QCOMPARE(plays[3].atMs - start, 3 * 2500 + 1);
        // The field keeps the configured number; playing a word three times does not count it
        // down.
        QCOMPARE(r.mini->SpeakTimes, qint16(3));
    }

    void afterTheLastWordTheFirstFollows() {
        MiniRun r(QStringLiteral("[WordMini]\nSpeakTimes=1\nJGTime=1\n"));
        r.open();
        QStringList seen;
        // Five rounds over a lesson of four words, so the fifth has to show the first word again.
        for (int i = 0; i < 5; ++i) {
            r.p.clock.advance(1000);  // the meaning
            // Word and meaning are read before the sound ends, because the record change at the
            // end of the pause clears both labels.
            seen << r.word() + QLatin1Char('|') + r.meaning();
            // From here one round finishes: the sound ends after 1 ms, the one-second pause runs
            // out and the last millisecond brings up the next word.
            r.endSound(1);
            r.p.clock.advance(1000);
            r.p.clock.advance(1);
        }
        QCOMPARE(seen, QStringList({QStringLiteral("olá|[interj.] 你好"),
                                    QStringLiteral("obrigado|[adj.] 谢谢（男性用）"),
                                    QStringLiteral("bom dia|早上好"),
                                    QStringLiteral("casa|[n.f.] 房子；家"),
                                    QStringLiteral("olá|[interj.] 你好")}));
    }

    void stopInTheMiddleOfAPause() {
        MiniRun r(QStringLiteral("[WordMini]\nSpeakTimes=2\nJGTime=3\n"));
        r.open();
        // The sound ends and the three-second pause begins; the 1500 ms below reach its middle.
        r.endSound();
        QVERIFY(r.p.clock.isArmed(r.mini->Timer4));
        r.p.clock.advance(1500);
        // Calling the popup handler directly brings the entries up to date without opening the
        // menu on the screen.
        r.mini->MiniForm_PopupMenuPopup();
        QVERIFY(r.mini->M_Stop->isEnabled());
        QVERIFY(!r.mini->M_AutoPlay->isEnabled());
        r.p.player.clearLog();
        r.mini->M_Stop->trigger();
        QVERIFY(!r.p.ctx->AutoPlaying);
        QVERIFY(!r.p.clock.isArmed(r.mini->Timer4));
        // Only the first two log lines are compared, since their order matters: the sound is
        // stopped before it is closed.
        QCOMPARE(r.p.player.log.mid(0, 2), QStringList({"stop 2", "close 2"}));
        // Far longer than the 1.5 s the pause had left, so a timer that survived the stop would
        // have produced a second play.
        r.p.clock.advance(20000);
        QCOMPARE(r.plays(), 1);
        r.mini->MiniForm_PopupMenuPopup();
        QVERIFY(r.mini->M_AutoPlay->isEnabled());
        QVERIFY(!r.mini->M_Stop->isEnabled());

        // 自动播放 starts the lesson again from its first word.
        r.mini->M_AutoPlay->trigger();
        // The same two steps as at the end of open(): one millisecond for the load and one for the
        // first word.
        r.p.clock.advance(2);
        QCOMPARE(r.word(), QStringLiteral("olá"));
        QCOMPARE(r.plays(), 2);
    }

    void aLessonChosenWhilePlayingPlaysFromItsStart() {
        MiniRun r;
        r.open();
        r.endSound();
        QVERIFY(r.p.clock.isArmed(r.mini->Timer4));
        // Stays null if the menu has no such lesson; the QVERIFY after the loop then ends the test
        // before the pointer is used.
        QAction* lesson4 = nullptr;
        for (QAction* a : r.mini->LessonMenu->actions())
            if (a->text() == QStringLiteral("Velaro第4课")) lesson4 = a;
        QVERIFY(lesson4);
        QVERIFY(!lesson4->isChecked());
        lesson4->trigger();
        QVERIFY(lesson4->isChecked());
        // The entry that opens the sub-menu is ticked along with the lesson inside it.
        QVERIFY(r.mini->LessonMenu->menuAction()->isChecked());
        QVERIFY(!r.p.clock.isArmed(r.mini->Timer4));  // the old pause is gone
        // The choice is stored as soon as it is made, before the new lesson has loaded.
        QCOMPARE(r.p.ctx->settings().readString("WordMini", "Lesson", QString()),
                 QStringLiteral("Velaro第4课"));
        r.p.clock.advance(2);
        // Every part of the lesson, in order.
        QCOMPARE(r.mini->ABSQuery_Temp->recordCount(), 4);
        QCOMPARE(r.word(), QStringLiteral("pão"));
        QCOMPARE(r.plays(), 2);
        QVERIFY(r.p.ctx->AutoPlaying);

        // Closing and reopening plays the same lesson again.
        r.mini->close();
        r.open();
        QCOMPARE(r.word(), QStringLiteral("pão"));
        // Exactly the chosen lesson is ticked after reopening; each other entry must be unticked.
        for (QAction* a : r.mini->LessonMenu->actions())
            QCOMPARE(a->isChecked(), a->text() == QStringLiteral("Velaro第4课"));
    }

    void theLessonMenuListsTheLessons() {
        MiniRun r;
        r.open();
        QStringList lessons;
        for (QAction* a : r.mini->LessonMenu->actions()) lessons << a->text();
        QVERIFY(lessons.contains(QStringLiteral("Velaro第1课")));
        QVERIFY(lessons.contains(QStringLiteral("Velaro第16课")));
        QCOMPARE(r.mini->LessonMenu->title(), QStringLiteral("选择课程"));
    }

    // Both values start at 1 because no config is given. Three steps up and one down take the play
    // count from 1 to 4 to 3; the interval goes from 1 to 2, back to 1, and the last step down
    // leaves it there.
    void playCountAndIntervalFromTheMenu() {
        MiniRun r;
        r.open();
        // The captions and the enabled state are checked after this handler has run, which is why
        // it is called again after the values change.
        r.mini->MiniForm_PopupMenuPopup();
        QCOMPARE(r.mini->M_Timers->text(), QStringLiteral("发音次数[1]"));
        QCOMPARE(r.mini->M_JGTimer->text(), QStringLiteral("间隔时间[1]"));
        QVERIFY(!r.mini->M_Timers_Dec->isEnabled());
        QVERIFY(!r.mini->M_JGTimer_Dec->isEnabled());
        for (int i = 0; i < 3; ++i) r.mini->M_Timers_Add->trigger();
        r.mini->M_JGTimer_Add->trigger();
        r.mini->MiniForm_PopupMenuPopup();
        QCOMPARE(r.mini->M_Timers->text(), QStringLiteral("发音次数[4]"));
        QCOMPARE(r.mini->M_JGTimer->text(), QStringLiteral("间隔时间[2]"));
        QVERIFY(r.mini->M_Timers_Dec->isEnabled());
        r.mini->M_Timers_Dec->trigger();
        r.mini->M_JGTimer_Dec->trigger();
        r.mini->M_JGTimer_Dec->trigger();  // stays at 1
        // The fallback of 0 is never a valid result here, so a value that was not stored fails the
        // check.
        QCOMPARE(r.p.ctx->settings().readInteger("WordMini", "SpeakTimes", 0), 3);
        QCOMPARE(r.p.ctx->settings().readInteger("WordMini", "JGTime", 0), 1);

        // A new interval applies at the next end of a play.
        r.mini->M_JGTimer_Add->trigger();
        r.mini->M_JGTimer_Add->trigger();
        r.endSound();
        QCOMPARE(r.mini->Timer4->interval(), 3000);
    }

    // A muted word is still played, at volume 0. Its end therefore starts the pause as usual and
    // the second play comes on time.
    void muteKeepsThePaceAndTheNextStartBringsTheSoundBack() {
        MiniRun r(QStringLiteral("[WordMini]\nSpeakTimes=2\nJGTime=1\n"));
        r.open();
        QCOMPARE(r.p.player.plays.last().volume, 100);
        r.mini->M_Mute->trigger();
        QVERIFY(r.mini->Mute);
        r.endSound();
        r.p.clock.advance(1000);
        QCOMPARE(r.plays(), 2);
        QCOMPARE(r.p.player.plays.last().volume, 0);
        // Stopping and starting again is what lifts the mute; the user does not have to untick it.
        r.mini->M_Stop->trigger();
        r.mini->M_AutoPlay->trigger();
        r.p.clock.advance(2);
        QCOMPARE(r.p.player.plays.last().volume, 100);
        QVERIFY(!r.mini->Mute);
    }

    void changingTheOrderStopsAndAppliesAtTheNextStart() {
        MiniRun r;
        r.open();
        r.mini->M_RandomOrder->trigger();
        QVERIFY(!r.p.ctx->AutoPlaying);
        QVERIFY(r.mini->RandomOrder);
        QVERIFY(r.p.ctx->settings().readBool("WordMini", "RandomOrder", false));
        // Changing the order also blanks the word, unlike a pause, which leaves it standing.
        QCOMPARE(r.word(), QString());
        r.p.clock.advance(10000);
        QCOMPARE(r.plays(), 1);
        r.mini->M_AutoPlay->trigger();
        r.p.clock.advance(2);
        QCOMPARE(r.plays(), 2);
        // The shuffled order cannot be foretold, so the words are compared as a set: none may be
        // lost and none may come from another lesson.
        QSet<QString> words;
        for (int i = 1; i <= r.mini->ABSQuery_Temp->recordCount(); ++i) {
            // Record numbers start at 1. This moves the query that the strip plays from, which
            // does no harm here because the clock no longer advances.
            r.mini->ABSQuery_Temp->setRecNo(i);
            words << r.mini->ABSQuery_Temp->fieldText("DanCi");
        }
        QCOMPARE(words, QSet<QString>({"olá", "obrigado", "bom dia", "casa"}));
    }

    void whileHiddenTimersShowAndPlayNothing() {
        MiniRun r;
        r.open();
        r.mini->hide();  // not through closing: the timers still run
        // Puts automatic playing back on and arms two timers by hand, so that the strip being
        // hidden is what keeps the count at the single play from open().
        r.p.ctx->autoPlay().start(*r.mini);
        r.mini->Timer2->start(1);
        r.mini->Timer4->start(1);
        r.p.clock.advance(2000);
        QCOMPARE(r.plays(), 1);
    }

    void thePageUnderTheMainWindowStopsAndGetsItsModeBack() {
        MiniRun r(QString(), true);
        // The page is opened and started first, so that showing the strip has a running page to
        // interrupt.
        auto* page = qobject_cast<TTextFrame01*>(r.p.openPage("TTextFrame01"));
        QVERIFY(page);
        page->sBitBtn1->click();  // the sentence page reads automatically
        QVERIFY(r.p.ctx->AutoPlaying);
        QCOMPARE(r.p.ctx->CurrentModule, Module::Sentences);
        r.open();
        QVERIFY(!page->Timer_AutoSpeak->isActive());
        // isHidden() looks at the button's own state. isVisible() would be false in any case,
        // because the main window around the page is hidden while the strip shows.
        QVERIFY(!page->sBitBtn1->isHidden());  // its stop button acted
        QCOMPARE(r.p.ctx->CurrentModule, Module::MiniWords);
        // The end of a word sound goes to the strip, not to the page.
        r.endSound();
        QVERIFY(r.p.clock.isArmed(r.mini->Timer4));
        QVERIFY(!page->Timer_AutoSpeak->isActive());
        r.mini->close();
        // The module that was current before the strip opened comes back, not some fixed default.
        QCOMPARE(r.p.ctx->CurrentModule, Module::Sentences);
    }

    void theGripDragsAndTheStripStaysOnTheScreen() {
        MiniRun r;
        r.open();
        const QRect area = r.mini->screen()->availableGeometry();
        const QPoint start = r.mini->pos();
        // The grip point is kept in screen coordinates, since the strip moves under the pointer
        // during the drag.
        const QPoint grip = r.mini->GripPanel->mapToGlobal(QPoint(5, 30));
        // The local position is worked out anew for each event from where the grip is now.
        // sendEvent() delivers at once, so the strip has already moved when the next event is
        // built.
        auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
            QMouseEvent e(type, r.mini->GripPanel->mapFromGlobal(global), global, Qt::LeftButton,
                          buttons, Qt::NoModifier);
            QApplication::sendEvent(r.mini->GripPanel, &e);
        };
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
        send(QEvent::MouseMove, grip + QPoint(40, 25), Qt::LeftButton);
        QCOMPARE(r.mini->pos(), start + QPoint(40, 25));
        QVERIFY(!r.mini->MiniForm_PopupMenu->isVisible());  // the grip does not open the menu
        // Dragged far past the bottom right corner, it comes back inside on release.
        send(QEvent::MouseMove, grip + QPoint(5000, 5000), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, grip + QPoint(5000, 5000), Qt::NoButton);
        QVERIFY(area.contains(r.mini->frameGeometry()));
        // The strip ends exactly in the corner it was dragged past, not just somewhere inside the
        // area.
        QCOMPARE(r.mini->frameGeometry().bottomRight(), area.bottomRight());

        // Left where a smaller screen no longer reaches.
        r.mini->move(area.left() - 300, area.top() - 50);
        r.mini->keepWithinScreen();
        QCOMPARE(r.mini->frameGeometry().topLeft(), area.topLeft());
    }

    void aClickOnTheStripOpensTheMenu() {
        MiniRun r;
        r.open();
        QTest::mouseClick(r.mini->LearnDisp_Label, Qt::LeftButton);
        QVERIFY(r.mini->MiniForm_PopupMenu->isVisible());
        // The handler is not called by hand here: opening the menu by a click must bring the
        // entries up to date itself.
        QVERIFY(!r.mini->M_AutoPlay->isEnabled());
        // Closed before the right click, so that the second check cannot pass on the menu left
        // open by the first.
        r.mini->MiniForm_PopupMenu->hide();
        QTest::mouseClick(r.mini->MinisPanel, Qt::RightButton, {}, QPoint(300, 10));
        QVERIFY(r.mini->MiniForm_PopupMenu->isVisible());
        r.mini->MiniForm_PopupMenu->hide();
    }

    void theHintPointsAtTheStripInTheFirstRuns() {
        MiniRun r;
        // Set before the strip opens, so that this counts as one of the early runs in which the
        // hint appears.
        r.p.ctx->study().HintSessionCount = 2;
        r.open();
        r.p.clock.advance(2000);
        QCOMPARE(r.p.dialogs.balloons.size(), 1);
        QCOMPARE(r.p.dialogs.balloons[0].text, QStringLiteral("点击这里，有选择菜单！"));
        QCOMPARE(r.p.dialogs.balloons[0].title, QStringLiteral("提示："));
        QCOMPARE(r.p.dialogs.balloons[0].timeoutMs, 5000);
        // The balloon points at five sevenths of the panel's width and a third of its height: 588
        // * 5 / 7 is 420, and 68 / 3 is about 22.7, rounded to 23.
        QCOMPARE(r.p.dialogs.balloons[0].pos,
                 r.mini->MinisPanel->mapToGlobal(QPoint(420, 23)));  // 588*5/7, 68/3
        // Only two seconds have passed since opening, so the balloon's five seconds are not over;
        // closing the strip has to take it down.
        r.mini->close();
        QVERIFY(!r.p.dialogs.balloonVisible());
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The .moc include after
// it is needed because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMiniForm)
#include "tst_miniform.moc"
