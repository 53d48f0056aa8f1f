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
    }
};

QTEST_MAIN(TestSmoke)
#include "tst_smoke.moc"
