// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContentKeys.h"
#include "ContentQueries.h"
#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "FieldCipher.h"
#include "Query.h"
#include "SqlConnection.h"
#include "SqlDialect.h"
#include "WorkingTables.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace velaro;

namespace {

using Script = QStringList (*)();

// A word queue of n rows in MEMORY, DanCi "w1" ... "wn".
void fillWords(Query& query, int n) {
    // wordTempScript ends in a select, so execScript leaves the query open on the new, empty
    // WordTemp and the appends below need no separate open.
    query.setDatabaseName(DatabaseCatalog::memoryAlias());
    query.sql() = wordTempScript();
    query.execScript();
    // Signals are held back while the rows go in. The spies in the tests are made after this
    // helper returns, so they count from zero.
    query.disableControls();
    for (int i = 1; i <= n; ++i) {
        query.append();
        query.setField(QStringLiteral("DanCi"), QStringLiteral("w%1").arg(i));
        query.post();
    }
    // Each post leaves the cursor on the new row, so without this the tests would start on row n.
    // With n = 0 the record number stays 0.
    query.first();
    query.enableControls();
}

// Reads by zero-based row index instead of moving the cursor, so the current record stays where a
// test put it. NULL and empty text both compare equal to "" here; tests that care about the
// difference ask fieldIsNull.
QStringList column(Query& query, const QString& field) {
    QStringList out;
    for (int row = 0; row < query.recordCount(); ++row)
        out << query.fieldValue(row, query.fieldIndex(field)).toString();
    return out;
}

}  // namespace

// QTest runs init and cleanup around each test function and each data row, so every case gets its
// own catalog. The Query objects are locals of the tests and are gone before cleanup destroys the
// catalog they refer to.
class TestQuery : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first and the directory outlives the catalog that
    // was given its path.
    std::unique_ptr<DatabaseCatalog> m_catalog;

