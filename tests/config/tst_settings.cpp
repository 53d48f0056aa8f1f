// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "Settings.h"
#include "SettingsFile.h"

using namespace velaro;

namespace {
// An unreadable or missing file gives an empty array, the same as an empty file, so a comparison
// with expected bytes fails instead of stopping the run. The file is opened without the Text flag,
// so line ends reach the comparison as they are on disk.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A settings file in a folder of its own with `stored` written by hand under the setting's key
// (nothing when it is empty).
struct HandWritten {
    // The folder must be declared before the file: members are built in this order and the file's
    // path comes from the folder. Destruction runs the other way, so the folder is removed last.
    QTemporaryDir dir;
    SettingsFile file{dir.filePath("Config.ini")};
    // Stays true when nothing is stored. A QVERIFY in the constructor would only return from the
    // constructor, so the result is kept here and each test checks it before reading.
    bool written = true;
    HandWritten(const config::SettingKey& key, const QByteArray& stored) {
        // The text goes in through writeString and not through the setting's own write, which
        // would clamp it. That is how "150" can stand in the file for a setting that ends at 99.
        // Since an empty array means a missing key, a key with an empty value cannot be set up
        // here.
        if (!stored.isEmpty())
            written = file.writeString(key.section(), key.key(), QString::fromUtf8(stored));
    }
};

// Turns the name in a data row into the object under test. A name that is not in the table gives a
// null pointer, so a row for another setting needs an entry here first, or the test stops at
// QVERIFY(s).
const config::IntSetting* intSetting(const QString& name) {
    // Built at the first call and used again for every later row.
    static const QHash<QString, const config::IntSetting*> all = {
        {"Text.SpeakTimes", &config::Text.SpeakTimes},
        {"Text.JGTime", &config::Text.JGTime},
        {"WordCJ.SpeakTimes", &config::WordCJ.SpeakTimes},
        {"WordFX.JGTime", &config::WordFX.JGTime},
        {"System.Tempo", &config::System.Tempo},
        {"System.FirstPageTS", &config::System.FirstPageTS},
        {"WordCJ.UnfinishedWZ", &config::WordCJ.UnfinishedWZ},
        {"WordFX.UnfinishedWZ", &config::WordFX.UnfinishedWZ},
        {"WordMini.SpeakTimes", &config::WordMini.SpeakTimes},
        {"Game01.GameTime", &config::Game01.GameTime},
        {"WordFX.TXie_Learn_Mode", &config::WordFX.TXie_Learn_Mode},
    };
    return all.value(name);
}

// The same lookup for booleans, with a table of its own because the pointer type differs. An
// unknown name gives null here too.
const config::BoolSetting* boolSetting(const QString& name) {
    static const QHash<QString, const config::BoolSetting*> all = {
        {"System.Sound_TS", &config::System.Sound_TS},
        {"Game01.SpeakForeignlanguage", &config::Game01.SpeakForeignlanguage},
        {"Game01.SoundTS", &config::Game01.SoundTS},
        {"Game01.ICOTS", &config::Game01.ICOTS},
        {"Game01.RandomOrder", &config::Game01.RandomOrder},
        {"Pairs.Mute", &config::Pairs.Mute},
        {"WordFX.TodayReview", &config::WordFX.TodayReview},
    };
    return all.value(name);
}
}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. Every test works in a temporary folder of its own,
// so the order of the tests does not matter and no values carry over.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    // What a page gets for a value written by hand into the file: the default for a missing or
    // non-numeric value, the nearest end of the range for one outside it.
    void integerReads_data() {
        // The values streamed into a row must follow the order and the exact types of these
        // columns, while QFETCH finds them by name.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QByteArray>("stored");  // empty: the key is missing
        QTest::addColumn<int>("expected");
        QTest::newRow("missing gives default") << "Text.SpeakTimes" << QByteArray() << 1;
        QTest::newRow("not a number gives default") << "Text.SpeakTimes" << QByteArray("abc") << 1;
        QTest::newRow("zero plays once") << "Text.SpeakTimes" << QByteArray("0") << 1;
        QTest::newRow("negative plays once") << "WordCJ.SpeakTimes" << QByteArray("-3") << 1;
        // 150 lies above the range of 1 to 99, so the read gives the upper end and not the default
        // of 1.
        QTest::newRow("above the spin box") << "Text.SpeakTimes" << QByteArray("150") << 99;
        QTest::newRow("in range kept") << "Text.SpeakTimes" << QByteArray("7") << 7;
        QTest::newRow("pause of zero seconds") << "Text.JGTime" << QByteArray("0") << 1;
        QTest::newRow("pause too long") << "WordFX.JGTime" << QByteArray("12") << 9;
        // The range is -50 to 50, so a negative tempo is valid in itself: -80 becomes -50, while
        // -20 further down is kept.
        QTest::newRow("tempo too slow") << "System.Tempo" << QByteArray("-80") << -50;
        QTest::newRow("tempo too fast") << "System.Tempo" << QByteArray("51") << 50;
        QTest::newRow("tempo kept") << "System.Tempo" << QByteArray("-20") << -20;
        QTest::newRow("hint counter defaults to one") << "System.FirstPageTS" << QByteArray() << 1;
        // This row and the next store the same 4 under the same key name. WordCJ keeps it and
        // WordFX brings it down to 3, so the range belongs to the setting object and not to the
        // key name.
        QTest::newRow("memorising has four modes") << "WordCJ.UnfinishedWZ" << QByteArray("4") << 4;
        QTest::newRow("review has three modes") << "WordFX.UnfinishedWZ" << QByteArray("4") << 3;
        QTest::newRow("no mode zero") << "WordCJ.UnfinishedWZ" << QByteArray("0") << 1;
        // The same 150 that Text.SpeakTimes cuts to 99 passes unchanged here.
        QTest::newRow("mini plays have no upper end")
            << "WordMini.SpeakTimes" << QByteArray("150") << 150;
        // The lower end and the default differ for this setting, so the rows tell the two rules
        // apart: 0 and -5 are numbers and give 1, while a missing key gives 60.
        QTest::newRow("a board lasts a second at least")
            << "Game01.GameTime" << QByteArray("0") << 1;
        QTest::newRow("board time default") << "Game01.GameTime" << QByteArray() << 60;
        QTest::newRow("a negative board time") << "Game01.GameTime" << QByteArray("-5") << 1;
        // The whole text has to be a number. Taking just the leading digit of "1min" would give 1
        // instead of the default 60.
        QTest::newRow("board time not a number") << "Game01.GameTime" << QByteArray("1min") << 60;
        QTest::newRow("a long board kept") << "Game01.GameTime" << QByteArray("600") << 600;
        // This is the default for a missing key. A reset of the settings writes 0 under the same
        // key, so the two values must not be merged.
        QTest::newRow("dictation option default") << "WordFX.TXie_Learn_Mode" << QByteArray() << 1;
    }
    void integerReads() {
        QFETCH(QString, setting);
        QFETCH(QByteArray, stored);
        QFETCH(int, expected);
        const config::IntSetting* s = intSetting(setting);
        // Must come before the object is used, since the next line dereferences the pointer.
        QVERIFY(s);
        const HandWritten h(*s, stored);
        QVERIFY(h.written);
        // Reading through a const reference compiles only as long as reads do not need to change
        // the SettingsFile.
        const SettingsFile& file = h.file;
        QCOMPARE(s->read(file), expected);
        // isStored tells whether the key is there, not whether its value is usable: "abc" counts
        // as stored although read gives the default.
        QCOMPARE(s->isStored(file), !stored.isEmpty());
    }

    // A boolean is read as a number: non-zero is true, a missing or non-numeric value is the
    // default (which differs between the keys).
    void booleanReads_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QByteArray>("stored");  // empty: the key is missing
        QTest::addColumn<bool>("expected");
        QTest::newRow("prompt sound on by default") << "System.Sound_TS" << QByteArray() << true;
        // Both 2 here and -1 in the last row are true, so a test for exactly 1 would not do.
        QTest::newRow("any non-zero is true") << "System.Sound_TS" << QByteArray("2") << true;
        QTest::newRow("game speaks by default")
            << "Game01.SpeakForeignlanguage" << QByteArray() << true;
        QTest::newRow("game speech off")
            << "Game01.SpeakForeignlanguage" << QByteArray("0") << false;
        QTest::newRow("game sound off") << "Game01.SoundTS" << QByteArray("0") << false;
        // "no" is not a number, so the default decides and the result is true. In the same way
        // "yes" gives false for Pairs.Mute, whose default is false.
        QTest::newRow("game pictures, malformed") << "Game01.ICOTS" << QByteArray("no") << true;
        QTest::newRow("game deck shuffled by default")
            << "Game01.RandomOrder" << QByteArray() << true;
        QTest::newRow("game deck in order") << "Game01.RandomOrder" << QByteArray("0") << false;
        QTest::newRow("pairs sound by default") << "Pairs.Mute" << QByteArray() << false;
        QTest::newRow("pairs muted") << "Pairs.Mute" << QByteArray("1") << true;
        QTest::newRow("pairs mute, malformed") << "Pairs.Mute" << QByteArray("yes") << false;
        QTest::newRow("a lesson by default") << "WordFX.TodayReview" << QByteArray() << false;
        QTest::newRow("today's review picked") << "WordFX.TodayReview" << QByteArray("-1") << true;
    }
    void booleanReads() {
        QFETCH(QString, setting);
        QFETCH(QByteArray, stored);
        QFETCH(bool, expected);
        const config::BoolSetting* s = boolSetting(setting);
        QVERIFY(s);
        const HandWritten h(*s, stored);
        QVERIFY(h.written);
        const SettingsFile& file = h.file;
        QCOMPARE(s->read(file), expected);
    }

    // The game's and the pairs page's values as they stand in a learner's file.
    void storedTextIsKept() {
        // The writes below are in the order in which their sections and keys are expected in the
        // file.
        QTemporaryDir dir;
        SettingsFile file(dir.filePath("Config.ini"));
        QVERIFY(config::Game01.SoundTS.write(file, false));
        QVERIFY(config::Game01.Lesson.write(file, QString::fromUtf8("Velaro第13课")));
        // The extra argument becomes part of the key: "pb" is stored under Accuracy_pb, so each
        // such name has an entry of its own.
        QVERIFY(config::Pairs.Accuracy.write(file, QStringLiteral("pb"), QStringLiteral("17/20")));
        QVERIFY(config::Pairs.Tests.write(file, QStringLiteral("pb"),
                                          QStringLiteral("1767225600:12,1767312000:15")));
        QVERIFY(config::Pairs.Unfinished.write(file, QStringLiteral("td|P")));
        QVERIFY(config::WordFX.TodayReview.write(file, true));
        // Compares the whole file byte for byte. This fixes the layout: booleans as 0 or 1, text
        // in UTF-8, one blank line between sections, none before the first or after the last.
        QCOMPARE(readFile(file.path()),
                 QString::fromUtf8("[Game01]\nSoundTS=0\nLesson=Velaro第13课\n\n"
                                   "[Pairs]\nAccuracy_pb=17/20\n"
                                   "Tests_pb=1767225600:12,1767312000:15\nUnfinished=td|P\n\n"
                                   "[WordFX]\nTodayReview=1\n")
                     .toUtf8());
        QCOMPARE(config::Pairs.Accuracy.read(file, QStringLiteral("pb")), QStringLiteral("17/20"));
        QCOMPARE(config::Pairs.Accuracy.read(file, QStringLiteral("td")), QString());  // missing
        QCOMPARE(config::Pairs.Tests.read(file, QStringLiteral("PB")),  // keys ignore case
                 QStringLiteral("1767225600:12,1767312000:15"));
        // This key was never written, so the read gives the default text although its section
        // exists.
        QCOMPARE(config::Game01.UnitName.read(file), QString::fromUtf8("Velaro 第1单元"));
    }

    // A stored mode the page does not have is no mode at all: readWithin gives nothing for it
    // (0 below), where read() gives the nearest one; a missing or non-numeric value is the default.
    void readWithinTheRange_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QByteArray>("stored");  // empty: the key is missing
        QTest::addColumn<int>("expected");
        // The default counts as a usable mode, so a missing key gives 1 and not the 0 that marks a
        // refused value.
        QTest::newRow("missing") << "WordCJ.UnfinishedWZ" << QByteArray() << 1;
        QTest::newRow("not a number") << "WordCJ.UnfinishedWZ" << QByteArray("abc") << 1;
        QTest::newRow("last mode") << "WordCJ.UnfinishedWZ" << QByteArray("4") << 4;
        // read would turn this 5 into 4; readWithin gives no value instead.
        QTest::newRow("one past the modes") << "WordCJ.UnfinishedWZ" << QByteArray("5") << 0;
        QTest::newRow("mode zero") << "WordCJ.UnfinishedWZ" << QByteArray("0") << 0;
        QTest::newRow("negative") << "WordCJ.UnfinishedWZ" << QByteArray("-1") << 0;
        QTest::newRow("review's last mode") << "WordFX.UnfinishedWZ" << QByteArray("3") << 3;
        QTest::newRow("review has no fourth") << "WordFX.UnfinishedWZ" << QByteArray("4") << 0;
    }
    void readWithinTheRange() {
        QFETCH(QString, setting);
        QFETCH(QByteArray, stored);
        QFETCH(int, expected);
        const config::IntSetting* s = intSetting(setting);
        QVERIFY(s);
        const HandWritten h(*s, stored);
        QVERIFY(h.written);
        const SettingsFile& file = h.file;
        // 0 can stand for "no value" because both ranges start at 1. For a setting whose range
        // holds 0 the two cases would look the same.
        QCOMPARE(s->readWithin(file).value_or(0), expected);
    }

    // A value outside the range never reaches the file.
    void integerWritesAreClamped() {
        QTemporaryDir dir;
        SettingsFile file(dir.filePath("Config.ini"));
        // The write succeeds although 99 is stored instead of 150, so the return value does not
        // tell a caller that the number was changed.
        QVERIFY(config::Text.SpeakTimes.write(file, 150));
        QVERIFY(config::System.Tempo.write(file, -51));
        // The bytes are compared because read clamps as well and would hide a value that went into
        // the file unclamped.
        QCOMPARE(readFile(file.path()),
                 QByteArray("[Text]\nSpeakTimes=99\n\n[System]\nTempo=-50\n"));
    }

    // The pages share key names; each object reaches its own section only.
    void sameKeyInAnotherSectionIsApart() {
        QTemporaryDir dir;
        SettingsFile file(dir.filePath("Config.ini"));
        QVERIFY(config::WordCJ.SpeakTimes.write(file, 5));
        QVERIFY(config::WordFX.RandomOrder.write(file, true));
        // Only WordCJ holds a SpeakTimes entry at this point, so the other two pages give their
        // default of 1 and not the stored 5.
        QCOMPARE(config::WordFX.SpeakTimes.read(file), 1);
        QCOMPARE(config::Text.SpeakTimes.read(file), 1);
        QCOMPARE(config::WordCJ.SpeakTimes.read(file), 5);
        QVERIFY(!config::WordCJ.RandomOrder.read(file));
        QVERIFY(config::WordFX.RandomOrder.read(file));
        // The number is added to the key after an underscore, so learn(4) yields Learn_4 in the
        // section of its page.
        QCOMPARE(config::WordCJ.learn(4).key(), QStringLiteral("Learn_4"));
        QCOMPARE(config::WordFX.learn(2).section(), QStringLiteral("WordFX"));
        // The addresses are compared: wordPage hands out the existing page object and ignores case
        // in the name. Text has settings but is not a word page, so the caller gets null and has
        // to check for it.
        QCOMPARE(config::wordPage(QStringLiteral("wordfx")), &config::WordFX);
        QCOMPARE(config::wordPage(QStringLiteral("Text")), nullptr);
    }

    // Starts with no file, so the first three reads show defaults, which are not the same for
    // every boolean.
    void booleansAndTexts() {
        QTemporaryDir dir;
        SettingsFile file(dir.filePath("Config.ini"));
        QVERIFY(config::System.Sound_TS.read(file));
        QVERIFY(!config::System.Mute.read(file));
        QVERIFY(config::Game01.RandomOrder.read(file));
        // Section and key are written in lower case, and the object has to find this entry all the
        // same.
        QVERIFY(file.writeString("system", "sound_ts", "2"));
        QVERIFY(config::System.Sound_TS.read(file));
        QVERIFY(config::System.Sound_TS.write(file, false));
        QVERIFY(!config::System.Sound_TS.read(file));
        // The expected path comes from the same function as the default, since it depends on the
        // platform.
        QCOMPARE(config::MP3Out.OutPath.read(file), defaultOutPath());  // C:\\VelaroMP3 on Windows
        QCOMPARE(config::Text.Lesson.read(file), QString::fromUtf8("Velaro第1课"));
        QCOMPARE(config::WordMini.UnitName.read(file), QString::fromUtf8("Velaro 第1单元"));
        // Compared as text, so the trailing zero of "0.90" counts.
        QVERIFY(config::Review.Retention.read(file) == QStringLiteral("0.90"));
        // K_Lesson and D_Lesson share a section but are separate entries: writing the first leaves
        // the second at its default.
        QVERIFY(config::VoiceRepeat.K_Lesson.write(file, QString::fromUtf8("Velaro第7课")));
        QCOMPARE(config::VoiceRepeat.K_Lesson.read(file), QString::fromUtf8("Velaro第7课"));
        QCOMPARE(config::VoiceRepeat.D_Lesson.read(file), QString::fromUtf8("Velaro第1课"));
    }
};

// This main creates no GUI application, so the tests run without a display. The moc file is
// included below because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
