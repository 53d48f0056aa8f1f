// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Kills a process that is saving at random moments, hundreds of times, and checks after each
// kill that the saved file is exactly the state before or after a write: never cut short, never
// a mixture, never gone, and still readable by the program.

#include "ProgressChurn.h"
#include "ReviewChurn.h"
#include "SettingsChurn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // Anything more the writer noted over the kills, for the test's log.
    virtual QString summary() const { return {}; }
    // What the killed writer printed after "ready".
    virtual void output(const QByteArray&) {}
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
        QFile f(configIn(folder));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kInitialConfig);
        QString why;
        QVERIFY2(resetModel(&why), qPrintable(why));
        modelRetries_ = 0;
        modelRebuilds_ = 0;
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
        if (!catchUpModel(found, why)) return false;
        if (bytes != readAll(modelPath())) {
            // Before Config.ini is blamed, the model is built again from the start: its own
            // saves run on the same system and may have gone astray.
            qWarning("Config.ini differs from the model after write %lld: the model is rebuilt",
                     static_cast<long long>(found));
            ++modelRebuilds_;
            if (!resetModel(why) || !catchUpModel(found, why)) return false;
        }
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

    QString summary() const override {
        return QStringLiteral("%1 writes of the model needed another try, %2 rebuilds of it")
            .arg(modelRetries_)
            .arg(modelRebuilds_);
    }

private:
    // Brings the model to write n. The model is saved like any settings file, and a save of it
    // that fails leaves it as it was: going on would compare Config.ini with a model that lacks
    // that write. A write applied twice changes nothing more, so a failed one is tried again; a
    // model that cannot be written fails the test for what it is.
    bool catchUpModel(qint64 n, QString* why) {
        SettingsFile model(modelPath());
        QString failure;
        model.setWriteFailureHandler([&failure](const QString& message) { failure = message; });
        while (modelWrites_ < n) {
            const qint64 next = modelWrites_ + 1;
            int tries = 0;
            while (!churn::applyWrite(model, next)) {
                qWarning("the model's write %lld failed: %s", static_cast<long long>(next),
                         qPrintable(failure));
                ++modelRetries_;
                if (++tries == 3) {
                    *why = QStringLiteral("the model's write %1 failed: %2").arg(next).arg(failure);
                    return false;
                }
            }
            modelWrites_ = next;
        }
        return true;
    }

    bool resetModel(QString* why) {
        QFile f(modelPath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(kInitialConfig) != kInitialConfig.size()) {
            *why = QStringLiteral("the model cannot be written again: %1").arg(f.errorString());
            return false;
        }
        modelWrites_ = 0;
        return true;
    }

    static QString configIn(const QString& folder) {
        return QDir(folder).filePath(QStringLiteral("Config.ini"));
    }
    QString modelPath() const { return modelDir_.filePath(QStringLiteral("Config.ini")); }

    QTemporaryDir modelDir_;
    qint64 modelWrites_ = 0;
    int modelRetries_ = 0;
    int modelRebuilds_ = 0;
};

// Unfinished words: the saved queue in data/TempDB.dat and the keys in Config.ini, saved through
// ProgressStore. The queue is committed before the keys are written, so the keys are those of the
// queue's save or of an earlier one (a save killed between the two), and never announce a queue
// that is not there.
class ProgressWriter : public KilledWriter {
public:
    QString name() const override { return QStringLiteral("progress"); }

