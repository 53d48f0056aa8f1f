// Kills a process that is saving at random moments, hundreds of times, and checks after each
// kill that the saved file is exactly the state before or after a write: never cut short, never
// a mixture, never gone, and still readable by the program.

#include "SettingsChurn.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

using namespace velaro;

namespace {

// One kind of file that the program saves, as the kill test needs it: how the helper is told to
// write it, what it looks like before the first kill, and how a file found after a kill is judged.
class KilledWriter {
public:
    virtual ~KilledWriter() = default;
    virtual QString name() const = 0;  // the helper's first argument
    virtual void prepare(const QString& folder) = 0;
    // After a kill: true when the folder holds a complete state no older than the one before;
    // *advanced tells whether a write completed since the previous check.
    virtual bool check(const QString& folder, bool* advanced, QString* why) = 0;
    // Names of files the writer may leave beside its own when killed mid-write.
    virtual QStringList scratchPatterns() const = 0;
};

const QByteArray kInitialConfig =
    "; written by hand\r\n[System]\r\nSkinColor=3\r\nTempo=-20\r\n\r\n[WordCJ]\r\n"
    "Lesson=Velaro第3课\r\nFinishProgress=1\r\n\r\n[Text]\r\nLoop=1\r\n";

QByteArray readAll(const QString& path, bool* ok = nullptr) {
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok) *ok = opened;
    return opened ? f.readAll() : QByteArray();
}

// Config.ini. A model file receives the same writes, so the state after n writes is known byte
// for byte.
class SettingsWriter : public KilledWriter {
public:
    QString name() const override { return QStringLiteral("settings"); }

    void prepare(const QString& folder) override {
        for (const QString& path : {configIn(folder), modelPath()}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(kInitialConfig);
        }
        modelWrites_ = 0;
    }

    bool check(const QString& folder, bool* advanced, QString* why) override {
        bool readable = false;
        const QByteArray bytes = readAll(configIn(folder), &readable);
        if (!readable) {
            *why = QStringLiteral("Config.ini is gone");
            return false;
        }
        SettingsFile settings(configIn(folder));
        const qint64 found = churn::lastWrite(settings);
        if (found < modelWrites_) {
            *why = QStringLiteral("Config.ini went back from write %1 to %2")
                       .arg(modelWrites_)
                       .arg(found);
            return false;
        }
        *advanced = found > modelWrites_;
        SettingsFile model(modelPath());
        while (modelWrites_ < found) churn::applyWrite(model, ++modelWrites_);
        if (bytes != readAll(modelPath())) {
            *why =
                QStringLiteral("Config.ini is not the file after write %1 (%2 bytes, expected %3)")
                    .arg(found)
                    .arg(bytes.size())
                    .arg(readAll(modelPath()).size());
            return false;
        }
        // The entries untouched by the writes are all there.
        if (settings.readInteger(QStringLiteral("System"), QStringLiteral("SkinColor"), -1) != 3 ||
            settings.readInteger(QStringLiteral("Text"), QStringLiteral("Loop"), -1) != 1) {
            *why = QStringLiteral("an entry no write touched was lost");
            return false;
        }
        return true;
    }

    QStringList scratchPatterns() const override { return {QStringLiteral(".Config.ini.tmp-*")}; }

private:
    static QString configIn(const QString& folder) {
        return QDir(folder).filePath(QStringLiteral("Config.ini"));
    }
    QString modelPath() const { return modelDir_.filePath(QStringLiteral("Config.ini")); }

    QTemporaryDir modelDir_;
    qint64 modelWrites_ = 0;
};

std::unique_ptr<KilledWriter> makeWriter(const QString& name) {
    if (name == QLatin1String("settings")) return std::make_unique<SettingsWriter>();
    return nullptr;
}

}  // namespace

class TestKillDuringWrite : public QObject {
    Q_OBJECT
private slots:
    void killedWriterLeavesOldOrNewState_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("tries");
        QTest::newRow("Config.ini") << QStringLiteral("settings") << 300;
    }
    void killedWriterLeavesOldOrNewState() {
        QFETCH(QString, writer);
        QFETCH(int, tries);
        std::unique_ptr<KilledWriter> target = makeWriter(writer);
        QVERIFY(target);
        QTemporaryDir folder;
        target->prepare(folder.path());
        if (QTest::currentTestFailed()) return;

        // Fixed seed: a failure comes back on the next run with the same kill points.
        QRandomGenerator random(20);
        int unchanged = 0, advanced = 0;
        for (int i = 0; i < tries; ++i) {
            QProcess child;
            child.setProgram(QStringLiteral(VELARO_KILL_WRITER));
            child.setArguments({writer, folder.path()});
            child.start();
            QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
            QVERIFY2(child.waitForReadyRead(10000), "the writer did not start writing");
            QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));
            // Kill points spread over whole writes: read, temporary file, sync, rename.
            ::usleep(random.bounded(25000u));
            QCOMPARE(child.state(), QProcess::Running);  // the writer must not have failed
            child.kill();                                // SIGKILL
            QVERIFY(child.waitForFinished(10000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);

            bool moved = false;
            QString why;
            QVERIFY2(target->check(folder.path(), &moved, &why),
                     qPrintable(QStringLiteral("try %1: %2").arg(i + 1).arg(why)));
            (moved ? advanced : unchanged)++;
        }
        const int leftovers = QDir(folder.path())
                                  .entryList(target->scratchPatterns(), QDir::Files | QDir::Hidden)
                                  .size();
        qInfo(
            "%s: %d kills, %d left the state before, %d a later complete state, %d stray "
            "temporary files",
            qPrintable(writer), tries, unchanged, advanced, leftovers);
        QVERIFY(advanced > 0);
        // Each write clears what the killed ones left; only the last kill's may remain.
        QVERIFY2(leftovers <= 1, qPrintable(QString::number(leftovers)));
    }
};

QTEST_GUILESS_MAIN(TestKillDuringWrite)
#include "tst_killduringwrite.moc"
