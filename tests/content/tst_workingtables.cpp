// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one load of a working table: the order (seeded, or drawn from a script), the rows copied
// in that order, and a part the course lacks refused before anything is touched.
#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "FieldCipher.h"
#include "Query.h"
#include "SqlConnection.h"
#include "WorkingTables.h"

#include <QTemporaryDir>
#include <QTest>

using namespace velaro;

namespace {

const QList<CopiedColumn> kPlain = {{QStringLiteral("DanCi"), std::nullopt},
                                    {QStringLiteral("Lesson"), std::nullopt}};

QStringList column(Query& query, const QString& field) {
    QStringList out;
    for (query.first(); !query.eof(); query.next()) out << query.fieldText(field);
    return out;
}

}  // namespace

class TestWorkingTables : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<DatabaseCatalog> m_catalog;

    SqlConnection& memory() { return *m_catalog->connection(DatabaseCatalog::memoryAlias()); }

    // The course's words of one Lesson value ("Velaro第3课 单词1": w1 ... w8).
    void setSource(Query& source, const QString& lesson) {
        source.close();
        source.setDatabaseName(DatabaseCatalog::memoryAlias());
        source.clearSql();
        source.addSql(QStringLiteral("select * from Course where Lesson = :dept1"));
        source.setParam(QStringLiteral("dept1"), lesson);
    }

