// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "FileSystemRefusals.h"
#include "ProgramFolder.h"

using namespace velaro;
using namespace velaro::testutil;

namespace {
// Checks how file names are resolved against a program folder, when writing moves to the user's
// folder instead, and how a scratch folder is emptied. Each test builds a small tree in temporary
// folders, mostly with this helper, which creates the parent folders as well as the file. The
// tests then construct a ProgramFolder and compare the paths it gives, or run Deltree and look at
// what is left on disk. Some cases differ by platform or by whether the process runs as root,
// since permission bits do not bind root.
void touch(const QString& path, const QByteArray& data = "x") {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
}  // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void caseInsensitiveLookup_data() {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact") << "ok.wav"
                               << "ok.wav";
        QTest::newRow("upper") << "OK.wav"
                               << "ok.wav";
        // Folder and file name are both corrected to the spelling on disk, not just the last part.
        QTest::newRow("nested") << "DATA/vlrodata.DAT"
                                << "data/VLROData.dat";
        QTest::newRow("backslashes") << "Data\\VLROData.dat"
                                     << "data/VLROData.dat";
        // Nothing on disk matches, so the name comes back as asked, ready for a file yet to be
        // created.
        QTest::newRow("missing keeps spelling") << "data/New.dat"
                                                << "data/New.dat";
    }
    void caseInsensitiveLookup() {
        QFETCH(QString, asked);
        QFETCH(QString, found);
        QTemporaryDir dir;
        touch(dir.filePath("ok.wav"));
        touch(dir.filePath("data/VLROData.dat"));
        ProgramFolder folder(dir.path());
        QCOMPARE(folder.path(asked), dir.path() + "/" + found);
    }

    void readOnlyProgramFolderFallsBackToUserData() {
#ifdef Q_OS_WIN
        // Rights on Windows are access lists; a program folder that cannot be written is tested
        // with one that is not a folder at all.
        QTemporaryDir parent, user;
        touch(parent.filePath("not-a-folder"));
        ProgramFolder folder(parent.filePath("not-a-folder"), user.path());
        QVERIFY(folder.usesUserDataDir());
        // The constructor itself must have made Temp, as the test creates nothing under the user
        // folder.
        QVERIFY(QFileInfo(user.filePath("Temp")).isDir());
        QCOMPARE(folder.configPath(), user.path() + "/Config.ini");
        return;
#else
        // Three set-ups reach the same decision: a plain file in place of the folder on Windows, a
        // /proc folder for root, and a folder without write permission for an ordinary user.
        if (::geteuid() == 0) {
            // root ignores permission bits; check the decision on a folder that is not a folder.
            QTemporaryDir user;
            // The kernel lets no one create files in /proc/self, not even root, so the folder
            // counts as not writable.
            ProgramFolder folder("/proc/self", user.path());
            QVERIFY(folder.usesUserDataDir());
            QVERIFY(QFileInfo(user.filePath("Temp")).isDir());
            QCOMPARE(folder.configPath(), user.path() + "/Config.ini");
            // Only writing moves to the user folder; an existing file is still found in the
            // program folder.
            QVERIFY(folder.path("status").startsWith("/proc/self/"));
            return;
        }
        QTemporaryDir prog, user;
        QFile::setPermissions(prog.path(), QFile::ReadOwner | QFile::ExeOwner);
        ProgramFolder folder(prog.path(), user.path());
        QVERIFY(folder.usesUserDataDir());
        QCOMPARE(folder.configPath(), user.path() + "/Config.ini");
        // Gives the write permission back before the temporary folder is removed at the end of the
        // scope.
        QFile::setPermissions(prog.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#endif
    }

    void writableProgramFolderIsUsed() {
        QTemporaryDir prog, user;
        ProgramFolder folder(prog.path(), user.path());
        QVERIFY(!folder.usesUserDataDir());
        // The scratch path ends with a slash, so callers can append a file name directly.
        QCOMPARE(folder.tempDir(), prog.path() + "/Temp/");
    }

    // An installed copy is left alone even when it could be written (root, or a careless mode):
    // settings, scratch and progress go to the learner's folder, content is read where it lies.
    void installedProgramFolderIsNeverWritten() {
        QTemporaryDir prog, user;
        // This empty marker alone makes the folder count as installed; it is otherwise as writable
        // as in the test above.
        touch(prog.filePath(ProgramFolder::kInstalledMarker), "");
        touch(prog.filePath("data/VLROData.dat"));
        // Neither level of this path exists yet, so the constructor has to create the whole chain.
        const QString userDir = user.filePath("Ortavo/Velaro");
        ProgramFolder folder(prog.path(), userDir);
        QVERIFY(folder.usesUserDataDir());
        QCOMPARE(folder.configPath(), userDir + "/Config.ini");
        QCOMPARE(folder.tempDir(), userDir + "/Temp/");
        QCOMPARE(folder.writablePath("data/TempDB.dat"), userDir + "/data/TempDB.dat");
        // Content is still looked up in the program folder, ignoring case, while the writable path
        // above goes to the user folder.
        QCOMPARE(folder.path("data/vlrodata.dat"), prog.path() + "/data/VLROData.dat");
        // Created on first run, so that the first write finds its folder.
        QVERIFY(QFileInfo(userDir + "/Temp").isDir());
        QVERIFY(QFileInfo(userDir + "/data").isDir());
        // The listing includes hidden entries and must hold just what the test put there, so even
        // a leftover from probing for write access would fail it.
        QCOMPARE(
            QDir(prog.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({"data", ProgramFolder::kInstalledMarker}));
    }

    void deltreeMissingFolder() {
        // A missing folder is reported as false, not treated as already empty.
        QVERIFY(!Deltree("/nonexistent/velaro/Temp"));
    }

    void deltreeDeletesFilesKeepsFoldersAndDotFolders() {
        QTemporaryDir dir;
        const QString temp = dir.filePath("Temp");
        touch(temp + "/Sound.mp3");
        touch(temp + "/sub/deeper/a.dat");
        // A folder whose name starts with a dot is skipped with its contents, whereas a plain file
        // with such a name, like the next one, is deleted.
        touch(temp + "/.keep/hidden.dat");
        touch(temp + "/.dotfile");
        touch(temp + "/readonly.wav");
        // Windows refuses to delete a read-only file, so it has to be made writable first.
        QFile::setPermissions(temp + "/readonly.wav", QFile::ReadOwner);
        const QString cwd = QDir::currentPath();

        QVERIFY(Deltree(temp));
        QCOMPARE(QDir::currentPath(), cwd);  // the working directory is left alone
        QVERIFY(!QFile::exists(temp + "/Sound.mp3"));
        QVERIFY(!QFile::exists(temp + "/sub/deeper/a.dat"));
        QVERIFY(!QFile::exists(temp + "/readonly.wav"));
        QVERIFY(!QFile::exists(temp + "/.dotfile"));
        QVERIFY(QFileInfo(temp + "/sub/deeper").isDir());
        QVERIFY(QFile::exists(temp + "/.keep/hidden.dat"));
    }

    // A read-only sub-folder does not keep its files: like a read-only file it is made writable.
    void deltreeEmptiesReadOnlySubFolders() {
        QTemporaryDir dir;
        // The four hex digits are Qt's owner, user, group and other rights, here all granted. A
        // temporary folder is otherwise private to its owner, and the ordinary user below could
        // not create Temp in it.
        QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));
        const QString temp = dir.filePath("Temp");
        {
            // Must come before the files are made, so that they belong to the same user who later
            // changes their permissions and deletes them. The block ends before dir is removed,
            // which then happens under the original user.
            AsOrdinaryUser user;
            touch(temp + "/locked/Word.MP3");
            touch(temp + "/locked/inner/Formula.dat");
            // Deleting an entry needs write permission on the folder that holds it, so Word.MP3
            // cannot go until Deltree has restored that permission on "locked".
            QVERIFY(QFile::setPermissions(temp + "/locked", QFile::ReadOwner | QFile::ExeOwner));
            QVERIFY(Deltree(temp));
            QVERIFY(!QFile::exists(temp + "/locked/Word.MP3"));
            QVERIFY(!QFile::exists(temp + "/locked/inner/Formula.dat"));
            QVERIFY(QFileInfo(temp + "/locked/inner").isDir());
        }
    }

    void deltreeRemovesLinksNeverTheirTargets() {
#ifdef Q_OS_WIN
        QSKIP("QFile::link makes a shortcut file on Windows, no link");
#endif
        QTemporaryDir dir;
        const QString temp = dir.filePath("Temp");
        QDir().mkpath(temp);
        touch(dir.filePath("outside/precious.txt"), "keep me");
        QVERIFY(QFile::link(dir.filePath("outside/precious.txt"), temp + "/link-to-file"));
        QVERIFY(QFile::link(dir.filePath("outside"), temp + "/link-to-dir"));
        QVERIFY(Deltree(temp));
        // isSymLink looks at the link itself; QFile::exists would follow it and also report false
        // for a link whose target is gone.
        QVERIFY(!QFileInfo(temp + "/link-to-file").isSymLink());
        QVERIFY(!QFileInfo(temp + "/link-to-dir").isSymLink());
        QFile f(dir.filePath("outside/precious.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Comparing the contents also catches a target that was emptied or rewritten rather than
        // deleted.
        QCOMPARE(f.readAll(), QByteArray("keep me"));
    }

    // Temp itself a link (or named with a trailing slash, which would follow it): the folder it
    // points to is not swept.
    void deltreeDoesNotFollowAFolderThatIsALink_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("plain name") << "";
        QTest::newRow("trailing slash") << "/";
    }
    void deltreeDoesNotFollowAFolderThatIsALink() {
#ifdef Q_OS_WIN
        QSKIP("QFile::link makes a shortcut file on Windows, no link");
#endif
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        touch(dir.filePath("Documents/thesis.odt"), "years of work");
        QVERIFY(QFile::link(dir.filePath("Documents"), dir.filePath("Temp")));
        // The call reports success although the files behind the link stay, unlike the false given
        // for a missing folder.
        QVERIFY(Deltree(dir.filePath("Temp") + suffix));
        QVERIFY(QFile::exists(dir.filePath("Documents/thesis.odt")));
    }
};

QTEST_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
