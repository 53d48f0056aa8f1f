// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The automatic reading cycle: what the end of a sound does to the live cycle, and which cycle
// it reaches.

#include "AppTestKit.h"
#include "AutoPlay.h"

#include <QPointer>
#include <QTest>

#include <memory>

using namespace velaro;
using namespace velaro::test;

namespace {

// A cycle without a window: its counter, its timer and what it saw when it was counted down.
struct Cycle : AutoSpeakCycle {
    Cycle(Clock& clock, Module module) : module(module), timer(clock) {}
    Module autoSpeakModule() const override { return module; }
    void decrementSpeakTimes() override {
        --speakTimes;
        if (onDecrement) onDecrement();
    }
    Timer& autoSpeakTimer() override { return timer; }
    int speakTimesLeft() const override { return speakTimes; }
    void restartSpeakTimes() override {
        speakTimes = configured;
        steps << QStringLiteral("restart");
    }
    void speakItem() override { steps << QStringLiteral("speak"); }
    void nextItem() override { steps << QStringLiteral("next"); }
    // The step every cycle takes when its pause is over.
    void pauseOver() { autoSpeakStep(); }

    Module module;
    qint32 speakTimes = 3;
    qint32 configured = 3;  // SpeakTimes as the settings hold it
    Timer timer;
    std::function<void()> onDecrement;
    QStringList steps;
};

}  // namespace

class TestAutoPlay : public QObject {
    Q_OBJECT

private slots:
    // The one step of the sentence page, browse mode and the mini window when the pause after a
    // play is over: the item again while plays are left, else the next one with the count
    // restarted; a count of 0 or less plays each item once.
    void stepAfterThePause_data() {
        QTest::addColumn<int>("configured");
        QTest::addColumn<QStringList>("steps");  // over four pauses
        const QString s = QStringLiteral("speak"), n = QStringLiteral("next"),
                      r = QStringLiteral("restart");
        QTest::newRow("three plays") << 3 << QStringList{s, s, r, n, s};
        QTest::newRow("one play") << 1 << QStringList{r, n, r, n, r, n, r, n};
        QTest::newRow("0: once") << 0 << QStringList{r, n, r, n, r, n, r, n};
        QTest::newRow("-2: once") << -2 << QStringList{r, n, r, n, r, n, r, n};
    }
    void stepAfterThePause() {
        QFETCH(int, configured);
        QFETCH(QStringList, steps);
        AppFixture f;
        f.start();
        Cycle cycle(f.clock, Module::Sentences);
        cycle.configured = configured;
        cycle.speakTimes = configured;
        f.ctx->autoPlay().enterModule(Module::Sentences);
        f.ctx->autoPlay().start(cycle);
        for (int pause = 0; pause < 4; ++pause) {
            cycle.decrementSpeakTimes();  // the end of the play before the pause
            cycle.pauseOver();
        }
        QCOMPARE(cycle.steps, steps);
        // A cycle that is not live takes no step.
        f.ctx->autoPlay().stop();
        cycle.steps.clear();
        cycle.pauseOver();
        QVERIFY(cycle.steps.isEmpty());
    }

