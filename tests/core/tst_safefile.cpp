// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "SafeFile.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using namespace velaro;

namespace {
// Holds a file open the way a live writer holds its temporary file until the rename: a lock on
// POSIX systems, an open handle that shares no deletion on Windows.
class WriterHold {
public:
    explicit WriterHold(const QString& path) {
#ifdef Q_OS_WIN
        handle_ = ::CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        ok_ = handle_ != INVALID_HANDLE_VALUE;
#else
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        ok_ = fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0;
#endif
    }
    ~WriterHold() {
#ifdef Q_OS_WIN
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
#else
        if (fd_ >= 0) ::close(fd_);
#endif
    }
    bool ok() const {
        return ok_;
    }

private:
#ifdef Q_OS_WIN
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
    int fd_ = -1;
#endif
    bool ok_ = false;
};
}  // namespace

// Temporary files that a killed writer left beside the target are cleared by the next write;
// one that a live writer still holds, and files of other names, are not.
class TestSafeFile : public QObject {
    Q_OBJECT
private slots:
    void abandonedTemporariesAreCleared_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("kept");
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
        {
            std::optional<WriterHold> hold;
            if (held) {
                hold.emplace(other);
                QVERIFY(hold->ok());
            }
            QVERIFY(writeFileAtomically(dir.filePath(QStringLiteral("Config.ini")), "[System]\n"));
        }
        QCOMPARE(QFile::exists(other), kept);
        QStringList expected{QStringLiteral("Config.ini")};
        if (kept) expected << name;
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    // A second writer of the same file starts its write while the first is about to commit (two
    // saves of Config.ini, one from a worker): its clean-up must not take the first's temporary
    // file for a killed writer's. Both saves succeed; the later commit wins.
    void aWriterAboutToCommitKeepsItsTemporary() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Config.ini"));
        QVERIFY(writeFileAtomically(target, "[System]\nold=1\n"));
        bool secondWrote = false;
        int secondError = -1;
        int firstError = -1;
        const bool firstWrote =
            writeFileAtomically(target, "[System]\nfirst=1\n", &firstError, [&] {
                secondWrote = writeFileAtomically(target, "[System]\nsecond=1\n", &secondError);
                return true;
            });
        QVERIFY(secondWrote);
        QCOMPARE(secondError, 0);
        QVERIFY2(firstWrote, qPrintable(describeFileError(firstError)));
        QCOMPARE(firstError, 0);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[System]\nfirst=1\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Config.ini")});
    }
};

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
