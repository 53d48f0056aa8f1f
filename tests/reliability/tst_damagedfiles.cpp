// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Damaged, misplaced and unwritable files below the application shell: each case ends in a
// readable Chinese message or a silent default, never a crash, and what was there is kept.

#include "../core/FileSystemRefusals.h"
#include "ContentKeys.h"
#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "PositionsFile.h"
#include "ProgramFolder.h"
#include "Query.h"
#include "SafeFile.h"
#include "SettingsFile.h"
#include "SqlConnection.h"
#include "SqlDialect.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

#ifndef Q_OS_WIN
#include <sys/mount.h>
#include <sys/stat.h>
#endif

using namespace velaro;
using namespace velaro::testutil;

namespace {

// Source of the content files that contentFile() copies into a temporary folder of its own; the
// damage is done to that copy, so these files stay whole for the next row.
const QString kFixtureData = QStringLiteral(VELARO_BINARY_DIR "/fixture-app/data");

// One Han character is enough, so a message may still hold a Latin file name beside its Chinese
// text. The pattern is static and compiled once.
bool hasChinese(const QString& text) {
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

// A file that cannot be opened gives the same empty array as an empty one, so a match with
// non-empty content also proves that the file is still there.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Must run while the file is still healthy: contentFile() uses the names later both to query the
// damaged file and to build its plain replacement.
QStringList tablesOf(DatabaseCatalog& catalog, const QString& alias) {
    SqlStatement list = catalog.connection(alias)->prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    QStringList out;
    while (list.step()) out << list.column(0).toString();
    return out;
}

// A disk with almost no room: a small RAM disk when this process may mount one, otherwise a
// file-size limit, which refuses writes past it the same way (EFBIG instead of ENOSPC).
class NearlyFullDisk {
public:
    // Mounting needs privileges. When it is refused, or on Windows, mounted_ stays false and
    // fill() falls back to the size limit. The mount covers the folder of dir_ before anything is
    // written there, so nothing gets hidden beneath it.
    NearlyFullDisk() {
#ifndef Q_OS_WIN
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                           "size=64k,mode=0755") == 0;
#endif
    }
    // The body runs before dir_ is destroyed, and that order matters: QTemporaryDir removes its
    // folder, which cannot work while a file system is mounted on it. MNT_DETACH takes the mount
    // out of the tree even if a file on it is still open.
    ~NearlyFullDisk() {
        limit_.reset();
#ifndef Q_OS_WIN
        if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
#endif
    }
    QString path() const {
        return dir_.path();
    }
    bool isRamDisk() const {
        return mounted_;
    }
    int expectedError() const {
        return mounted_ ? ENOSPC : EFBIG;
    }

    // From now on, no file here can take in more than a little.
    void fill() {
        if (!mounted_) {
            limit_ = std::make_unique<FileSizeLimit>(512);
            return;
        }
        QFile filler(dir_.filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // flush() is what meets the full disk: QFile buffers, so write() alone could report
        // success for bytes that never reached the file. With 64 KiB there is room for at most 16
        // blocks of 4096, fewer once the file under test takes its share.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    // Undoes both ways of filling without asking which was used: resetting an empty pointer does
    // nothing, and removing a missing filler merely returns false.
    void makeRoom() {
        limit_.reset();
        QFile::remove(dir_.filePath(QStringLiteral("filler")));
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    std::unique_ptr<FileSizeLimit> limit_;
};

}  // namespace

// Qt Test runs each slot once per row of its _data partner. Each row builds its own temporary
// folder and objects, so no damage carries over from one row to the next and a row can be run
// alone.
class TestDamagedFiles : public QObject {
    Q_OBJECT
private slots:
    // Every content file, damaged in each of the usual ways, read table by table through the
    // catalog: a DatabaseError in Chinese naming the file, and no other way out.
    void contentFile_data() {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("damage");
        for (const AliasBinding& a : contentAliases()) {
            // Only read-only aliases belong here, because the test ends by checking that the file
            // was left untouched. Files absent from the fixture get no row.
            if (a.writable) continue;
            const QString name = QFileInfo(a.relativePath).fileName();
            if (!QFile::exists(kFixtureData + QLatin1Char('/') + name)) continue;
            // contentFile() compares these words literally. One that it does not know would leave
            // the bytes as they were, and the row would then fail for want of a message.
            for (const char* damage :
                 {"truncated", "zeroed", "bit-flipped", "plain SQLite", "empty", "a folder"})
                QTest::addRow("%s %s", qPrintable(name), damage) << a.alias << name << damage;
        }
    }
    void contentFile() {
        QFETCH(QString, alias);
        QFETCH(QString, file);
        QFETCH(QString, damage);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("data")));
        const QString path = dir.filePath(QStringLiteral("data/") + file);
        QVERIFY(QFile::copy(kFixtureData + QLatin1Char('/') + file, path));
        QVERIFY(QFile::copy(kFixtureData + QStringLiteral("/Content.ini"),
                            dir.filePath(QStringLiteral("data/Content.ini"))));
        // The same keys serve the healthy and the damaged catalog, so an error in the second
        // cannot come from a different key.
        const ContentKeys keys = ContentKeys::load(dir.filePath(QStringLiteral("data")));

        QStringList tables;
        {
            // The block ends this catalog's life before the file is damaged, so it is not in use
            // while the file is removed or rewritten.
            DatabaseCatalog healthy(dir.path(), dir.path());
            healthy.bindContent(keys);
            tables = tablesOf(healthy, alias);
        }
        // With no tables the reading loop further down would have nothing to try.
        QVERIFY(!tables.isEmpty());

        QByteArray bytes = readAll(path);
        // Half plus 100 bytes ends off a page boundary: 8192 bytes become 4196, which is one page
        // of 4096 and 100 bytes of the next.
        if (damage == "truncated") bytes.truncate(bytes.size() / 2 + 100);
        if (damage == "zeroed") bytes.fill('\0');
        if (damage == "empty") bytes.clear();
        if (damage == "bit-flipped") {
            // One bit in every page, past the salt at the start of the file.
            for (qsizetype at = 2000; at < bytes.size(); at += 4096)
                bytes[at] = char(bytes[at] ^ 0x10);
        }
        if (damage == "a folder") {
            // The file has to go first, since a folder cannot be made under a name that a file
            // holds.
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path));
        } else if (damage == "plain SQLite") {
            QVERIFY(QFile::remove(path));
            auto plain = SqlConnection::openFile(path, QByteArray(), SqlConnection::Mode::Create);
            // The replacement has tables of the same names, so the error expected below cannot be
            // put down to a missing table.
            for (const QString& t : tables)
                plain->exec(QStringLiteral("CREATE TABLE %1 (a TEXT)").arg(quoteIdentifier(t)));
        } else {
            QVERIFY(writeAll(path, bytes));
        }

