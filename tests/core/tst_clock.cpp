// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QSignalSpy>
#include <QTest>

#include "ManualClock.h"

using namespace velaro;

// Tests Timer against a ManualClock, whose time the tests move by hand with advance or fireNext,
// so that due moments and firing order can be compared exactly and without waiting. Handlers note
// tickCount while they run, which shows the time the clock had reached at that firing. The last
// test uses a SystemClock and real time instead. Every test declares its clock before its timers,
// so the timers are destroyed first.
class TestClock : public QObject {
    Q_OBJECT
private slots:
    void repeatingTimerFiresEveryInterval() {
        ManualClock clock;
        Timer t(clock);
        QList<qint64> at;
        connect(&t, &Timer::timeout, [&] { at << clock.tickCount(); });
        t.start(1000);
        // advance returns the number of firings: 1000, 2000 and 3000 lie within 3500, the next
        // would be at 4000.
        QCOMPARE(clock.advance(3500), 3);
        QCOMPARE(at, (QList<qint64>{1000, 2000, 3000}));
        QCOMPARE(clock.tickCount(), 3500);
    }

    void handlerThatStopsFiresOnce() {
        ManualClock clock;
        Timer t(clock);
        int n = 0;
        connect(&t, &Timer::timeout, [&] {
            // Without the stop, an interval of 1 would fire a hundred times in the advance below.
            t.stop();
            ++n;
        });
        t.start(1);
        clock.advance(100);
        QCOMPARE(n, 1);
        QVERIFY(!clock.isArmed(&t));
    }

    void timersFireInDueOrderAndRestartFromNow() {
        ManualClock clock;
        Timer a(clock), b(clock);
        QStringList order;
        connect(&a, &Timer::timeout, [&] {
            a.stop();
            order << QStringLiteral("a@%1").arg(clock.tickCount());
            b.start(300);  // re-armed from the moment a fired
        });
        connect(&b, &Timer::timeout, [&] {
            b.stop();
            order << QStringLiteral("b@%1").arg(clock.tickCount());
        });
        // b is started first and due at 250, but a is due at 200 and moves b to 200 + 300 = 500.
        b.start(250);
        a.start(200);
        clock.advance(1000);
        QCOMPARE(order, (QStringList{"a@200", "b@500"}));
    }

    void restartingResetsDueTime() {
        ManualClock clock;
        Timer t(clock);
        QSignalSpy spy(&t, &Timer::timeout);
        t.start(1000);
        clock.advance(900);
        // The restart at 900 moves the due moment from 1000 to 1900. The clock then stands at 1800
        // without a firing, and the last 100 reach 1900 exactly, which counts as due.
        t.start(1000);
        clock.advance(900);
        QCOMPARE(spy.count(), 0);
        clock.advance(100);
        QCOMPARE(spy.count(), 1);
    }

    void destroyedTimerIsForgotten() {
        ManualClock clock;
        {
            Timer t(clock);
            t.start(10);
        }
        QCOMPARE(clock.armedCount(), 0);
        QCOMPARE(clock.advance(100), 0);
    }

    void fireNextJumpsToTheDueMoment() {
        ManualClock clock(5000);
        Timer t(clock);
        t.start(4000);
        QSignalSpy spy(&t, &Timer::timeout);
        QVERIFY(clock.fireNext());
        QCOMPARE(clock.tickCount(), 9000);
        QCOMPARE(spy.count(), 1);
        // The timer repeats, so it must be stopped before fireNext can find nothing armed and
        // return false.
        t.stop();
        QVERIFY(!clock.fireNext());
    }

    void systemClockTimerFires() {
        SystemClock clock;
        Timer t(clock);
        QSignalSpy spy(&t, &Timer::timeout);
        const qint64 before = clock.tickCount();
        t.start(20);
        QVERIFY(spy.wait(1000));
        t.stop();
        // The tick count runs with the timer (a coarse timer may fire up to 5 % early).
        QVERIFY(clock.tickCount() - before >= 19);
    }
};

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