private slots:
    void init() { m_catalog = std::make_unique<DatabaseCatalog>(m_dir.path(), m_dir.path()); }
    void cleanup() { m_catalog.reset(); }

    // Each row pairs a script function with the columns its table must have, in order. The
    // function pointer travels as void* and is cast back to the same Script type before the call.
    void workingTableBuiltTwice_data() {
        QTest::addColumn<void*>("script");
        QTest::addColumn<QStringList>("fields");
        const QString id = QStringLiteral("ID");
        QTest::newRow("TextTemp") << reinterpret_cast<void*>(&textTempScript)
                                  << QStringList{"ID", "JuZi", "JuYi", "Lesson", "SoundCode"};
        QTest::newRow("WordTemp") << reinterpret_cast<void*>(&wordTempScript)
                                  << QStringList{"ID",   "DanCi",  "YinBiao",   "CiXing",
                                                 "CiYi", "Lesson", "SoundCode", "GD_Flag"};
        QTest::newRow("SoundTemp") << reinterpret_cast<void*>(&soundTempScript)
                                   << QStringList{"ID", "DanCi", "CiYi", "SoundCode"};
        QTest::newRow("WordMini") << reinterpret_cast<void*>(&wordMiniScript)
                                  << QStringList{"ID",   "DanCi",  "YinBiao",  "CiXing",
                                                 "CiYi", "Lesson", "SoundCode"};
        QTest::newRow("WordTextTemp") << reinterpret_cast<void*>(&wordTextTempScript)
                                      << QStringList{"ID",   "DanCi", "YinBiao", "CiXing",   "CiYi",
                                                     "JuZi", "JuYi",  "Lesson",  "SoundCode"};
    }
    void workingTableBuiltTwice() {
        QFETCH(void*, script);
        QFETCH(QStringList, fields);
        Query query(*m_catalog);
        query.setDatabaseName(QStringLiteral("MEMORY"));
        query.sql() = reinterpret_cast<Script>(script)();
        query.execScript();
        QVERIFY(query.isOpen());
        QCOMPARE(query.fieldNames(), fields);
        query.append();
        // Index 1 is the first column after ID. ID itself is left unset because the database
        // numbers it.
        query.setField(fields[1], QStringLiteral("x"));
        query.post();
        QCOMPARE(query.recordCount(), 1);

        // The second build drops the table with its row and creates it afresh.
        query.execScript();
        QVERIFY(query.isOpen());
        QCOMPARE(query.fieldNames(), fields);
        QCOMPARE(query.recordCount(), 0);
        QCOMPARE(query.recNo(), 0);
        // An empty result is at both ends at once, with record number 0, so a loop on either bof
        // or eof does not run at all.
        QVERIFY(query.bof() && query.eof());
    }

    // The course stores spelling and meaning enciphered; the working tables get plain text, in
    // the order asked, with NULL kept and digits that do not decipher left empty.
    void copyRowsDeciphersInOrder() {
        const QByteArray key("test key");
        // The enciphered form is plain digits, so Latin-1 carries it unchanged. The code page
        // matters: spelling is enciphered from Western1252 bytes and meaning from Gbk936 bytes,
        // and the copy has to decipher each column with the matching one.
        const auto pt = [&](const QString& s) {
            return QString::fromLatin1(FieldCipher::encipher(s, key, CodePage::Western1252));
        };
        const auto zh = [&](const QString& s) {
            return QString::fromLatin1(FieldCipher::encipher(s, key, CodePage::Gbk936));
        };
        Query source(*m_catalog);
        fillWords(source, 0);
        // Row 0 is complete, row 1 has a null meaning, and row 2 has a spelling that cannot be
        // read as digits. Each case shows up in a different target row below.
        const QList<QList<QString>> rows = {
            {pt(QStringLiteral("olá")), zh(QStringLiteral("你好")), QStringLiteral("L1")},
            {pt(QStringLiteral("pão")), QString(), QStringLiteral("L1")},
            {QStringLiteral("zz not hex"), zh(QStringLiteral("面包")), QStringLiteral("L2")},
        };
        for (const QList<QString>& r : rows) {
            source.append();
            source.setField(QStringLiteral("DanCi"), r[0]);
            source.setField(QStringLiteral("CiYi"), r[1]);
            source.setField(QStringLiteral("Lesson"), r[2]);
            source.post();
        }
        // The copy fills a table that already exists, so the script has to build WordMini first.
        Query target(*m_catalog);
        target.setDatabaseName(DatabaseCatalog::memoryAlias());
        target.sql() = wordMiniScript();
        target.execScript();

        // The list holds zero-based source rows in target order: target row 1 comes from source
        // row 2, row 2 from row 0 and row 3 from row 1. That is why the spellings expected below
        // are "", "olá", "pão".
        copyRowsToWorkingTable(source, {2, 0, 1},
                               *m_catalog->connection(DatabaseCatalog::memoryAlias()),
                               QStringLiteral("WordMini"), wordColumns(), key);
        // The script is replaced by a plain select, because running it again would drop the table
        // and the rows just copied.
        target.clearSql();
        target.addSql(QStringLiteral("select * from WordMini"));
        target.open();
        QCOMPARE(column(target, QStringLiteral("DanCi")), QStringList({"", "olá", "pão"}));
        QCOMPARE(column(target, QStringLiteral("CiYi")), QStringList({"面包", "你好", ""}));
        QCOMPARE(column(target, QStringLiteral("Lesson")), QStringList({"L2", "L1", "L1"}));
        // Record numbers count from 1, unlike the row indexes passed to the copy. These checks are
        // needed because the list comparisons above cannot tell NULL from empty text.
        target.setRecNo(1);
        QVERIFY(!target.fieldIsNull(QStringLiteral("DanCi")));  // undecipherable: empty text
        target.setRecNo(3);
        QVERIFY(target.fieldIsNull(QStringLiteral("CiYi")));  // NULL stays NULL
        QVERIFY(target.fieldIsNull(QStringLiteral("YinBiao")));
    }

    // All rows or none: a row that the target refuses leaves the table as it was, and a source
    // without a column named is refused before anything is written.
    void copyRowsAllOrNone() {
        Query source(*m_catalog);
        fillWords(source, 3);  // w1 w2 w3, not enciphered
        const auto memory = m_catalog->connection(DatabaseCatalog::memoryAlias());
        // The CHECK accepts w1 and w2 and refuses w3, so the copy fails on its third row, after
        // two inserts that then have to be undone.
        memory->exec(QStringLiteral(
            "CREATE TABLE Picky (DanCi TEXT CHECK (DanCi <> 'w3'), Lesson TEXT, GD_Flag TEXT)"));
        // A column without a code page is copied as it stands, with no deciphering, so the empty
        // key passed below is never needed.
        const QList<CopiedColumn> plain = {{QStringLiteral("DanCi"), std::nullopt},
                                           {QStringLiteral("Lesson"), std::nullopt}};
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 copyRowsToWorkingTable(source, {0, 1, 2}, *memory,
                                                        QStringLiteral("Picky"), plain, {}));
        // The copies share this connection, so a failed one must also end its transaction, or
        // later work would run inside it.
        QVERIFY(!memory->inTransaction());
        Query picky(*m_catalog);
        picky.setDatabaseName(DatabaseCatalog::memoryAlias());
        picky.addSql(QStringLiteral("select * from Picky"));
        picky.open();
        QCOMPARE(picky.recordCount(), 0);

        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            copyRowsToWorkingTable(source, {0}, *memory, QStringLiteral("Picky"),
                                   {{QStringLiteral("JuZi"), CodePage::Western1252}}, {}));

        // The last argument gives fixed values for columns that are not read from the source: both
        // rows get GD_Flag "0". Row index 2, the refused w3, is left out, and {1, 0} gives w2
        // before w1.
        copyRowsToWorkingTable(source, {1, 0}, *memory, QStringLiteral("Picky"), plain, {},
                               {{QStringLiteral("GD_Flag"), QStringLiteral("0")}});
        // The open result still shows the table as it was before the copy; only a new open reads
        // the added rows.
        picky.close();
        picky.open();
        QCOMPARE(column(picky, QStringLiteral("DanCi")), QStringList({"w2", "w1"}));
        QCOMPARE(column(picky, QStringLiteral("GD_Flag")), QStringList({"0", "0"}));
    }

    // The values look like numbers on purpose. A column with numeric affinity would turn "0010"
    // into 10, "1e3" into 1000 and "007" into 7; text columns must return them character for
    // character.
    void stringColumnsKeepText() {
        Query query(*m_catalog);
        fillWords(query, 0);
        query.append();
        query.setField(QStringLiteral("DanCi"), QStringLiteral("0010"));
        query.setField(QStringLiteral("YinBiao"), QStringLiteral("1e3"));
        query.setField(QStringLiteral("SoundCode"), QStringLiteral("007"));
        query.setField(QStringLiteral("GD_Flag"), QStringLiteral("1"));
        query.setField(QStringLiteral("CiXing"), QString());  // null text is NULL
        // Unlike the null QString above, this is an empty but non-null text, and it must be stored
        // as text rather than as NULL.
        query.setField(QStringLiteral("Lesson"), QStringLiteral(""));
        query.post();

        // A second query reads the table itself, so the checks do not merely see what the first
        // one holds in memory.
        Query reread(*m_catalog);
        reread.setDatabaseName(QStringLiteral("MEMORY"));
        reread.addSql(QStringLiteral("Select * From WordTemp"));
        reread.open();
        QCOMPARE(reread.fieldText(QStringLiteral("SoundCode")), QStringLiteral("007"));
        QCOMPARE(reread.fieldText(QStringLiteral("DanCi")), QStringLiteral("0010"));
        QCOMPARE(reread.fieldText(QStringLiteral("YinBiao")), QStringLiteral("1e3"));
        QCOMPARE(reread.fieldValue(QStringLiteral("GD_Flag")).typeId(), QMetaType::QString);
        QCOMPARE(reread.fieldText(QStringLiteral("ID")), QStringLiteral("1"));
        QVERIFY(reread.fieldIsNull(QStringLiteral("CiXing")));
        // isNull is checked because Qt treats a null and an empty QString as equal; a plain
        // comparison would pass for either.
        QVERIFY(reread.fieldText(QStringLiteral("CiXing")).isNull());
        QVERIFY(!reread.fieldIsNull(QStringLiteral("Lesson")));
        QVERIFY(!reread.fieldText(QStringLiteral("Lesson")).isNull());
        QVERIFY(reread.fieldIsNull(QStringLiteral("CiYi")));  // never set
    }

    // Reaching the last record by next does not set eof; only a further next that cannot move
    // does. So the loop still sees w3 before it ends, and the cursor stays on record 3. The walk
    // back works the same way with prior and bof.
    void walkVisitsEveryRowOnce() {
        Query query(*m_catalog);
        fillWords(query, 3);
        QStringList seen;
        query.first();
        while (!query.eof()) {
            seen << query.fieldText(QStringLiteral("DanCi"));
            query.next();
        }
        QCOMPARE(seen, QStringList({"w1", "w2", "w3"}));
        QCOMPARE(query.recNo(), 3);
        query.next();  // already at the end
        QCOMPARE(query.recNo(), 3);

        seen.clear();
        query.last();
        while (!query.bof()) {
            seen << query.fieldText(QStringLiteral("DanCi"));
            query.prior();
        }
        QCOMPARE(seen, QStringList({"w3", "w2", "w1"}));
    }

    void moveByAndRecNo() {
        Query query(*m_catalog);
        fillWords(query, 5);
        QSignalSpy scroll(&query, &Query::afterScroll);
        // moveBy returns the distance really moved, with its sign. From record 1, +3 reaches 4; +5
        // can move only 1 and sets eof; -10 moves -4 back to record 1 and sets bof.
        QCOMPARE(query.moveBy(3), 3);
        QCOMPARE(query.recNo(), 4);
        QVERIFY(!query.eof());
        QCOMPARE(query.moveBy(5), 1);
        QCOMPARE(query.recNo(), 5);
        QVERIFY(query.eof());
        QCOMPARE(query.moveBy(-10), -4);
        QVERIFY(query.bof());
        QCOMPARE(query.recNo(), 1);
        // One signal for each moveBy call, not for each record passed: three calls crossed 3, 1
        // and 4 records.
        QCOMPARE(scroll.count(), 3);

        query.setRecNo(3);
        QCOMPARE(query.fieldText(QStringLiteral("DanCi")), QStringLiteral("w3"));
        query.setRecNo(3);  // same record: no scroll
        QCOMPARE(scroll.count(), 4);
        // A number out of range is brought to the nearest record: 99 becomes 5 and 0 becomes 1.
        query.setRecNo(99);
        QCOMPARE(query.recNo(), 5);
        query.setRecNo(0);
        QCOMPARE(query.recNo(), 1);
    }

    void emptyResult() {
        Query query(*m_catalog);
        fillWords(query, 0);
        QCOMPARE(query.recNo(), 0);
        QCOMPARE(query.recordCount(), 0);
        QVERIFY(query.bof());
        QVERIFY(query.eof());
        // Moving in an empty result does nothing and reading a field gives NULL, but remove and
        // edit throw, since there is no record for them to act on.
        query.next();
        query.last();
        QCOMPARE(query.recNo(), 0);
        QVERIFY(query.fieldIsNull(QStringLiteral("DanCi")));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.remove());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.edit());
    }

    void cursorAfterDelete() {
        Query query(*m_catalog);
        fillWords(query, 5);
        QSignalSpy scroll(&query, &Query::afterScroll);
        QSignalSpy rows(&query, &Query::rowsChanged);

        // Goes from record 1 to 2, which is the first of the two scrolls counted below.
        query.setRecNo(2);
        query.remove();  // w2: the next record becomes current
        QCOMPARE(query.recordCount(), 4);
        QCOMPARE(query.recNo(), 2);
        QCOMPARE(query.fieldText(QStringLiteral("DanCi")), QStringLiteral("w3"));
        QVERIFY(!query.eof());
        // The remove counts as a scroll although the record number stays 2, because a different
        // record is now current.
        QCOMPARE(scroll.count(), 2);  // setRecNo and remove
        QCOMPARE(rows.count(), 1);

        // Four records remain, so this goes to record 4, w5. Removing it leaves no next record,
        // and the cursor falls back to record 3.
        query.last();
        query.remove();  // w5, the last: the new last becomes current, with eof
        QCOMPARE(query.recordCount(), 3);
        QCOMPARE(query.recNo(), 3);
        QCOMPARE(query.fieldText(QStringLiteral("DanCi")), QStringLiteral("w4"));
        QVERIFY(query.eof());

        // The deletes went through to the table.
        Query reread(*m_catalog);
        reread.setDatabaseName(QStringLiteral("MEMORY"));
        reread.addSql(QStringLiteral("select * from WordTemp order by ID"));
        reread.open();
        QCOMPARE(column(reread, QStringLiteral("DanCi")), QStringList({"w1", "w3", "w4"}));
    }

    // The usual filter loop: delete some records while walking; it ends and keeps the others.
    void deleteWhileWalking() {
        Query query(*m_catalog);
        fillWords(query, 6);
        query.first();
        while (!query.eof()) {
            // Drops the leading "w", so "w4" gives 4.
            const int n = query.fieldText(QStringLiteral("DanCi")).mid(1).toInt();
            // remove already makes the next record current, so calling next as well would skip
            // one: after w4 went, w5 would be passed over. Removing w6, the last record, sets eof,
            // and that ends the loop on w3.
            if (n % 2 == 0 || n == 5)
                query.remove();
            else
                query.next();
        }
        QCOMPARE(column(query, QStringLiteral("DanCi")), QStringList({"w1", "w3"}));
        query.first();
        // Two records are left. The first remove makes w3 current and the second empties the
        // result.
        query.remove();
        query.remove();
        QCOMPARE(query.recordCount(), 0);
        QVERIFY(query.bof() && query.eof());
        QCOMPARE(query.recNo(), 0);
    }

    void cursorAfterAppend() {
        Query query(*m_catalog);
        fillWords(query, 3);
        query.setRecNo(2);
        QSignalSpy scroll(&query, &Query::afterScroll);
        QSignalSpy rows(&query, &Query::rowsChanged);

        query.append();
        query.setField(QStringLiteral("DanCi"), QStringLiteral("novo"));
        // The field is read from the pending record, while recordCount leaves that record out
        // until post.
        QCOMPARE(query.fieldText(QStringLiteral("DanCi")), QStringLiteral("novo"));
        QCOMPARE(query.recordCount(), 3);
        query.post();
        QCOMPARE(query.recordCount(), 4);
        QCOMPARE(query.recNo(), 4);
        QCOMPARE(query.fieldText(QStringLiteral("DanCi")), QStringLiteral("novo"));
        // The ID was never set here; the database assigned it, and the query shows it after post
        // without being reopened.
        QCOMPARE(query.fieldText(QStringLiteral("ID")), QStringLiteral("4"));
        // The append and its post together give one scroll and one rowsChanged.
        QCOMPARE(scroll.count(), 1);
        QCOMPARE(rows.count(), 1);

        // Cancelling an append returns to the record that was current.
        query.setRecNo(2);
        query.append();
        query.setField(QStringLiteral("DanCi"), QStringLiteral("cancelado"));
        query.cancel();
        QCOMPARE(query.recNo(), 2);
        QCOMPARE(query.recordCount(), 4);
        QCOMPARE(query.fieldText(QStringLiteral("DanCi")), QStringLiteral("w2"));

        // Moving on posts a pending append, as it posts a pending edit.
        query.append();
        // No post follows; first has to store the record before it moves, which brings the count
        // from 4 to 5.
        query.setField(QStringLiteral("DanCi"), QStringLiteral("posted"));
        query.first();
        QCOMPARE(query.recordCount(), 5);
    }

    void editWritesThrough() {
        Query query(*m_catalog);
        fillWords(query, 3);
        query.setRecNo(2);
        query.edit();
        query.setField(QStringLiteral("GD_Flag"), QStringLiteral("1"));
        query.post();
        // setField with no edit before it starts an edit of record 3, and cancel then brings back
        // w3.
        query.setRecNo(3);
        query.setField(QStringLiteral("DanCi"), QStringLiteral("mudado"));  // edits by itself
        query.cancel();
        QCOMPARE(query.fieldText(QStringLiteral("DanCi")), QStringLiteral("w3"));

        Query reread(*m_catalog);
        reread.setDatabaseName(QStringLiteral("MEMORY"));
        reread.addSql(QStringLiteral("select * from WordTemp where GD_Flag=:flag"));
        // The parameter is found although the SQL writes it as :flag: case makes no difference,
        // and the name may be given with its colon.
        reread.setParam(QStringLiteral(":FLAG"), QStringLiteral("1"));
        reread.open();
        QCOMPARE(column(reread, QStringLiteral("DanCi")), QStringList({"w2"}));
        // A where clause does not make the result read-only; its rows are still whole rows of one
        // table.
        QVERIFY(reread.canModify());
    }

    void controlsDisabled() {
        Query query(*m_catalog);
        fillWords(query, 4);
        QSignalSpy scroll(&query, &Query::afterScroll);
        QSignalSpy reset(&query, &Query::dataReset);
        // The calls nest. After two disables, the first enable changes nothing and only the second
        // lets signals through.
        query.disableControls();
        query.disableControls();
        query.next();
        query.last();
        query.remove();
        // The query still holds the WordTemp script from fillWords, so this rebuilds the table and
        // would normally announce a reset.
        query.execScript();
        query.enableControls();
        QCOMPARE(scroll.count(), 0);
        QCOMPARE(reset.count(), 0);
        query.enableControls();
        // Everything held back arrives as one scroll and one reset, however many moves and changes
        // there were.
        QCOMPARE(scroll.count(), 1);
        QCOMPARE(reset.count(), 1);
        QVERIFY(!query.controlsDisabled());
    }

    void resultsThatCannotBeEdited() {
        Query query(*m_catalog);
        fillWords(query, 2);
        Query view(*m_catalog);
        view.setDatabaseName(QStringLiteral("MEMORY"));
        // A grouped row stands for several table rows and has a computed column, so there is no
        // single record to write back to. Such a result can be read but refuses append and remove.
        view.addSql(QStringLiteral("select DanCi, count(*) AS n from WordTemp group by DanCi"));
        view.open();
        QCOMPARE(view.recordCount(), 2);
        QVERIFY(!view.canModify());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, view.append());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, view.remove());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, view.fieldText(QStringLiteral("Nope")));
    }

    void scriptsAndErrors() {
        Query query(*m_catalog);
        query.setDatabaseName(QStringLiteral("MEMORY"));
        query.addSql(QStringLiteral("create table t (a STRING(10));"));
        query.addSql(QStringLiteral("insert into t values ('x');"));
        // The added lines run as one script in order, so the insert finds the table created just
        // before it.
        query.execScript();
        QVERIFY(!query.isOpen());  // no select in the script

        query.clearSql();
        query.addSql(QStringLiteral("delete from t"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.open());  // open needs a result

        query.clearSql();
        query.addSql(QStringLiteral("select * from nowhere"));
        // Caught by hand because the message is checked too: it has to name the missing table.
        try {
            query.open();
            QFAIL("no error");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("nowhere")), qPrintable(e.message()));
        }
        QVERIFY(!query.isOpen());
        // On a closed query first throws, unlike on an open but empty one, where moving does
        // nothing.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.first());
    }

    void translateDialect_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // With IF EXISTS the same script works on the first build, when there is no table yet to
        // drop.
        QTest::newRow("drop") << QStringLiteral("Drop table TextTemp;")
                              << QStringLiteral("Drop table IF EXISTS TextTemp;");
        QTest::newRow("drop if exists")
            << QStringLiteral("DROP TABLE IF EXISTS t") << QStringLiteral("DROP TABLE IF EXISTS t");
        // The declared size goes away with the type name, while line breaks and spacing stay as
        // written.
        QTest::newRow("create") << QStringLiteral(
                                       "Create table T(\n  ID AUTOINC,\n  A WideString(500),\n  B "
                                       "STRING(50),\n  C CHAR(1)\n  );")
                                << QStringLiteral(
                                       "Create table T(\n  ID INTEGER PRIMARY KEY AUTOINCREMENT,\n "
                                       " A TEXT,\n  B TEXT,\n  C TEXT\n  );");
        QTest::newRow("quoted text untouched")
            << QStringLiteral("create table t (a STRING(5) default 'STRING(5)')")
            << QStringLiteral("create table t (a TEXT default 'STRING(5)')");
        QTest::newRow("select untouched")
            << QStringLiteral("select * from t where a = 'drop table x' and b = 'AUTOINC'")
            << QStringLiteral("select * from t where a = 'drop table x' and b = 'AUTOINC'");
        // Only the type is translated: the first String is the table's name and stays, while CHAR
        // becomes TEXT.
        QTest::newRow("table named String") << QStringLiteral("create table String (a CHAR)")
                                            << QStringLiteral("create table String (a TEXT)");
        // Once the size is removed, a space has to separate the type from what follows, or
        // CHAR(1)NOT would become the single word TEXTNOT.
        QTest::newRow("size right before a word")
            << QStringLiteral("create table t (a CHAR(1)NOT NULL, b STRING(9)'x')")
            << QStringLiteral("create table t (a TEXT NOT NULL, b TEXT 'x')");
        QTest::newRow("size right before a number")
            << QStringLiteral("Create STRING(1)5 STRING") << QStringLiteral("Create TEXT 5 STRING");
    }
    void translateDialect() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // The namespace is needed because inside the class the plain name means this test slot.
        QCOMPARE(velaro::translateDialect(in), out);
    }

    void likeEscaping_data() {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QStringList>("found");
        // Without escaping, % would match any run of characters and "A%B" would also find the AxB
        // and AB rows; in the next case _ would match any one character.
        QTest::newRow("percent") << QStringLiteral("A%B") << QStringList{"A%B 单词1"};
        QTest::newRow("underscore") << QStringLiteral("A_B") << QStringList{"A_B 单词2"};
        // The backslash is the escape character itself, so it has to be doubled in the pattern to
        // stand for one.
        QTest::newRow("backslash") << QStringLiteral("A\\B") << QStringList{"A\\B 单词3"};
        QTest::newRow("quote") << QStringLiteral("O'B") << QStringList{"O'B 单词1"};
        // The character after the 1 tells them apart: in lesson 10 a 0 follows, so the lesson's
        // name does not occur in that row.
        QTest::newRow("lesson 1 is not lesson 10")
            << QStringLiteral("Velaro第1课")
            << QStringList{"Velaro第1课 单词1", "Velaro第1课 单词2"};
    }
    void likeEscaping() {
        QFETCH(QString, lesson);
        QFETCH(QStringList, found);
        auto memory = m_catalog->connection(QStringLiteral("MEMORY"));
        memory->exec(
            QStringLiteral("DROP TABLE IF EXISTS DanCi; CREATE TABLE DanCi (Lesson TEXT)"));
        for (const char* value :
             {"A%B 单词1", "AxB 单词1", "A_B 单词2", "AB 单词2", "A\\B 单词3", "O'B 单词1",
              "Velaro第1课 单词1", "Velaro第1课 单词2", "Velaro第10课 单词1"}) {
            // Binding the value lets O'B go in without doubling its quote. Parameter positions
            // start at 1.
            SqlStatement insert = memory->prepare(QStringLiteral("INSERT INTO DanCi VALUES (?)"));
            insert.bind(1, QString::fromUtf8(value));
            insert.step();
        }
        // Traced: % and _ each gain a backslash, the backslash is doubled, and a bare % at either
        // end lets the text occur anywhere.
        QCOMPARE(likeContains(QStringLiteral("5%_\\")), QStringLiteral("%5\\%\\_\\\\%"));

        Query query(*m_catalog);
        setLessonQuery(query, QStringLiteral("DanCi"), lesson, true);
        // Has to come after setLessonQuery, which sets a database name of its own.
        query.setDatabaseName(QStringLiteral("MEMORY"));  // the fixture lives in memory
        query.open();
        QCOMPARE(column(query, QStringLiteral("Lesson")), found);
    }

    void lessonPartAndDocumentAreBound() {
        auto memory = m_catalog->connection(QStringLiteral("MEMORY"));
        memory->exec(QStringLiteral(
            "CREATE TABLE KeWen (JuZi TEXT, Lesson TEXT);"
            "INSERT INTO KeWen VALUES ('a', 'Velaro第1课 课文1'), ('b', 'Velaro第1课 课文2');"
            "CREATE TABLE Introduction_Data (Title TEXT, Data BLOB);"
            "INSERT INTO Introduction_Data VALUES ('It''s', x'7B5C727466'), ('x', x'00');"));

        Query query(*m_catalog);
        // With false as the last argument the lesson must match exactly, so of the two rows only
        // the one with text "b" is found.
        setLessonQuery(query, QStringLiteral("KeWen"), QStringLiteral("Velaro第1课 课文2"), false);
        QCOMPARE(query.databaseName(), QStringLiteral("PortugueseWordText"));
        // The lesson's text does not appear in the SQL; it is passed through :dept1.
        QCOMPARE(query.sql(), QStringList({"select *", "From KeWen", "Where Lesson=:dept1"}));
        query.setDatabaseName(QStringLiteral("MEMORY"));
        query.open();
        QCOMPARE(column(query, QStringLiteral("JuZi")), QStringList({"b"}));

        Query document(*m_catalog);
        setDocumentQuery(document, QStringLiteral("Introduction_Data"), QStringLiteral("It's"));
        QCOMPARE(document.databaseName(), QStringLiteral("Grammar"));
        document.setDatabaseName(QStringLiteral("MEMORY"));
        document.open();
        // The blob comes back byte for byte: 7B 5C 72 74 66 are the characters {\rtf.
        QCOMPARE(document.fieldBlob(QStringLiteral("Data")), QByteArray("{\\rtf"));
        // A title is a value, never SQL.
        setDocumentQuery(document, QStringLiteral("Introduction_Data"),
                         QStringLiteral("' OR '1'='1"));
        // setDocumentQuery has set the database name to Grammar again, so it must be pointed back
        // at the fixture.
        document.setDatabaseName(QStringLiteral("MEMORY"));
        document.open();
        // Read as SQL, the title would make the condition true for both rows; compared as a value,
        // it equals neither.
        QCOMPARE(document.recordCount(), 0);
        // SQL cannot bind a table name as a parameter, so the name itself is checked, and one that
        // is not accepted throws before the query is opened.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            setDocumentQuery(document, QStringLiteral("sqlite_master"), QStringLiteral("x")));
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The include after it brings in
// the moc code that a Q_OBJECT class defined in a .cpp file requires.
QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