private slots:
    void init() {
        m_catalog = std::make_unique<DatabaseCatalog>(m_dir.path(), m_dir.path());
        memory().exec(QStringLiteral("CREATE TABLE Course (DanCi TEXT, Lesson TEXT)"));
        for (int i = 1; i <= 8; ++i)
            memory().exec(
                QStringLiteral("INSERT INTO Course VALUES ('w%1', 'Velaro第3课 单词1')").arg(i));
    }
    void cleanup() { m_catalog.reset(); }

    void theSameSeedGivesTheSameOrder() {
        Query source(*m_catalog), temp(*m_catalog);
        const auto load = [&](quint32 seed) {
            setSource(source, QStringLiteral("Velaro第3课 单词1"));
            const QList<int> order =
                loadWorkingTable(source, true, seededDraw(seed),
                                 {&temp, WorkingTable::WordTemp, kPlain}, memory(), {});
            // The table holds the source rows in the order returned.
            QStringList expected;
            for (int row : order) expected << QStringLiteral("w%1").arg(row + 1);
            [&] { QCOMPARE(column(temp, QStringLiteral("DanCi")), expected); }();
            return order;
        };
        const QList<int> first = load(20261215);
        QCOMPARE(load(20261215), first);
        QList<int> sorted = first;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));  // every row once
        // Shuffled, not the source order (eight rows: one chance in 40320 to fail by luck,
        // and the seed is fixed).
        QVERIFY(first != sorted);
        QVERIFY(load(7) != first);
        QVERIFY(!source.isOpen());
    }

    // Each draw is over the full count and counts only when it falls among the rows left.
    void theDrawIsOverTheFullCount_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("shuffled");
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("source order") << 4 << false << QList<int>{} << QList<int>{0, 1, 2, 3};
        QTest::newRow("draws beyond the rows left are skipped")
            << 4 << true << QList<int>{3, 3, 0, 2, 1, 0} << QList<int>{3, 0, 2, 1};
        QTest::newRow("always the first left")
            << 4 << true << QList<int>{0, 0, 0, 0} << QList<int>{0, 1, 2, 3};
        QTest::newRow("one row") << 1 << true << QList<int>{} << QList<int>{0};
        QTest::newRow("no rows") << 0 << true << QList<int>{} << QList<int>{};
    }
    void theDrawIsOverTheFullCount() {
        QFETCH(int, count);
        QFETCH(bool, shuffled);
        QFETCH(QList<int>, draws);
        QFETCH(QList<int>, order);
        QList<int> asked;
        int next = 0;
        const RowDraw script = [&](int n) {
            asked << n;
            return draws.value(next++);
        };
        QCOMPARE(loadOrder(count, shuffled, script), order);
        QCOMPARE(asked, QList<int>(draws.size(), count));
    }

    void aFailedLoadLeavesTheTablesAsTheyWere() {
        Query source(*m_catalog), temp(*m_catalog);
        setSource(source, QStringLiteral("Velaro第3课 单词1"));
        loadWorkingTable(source, false, seededDraw(1), {&temp, WorkingTable::WordTemp, kPlain},
                         memory(), {});
        const QStringList before = column(temp, QStringLiteral("DanCi"));
        QCOMPARE(before.size(), 8);

        // A failure while the tables are rebuilt leaves them as they were, too.
        setSource(source, QStringLiteral("Velaro第3课 单词1"));
        Query sounds(*m_catalog);
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, loadWorkingTables(source, false, seededDraw(1),
                                             {{&temp, WorkingTable::WordTemp, kPlain},
                                              {&sounds,
                                               WorkingTable::SoundTemp,
                                               {{QStringLiteral("NoSuchColumn"), std::nullopt}}}},
                                             memory(), {}));
        Query check(*m_catalog);
        check.setDatabaseName(DatabaseCatalog::memoryAlias());
        check.addSql(QStringLiteral("select * from WordTemp"));
        check.open();
        QCOMPARE(column(check, QStringLiteral("DanCi")), before);
    }

    // A whole lesson or a part with no rows is simply an empty table, shown as such by the pages.
    void anEmptyPartGivesAnEmptyTable_data() {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("part");
        QTest::newRow("whole lesson") << QStringLiteral("Velaro第16课") << QString();
        QTest::newRow("named part")
            << QStringLiteral("Velaro第3课 单词2") << QStringLiteral("Velaro第3课 单词2");
    }
    void anEmptyPartGivesAnEmptyTable() {
        QFETCH(QString, lesson);
        QFETCH(QString, part);
        Query source(*m_catalog), temp(*m_catalog);
        const WorkingTableFill fill{
            &temp, WorkingTable::TextTemp, {{QStringLiteral("Lesson"), std::nullopt}}};
        setSource(source, QStringLiteral("Velaro第3课 单词1"));
        loadWorkingTable(source, false, seededDraw(1), fill, memory(), {});
        QVERIFY(temp.recordCount() > 0);

        setSource(source, lesson);
        const QList<int> order = loadWorkingTable(source, true, seededDraw(1), fill, memory(), {});
        QVERIFY(order.isEmpty());
        QVERIFY(temp.isOpen());
        QCOMPARE(temp.recordCount(), 0);
    }

    // Loads keep the texts they deciphered; a load again, another key or the other code page
    // must still give what deciphering the stored digits gives.
    void encipheredTextsFollowTheirKeyAndCodePage() {
        const QByteArray key = "chave um", otherKey = "chave dois";
        const QString western = QString::fromLatin1(
            FieldCipher::encipher(QStringLiteral("pão com manteiga"), key, CodePage::Western1252));
        const QString gbk = QString::fromLatin1(
            FieldCipher::encipher(QStringLiteral("黄油面包"), key, CodePage::Gbk936));
        memory().exec(QStringLiteral("CREATE TABLE Ciphered (DanCi TEXT, CiYi TEXT, Lesson TEXT)"));
        // The same digits in both columns, read under each column's code page.
        for (const QString& digits : {western, gbk})
            memory().exec(
                QStringLiteral("INSERT INTO Ciphered VALUES ('%1', '%1', 'L1')").arg(digits));
        const QList<CopiedColumn> columns = {{QStringLiteral("DanCi"), CodePage::Western1252},
                                             {QStringLiteral("CiYi"), CodePage::Gbk936}};
        Query source(*m_catalog), temp(*m_catalog);
        const auto load = [&](const QByteArray& withKey) {
            source.close();
            source.setDatabaseName(DatabaseCatalog::memoryAlias());
            source.clearSql();
            source.addSql(QStringLiteral("select * from Ciphered"));
            loadWorkingTable(source, false, seededDraw(1), {&temp, WorkingTable::WordTemp, columns},
                             memory(), withKey);
            return column(temp, QStringLiteral("DanCi")) + column(temp, QStringLiteral("CiYi"));
        };
        const auto expected = [&](const QByteArray& withKey) {
            QStringList texts;
            for (const CodePage cp : {CodePage::Western1252, CodePage::Gbk936})
                for (const QString& digits : {western, gbk})
                    texts << FieldCipher::decipherText(digits, withKey, cp);
            return texts;
        };
        const QStringList first = load(key);
        QCOMPARE(first.at(0), QStringLiteral("pão com manteiga"));
        QCOMPARE(first.at(3), QStringLiteral("黄油面包"));
        QCOMPARE(first, expected(key));
        QCOMPARE(load(key), first);
        QCOMPARE(load(otherKey), expected(otherKey));
        QCOMPARE(load(key), first);
    }
};

QTEST_MAIN(TestWorkingTables)
#include "tst_workingtables.moc"
