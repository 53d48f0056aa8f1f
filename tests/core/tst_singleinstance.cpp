// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One running copy per writable folder: the lock, the request to come to the front, and a lock
// left behind by a process that died.
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <future>

#include "SingleInstance.h"

using namespace velaro;

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondStartIsRefusedAndBringsTheFirstForward() {
        QTemporaryDir dir, runtime;
        SingleInstance first(dir.path(), runtime.path());
        QVERIFY(first.claim());
        QVERIFY(first.isListening());
        QVERIFY(QFile::exists(dir.filePath(SingleInstance::kLockFileName)));
        QSignalSpy asked(&first, &SingleInstance::activationRequested);

        SingleInstance second(dir.path(), runtime.path());
        QVERIFY(!second.claim());
        // The second start blocks on its socket; the first answers from its event loop.
        auto answered =
            std::async(std::launch::async, [&] { return second.activateRunning(10000); });
        QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 1, 10000);
        QVERIFY(answered.get());
    }

    void separateFoldersRunSeparately() {
        QTemporaryDir one, two, runtime;
        SingleInstance a(one.path(), runtime.path());
        SingleInstance b(two.path(), runtime.path());
        QVERIFY(a.claim());
        QVERIFY(b.claim());
        QVERIFY(a.serverName() != b.serverName());
    }

    void nobodyAnswersWhenNothingRuns() {
        QTemporaryDir dir, runtime;
        SingleInstance lone(dir.path(), runtime.path());
        QVERIFY(!lone.activateRunning(200));
    }

    void lockOfADeadProcessIsTakenOver() {
#ifdef Q_OS_WIN
        QSKIP("needs fork(); on Windows QLockFile's own tests cover a dead owner's lock");
#else
        QTemporaryDir dir, runtime;
        const QString lockPath = dir.filePath(SingleInstance::kLockFileName);
        // A process that takes the lock and dies without letting go of it.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            auto* lock = new QLockFile(lockPath);
            ::_exit(lock->tryLock(0) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFile::exists(lockPath));

        SingleInstance next(dir.path(), runtime.path());
        // Its socket file is left behind too.
        QFile leftover(next.serverName());
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        QVERIFY(next.claim());
        QVERIFY(next.isListening());
#endif
    }

    // After a restart (and at once under Wine) a new process may get the number of the one that
    // left its lock behind: a lock in this process's own name is held by nobody.
    void lockInOurOwnNameIsTakenOver() {
        QTemporaryDir dir, runtime;
        const QString lockPath = dir.filePath(SingleInstance::kLockFileName);
        QByteArray left;
        {
            QLockFile earlier(lockPath);
            QVERIFY(earlier.tryLock(0));
            QFile f(lockPath);
            QVERIFY(f.open(QIODevice::ReadOnly));
            left = f.readAll();
        }
        QVERIFY(!QFile::exists(lockPath));
        {
            QFile f(lockPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(left);
        }
        SingleInstance next(dir.path(), runtime.path());
        QVERIFY(next.claim());
        QVERIFY(next.isListening());
    }

    void anythingButTheRequestIsIgnored() {
        QTemporaryDir dir, runtime;
        SingleInstance first(dir.path(), runtime.path());
        QVERIFY(first.claim());
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        QLocalSocket stranger;
        stranger.connectToServer(first.serverName());
        QVERIFY(stranger.waitForConnected(5000));
        stranger.write("show\n");
        QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QLocalSocket::UnconnectedState, 5000);
        QCOMPARE(asked.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
