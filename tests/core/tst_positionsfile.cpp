// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "FileSystemRefusals.h"
#include "PositionsFile.h"

using namespace velaro;
using namespace velaro::testutil;

// Checks how a list of positions is turned into bytes, read back and kept on disk. The parser
// takes raw bytes and the largest position allowed, and returns the accepted positions in file
// order with a count of refused lines. The formatting test feeds its own output to that parser,
// and the file tests do the same through a real file in a temporary folder. Failures are expected
// as a false or empty result plus a system error number.
class TestPositionsFile : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("maxPosition");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<int>("rejected");
        QTest::newRow("as written, CRLF")
            << QByteArray("3\r\n1\r\n2\r\n") << 5 << QList<int>{3, 1, 2} << 0;
        QTest::newRow("LF and no final line end")
            << QByteArray("4\n2") << 5 << QList<int>{4, 2} << 0;
        QTest::newRow("empty file") << QByteArray() << 5 << QList<int>{} << 0;
        // Blank lines are neither positions nor rejections, so the count stays 0; spaces around a
        // number and a leading plus sign are accepted.
        QTest::newRow("blank lines and spaces")
            << QByteArray("\r\n  2 \r\n\t\r\n+5\r\n") << 5 << QList<int>{2, 5} << 0;
        // The literal is split because a hex escape takes all the hex digits that follow, so
        // "\xBF1" would be read as one escape.
        QTest::newRow("byte-order mark") << QByteArray(
                                                "\xEF\xBB\xBF"
                                                "1\r\n")
                                         << 5 << QList<int>{1} << 0;
        // The range is 1 to maxPosition inclusive: with 5, both 0 and 6 are refused and 5 is kept.
        QTest::newRow("zero and past the table")
            << QByteArray("0\n6\n5\n") << 5 << QList<int>{5} << 2;
        QTest::newRow("negative, hex, words, decimals")
            << QByteArray("-1\n0x2\nabc\n1.5\n2 3\n4\n") << 9 << QList<int>{4} << 5;
        // 2147483648 is one more than a 32-bit int can hold, so it must be refused, not wrapped to
        // a negative number.
        QTest::newRow("beyond every integer width")
            << QByteArray("99999999999999999999999999\n2147483648\n1\n") << 2147483647
            << QList<int>{1} << 2;
        QTest::newRow("largest position")
            << QByteArray("2147483647\n") << 2147483647 << QList<int>{2147483647} << 0;
        // The first 2 keeps its place and the second counts as a rejected line.
        QTest::newRow("a repeated position is asked once")
            << QByteArray("2\n3\n2\n") << 5 << QList<int>{2, 3} << 1;
        // The length 6 is given because the data starts with a zero byte, where a plain C string
        // would end.
        QTest::newRow("binary garbage")
            << QByteArray("\x00\x01\xff\n7\n", 6) << 9 << QList<int>{7} << 1;
        QTest::newRow("no words in the table") << QByteArray("1\n") << 0 << QList<int>{} << 1;
    }
    void parse() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, maxPosition);
        QFETCH(QList<int>, positions);
        QFETCH(int, rejected);
        const PositionsReading reading = parsePositions(bytes, maxPosition);
        QCOMPARE(reading.positions, positions);
        QCOMPARE(reading.rejectedLines, rejected);
    }

    void formatIsReadBackUnchanged() {
        const QList<int> positions{17, 1, 230, 4};
        QCOMPARE(formatPositions(positions), QByteArray("17\r\n1\r\n230\r\n4\r\n"));
        // 230 is both the largest value in the list and the limit, so the round trip also covers
        // the upper bound.
        const PositionsReading back = parsePositions(formatPositions(positions), 230);
        QCOMPARE(back.positions, positions);
        QCOMPARE(back.rejectedLines, 0);
        QCOMPARE(formatPositions({}), QByteArray());
    }

    void saveAndLoad() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("WZStrList.dat"));
        // Starts at a value that is no error number, so ENOENT can only have come from the load.
        int error = -1;
        QVERIFY(!loadPositionsFile(path, 10, &error));
        QCOMPARE(error, ENOENT);
        QVERIFY(savePositionsFile(path, {3, 9, 1}, &error));
        const auto loaded = loadPositionsFile(path, 10, &error);
        QVERIFY(loaded);
        QCOMPARE(loaded->positions, (QList<int>{3, 9, 1}));
    }

    // A disk that refuses the write keeps the positions saved before.
    void fullDiskKeepsThePreviousFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("WZStrList.dat"));
        QVERIFY(savePositionsFile(path, {1, 2}));
        QList<int> many;
        // These lines take 28893 bytes, far more than the 1024 allowed below.
        for (int i = 1; i <= 5000; ++i) many << i;
        int error = 0;
        {
            VELARO_SKIP_WITHOUT_FILE_REFUSALS();
            FileSizeLimit limit(1024);
            QVERIFY(!savePositionsFile(path, many, &error));
        }
        QCOMPARE(error, EFBIG);
        QCOMPARE(loadPositionsFile(path, 5000)->positions, (QList<int>{1, 2}));
        // Hidden files are listed too, so a temporary file left by the failed save would make the
        // count 2.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPositionsFile)
#include "tst_positionsfile.moc"
