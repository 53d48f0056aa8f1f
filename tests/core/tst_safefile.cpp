// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace velaro;

// Temporary files that a killed writer left beside the target are cleared by the next write;
// one that a live writer still holds, and files of other names, are not.
class TestSafeFile : public QObject {
    Q_OBJECT
private slots:
    void abandonedTemporariesAreCleared_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("kept");
        // The temporary name is a dot, the target's name, .tmp- and six characters; the rows below
        // vary one part or the lock.
        QTest::newRow("left by a killed writer") << ".Config.ini.tmp-a1B2c3" << false << false;
        QTest::newRow("a live writer's") << ".Config.ini.tmp-a1B2c3" << true << true;
        QTest::newRow("another file's") << ".TempDB.dat.tmp-a1B2c3" << false << true;
        QTest::newRow("not a temporary name") << ".Config.ini.backup" << false << true;
        QTest::newRow("the learner's own") << "Config.ini.tmp-a1B2c3" << false << true;
    }
    void abandonedTemporariesAreCleared() {
        QFETCH(QString, name);
        QFETCH(bool, held);
        QFETCH(bool, kept);
        QTemporaryDir dir;
        const QString other = dir.filePath(name);
        {
            QFile f(other);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("half a file");
        }
        // A flock lock belongs to the open file description, so a lock taken here also conflicts
        // with a separate open of the file in this same process. That lets the test play the live
        // writer.
        const int lock = ::open(QFile::encodeName(other).constData(), O_RDONLY);
        QVERIFY(lock >= 0);
        // In the other rows the file is open but not locked, and being open alone must not protect
        // it.
        if (held) QCOMPARE(::flock(lock, LOCK_EX), 0);

        QVERIFY(writeFileAtomically(dir.filePath(QStringLiteral("Config.ini")), "[System]\n"));
        ::close(lock);
        QCOMPARE(QFile::exists(other), kept);
        // Comparing the whole listing, hidden files included, also shows that the write left no
        // temporary file of its own.
        QStringList expected{QStringLiteral("Config.ini")};
        if (kept) expected << name;
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }
};

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
