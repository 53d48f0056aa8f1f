// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word-linking game's board without its page: the deal with its drawn rows, the judgement of
// each click, the linked pairs and the board's seconds.
#include "LinkBoard.h"

#include <QTest>

using namespace velaro;

// The click table further down has columns of these two types, and QTest::addColumn and QFETCH
// pass their values through Qt's meta-type system, which is what the declarations register them
// with.
Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(LinkBoard::Click)

namespace {

using Click = LinkBoard::Click;

QList<LinkBoard::Word> words(int n) {
    QList<LinkBoard::Word> list;
    // Counting from 1 makes the number in the text equal the tag that deal() gives the word, so a
    // check can compare the two: the third word is "palavra3" and carries tag 3.
    for (int k = 1; k <= n; ++k)
        list.append({QStringLiteral("palavra%1").arg(k), QStringLiteral("词%1").arg(k)});
    return list;
}

// Draws the numbers of `script` in turn (-1: the last of the range asked for); then 0.
LinkBoard::Draw scripted(QList<int> script) {
    // The position in the script is kept inside the closure, and mutable lets it move on, so
    // successive draws within one deal walk through the list. A script that has run out answers 0,
    // which lies in the range 0..n-1 for n of 1 or more.
    return [script, next = qsizetype(0)](int n) mutable {
        if (next >= script.size()) return 0;
        const int d = script.at(next++);
        // A negative entry is resolved against the range asked for at that moment: with 5 numbers
        // left it gives 4, with 4 left it gives 3.
        return d < 0 ? n - 1 : d;
    };
}

// A board of n words whose pictures keep their order and whose meanings run backwards: word k's
// meaning lies in right row n + 1 - k.
LinkBoard dealt(int n, int seconds = 60) {
    // The board draws the whole picture order first and the meaning order after it, so the script
    // is laid out in that sequence. For n = 3 it is 0, 0, 0, -1, -1, -1, which yields pictures 1,
    // 2, 3 and meaning rows 3, 2, 1.
    QList<int> draws(n, 0);      // pictures: always the first number left
    draws += QList<int>(n, -1);  // meanings: always the last number left
    LinkBoard board;
    board.deal(words(n), seconds, scripted(draws));
    return board;
}

// Finds the partner by equal tag in the right half of the cells. It has to be asked before the
// pair is linked: link() sets both tags to -1, after which linked pairs can no longer be told
// apart.
int meaningOf(const LinkBoard& board, int wordCell) {
    for (int cell = LinkBoard::kRows; cell < LinkBoard::kCells; ++cell)
        if (board.tag(cell) == board.tag(wordCell)) return cell;
    return -1;
}

}  // namespace

// Every test deals its own board with scripted draws, so the cells are known in advance and no
// state passes from one test to the next. Cells 0 to 6 are the word side and 7 to 13 the meaning
// side. A pair is made by two calls of click(), the second returning Right, and then by link(),
// which the caller has to make itself.
class TestLinkBoard : public QObject {
    Q_OBJECT
private slots:
    void cellNames() {
        QCOMPARE(LinkBoard::cellName(0), QStringLiteral("LabText_01"));
        // Cells count from 0 and names from 1 with two digits, so cell 13 is "LabText_14". The
        // reverse lookup is strict: one past the end, a missing leading zero and an empty name
        // give -1.
        QCOMPARE(LinkBoard::cellName(13), QStringLiteral("LabText_14"));
        for (int cell = 0; cell < LinkBoard::kCells; ++cell)
            QCOMPARE(LinkBoard::cellOf(LinkBoard::cellName(cell)), cell);
        QCOMPARE(LinkBoard::cellOf(QStringLiteral("LabText_15")), -1);
        QCOMPARE(LinkBoard::cellOf(QStringLiteral("LabText_1")), -1);
        QCOMPARE(LinkBoard::cellOf(QString()), -1);
    }

