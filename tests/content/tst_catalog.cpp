// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../core/FileSystemRefusals.h"
#include "ContentKeys.h"
#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "Query.h"
#include "SqlConnection.h"
#include "WorkingTables.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace velaro;
using namespace velaro::testutil;

namespace {

// A small protected content file with one table.
void makeProtectedFile(const QString& path, const QByteArray& password) {
    // Mode::Create lets the file come into being here and keys it with the given password. The
    // connection is held only by this helper, so a test can reopen the file or change its bytes
    // once the call returns.
    auto db = SqlConnection::openFile(path, password, SqlConnection::Mode::Create);
    // Tests count these two rows, and damagedFileGivesAClearMessage relies on the file being two
    // pages long, one for the schema and one for this table. More tables or much longer rows would
    // shift where its damage lands.
    db->exec(
        QStringLiteral("CREATE TABLE K_Lesson (Lesson TEXT);"
                       "INSERT INTO K_Lesson VALUES ('Velaro第1课'), ('Velaro第2课');"));
}

// Runs the action and hands back the message of the DatabaseError it throws. An empty result means
// nothing was thrown, which is why callers test isEmpty() to tell refusal from success. An
// exception of another type is not caught here and passes on to the test runner.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DatabaseError& e) {
        return e.message();
    }
    return {};
}

// A column as declared in the schema. The defaulted comparison covers name and type, so comparing
// two lists of these also checks that the columns stand in the same order.
struct Column {
    QString name;
    QString type;
    bool operator==(const Column&) const = default;
};

QList<Column> columnsOf(SqlConnection& db, const QString& table) {
    SqlStatement info = db.prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    QList<Column> out;
    while (info.step()) out.append({info.column(1).toString(), info.column(2).toString()});
    return out;
}

QList<QVariantList> rowsOf(SqlConnection& db, const QString& table) {
    // Sorting by the first column makes two copies of a table comparable whatever order their rows
    // were stored in.
    SqlStatement select = db.prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(table));
    QList<QVariantList> out;
    while (select.step()) {
        QVariantList row;
        // Values stay QVariants, so NULL remains apart from empty text: copyTable later expects an
        // invalid variant for a NULL.
        for (int i = 0; i < select.columnCount(); ++i) row << select.column(i);
        out << row;
    }
    return out;
}

// The same file as makeProtectedFile, keyed with the engine's own key stretching (as course
// files were once built).
void makeFileWithDefaultKeyStretching(const QString& path, const QByteArray& password) {
    // Uses the C interface directly, because SqlConnection would apply the program's own key
    // stretching, the very thing this file must lack.
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
             SQLITE_OK);
    // The key has to be set before the first statement, since the file's pages are written under
    // it. No kdf_iter follows, so the library's default number of rounds applies, and that is the
    // difference from makeProtectedFile.
    QCOMPARE(sqlite3_key(db, password.constData(), int(password.size())), SQLITE_OK);
    // Table and rows match makeProtectedFile, so a test that fails to open this file can blame
    // only the keying.
    QCOMPARE(sqlite3_exec(db,
                          "CREATE TABLE K_Lesson (Lesson TEXT);"
                          "INSERT INTO K_Lesson VALUES ('Velaro第1课'), ('Velaro第2课');",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close_v2(db);
}

}  // namespace

// Holds no fields: each test that needs files makes its own temporary folder and catalog, so tests
// can run alone or in any order. A slot whose name ends in _data fills a table, and the slot of
// the same name without the ending runs once for each row of it.
class TestCatalog : public QObject {
    Q_OBJECT

private slots:
    void aliasTable() {
        const QList<AliasBinding>& aliases = contentAliases();
        // The comparison covers the order as well as the names, because the checks below pick
        // entries by index: 3 is PortugueseTextSound01 and 7 is PortugueseTextSound02.
        QStringList names;
        for (const AliasBinding& a : aliases) names << a.alias;
        QCOMPARE(names, QStringList({"PortugueseVoice", "PortugueseWordText",
                                     "PortugueseWordSound01", "PortugueseTextSound01", "Grammar",
                                     "Resource_Data", "UnFinishedDB", "PortugueseTextSound02"}));
        QCOMPARE(aliases[3].relativePath, QStringLiteral("data/VLROData02.dat"));
        QCOMPARE(aliases[7].relativePath, QStringLiteral("data/VLROData03.dat"));
        for (const AliasBinding& a : aliases) {
            // Protection and writing exclude each other: UnFinishedDB is writable and has no
            // password, and every other alias is the reverse.
            const bool progress = a.alias == QLatin1String("UnFinishedDB");
            QCOMPARE(a.protectedFile, !progress);
            QCOMPARE(a.writable, progress);
        }
    }

