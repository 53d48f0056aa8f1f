// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word-linking game on the test fixture's course: boards of up to seven pairs, right and wrong
// links with their sounds, the countdown on the manual clock, and the end of a lesson.
#include "PlayedSound.h"
#include "Query.h"
#include "ReviewPages.h"
#include "TGameFrame1.h"
#include "TMainForm.h"
#include "TestProgram.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTest>

using namespace velaro;
using velaro::test::TestProgram;

namespace {

// Drives the game page by clicking cells by number while time moves only when a case advances the
// manual clock. All cases but the hint one build a Game, which starts the program on a chosen
// lesson, opens the page and waits for the first deal. A case then links or mismatches cells and
// reads the outcome in the page's board state, the player's log of loaded files and the recorded
// dialogs. Cells 0 to 6 hold words and 7 to 13 meanings; a pair shares a tag until it is linked.
const QString kGame = QStringLiteral("Game01");

// One running program with the game page open and its first board dealt. The page pointer comes
// from the program's openPage, so it is used only while this struct lives.
struct Game {
    TestProgram program;
    TGameFrame1* page = nullptr;

    // The order of steps matters: pages are registered and data copied before the start, the
    // settings are written before the main window exists, and the page opens last so that it finds
    // them. The optional setup adds settings such as GameTime.
    explicit Game(const QString& lesson, std::function<void(SettingsFile&)> setup = {}) {
        registerReviewPages(program.pages, program.windows);
        program.copyData(test::fixtureDataDir());
        // The cases look only at which file was loaded into which player, so four bytes are enough
        // content; the files just have to exist under the program's folder.
        for (const char* name : {"OK.wav", "Fail.wav", "pass.wav", "Win.wav", "WRONG.wav"}) {
            QFile f(program.path(QString::fromLatin1(name)));
            if (f.open(QIODevice::WriteOnly)) f.write("RIFF");
        }
        TestProgram::StartOptions options;
        options.beforeMain = [lesson, setup](SettingsFile& s) {
            s.writeString(kGame, QStringLiteral("Lesson"), lesson);
            // With random order off the words come in query order, so a case can name the word
            // expected in each cell.
            s.writeBool(kGame, QStringLiteral("RandomOrder"), false);
            // Runs last, so a case can override the lesson or the order written above.
            if (setup) setup(s);
        };
        program.start(options);
        page = qobject_cast<TGameFrame1*>(program.openPage(QStringLiteral("TGameFrame1")));
        program.clock.advance(1);  // the deal follows the load
    }
    QString text(int cell) const { return page->LabText[size_t(cell)]->text(); }
    // Empty cells are skipped, so the list's length is the number of words on show: 7 on a full
    // board, 4 for lesson 1.
    QStringList leftColumn() const {
        QStringList words;
        for (int cell = 0; cell < 7; ++cell)
            if (!text(cell).isEmpty()) words << text(cell);
        return words;
    }
    // The meaning cell that belongs to a word cell.
    int partner(int wordCell) const {
        for (int cell = 7; cell < 14; ++cell)
            if (page->tag(cell) == page->tag(wordCell)) return cell;
        return -1;
    }
    // Counts loads since the log was last cleared, so the figure is cumulative over boards. The
    // space after the player number and the slash before the file name make both match whole.
    int loads(const QString& file, int player) const {
        int n = 0;
        const QString prefix = QStringLiteral("load %1 ").arg(player);
        for (const QString& line : program.player.log)
            if (line.startsWith(prefix) && line.endsWith(QLatin1Char('/') + file)) ++n;
        return n;
    }
    void link(int wordCell) {
        const int meaning = partner(wordCell);
        // A failed check here leaves only this helper, not the calling test; it still keeps -1
        // from being clicked as a cell.
        QVERIFY(meaning >= 7);
        page->LabTextClick(wordCell);
        page->LabTextClick(meaning);
    }
};

}  // namespace