    void dealPlacesEachMeaningInItsDrawnRow_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("onBoard");
        QTest::newRow("a full board from a longer deck") << 9 << 7;
        QTest::newRow("seven") << 7 << 7;
        QTest::newRow("the last word of a lesson") << 1 << 1;
        QTest::newRow("a lesson without words") << 0 << 0;
    }
    void dealPlacesEachMeaningInItsDrawnRow() {
        QFETCH(int, count);
        QFETCH(int, onBoard);
        // The script is sized by the words that fit, not by the deck. The nine-word deck must use
        // up 14 draws, 7 for the pictures and 7 for the meanings; drawing for all nine would shift
        // the meanings out of their expected rows.
        QList<int> draws(onBoard, 0);
        draws += QList<int>(onBoard, -1);
        LinkBoard board;
        board.Click_BZ = true;  // left over from the board before
        board.Start_BZ = true;
        board.LabTextName_StrList = {QStringLiteral("LabText_01,LabText_08")};
        board.deal(words(count), 45, scripted(draws));
        QCOMPARE(board.CurrRecNum, onBoard);
        QCOMPARE(board.JS_Time, 45);
        QVERIFY(!board.Click_BZ);
        QVERIFY(!board.Start_BZ);
        QVERIFY(board.LabTextName_StrList.isEmpty());
        QCOMPARE(board.ICO_WZ_StrList.size(), onBoard);
        QCOMPARE(board.CiYi_WZ_StrList.size(), onBoard);
        for (int k = 1; k <= onBoard; ++k) {
            QCOMPARE(board.ICO_WZ_StrList.at(k - 1), QString::number(k));
            QCOMPARE(board.CiYi_WZ_StrList.at(k - 1), QString::number(onBoard + 1 - k));
            // With 7 words, word 1 stands in cell 0 and its meaning in cell 7 + 7 - 1 = 13, the
            // lowest row on the right; word 7 stands in cell 6 with its meaning in cell 7.
            const int word = k - 1, meaning = LinkBoard::kRows + onBoard - k;
            QCOMPARE(board.text(word), QStringLiteral("palavra%1").arg(k));
            QCOMPARE(board.text(meaning), QStringLiteral("词%1").arg(k));
            QCOMPARE(board.tag(word), k);
            QCOMPARE(board.tag(meaning), k);
            QCOMPARE(board.picture(word), k);  // a word and its meaning share the picture
            QCOMPARE(board.picture(meaning), k);
        }
        // Rows past the dealt words must be blank on both sides. Their tag 0 is distinct from the
        // word tags, which start at 1, and from the -1 of a linked cell.
        for (int row = onBoard; row < LinkBoard::kRows; ++row) {
            for (int cell : {row, LinkBoard::kRows + row}) {
                QVERIFY(board.text(cell).isEmpty());
                QCOMPARE(board.tag(cell), 0);
                QCOMPARE(board.picture(cell), 0);
            }
        }
    }

    // Each row's order is a permutation of 1..n, whatever the draws.
    void drawnOrdersArePermutations() {
        LinkBoard board;
        // Each draw is an index into the numbers still left. The first seven pick 6 from 1..7
        // (index 5), then 4 (index 3), 5 (index 3 again, as 4 is gone), 1, 7, 3 and finally 2.
        board.deal(words(7), 60, scripted({5, 3, 3, 0, 2, 1, 0, 6, 5, 2, 0, 1, 1, 0}));
        QStringList pictures = board.ICO_WZ_StrList, rows = board.CiYi_WZ_StrList;
        QCOMPARE(pictures, (QStringList{"6", "4", "5", "1", "7", "3", "2"}));
        pictures.sort();
        rows.sort();
        QCOMPARE(pictures, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
        QCOMPARE(rows, pictures);
    }

    // Clicks in turn (-1 stands for the partner of the first word, -2 for the second word's
    // partner) with the outcome of the last and the selection after it.
    void clicksAreJudged_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<Click>("last");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("started");
        QTest::newRow("a word selects") << QList<int>{0} << Click::Selected << true << true;
        QTest::newRow("a meaning selects") << QList<int>{9} << Click::Selected << true << true;
        QTest::newRow("word, then its meaning")
            << QList<int>{0, -1} << Click::Right << false << true;
        QTest::newRow("meaning, then its word")
            << QList<int>{-1, 0} << Click::Right << false << true;
        QTest::newRow("the same word twice") << QList<int>{0, 0} << Click::Wrong << false << true;
        QTest::newRow("the same meaning twice")
            << QList<int>{-1, -1} << Click::Wrong << false << true;
        QTest::newRow("two words") << QList<int>{0, 1} << Click::Wrong << false << true;
        QTest::newRow("two meanings") << QList<int>{-1, -2} << Click::Wrong << false << true;
        QTest::newRow("another word's meaning")
            << QList<int>{0, -2} << Click::Wrong << false << true;
        // An ignored click leaves Start_BZ as it was, so a first click on an empty cell does not
        // count as the start of play.
        QTest::newRow("an empty cell") << QList<int>{6} << Click::Ignored << false << false;
        QTest::newRow("an empty cell keeps the selection")
            << QList<int>{0, 13} << Click::Ignored << true << true;
        QTest::newRow("a linked cell") << QList<int>{0, -1, 0} << Click::Ignored << false << true;
        QTest::newRow("outside the board") << QList<int>{14} << Click::Ignored << false << false;
        QTest::newRow("after a wrong pair, a new one")
            << QList<int>{0, 1, 1, -2} << Click::Right << false << true;
    }
    void clicksAreJudged() {
        QFETCH(QList<int>, clicks);
        QFETCH(Click, last);
        QFETCH(bool, selected);
        QFETCH(bool, started);
        // With three words, cells 0 to 2 and 7 to 9 are filled. That is why cells 6 and 13 serve
        // as empty ones in the table, and cell 9 is the meaning of word 1.
        LinkBoard board = dealt(3);  // rows 4..7 empty on both sides
        Click outcome = Click::Ignored;
        for (int c : clicks) {
            const int cell = c == -1 ? meaningOf(board, 0) : c == -2 ? meaningOf(board, 1) : c;
            outcome = board.click(cell);
            if (outcome == Click::Right) {
                const int word = LinkBoard::isWordCell(cell) ? cell : 0;
                board.link(LinkBoard::cellName(word), LinkBoard::cellName(meaningOf(board, word)));
            }
        }
        QCOMPARE(outcome, last);
        QCOMPARE(board.Click_BZ, selected);
        QCOMPARE(board.Start_BZ, started);
        if (outcome == Click::Wrong) {
            QVERIFY(board.Click_LabText_Name.isEmpty());
            QCOMPARE(board.Click_LabText_Tag, 0);
        }
    }

    void theBoardIsCompleteWithItsLastPair() {
        LinkBoard board = dealt(3);
        QList<std::pair<int, int>> rows;
        for (int word = 0; word < 3; ++word) {
            const int meaning = meaningOf(board, word);
            QCOMPARE(board.click(meaning), Click::Selected);
            QCOMPARE(board.click(word), Click::Right);
            // After Right the name of the first clicked cell is still held, unlike after Wrong,
            // where it is cleared.
            QCOMPARE(board.Click_LabText_Name, LinkBoard::cellName(meaning));
            const bool complete =
                board.link(LinkBoard::cellName(word), LinkBoard::cellName(meaning));
            QCOMPARE(complete, word == 2);
            QCOMPARE(board.tag(word), -1);
            QCOMPARE(board.tag(meaning), -1);
            rows.append({word, meaning - LinkBoard::kRows});
        }
        // The word's name comes first in an entry although the meaning was clicked first. Meanings
        // run backwards, so word 1 pairs with cell 9, named "LabText_10".
        QCOMPARE(board.LabTextName_StrList,
                 (QStringList{"LabText_01,LabText_10", "LabText_02,LabText_09",
                              "LabText_03,LabText_08"}));
        QCOMPARE(board.linkedRows(), rows);
        // An entry that does not name a word and a meaning draws nothing.
        board.LabTextName_StrList << QStringLiteral("LabText_01") << QStringLiteral("x,y")
                                  << QStringLiteral("LabText_08,LabText_01");
        QCOMPARE(board.linkedRows(), rows);
    }

    void theTimeRunsDownToNothing() {
        LinkBoard board = dealt(2, 2);
        // A deal of 2 seconds takes three ticks to end: true with 1 left, true with 0 left, then
        // false, with the count staying at 0 and not going negative.
        QVERIFY(board.tick());
        QCOMPARE(board.JS_Time, 1);
        QVERIFY(board.tick());
        QCOMPARE(board.JS_Time, 0);
        QVERIFY(!board.tick());  // the time is up on the tick after the last second
        QCOMPARE(board.JS_Time, 0);
        board.clearCells();
        for (int cell = 0; cell < LinkBoard::kCells; ++cell)
            QCOMPARE(board.click(cell), Click::Ignored);
    }
};

// The board has no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestLinkBoard)
#include "tst_linkboard.moc"
