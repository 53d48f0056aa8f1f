// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContentKeys.h"
#include "ContentQueries.h"
#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "FieldCipher.h"
#include "Query.h"
#include "SoundCodes.h"
#include "SqlConnection.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velaro;

// Lets the status be a QTest column and be fetched with QFETCH. The macro has to stand at global
// scope, before the class that uses it, and needs the qualified type name.
Q_DECLARE_METATYPE(velaro::SoundCodeStatus)

class TestKeysAndCodes : public QObject {
    Q_OBJECT

private slots:
    // A cipher of 64 hex digits is 32 bytes, or four DES blocks. The 27-byte key text needs that
    // many once filled up to a multiple of eight, and 32 bytes is also the limit for the password.
    void builtInKeys() {
        const ContentKeys keys = ContentKeys::builtIn();
        QCOMPARE(keys.passwordCipher.size(), 64);
        QCOMPARE(keys.passwordKeyText.size(), 32);
        QCOMPARE(keys.keyCipher.size(), 64);
        QCOMPARE(keys.keyKeyText.size(), 27);
        QVERIFY(!keys.password.isEmpty());
        QVERIFY(keys.password.size() <= 32);
        QCOMPARE(keys.keyText.size(), 27);
        // Held enciphered: the clear values appear nowhere in the stored forms.
        QVERIFY(!keys.passwordCipher.contains(keys.password));
        QVERIFY(!keys.keyCipher.contains(keys.keyText));
        // The stored pair alone must be enough to recover the clear key text, with nothing left
        // over from the filling of the last block.
        QCOMPARE(FieldCipher::decipherBytes(keys.keyCipher, keys.keyKeyText), keys.keyText);
    }

    // A missing setting file is not an error: load falls back to the built-in keys.
    void loadWithoutSettingFileGivesBuiltIn() {
        QTemporaryDir dir;
        const ContentKeys keys = ContentKeys::load(dir.path());
        const ContentKeys builtIn = ContentKeys::builtIn();
        QCOMPARE(keys.password, builtIn.password);
        QCOMPARE(keys.keyText, builtIn.keyText);
    }