        // A new catalog, so that nothing the healthy one had opened can answer for the damaged
        // file.
        DatabaseCatalog catalog(dir.path(), dir.path());
        catalog.bindContent(keys);
        QStringList messages;
        // A table that still reads through adds no message; one error among all the tables is
        // enough for the row.
        for (const QString& table : tables) {
            Query query(catalog);
            query.setDatabaseName(alias);
            query.addSql(QStringLiteral("select * from ") + quoteIdentifier(table));
            try {
                // The error may come from open() or from a later next(), because damage further
                // into the file is met only when reading gets there. Hence the read to the end.
                query.open();
                while (!query.eof()) query.next();
            } catch (const DatabaseError& e) {
                messages << e.message();
                // Whichever call threw, the query must not be left open.
                QVERIFY(!query.isOpen());
            } catch (const std::exception& e) {
                QFAIL(e.what());
            }
        }
        QVERIFY2(!messages.isEmpty(), "the damage went unnoticed");
        for (const QString& m : messages) {
            QVERIFY2(m.contains(file) && hasChinese(m), qPrintable(m));
            // The wording is meant for the user, so the database engine's own identifiers must not
            // show through.
            QVERIFY2(!m.contains(QLatin1String("SQLITE")) && !m.contains(QLatin1String("sqlite")),
                     qPrintable(m));
        }
        // A damaged content file is only read, never repaired or replaced.
        if (damage != "a folder" && damage != "plain SQLite") QCOMPARE(readAll(path), bytes);
        qInfo("%s, %s: %s", qPrintable(file), qPrintable(damage), qPrintable(messages.first()));
    }

    // Config.ini that cannot be used: every read gives its default, a write either keeps the
    // file's other lines or is refused with a message, and nothing of the old file is lost.
    void settingsFile_data() {
        QTest::addColumn<QString>("damage");
        // writeKept is the result expected from writeInteger(); message is a fragment that the
        // reported failure must contain, and goes unused where the write succeeds.
        QTest::addColumn<bool>("writeKept");
        QTest::addColumn<QString>("message");
        QTest::newRow("binary garbage") << "garbage" << true << QString();
        QTest::newRow("a folder") << "folder" << false
                                  << QStringLiteral("同名的文件夹占用了这个名字");
        QTest::newRow("unreadable") << "unreadable" << false << QStringLiteral("无法读取设置文件");
    }
    void settingsFile() {
        QFETCH(QString, damage);
        QFETCH(bool, writeKept);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Config.ini"));
#ifdef Q_OS_WIN
        if (damage == "unreadable")
            QSKIP("Windows keeps no read permission bit: a file is always readable");
#endif
        QByteArray garbage(4096, '\0');
        // The fixed seed gives the same 4096 bytes on each run, so a failure can be repeated.
        QRandomGenerator random(7);
        for (char& c : garbage) c = char(random.bounded(256));
        // Permission bits count for the test also when it runs as root.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
        AsOrdinaryUser ordinary;
        // Creating the child turns Config.ini itself into a folder, and one that is not empty; the
        // child is looked for again at the end.
        if (damage == "folder") QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        if (damage != "folder") QVERIFY(writeAll(path, garbage));
        // Writing stays allowed while reading is refused. A save that ignored the failed read
        // could therefore replace the old lines, which is why the write must be turned down.
        if (damage == "unreadable") QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        SettingsFile settings(path);
        QStringList failures;
        settings.setWriteFailureHandler([&](const QString& m) { failures << m; });
        QCOMPARE(settings.readInteger(QStringLiteral("System"), QStringLiteral("SkinColor"), 4), 4);
        QCOMPARE(
            settings.readString(QStringLiteral("WordCJ"), QStringLiteral("Lesson"), kDefaultLesson),
            kDefaultLesson);
        // The value written is 2 and the default is 4, so the read that follows a kept write
        // cannot pass by falling back to the default.
        QCOMPARE(settings.writeInteger(QStringLiteral("System"), QStringLiteral("SkinColor"), 2),
                 writeKept);
        if (writeKept) {
            QVERIFY(failures.isEmpty());
            QCOMPARE(settings.readInteger(QStringLiteral("System"), QStringLiteral("SkinColor"), 4),
                     2);
            QVERIFY(
                readAll(path).startsWith(garbage));  // the unreadable lines are kept as they were
        } else {
            // One refused write gives exactly one message; the two reads before it must have
            // reported nothing.
            QCOMPARE(failures.size(), 1);
            QVERIFY2(failures.first().contains(message), qPrintable(failures.first()));
            qInfo("Config.ini %s: %s", qPrintable(damage), qPrintable(failures.first()));
        }
        if (damage == "folder") QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
        if (damage == "unreadable") {
            // Read permission has to come back first, or readAll() would return an empty array and
            // the comparison would fail for the wrong reason.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QCOMPARE(readAll(path), garbage);
        }
    }

    // Temp is not a folder: sweeping it touches nothing, and says there was nothing to sweep.
    void tempIsNotAFolder_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a file") << "file";
        QTest::newRow("a link to a file outside") << "link";
    }
    void tempIsNotAFolder() {
        QFETCH(QString, kind);
#ifdef Q_OS_WIN
        if (kind == "link") QSKIP("QFile::link makes a shortcut file on Windows, no link");
#endif
        // The second folder holds the link's target, which lies outside the program folder and
        // must survive the sweep.
        QTemporaryDir dir, outside;
        const ProgramFolder folder(dir.path());
        const QString temp = dir.filePath(QStringLiteral("Temp"));
        const QString notes = outside.filePath(QStringLiteral("notes.txt"));
        QVERIFY(writeAll(notes, "mine"));
        if (kind == "file") QVERIFY(writeAll(temp, "mine"));
        if (kind == "link") QVERIFY(QFile::link(notes, temp));
        QVERIFY(!Deltree(folder.tempDir()));
        // Reading follows a link, so in that row this shows both that the link still stands and
        // that it still leads to the content.
        QCOMPARE(readAll(temp), QByteArray("mine"));
        QCOMPARE(readAll(notes), QByteArray("mine"));
    }

    // A full disk: the write is refused with the reason, the file keeps its old content, no
    // temporary file is left, and the next write after room is made succeeds.
    void fullDisk_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("Config.ini") << "Config.ini";
        QTest::newRow("data/WZStrList.dat") << "WZStrList.dat";
    }
    void fullDisk() {
        QFETCH(QString, file);
        NearlyFullDisk disk;
        const QString path = QDir(disk.path()).filePath(file);
        const bool settings = file == QLatin1String("Config.ini");
        SettingsFile config(path);
        QStringList failures;
        config.setWriteFailureHandler([&](const QString& m) { failures << m; });
        if (settings)
            QVERIFY(config.writeString(QStringLiteral("WordCJ"), QStringLiteral("Lesson"),
                                       QStringLiteral("Velaro第2课")));
        else
            QVERIFY(savePositionsFile(path, {4, 1, 3}));
        // Taken after a save that had room, so there is a complete old state to compare with after
        // the refusal.
        const QByteArray before = readAll(path);

        VELARO_SKIP_WITHOUT_FILE_REFUSALS();
        disk.fill();
        // Ten characters repeated 200 times make 2000, well past the 512 bytes that the size limit
        // allows.
        const QString longLesson = QStringLiteral("Velaro第12课").repeated(200);
        QList<int> many;
        for (int i = 1; i <= 2000; ++i) many << i;
        int error = 0;
        if (settings) {
            QVERIFY(!config.writeString(QStringLiteral("WordCJ"), QStringLiteral("Lesson"),
                                        longLesson));
            QCOMPARE(failures.size(), 1);
            // The reason must match the way this disk refuses: the text for ENOSPC on the RAM
            // disk, for EFBIG under the size limit.
            QVERIFY2(failures.first().contains(describeFileError(disk.expectedError())),
                     qPrintable(failures.first()));
            qInfo("%s on a full disk (%s): %s", qPrintable(file),
                  disk.isRamDisk() ? "RAM disk" : "size limit", qPrintable(failures.first()));
        } else {
            // This function has no failure handler; the reason comes back through the error
            // argument instead.
            QVERIFY(!savePositionsFile(path, many, &error));
            QCOMPARE(error, disk.expectedError());
            qInfo("%s on a full disk (%s): %s", qPrintable(file),
                  disk.isRamDisk() ? "RAM disk" : "size limit",
                  qPrintable(describeFileError(error)));
        }
        QCOMPARE(readAll(path), before);
        // Hidden files are listed too, because a temporary file whose name starts with a dot would
        // otherwise go unseen. The filler is the test's own and exists only on the RAM disk.
        QStringList left = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("filler"));
        QCOMPARE(left, QStringList{file});

        disk.makeRoom();
        // The same SettingsFile object is used again, so an earlier refusal must not keep it from
        // writing.
        if (settings) {
            QVERIFY(
                config.writeString(QStringLiteral("WordCJ"), QStringLiteral("Lesson"), longLesson));
            QCOMPARE(
                config.readString(QStringLiteral("WordCJ"), QStringLiteral("Lesson"), QString()),
                longLesson);
        } else {
            QVERIFY(savePositionsFile(path, many));
            QCOMPARE(loadPositionsFile(path, 2000)->positions, many);
        }
    }
};

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestDamagedFiles)
#include "tst_damagedfiles.moc"
