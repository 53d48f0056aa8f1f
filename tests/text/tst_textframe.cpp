// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sentence page: what a load shows for each lesson and part, scrolling, the buttons, the
// automatic reading cycle on the manual clock, the settings controls, the lesson hint and a pick
// from the lesson menu.
#include "Query.h"
#include "TFullScreenForm.h"
#include "TMainForm.h"
#include "TTextFrame01.h"
#include "TextShell.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace velaro;

namespace {

// Opens the sentence page in a test shell and checks what it shows, plays and stores. Tests call
// open(), which builds the shell from a course, a lesson list and seeded settings and then opens
// the page; controls are found by object name and driven by clicks, keys or setters. Time moves
// when a test advances shell->clock and a sound ends when it calls finishSound(), so the order of
// these two calls decides what plays next. The player records what it was asked to play, and
// played() reads that record back. After a test row, cleanup() drops the page pointer and then the
// shell, so no state passes from one row to the next.
const QString kLesson1 = QStringLiteral("Velaro第1课");
// Sound codes of the three sentences in the first part of lesson 1, in row order. Tests that seed
// no lesson still expect these codes, so they rely on the page starting with that lesson and part.
const QString K1 = QStringLiteral("VLRO_K0101001");
const QString K2 = QStringLiteral("VLRO_K0101002");
const QString K3 = QStringLiteral("VLRO_K0101003");

using Settings = QList<std::pair<QString, QString>>;  // "Section/Key" -> value

}  // namespace

// Tests, helpers and the shell share one object, but the shell is rebuilt by open() for each test
// row. A helper that reads the page may therefore be called only after open().
class TestTextFrame : public QObject {
    Q_OBJECT

    std::unique_ptr<TextShell> shell;
    // Plain pointer handed out by shell->openPage() and never deleted here. It is good only
    // between open() and cleanup().
    TTextFrame01* page = nullptr;

    // Seeds the settings through the shell's callback before the page is opened, so that the page
    // reads them as stored values. The callback holds settings by reference, which ends with this
    // call, so it must not be kept for later. Without arguments the page gets its defaults and the
    // sample course.
    void open(const Settings& settings = {}, QList<SentenceRow> rows = sampleCourse()) {
        // The text before the first slash becomes the section and the rest the key:
        // "Text/SpeakTimes" is written as SpeakTimes in Text. A path without a slash would give an
        // empty key.
        shell = std::make_unique<TextShell>(rows, sampleLessons(), [&](SettingsFile& s) {
            for (const auto& [path, value] : settings)
                s.writeString(path.section(u'/', 0, 0), path.section(u'/', 1), value);
        });
        // When the check after this fails, QVERIFY returns from open() alone; the calling test
        // carries on, with a null page.
        page = shell->openPage();
        QVERIFY(page);
    }

    // Searches all descendants of the page by object name and type. A base class is enough: asking
    // for a QFrame also finds a panel of a derived class. The result is never null, so callers use
    // it without a check.
    template <class T>
    T* child(const char* name) const {
        T* w = page->findChild<T*>(QLatin1String(name));
        // QVERIFY cannot be used here because it expands to a bare return, and this function has a
        // result. qFatal ends the whole run, which suits a misspelt name or a wrong type.
        if (!w) qFatal("no control %s", name);
        return w;
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QString text(const char* label) const { return child<QLabel>(label)->text(); }

    // The learner picks a text part from the list.
    void choosePart(int index) {
        // Goes down from the current item with one key press per step, so the combo box reacts as
        // it does to a user. Going from item 0 to 3 takes three presses. An index above the
        // current one is never reached: the loop does not run and the comparison fails.
        auto* combo = child<QComboBox>("sComboBox1");
        combo->setFocus();
        for (int k = combo->currentIndex(); k < index; ++k) QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), index);
        // Callers read the grid straight afterwards. The extra millisecond lets work waiting on
        // the manual clock run first, so that they see the rows of the new part.
        shell->clock.advance(1);
    }

    // Reads the model and not the painted cells, so rows scrolled out of view count too. Column 0
    // holds the sentence and column 1 its translation. A missing value and an empty text both come
    // out as an empty string, which is why the loading test asks fieldIsNull() separately.
    QStringList gridColumn(int column) const {
        const QAbstractItemModel* model = child<QTableView>("DBGridEh1")->model();
        QStringList values;
        for (int r = 0; r < model->rowCount(); ++r)
            values << model->index(r, column).data().toString();
        return values;
    }

    // Counts from 1, while model indexes count from 0: the model's row 2 is record 3.
    int row() const { return page->ABSQuery_Temp->recNo(); }
    // Grows until a test clears shell->player.plays. player.clearLog() does not touch it, as the
    // pause test shows.
    QStringList played() const { return shell->player.playedCodes(); }

    // Ends the sound now and lets the pause run out.
    void endSoundAndWait(int ms) {
        // The sound has to end before the clock moves, because the pause is counted from the end
        // of the sound. With JGTime at 3 the next play comes after 3000 ms, and without a stored
        // value after 1000 ms.
        shell->finishSound();
        shell->clock.advance(ms);
    }

    // The state after a load: play is offered, pause is hidden, stop and the back step are off.
    // The forward step is on whatever the length of the list; the data rows with one sentence and
    // with none pass through here as well.
    void checkIdleAfterLoad() {
        // isVisibleTo(page) tells whether the button would show if the page did, so the answer
        // does not depend on the page's window being on screen.
        QVERIFY(button("sBitBtn1")->isVisibleTo(page));
        QVERIFY(!button("sBitBtn2")->isVisibleTo(page));
        QVERIFY(!button("sBitBtn3")->isEnabled());
        QVERIFY(!button("sBitBtn4")->isEnabled());
        QVERIFY(button("sBitBtn5")->isEnabled());
    }

