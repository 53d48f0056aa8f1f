// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program, started offscreen from a program folder of its own: the splash shows for
// about four seconds, then the main window is created (it records the run in Config.ini) and the
// program keeps running. This one test runs on wall time.
#include "SettingsFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace velaro;

class TestSmoke : public QObject {
    Q_OBJECT
private slots:
    void splashGivesWayToTheMainWindow() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkpath("Temp");
        QDir(dir.path()).mkpath("data");
        const QString exe = dir.filePath("velaro");
        QVERIFY(QFile::copy(VELARO_EXECUTABLE, exe));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer since;
        since.start();
        program.start(exe, {});
        QVERIFY(program.waitForStarted(10000));

        const QString config = dir.filePath("Config.ini");
        auto mainWindowShown = [&] {
            return SettingsFile(config).readInteger("System", "FirstPageTS", 0) == 2 &&
                   SettingsFile(config).readInteger("System", "Hint_TS", 0) == 1;
        };
        while (!mainWindowShown() && since.elapsed() < 20000 &&
               program.state() == QProcess::Running)
            QTest::qWait(50);
        const qint64 shownAfter = since.elapsed();
        QVERIFY2(mainWindowShown(), qPrintable(QString("after %1 ms").arg(shownAfter)));
        // The splash stayed up for its 4000 ms first (less a margin for the start of the process).
        QVERIFY2(shownAfter >= 3800, qPrintable(QString::number(shownAfter)));
        QTest::qWait(500);
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished(5000);
        // Without VELARO_STARTUP_TRACE no trace is written anywhere in the folder.
        QCOMPARE(QDir(dir.path()).entryList({"*trace*"}, QDir::Files), QStringList());
    }

    // With VELARO_STARTUP_TRACE the program writes each step of its start, in order, as
    // "name milliseconds-since-exec GUI-thread-CPU-milliseconds".
    void startupTraceNamesEachStepInOrder() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkpath("Temp");
        QDir(dir.path()).mkpath("data");
        const QString exe = dir.filePath("velaro");
        QVERIFY(QFile::copy(VELARO_EXECUTABLE, exe));
        const QString trace = dir.filePath("start trace.txt");  // a space in the name
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.insert("VELARO_STARTUP_TRACE", trace);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(exe, {});
        QVERIFY(program.waitForStarted(10000));

        const QStringList names = {"exec_to_main", "splash_painted", "splash_closed",
                                   "main_created", "main_painted"};
        QStringList lines;
        QElapsedTimer since;
        since.start();
        while (since.elapsed() < 20000 && program.state() == QProcess::Running) {
            QFile f(trace);
            if (f.open(QIODevice::ReadOnly | QIODevice::Text))
                lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
            if (lines.size() == names.size()) break;
            QTest::qWait(50);
        }
        program.kill();
        program.waitForFinished(5000);

        QCOMPARE(lines.size(), names.size());
        double lastWall = 0, lastCpu = 0;
        for (int i = 0; i < names.size(); ++i) {
            const QStringList f = lines[i].split(' ');
            QCOMPARE(f.size(), 3);
            QCOMPARE(f[0], names[i]);
            bool wallOk = false, cpuOk = false;
            const double wall = f[1].toDouble(&wallOk), cpu = f[2].toDouble(&cpuOk);
            QVERIFY2(wallOk && cpuOk, qPrintable(lines[i]));
            // Both clocks only go forward.
            QVERIFY2(wall >= lastWall && cpu >= lastCpu, qPrintable(lines.join(" | ")));
            lastWall = wall;
            lastCpu = cpu;
        }
    }
};

QTEST_MAIN(TestSmoke)
#include "tst_smoke.moc"
