// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program, started offscreen with a word drill open, ended by the system: a
// termination signal (a logout, a shutdown, a service manager, Ctrl+C, a closed terminal) or the
// session manager ending the session. Nobody is there to answer a question: the program saves
// the drill and the settings as a confirmed close does and exits with status 0, showing no
// message box. A small library preloaded into the program opens the drill as a learner does.
// These tests run on wall time (the real program's splash and event loop).
#include "SettingsFile.h"
#include "SqlConnection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace velaro;

namespace {

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(f.readAll())
                                                         : QString();
}

}  // namespace

class TestSessionEnd : public QObject {
    Q_OBJECT
private slots:
    void endsWithoutAskingAndKeepsTheDrill_data() {
        QTest::addColumn<int>("signalNumber");  // 0: the session manager ends the session
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("session manager") << 0;
    }

    void endsWithoutAskingAndKeepsTheDrill() {
        QFETCH(int, signalNumber);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir root(dir.path());
        QVERIFY(root.mkpath("Temp") && root.mkpath("data") && root.mkpath("drive"));
        QVERIFY(QFile::copy(VELARO_EXECUTABLE, dir.filePath("velaro")));
        const QDir fixture(VELARO_FIXTURE_DATA_DIR);
        for (const QString& name : fixture.entryList(QDir::Files))
            QVERIFY(QFile::copy(fixture.filePath(name), dir.filePath("data/" + name)));
        const QString drive = dir.filePath("drive");

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.insert("LD_PRELOAD", VELARO_DRIVE_HOOK);
        env.insert("VELARO_DRIVE_DIR", drive);
        // Under AddressSanitizer its runtime must come first; the preloaded library is checked
        // for nothing else.
        const QString asan = env.value("ASAN_OPTIONS");
        env.insert("ASAN_OPTIONS",
                   (asan.isEmpty() ? QString() : asan + ':') + "verify_asan_link_order=0");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(dir.filePath("velaro"), {});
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
        if (signalNumber) {
            QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
        } else {
            QFile request(drive + "/end-session");
            QVERIFY(request.open(QIODevice::WriteOnly));
        }
        // Generous for a loaded machine and the sanitizers; the figure is printed.
        const bool ended = program.waitForFinished(20000);
        const qint64 took = since.elapsed();
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        QVERIFY2(ended, qPrintable("still running; it showed: " + readText(drive + "/dialogs")));
        qInfo("ended %lld ms after the request", took);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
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
};

QTEST_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