    void endOfSound_data() {
        QTest::addColumn<int>("player");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("cycleModule");
        QTest::addColumn<int>("currentModule");
        QTest::addColumn<QString>("config");
        QTest::addColumn<int>("speakTimesLeft");
        QTest::addColumn<int>("interval");  // -1: the timer is not armed
        const QString all = "[Text]\nJGTime=3\n[WordCJ]\nJGTime=2\n[WordMini]\nJGTime=4\n";
        QTest::newRow("sentence page") << 2 << true << 9 << 9 << all << 2 << 3000;
        QTest::newRow("word page") << 2 << true << 1 << 1 << all << 2 << 2000;
        QTest::newRow("mini window") << 2 << true << 8 << 8 << all << 2 << 4000;
        QTest::newRow("interval missing") << 2 << true << 9 << 9 << "" << 2 << 1000;
        QTest::newRow("interval not a number") << 2 << true << 9 << 9 << "[Text]\nJGTime=abc\n"
                                               << 2 << 1000;
        QTest::newRow("no pause in the mini window")
            << 2 << true << 8 << 8 << "[WordMini]\nJGTime=0\n"
            << 2 << 0;
        QTest::newRow("a page's pause is a second at least")
            << 2 << true << 1 << 1 << "[WordCJ]\nJGTime=0\n"
            << 2 << 1000;
        QTest::newRow("and nine at most") << 2 << true << 9 << 9 << "[Text]\nJGTime=12\n"
                                          << 2 << 9000;
        QTest::newRow("prompt sound ignored") << 3 << true << 9 << 9 << all << 3 << -1;
        QTest::newRow("player 1 ignored") << 1 << true << 9 << 9 << all << 3 << -1;
        QTest::newRow("not started") << 2 << false << 9 << 9 << all << 3 << -1;
        QTest::newRow("another module live") << 2 << true << 9 << 2 << all << 3 << -1;
        QTest::newRow("no module") << 2 << true << 9 << 0 << all << 3 << -1;
        QTest::newRow("mini cycle, page mode") << 2 << true << 8 << 9 << all << 3 << -1;
        QTest::newRow("a mode without a pause") << 2 << true << 2 << 2 << all << 3 << -1;
    }
    void endOfSound() {
        QFETCH(int, player);
        QFETCH(bool, started);
        QFETCH(int, cycleModule);
        QFETCH(int, currentModule);
        QFETCH(QString, config);
        AppFixture f(false);
        f.writeConfig(config);
        f.createWindows();
        Cycle cycle(f.clock, Module(cycleModule));
        AutoPlay& autoPlay = f.ctx->autoPlay();
        autoPlay.enterModule(Module(currentModule));
        if (started) autoPlay.start(cycle);
        QCOMPARE(bool(f.ctx->AutoPlaying), started);
        f.player.finishSound(Player(player));
        QTEST(int(cycle.speakTimes), "speakTimesLeft");
        QFETCH(int, interval);
        QCOMPARE(f.clock.isArmed(&cycle.timer), interval >= 0);
        if (interval >= 0) {
            QCOMPARE(cycle.timer.interval(), interval);
            QCOMPARE(f.clock.dueTime(&cycle.timer), f.clock.tickCount() + interval);
        }
    }

    // The interval is read before the counter goes down, and the timer starts after it.
    void readThenDecrementThenStart() {
        AppFixture f(false);
        f.writeConfig("[Text]\nJGTime=3\n");
        f.createWindows();
        Cycle cycle(f.clock, Module::Sentences);
        bool armedAtDecrement = true;
        cycle.onDecrement = [&] {
            armedAtDecrement = f.clock.isArmed(&cycle.timer);
            f.ctx->settings().writeString("Text", "JGTime", "9");
        };
        f.ctx->autoPlay().enterModule(Module::Sentences);
        f.ctx->autoPlay().start(cycle);
        f.player.finishSound(Player::Reading);
        QVERIFY(!armedAtDecrement);
        QCOMPARE(cycle.timer.interval(), 3000);
        QVERIFY(f.clock.isArmed(&cycle.timer));
    }

    void theIntervalIsReadAtEachEnd() {
        AppFixture f(false);
        f.createWindows();
        Cycle cycle(f.clock, Module::Sentences);
        f.ctx->autoPlay().enterModule(Module::Sentences);
        f.ctx->autoPlay().start(cycle);
        f.player.finishSound(Player::Reading);
        QCOMPARE(cycle.timer.interval(), 1000);
        f.ctx->settings().writeString("Text", "JGTime", "5");
        f.player.finishSound(Player::Reading);
        QCOMPARE(cycle.timer.interval(), 5000);
        QCOMPARE(cycle.speakTimes, 1);
    }

    void stopAndStartAgain() {
        AppFixture f(false);
        f.createWindows();
        Cycle cycle(f.clock, Module::Sentences);
        AutoPlay& autoPlay = f.ctx->autoPlay();
        autoPlay.enterModule(Module::Sentences);
        autoPlay.start(cycle);
        autoPlay.stop();
        QVERIFY(!f.ctx->AutoPlaying);
        QCOMPARE(autoPlay.liveCycle(), nullptr);
        f.player.finishSound(Player::Reading);
        QCOMPARE(cycle.speakTimes, 3);
        autoPlay.start(cycle);
        f.player.finishSound(Player::Reading);
        QCOMPARE(cycle.speakTimes, 2);
    }