// Lesson sizes decide what each case can show: lesson 13 has 15 words and needs three boards,
// lesson 1 has 4 and lesson 16 has 2, so each of those fits on one board.
class TestGameFrame1 : public QObject {
    Q_OBJECT

private slots:
    void fullLessonIsWonBoardByBoard() {
        Game g(QStringLiteral("Velaro第13课"));
        TGameFrame1& p = *g.page;
        QCOMPARE(p.RecCount, 15);
        const QStringList words = {"um",    "dois",      "três", "quatro", "cinco",
                                   "seis",  "sete",      "oito", "nove",   "dez",
                                   "carro", "automóvel", "gato", "cão",    "livro"};
        // 15 words at seven a board: 7 + 7 + 1.
        const QList<int> boards = {7, 7, 1};
        int dealt = 0;
        for (int b = 0; b < boards.size(); ++b) {
            const int n = boards[b];
            QCOMPARE(p.board.CurrRecNum, n);
            // For the third board dealt is 14 and n is 1, so only "livro" is expected.
            QCOMPARE(g.leftColumn(), words.mid(dealt, n));  // query order, seven at a time
            // On the last board cells 1 to 6 must have been emptied of the previous board's words.
            for (int cell = n; cell < 7; ++cell) QVERIFY(g.text(cell).isEmpty());
            for (int k = 0; k < n; ++k) {
                QVERIFY(!p.Image[size_t(k)]->pixmap().isNull());
                const int m = g.partner(k);
                // A word and its meaning share the picture.
                QCOMPARE(p.Image[size_t(k)]->pixmap().toImage(),
                         p.Image[size_t(m)]->pixmap().toImage());
            }
            for (int k = 0; k < n; ++k) g.link(k);
            QCOMPARE(p.board.LabTextName_StrList.size(), n);
            QCOMPARE(p.drawnLines().size(), n);
            // One load for each right link, added up over the boards: 7, then 14, then 15.
            QCOMPARE(g.loads(QStringLiteral("OK.wav"), 3), dealt + n);
            for (int k = 0; k < n; ++k) QCOMPARE(p.tag(k), -1);
            dealt += n;
            if (b + 1 < boards.size()) {
                QCOMPARE(g.loads(QStringLiteral("pass.wav"), 2), b + 1);
                // The pause is 1500 ms: at 1499 the won board still stands, and the 2 ms that
                // follow cover its last millisecond and the deal.
                g.program.clock.advance(1499);
                QCOMPARE(p.board.LabTextName_StrList.size(), n);  // the board stays a moment
                g.program.clock.advance(2);
            }
        }
        QCOMPARE(g.loads(QStringLiteral("pass.wav"), 2), 2);  // not after the last board
        const int shown = g.program.dialogs.shown.size();
        // The loop does not advance the clock after the last board, so the whole pause is still
        // ahead here.
        g.program.clock.advance(1500);
        QCOMPARE(g.loads(QStringLiteral("Win.wav"), 3), 1);
        QCOMPARE(g.program.dialogs.shown.size(), shown + 1);
        QCOMPARE(
            g.program.dialogs.shown.last().text,
            QStringLiteral("恭喜顺利过关，继续努力哦！\r\n\r\n请选择单词内容，继续进行游戏。"));
        QVERIFY(g.leftColumn().isEmpty());
        QVERIFY(p.drawnLines().isEmpty());
        QVERIFY(!p.Timer4->isActive());

        // Clicks after the end do nothing: the board waits for another lesson.
        g.program.player.clearLog();
        for (int cell = 0; cell < 14; ++cell) p.LabTextClick(cell);
        QVERIFY(!p.board.Click_BZ);
        QVERIFY(g.program.player.log.isEmpty());
    }

