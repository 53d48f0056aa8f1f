// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A termination signal reaches the event loop as a request, and the program quits there (so the
// open page is destroyed and its drill saved the normal way) instead of dying in the handler.
#include "TerminationWatch.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

using namespace velaro;

class TestTermination : public QObject {
    Q_OBJECT
private slots:
    void signalsArriveOnTheEventLoop_data() {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalsArriveOnTheEventLoop() {
        QFETCH(int, number);
        TerminationWatch watch;
        QVERIFY(watch.isActive());
        QSignalSpy requested(&watch, &TerminationWatch::terminationRequested);
        ::raise(number);               // the process survives it
        QVERIFY(requested.isEmpty());  // nothing runs inside the handler
        QVERIFY(requested.wait(5000));
        QCOMPARE(requested.first().first().toInt(), number);
    }
};

QTEST_MAIN(TestTermination)
#include "tst_termination.moc"