private slots:
    // Qt Test runs this after each data row, also after a failed one. The pointer is cleared first
    // so that it never points at a destroyed page.
    void cleanup() {
        page = nullptr;
        shell.reset();
    }

    // -----------------------------------------------------------------------------------------
    // Loading

    void loadShowsTheChosenPart_data() {
        // "part" is an index into the part list. The test presses keys only for values above 0, so
        // 0 and -1 both leave the list as the load set it.
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<int>("part");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("sentences");

        const QString whole = QStringLiteral("全部内容");
        const QStringList three = {QStringLiteral("课文1"), QStringLiteral("课文2"),
                                   QStringLiteral("课文3"), whole};
        QTest::newRow("lesson 1, first part")
            << kLesson1 << 0 << three
            << QStringList{QStringLiteral("Olá! Como está?"), QStringLiteral("Bem, obrigada."),
                           QStringLiteral("E você?")};
        // Index 2 is the third part. Its one sentence is expected as an empty row and not left
        // out, so the counter still reads 1/1.
        QTest::newRow("lesson 1, a sentence that cannot be deciphered stays, empty")
            << kLesson1 << 2 << three << QStringList{QString()};
        // Index 3 is the last item, the one for the whole lesson, and the sentences of all its
        // parts are expected together.
        QTest::newRow("lesson 3, whole lesson")
            << QStringLiteral("Velaro第3课") << 3 << three
            << QStringList{QStringLiteral("O meu pai é médico."),
                           QStringLiteral("A minha mãe é professora."),
                           QStringLiteral("Tenho dois irmãos.")};
        QTest::newRow("lesson 13, two parts")
            << QStringLiteral("Velaro第13课") << 0
            << QStringList{QStringLiteral("课文1"), QStringLiteral("课文2"), whole}
            << QStringList{QStringLiteral("Gosto de nadar.")};
        // A lesson without parts has one item, already selected at index 0, and shows both of its
        // sentences at once.
        QTest::newRow("lesson 16, the bare lesson name only")
            << QStringLiteral("Velaro第16课") << 0 << QStringList{whole}
            << QStringList{QStringLiteral("O fado é música portuguesa."),
                           QStringLiteral("Os Santos Populares são em junho.")};
        // Parts are offered even though the course has no sentences for them; the grid is empty
        // and the counter reads 0/0.
        QTest::newRow("lesson 4, four parts, no sentences")
            << QStringLiteral("Velaro第4课") << 0
            << QStringList{QStringLiteral("课文1"), QStringLiteral("课文2"),
                           QStringLiteral("课文3"), QStringLiteral("课文4"), whole}
            << QStringList{};
        // Built from the same sample course the shell is given, so the expected list follows when
        // that course changes. The order is the course's own.
        QStringList every;
        for (const SentenceRow& r : sampleCourse())
            every << (r.undecipherable ? QString() : r.juZi);
        QTest::newRow("a lesson outside the twenty: every sentence")
            << QStringLiteral("Velaro第21课") << -1 << QStringList{} << every;
    }

    void loadShowsTheChosenPart() {
        QFETCH(QString, lesson);
        QFETCH(int, part);
        QFETCH(QStringList, items);
        QFETCH(QStringList, sentences);

        // The lesson comes in as a stored setting, so this is the path of a page opened by a
        // returning learner and not of a menu pick.
        open({{QStringLiteral("Text/Lesson"), lesson}});
        auto* combo = child<QComboBox>("sComboBox1");
        QStringList shownItems;
        for (int i = 0; i < combo->count(); ++i) shownItems << combo->itemText(i);
        QCOMPARE(shownItems, items);
        // An empty combo box has index -1; otherwise the load must have selected the first part.
        QCOMPARE(combo->currentIndex(), items.isEmpty() ? -1 : 0);
        QCOMPARE(text("SelLessonLabel"), lesson);
        if (part > 0) choosePart(part);

        QCOMPARE(gridColumn(0), sentences);
        // A sentence that cannot be deciphered is kept as empty text, not as a missing value.
        if (!sentences.isEmpty())
            QVERIFY(!page->ABSQuery_Temp->fieldIsNull(QStringLiteral("JuZi")));
        const int n = int(sentences.size());
        // With three sentences this gives "1/3", with none "0/0": the counter starts at 1 only if
        // there is a row to stand on.
        QCOMPARE(text("LL_JSPanel"), QStringLiteral("%1/%2").arg(n ? 1 : 0).arg(n));
        // value(0) gives an empty string for an empty list, so the same line covers the case where
        // both labels must be blank.
        QCOMPARE(text("LL_DispLabel"), sentences.value(0));
        QCOMPARE(text("LL_ChineseLabel"), gridColumn(1).value(0));
        QVERIFY(played().isEmpty());  // loading plays nothing
        checkIdleAfterLoad();
        QVERIFY(!page->init_BZ);
    }

    // The part list of every lesson, as the course is divided.
    void partListOfEveryLesson() {
        open();
        // Each entry pairs lesson numbers with their count of parts. The item for the whole lesson
        // comes on top, so a count of 3 means four items, with the whole lesson at index 3, and a
        // count of 0 leaves that item alone.
        const QList<std::pair<QList<int>, int>> groups = {{{1, 3, 5, 10, 11, 18}, 3},
                                                          {{9, 12, 13, 14}, 2},
                                                          {{16, 17, 20}, 0},
                                                          {{2, 4, 6, 7, 8, 15, 19}, 4}};
        auto* combo = child<QComboBox>("sComboBox1");
        int seen = 0;
        for (const auto& [lessons, parts] : groups) {
            for (int lesson : lessons) {
                // Called again and again on the same open page, so each call has to replace the
                // items of the one before; leftovers would make the count too large.
                page->ListLearnNR(QStringLiteral("Velaro第%1课").arg(lesson));
                QCOMPARE(combo->count(), parts + 1);
                QCOMPARE(combo->itemText(parts), QStringLiteral("全部内容"));
                QCOMPARE(combo->currentIndex(), 0);
                ++seen;
            }
        }
        // 6 + 4 + 3 + 7 lessons: a number dropped from the table above would show here.
        QCOMPARE(seen, 20);
        // The name has to match exactly. Numbers just outside 1 to 20, a small first letter, a
        // leading zero and an empty name all leave the list empty, with nothing selected.
        for (const char* other :
             {"Velaro第0课", "Velaro第21课", "velaro第1课", "Velaro第01课", ""}) {
            page->ListLearnNR(QString::fromUtf8(other));
            QCOMPARE(combo->count(), 0);
            QCOMPARE(combo->currentIndex(), -1);
        }
    }

    // The grid's two columns share its width less 57 px, halves to even; the lesson label
    // reaches to 5 px before the bar's right edge.
    void layoutFollowsTheSize_data() {
        // Worked out: (808 - 57) / 2 = 375.5 gives 376, (1001 - 57) / 2 = 472 exactly, and (1390 -
        // 57) / 2 = 666.5 gives 666. The last row tells rounding to even from the usual rounding
        // up, which would give 667.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("column");
        QTest::newRow("design width, 375.5 rounds up to even") << 808 << 376;
        QTest::newRow("no half") << 1001 << 472;
        QTest::newRow("666.5 rounds down to even") << 1390 << 666;
    }

    void layoutFollowsTheSize() {
        QFETCH(int, width);
        QFETCH(int, column);
        open();
        page->resize(width, 626);
        // Layout work that Qt has posted is delivered here; without this the widths read below
        // could still be those from before the resize.
        QApplication::sendPostedEvents();
        auto* grid = child<QTableView>("DBGridEh1");
        QCOMPARE(grid->width(), width);  // the grid spans the page
        QCOMPARE(grid->columnWidth(0), column);
        QCOMPARE(grid->columnWidth(1), grid->columnWidth(0));
        const QWidget* bar = child<QFrame>("sPanel1");
        const QLabel* lesson = child<QLabel>("SelLessonLabel");
        QCOMPARE(lesson->x() + lesson->width(), bar->width() - 5);
        // These three heights are the same for all the widths in the table: the panels stretch
        // sideways only.
        QCOMPARE(child<QFrame>("sPanel1")->height(), 70);
        QCOMPARE(child<QFrame>("sPanel4")->height(), 220);
        QCOMPARE(child<QFrame>("sPanel5")->height(), 48);
    }

    // -----------------------------------------------------------------------------------------
    // Scrolling and the step buttons

    void scrollingShowsAndPlaysEachRow() {
        open({{QStringLiteral("System/Tempo"), QStringLiteral("-20")},
              {QStringLiteral("Text/Mute"), QStringLiteral("1")}});
        QCOMPARE(child<QSlider>("sTrackBar1")->value(), -20);
        QVERIFY(child<QCheckBox>("sCheckBox2")->isChecked());

        button("sBitBtn5")->click();
        QCOMPARE(text("LL_DispLabel"), QStringLiteral("Bem, obrigada."));
        QCOMPARE(text("LL_ChineseLabel"), QStringLiteral("很好，谢谢。"));
        QCOMPARE(text("LL_JSPanel"), QStringLiteral("2/3"));
        QCOMPARE(played(), QStringList{K2});
        // Muted sentences are still played, at volume 0, so the player's record stays complete and
        // the reading cycle has a sound whose end it can wait for.
        QCOMPARE(shell->player.plays.last().volume, 0);
        QCOMPARE(shell->player.plays.last().tempo, -20.0f);
        QVERIFY(button("sBitBtn4")->isEnabled());
        QVERIFY(button("sBitBtn5")->isEnabled());

        button("sBitBtn5")->click();
        QCOMPARE(text("LL_JSPanel"), QStringLiteral("3/3"));
        QVERIFY(button("sBitBtn4")->isEnabled());
        // Row 3 is the last, so the forward step goes off; the back step does the same at row 1
        // below.
        QVERIFY(!button("sBitBtn5")->isEnabled());

        button("sBitBtn4")->click();
        button("sBitBtn4")->click();
        QCOMPARE(row(), 1);
        QVERIFY(!button("sBitBtn4")->isEnabled());
        QVERIFY(button("sBitBtn5")->isEnabled());
        // K1 comes last and not first: the load showed row 1 without playing it, and it was heard
        // only on the way back.
        QCOMPARE(played(), (QStringList{K2, K3, K2, K1}));

        // The grid: a click on another row shows and plays it once; a click on the current row
        // plays it again; the keyboard moves too.
        child<QCheckBox>("sCheckBox2")->setChecked(false);
        auto* grid = child<QTableView>("DBGridEh1");
        shell->player.plays.clear();
        // Clicks go to the viewport because the cells live there, and visualRect() gives its
        // result in the viewport's coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(2, 1)).center());
        QCOMPARE(row(), 3);
        QCOMPARE(text("LL_DispLabel"), QStringLiteral("E você?"));
        QCOMPARE(played(), QStringList{K3});  // heard once: the move plays it, not the click too
        // The mute box was cleared without reopening the page, so the new volume holds from the
        // very next play.
        QCOMPARE(shell->player.plays.last().volume, 100);
        const int plays = int(played().size());
        // Another column of the same row is clicked. The row decides, not the cell: the current
        // record stays and its sound is heard again.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(2, 0)).center());
        QCOMPARE(played().size(), plays + 1);
        QCOMPARE(played().last(), K3);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(row(), 2);
        QCOMPARE(played().last(), K2);
    }

    // -----------------------------------------------------------------------------------------
    // The automatic reading cycle

    void cyclePlaysEachSentenceWithPauses() {
        // Two plays per sentence with three seconds between them.
        open({{QStringLiteral("Text/SpeakTimes"), QStringLiteral("2")},
              {QStringLiteral("Text/JGTime"), QStringLiteral("3")}});
        // Taken before the click, so that the times compared at the end count from the start of
        // the cycle.
        const qint64 t0 = shell->clock.tickCount();
        button("sBitBtn1")->click();
        QVERIFY(shell->ctx->AutoPlaying);
        QVERIFY(!button("sBitBtn1")->isVisibleTo(page));
        QVERIFY(button("sBitBtn2")->isVisibleTo(page));
        QVERIFY(button("sBitBtn3")->isEnabled());
        QVERIFY(!button("sBitBtn4")->isEnabled());
        QVERIFY(!button("sBitBtn5")->isEnabled());
        // The whole top panel is switched off while the cycle runs, and with it the controls it
        // holds.
        QVERIFY(!child<QFrame>("sPanel1")->isEnabled());

        shell->finishSound();
        // One millisecond short of the pause. The single step that follows brings the second play,
        // which fixes the pause at exactly 3000 ms.
        shell->clock.advance(2999);
        QCOMPARE(played(), QStringList{K1});  // still pausing
        shell->clock.advance(1);
        endSoundAndWait(3000);
        QCOMPARE(text("LL_JSPanel"), QStringLiteral("2/3"));
        QVERIFY(!button("sBitBtn4")->isEnabled());  // stepping stays off while it plays
        endSoundAndWait(3000);
        endSoundAndWait(3000);

        QList<std::pair<QString, qint64>> timeline;
        // finishSound() ends a sound without moving the clock, so sounds take no time here and the
        // starts lie one pause apart. Two plays of the first sentence at 0 and 3000 put the second
        // sentence at 6000.
        for (const SpyPlayer::Play& p : shell->player.plays)
            timeline.append({p.soundCode, p.atMs - t0});
        const QList<std::pair<QString, qint64>> expected = {
            {K1, 0}, {K1, 3000}, {K2, 6000}, {K2, 9000}, {K3, 12000}};
        QCOMPARE(timeline, expected);
    }

    // "expected" lists the first five plays. With three sentences and looping on, one play each
    // wraps round to K1, K2, while a large count stays on K1.
    void storedSpeakTimes_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("expected");
        // A count of 0 or less, written by hand, reads each sentence once (it used to read one
        // sentence forever).
        QTest::newRow("0 reads each sentence once") << "0" << QStringList{K1, K2, K3, K1, K2};
        QTest::newRow("-3 likewise") << "-3" << QStringList{K1, K2, K3, K1, K2};
        QTest::newRow("above the spin box reads as 99") << "150" << QStringList{K1, K1, K1, K1, K1};
        QTest::newRow("not a number reads as once") << "abc" << QStringList{K1, K2, K3, K1, K2};
        QTest::newRow("twice") << "2" << QStringList{K1, K1, K2, K2, K3};
    }

    void storedSpeakTimes() {
        QFETCH(QString, stored);
        QFETCH(QStringList, expected);
        // Looping is needed for the rows that read each sentence once: without it the cycle would
        // stop after the third sentence and never reach five plays.
        open({{QStringLiteral("Text/SpeakTimes"), stored}, {QStringLiteral("Text/Loop"), "1"}});
        button("sBitBtn1")->click();
        // The click has already started the first play, so four rounds make five.
        for (int k = 1; k < 5; ++k) endSoundAndWait(1000);
        QCOMPARE(played(), expected);
        button("sBitBtn3")->click();
        QVERIFY(!shell->ctx->AutoPlaying);
        const int plays = int(played().size());
        // Ending the sound and waiting well beyond the pause would bring the next play if stopping
        // had left anything running.
        endSoundAndWait(5000);
        QCOMPARE(played().size(), plays);
        // The stored value is left as it was: opening the page writes no setting.
        QCOMPARE(shell->ctx->settings().readString(QStringLiteral("Text"),
                                                   QStringLiteral("SpeakTimes"), QString()),
                 stored);
    }

    void lastSentenceLoopsOrStops_data() {
        QTest::addColumn<bool>("loop");
        QTest::newRow("循环播放: back to the first sentence") << true;
        QTest::newRow("without it: the page stops") << false;
    }

    void lastSentenceLoopsOrStops() {
        QFETCH(bool, loop);
        open({{QStringLiteral("Text/Loop"), loop ? "1" : "0"}});
        QCOMPARE(child<QCheckBox>("sCheckBox1")->isChecked(), loop);
        // Moves to the last of the three sentences. The record is cleared afterwards because the
        // steps themselves played K2 and K3.
        button("sBitBtn5")->click();
        button("sBitBtn5")->click();
        shell->player.plays.clear();

        // The cycle begins at the current row, so K3 is heard and not K1.
        button("sBitBtn1")->click();
        // At 999 ms the pause is still running; the next millisecond decides between looping and
        // stopping.
        endSoundAndWait(999);
        QCOMPARE(played(), QStringList{K3});
        shell->clock.advance(1);
        if (loop) {
            QCOMPARE(played(), (QStringList{K3, K1}));
            QCOMPARE(text("LL_JSPanel"), QStringLiteral("1/3"));
            QVERIFY(shell->ctx->AutoPlaying);
            endSoundAndWait(1000);
            QCOMPARE(played().last(), K2);
        } else {
            QCOMPARE(played(), QStringList{K3});
            QVERIFY(!shell->ctx->AutoPlaying);
            // A cycle that ends by itself returns to the idle state with the plain play caption; a
            // pause shows a different one. The page stays on row 3, so only the back step is
            // offered.
            QCOMPARE(button("sBitBtn1")->text(), QStringLiteral("播放"));
            QVERIFY(button("sBitBtn1")->isVisibleTo(page));
            QVERIFY(!button("sBitBtn2")->isVisibleTo(page));
            QVERIFY(!button("sBitBtn3")->isEnabled());
            QVERIFY(button("sBitBtn4")->isEnabled());
            QVERIFY(!button("sBitBtn5")->isEnabled());
            QVERIFY(child<QFrame>("sPanel1")->isEnabled());
            QCOMPARE(row(), 3);
        }
    }

    void pauseThenPlayStartsTheFullCountAgain() {
        open({{QStringLiteral("Text/SpeakTimes"), QStringLiteral("3")},
              {QStringLiteral("Text/JGTime"), QStringLiteral("2")}});
        button("sBitBtn1")->click();
        endSoundAndWait(2000);
        shell->finishSound();  // second play over; the pause is running
        // Clears the player's log but not its list of plays, so the stop and close entries checked
        // below come from the pause click, while played() still holds both plays of K1.
        shell->player.clearLog();
        button("sBitBtn2")->click();
        QVERIFY(!shell->ctx->AutoPlaying);
        // A paused cycle offers to continue and keeps stop available, with both steps off. That is
        // how it differs from the stopped state, where stop is off and stepping works.
        QCOMPARE(button("sBitBtn1")->text(), QStringLiteral("继续"));
        QVERIFY(button("sBitBtn1")->isVisibleTo(page));
        QVERIFY(!button("sBitBtn2")->isVisibleTo(page));
        QVERIFY(button("sBitBtn3")->isEnabled());
        QVERIFY(!button("sBitBtn4")->isEnabled());
        QVERIFY(!button("sBitBtn5")->isEnabled());
        QVERIFY(child<QFrame>("sPanel1")->isEnabled());
        QVERIFY(shell->player.log.contains(QStringLiteral("stop 2")));
        QVERIFY(shell->player.log.contains(QStringLiteral("close 2")));
        // Uses up 500 ms of the old 2000 ms pause, leaving 1500.
        shell->clock.advance(500);
        QCOMPARE(played(), (QStringList{K1, K1}));

        // Play again within the old pause: the same sentence, three times, then the next one;
        // what was left of the old pause does not cut in.
        button("sBitBtn1")->click();
        // 500 + 1600 = 2100 ms since the old pause began, so a timer left over from it would have
        // fired by now. A size of 3 means that the click alone has added a play.
        shell->clock.advance(1600);
        QCOMPARE(played().size(), 3);
        endSoundAndWait(2000);
        endSoundAndWait(2000);
        endSoundAndWait(2000);
        // Two plays of K1 from before the pause and three from the new count, then the next
        // sentence. Had the old count gone on, K2 would have come after the first of the three.
        QCOMPARE(played(), (QStringList{K1, K1, K1, K1, K1, K2}));
    }

    void gridClickDuringTheCycle() {
        open({{QStringLiteral("Text/SpeakTimes"), QStringLiteral("1")}});
        choosePart(3);  // the whole lesson: six sentences
        QCOMPARE(page->ABSQuery_Temp->recordCount(), 6);
        button("sBitBtn1")->click();
        auto* grid = child<QTableView>("DBGridEh1");
        // Model row 3 is record 4, the first sentence of the second part.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(3, 0)).center());
        QCOMPARE(row(), 4);
        QCOMPARE(played().last(), QStringLiteral("VLRO_K0102001"));
        QVERIFY(shell->ctx->AutoPlaying);
        // The cycle goes on from the clicked row, so record 5 follows and not the second sentence.
        endSoundAndWait(1000);
        QCOMPARE(row(), 5);
        QCOMPARE(played().last(), QStringLiteral("VLRO_K0102002"));
        QVERIFY(shell->ctx->AutoPlaying);
    }

    // -----------------------------------------------------------------------------------------
    // Settings controls

    void settingsControlsWriteAtOnce() {
        open({{QStringLiteral("Text/SpeakTimes"), QStringLiteral("7")},
              {QStringLiteral("Text/JGTime"), QStringLiteral("4")},
              {QStringLiteral("System/Tempo"), QStringLiteral("10")}});
        QCOMPARE(child<QSpinBox>("sSpinEdit1")->value(), 7);
        QCOMPARE(child<QSpinBox>("sSpinEdit2")->value(), 4);
        SettingsFile& s = shell->ctx->settings();
        QFile config(s.path());
        // The raw bytes of the file are kept from before the first change and searched at the end,
        // which shows what opening the page left in it.
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QByteArray before = config.readAll();
        config.close();

        child<QSpinBox>("sSpinEdit1")->setValue(12);
        child<QSpinBox>("sSpinEdit2")->setValue(9);
        child<QCheckBox>("sCheckBox2")->setChecked(true);
        child<QSlider>("sTrackBar1")->setValue(-35);
        // Read back while the page is still open: a value must be stored when its control changes,
        // not when the page closes. Check boxes are stored as "1" when set.
        QCOMPARE(s.readString(QStringLiteral("Text"), QStringLiteral("SpeakTimes"), {}), "12");
        QCOMPARE(s.readString(QStringLiteral("Text"), QStringLiteral("JGTime"), {}), "9");
        QCOMPARE(s.readString(QStringLiteral("Text"), QStringLiteral("Mute"), {}), "1");
        QCOMPARE(s.readString(QStringLiteral("System"), QStringLiteral("Tempo"), {}), "-35");
        QVERIFY(page->Mute);

        // 循环播放 while idle: stored, and the list reloads at its first sentence, silently.
        button("sBitBtn5")->click();
        // Two steps lead to row 3, so that the return to row 1 can be seen. The plays they caused
        // are cleared so that a silent reload leaves the record empty.
        button("sBitBtn5")->click();
        shell->player.plays.clear();
        child<QCheckBox>("sCheckBox1")->setChecked(true);
        QCOMPARE(s.readString(QStringLiteral("Text"), QStringLiteral("Loop"), {}), "1");
        // The reload is seen only after the clock has moved, as after picking a part.
        shell->clock.advance(1);
        QCOMPARE(row(), 1);
        QCOMPARE(text("LL_JSPanel"), QStringLiteral("1/3"));
        QVERIFY(played().isEmpty());

        // Nothing was written while the page opened (the file only changed afterwards).
        QVERIFY(!before.contains("SpeakTimes=12"));
        QVERIFY(before.contains("SpeakTimes=7"));
    }

    // -----------------------------------------------------------------------------------------
    // The lesson hint and the lesson menu

    void lessonHint_data() {
        // "hintSessions" is the stored count the page finds when it opens: 0 to 2 still bring the
        // hint and 3 does not.
        QTest::addColumn<int>("hintSessions");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("shown");
        QTest::newRow("first run") << 0 << false << true;
        QTest::newRow("third run") << 2 << false << true;
        QTest::newRow("fourth run") << 3 << false << false;
        QTest::newRow("full-screen window showing") << 0 << true << false;
    }

    void lessonHint() {
        QFETCH(int, hintSessions);
        QFETCH(bool, fullScreen);
        QFETCH(bool, shown);
        open({{QStringLiteral("System/Hint_TS"), QString::number(hintSessions)}});
        // Shown after the page has opened but before the hint is due, so the check for this window
        // has to happen when the hint's time comes.
        if (fullScreen) shell->fullScreen->show();
        // Filters by the hint's text, so that other balloons in the record do not count.
        const auto hints = [this] {
            QList<ScriptedDialogs::Balloon> found;
            for (const auto& b : shell->dialogs.balloons)
                if (b.text == QStringLiteral("点击这里，选择学习课程！")) found << b;
            return found;
        };
        // Counted from the end of open(): nothing after 1998 ms, and the hint one millisecond
        // later.
        shell->clock.advance(1998);
        QVERIFY(hints().isEmpty());
        shell->clock.advance(1);
        QCOMPARE(hints().size(), shown ? 1 : 0);
        if (!shown) return;
        const ScriptedDialogs::Balloon b = hints().first();
        QCOMPARE(b.title, QStringLiteral("提示："));
        QCOMPARE(b.timeoutMs, 5000);
        QCOMPARE(b.direction, BalloonDirection::Up);  // placed below the point, to the right
        const QLabel* label = child<QLabel>("SelLessonLabel");
        // The balloon points a third of the way along the top edge of the lesson label, in screen
        // coordinates.
        QCOMPARE(b.pos, label->mapToGlobal(QPoint(qRound(label->width() / 3.0), 0)));
    }

    // The lesson line opens the lesson menu on a click; a press dragged off the line before the
    // release is not a click.
    void lessonLineOpensTheMenuOnAClick() {
        open();
        QLabel* label = child<QLabel>("SelLessonLabel");
        QMenu* menu = shell->main->Menus->PopupMenu_Lesson;
        QVERIFY(menu);
        const QPoint inside = label->rect().center();
        // A point 40 px to the right of the label, at half its height.
        const QPoint outside(label->width() + 40, label->height() / 2);
        QTest::mousePress(label, Qt::LeftButton, {}, inside);
        // Built by hand so that the label itself receives the release although the point lies
        // outside it, as happens when a widget holds the mouse during a drag. The set of buttons
        // still held is empty, since the left one has just come up.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(outside),
                            QPointF(label->mapToGlobal(outside)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(label, &release);
        QVERIFY(!menu->isVisible());

        QTest::mouseClick(label, Qt::RightButton, {}, inside);
        QVERIFY(!menu->isVisible());
        QTest::mouseClick(label, Qt::LeftButton, {}, inside);
        QVERIFY(menu->isVisible());
        // An open popup takes the mouse and key input, so it is closed before the test ends.
        menu->hide();
    }

    void lessonPickedFromTheMenu() {
        open();
        // The cycle is started and the second window opened before the pick, so that one trigger
        // has to stop the reading, change the page and update the window.
        button("sBitBtn1")->click();
        shell->fullScreen->show();  // opened while the sentences are read aloud
        QVERIFY(shell->ctx->AutoPlaying);

        QAction* item = nullptr;
        for (QAction* a : shell->main->Menus->PopupMenu_Lesson->actions())
            if (a->text() == QStringLiteral("Velaro第16课")) item = a;
        QVERIFY(item);
        // trigger() runs the connected slots before it returns, so the stop, the stored lesson and
        // the labels are checked without moving the clock.
        item->trigger();
        // Automatic play stops first, then the page stores the lesson and reloads.
        QVERIFY(!shell->ctx->AutoPlaying);
        QCOMPARE(button("sBitBtn1")->text(), QStringLiteral("播放"));
        QCOMPARE(page->Lesson, QStringLiteral("Velaro第16课"));
        QCOMPARE(text("SelLessonLabel"), QStringLiteral("Velaro第16课"));
        QCOMPARE(
            shell->ctx->settings().readString(QStringLiteral("Text"), QStringLiteral("Lesson"), {}),
            QStringLiteral("Velaro第16课"));
        // Lesson 16 has no parts, so the item for the whole lesson is the only one.
        QCOMPARE(child<QComboBox>("sComboBox1")->count(), 1);
        // The part list has already changed, but the new sentences arrive on the clock; the record
        // count and the full-screen labels are read after that.
        shell->clock.advance(1);
        QCOMPARE(page->ABSQuery_Temp->recordCount(), 2);
        QCOMPARE(shell->fullScreen->LL_DispLabel->text(),
                 QStringLiteral("O fado é música portuguesa."));
        QCOMPARE(shell->fullScreen->LessonLabel->text(), QStringLiteral("Velaro第16课"));
        QCOMPARE(shell->fullScreen->LL_JLabel->text(), QStringLiteral("1/2"));
    }
};

// Supplies a main() with a QApplication, which widgets need. The moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTextFrame)
#include "tst_textframe.moc"