    void linesRunBetweenTheRowCentresAndFollowAResize() {
        Game g(QStringLiteral("Velaro第1课"));
        TGameFrame1& p = *g.page;
        p.resize(1000, 640);
        // Read before the links are made, because linking replaces the tags that partner compares.
        const int partners[2] = {g.partner(0), g.partner(3)};
        g.link(0);
        g.link(3);
        const auto check = [&] {
            const QList<QLineF> lines = p.drawnLines();
            QCOMPARE(lines.size(), 2);
            const int words[2] = {0, 3};
            for (int i = 0; i < 2; ++i) {
                const QLineF l = lines[i];
                QCOMPARE(l.x1(), 0.0);
                QCOMPARE(l.x2(), qreal(p.Image1->width()));
                const auto centreY = [&](int cell) {
                    QWidget* row = p.rowPanels[size_t(cell)];
                    // The row's centre is mapped up to the page and then down into Image1, as
                    // mapTo and mapFrom work only between a widget and its ancestor. One pixel of
                    // rounding is allowed below.
                    return p.Image1->mapFrom(&p, row->mapTo(&p, row->rect().center())).y();
                };
                QVERIFY(qAbs(l.y1() - centreY(words[i])) <= 1);
                QVERIFY(qAbs(l.y2() - centreY(partners[i])) <= 1);
            }
        };
        check();
        const qreal before = p.drawnLines().first().y1();
        p.resize(1900, 1000);
        QCoreApplication::processEvents();
        check();
        // Shows that the resize really moved the rows; otherwise the second check could pass on
        // the old positions.
        QVERIFY(p.drawnLines().first().y1() > before);
    }

