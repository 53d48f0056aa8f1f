// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program, started with a word drill open, ended by the system. On Linux (offscreen): a
// termination signal (a logout, a shutdown, a service manager, Ctrl+C, a closed terminal) or the
// session manager ending the session. On Windows (its own platform, so that it has real windows):
// the end-of-session messages a logoff or a shutdown sends every top-level window, after which
// the system ends the process. Nobody is there to answer a question: the program saves the drill
// and the settings as a confirmed close does and ends, showing no message box. A small library
// loaded into the program opens the drill as a learner does. These tests run on wall time (the
// real program's splash and event loop).
#include "SettingsFile.h"
#include "SqlConnection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace velaro;

namespace {

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(f.readAll())
                                                         : QString();
}

#ifdef Q_OS_WIN
const QString kProgramName = QStringLiteral("velaro.exe");

// The visible top-level windows of a process, as the system finds them to end the session.
QList<HWND> windowsOf(qint64 processId) {
    struct Search {
        DWORD pid;
        QList<HWND> found;
    } search{DWORD(processId), {}};
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == s->pid && ::IsWindowVisible(window)) s->found << window;
            return TRUE;
        },
        LPARAM(&search));
    return search.found;
}

// What a logoff or a shutdown does to a program: every top-level window is asked whether the
// session may end, then told that it ends; once the answers are in, the system ends the process
// (it may run no further than its handling of these messages). Returns false when a window
// refused or did not answer within the system's five seconds.
bool endSessionAsWindowsDoes(QProcess& program, LPARAM reason) {
    const QList<HWND> windows = windowsOf(program.processId());
    if (windows.isEmpty()) return false;
    for (HWND window : windows) {
        DWORD_PTR answer = 0;
        if (!::SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, reason, SMTO_ABORTIFHUNG, 5000,
                                   &answer) ||
            !answer)
            return false;
    }
    for (HWND window : windows) {
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, reason, SMTO_ABORTIFHUNG, 5000, &answer);
    }
    return true;
}
#else
const QString kProgramName = QStringLiteral("velaro");
#endif

}  // namespace

class TestSessionEnd : public QObject {
    Q_OBJECT
private slots:
    void endsWithoutAskingAndKeepsTheDrill_data() {
#ifdef Q_OS_WIN
        QTest::addColumn<int>("reason");  // the end-of-session messages' lParam
        // Whether the process is ended the moment its windows have answered, as the system may
        // do: all is saved by then. Otherwise it ends by itself.
        QTest::addColumn<bool>("endedByTheSystem");
        QTest::newRow("logoff") << int(ENDSESSION_LOGOFF) << false;
        QTest::newRow("shutdown") << 0 << false;
        QTest::newRow("logoff, ended at once") << int(ENDSESSION_LOGOFF) << true;
#else
        QTest::addColumn<int>("signalNumber");  // 0: the session manager ends the session
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("session manager") << 0;
#endif
    }

