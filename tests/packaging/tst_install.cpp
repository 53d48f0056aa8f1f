// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed program: `cmake --install` into a temporary prefix made read-only, then the real
// executable started offscreen through <prefix>/bin/velaro with the learner's folders pointed at
// temporary ones. Runs on wall time: each start shows the 4 s splash before the main window.
#include "SettingsFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace velaro;

namespace {

// Every entry below a folder with what a write would change.
QStringList snapshot(const QString& root) {
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(info.filePath().mid(root.size()))
                     .arg(info.isSymLink() ? -1 : info.size())
                     .arg(info.lastModified().toMSecsSinceEpoch())
                     .arg(int(info.permissions()), 0, 16);
    }
    lines.sort();
    return lines;
}

// A learner: a home with its own data and runtime folders.
struct Learner {
    QTemporaryDir home;
    QString dataDir() const { return home.filePath(".local/share/Ortavo/Velaro"); }
    QString config() const { return dataDir() + "/Config.ini"; }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        return env;
    }
    Learner() {
        QDir(home.path()).mkpath("run");
        QFile::setPermissions(home.filePath("run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The main window has been created (Hint_TS counts the runs up to 3) and shown (FirstPageTS
    // counts from 1 up to 3) as often as asked.
    bool mainWindowShown(int hintRuns, int firstPageRuns) const {
        const SettingsFile settings(config());
        return settings.readInteger("System", "Hint_TS", 0) >= hintRuns &&
               settings.readInteger("System", "FirstPageTS", 1) >= 1 + firstPageRuns;
    }
};

// A started program that never outlives its test, whatever the test's outcome.
class Program : public QProcess {
public:
    ~Program() override {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished(10000);
        }
    }
};

}  // namespace

class TestInstall : public QObject {
    Q_OBJECT
    QTemporaryDir root_;
    QString prefix_;
    QString launcher_;
    QStringList installed_;

    std::unique_ptr<Program> start(const Learner& learner) {
        auto p = std::make_unique<Program>();
        p->setProcessEnvironment(learner.environment());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setWorkingDirectory(learner.home.path());
        p->start(launcher_, {});
        p->waitForStarted(10000);
        return p;
    }
    static bool waitUntil(const std::function<bool()>& done, QProcess& running) {
        QElapsedTimer since;
        since.start();
        while (!done() && since.elapsed() < 60000 && running.state() != QProcess::NotRunning)
            QTest::qWait(50);
        return done();
    }
    static void stop(QProcess& p) {
        p.kill();
        p.waitForFinished(10000);
    }

private slots:
    void initTestCase() {
        QVERIFY(root_.isValid());
        prefix_ = root_.filePath("usr");
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(VELARO_CMAKE_COMMAND, {"--install", VELARO_BINARY_DIR, "--prefix", prefix_});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
        launcher_ = prefix_ + "/bin/velaro";
        QVERIFY(QFileInfo(launcher_).isSymLink());
        QVERIFY(QFileInfo(launcher_).isExecutable());
        const QString programDir = prefix_ + "/lib/velaro";
        for (const char* file : {"velaro.installed", "Help/Main.htm",
                                 "share/applications/com.ortavo.Velaro.desktop"}) {
            const QString path =
                QString(file).startsWith("share/") ? prefix_ + "/" + file : programDir + "/" + file;
            QVERIFY2(QFile::exists(path), qPrintable(path));
        }
        // Nothing a run of the build wrote comes along.
        QVERIFY(!QFile::exists(programDir + "/Temp"));
        QVERIFY(!QFile::exists(programDir + "/Config.ini"));
        QVERIFY(!QFile::exists(programDir + "/data/TempDB.dat"));
        // Read-only as a package manager leaves it (root, who runs the tests here, could write
        // anyway: the program must not).
        QProcess::execute("chmod", {"-R", "a-w", prefix_});
        installed_ = snapshot(prefix_);
    }

    void cleanupTestCase() { QProcess::execute("chmod", {"-R", "u+w", root_.path()}); }

    void runsFromThePrefixAndWritesOnlyToTheLearnersFolder() {
        Learner learner;
        auto program = start(learner);
        QVERIFY(program->waitForStarted(10000));
        QVERIFY2(waitUntil([&] { return learner.mainWindowShown(1, 1); }, *program),
                 "the main window did not show");
        // The settings of the first run, and the scratch and progress folders, are the learner's.
        QVERIFY(QFileInfo(learner.dataDir() + "/Temp").isDir());
        QVERIFY(QFileInfo(learner.dataDir() + "/data").isDir());
        QCOMPARE(program->state(), QProcess::Running);
        stop(*program);
        QCOMPARE(snapshot(prefix_), installed_);
    }

    void twoLearnersKeepTheirOwnSettings() {
        Learner ana, bo;
        QVERIFY(QDir().mkpath(bo.dataDir()));
        QVERIFY(SettingsFile(bo.config()).writeInteger("System", "Hint_TS", 2));
        auto first = start(ana);
        auto second = start(bo);
        QVERIFY(waitUntil([&] { return ana.mainWindowShown(1, 1); }, *first));
        QVERIFY(waitUntil([&] { return bo.mainWindowShown(3, 1); }, *second));
        // Both run: one copy per learner, not one per machine.
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(second->state(), QProcess::Running);
        QCOMPARE(SettingsFile(ana.config()).readInteger("System", "Hint_TS", 0), 1);
        stop(*first);
        stop(*second);
        QCOMPARE(snapshot(prefix_), installed_);
    }

    void secondStartWakesTheFirstAndEnds() {
        Learner learner;
        auto first = start(learner);
        QVERIFY(waitUntil([&] { return learner.mainWindowShown(1, 1); }, *first));

        QElapsedTimer since;
        since.start();
        auto second = start(learner);
        QVERIFY(second->waitForFinished(30000));
        qInfo("the second start ended after %lld ms", since.elapsed());
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);
        // The second start did not get as far as the main window.
        QCOMPARE(SettingsFile(learner.config()).readInteger("System", "Hint_TS", 0), 1);
        stop(*first);
    }

    void lockOfAKilledCopyIsTakenOver() {
        Learner learner;
        auto killed = start(learner);
        QVERIFY(waitUntil([&] { return learner.mainWindowShown(1, 1); }, *killed));
        stop(*killed);  // SIGKILL: the lock file and the socket stay behind
        QVERIFY(QFile::exists(learner.dataDir() + "/velaro.lock"));

        auto next = start(learner);
        QVERIFY2(waitUntil([&] { return learner.mainWindowShown(2, 2); }, *next),
                 "the next start did not take the lock over");
        // And it answers the starts after it.
        auto another = start(learner);
        QVERIFY(another->waitForFinished(30000));
        QCOMPARE(another->exitCode(), 0);
        QCOMPARE(next->state(), QProcess::Running);
        stop(*next);
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
