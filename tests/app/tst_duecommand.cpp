// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// `velaro --due` run as the real program against a review log written here: the number of words
// due at a given day (most overdue first does not matter for a count, the daily limit does),
// words the course no longer has, no window and no one-instance lock; `--help` and bad input.
#include "ContentKeys.h"
#include "ReviewLog.h"
#include "SingleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace velaro;

namespace {

QString fixtureDataDir() {
    return QStringLiteral(VELARO_BINARY_DIR "/fixture-app/data");
}

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

}  // namespace

class TestDueCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString exe;

    Run run(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display at all: the command must not need one.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // The learner lives in China.
        env.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Shanghai"));
        p.setProcessEnvironment(env);
        p.start(exe, args);
        if (!p.waitForFinished(20000)) return {};
        // The console ends Windows lines with CR LF.
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).replace("\r\n", "\n"),
                QString::fromUtf8(p.readAllStandardError())};
    }

    void writeConfig(const QString& text) {
        QFile f(dir.filePath(QStringLiteral("Config.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        exe = dir.filePath(QStringLiteral("velaro"));
        QVERIFY(QFile::copy(VELARO_EXECUTABLE, exe));
        const QDir data(fixtureDataDir());
        for (const QString& name : data.entryList(QDir::Files))
            QVERIFY(QFile::copy(data.filePath(name), dir.filePath("data/" + name)));

        // 2026-01-01 at 20:00 in China.
        const qint64 t = QDateTime(QDate(2026, 1, 1), QTime(20, 0), QTimeZone("Asia/Shanghai"))
                             .toSecsSinceEpoch();
        ReviewLog log(dir.filePath(ReviewLog::relativePath()));
        QVERIFY(log.append({QStringLiteral("casa"), 1, t, Grade::Again, "recall"}));   // due Jan 2
        QVERIFY(log.append({QStringLiteral("pão"), 4, t, Grade::Good, "dictation"}));  // due Jan 3
        QVERIFY(log.append({QStringLiteral("água"), 4, t, Grade::Easy, "recall"}));    // due Jan 9
        // A word a later edition of the course dropped: its history stays, it is never due.
        QVERIFY(log.append({QStringLiteral("removida"), 4, t - 86400, Grade::Again, "recall"}));
    }

    void dueOnADay_data() {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("printed");
        const QString none;
        QTest::newRow("the day of the reviews")
            << none << QStringList{"--due", "--at", "2026-01-01"} << "0\n";
        // The local day, from its rollover hour: the word answered wrong the evening before.
        QTest::newRow("next day") << none << QStringList{"--due", "--at", "2026-01-02"} << "1\n";
        QTest::newRow("two") << none << QStringList{"--due", "--at=2026-01-03"} << "2\n";
        QTest::newRow("one overdue") << none << QStringList{"--due", "--at", "2026-01-04"} << "2\n";
        QTest::newRow("all three") << none << QStringList{"--at", "2026-01-10", "--due"} << "3\n";
        QTest::newRow("now") << none << QStringList{"--due"} << "3\n";
        QTest::newRow("daily limit") << "[Review]\nDailyLimit=2\n"
                                     << QStringList{"--due", "--at", "2026-01-10"} << "2\n";
    }
    void dueOnADay() {
        QFETCH(QString, config);
        QFETCH(QStringList, args);
        QFETCH(QString, printed);
        writeConfig(config);
        const Run r = run(args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, printed);
    }

    // A running copy holds the one-instance lock; the count is still printed, and no window
    // of the running copy is woken.
    void answersBesideARunningCopy() {
        writeConfig(QString());
        SingleInstance running(dir.path());
        QVERIFY(running.claim());
        int woken = 0;
        connect(&running, &SingleInstance::activationRequested, this, [&] { ++woken; });
        const Run r = run({"--due", "--at", "2026-01-10"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("3\n"));
        QTest::qWait(100);
        QCOMPARE(woken, 0);
    }

    void help() {
        const Run r = run({"--help"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains(QStringLiteral("--due")));
        QVERIFY(r.out.contains(QStringLiteral("--at YYYY-MM-DD")));
    }

    void badInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("told");
        QTest::newRow("bad date") << QStringList{"--due", "--at", "2026-13-40"} << "YYYY-MM-DD";
        QTest::newRow("unknown option") << QStringList{"--due", "--soon"} << "--soon";
        QTest::newRow("--at alone") << QStringList{"--at", "2026-01-10"} << "--due";
    }
    void badInput() {
        QFETCH(QStringList, args);
        QFETCH(QString, told);
        const Run r = run(args);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(told), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestDueCommand)
#include "tst_duecommand.moc"