    void protectedFileNeedsItsPassword() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("VLROData.dat"));
        makeProtectedFile(path, "s3cret-Pass");

        auto ok = SqlConnection::openFile(path, "s3cret-Pass", SqlConnection::Mode::ReadOnly);
        SqlStatement count = ok->prepare(QStringLiteral("SELECT count(*) FROM K_Lesson"));
        QVERIFY(count.step());
        QCOMPARE(count.column(0).toLongLong(), 2);

        // Covers a missing password and a wrong one. The action does nothing but open, so openFile
        // must itself read from the file: the cipher accepts a wrong key without complaint until a
        // page is read.
        for (const QByteArray& password : {QByteArray(), QByteArray("wrong")}) {
            const QString message = errorOf(
                [&] { SqlConnection::openFile(path, password, SqlConnection::Mode::ReadOnly); });
            // The message must name the file and speak of the password (密码), so the reader knows
            // which file is meant and what to look at.
            QVERIFY2(message.contains(QStringLiteral("VLROData.dat")), qPrintable(message));
            QVERIFY2(message.contains(QStringLiteral("密码")), qPrintable(message));
        }
        // The file is not a plain SQLite file: its header is enciphered.
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // A plain database begins with this text and a zero byte, 16 bytes in all.
        QVERIFY(!raw.read(16).startsWith("SQLite format 3"));
    }

    // The password is a passphrase, so the sqlcipher shell opens the file with PRAGMA key and
    // the program's key stretching.
    void shellOpensWithPassphrase() {
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
        if (shell.isEmpty()) QSKIP("the sqlcipher shell is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("GData.dat"));
        makeProtectedFile(path, "s3cret-Pass");
        QProcess process;
        process.start(shell, {path});
        // The order of the commands matters: kdf_iter has to follow the key and precede the first
        // read, because the key is derived when the SELECT touches the file. The number of rounds
        // comes from SqlConnection, so the shell and the program cannot drift apart.
        process.write("PRAGMA key='s3cret-Pass';\nPRAGMA kdf_iter=" +
                      QByteArray::number(SqlConnection::kKeyDerivationRounds) +
                      ";\nSELECT count(*) FROM K_Lesson;\n.quit\n");
        // Ends the shell's input, so it does not sit waiting for more commands until the time
        // limit below.
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(10000));
        QVERIFY2(process.readAllStandardOutput().contains("2"),
                 process.readAllStandardError().constData());
    }

    void missingFileIsNeverCreated_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("read-only") << int(SqlConnection::Mode::ReadOnly);
        // Read-write is the telling row: permission to write must not bring permission to create,
        // which belongs to Mode::Create.
        QTest::newRow("read-write") << int(SqlConnection::Mode::ReadWrite);
    }
    void missingFileIsNeverCreated() {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Nothing.dat"));
        const QString message = errorOf(
            [&] { SqlConnection::openFile(path, QByteArray(), SqlConnection::Mode(mode)); });
        QVERIFY2(message.contains(QStringLiteral("Nothing.dat")), qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("不存在")));
        // A stray empty file left by the failed open would be taken for an existing database the
        // next time.
        QVERIFY(!QFile::exists(path));
    }

    void missingFileFailsAtFirstQueryNotAtBind() {
        QTemporaryDir dir;
        DatabaseCatalog catalog(dir.path(), dir.path());
        catalog.bindContent(ContentKeys::builtIn());  // nothing exists: binding still succeeds
        QVERIFY(catalog.isBound(QStringLiteral("PortugueseWordText")));
        // Aliases are looked up without regard to case.
        QVERIFY(catalog.isBound(QStringLiteral("portuguesewordtext")));
        // Bound and open are separate states: binding records where the file should be, and the
        // first use opens it.
        QVERIFY(!catalog.isOpen(QStringLiteral("PortugueseWordText")));

        Query query(catalog);
        query.setDatabaseName(QStringLiteral("PortugueseWordText"));
        query.addSql(QStringLiteral("select * From K_Lesson"));
        const QString message = errorOf([&] { query.open(); });
        // The message shows the path as it was bound, below the data folder and with the
        // platform's separators, not the absolute path in the temporary folder.
        QCOMPARE(message, QStringLiteral("数据库文件“%1”不存在。")
                              .arg(QDir::toNativeSeparators(QStringLiteral("data/VLROData.dat"))));
        QVERIFY(!query.isOpen());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("data/VLROData.dat"))));

        // Once the file is there, the next query opens it.
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        // Keyed with the built-in password because that is what bindContent handed to the catalog
        // above; any other would turn this into a wrong-password case.
        makeProtectedFile(dir.filePath(QStringLiteral("data/VLROData.dat")),
                          ContentKeys::builtIn().password);
        // The same Query is opened again with its alias and SQL still set, so neither it nor the
        // catalog may hold on to the earlier failure.
        query.open();
        QCOMPARE(query.recordCount(), 2);
        QVERIFY(catalog.isOpen(QStringLiteral("PortugueseWordText")));
        // Opening one alias leaves the others closed, though they were bound in the same call.
        QVERIFY(!catalog.isOpen(QStringLiteral("Grammar")));
    }

    // A damaged content file, or the wrong password, is named in a plain message and nothing
    // else goes wrong; the engine's own English wording does not reach the learner.
    void damagedFileGivesAClearMessage_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("expected");
        // Used where the first page is still good: the key is accepted and the fault shows only
        // when the table's page is needed.
        const QString damaged = QStringLiteral("文件已损坏");
        // A wrong key and foreign bytes look alike to the cipher, as neither yields a readable
        // first page, so one message names both causes.
        const QString notADatabase = QStringLiteral("密码不正确，或文件不是有效的数据库");
        QTest::newRow("cut after the first page") << "cut" << damaged;
        // Has its own wording because SQLite takes a file of zero bytes for a new, empty database
        // and would not object to it by itself.
        QTest::newRow("emptied") << "empty" << QStringLiteral("文件是空的，已损坏");
        QTest::newRow("bytes changed in a table page") << "flip" << damaged;
        QTest::newRow("cut inside the header") << "header" << notADatabase;
        QTest::newRow("not a database at all") << "text" << notADatabase;
        QTest::newRow("another password") << "password" << notADatabase;
        // Built by an earlier builder that let the engine stretch the key its own way.
        QTest::newRow("the right password, keyed the old way") << "old keying" << notADatabase;
    }
    void damagedFileGivesAClearMessage() {
        QFETCH(QString, damage);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        const QString path = dir.filePath(QStringLiteral("data/VLROData.dat"));
        makeProtectedFile(path, "pw");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The whole file is read into memory, altered there and written back, so each kind of
        // damage is a small change to a byte array.
        QByteArray bytes = file.readAll();
        const qsizetype page = bytes.size() / 2;  // the file: the schema page and the table's page
        // The kinds are told apart by plain text. "password" and "old keying" match none of these
        // lines, so for them the bytes go back unchanged.
        if (damage == "cut") bytes.truncate(page);
        if (damage == "empty") bytes.clear();
        if (damage == "header") bytes.truncate(100);
        if (damage == "text") bytes = QByteArray(bytes.size(), 'x');
        // XOR with a nonzero value changes every byte it touches. The range lies wholly in the
        // second page: with 4096-byte pages it is bytes 4296 to 4395, which leaves the first page,
        // and so the key check, intact.
        if (damage == "flip")
            for (qsizetype i = page + 200; i < page + 300; ++i) bytes[i] = char(bytes[i] ^ 0x5A);
        // After readAll the position is at the end of the file. Without emptying and rewinding,
        // the new bytes would land behind the old ones and a shortened file would not be short.
        QVERIFY(file.resize(0));
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        if (damage == "old keying") {
            // The file must go first: the helper opens an existing file as it is, and its CREATE
            // TABLE would meet the table already there.
            QVERIFY(QFile::remove(path));
            makeFileWithDefaultKeyStretching(path, "pw");
        }

        DatabaseCatalog catalog(dir.path(), dir.path());
        ContentKeys keys = ContentKeys::builtIn();
        // Only the "password" row binds a wrong password. "old keying" binds the right one, so its
        // failure comes from the key stretching alone.
        keys.password = damage == "password" ? "not-the-password" : "pw";
        catalog.bindContent(keys);
        Query query(catalog);
        query.setDatabaseName(QStringLiteral("PortugueseWordText"));
        query.addSql(QStringLiteral("select * From K_Lesson"));
        // Binding above is outside errorOf, so it has to succeed even on a damaged file; the
        // failure belongs to the query.
        const QString message = errorOf([&] { query.open(); });
        QVERIFY2(message.contains(QStringLiteral("VLROData.dat")), qPrintable(message));
        QVERIFY2(message.contains(expected), qPrintable(message));
        QVERIFY(!query.isOpen());
    }

    void unboundAliasCannotBeQueried() {
        QTemporaryDir dir;
        DatabaseCatalog catalog(dir.path(), dir.path());
        // bindContent is not called in this test, so the catalog knows no content alias, while
        // MEMORY is there from the start.
        QVERIFY(!catalog.isBound(QStringLiteral("PortugueseTextSound02")));
        QVERIFY(catalog.isBound(QStringLiteral("MEMORY")));
        Query query(catalog);
        query.setDatabaseName(QStringLiteral("PortugueseTextSound02"));
        query.addSql(QStringLiteral("select * From Text02 Where SoundCode=:dept1"));
        // Setting a parameter needs no connection, so the missing binding first shows at
        // prepare().
        query.setParam(QStringLiteral("dept1"), QStringLiteral("VLRO_K1101001"));
        const QString message = errorOf([&] { query.prepare(); });
        QVERIFY2(message.contains(QStringLiteral("PortugueseTextSound02")), qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("没有绑定")));
        // A failed prepare() must not leave the query in a state where open() gets through.
        QVERIFY(!errorOf([&] { query.open(); }).isEmpty());
    }

    void fileNamesWithoutRegardToCase() {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("DATA"));
        // Folder and file name both differ in case from the path bound below, so both parts have
        // to be matched.
        makeProtectedFile(dir.filePath(QStringLiteral("DATA/vlrodata.DAT")), "pw");
        DatabaseCatalog catalog(dir.path(), dir.path());
        catalog.bind(QStringLiteral("PortugueseWordText"), QStringLiteral("data/VLROData.dat"),
                     "pw", false);
        // filePath answers with the spelling found on disk, not the one that was bound.
        QCOMPARE(catalog.filePath(QStringLiteral("PortugueseWordText")),
                 dir.filePath(QStringLiteral("DATA/vlrodata.DAT")));
        // This also opens the file, which proves the path found is usable, and the table name is
        // matched without regard to case as well.
        QVERIFY(
            catalog.tableExists(QStringLiteral("PortugueseWordText"), QStringLiteral("k_lesson")));
    }

    void contentIsReadOnlyProgressIsCreated() {
        QTemporaryDir readOnly;
        QTemporaryDir writable;
        QDir(readOnly.path()).mkpath(QStringLiteral("data"));
        makeProtectedFile(readOnly.filePath(QStringLiteral("data/VLROData.dat")), "pw");
        // The first folder holds the content and the second the files the program writes. Using
        // two different folders here shows which one each alias is resolved against.
        DatabaseCatalog catalog(readOnly.path(), writable.path());
        ContentKeys keys = ContentKeys::builtIn();
        keys.password = "pw";
        catalog.bindContent(keys);

        auto content = catalog.connection(QStringLiteral("PortugueseWordText"));
        QVERIFY(content->isReadOnly());
        QVERIFY(!errorOf([&] { content->exec(QStringLiteral("DELETE FROM K_Lesson")); }).isEmpty());
        // The same connection serves every later use.
        QCOMPARE(catalog.connection(QStringLiteral("PortugueseWordText")), content);

        QVERIFY(!QFile::exists(writable.filePath(QStringLiteral("data/TempDB.dat"))));
        // Asking for a table opens the connection, and for the writable alias that creates the
        // file. The checks around this line pin the moment: absent after binding, present after
        // first use.
        QVERIFY(!catalog.tableExists(QStringLiteral("UnFinishedDB"),
                                     QStringLiteral("UnFinishedWord1")));
        QVERIFY(QFile::exists(writable.filePath(QStringLiteral("data/TempDB.dat"))));
        QVERIFY(!QFile::exists(readOnly.filePath(QStringLiteral("data/TempDB.dat"))));
        // Unprotected: a plain SQLite file.
        QFile raw(writable.filePath(QStringLiteral("data/TempDB.dat")));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // SQLite writes the header with the first change, so a table is created before the bytes
        // are read. The handle opened above has read nothing yet and therefore sees the new
        // contents.
        catalog.connection(QStringLiteral("UnFinishedDB"))
            ->exec(QStringLiteral("CREATE TABLE t(x)"));
        QVERIFY(raw.read(16).startsWith("SQLite format 3"));
    }

    void copyTable_data() {
        QTest::addColumn<QString>("srcAlias");
        QTest::addColumn<QString>("dstAlias");
        QTest::addColumn<QString>("dstTable");
        QTest::addColumn<bool>("targetExists");
        // The rows cover both directions between memory and file, and a target that is new or
        // already there.
        const QString memory = QStringLiteral("MEMORY");
        const QString progress = QStringLiteral("UnFinishedDB");
        QTest::newRow("memory to progress file")
            << memory << progress << QStringLiteral("UnFinishedWord1") << false;
        QTest::newRow("memory to progress file, replacing")
            << memory << progress << QStringLiteral("UnFinishedWord2") << true;
        QTest::newRow("progress file to memory, replacing")
            << progress << memory << QStringLiteral("WordTemp") << true;
    }
    void copyTable() {
        QFETCH(QString, srcAlias);
        QFETCH(QString, dstAlias);
        QFETCH(QString, dstTable);
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        DatabaseCatalog catalog(dir.path(), dir.path());
        catalog.bindContent(ContentKeys::builtIn());

        // The source: a word queue built by the working-table script.
        Query build(catalog);
        build.setDatabaseName(srcAlias);
        build.sql() = wordTempScript();
        build.execScript();
        // Each text is a trap for a careless copy: accented letters, digits that would become 7 if
        // treated as a number, and a null string that has to stay NULL and not become empty text.
        const QStringList texts = {QStringLiteral("pão"), QStringLiteral("007"), QString()};
        for (const QString& text : texts) {
            build.append();
            build.setField(QStringLiteral("DanCi"), text);
            build.setField(QStringLiteral("CiYi"), QStringLiteral("面包"));
            build.setField(QStringLiteral("SoundCode"), QStringLiteral("VLRO_D0101001"));
            build.setField(QStringLiteral("GD_Flag"), QStringLiteral("1"));
            build.post();
        }
        auto dst = catalog.connection(dstAlias);
        // The old target has one integer column and one row, unlike the source, so the checks
        // below pass only if the table is replaced as a whole and not added to.
        if (targetExists)
            dst->exec(QStringLiteral("CREATE TABLE %1 (Other INTEGER); INSERT INTO %1 VALUES (1)")
                          .arg(dstTable));

        catalog.copyTable(srcAlias, QStringLiteral("WordTemp"), dstAlias, dstTable);

        auto src = catalog.connection(srcAlias);
        QCOMPARE(columnsOf(*dst, dstTable), columnsOf(*src, QStringLiteral("WordTemp")));
        QCOMPARE(columnsOf(*dst, dstTable).size(), 8);
        // The declared type has to survive the copy: TEXT is what keeps "007" from losing its
        // zeros.
        QCOMPARE(columnsOf(*dst, dstTable)[1].type, QStringLiteral("TEXT"));
        const auto rows = rowsOf(*dst, dstTable);
        QCOMPARE(rows, rowsOf(*src, QStringLiteral("WordTemp")));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1][1].toString(), QStringLiteral("007"));
        // The third row was posted with a null string, which reads back as an invalid variant.
        QVERIFY(!rows[2][1].isValid());

        // The numbering goes on after the copied rows.
        Query copy(catalog);
        copy.setDatabaseName(dstAlias);
        copy.addSql(QStringLiteral("Select * From %1").arg(dstTable));
        copy.open();
        copy.append();
        copy.setField(QStringLiteral("DanCi"), QStringLiteral("casa"));
        copy.post();
        // Three rows were copied, so the next ID is 4. This holds only if the copy kept the
        // definition of the key column and not just its values.
        QCOMPARE(copy.fieldText(QStringLiteral("ID")), QStringLiteral("4"));
    }

    void copyTableFailureKeepsTarget() {
        QTemporaryDir dir;
        DatabaseCatalog catalog(dir.path(), dir.path());
        catalog.bindContent(ContentKeys::builtIn());
        auto progress = catalog.connection(QStringLiteral("UnFinishedDB"));
        progress->exec(
            QStringLiteral("CREATE TABLE UnFinishedWord1 (DanCi TEXT);"
                           "INSERT INTO UnFinishedWord1 VALUES ('casa')"));
        // MEMORY has no WordTemp here, so the copy fails for want of a source while the target
        // already holds a saved row.
        const QString message = errorOf([&] {
            catalog.copyTable(QStringLiteral("MEMORY"), QStringLiteral("WordTemp"),
                              QStringLiteral("UnFinishedDB"), QStringLiteral("UnFinishedWord1"));
        });
        QVERIFY2(message.contains(QStringLiteral("WordTemp")), qPrintable(message));
        QCOMPARE(rowsOf(*progress, QStringLiteral("UnFinishedWord1")).size(), 1);
        // A transaction left open would make the next save on this shared connection fail.
        QVERIFY(!progress->inTransaction());
    }

    // Saving a word queue onto a disk that refuses the writes keeps the queue saved before, says
    // so plainly, and saving works again once there is room.
    void copyTableOntoAFullDiskKeepsTheSavedQueue() {
        QTemporaryDir dir;
        DatabaseCatalog catalog(dir.path(), dir.path());
        catalog.bindContent(ContentKeys::builtIn());
        auto progress = catalog.connection(QStringLiteral("UnFinishedDB"));
        progress->exec(
            QStringLiteral("CREATE TABLE UnFinishedWord1 (DanCi TEXT);"
                           "INSERT INTO UnFinishedWord1 VALUES ('casa')"));
        Query build(catalog);
        build.setDatabaseName(QStringLiteral("MEMORY"));
        build.sql() = wordTempScript();
        build.execScript();
        // The texts are 200 to 240 characters long, about 70,000 in all, far more than the 4096
        // bytes of growth allowed below.
        for (int i = 0; i < 300; ++i) {
            build.append();
            build.setField(QStringLiteral("DanCi"),
                           QStringLiteral("palavra %1 ").arg(i).repeated(20));
            build.post();
        }
        const QString file = catalog.filePath(QStringLiteral("UnFinishedDB"));
        QString message;
        {
            VELARO_SKIP_WITHOUT_FILE_REFUSALS();
            // The file may grow by 4096 bytes and no more, so the copy starts and then fails
            // part-way. The limit lasts to the end of this block, which is why the message is
            // declared outside it.
            FileSizeLimit limit(rlim_t(QFileInfo(file).size() + 4096));
            message = errorOf([&] {
                catalog.copyTable(QStringLiteral("MEMORY"), QStringLiteral("WordTemp"),
                                  QStringLiteral("UnFinishedDB"),
                                  QStringLiteral("UnFinishedWord1"));
            });
        }
        QVERIFY2(message.contains(QStringLiteral("TempDB.dat")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("出错")), qPrintable(message));
        QVERIFY(!progress->inTransaction());
        // Exactly the old row remains: no row of the new queue, and not an emptied table.
        QCOMPARE(rowsOf(*progress, QStringLiteral("UnFinishedWord1")),
                 QList<QVariantList>{QVariantList{QStringLiteral("casa")}});

        // Repeats the copy on the same connection once the limit is gone, so the failure must not
        // have spoiled it.
        catalog.copyTable(QStringLiteral("MEMORY"), QStringLiteral("WordTemp"),
                          QStringLiteral("UnFinishedDB"), QStringLiteral("UnFinishedWord1"));
        // 300 and not 301, because the new queue replaces the old row.
        QCOMPARE(rowsOf(*progress, QStringLiteral("UnFinishedWord1")).size(), 300);
    }

    // A damaged progress file is kept under another name and replaced, so saving works again;
    // a healthy one is never touched.
    void damagedProgressFileIsSetAsideAndReplaced_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("garbage") << QByteArray("this is not a database at all, just text\n")
                                 << true;
        // The explicit length keeps the zero byte that ends the header text. The file passes a
        // look at its first 16 bytes, so the damage has to be found further in.
        QTest::newRow("sqlite header then garbage")
            << QByteArray("SQLite format 3\0", 16) + QByteArray(4096, '\x5a') << true;
        // The counter-case: SQLite treats an empty file as a new database, so nothing is set aside
        // and nobody is told.
        QTest::newRow("empty file is a fresh database") << QByteArray() << false;
    }
    void damagedProgressFileIsSetAsideAndReplaced() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, damaged);
        QTemporaryDir readOnly, writable;
        QDir(writable.path()).mkpath(QStringLiteral("data"));
        const QString path = writable.filePath(QStringLiteral("data/TempDB.dat"));
        {
            // The inner block closes the file, which flushes the bytes before the catalog opens
            // it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contents);
        }
        DatabaseCatalog catalog(readOnly.path(), writable.path());
        catalog.bindContent(ContentKeys::builtIn());
        QStringList told;
        // The handler collects the messages in a local list, so the test can count them. It is set
        // before the progress file is first used, as recovery happens at that point.
        catalog.setRecoveryHandler([&](const QString& m) { told << m; });
        auto memory = catalog.connection(QStringLiteral("MEMORY"));
        memory->exec(
            QStringLiteral("CREATE TABLE WordTemp(ID INTEGER PRIMARY KEY, DanCi TEXT);"
                           "INSERT INTO WordTemp(DanCi) VALUES ('casa'), ('mesa');"));
        // First use of the progress file. Recovery has to take place inside this call and the copy
        // still has to complete, with no second attempt by the caller.
        catalog.copyTable(QStringLiteral("MEMORY"), QStringLiteral("WordTemp"),
                          QStringLiteral("UnFinishedDB"), QStringLiteral("UnFinishedWord1"));
        QVERIFY(
            catalog.tableExists(QStringLiteral("UnFinishedDB"), QStringLiteral("UnFinishedWord1")));
        // One message for a damaged file, none for a healthy one.
        QCOMPARE(told.size(), damaged ? 1 : 0);
        QCOMPARE(QFile::exists(path + QStringLiteral(".damaged")), damaged);
        if (damaged) {
            QFile aside(path + QStringLiteral(".damaged"));
            QVERIFY(aside.open(QIODevice::ReadOnly));
            QCOMPARE(aside.readAll(), contents);  // the learner's old file is kept as it was
            QVERIFY(told.first().contains(QStringLiteral("TempDB.dat.damaged")));
        }
    }

    void tableExistsAndDelete() {
        QTemporaryDir dir;
        DatabaseCatalog catalog(dir.path(), dir.path());
        // The alias comes from the catalog here; other tests spell it out as MEMORY.
        const QString memory = DatabaseCatalog::memoryAlias();
        QVERIFY(!catalog.tableExists(memory, QStringLiteral("WordTemp")));
        catalog.deleteTable(memory, QStringLiteral("WordTemp"));  // missing: nothing happens
        catalog.connection(memory)->exec(QStringLiteral("CREATE TABLE WordTemp (x)"));
        // The table name is found in another case, as SQLite itself compares names.
        QVERIFY(catalog.tableExists(memory, QStringLiteral("wordtemp")));
        catalog.deleteTable(memory, QStringLiteral("WordTemp"));
        QVERIFY(!catalog.tableExists(memory, QStringLiteral("WordTemp")));
    }
};

// Runs the tests without a GUI application. The moc include that follows is needed because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