    void prepare(const QString& folder) override {
        QFile f(QDir(folder).filePath(QStringLiteral("Config.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // No unfinished work yet.
        f.write(QByteArray(kInitialConfig).replace("FinishProgress=1", "FinishProgress=0"));
        lastSave_ = 0;
        lastKeys_ = 0;
    }

    bool check(const QString& folder, bool* advanced, QString* why) override {
        using namespace progresschurn;
        // The start-up of the next run: the program's context opens the folder and reads the
        // saved queue back as a word page does.
        const QFileInfo journal(QDir(folder).filePath(QStringLiteral("data/TempDB.dat-journal")));
        if (journal.exists() && journal.size() > 0) ++hotJournals_;
        Program program(folder);
        const qint64 saved = savedQueue(program, why);
        if (saved < 0) return false;
        if (saved < lastSave_) {
            *why = QStringLiteral("the saved queue went back from save %1 to %2")
                       .arg(lastSave_)
                       .arg(saved);
            return false;
        }
        // A damaged database would have been set aside and replaced: that is a lost queue here.
        const QStringList dataFiles =
            QDir(QDir(folder).filePath(QStringLiteral("data"))).entryList(QDir::Files);
        for (const QString& file : dataFiles) {
            if (file != QLatin1String("TempDB.dat") &&
                file != QLatin1String("TempDB.dat-journal")) {
                *why = QStringLiteral("unexpected file data/%1").arg(file);
                return false;
            }
        }
        const SettingsFile& settings = program.ctx.settings();
        const int keysSave = settings.readInteger(kSection, kPositionKey, 0);
        const int finished = settings.readInteger(kSection, QStringLiteral("FinishProgress"), 0);
        const int mode = settings.readInteger(kSection, QStringLiteral("UnfinishedWZ"), 0);
        if (finished == 1 && saved == 0) {
            *why = QStringLiteral("FinishProgress=1 but no queue is saved");
            return false;
        }
        // Keys are written only after their queue is committed; a save killed between the two
        // leaves older keys behind, never newer ones.
        if (keysSave > saved || keysSave < lastKeys_) {
            *why = QStringLiteral(
                       "the keys are from save %1, the queue from save %2 (keys before: %3)")
                       .arg(keysSave)
                       .arg(saved)
                       .arg(lastKeys_);
            return false;
        }
        // UnfinishedWZ is written first: by the save of the keys or by a later, killed one.
        bool modeKnown = keysSave == 0 && mode == 0;
        for (qint64 k = std::max<qint64>(keysSave, 1); k <= saved && !modeKnown; ++k)
            modeKnown = mode == modeOf(k);
        if (!modeKnown) {
            *why = QStringLiteral("UnfinishedWZ=%1 belongs to no save from %2 to %3")
                       .arg(mode)
                       .arg(keysSave)
                       .arg(saved);
            return false;
        }
        if (!settings.readString(QStringLiteral("WordCJ"), QStringLiteral("Lesson"), QString())
                 .startsWith(QStringLiteral("Velaro第3课")) ||
            settings.readInteger(QStringLiteral("System"), QStringLiteral("SkinColor"), -1) != 3) {
            *why = QStringLiteral("an entry no save touched was lost");
            return false;
        }
        *advanced = saved > lastSave_;
        lastSave_ = saved;
        lastKeys_ = keysSave;
        return true;
    }

    QStringList scratchPatterns() const override { return {QStringLiteral(".Config.ini.tmp-*")}; }

    QString summary() const override {
        return QStringLiteral("%1 kills left a journal to roll back").arg(hotJournals_);
    }

private:
    int hotJournals_ = 0;
    qint64 lastSave_ = 0;
    qint64 lastKeys_ = 0;
};

// The review log: grades through ReviewStore, each printed once record() returned. After a kill
// the log holds grades 1..N exactly once each, in order, N at least the last grade printed (none
// lost, none torn, none doubled); the stored copy of the cards, whichever rule the writer last
// stored it with, gives the cards of a replay of the log; nothing was kept aside.
class ReviewsWriter : public KilledWriter {
public:
    QString name() const override { return QStringLiteral("reviews"); }
    void prepare(const QString&) override {
        lastFound_ = 0;
        printed_ = 0;
    }
    void output(const QByteArray& bytes) override {
        for (const QByteArray& line : bytes.split('\n'))
            if (!line.trimmed().isEmpty())
                printed_ = std::max(printed_, line.trimmed().toLongLong());
    }
    bool check(const QString& folder, bool* advanced, QString* why) override {
        using namespace reviewchurn;
        const QString path = logIn(folder);
        qint64 n = 0;
        {
            ReviewLog log(path);
            if (!log.open()) {
                *why = QStringLiteral("the log cannot be opened: %1").arg(log.lastError());
                return false;
            }
            SqlStatement q = log.connection()->prepare(
                QStringLiteral("SELECT word, lesson, reviewed_at, grade, source FROM revlog "
                               "ORDER BY rowid"));
            while (q.step()) {
                ++n;
                const ReviewRecord e = grade(n);
                if (q.column(4).toString() != e.source || q.column(0).toString() != e.word ||
                    q.column(1).toInt() != e.lesson || q.column(2).toLongLong() != e.reviewedAt ||
                    q.column(3).toInt() != int(e.grade)) {
                    *why = QStringLiteral("row %1 is %2, expected grade %1 whole")
                               .arg(n)
                               .arg(q.column(4).toString());
                    return false;
                }
            }
        }
        if (n < printed_ || n < lastFound_) {
            *why = QStringLiteral("the log holds %1 grades; %2 were written, %3 found before")
                       .arg(n)
                       .arg(printed_)
                       .arg(lastFound_);
            return false;
        }
        if (QFileInfo::exists(path + QStringLiteral(".kept"))) {
            *why = QStringLiteral("grades were kept aside");
            return false;
        }
        // The next start reads the stored copy: the cards of a replay.
        ReviewStore store(path, scheduler());
        ReviewCards replayed(scheduler());
        replayed.replay(ReviewLog(path).readAll());
        const ReviewCards& cards = store.cards();
        bool same = cards.size() == replayed.size() && cards.days() == replayed.days();
        for (auto it = replayed.cards().cbegin(); same && it != replayed.cards().cend(); ++it) {
            const Card* c = cards.find(it.key());
            same = c && c->memory.stability == it.value().memory.stability &&
                   c->memory.difficulty == it.value().memory.difficulty &&
                   c->dueDay == it.value().dueDay && c->reps == it.value().reps;
        }
        if (!same) {
            *why = QStringLiteral("the stored cards are not those of the log's %1 grades").arg(n);
            return false;
        }
        *advanced = n > lastFound_;
        lastFound_ = n;
        return true;
    }
    QStringList scratchPatterns() const override {
        return {QStringLiteral(".Review.db.kept.tmp-*")};
    }
    QString summary() const override {
        return QStringLiteral("%1 grades in the log at the end").arg(lastFound_);
    }

private:
    qint64 lastFound_ = 0;
    qint64 printed_ = 0;
};

std::unique_ptr<KilledWriter> makeWriter(const QString& name) {
    if (name == QLatin1String("reviews")) return std::make_unique<ReviewsWriter>();
    if (name == QLatin1String("settings")) return std::make_unique<SettingsWriter>();
    if (name == QLatin1String("progress")) return std::make_unique<ProgressWriter>();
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
        QTest::newRow("TempDB.dat") << QStringLiteral("progress") << 300;
        QTest::newRow("Review.db") << QStringLiteral("reviews") << 300;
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
            target->output(child.readAllStandardOutput());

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
        if (!target->summary().isEmpty())
            qInfo("%s: %s", qPrintable(writer), qPrintable(target->summary()));
        QVERIFY(advanced > 0);
        // Each write clears what the killed ones left; only the last kill's may remain.
        QVERIFY2(leftovers <= 1, qPrintable(QString::number(leftovers)));
    }
};

QTEST_GUILESS_MAIN(TestKillDuringWrite)
#include "tst_killduringwrite.moc"
