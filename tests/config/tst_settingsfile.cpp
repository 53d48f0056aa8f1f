// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "../core/FileSystemRefusals.h"
#include "SettingsFile.h"

using namespace velaro;
using namespace velaro::testutil;

namespace {
// Replaces whatever the file held, and has the data on disk when it returns, because the QFile is
// closed on leaving. It has to return void for QVERIFY to compile; a failed check leaves only this
// helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
// Gives an empty array when the file cannot be opened. The bytes are not converted in any way,
// which the byte comparisons below rely on.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// The tests put raw bytes on disk, go through SettingsFile, and then look at its return values, at
// the raw bytes again and at the message given to the failure handler. Each test builds its own
// SettingsFile, so a handler or hook set in one does not reach another.
class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    // Default and expected value are kept as text so that integer, boolean and text rows fit one
    // table; the kind column picks the read function and the conversion.
    void reads_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("deflt");
        QTest::addColumn<QString>("expected");
        // Shared by most rows. Each key stands in one section only, so a row can ask for it in the
        // wrong section and must get the default.
        const QByteArray base =
            "[Text]\nSpeakTimes=abc\nJGTime=3\nLesson=Velaro第5课\n"
            "[System]\nSound_TS=2\nMute=0\nTempo=-20\nEmpty=\n";
        QTest::newRow("non-numeric integer gives default") << base << "Text"
                                                           << "SpeakTimes"
                                                           << "int"
                                                           << "1"
                                                           << "1";
        QTest::newRow("integer") << base << "Text"
                                 << "JGTime"
                                 << "int"
                                 << "1"
                                 << "3";
        QTest::newRow("negative integer") << base << "System"
                                          << "Tempo"
                                          << "int"
                                          << "0"
                                          << "-20";
        // Both names differ in case from the file, so the lookup must ignore case for the section
        // and for the key.
        QTest::newRow("section case") << base << "TEXT"
                                      << "jgtime"
                                      << "int"
                                      << "1"
                                      << "3";
        QTest::newRow("bool 2 is true") << base << "System"
                                        << "Sound_TS"
                                        << "bool"
                                        << "0"
                                        << "1";
        QTest::newRow("bool 0 is false") << base << "System"
                                         << "Mute"
                                         << "bool"
                                         << "1"
                                         << "0";
        QTest::newRow("missing key") << base << "Text"
                                     << "Loop"
                                     << "bool"
                                     << "1"
                                     << "1";
        QTest::newRow("missing section") << base << "WordCJ"
                                         << "Lesson"
                                         << "text"
                                         << "Velaro第1课"
                                         << "Velaro第1课";
        QTest::newRow("chinese text") << base << "Text"
                                      << "Lesson"
                                      << "text"
                                      << "x"
                                      << "Velaro第5课";
        // The key exists with nothing after the equals sign. That is treated like text that is not
        // a number: the result is the default 7, not 0.
        QTest::newRow("empty value is not a number") << base << "System"
                                                     << "Empty"
                                                     << "int"
                                                     << "7"
                                                     << "7";
        // JGTime=3 stands under Text. A search that ran past the section's end or ignored the
        // section would give 3 instead of 9.
        QTest::newRow("key of another section") << base << "System"
                                                << "JGTime"
                                                << "int"
                                                << "9"
                                                << "9";
        // Spaces inside the brackets, around the key and around the value are dropped, and so is
        // the carriage return at the end of the line.
        QTest::newRow("crlf and spaces") << QByteArray("[ Text ]\r\n SpeakTimes = 4 \r\n") << "Text"
                                         << "SpeakTimes"
                                         << "int"
                                         << "1"
                                         << "4";
        // The three bytes before the bracket are the UTF-8 byte order mark. If they were taken as
        // part of the line, the first section would not be recognised and the read would give 1.
        QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBF[Text]\nJGTime=5\n") << "Text"
                                  << "JGTime"
                                  << "int"
                                  << "1"
                                  << "5";
        QTest::newRow("no file") << QByteArray() << "Text"
                                 << "JGTime"
                                 << "int"
                                 << "1"
                                 << "1";
    }
    void reads() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, kind);
        QFETCH(QString, deflt);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("Config.ini");
        // The "no file" row has empty content, and for it no file is created at all.
        if (!file.isEmpty()) writeFile(path, file);
        SettingsFile s(path);
        QString got;
        if (kind == "int")
            got = QString::number(s.readInteger(section, key, deflt.toInt()));
        else if (kind == "bool")
            got = s.readBool(section, key, deflt == "1") ? "1" : "0";
        else
            got = s.readString(section, key, deflt);
        QCOMPARE(got, expected);
    }

    void writesKeepOtherLinesAndReachDiskAtOnce() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Config.ini");
        // The file holds a comment, names in lower case and a line without an equals sign, none of
        // which a write may drop or tidy up.
        writeFile(path,
                  "; learner's note\n[system]\nskincolor=3\nsomething odd "
                  "here\n[Text]\nLesson=Velaro第2课\n");
        SettingsFile s(path);
        QVERIFY(s.writeInteger("System", "SkinColor", 4));
        // The section exists but the key does not, so a line is added. The next write needs a new
        // section as well.
        QVERIFY(s.writeBool("Text", "Loop", true));
        QVERIFY(s.writeString("WordCJ", "Lesson", "Velaro第3课"));
        const QString text = QString::fromUtf8(readFile(path));
        QVERIFY(text.contains("; learner's note"));
        QVERIFY(text.contains("something odd here"));
        QVERIFY(
            text.contains("skincolor=4"));  // the existing spelling of the key is replaced in place
        // Together with the check above this shows that the old line was changed and not left
        // beside a second entry.
        QVERIFY(!text.contains("skincolor=3"));
        QVERIFY(text.contains("Loop=1"));
        // A second handle sees the value at once: nothing is cached.
        SettingsFile other(path);
        // A new object on the same path, asked with other case, finds the text the first one
        // wrote.
        QCOMPARE(other.readString("wordcj", "LESSON", ""), QString("Velaro第3课"));
        QCOMPARE(other.readInteger("Text", "Loop", 0), 1);
        // The file is replaced behind the first object's back. It must now read 2 and not the 4 it
        // wrote itself, so each read has to go to the disk.
        writeFile(path, "[System]\nSkinColor=2\n");
        QCOMPARE(s.readInteger("System", "SkinColor", 0), 2);
    }

    void firstWriteCreatesTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Config.ini");
        SettingsFile s(path);
        // Reading a missing file gives the default and must not create the file, which the next
        // line checks.
        QCOMPARE(s.readInteger("System", "Hint_TS", 0), 0);
        QVERIFY(!QFile::exists(path));
        QVERIFY(s.writeInteger("System", "Hint_TS", 1));
        // The first section starts the file with no blank line before it.
        QCOMPARE(readFile(path), QByteArray("[System]\nHint_TS=1\n"));
    }

    void interruptedWriteLeavesOldFileIntact() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Config.ini");
        const QByteArray before = "[Text]\nSpeakTimes=5\nJGTime=2\n";
        writeFile(path, before);
        SettingsFile s(path);
        QString reported;
        s.setWriteFailureHandler([&](const QString& m) { reported = m; });
        // Returning false from the hook stops the write after the new content is prepared but
        // before it takes the old file's place.
        s.setBeforeCommitHook([] { return false; });
        QVERIFY(!s.writeInteger("Text", "SpeakTimes", 9));
        QCOMPARE(readFile(path), before);
        // A failed write is told twice: by the return value and by the handler's message.
        QVERIFY(!reported.isEmpty());
        // The folder must hold the settings file alone, so a write that was stopped may leave no
        // temporary file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Config.ini"});
    }

    // A write changes its own entry and nothing else: lines in other encodings, stray bytes and
    // the file's line ends stay exactly as they were.
    void writeKeepsEveryOtherByte_data() {
        // The test changes SpeakTimes from 1 to 3 in every row, so each original needs
        // SpeakTimes=1 under Text. The second column holds the bytes that must be found in the
        // file afterwards.
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("kept");
        // The literal is split before the 5 because a hex escape takes in every hex digit that
        // follows; unsplit, the 5 would become part of the escape.
        const QByteArray gbkLesson(
            "Lesson=Velaro\xB5\xDA"
            "5\xBF\xCE\n");
        QTest::newRow("GBK text beside the key")
            << QByteArray("[Text]\n" + gbkLesson + "SpeakTimes=1\n") << gbkLesson;
        // The NUL is added as a single character, since building the array from a plain literal
        // would stop at it.
        const QByteArray noise = QByteArray("\x01") + '\0' + "\xFF\xFE\x80 noise\n";
        QTest::newRow("binary bytes and NUL")
            << QByteArray("[System]\nSkinColor=2\n" + noise + "[Text]\nSpeakTimes=1\n") << noise;
        // Here the second column is the whole file, so the changed line must end in a carriage
        // return and line feed too, like its neighbours.
        QTest::newRow("Windows line ends") << QByteArray("[Text]\r\nSpeakTimes=1\r\nLoop=1\r\n")
                                           << QByteArray("[Text]\r\nSpeakTimes=3\r\nLoop=1\r\n");
        // 4 << 20 is 4194304 bytes in a single comment line. It stands before the Text section, so
        // the search has to get past it to find the key.
        const QByteArray hugeLine = ";" + QByteArray(4 << 20, 'x') + "\n";
        QTest::newRow("a 4 MB line")
            << QByteArray("[System]\n" + hugeLine + "[Text]\nSpeakTimes=1\n") << hugeLine;
    }
    void writeKeepsEveryOtherByte() {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, kept);
        QTemporaryDir dir;
        const QString path = dir.filePath("Config.ini");
        writeFile(path, original);
        SettingsFile s(path);
        // The default 9 is neither the old nor the new value, so a failed read cannot pass for a
        // good one.
        QCOMPARE(s.readInteger("Text", "SpeakTimes", 9), 1);
        QVERIFY(s.writeInteger("Text", "SpeakTimes", 3));
        QCOMPARE(s.readInteger("Text", "SpeakTimes", 9), 3);
        // Searched as bytes and not as decoded text: the GBK and binary rows are not valid UTF-8
        // and would be altered by decoding.
        QVERIFY(readFile(path).contains(kept));
    }

    // A disk that refuses the new content half-way (full, or over quota) must not cost the old
    // file.
    void writeRefusedByTheDiskLeavesOldFileIntact() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Config.ini");
        // 3030 bytes in all. The new entry adds 410 bytes (UnitName=, 400 letters and a line end),
        // which makes 3440, while the limit below is 3030 + 64 = 3094. The old content would fit,
        // but the new content breaks off part-way.
        const QByteArray before = "[Text]\nLesson=Velaro第2课\n;" + QByteArray(3000, '-') + "\n";
        writeFile(path, before);
        SettingsFile s(path);
        QString reported;
        s.setWriteFailureHandler([&](const QString& m) { reported = m; });
        {
            VELARO_SKIP_WITHOUT_FILE_REFUSALS();
            // Lives in a block of its own, so it is destroyed before the checks that follow.
            FileSizeLimit limit(rlim_t(before.size() + 64));
            QVERIFY(!s.writeString("Text", "UnitName", QString(400, QLatin1Char('x'))));
        }
        QCOMPARE(readFile(path), before);
        // The message has to name the file, and it is printed if the check fails.
        QVERIFY2(reported.contains("Config.ini"), qPrintable(reported));
        // Hidden files are listed as well, so a leftover temporary file whose name starts with a
        // dot would be noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Config.ini"});
        QCOMPARE(s.readString("Text", "Lesson", ""), QString("Velaro第2课"));
    }

    // A settings file that cannot be read yields defaults and is never replaced by a file holding
    // just the one value written; one made read-only keeps its values too.
    void protectedFileIsNeverWrittenOver_data() {
        QTest::addColumn<int>("permissions");
        QTest::addColumn<int>("skinColorRead");
        // With no permission bits the stored 3 cannot be read, so the default 0 is expected. In
        // the read-only row the 3 is still readable and only the write is refused.
        QTest::newRow("unreadable") << 0 << 0;
        QTest::newRow("read-only") << int(QFile::ReadOwner | QFile::ReadOther) << 3;
    }
    void protectedFileIsNeverWrittenOver() {
        QFETCH(int, permissions);
        QFETCH(int, skinColorRead);
#ifdef Q_OS_WIN
        // Skips this row only; the read-only row still runs on Windows.
        if (permissions == 0)
            QSKIP("Windows keeps no read permission bit: a file is always readable");
#endif
        QTemporaryDir dir;
        // QTemporaryDir opens its folder to the owner only. Qt keeps one hex digit for each class
        // of user, so 0x7777 grants everything to all of them, and the folder is not what stops
        // the write below. On Unix a file in such a folder can be replaced even when it is
        // read-only itself, so SettingsFile has to respect the file's own permissions.
        QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));
        const QString path = dir.filePath("Config.ini");
        const QByteArray before = "[System]\nSkinColor=3\n[Text]\nLesson=Velaro第4课\n";
        QString reported;
        {
            AsOrdinaryUser user;
            // The content has to be written before the permissions are taken away, or this helper
            // could not open the file.
            writeFile(path, before);
            QFile::setPermissions(path, QFileDevice::Permissions(permissions));
            SettingsFile s(path);
            s.setWriteFailureHandler([&](const QString& m) { reported = m; });
            QCOMPARE(s.readInteger("System", "SkinColor", 0), skinColorRead);
            // Tempo is not in the file yet. If an unreadable file were treated as an empty one,
            // this write would leave Tempo as the only entry and lose the rest.
            QVERIFY(!s.writeInteger("System", "Tempo", 20));
            // Makes the file readable again for the byte comparison at the end.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
        QVERIFY2(reported.contains("Config.ini"), qPrintable(reported));
        QCOMPARE(readFile(path), before);
    }

    void unwritableFolderIsReportedNotFatal() {
        // No folder can be created under /proc on Linux, not even by root, so the write fails
        // whichever user runs the tests.
        SettingsFile s("/proc/velaro-no-such-dir/Config.ini");
        int failures = 0;
        s.setWriteFailureHandler([&](const QString&) { ++failures; });
        QVERIFY(!s.writeInteger("System", "Tempo", 10));
        // One failed write calls the handler exactly once.
        QCOMPARE(failures, 1);
        // The object stays usable after the failure: a read still gives the default.
        QCOMPARE(s.readInteger("System", "Tempo", 0), 0);
    }

    void resetWritesDefaultsAndKeepsTheRest() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Config.ini");
        // Mixes entries the reset must overwrite with entries it must keep, all set to values that
        // differ from what a reset would write.
        writeFile(path,
                  "[System]\nMyFormState=1\nSkinColor=3\nHint_TS=3\n"
                  "[WordCJ]\nResidualRecordCount=17\nRecordWZ=4\nFinishProgress=1\n"
                  "[VoiceRepeat]\nD_Lesson=Velaro第7课\nK_Lesson=Velaro第8课\n"
                  "[Game01]\nLesson=Velaro第9课\nGameTime=45\n");
        SettingsFile s(path);
        resetSettingsToDefaults(s);
        QCOMPARE(s.readInteger("System", "MyFormState", 0), 1);
        // The default passed in is 9, so a result of 0 proves that the reset stored the key and
        // did not just remove it.
        QCOMPARE(s.readInteger("System", "SkinColor", 9), 0);
        QCOMPARE(s.readInteger("System", "Hint_TS", 9), 0);
        // This key was not in the file, so the reset must have added it. It writes 0, although the
        // setting reads as 1 while the key is missing.
        QCOMPARE(s.readInteger("System", "FirstPageTS", 9), 0);
        // The counters in WordCJ survive while FinishProgress in the same section is set to 0, so
        // a reset works key by key and may not clear whole sections.
        QCOMPARE(s.readInteger("WordCJ", "ResidualRecordCount", 0), 17);
        QCOMPARE(s.readInteger("WordCJ", "RecordWZ", 0), 4);
        QCOMPARE(s.readInteger("WordCJ", "FinishProgress", 9), 0);
        QCOMPARE(s.readString("VoiceRepeat", "D_Lesson", ""), QString("Velaro第7课"));
        QCOMPARE(s.readString("VoiceRepeat", "K_Lesson", ""), QString("Velaro第8课"));
        // Lesson is written in the same section in which D_Lesson and K_Lesson were kept.
        QCOMPARE(s.readString("VoiceRepeat", "Lesson", ""), QString("Velaro第1课"));
        QCOMPARE(s.readString("Game01", "Lesson", ""), QString("Velaro第9课"));
        // The Game01 values stay as they were: 45 and not the 60 that a missing key would give.
        QCOMPARE(s.readInteger("Game01", "GameTime", 0), 45);
        // Values that differ from the defaults of a missing key.
        QCOMPARE(s.readInteger("WordFX", "TXie_Learn_Mode", 1), 0);
        QCOMPARE(s.readInteger("WordMini", "JGTime", 1), 2);
        QCOMPARE(s.readInteger("MP3Out", "JGTime", 1), 2);
        QCOMPARE(s.readString("MP3Out", "OutPath", ""), defaultOutPath());
        QCOMPARE(s.readString("Text", "UnitName", ""), QString("Velaro 第1单元"));
        // The defaults passed here and in the next line are the opposite of the expected values,
        // so both keys must really be stored.
        QCOMPARE(s.readInteger("WSYExercise", "LX_RightPrompt", 0), 1);
        QCOMPARE(s.readInteger("WSYExercise", "pX_RightPrompt", 1), 0);
        // Sections appear in the order the reset writes them.
        const QString text = QString::fromUtf8(readFile(path));
        // A missing section would give -1 and count as the first one, but the reads above have
        // already shown that all the sections compared here exist. None of them was in the file
        // before the reset.
        QVERIFY(text.indexOf("[WSYExercise]") < text.indexOf("[Text]"));
        QVERIFY(text.indexOf("[Text]") < text.indexOf("[WordMini]"));
        QVERIFY(text.indexOf("[WordFX]") < text.indexOf("[Text]"));
        QVERIFY(text.indexOf("[WordMini]") < text.indexOf("[MP3Out]"));
    }
};

// The moc file is included after this line because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