    void wrongPairsClearTheSelection_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");  // -1: the first word's partner is skipped (see below)
        QTest::newRow("the same word twice") << 0 << 0;
        QTest::newRow("the same meaning twice") << 7 << 7;
        QTest::newRow("two words") << 0 << 1;
        // From 7 up these are positions among the free meanings, not fixed cells: 7 is the first
        // and 8 the second.
        QTest::newRow("two meanings") << 7 << 8;
        QTest::newRow("a word and another word's meaning") << 0 << -1;
    }
    void wrongPairsClearTheSelection() {
        QFETCH(int, first);
        QFETCH(int, second);
        Game g(QStringLiteral("Velaro第1课"));
        TGameFrame1& p = *g.page;
        g.link(2);  // one pair already linked stays linked
        // The meaning of word 1 is a real meaning that is wrong for word 0, which is clicked
        // first.
        if (second == -1) second = g.partner(1);
        // Meaning cells count among the meanings not yet linked (the 1st, the 2nd).
        QList<int> freeMeanings;
        for (int cell = 7; cell < 14; ++cell)
            if (p.tag(cell) > 0) freeMeanings << cell;
        if (first >= 7) first = freeMeanings.at(first - 7);
        // A second already resolved to partner(1) is a real cell number and must not be used as a
        // position: cell 10 would become position 3 in a list of three.
        if (second >= 7 && second != g.partner(1)) second = freeMeanings.at(second - 7);
        p.LabTextClick(first);
        QVERIFY(p.board.Click_BZ);
        QVERIFY(p.isSelectedStyle(first));
        p.LabTextClick(second);
        QVERIFY(!p.board.Click_BZ);
        QCOMPARE(g.loads(QStringLiteral("Fail.wav"), 3), 1);
        QCOMPARE(p.board.LabTextName_StrList.size(), 1);
        QCOMPARE(p.drawnLines().size(), 1);
        for (int cell = 0; cell < 14; ++cell) {
            const bool linked = cell == 2 || cell == g.partner(2);
            if (!g.text(cell).isEmpty() && !linked) QVERIFY(!p.isSelectedStyle(cell));
        }
        QVERIFY(p.isSelectedStyle(2));
        // A linked cell ignores clicks.
        p.LabTextClick(2);
        QVERIFY(!p.board.Click_BZ);
    }

    void wordsAreSpokenWhenSelected() {
        Game g(QStringLiteral("Velaro第1课"));
        g.page->LabTextClick(0);
        // The code is the lesson, the part and the word number: 01, 00 and 001.
        QCOMPARE(test::lastPlayedWord(g.program), QStringLiteral("VLRO_D0100001"));
        // The second click on the same word clears the selection, so the click on cell 1 further
        // down is a fresh first choice.
        g.page->LabTextClick(0);
        g.page->sCheckBox1->setChecked(false);
        const int plays = g.program.player.plays.size();
        g.page->LabTextClick(1);
        QCOMPARE(g.program.player.plays.size(), plays);
        // The default passed is true, so false can come only from a stored value: unticking the
        // box was saved.
        QCOMPARE(
            g.program.ctx->settings().readBool(kGame, QStringLiteral("SpeakForeignlanguage"), true),
            false);
    }

    void countdownRunsOutAndTheGameStartsAgain() {
        Game g(QStringLiteral("Velaro第1课"),
               [](SettingsFile& s) { s.writeInteger(kGame, QStringLiteral("GameTime"), 3); });
        TGameFrame1& p = *g.page;
        g.program.clock.advance(10000);  // nothing runs before the first click
        QCOMPARE(p.board.JS_Time, 3);
        QCOMPARE(p.sGauge1->value(), 3);
        g.link(0);
        const int shown = g.program.dialogs.shown.size();
        // Three ticks take the gauge from 3 to 0 without ending the game; the message needs a
        // fourth.
        g.program.clock.advance(3000);
        QCOMPARE(p.sGauge1->value(), 0);
        QCOMPARE(g.program.dialogs.shown.size(), shown);
        g.program.clock.advance(1000);  // the tick after the gauge reached 0
        QCOMPARE(g.program.dialogs.shown.size(), shown + 1);
        QCOMPARE(g.program.dialogs.shown.last().text,
                 QStringLiteral("到时间了，要加油哦！确定后将会重新开始。"));
        QCOMPARE(g.loads(QStringLiteral("WRONG.wav"), 3), 1);
        QCOMPARE(p.sGauge1->value(), 3);
        // The gauge is full again at once, but the new deal waits for the clock.
        g.program.clock.advance(2);
        QCOMPARE(p.board.CurrRecNum, 4);  // a fresh deck
        QVERIFY(p.board.LabTextName_StrList.isEmpty());
        QVERIFY(!p.board.Start_BZ);
        QVERIFY(!p.Timer4->isActive());
    }

    void wonBoardStopsTheCountdownUntilTheNextBoard() {
        Game g(QStringLiteral("Velaro第13课"),
               [](SettingsFile& s) { s.writeInteger(kGame, QStringLiteral("GameTime"), 2); });
        TGameFrame1& p = *g.page;
        const QStringList secondBoard = {"oito",      "nove", "dez", "carro",
                                         "automóvel", "gato", "cão"};
        p.LabTextClick(0);  // the board's time starts
        // Clears the selection but leaves the countdown running, so all seven pairs can still be
        // linked below.
        p.LabTextClick(0);
        g.program.clock.advance(2000);
        QCOMPARE(p.board.JS_Time, 0);  // the next tick would be the end of the time
        for (int k = 0; k < 7; ++k) g.link(k);
        const int shown = g.program.dialogs.shown.size();
        // Longer than one tick: had the countdown kept running at 0, the time-out message and its
        // sound would have come within this pause.
        g.program.clock.advance(1501);  // the pause after the won board, then the deal
        QCOMPARE(g.program.dialogs.shown.size(), shown);
        QCOMPARE(g.loads(QStringLiteral("WRONG.wav"), 3), 0);
        QCOMPARE(g.leftColumn(), secondBoard);
        QCOMPARE(p.board.JS_Time, 2);
        QCOMPARE(p.sGauge1->value(), 2);
        // The new board's time starts with its first click, not before.
        g.program.clock.advance(5000);
        QCOMPARE(p.board.JS_Time, 2);
        QCOMPARE(g.program.dialogs.shown.size(), shown);
        g.link(0);
        g.program.clock.advance(1000);
        QCOMPARE(p.board.JS_Time, 1);
    }

    void lessonPickedWhileATimerIsPendingStartsCleanly_data() {
        QTest::addColumn<int>("boardsWon");
        QTest::newRow("in the pause before the next board") << 1;
        QTest::newRow("before the end-of-lesson message") << 3;
    }
    void lessonPickedWhileATimerIsPendingStartsCleanly() {
        QFETCH(int, boardsWon);
        Game g(QStringLiteral("Velaro第13课"));
        TGameFrame1& p = *g.page;
        for (int b = 0; b < boardsWon; ++b) {
            for (int k = 0; k < p.board.CurrRecNum; ++k) g.link(k);
            // Skipped after the last won board, so the timer under test is still pending when the
            // lesson changes.
            if (b + 1 < boardsWon) g.program.clock.advance(1501);
        }
        // The learner picks lesson 1 from the lesson menu during the 1.5 s that follow.
        QAction* lesson1 = nullptr;
        // A std::function, because the lambda calls itself to go down into submenus.
        const std::function<void(QMenu*)> find = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->menu()) find(a->menu());
                if (a->text() == QStringLiteral("Velaro第1课")) lesson1 = a;
            }
        };
        find(g.program.main().Menus->PopupMenu_Lesson);
        QVERIFY(lesson1);
        lesson1->trigger();
        const int shown = g.program.dialogs.shown.size();
        g.program.clock.advance(2);  // the new game and its first board
        const QStringList board = g.leftColumn();
        QCOMPARE(board.size(), 4);
        QCOMPARE(p.RecCount, 4);
        // Twice the 1500 ms pause, so a timer left over from the old lesson would have fired by
        // now.
        g.program.clock.advance(3000);
        // Nothing of the old lesson lands on it: no other deal, no "恭喜".
        QCOMPARE(g.leftColumn(), board);
        QCOMPARE(p.board.CurrRecNum, 4);
        QCOMPARE(g.program.dialogs.shown.size(), shown);
        QCOMPARE(g.loads(QStringLiteral("Win.wav"), 3), 0);
    }

    void noTimeLimitFreezesTheGauge() {
        Game g(QStringLiteral("Velaro第1课"),
               [](SettingsFile& s) { s.writeInteger(kGame, QStringLiteral("GameTime"), 3); });
        TGameFrame1& p = *g.page;
        g.page->LabTextClick(0);
        g.program.clock.advance(2000);
        QCOMPARE(p.sGauge1->value(), 1);
        p.sCheckBox4->setChecked(true);
        QVERIFY(!p.sCheckBox4->isEnabled());
        QCOMPARE(p.sGauge1->value(), 3);
        const int shown = g.program.dialogs.shown.size();
        // Twenty times the 3 s limit passes without a message or a move of the gauge.
        g.program.clock.advance(60000);
        QCOMPARE(g.program.dialogs.shown.size(), shown);
        QCOMPARE(p.sGauge1->value(), 3);
    }

    void smallLessonDealsAPartBoard() {
        Game g(QStringLiteral("Velaro第16课"));
        TGameFrame1& p = *g.page;
        QCOMPARE(p.board.CurrRecNum, 2);
        for (int cell : {2, 3, 6, 9, 10, 13}) {
            QVERIFY(g.text(cell).isEmpty());
            QCOMPARE(p.tag(cell), 0);
            p.LabTextClick(cell);  // an empty cell does not react
        }
        QVERIFY(!p.board.Start_BZ);
        QVERIFY(!p.board.Click_BZ);
        g.link(0);
        g.link(1);
        // The only board is also the last one, so its win goes to the end of the lesson, not to
        // the sound between boards.
        QCOMPARE(g.loads(QStringLiteral("pass.wav"), 2), 0);
        QVERIFY(p.Timer5->isActive());
    }

    void lessonHintUpToTheGamesLimit() {
        // Built without Game because the hints have to be kept, an option that Game leaves at its
        // default.
        TestProgram program;
        registerReviewPages(program.pages, program.windows);
        program.copyData(test::fixtureDataDir());
        TestProgram::StartOptions options;
        options.beforeMain = [](SettingsFile& s) {
            s.writeInteger(QStringLiteral("System"), QStringLiteral("Hint_TS"), 3);
        };
        options.keepHints = true;
        program.start(options);
        program.openPage(QStringLiteral("TGameFrame1"));
        program.clock.advance(2000);
        bool shown = false;
        // Searches all the balloons, so others shown before or after do not matter.
        for (const auto& b : program.dialogs.balloons)
            shown = shown || b.text == QStringLiteral("点击这里，选择学习课程！");
        QVERIFY(shown);
    }
};

QTEST_MAIN(TestGameFrame1)
#include "tst_gameframe1.moc"