    // The end of a sound reaches the cycle that started last, never the one it replaced.
    void aNewCycleReplacesTheLiveOne() {
        AppFixture f(false);
        f.createWindows();
        Cycle page(f.clock, Module::Sentences);
        Cycle mini(f.clock, Module::MiniWords);
        AutoPlay& autoPlay = f.ctx->autoPlay();
        autoPlay.enterModule(Module::Sentences);
        autoPlay.start(page);
        autoPlay.enterModule(Module::MiniWords);
        autoPlay.start(mini);
        f.player.finishSound(Player::Reading);
        QCOMPARE(mini.speakTimes, 2);
        QCOMPARE(page.speakTimes, 3);
        // Given its mode back, the page still hears nothing until it starts again.
        autoPlay.enterModule(Module::Sentences);
        f.player.finishSound(Player::Reading);
        QCOMPARE(page.speakTimes, 3);
        QVERIFY(!f.clock.isArmed(&page.timer));
    }

    // A cycle whose window goes while it reads: the end of the sound still on its way reaches
    // nothing, and the flag no longer says that something reads.
    void aCycleDestroyedWhileLive() {
        AppFixture f(false);
        f.createWindows();
        auto cycle = std::make_unique<Cycle>(f.clock, Module::Sentences);
        f.ctx->autoPlay().enterModule(Module::Sentences);
        f.ctx->autoPlay().start(*cycle);
        cycle.reset();
        QVERIFY(!f.ctx->AutoPlaying);
        QCOMPARE(f.ctx->autoPlay().liveCycle(), nullptr);
        f.player.finishSound(
            Player::Reading);  // under ASan a call into the freed cycle would be reported
    }

    // A page whose teardown leaves player 2 alone is replaced while its cycle reads; the next
    // page enters the same mode but has not started reading. The end of the old sound must not
    // count down the new page or start its pause.
    void theEndOfAnOldSoundAfterThePageChanged() {
        AppFixture f;
        f.registerPage("TTextFrame01", {.speakTimes = 3});
        f.registerPage("TVoiceRepeatFrame", {.speakTimes = 3});
        f.writeConfig("[Text]\nJGTime=2\n");
        f.start();
        f.main().openStudyPage("TVoiceRepeatFrame");
        QPointer<ProbePage> first = f.page();
        f.ctx->autoPlay().enterModule(Module::Sentences);
        f.ctx->autoPlay().start(*first);
        f.main().openStudyPage("TTextFrame01");
        QVERIFY(!first);
        ProbePage* second = f.page();
        f.ctx->autoPlay().enterModule(Module::Sentences);
        f.player.finishSound(Player::Reading);
        QCOMPARE(second->SpeakTimes, 3);
        QVERIFY(!f.clock.isArmed(&second->Timer_AutoSpeak));
        QVERIFY(!f.ctx->AutoPlaying);
    }

    // The teardown of a page: mode 0, nothing reading, whatever the page did.
    void theTeardownEndsTheCycle() {
        AppFixture f;
        ProbePage::Setup setup;
        setup.steps = {.player2 = true, .sweepTemp = true};
        f.registerPage("TTextFrame01", setup);
        f.start();
        f.main().openStudyPage("TTextFrame01");
        ProbePage* page = f.page();
        f.ctx->autoPlay().enterModule(Module::Sentences);
        f.ctx->autoPlay().start(*page);
        f.main().FirstPage_SpeedButtonClick();
        QVERIFY(!f.page());
        QVERIFY(!f.ctx->AutoPlaying);
        QCOMPARE(Module(f.ctx->CurrentModule), Module::None);
        QCOMPARE(f.ctx->autoPlay().liveCycle(), nullptr);
    }
};

QTEST_MAIN(TestAutoPlay)
#include "tst_autoplay.moc"