    // Follows a set of keys from clear values to ciphers, to the file and back. The data folder
    // does not exist beforehand, so writeSettingFile has to create it.
    void settingFileRoundTrip() {
        QTemporaryDir dir;
        const QString dataDir = dir.filePath(QStringLiteral("data"));
        const ContentKeys chosen =
            ContentKeys::fromClear("Distribution-Pass-2024", "AbCdEfGhIjKlMnOpQrStUvWxYz012345",
                                   "OutraChaveDeConteudo1234567", "KeyTextForTheKeyText0123456");
        // The password has 22 bytes, which would fill three blocks and give 48 digits. The
        // expected 64 show that it is filled up to the full 32 bytes.
        QCOMPARE(chosen.passwordCipher.size(), 64);
        QCOMPARE(chosen.keyCipher.size(), 64);
        chosen.writeSettingFile(dataDir);

        QFile file(dataDir + QStringLiteral("/Content.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("[Content]"));
        QVERIFY(text.contains("PasswordCipher=" + chosen.passwordCipher));
        // The key texts are written as they are, because load needs them to decipher the two
        // ciphers. Only the password and the content key text must not appear in clear.
        QVERIFY(text.contains("KeyKeyText=KeyTextForTheKeyText0123456"));
        QVERIFY(!text.contains("Distribution-Pass-2024"));
        QVERIFY(!text.contains("OutraChaveDeConteudo1234567"));

        const ContentKeys loaded = ContentKeys::load(dataDir);
        QCOMPARE(loaded.password, QByteArray("Distribution-Pass-2024"));
        QCOMPARE(loaded.keyText, QByteArray("OutraChaveDeConteudo1234567"));
    }

    // The file is read leniently: its name and section name match in any case, line ends may be
    // mixed, and blanks around the equals sign and quotes around a value are dropped.
    void settingFileNameAnyCaseAndPartial() {
        QTemporaryDir dir;
        const ContentKeys other = ContentKeys::fromClear("pw", "k1", "key text", "k2");
        QFile file(dir.filePath(QStringLiteral("CONTENT.INI")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The KeyCipher under [Other] must be passed over, or it would replace the real one. If
        // the quotes around k2 were kept, they would change the DES key and the key text would not
        // come back.
        file.write("[Other]\nKeyCipher=00\n\n[content]\r\n  KeyCipher = " + other.keyCipher +
                   "\r\nKeyKeyText=\"k2\"\r\n");
        // Writes are buffered, so the file must be closed before load reads it.
        file.close();
        const ContentKeys loaded = ContentKeys::load(dir.path());
        QCOMPARE(loaded.keyText, QByteArray("key text"));
        QCOMPARE(loaded.password, ContentKeys::builtIn().password);  // not in the file
    }

    // A setting that is present but unusable must stop the load with an error naming the file and
    // the setting, and not fall back to the built-in value as a missing one does.
    void badSettingFileIsReported() {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("Content.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Content]\nPasswordCipher=not hex digits\n");
        file.close();
        try {
            ContentKeys::load(dir.path());
            QFAIL("a setting that does not decipher was accepted");
        } catch (const DatabaseError& e) {
            QVERIFY(e.message().contains(QStringLiteral("Content.ini")));
            QVERIFY(e.message().contains(QStringLiteral("PasswordCipher")));
        }
        // 33 bytes is one more than the longest password allowed.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 ContentKeys::fromClear(QByteArray(33, 'x'), "k", "key", "k"));
        // The setting file holds one setting per line, so a key text with a line break could not
        // be read back from it.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 ContentKeys::fromClear("pw", "two\nlines", "key", "k"));
    }

    // The rows fix the ranges on both sides of each limit. After VLRO_D, lessons 1 to 25 use
    // Word01; after VLRO_K, 1 to 10 use Text01 and 11 to 20 use Text02. A lesson outside these
    // ranges gives NoTable, and something other than digits in the lesson's place gives
    // NotANumber.
    void soundSource_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<SoundCodeStatus>("status");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("table");
        const auto table = SoundCodeStatus::Table;
        const auto none = SoundCodeStatus::NoTable;
        const auto nan = SoundCodeStatus::NotANumber;
        const QString w = QStringLiteral("PortugueseWordSound01");
        const QString t1 = QStringLiteral("PortugueseTextSound01");
        const QString t2 = QStringLiteral("PortugueseTextSound02");
        // QTest requires the streamed values to have exactly the column types, so the plain
        // strings are turned into QString here.
        auto row = [](const char* name, const char* code, SoundCodeStatus status,
                      const QString& alias, const char* table) {
            QTest::newRow(name) << QString::fromUtf8(code) << status << alias
                                << QString::fromUtf8(table);
        };
        row("word 01", "VLRO_D0100012", table, w, "Word01");
        row("word 25", "VLRO_D2500001", table, w, "Word01");
        row("word 26", "VLRO_D2600001", none, QString(), "");
        row("word 00", "VLRO_D0000001", none, QString(), "");
        row("text 01", "VLRO_K0101001", table, t1, "Text01");
        row("text 10", "VLRO_K1004002", table, t1, "Text01");
        row("text 11", "VLRO_K1101001", table, t2, "Text02");
        row("text 20", "VLRO_K2004009", table, t2, "Text02");
        row("text 21", "VLRO_K2101001", none, QString(), "");
        row("text 00", "VLRO_K0001001", none, QString(), "");
        row("word xx", "VLRO_Dxx01001", nan, QString(), "");
        row("text 1x", "VLRO_K1x01001", nan, QString(), "");
        // As an integer, -1 would parse and merely be out of range. Expecting NotANumber means
        // that only digits count, not a sign.
        row("sign", "VLRO_D-1", nan, QString(), "");
        // With nothing after the prefix there is no number to read, which is a different status
        // from the unknown prefixes below.
        row("prefix only", "VLRO_D", nan, QString(), "");
        // A single digit is enough: 7 is read as lesson 7, within the range of Text01.
        row("one digit", "VLRO_K7", table, t1, "Text01");
        row("short", "VLRO", none, QString(), "");
        row("empty", "", none, QString(), "");
        row("other prefix", "VLRO_X0101001", none, QString(), "");
        row("lower-case prefix", "vlro_d0101001", none, QString(), "");
    }
    void soundSource() {
        QFETCH(QString, code);
        QFETCH(SoundCodeStatus, status);
        QFETCH(QString, alias);
        QFETCH(QString, table);
        // A fresh object for each row, so alias and table are expected to be still empty when the
        // status is not Table.
        SoundSource source;
        QCOMPARE(soundSourceFor(code, &source), status);
        QCOMPARE(source.alias, alias);
        QCOMPARE(source.table, table);
    }

    // Builds a small sound file, then reads it through lookupSound and through a Query. Both go
    // from the code to an alias and a table, and from the alias to the file in the catalog.
    void lookupSoundFromFiles() {
        QTemporaryDir dir;
        // The length is given because the data holds a zero byte: without it the array would end
        // after the first four bytes, and a blob cut at zero would go unnoticed.
        const QByteArray mp3("ID3\x03\x00mp3-bytes", 14);
        {
            // The inner block ends the statement and then the connection, in reverse order of
            // declaration, before the catalog opens the same file.
            auto db = SqlConnection::openFile(dir.filePath(QStringLiteral("data/VLROData01.dat")),
                                              "pw", SqlConnection::Mode::Create);
            db->exec(QStringLiteral("CREATE TABLE Word01 (SoundCode TEXT, Sound BLOB)"));
            SqlStatement insert = db->prepare(QStringLiteral("INSERT INTO Word01 VALUES (?, ?)"));
            insert.bind(1, QStringLiteral("VLRO_D0101001"));
            insert.bind(2, mp3);
            insert.step();
        }
        DatabaseCatalog catalog(dir.path(), dir.path());
        ContentKeys keys = ContentKeys::builtIn();
        // Has to match the password the file was created with, and is set before bindContent hands
        // the keys to the catalog.
        keys.password = "pw";
        catalog.bindContent(keys);

        QCOMPARE(lookupSound(catalog, QStringLiteral("VLRO_D0101001")), mp3);
        // A valid code with no row is not an error: the result is just empty. Exceptions are kept
        // for codes without a table and for files that cannot be opened.
        QVERIFY(lookupSound(catalog, QStringLiteral("VLRO_D0101999")).isEmpty());

        auto expectError = [&](const QString& code, const QString& part) {
            try {
                lookupSound(catalog, code);
                QFAIL("no error");
            } catch (const DatabaseError& e) {
                QVERIFY2(e.message().contains(part), qPrintable(e.message()));
            }
        };
        expectError(QStringLiteral("VLRO_D2600001"), QStringLiteral("VLRO_D2600001"));
        expectError(QStringLiteral("VLRO_Dxx"), QStringLiteral("不是数字"));
        // soundSourceFor gives NoTable for an empty code as well, but lookupSound reports it with
        // a message of its own.
        expectError(QString(), QStringLiteral("没有声音编号"));
        // Lessons 11 to 20 live in a file this folder does not hold.
        expectError(QStringLiteral("VLRO_K1101001"), QStringLiteral("VLROData03.dat"));

        // The same lookup through a Query, as the pages do it.
        Query query(catalog);
        // setSoundQuery only sets the query up. The caller still has to prepare and open it, in
        // that order, before reading records.
        QCOMPARE(setSoundQuery(query, QStringLiteral("VLRO_D0101001")), SoundCodeStatus::Table);
        query.prepare();
        query.open();
        QCOMPARE(query.recordCount(), 1);
        QCOMPARE(query.fieldBlob(QStringLiteral("Sound")), mp3);
        // A code without table leaves the query as it was.
        QCOMPARE(setSoundQuery(query, QStringLiteral("VLRO_X")), SoundCodeStatus::NoTable);
        // Still the alias of the earlier code, so a caller must check the returned status before
        // opening, or it would read the previous sound's table.
        QCOMPARE(query.databaseName(), QStringLiteral("PortugueseWordSound01"));
    }
};

QTEST_GUILESS_MAIN(TestKeysAndCodes)
#include "tst_keys_codes.moc"