    void endsWithoutAskingAndKeepsTheDrill() {
#ifdef Q_OS_WIN
        QFETCH(int, reason);
        QFETCH(bool, endedByTheSystem);
#else
        QFETCH(int, signalNumber);
#endif
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir root(dir.path());
        QVERIFY(root.mkpath("Temp") && root.mkpath("data") && root.mkpath("drive"));
        const QString exe = dir.filePath(kProgramName);
        QVERIFY(QFile::copy(VELARO_EXECUTABLE, exe));
        const QDir fixture(VELARO_FIXTURE_DATA_DIR);
        for (const QString& name : fixture.entryList(QDir::Files))
            QVERIFY(QFile::copy(fixture.filePath(name), dir.filePath("data/" + name)));
        const QString drive = dir.filePath("drive");

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.insert("VELARO_DRIVE_DIR", drive);
#ifdef Q_OS_WIN
        // The end-of-session messages go to real windows (the test runs in an X server).
        env.insert("QT_QPA_PLATFORM", "windows");
        env.insert("QT_PLUGIN_PATH", VELARO_DRIVE_PLUGIN_DIR);
        env.insert("QT_QPA_GENERIC_PLUGINS", "velarodrive");
#else
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LD_PRELOAD", VELARO_DRIVE_HOOK);
#endif
        // Under AddressSanitizer its runtime must come first; the preloaded library is checked
        // for nothing else.
        const QString asan = env.value("ASAN_OPTIONS");
        env.insert("ASAN_OPTIONS",
                   (asan.isEmpty() ? QString() : asan + ':') + "verify_asan_link_order=0");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(exe, {});
        QVERIFY(program.waitForStarted(10000));

        QElapsedTimer since;
        since.start();
        const QString state = drive + "/state";
        while (!QFile::exists(state) && since.elapsed() < 60000 &&
               program.state() == QProcess::Running)
            QTest::qWait(50);
        QVERIFY2(QFile::exists(state), "the review drill did not open");
        QVERIFY2(!QFile::exists(drive + "/dialogs"), qPrintable(readText(drive + "/dialogs")));

        since.restart();
#ifdef Q_OS_WIN
        QVERIFY2(
            endSessionAsWindowsDoes(program, LPARAM(reason)),
            qPrintable("the session end was refused; it showed: " + readText(drive + "/dialogs")));
        if (endedByTheSystem) program.kill();  // TerminateProcess
        const bool ended = program.waitForFinished(20000);
#else
        if (signalNumber) {
            QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
        } else {
            QFile request(drive + "/end-session");
            QVERIFY(request.open(QIODevice::WriteOnly));
        }
        // Generous for a loaded machine and the sanitizers; the figure is printed.
        const bool ended = program.waitForFinished(20000);
#endif
        const qint64 took = since.elapsed();
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        QVERIFY2(ended, qPrintable("still running; it showed: " + readText(drive + "/dialogs")));
        qInfo("ended %lld ms after the request", took);
#ifdef Q_OS_WIN
        if (!endedByTheSystem)
#endif
        {
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 0);
        }
        QVERIFY2(!QFile::exists(drive + "/dialogs"), qPrintable(readText(drive + "/dialogs")));

        // The drill's progress, as a confirmed close saves it.
        SettingsFile config(dir.filePath("Config.ini"));
        QCOMPARE(config.readInteger("WordFX", "UnfinishedWZ", 0), 1);
        QCOMPARE(config.readInteger("WordFX", "FinishProgress", 0), 1);
        const int left = config.readInteger("WordFX", "ResidualRecordCount", 0);
        QVERIFY(left > 0);
        QCOMPARE(config.readInteger("System", "MyFormState", -1), 0);
        auto progress = SqlConnection::openFile(dir.filePath("data/TempDB.dat"), {},
                                                SqlConnection::Mode::ReadOnly);
        SqlStatement count = progress->prepare("select count(*) from UnFinishedWord2");
        QVERIFY(count.step());
        QCOMPARE(count.column(0).toInt(), left);
    }

#ifndef Q_OS_WIN
    // A signal while the splash shows ends the start: no main window comes up after it.
    void signalDuringTheSplashEndsTheStart() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkpath("Temp");
        QDir(dir.path()).mkpath("data");
        QVERIFY(QFile::copy(VELARO_EXECUTABLE, dir.filePath("velaro")));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        // The program's own start trace says when the splash is up.
        const QString trace = dir.filePath("trace.txt");
        env.insert("VELARO_STARTUP_TRACE", trace);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(dir.filePath("velaro"), {});
        QVERIFY(program.waitForStarted(10000));
        QElapsedTimer since;
        since.start();
        while (!readText(trace).contains("splash_painted") && since.elapsed() < 20000)
            QTest::qWait(20);
        QVERIFY(readText(trace).contains("splash_painted"));
        QVERIFY(!readText(trace).contains("main_created"));
        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
        const bool ended = program.waitForFinished(20000);
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        QVERIFY(ended);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // The main window never came.
        QVERIFY2(!readText(trace).contains("main_created"), qPrintable(readText(trace)));
    }
#endif
};

QTEST_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
