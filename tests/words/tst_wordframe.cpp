// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word memorising page on the fake engine and the manual clock: loading, random order,
// browse with automatic speaking, the recall and spelling queues with their judging, progress
// kept from one visit to the next, read-after marks and neighbours, the mode pictures.
#include "WordShell.h"

#include "BrowseMode.h"
#include "FrequencyRecordPanel.h"
#include "MarkedAnswer.h"
#include "Query.h"
#include "ReadAfterMode.h"
#include "RecallMode.h"
#include "ReviewStore.h"
#include "SpellingMode.h"
#include "SqlConnection.h"
#include "TMainForm.h"
#include "TMiniForm.h"
#include "TWordFrame01.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace velaro;

namespace {

// Drives the word page through its own buttons, boxes and keys, with a fake player, recorder and
// dialogs and a clock that moves only when told to. A test writes its Config.ini keys through
// with(), opens the page in a WordShell, acts, advances the clock and compares the queue, the
// sounds played, the labels and the stored keys. Changing mode or content needs w.load() before
// the new words can be looked at. A dialog's answer has to be queued with answerNext() before the
// action that brings the dialog up. Tests of saved progress leave the page and open it again in
// the same WordShell, so that settings and saved queue carry over.
const QString kWordCJ = QStringLiteral("WordCJ");

// Makes the settings callback for WordShell. A plain name goes to section WordCJ;
// "System/Sound_TS" is split into section System and name Sound_TS. The list is captured by value
// because the callback runs after this function has returned.
std::function<void(SettingsFile&)> with(QList<std::pair<QString, QString>> keys) {
    return [keys](SettingsFile& s) {
        for (const auto& [key, value] : keys) {
            const QString section = key.contains(u'/') ? key.section(u'/', 0, 0) : kWordCJ;
            s.writeString(section, key.section(u'/', -1), value);
        }
    };
}

QString key(WordShell& w, const QString& name, const QString& section = kWordCJ) {
    return w.ctx->settings().readString(section, name, QStringLiteral("<none>"));
}

void pressEnter(QLineEdit* edit) {
    QTest::keyClick(edit, Qt::Key_Return);
}

// The page with its words loaded in the recall (3) or the spelling (4) drill.
TWordFrame01* openInDrill(WordShell& w, int mode) {
    TWordFrame01* page = w.openPage();
    (mode == 3 ? page->sSpeedButton3 : page->sSpeedButton4)->click();
    // openPage() has run the load of the first mode; the click asks for another one, which needs
    // its own 200 ms.
    w.load();
    return page;
}

}  // namespace

// Qt Test calls a slot once for each row of the slot with the same name and "_data". Each test
// builds its own WordShell, so settings, progress and logs do not pass from one row to the next.
class TstWordFrame : public QObject {
    Q_OBJECT
private slots:
    void contentBoxAndCondition_data();
    void contentBoxAndCondition();
    void randomOrderIsAPermutation();
    void keysDriveTheModes();
    void browseAutoSpeakPace_data();
    void browseAutoSpeakPace();
    void gridClickPlaysTheWordOnce();
    void pauseThenContinueRestartsTheWord();
    void lessonChangeReloadsInBrowse_data();
    void lessonChangeReloadsInBrowse();
    void readAfterResetsThePlaySettings();
    void recallLeftAndResumedInOrder();
    void recallResumeQuestion_data();
    void recallResumeQuestion();
    void recallCountdownMovesTheWordBack();
    void recallNotKnownGoesToTheEnd_data();
    void recallNotKnownGoesToTheEnd();
    void recallCompletionOnTheLastWord_data();
    void recallCompletionOnTheLastWord();
    void spellingJudgedExactly_data();
    void spellingJudgedExactly();
    void spellingEmptyAnswerDoesNothing();
    void spellingNextWordTiming_data();
    void spellingNextWordTiming();
    void promptSounds_data();
    void promptSounds();
    void spellingLastWordCompletes();
    void spellingSecondEnterJudgesAgain();
    void reloadEndsThePendingStep_data();
    void reloadEndsThePendingStep();
    void judgedWordsAreReported_data();
    void judgedWordsAreReported();
    void resumedRunGradesNoWordTwice_data();
    void resumedRunGradesNoWordTwice();
    void resumedSpellingPlaysAndTakesTheAnswer_data();
    void resumedSpellingPlaysAndTakesTheAnswer();
    void spellingReloadStartsOnAnEmptyBox_data();
    void spellingReloadStartsOnAnEmptyBox();
    void failedReloadKeepsTheDrillGoing_data();
    void failedReloadKeepsTheDrillGoing();
    void miniWindowHoldsThePageDrill_data();
    void miniWindowHoldsThePageDrill();
    void readAfterNeighboursAndMarks();
    void readAfterResumeAtWord();
    void readAfterRecordingBelongsToItsWord();
    void readAfterRecordingThatDoesNotStart();
    void modePictures_data();
    void modePictures();
    void storedModeOpens_data();
    void storedModeOpens();
    void resumeAnswerTakesUpOrDropsTheWork_data();
    void resumeAnswerTakesUpOrDropsTheWork();
    void damagedProgressDatabaseCostsOnlyTheQueue();
};

// item is the index to pick in the content box, -1 to leave the box alone. A lesson without parts
// offers the one entry for the whole lesson; a lesson with parts lists them first and the whole
// lesson last, which makes index 3 the whole of lesson 3.
void TstWordFrame::contentBoxAndCondition_data() {
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("words");
    QStringList lesson1;
    // The first ten sample rows are lesson 1, in content order.
    for (const WordRow& r : WordShell::sampleWords().mid(0, 10)) lesson1 << r.danCi;
    QTest::newRow("lesson 1: whole lesson only")
        << QStringLiteral("Velaro第1课") << 0 << QStringList{QStringLiteral("全部内容")} << lesson1;
    QTest::newRow("lesson 3, part 1")
        << QStringLiteral("Velaro第3课") << 0
        << QStringList{QStringLiteral("单词1"), QStringLiteral("单词2"), QStringLiteral("单词3"),
                       QStringLiteral("全部内容")}
        << QStringList{QStringLiteral("pai"), QStringLiteral("mãe")};
    QTest::newRow("lesson 3, whole lesson")
        << QStringLiteral("Velaro第3课") << 3
        << QStringList{QStringLiteral("单词1"), QStringLiteral("单词2"), QStringLiteral("单词3"),
                       QStringLiteral("全部内容")}
        << QStringList{QStringLiteral("pai"), QStringLiteral("mãe"), QStringLiteral("irmão"),
                       QStringLiteral("avó")};
    // The word list stays empty here because the test compares the number of words for this row
    // instead.
    QTest::newRow("unknown lesson: every word")
        << QStringLiteral("Velaro第99课") << -1 << QStringList{} << QStringList{};
}

void TstWordFrame::contentBoxAndCondition() {
    QFETCH(QString, lesson);
    QFETCH(int, item);
    QFETCH(QStringList, items);
    QFETCH(QStringList, words);
    WordShell w(with({{QStringLiteral("Lesson"), lesson}}));
    TWordFrame01* page = w.openPage();
    QStringList shown;
    for (int i = 0; i < page->sComboBox1->count(); ++i) shown << page->sComboBox1->itemText(i);
    QCOMPARE(shown, items);
    if (item >= 0) {
        page->sComboBox1->setCurrentIndex(item);
        // The handler is called directly after the index is set. The reload it starts is delayed,
        // so the queue is compared only after the clock has moved on.
        page->sComboBox1Change();
        w.clock.advance(200);
    }
    // A lesson the content does not know puts no limit on the words: 10 of lesson 1 and 4 of
    // lesson 3 make 14.
    if (lesson == QStringLiteral("Velaro第99课"))
        QCOMPARE(w.queue().size(), 14);
    else
        QCOMPARE(w.queue(), words);
    // Position and total, such as "1/10" for lesson 1, "1/2" for the first part of lesson 3 and
    // "1/14" for the unknown lesson.
    QCOMPARE(page->browse()->LL_JSPanel->text(), QStringLiteral("1/%1").arg(w.queue().size()));
    QVERIFY(w.played().isEmpty());  // the first display plays nothing
}

// Comparing sorted lists shows that no word is lost or doubled by the shuffle; comparing the
// unsorted list with the source shows that the order did change.
void TstWordFrame::randomOrderIsAPermutation() {
    WordShell w(with({{QStringLiteral("RandomOrder"), QStringLiteral("1")}}));
    w.openPage();
    QStringList source;  // the lesson's words in the order of the content table
    for (const WordRow& r : WordShell::sampleWords().mid(0, 10)) source << r.danCi;
    QStringList all = source;
    all.sort();
    QStringList first = w.queue();
    // Has to be taken before the sort on the next line, which destroys the order being tested.
    bool shuffled = first != source;
    first.sort();
    QCOMPARE(first, all);
    // Ten loads in a row giving the source order every time would mean no shuffling at all.
    for (int k = 0; k < 10 && !shuffled; ++k) {
        // Calling the handler reloads with the box still ticked; a click would switch random order
        // off. One shuffle of ten words gives the source order once in 3,628,800 tries, so the
        // loop normally does not run at all.
        w.page()->sCheckBox1Click();
        w.clock.advance(200);
        QStringList again = w.queue();
        shuffled = again != source;
        again.sort();
        QCOMPARE(again, all);
    }
    QVERIFY(shuffled);
}

// stored is text so that values below 1 can be written as a hand edit would leave them. They count
// as one play, and the spin box shows 1 for them. Muting changes the volume but neither the number
// of plays nor their spacing.
void TstWordFrame::browseAutoSpeakPace_data() {
    QTest::addColumn<QString>("stored");  // WordCJ/SpeakTimes as written in Config.ini
    QTest::addColumn<int>("speakTimes");  // the plays of each word that follow from it
    QTest::addColumn<int>("jgTime");
    QTest::addColumn<bool>("mute");
    QTest::newRow("3 times, 2 s") << QStringLiteral("3") << 3 << 2 << false;
    QTest::newRow("1 time, 1 s") << QStringLiteral("1") << 1 << 1 << false;
    QTest::newRow("muted keeps the pace") << QStringLiteral("2") << 2 << 3 << true;
    QTest::newRow("hand-written 0 plays once") << QStringLiteral("0") << 1 << 1 << false;
    QTest::newRow("hand-written -2 plays once") << QStringLiteral("-2") << 1 << 1 << false;
}

// Runs automatic speaking once through a part of two words and on to the first word again, then
// checks which sounds came, how far apart they started and how loud they were.
void TstWordFrame::browseAutoSpeakPace() {
    QFETCH(QString, stored);
    QFETCH(int, speakTimes);
    QFETCH(int, jgTime);
    QFETCH(bool, mute);
    WordShell w(with({{QStringLiteral("SpeakTimes"), stored},
                      {QStringLiteral("JGTime"), QString::number(jgTime)},
                      {QStringLiteral("Mute"), mute ? QStringLiteral("1") : QStringLiteral("0")},
                      {QStringLiteral("Lesson"), QStringLiteral("Velaro第3课")}}));
    TWordFrame01* page = w.openPage();  // part 1: pai, mãe
    // The box shows the value in force, not the stored text: 1 for a stored "-2".
    QCOMPARE(page->sSpinEdit1->value(), speakTimes);
    page->browse()->sBitBtn1->click();
    // Every play ends after 500 ms; the next comes JGTime seconds after each end.
    const int plays = speakTimes * 2 + 1;
    // The click has made play number one, so the loop starts at 1. With 3 times there are 3 * 2 +
    // 1 = 7 plays, and six rounds bring the other six.
    for (int k = 1; k < plays; ++k) {
        // The sound has to be ended by hand, since the pause is counted from its end. Without
        // finishSound() no further play would be due.
        w.clock.advance(500);
        w.finishSound();
        w.clock.advance(jgTime * 1000);
    }
    QCOMPARE(w.player.plays.size(), plays);
    QStringList expected;
    for (int k = 0; k < speakTimes; ++k) expected << QStringLiteral("VLRO_D0301001");
    for (int k = 0; k < speakTimes; ++k) expected << QStringLiteral("VLRO_D0301002");
    expected << QStringLiteral("VLRO_D0301001");  // after the last word the first follows
    QCOMPARE(w.played(), expected);
    // Measured from start to start: with JGTime 2 that is 500 ms of sound and 2000 ms of pause,
    // 2500 ms in all.
    for (int k = 1; k < plays; ++k)
        QCOMPARE(w.player.plays[k].atMs - w.player.plays[k - 1].atMs, 500 + jgTime * 1000);
    // A muted play is still made and logged, at volume 0; an unmuted one has to have some volume.
    for (const auto& p : w.player.plays) QCOMPARE(p.volume == 0, mute);
}

// A click on another row is heard once (the move plays it, the click adds nothing); a click on
// the row already shown plays it again.
void TstWordFrame::gridClickPlaysTheWordOnce() {
    WordShell w(with({{QStringLiteral("Lesson"), QStringLiteral("Velaro第3课")}}));
    TWordFrame01* page = w.openPage();  // part 1: pai, mãe
    QTableView* grid = page->browse()->DBGridEh1;
    // The row's place is asked for at each click, so a view that has scrolled in between does not
    // send the click to another row.
    const auto click = [&](int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
    };
    click(1);
    QCOMPARE(w.played(), QStringList{QStringLiteral("VLRO_D0301002")});
    click(1);
    QCOMPARE(w.played(),
             (QStringList{QStringLiteral("VLRO_D0301002"), QStringLiteral("VLRO_D0301002")}));
    // Back to the first row: one play for the move brings the total to three. A click that played
    // on top of the move would give four.
    click(0);
    QCOMPARE(w.played().size(), 3);
    QCOMPARE(w.played().last(), QStringLiteral("VLRO_D0301001"));
}

// Checks that a pause in the middle of a word's plays does not carry the count over: the word
// starts from its first play again.
void TstWordFrame::pauseThenContinueRestartsTheWord() {
    WordShell w(with({{QStringLiteral("SpeakTimes"), QStringLiteral("3")},
                      {QStringLiteral("Lesson"), QStringLiteral("Velaro第3课")}}));
    TWordFrame01* page = w.openPage();
    page->browse()->sBitBtn1->click();
    // No JGTime is written for this run, so the test leans on the default pause of one second.
    w.finishSound();
    w.clock.advance(1000);  // second play of pai
    page->browse()->sBitBtn2->click();
    QCOMPARE(page->browse()->sBitBtn1->text(), QStringLiteral("继续"));
    // The shared AutoPlaying flag has to go down with the pause, as other parts of the program can
    // see it.
    QVERIFY(!w.ctx->AutoPlaying);
    // This click is the first of three new plays of pai. The rounds below bring the second, the
    // third and then mãe. Had the old count gone on, mãe would already come in the first round.
    page->browse()->sBitBtn1->click();
    for (int k = 0; k < 3; ++k) {
        w.finishSound();
        w.clock.advance(1000);
    }
    // pai twice before the pause, then three full plays of pai, then mãe.
    QCOMPARE(w.played(),
             QStringList({QStringLiteral("VLRO_D0301001"), QStringLiteral("VLRO_D0301001"),
                          QStringLiteral("VLRO_D0301001"), QStringLiteral("VLRO_D0301001"),
                          QStringLiteral("VLRO_D0301001"), QStringLiteral("VLRO_D0301002")}));
}

// Modes are numbered in the order of their buttons: 1 browse, 2 read-after, 3 recall, 4 spelling.
void TstWordFrame::lessonChangeReloadsInBrowse_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("from read-after") << 2;
    QTest::newRow("from recall") << 3;
    QTest::newRow("from spelling") << 4;
}

// Whatever mode is open, picking another lesson goes back to browse and loads the first part of
// that lesson, not the whole of it.
void TstWordFrame::lessonChangeReloadsInBrowse() {
    QFETCH(int, mode);
    WordShell w;
    TWordFrame01* page = w.openPage();
    QToolButton* buttons[] = {page->sSpeedButton1, page->sSpeedButton2, page->sSpeedButton3,
                              page->sSpeedButton4};
    // Modes count from 1 and the array from 0, so mode 2 takes the second button.
    buttons[mode - 1]->click();
    w.load();
    QCOMPARE(page->currentMode(), mode);
    // Picked from the lesson menu, as the learner does.
    QAction* lesson3 = nullptr;
    for (QAction* a : w.main().Menus->PopupMenu_Lesson->actions())
        if (a->text() == QStringLiteral("Velaro第3课")) lesson3 = a;
    // Stops here when the menu has no such lesson, before the null action would be triggered.
    QVERIFY(lesson3);
    lesson3->trigger();
    w.load();
    QCOMPARE(page->currentMode(), 1);
    QCOMPARE(w.ctx->CurrentModule, Module::WordMode1);
    QCOMPARE(page->sComboBox1->currentText(), QStringLiteral("单词1"));
    QCOMPARE(w.queue(), QStringList({QStringLiteral("pai"), QStringLiteral("mãe")}));
    QCOMPARE(page->browse()->LL_DispLabel->text(), QStringLiteral("pai"));
    // The word class stands in brackets before the meaning.
    QCOMPARE(page->browse()->LL_ChineseLabel->text(), QStringLiteral("[n.m.] 父亲"));
    // The choice is stored, so the next opening of the page starts from the new lesson.
    QCOMPARE(key(w, QStringLiteral("Lesson")), QStringLiteral("Velaro第3课"));
}

// Passing through read-after sets the play count and the pause to 1 and takes mute off. Browse
// does not get the earlier 4, 3 and mute back, in the boxes or in Config.ini.
void TstWordFrame::readAfterResetsThePlaySettings() {
    WordShell w(with({{QStringLiteral("SpeakTimes"), QStringLiteral("4")},
                      {QStringLiteral("JGTime"), QStringLiteral("3")},
                      {QStringLiteral("Mute"), QStringLiteral("1")}}));
    TWordFrame01* page = w.openPage();
    QVERIFY(page->sCheckBox2->isChecked());
    page->sSpeedButton2->click();
    w.load();
    // The play count cannot be changed during read-after; it is open again once browse is back.
    QVERIFY(!page->sSpinEdit1->isEnabled());
    page->sSpeedButton1->click();
    w.load();
    QCOMPARE(page->sSpinEdit1->value(), 1);
    QCOMPARE(page->sSpinEdit2->value(), 1);
    QVERIFY(!page->sCheckBox2->isChecked());
    QVERIFY(page->sSpinEdit1->isEnabled());
    QCOMPARE(key(w, QStringLiteral("SpeakTimes")), QStringLiteral("1"));
    QCOMPARE(key(w, QStringLiteral("JGTime")), QStringLiteral("1"));
    QCOMPARE(key(w, QStringLiteral("Mute")), QStringLiteral("0"));
}

// Leaves a recall run half done in random order and takes it up again. The order must come from
// the saved queue: a new shuffle would almost surely give another one.
void TstWordFrame::recallLeftAndResumedInOrder() {
    WordShell w(with({{QStringLiteral("RandomOrder"), QStringLiteral("1")}}));
    TWordFrame01* page = w.openPage();
    page->sSpeedButton3->click();
    w.load();
    // Three words known, one not: 7 left, the unknown one at the end.
    for (int k = 0; k < 3; ++k) {
        // Button 6 says 记得 and button 8 confirms it, which takes the word out of the queue. Button
        // 7 says 不记得, and button 10 then goes on and sends the word to the end.
        page->recall()->sSpeedButton6->click();
        page->recall()->sSpeedButton8->click();
    }
    page->recall()->sSpeedButton7->click();
    page->recall()->sSpeedButton10->click();
    // Kept as found, since the shuffle makes the order different from run to run.
    const QStringList left = w.queue();
    QCOMPARE(left.size(), 7);
    w.leavePage();
    // UnfinishedWZ holds the mode that was left, FinishProgress 1 says that there is work to
    // resume, and ResidualRecordCount is the number of words still in the queue.
    QCOMPARE(key(w, QStringLiteral("UnfinishedWZ")), QStringLiteral("3"));
    QCOMPARE(key(w, QStringLiteral("FinishProgress")), QStringLiteral("1"));
    QCOMPARE(key(w, QStringLiteral("ResidualRecordCount")), QStringLiteral("7"));

    // Cleared so that the count below takes in just the boxes of the second visit. The answer is
    // queued first because the question comes up while the page opens.
    w.dialogs.shown.clear();
    w.dialogs.answerNext(DialogButton::Yes);
    page = w.openPage();
    QCOMPARE(page->currentMode(), 3);
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown[0].text, QStringLiteral("上次有 7 个单词未学完，是否要继续学完吗？"));
    QCOMPARE(w.queue(), left);
    QCOMPARE(page->recall()->ZC_DispLabel->text(), left.first());
    // A resumed run counts from zero over what was left: 7 words in all, not 10 with 3 done.
    QCOMPARE(page->recall()->ZC_JSLabel->text(), QStringLiteral("完成:0"));
    QCOMPARE(page->recall()->ZC_RecCount_Label->text(), QStringLiteral("总共:7"));
    // Already back at 0 while the run is still open: work that was taken up is not offered again
    // unless it is saved anew.
    QCOMPARE(key(w, QStringLiteral("FinishProgress")), QStringLiteral("0"));
}

// The two rows stand on either side of the limit: recall asks about resuming from five words up,
// and with fewer it loads the lesson afresh without a word.
void TstWordFrame::recallResumeQuestion_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("asked");
    QTest::newRow("4 left: loaded afresh") << 4 << false;
    QTest::newRow("5 left: asked") << 5 << true;
}

void TstWordFrame::recallResumeQuestion() {
    QFETCH(int, left);
    QFETCH(bool, asked);
    WordShell w;
    TWordFrame01* page = w.openPage();
    page->sSpeedButton3->click();
    w.load();
    // Each round takes one word away, so 6 rounds leave 4 and 5 rounds leave 5.
    for (int k = 0; k < 10 - left; ++k) {
        page->recall()->sSpeedButton6->click();
        page->recall()->sSpeedButton8->click();
    }
    w.leavePage();
    w.dialogs.shown.clear();
    // Queued in both rows, though with 4 words left no question comes to use it.
    w.dialogs.answerNext(DialogButton::Yes);
    w.openPage();
    QCOMPARE(w.dialogs.shown.size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(w.dialogs.shown[0].text,
                 QStringLiteral("上次有 %1 个单词未学完，是否要继续学完吗？").arg(left));
    QCOMPARE(w.queue().size(), asked ? left : 10);
    // Both keys are reset whether the question was asked or not, so a small remainder does not
    // turn up again at a later visit.
    QCOMPARE(key(w, QStringLiteral("FinishProgress")), QStringLiteral("0"));
    QCOMPARE(key(w, QStringLiteral("ResidualRecordCount")), QStringLiteral("0"));
}

// Lets the time for judging run out and checks that this counts as not remembering: the word is
// shown in full, played once and put at the end of the queue.
void TstWordFrame::recallCountdownMovesTheWordBack() {
    WordShell w;
    TWordFrame01* page = w.openPage();
    page->sSpeedButton3->click();
    w.load();
    const QStringList before = w.queue();
    QStringList seen;
    // The countdown starts from 15, so the first second shows 14 and the fifteenth shows 0. The
    // word is still being asked at 0; it takes a sixteenth second to move on.
    for (int s = 0; s < 15; ++s) {
        w.clock.advance(1000);
        seen << page->recall()->sLabel7->text();
    }
    QCOMPARE(seen.first(), QStringLiteral(" 您是否记得这个单词？判断时间(秒)：14"));
    QCOMPARE(seen.last(), QStringLiteral(" 您是否记得这个单词？判断时间(秒)：0"));
    QCOMPARE(page->recall()->sPageControl2->currentIndex(), 0);
    // Taken just before time runs out, so that one more play can be put down to that moment.
    const int plays = w.player.plays.size();
    w.clock.advance(1000);  // one second after 0
    // Page 0 asks whether the word is remembered, page 2 shows it to be read aloud.
    QCOMPARE(page->recall()->sPageControl2->currentIndex(), 2);
    QCOMPARE(page->recall()->sLabel7->text(), QStringLiteral(" 请大声朗读三遍，并认真记忆！"));
    QCOMPARE(w.player.plays.size(), plays + 1);
    QVERIFY(page->recall()->ZC_DispLabel->isVisibleTo(page));
    QVERIFY(page->recall()->ZC_ChineseLabel->isVisibleTo(page));
    page->recall()->sSpeedButton10->click();
    // The first word has gone behind the other nine, and the second is now asked.
    QCOMPARE(w.queue(), before.mid(1) + before.mid(0, 1));
    QCOMPARE(page->recall()->ZC_DispLabel->text(), before.at(1));
    QCOMPARE(page->recall()->sPageControl2->currentIndex(), 0);
}

void TstWordFrame::recallNotKnownGoesToTheEnd_data() {
    QTest::addColumn<bool>("viaWrong");
    QTest::newRow("不记得") << false;
    QTest::newRow("记得, then 错误") << true;
}

// 不记得 at once and 记得 followed by 错误 have to end alike: the word is read aloud and goes to the end
// of the queue.
void TstWordFrame::recallNotKnownGoesToTheEnd() {
    QFETCH(bool, viaWrong);
    WordShell w(with({{QStringLiteral("Lesson"), QStringLiteral("Velaro第3课")}}));
    TWordFrame01* page = w.openPage();
    page->sSpeedButton3->click();
    w.load();
    const auto notKnown = [&] {
        if (viaWrong) {
            page->recall()->sSpeedButton6->click();
            page->recall()->sSpeedButton9->click();
        } else {
            page->recall()->sSpeedButton7->click();
        }
        QCOMPARE(page->recall()->sPageControl2->currentIndex(), 2);
        page->recall()->sSpeedButton10->click();
    };
    notKnown();
    QCOMPARE(w.queue(), QStringList({QStringLiteral("mãe"), QStringLiteral("pai")}));
    // The queue so far went from pai, mãe to mãe, pai. Knowing mãe now leaves pai alone.
    page->recall()->sSpeedButton6->click();
    page->recall()->sSpeedButton8->click();  // mãe learned
    QCOMPARE(w.queue(), QStringList({QStringLiteral("pai")}));
    QCOMPARE(page->recall()->ZC_JSLabel->text(), QStringLiteral("完成:1"));
    notKnown();  // with one word left it comes back at once
    QCOMPARE(w.queue(), QStringList({QStringLiteral("pai")}));
    QCOMPARE(page->recall()->ZC_DispLabel->text(), QStringLiteral("pai"));
}

void TstWordFrame::recallCompletionOnTheLastWord_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK: on to spelling") << true;
    QTest::newRow("Cancel: recall again") << false;
}

// The question whether to go on comes with the last word of the run. OK moves to spelling, Cancel
// starts recall again, and both load the same two words.
void TstWordFrame::recallCompletionOnTheLastWord() {
    QFETCH(bool, ok);
    WordShell w(with({{QStringLiteral("Lesson"), QStringLiteral("Velaro第3课")}}));
    TWordFrame01* page = w.openPage();
    page->sSpeedButton3->click();
    w.load();
    page->recall()->sSpeedButton6->click();
    page->recall()->sSpeedButton8->click();
    // One of the two words is done; the question must not come before the last one.
    QVERIFY(w.dialogs.shown.isEmpty());
    w.dialogs.answerNext(ok ? DialogButton::Ok : DialogButton::Cancel);
    page->recall()->sSpeedButton6->click();
    page->recall()->sSpeedButton8->click();
    QCOMPARE(w.dialogs.shown.size(), 1);
    QVERIFY(w.dialogs.shown[0].text.startsWith(
        QStringLiteral("Velaro第3课\r\n在逐词记忆中已经学习完")));
    // The queue is looked at before w.load(), while the new words have not arrived yet. The last
    // word is counted as done but is still in the queue.
    QCOMPARE(w.queue(), QStringList{QStringLiteral("mãe")});  // the last word stays
    if (!ok) QCOMPARE(page->recall()->ZC_JSLabel->text(), QStringLiteral("完成:2"));
    QCOMPARE(page->currentMode(), ok ? 4 : 3);
    w.load();
    // Both words are back, in content order, for whichever drill follows.
    QCOMPARE(w.queue(), QStringList({QStringLiteral("pai"), QStringLiteral("mãe")}));
    if (!ok) {
        // The new run asks "记得?" again: the judging buttons of the last word are gone.
        QCOMPARE(page->recall()->sPageControl2->currentIndex(), 0);
        QVERIFY(
            page->recall()->sLabel7->text().startsWith(QStringLiteral(" 您是否记得这个单词？")));
    }
}

// Blanks and tabs around the answer are ignored. Case, accents and blanks inside it count, as
// accents are not forgiven unless System/IgnoreAccents is set.
void TstWordFrame::spellingJudgedExactly_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    QTest::newRow("exact") << QStringLiteral("olá") << true;
    QTest::newRow("spaces around") << QStringLiteral("  olá \t") << true;
    QTest::newRow("case differs") << QStringLiteral("Olá") << false;
    QTest::newRow("accent missing") << QStringLiteral("ola") << false;
    QTest::newRow("other accent") << QStringLiteral("olà") << false;
    QTest::newRow("inner space") << QStringLiteral("o lá") << false;
}

void TstWordFrame::spellingJudgedExactly() {
    QFETCH(QString, answer);
    QFETCH(bool, right);
    WordShell w;
    TWordFrame01* page = w.openPage();
    page->sSpeedButton4->click();
    w.load();
    // Random order is off here, so the first word is the first of lesson 1.
    QCOMPARE(page->spelling()->PX_DispLabel->text(), QStringLiteral("olá"));
    page->spelling()->sEdit1->setText(answer);
    pressEnter(page->spelling()->sEdit1);
    // PX_Jieguo is 1 for a right answer and 0 for a wrong one.
    QCOMPARE(page->spelling()->PX_Jieguo, right ? 1 : 0);
    // The mark has the one size of both typed-answer drills.
    QCOMPARE(page->spelling()->Image2->pixmap().size(), QSize(38, 38));
    QCOMPARE(page->spelling()->sEdit1->text(), answer);  // Enter is swallowed, the text stays
}

// An answer of nothing but blanks is no answer: no mark appears and the step to the next word is
// not started, so the learner does not lose the word by pressing Enter too early.
void TstWordFrame::spellingEmptyAnswerDoesNothing() {
    WordShell w;
    TWordFrame01* page = w.openPage();
    page->sSpeedButton4->click();
    w.load();
    for (const QString& answer : {QString(), QStringLiteral("   ")}) {
        page->spelling()->sEdit1->setText(answer);
        pressEnter(page->spelling()->sEdit1);
        QVERIFY(page->spelling()->Image2->pixmap().isNull());
        QVERIFY(!page->spelling()->PX_Timer->isActive());
    }
}

// delay is the time in ms from Enter to the next word. A wrong answer stays longer on show, and
// its word comes back after the others.
void TstWordFrame::spellingNextWordTiming_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("delay");
    QTest::addColumn<QStringList>("queueAfter");
    const QStringList rest = {QStringLiteral("mãe"), QStringLiteral("irmão"),
                              QStringLiteral("avó")};
    QTest::newRow("right: 1.5 s, learned") << QStringLiteral("pai") << 1500 << rest;
    QTest::newRow("wrong: 3.5 s, back at the end")
        << QStringLiteral("pal") << 3500 << rest + QStringList{QStringLiteral("pai")};
}

void TstWordFrame::spellingNextWordTiming() {
    QFETCH(QString, answer);
    QFETCH(int, delay);
    QFETCH(QStringList, queueAfter);
    WordShell w(with({{QStringLiteral("Lesson"), QStringLiteral("Velaro第3课")}}));
    TWordFrame01* page = w.openPage();
    // Index 3 is the whole lesson. It is set before the mode button is pressed, so the one load
    // that follows takes in four words and not the two of part 1.
    page->sComboBox1->setCurrentIndex(3);
    page->sSpeedButton4->click();
    w.load();
    page->spelling()->sEdit1->setText(answer);
    pressEnter(page->spelling()->sEdit1);
    // Counted after Enter, so the comparison at the end holds just the sound of the next word.
    const int plays = w.player.plays.size();
    // One millisecond short of the step pai must still be first; the single millisecond after it
    // brings the step. This pins the delay exactly, at 1500 or 3500 ms.
    w.clock.advance(delay - 1);
    QCOMPARE(w.queue().first(), QStringLiteral("pai"));
    w.clock.advance(1);
    QCOMPARE(w.queue(), queueAfter);
    QCOMPARE(page->spelling()->PX_DispLabel->text(), QStringLiteral("mãe"));
    // The box is emptied with the step, so the old answer cannot be judged against mãe.
    QVERIFY(page->spelling()->sEdit1->text().isEmpty());
    QCOMPARE(w.played(plays), QStringList{QStringLiteral("VLRO_D0301002")});
}

// expected is the file name of the prompt, empty when none may be loaded: with prompts switched
// off, or when the program folder has no sound files.
void TstWordFrame::promptSounds_data() {
    QTest::addColumn<QString>("soundTS");
    QTest::addColumn<bool>("filesPresent");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("right") << QStringLiteral("1") << true << QStringLiteral("olá")
                           << QStringLiteral("ok.wav");
    QTest::newRow("wrong") << QStringLiteral("1") << true << QStringLiteral("ola")
                           << QStringLiteral("no.wav");
    QTest::newRow("Sound_TS 0") << QStringLiteral("0") << true << QStringLiteral("olá")
                                << QString();
    QTest::newRow("files missing")
        << QStringLiteral("1") << false << QStringLiteral("ola") << QString();
}

void TstWordFrame::promptSounds() {
    QFETCH(QString, soundTS);
    QFETCH(bool, filesPresent);
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    WordShell w(with({{QStringLiteral("System/Sound_TS"), soundTS}}));
    // The files go into the program folder, whose path is known only once the WordShell exists.
    // Four bytes will do, since the test looks at what the player was told to load and not at any
    // sound.
    if (filesPresent) {
        for (const char* name : {"ok.wav", "no.wav"}) {
            QFile f(w.path(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("RIFF");
        }
    }
    TWordFrame01* page = w.openPage();
    page->sSpeedButton4->click();
    w.load();
    // Drops what opening the page and the first word have logged, leaving the effects of Enter
    // alone.
    w.player.clearLog();
    page->spelling()->sEdit1->setText(answer);
    pressEnter(page->spelling()->sEdit1);
    QStringList prompts;
    // Prompts are loaded on player 3, apart from the words on player 2. The last part of the path
    // is the file name.
    for (const QString& line : w.player.log)
        if (line.startsWith(QStringLiteral("load 3 "))) prompts << line.section(u'/', -1);
    QCOMPARE(prompts, expected.isEmpty() ? QStringList{} : QStringList{expected});
}

// The last word ends the lesson at once, right or wrong, with no wait for a next word. Afterwards
// nothing may be left to resume.
void TstWordFrame::spellingLastWordCompletes() {
    WordShell w(with({{QStringLiteral("Lesson"), QStringLiteral("Velaro第3课")}}));
    TWordFrame01* page = w.openPage();  // pai, mãe
    page->sSpeedButton4->click();
    w.load();
    page->spelling()->sEdit1->setText(QStringLiteral("pai"));
    pressEnter(page->spelling()->sEdit1);
    // The right answer for pai takes 1.5 s to move on, which leaves mãe as the last word.
    w.clock.advance(1500);
    QVERIFY(w.dialogs.shown.isEmpty());
    w.dialogs.answerNext(DialogButton::Ok);
    page->spelling()->sEdit1->setText(
        QStringLiteral("wrong"));  // any answer on the last word ends it
    pressEnter(page->spelling()->sEdit1);
    QCOMPARE(w.dialogs.shown.size(), 1);
    QVERIFY(w.dialogs.shown[0].text.startsWith(QStringLiteral("Velaro第3课\r\n")));
    // The last word counts as done although its answer was wrong: 2 of 2.
    QCOMPARE(page->spelling()->PX_JSLabel->text(), QStringLiteral("完成:2"));
    // No step may be pending, as there is no next word to go to.
    QVERIFY(!page->spelling()->PX_Timer->isActive());
    // After OK a balloon points the learner to the choice of lesson, half a second later.
    QCOMPARE(page->Timer_Hint->interval(), 500);
    w.clock.advance(500);
    QCOMPARE(w.dialogs.balloons.size(), 1);
    QCOMPARE(w.dialogs.balloons[0].text, QStringLiteral("点击这里，选择学习课程！"));
    // A finished lesson leaves nothing to resume: the answer stays on show, the list is empty.
    QVERIFY(w.queue().isEmpty());
    QCOMPARE(page->spelling()->PX_DispLabel->text(), QStringLiteral("mãe"));
    w.leavePage();
    // With FinishProgress at 0 the next opening asks nothing. The list of boxes is not cleared in
    // between, so it still holds just the completion message.
    QCOMPARE(key(w, QStringLiteral("FinishProgress")), QStringLiteral("0"));
    w.openPage();
    QCOMPARE(w.dialogs.shown.size(), 1);  // no "上次有 1 个单词未学完"
}

// The learner may correct an answer while the wrong one is still on show. The second Enter
// replaces the pending step and does not add another.
void TstWordFrame::spellingSecondEnterJudgesAgain() {
    WordShell w(with({{QStringLiteral("Lesson"), QStringLiteral("Velaro第3课")}}));
    TWordFrame01* page = w.openPage();
    page->sComboBox1->setCurrentIndex(3);  // pai, mãe, irmão, avó
    page->sSpeedButton4->click();
    w.load();
    page->spelling()->sEdit1->setText(QStringLiteral("pal"));
    pressEnter(page->spelling()->sEdit1);
    QCOMPARE(page->spelling()->PX_Jieguo, 0);
    // The wrong answer would move on at 3.5 s. The correction comes at 1 s and sets a new step for
    // 2.5 s, counted from the first Enter.
    w.clock.advance(1000);
    page->spelling()->sEdit1->setText(
        QStringLiteral("pai"));  // corrected before the next word comes
    pressEnter(page->spelling()->sEdit1);
    QCOMPARE(page->spelling()->PX_Jieguo, 1);
    w.clock.advance(1499);
    // At 2499 ms after the first Enter nothing has moved yet.
    QCOMPARE(w.queue().first(), QStringLiteral("pai"));
    w.clock.advance(1);  // 1.5 s after the second Enter: learned, and the word advances once
    const QStringList rest = {QStringLiteral("mãe"), QStringLiteral("irmão"),
                              QStringLiteral("avó")};
    QCOMPARE(w.queue(), rest);
    // Runs well past 3.5 s. If the first step were still pending it would now take mãe from the
    // front of the queue.
    w.clock.advance(5000);
    QCOMPARE(w.queue(), rest);
}

void TstWordFrame::reloadEndsThePendingStep_data() {
    QTest::addColumn<QString>("reload");
    QTest::newRow("content box") << QStringLiteral("content");
    QTest::newRow("random box") << QStringLiteral("random");
}

// Reloads the words while a step from the last answer is pending, once through the content box and
// once through the random box. The step must end with the run it belongs to.
void TstWordFrame::reloadEndsThePendingStep() {
    QFETCH(QString, reload);
    WordShell w(with({{QStringLiteral("Lesson"), QStringLiteral("Velaro第3课")}}));
    TWordFrame01* page = w.openPage();
    page->sComboBox1->setCurrentIndex(3);
    page->sSpeedButton4->click();
    w.load();
    page->spelling()->sEdit1->setText(
        QStringLiteral("pal"));  // wrong: the word would go last in 3.5 s
    pressEnter(page->spelling()->sEdit1);
    // 2.5 s of the wait are left, and the load takes 0.2 s of them, so the old step would fall
    // into the new run.
    w.clock.advance(1000);
    if (reload == QStringLiteral("content"))
        page->sComboBox1Change();
    else
        page->sCheckBox1->click();
    w.load();
    // The random box may give another order, so the new queue is compared with itself later on and
    // only its size is fixed.
    const QStringList fresh = w.queue();
    QCOMPARE(fresh.size(), 4);
    const QString shown = page->spelling()->PX_DispLabel->text();
    w.clock.advance(5000);
    QCOMPARE(w.queue(), fresh);  // the old run's step does not touch the new run's words
    QCOMPARE(page->spelling()->PX_DispLabel->text(), shown);
}

// Walks through four words and back, checking the labels for the word before and the word after,
// the buttons at both ends, and a mark that belongs to its word.
void TstWordFrame::readAfterNeighboursAndMarks() {
    WordShell w(with({{QStringLiteral("Lesson"), QStringLiteral("Velaro第3课")}}));
    TWordFrame01* page = w.openPage();
    page->sComboBox1->setCurrentIndex(3);  // pai, mãe, irmão, avó
    page->sSpeedButton2->click();
    w.load();
    QCOMPARE(page->readAfter()->GD_JSLabel->text(), QStringLiteral("1/4"));
    // Empty on the first word, as the label for the next word is on the last one.
    QCOMPARE(page->readAfter()->GD_YiXueLabel->text(), QString());
    QCOMPARE(page->readAfter()->GD_WeiXueLabel->text(), QStringLiteral("mãe"));
    // Button 15 goes back and button 16 goes on; each is switched off at its end of the list.
    QVERIFY(!page->readAfter()->sSpeedButton15->isEnabled());
    QCOMPARE(w.played(), QStringList{QStringLiteral("VLRO_D0301001")});
    page->readAfter()->sSpeedButton16->click();
    QCOMPARE(page->readAfter()->GD_YiXueLabel->text(), QStringLiteral("pai"));
    QCOMPARE(page->readAfter()->GD_WeiXueLabel->text(), QStringLiteral("irmão"));
    // The mark is set on mãe, the word at 2/4. It has to vanish on irmão and come back with mãe.
    page->readAfter()->sSpeedButton17->click();
    QVERIFY(page->readAfter()->Image1->isVisibleTo(page));
    page->readAfter()->sSpeedButton16->click();
    QVERIFY(!page->readAfter()->Image1->isVisibleTo(page));
    page->readAfter()->sSpeedButton16->click();
    QCOMPARE(page->readAfter()->GD_JSLabel->text(), QStringLiteral("4/4"));
    QCOMPARE(page->readAfter()->GD_WeiXueLabel->text(), QString());
    QVERIFY(!page->readAfter()->sSpeedButton16->isEnabled());
    // From 4/4 two steps back lead to the marked word at 2/4.
    page->readAfter()->sSpeedButton15->click();
    page->readAfter()->sSpeedButton15->click();
    QVERIFY(page->readAfter()->Image1->isVisibleTo(page));  // the mark shows again on its word
    // A move leaves no recording of the previous word to listen to.
    w.recorder.clearLog();
    page->readAfter()->sSpeedButton16->click();
    QVERIFY(w.recorder.log.contains(QStringLiteral("discard")));
}

// Read-after saves its place as well as its words. Going on from there must show the same word,
// with the marks made before.
void TstWordFrame::readAfterResumeAtWord() {
    WordShell w(with({{QStringLiteral("Lesson"), QStringLiteral("Velaro第3课")}}));
    TWordFrame01* page = w.openPage();
    page->sComboBox1->setCurrentIndex(3);
    page->sSpeedButton2->click();
    w.load();
    page->readAfter()->sSpeedButton16->click();
    page->readAfter()->sSpeedButton17->click();  // mãe marked
    page->readAfter()->sSpeedButton16->click();  // at 3/4
    w.leavePage();
    QCOMPARE(key(w, QStringLiteral("UnfinishedWZ")), QStringLiteral("2"));
    // The place counts from 1: RecordWZ 3 is irmão, shown as 3/4.
    QCOMPARE(key(w, QStringLiteral("RecordWZ")), QStringLiteral("3"));
    // Emptied so that played() below begins with the sounds of the second visit.
    w.player.plays.clear();
    w.dialogs.answerNext(DialogButton::Yes);
    page = w.openPage();
    QCOMPARE(page->currentMode(), 2);
    QCOMPARE(w.dialogs.shown.last().text, QStringLiteral("上次未学完，是否要接着继续学完吗？"));
    QCOMPARE(page->readAfter()->GD_JSLabel->text(), QStringLiteral("3/4"));
    QCOMPARE(page->readAfter()->GD_DispLabel->text(), QStringLiteral("irmão"));
    // Right after resuming, the way back is closed although two words come before. One step on
    // opens it, and the two steps back then lead from 4/4 to mãe at 2/4.
    QVERIFY(!page->readAfter()->sSpeedButton15->isEnabled());
    QCOMPARE(w.played(), QStringList{QStringLiteral("VLRO_D0302001")});
    page->readAfter()->sSpeedButton16->click();
    page->readAfter()->sSpeedButton15->click();
    page->readAfter()->sSpeedButton15->click();
    QCOMPARE(page->readAfter()->GD_DispLabel->text(), QStringLiteral("mãe"));
    QVERIFY(page->readAfter()->Image1->isVisibleTo(page));  // the mark survived leaving the page
}

// Follows one recording through its life: made for a word, kept while the learner stays on it, and
// discarded on moving away. Whatever ends the visit to a word also has to end a capture that is
// still running.
void TstWordFrame::readAfterRecordingBelongsToItsWord() {
    WordShell w(with({{QStringLiteral("Lesson"), QStringLiteral("Velaro第3课")}}));
    FakeAudioRecorder& rec = w.recorder;
    // Cleared before the page opens, so the "free" looked for next can only come from the opening.
    rec.clearLog();
    TWordFrame01* page = w.openPage();
    // The page starts without an earlier recording, its spectrum view on its own strip.
    QVERIFY(rec.log.contains(QStringLiteral("free")));
    QCOMPARE(rec.spectrumPanel, page->readAfter()->recordPanel->spectrumDisplay());
    page->sComboBox1->setCurrentIndex(3);
    page->sSpeedButton2->click();
    w.load();

    rec.clearLog();
    // One button both starts and stops; its caption shows which of the two comes next.
    page->readAfter()->sSpeedButton13->click();
    QCOMPARE(page->readAfter()->sSpeedButton13->text(), QStringLiteral("停 止"));
    QVERIFY(rec.log.contains(QStringLiteral("start 0 0")));
    PcmAudio voice;
    voice.sampleRate = 44100;
    voice.channels = 1;
    // 4410 samples at 44100 per second are a tenth of a second. The fake hears nothing, so the
    // test puts the result in place between start and stop.
    voice.samples.assign(4410, 0.25f);
    rec.recording = voice;  // what the microphone gave
    page->readAfter()->sSpeedButton13->click();
    QCOMPARE(page->readAfter()->sSpeedButton13->text(), QStringLiteral("录 音"));

    // Listening, the mark, playing the word again and a refused step keep the recording.
    rec.clearLog();
    page->readAfter()->sSpeedButton14->click();
    QVERIFY(rec.log.contains(QStringLiteral("playrec")));
    // The playback is ended by hand, so that the steps after it find the recorder free.
    rec.finishPlayback();
    page->readAfter()->sSpeedButton17->click();
    page->readAfter()->sBitBtn7->click();
    page->readAfter()->sSpeedButton15->click();  // already on the first word: no move
    QVERIFY(!rec.log.contains(QStringLiteral("discard")));
    QVERIFY(!rec.recording.isEmpty());
    QVERIFY(page->readAfter()->Image1->isVisibleTo(page));

    // Moving while recording: the capture ends before the recording is discarded.
    page->readAfter()->sSpeedButton13->click();
    rec.clearLog();
    page->readAfter()->sSpeedButton16->click();
    // indexOf() gives -1 for an entry that is not there. Checking stop first matters, as -1 would
    // also come before any real place of "discard".
    const qsizetype stop = rec.log.indexOf(QStringLiteral("stop"));
    QVERIFY(stop >= 0);
    QVERIFY(stop < rec.log.indexOf(QStringLiteral("discard")));
    QCOMPARE(rec.status(), int(AudioRecorder::Idle));
    QVERIFY(rec.recording.isEmpty());
    // The caption has to follow although the capture was ended by the move and not by the button.
    QCOMPARE(page->readAfter()->sSpeedButton13->text(), QStringLiteral("录 音"));
    QCOMPARE(page->readAfter()->GD_DispLabel->text(), QStringLiteral("mãe"));

    // Leaving the page while recording lets go of the capture and the spectrum view.
    page->readAfter()->sSpeedButton13->click();
    w.leavePage();
    QCOMPARE(rec.status(), int(AudioRecorder::Idle));
    // The recorder outlives the page, so it must not keep a pointer to the strip that went with
    // it.
    QVERIFY(!rec.spectrumPanel);
}

// With no device to record from, the learner is told once and the page stays usable.
void TstWordFrame::readAfterRecordingThatDoesNotStart() {
    WordShell w;
    // Both are set before the page opens, so the list of devices is filled from an empty set.
    w.recorder.devices.clear();
    w.recorder.startResult = -1;
    TWordFrame01* page = w.openPage();
    page->sSpeedButton2->click();
    w.load();
    QCOMPARE(page->readAfter()->recordPanel->comboInputDevices()->count(), 0);
    page->readAfter()->sSpeedButton13->click();
    QCOMPARE(w.dialogs.shown.size(), 1);
    QVERIFY(w.dialogs.shown[0].text.contains(QStringLiteral("没有找到录音设备")));
    // Back to idle: no recording seems to run.
    QCOMPARE(page->readAfter()->sSpeedButton13->text(), QStringLiteral("录 音"));
    // The step to the next word still works after the failed start.
    page->readAfter()->sSpeedButton16->click();
    QCOMPARE(page->readAfter()->GD_JSLabel->text(), QStringLiteral("2/10"));
}

// One picture for each mode, 1 to 4: 2 for a mode that is learned, 1 for the open mode, 0 for the
// rest. Learned goes before open, so with the whole lesson learned even browse shows 2.
void TstWordFrame::modePictures_data() {
    QTest::addColumn<QString>("finishProgress");
    QTest::addColumn<QString>("learn3");
    QTest::addColumn<QList<int>>("pictures");
    QTest::addColumn<bool>("message");
    QTest::newRow("nothing learned")
        << QStringLiteral("0") << QStringLiteral("0") << QList<int>{1, 0, 0, 0} << false;
    QTest::newRow("recall finished")
        << QStringLiteral("0") << QStringLiteral("1") << QList<int>{1, 0, 2, 0} << false;
    QTest::newRow("whole lesson learned")
        << QStringLiteral("2") << QStringLiteral("0") << QList<int>{2, 2, 2, 2} << true;
}

// FinishProgress and Learn_3 are written before start-up, so the pictures come from stored
// progress and not from anything done on the page.
void TstWordFrame::modePictures() {
    QFETCH(QString, finishProgress);
    QFETCH(QString, learn3);
    QFETCH(QList<int>, pictures);
    QFETCH(bool, message);
    WordShell w(with(
        {{QStringLiteral("FinishProgress"), finishProgress}, {QStringLiteral("Learn_3"), learn3}}));
    TWordFrame01* page = w.openPage();
    QCOMPARE(page->currentMode(), 1);
    QList<int> shown;
    for (int m = 1; m <= 4; ++m) shown << page->modePicture(m);
    QCOMPARE(shown, pictures);
    // The message comes only for a lesson learned as a whole; recall finished by itself changes
    // its picture without one.
    QCOMPARE(w.dialogs.shown.size(), message ? 1 : 0);
    if (message)
        QCOMPARE(w.dialogs.shown[0].text,
                 QStringLiteral("Velaro第1课 在智能记忆中已学习完！可选择新内容进行学习。"));
}

// The mode the page opens in, from what Config.ini holds: a stored mode the page does not have
// opens none (the empty page, no load, the saved work left as it is), never the nearest one.
void TstWordFrame::storedModeOpens_data() {
    QTest::addColumn<QString>("finishProgress");
    QTest::addColumn<QString>("unfinished");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("asked");
    QTest::newRow("nothing saved") << QStringLiteral("0") << QStringLiteral("3") << 1 << false;
    QTest::newRow("browse saved") << QStringLiteral("1") << QStringLiteral("1") << 1 << false;
    QTest::newRow("read-after") << QStringLiteral("1") << QStringLiteral("2") << 2 << true;
    // No ResidualRecordCount is written, so recall has fewer than five words left. It opens in its
    // own mode all the same, without asking.
    QTest::newRow("recall, under five words")
        << QStringLiteral("1") << QStringLiteral("3") << 3 << false;
    QTest::newRow("spelling") << QStringLiteral("1") << QStringLiteral("4") << 4 << true;
    QTest::newRow("mode 0") << QStringLiteral("1") << QStringLiteral("0") << 0 << false;
    QTest::newRow("mode 5") << QStringLiteral("1") << QStringLiteral("5") << 0 << false;
    QTest::newRow("mode -1") << QStringLiteral("1") << QStringLiteral("-1") << 0 << false;
    QTest::newRow("mode 99") << QStringLiteral("1") << QStringLiteral("99") << 0 << false;
    // Text that is no number reads as the default and opens browse, unlike numbers such as 0 or
    // 99, which open the empty page.
    QTest::newRow("not a number: the default")
        << QStringLiteral("1") << QStringLiteral("abc") << 1 << false;
    QTest::newRow("lesson learned") << QStringLiteral("2") << QStringLiteral("4") << 1 << false;
    QTest::newRow("unknown progress") << QStringLiteral("3") << QStringLiteral("2") << 0 << false;
}

// Opens the page once for each pair of stored values and checks the mode, whether a resume
// question came, and what was loaded.
void TstWordFrame::storedModeOpens() {
    QFETCH(QString, finishProgress);
    QFETCH(QString, unfinished);
    QFETCH(int, mode);
    QFETCH(bool, asked);
    WordShell w(with({{QStringLiteral("FinishProgress"), finishProgress},
                      {QStringLiteral("UnfinishedWZ"), unfinished}}));
    TWordFrame01* page = w.openPage();
    QCOMPARE(page->currentMode(), mode);
    int questions = 0;
    // 未学完 stands in both resume questions but not in the message for a learned lesson, so that
    // message is not counted.
    for (const auto& box : w.dialogs.shown)
        if (box.text.contains(QStringLiteral("未学完"))) ++questions;
    QCOMPARE(questions, asked ? 1 : 0);
    if (mode == 0) {
        QCOMPARE(page->sPageControl1->currentWidget(), page->sTabSheet5);
        // With no mode there is no load, so no query is open on the words and w.queue() is not
        // asked for.
        QVERIFY(!page->ABSQuery_Temp->isOpen());
        QVERIFY(w.played().isEmpty());
        // The stored pair stays exactly as it was written, even with a value the page cannot use.
        QCOMPARE(key(w, QStringLiteral("FinishProgress")), finishProgress);
        QCOMPARE(key(w, QStringLiteral("UnfinishedWZ")), unfinished);
    } else {
        QCOMPARE(w.queue().size(), 10);
    }
}

// 是 takes the saved work up where it was left, 否 drops it for a fresh load; either way it is
// offered no more. A resumed run starts as a fresh one does: its word heard, the same control
// focused (recall's fresh start plays the word once more by 发 音, and focuses nothing).
void TstWordFrame::resumeAnswerTakesUpOrDropsTheWork_data() {
    // resumedPlays is the number of sounds on the second opening, focus the object name of the
    // widget that should have the focus, empty where none is expected. Recall plays once on 是 and
    // twice on 否.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("resumedPlays");
    QTest::addColumn<QString>("focus");
    for (bool yes : {true, false}) {
        const char* answer = yes ? "是" : "否";
        QTest::addRow("read-after, %s", answer) << 2 << yes << 1 << QStringLiteral("sBitBtn7");
        QTest::addRow("recall, %s", answer) << 3 << yes << (yes ? 1 : 2) << QString();
        QTest::addRow("spelling, %s", answer) << 4 << yes << 1 << QStringLiteral("sEdit1");
    }
}

// Starts a drill, gets part of the way, leaves and comes back with either answer. The same
// expectations on sound and focus are put to the fresh start and to the resumed one.
void TstWordFrame::resumeAnswerTakesUpOrDropsTheWork() {
    QFETCH(int, mode);
    QFETCH(bool, yes);
    QFETCH(int, resumedPlays);
    QFETCH(QString, focus);
    WordShell w(with({{QStringLiteral("RandomOrder"), QStringLiteral("1")}}));
    TWordFrame01* page = w.openPage();
    // The application knows a focus widget only for a window that is on screen, so the window has
    // to be shown before the focus is compared.
    page->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(page->window()));
    QToolButton* buttons[] = {page->sSpeedButton2, page->sSpeedButton3, page->sSpeedButton4};
    int from = int(w.player.plays.size());
    // The array begins with read-after, mode 2, hence the offset of 2.
    buttons[mode - 2]->click();
    w.load();
    const QStringList freshPlayed = w.played(from);
    const auto focused = [] {
        const QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    };
    if (!focus.isEmpty()) QCOMPARE(focused(), focus);
    // Asks the WordShell for the page each time, since the page is destroyed and made again
    // between the two uses.
    const auto currentCode = [&w] {
        return w.page()->ABSQuery_Temp->fieldText(QStringLiteral("SoundCode"));
    };
    // All sounds since the click belong to the word on show, whether there was one or, as in
    // recall, two.
    QCOMPARE(freshPlayed, QStringList(freshPlayed.size(), currentCode()));

    // Spelling is left as it was loaded, so its saved queue is the whole lesson of ten words.
    if (mode == 2) {  // on to the third word
        page->readAfter()->sSpeedButton16->click();
        page->readAfter()->sSpeedButton16->click();
    } else if (mode == 3) {  // two words known
        for (int k = 0; k < 2; ++k) {
            page->recall()->sSpeedButton6->click();
            page->recall()->sSpeedButton8->click();
        }
    }
    // Queue and word are read before leavePage(), which destroys the page and its query with it.
    const QStringList saved = w.queue();
    const QString savedWord = page->ABSQuery_Temp->fieldText(QStringLiteral("DanCi"));
    w.leavePage();
    QCOMPARE(key(w, QStringLiteral("FinishProgress")), QStringLiteral("1"));

    w.dialogs.shown.clear();
    w.dialogs.answerNext(yes ? DialogButton::Yes : DialogButton::No);
    from = int(w.player.plays.size());
    page = w.openPage();
    QCOMPARE(page->currentMode(), mode);
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown[0].text,
             mode == 2
                 ? QStringLiteral("上次未学完，是否要接着继续学完吗？")
                 : QStringLiteral("上次有 %1 个单词未学完，是否要继续学完吗？").arg(saved.size()));
    // The saved mode and the other keys are reset after either answer. RecordWZ alone keeps its
    // value when read-after goes on, since the place at the third word is again the current one.
    QCOMPARE(key(w, QStringLiteral("UnfinishedWZ")), QStringLiteral("1"));
    QCOMPARE(key(w, QStringLiteral("FinishProgress")), QStringLiteral("0"));
    QCOMPARE(key(w, QStringLiteral("ResidualRecordCount")), QStringLiteral("0"));
    QCOMPARE(key(w, QStringLiteral("RecordWZ")),
             yes && mode == 2 ? QStringLiteral("3") : QStringLiteral("0"));
    if (yes) {
        QCOMPARE(w.queue(), saved);
        // Read-after comes back to the word it was left on, as it keeps the words it has passed.
        // The drills take learned words out, so they go on with the head of the queue.
        QCOMPARE(page->ABSQuery_Temp->fieldText(QStringLiteral("DanCi")),
                 mode == 2 ? savedWord : saved.first());
    } else {
        // The fresh load is shuffled too, so the two lists are sorted before they are compared.
        QStringList fresh = w.queue(), lesson;
        for (const WordRow& row : WordShell::sampleWords().mid(0, 10)) lesson << row.danCi;
        fresh.sort();
        lesson.sort();
        QCOMPARE(fresh, lesson);
    }
    QCOMPARE(w.played(from), QStringList(resumedPlays, currentCode()));
    if (!focus.isEmpty()) QCOMPARE(focused(), focus);
}

// The saved queue cannot be read, yet the stored settings can. The page still opens in spelling
// after 是, with the whole lesson loaded in content order.
void TstWordFrame::damagedProgressDatabaseCostsOnlyTheQueue() {
    WordShell w;
    TWordFrame01* page = w.openPage();
    page->sSpeedButton4->click();
    w.load();
    w.leavePage();
    // Ten words are saved, so there is something to ask about at the next visit.
    QCOMPARE(key(w, QStringLiteral("ResidualRecordCount")), QStringLiteral("10"));
    // The progress database is overwritten with rubbish between two visits.
    {
        QFile f(w.ctx->catalog().filePath(QStringLiteral("UnFinishedDB")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'z'));
    }
    w.ctx->catalog().bind(QStringLiteral("UnFinishedDB"), QStringLiteral("data/TempDB.dat"),
                          QByteArray(), true);
    w.dialogs.answerNext(DialogButton::Yes);
    page = w.openPage();
    QVERIFY(page);
    QCOMPARE(page->currentMode(), 4);
    QCOMPARE(w.queue().size(), 10);  // loaded afresh
    QCOMPARE(page->spelling()->PX_DispLabel->text(), QStringLiteral("olá"));
}

// Every word a drill judges is reported once, with the lesson and how it went, and graded in the
// review log (known or right at once: good; right after a slip or only by ignoring accents:
// hard; forgotten or wrong: again); browsing and read-after judge nothing.
void TstWordFrame::judgedWordsAreReported_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("steps");  // buttons of recall, answers of spelling
    QTest::addColumn<bool>("ignoreAccents");
    QTest::addColumn<QList<int>>("outcomes");
    QTest::addColumn<QList<int>>("grades");  // in the review log, for "pai" of lesson 3
    using O = AnswerOutcome;
    // One-element lists, because each judged row ends with exactly one grade in the log.
    const QList<int> good{int(Grade::Good)}, hard{int(Grade::Hard)}, again{int(Grade::Again)};
    QTest::newRow("recall: known")
        << 3 << QStringList{"6", "8"} << false << QList<int>{int(O::Known)} << good;
    QTest::newRow("recall: not remembered")
        << 3 << QStringList{"7", "10"} << false << QList<int>{int(O::Forgotten)} << again;
    QTest::newRow("recall: remembered wrongly")
        << 3 << QStringList{"6", "9", "10"} << false << QList<int>{int(O::Forgotten)} << again;
    QTest::newRow("spelling: right")
        << 4 << QStringList{"pai"} << false << QList<int>{int(O::RightFirstTry)} << good;
    QTest::newRow("spelling: wrong")
        << 4 << QStringList{"pal"} << false << QList<int>{int(O::Wrong)} << again;
    // Two answers to the same word give one report and one grade. The slip is not lost: it turns
    // good into hard.
    QTest::newRow("spelling: corrected in time")
        << 4 << QStringList{"pal", "pai"} << false << QList<int>{int(O::RightAfterWrong)} << hard;
    // The outcome is the same as for an exact answer; only the grade shows that the accents were
    // ignored.
    QTest::newRow("spelling: accent forgiven")
        << 4 << QStringList{"pái"} << true << QList<int>{int(O::RightFirstTry)} << hard;
    QTest::newRow("spelling: accent not forgiven")
        << 4 << QStringList{"pái"} << false << QList<int>{int(O::Wrong)} << again;
    QTest::newRow("browse") << 1 << QStringList{} << false << QList<int>{} << QList<int>{};
}

// Listens to the page's queue while a drill is worked, then reads the review log. Both have to
// tell of the same single word, and browsing must leave both empty.
void TstWordFrame::judgedWordsAreReported() {
    QFETCH(int, mode);
    QFETCH(QStringList, steps);
    QFETCH(bool, ignoreAccents);
    QFETCH(QList<int>, outcomes);
    QFETCH(QList<int>, grades);
    WordShell w(with({{QStringLiteral("Lesson"), QStringLiteral("Velaro第3课")},
                      {QStringLiteral("System/IgnoreAccents"),
                       ignoreAccents ? QStringLiteral("1") : QStringLiteral("0")}}));
    TWordFrame01* page = w.openPage();
    page->sComboBox1->setCurrentIndex(3);  // pai, mãe, irmão, avó
    QToolButton* modes[4] = {page->sSpeedButton1, page->sSpeedButton2, page->sSpeedButton3,
                             page->sSpeedButton4};
    modes[mode - 1]->click();
    w.load();
    QList<int> seen;
    QStringList words;
    bool marked = false;  // the last answer was shown against the word
    // The lesson arrives as its number, 3 for "Velaro第3课", with the part left out although the
    // words come from several parts.
    QObject::connect(&page->queue(), &WordQueue::answerJudged,
                     [&](int lesson, const QString& word, AnswerOutcome outcome) {
                         QCOMPARE(lesson, 3);
                         words << word;
                         seen << int(outcome);
                     });
    if (mode == 3) {
        // A step names the end of a button's object name: "6" presses sSpeedButton6.
        for (const QString& b : steps)
            page->findChild<QToolButton*>(QStringLiteral("sSpeedButton") + b)->click();
    } else if (mode == 4) {
        for (const QString& answer : steps) {
            page->spelling()->sEdit1->setText(answer);
            pressEnter(page->spelling()->sEdit1);
            // Overwritten by each answer, so at the end it tells about the last one: for pal and
            // then pai it is false.
            marked = !page->spelling()->markedAnswer->text().isEmpty();
            // Half a second is shorter than the 1.5 s and 3.5 s steps, so a second answer still
            // meets the same word.
            w.clock.advance(500);
        }
        // Lets the pending step run out, so the word is finished before reports are counted. The
        // next word gets no answer and adds nothing.
        w.clock.advance(5000);
    } else {
        page->browse()->sBitBtn1->click();
        w.finishSound();
        w.clock.advance(1000);
    }
    QCOMPARE(seen, outcomes);
    for (const QString& word : words) QCOMPARE(word, QStringLiteral("pai"));
    QList<int> logged;
    for (const ReviewRecord& r : w.ctx->reviews().log().readAll()) {
        QCOMPARE(r.lesson, 3);
        QCOMPARE(r.word, QStringLiteral("pai"));
        logged << int(r.grade);
    }
    QCOMPARE(logged, grades);
    for (const QString& drill : test::loggedDrills(*w.ctx))
        QCOMPARE(drill, mode == 3 ? QStringLiteral("recall") : QStringLiteral("spelling"));
    // A wrong answer, and one forgiven its accents, is shown against the word.
    if (mode == 4) QCOMPARE(marked, seen.last() == int(AnswerOutcome::Wrong) || ignoreAccents);
}

// A run left in the middle and taken up again is still one run: the word failed before the
// interruption keeps its one grade when it comes round again after 是.
void TstWordFrame::resumedRunGradesNoWordTwice_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("recall") << 3;
    QTest::newRow("spelling") << 4;
}

// Fails olá, learns obrigado, leaves, resumes and then gets the rest right. olá comes round a
// second time in the resumed half, and that right answer must not be logged as another grade.
void TstWordFrame::resumedRunGradesNoWordTwice() {
    QFETCH(int, mode);
    WordShell w;
    openInDrill(w, mode);
    const auto judge = [&](bool right) {
        // Fetched on each call, as the page of the first visit is gone after leavePage().
        TWordFrame01* p = w.page();
        if (mode == 3) {
            (right ? p->recall()->sSpeedButton6 : p->recall()->sSpeedButton7)->click();
            (right ? p->recall()->sSpeedButton8 : p->recall()->sSpeedButton10)->click();
        } else {
            p->spelling()->sEdit1->setText(right ? w.queue().first() : QStringLiteral("xyz"));
            pressEnter(p->spelling()->sEdit1);
            // 3.5 s is the longer of the two waits, so the next word is on show whichever way the
            // answer went.
            w.clock.advance(3500);
        }
    };
    judge(false);  // olá: forgotten, back at the end
    judge(true);   // obrigado: learned
    QCOMPARE(w.queue().last(), QStringLiteral("olá"));
    w.leavePage();

    w.dialogs.answerNext(DialogButton::Yes);
    w.openPage();
    // Ten words less obrigado; olá is still among them, at the end.
    QCOMPARE(w.queue().size(), 9);
    for (int left = 9; left > 0; --left) {
        // The completion question comes with the last word only, so the answer is queued just for
        // that round.
        if (left == 1) w.dialogs.answerNext(DialogButton::Ok);  // the completion question
        judge(true);
    }
    // Grades gathered by word: ten entries of one grade each, with olá still at again from the
    // first visit.
    QMap<QString, QList<int>> grades;
    for (const ReviewRecord& r : w.ctx->reviews().log().readAll()) grades[r.word] << int(r.grade);
    QCOMPARE(grades.value(QStringLiteral("olá")), QList<int>{int(Grade::Again)});
    QCOMPARE(grades.value(QStringLiteral("obrigado")), QList<int>{int(Grade::Good)});
    QCOMPARE(grades.size(), 10);
    for (const QList<int>& g : grades) QCOMPARE(g.size(), 1);
}

// A spelling run taken up again after 是 is heard and takes its answer at once, whatever the
// sub-option (听力认知 shows nothing of the word: the sound is all there is).
void TstWordFrame::resumedSpellingPlaysAndTakesTheAnswer_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("单词认知") << QStringLiteral("1");
    QTest::newRow("听力认知") << QStringLiteral("3");
}

// Leaves spelling without an answer and takes it up again, once with each sub-option. The first
// word must be heard once and the answer box must have the focus, so the learner can type straight
// away.
void TstWordFrame::resumedSpellingPlaysAndTakesTheAnswer() {
    QFETCH(QString, option);
    WordShell w(with({{QStringLiteral("PX_Learn_Mode"), option}}));
    TWordFrame01* page = w.openPage();
    // Needed for the focus check at the end.
    page->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(page->window()));
    page->sSpeedButton4->click();
    w.load();
    w.leavePage();
    w.dialogs.answerNext(DialogButton::Yes);
    // Counted before the page opens, because the sound to be checked is played during the opening.
    const int from = int(w.player.plays.size());
    page = w.openPage();
    QCOMPARE(page->currentMode(), 4);
    QCOMPARE(w.played(from), QStringList{QStringLiteral("VLRO_D010001")});
    QCOMPARE(QApplication::focusWidget(), page->spelling()->sEdit1);
}

// A reload inside spelling starts on an empty answer box: the last run's answer and its mark do
// not stay to be judged against the next word.
void TstWordFrame::spellingReloadStartsOnAnEmptyBox_data() {
    QTest::addColumn<QString>("reload");
    QTest::newRow("content box") << QStringLiteral("content");
    QTest::newRow("random box") << QStringLiteral("random");
    QTest::newRow("取消 on the completion question") << QStringLiteral("cancel");
}

// Three ways to a reload with an answer still in the box. The same box object is used before and
// after, so anything left in it would show.
void TstWordFrame::spellingReloadStartsOnAnEmptyBox() {
    QFETCH(QString, reload);
    WordShell w(with({{QStringLiteral("Lesson"), QStringLiteral("Velaro第3课")}}));
    TWordFrame01* page = w.openPage();  // pai, mãe
    page->sSpeedButton4->click();
    w.load();
    QLineEdit* box = page->spelling()->sEdit1;
    // The question comes with the last word only, so pai is answered first. The wrong answer to
    // mãe then brings it up, and 取消 starts the reload by itself; neither branch further down is
    // needed.
    if (reload == QStringLiteral("cancel")) {
        box->setText(QStringLiteral("pai"));
        pressEnter(box);
        w.clock.advance(1500);
        w.dialogs.answerNext(DialogButton::Cancel);
    }
    box->setText(QStringLiteral("xyz"));
    pressEnter(box);
    if (reload == QStringLiteral("content"))
        page->sComboBox1Change();
    else if (reload == QStringLiteral("random"))
        page->sCheckBox1->click();
    w.load();
    QVERIFY(box->text().isEmpty());
    QVERIFY(page->spelling()->Image2->pixmap().isNull());
    // Read from the queue, as the random box may have put the other word first.
    const QString word = w.queue().first();
    // insert() adds to what is in the box where setText() would replace it. A left-over "xyz"
    // would spoil the answer and so be noticed.
    box->insert(word);  // typed as a learner types, where the cursor stands
    pressEnter(box);
    QCOMPARE(page->spelling()->PX_Jieguo, 1);
}

// A reload that fails says why and leaves the words on screen; their drill goes on: the recall
// countdown keeps counting, a judged spelling answer moves on to the next word.
void TstWordFrame::failedReloadKeepsTheDrillGoing_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("recall") << 3;
    QTest::newRow("spelling") << 4;
}

// Points the word content at a file that does not exist and asks for a reload. The learner gets
// one message, and the words already loaded stay in use.
void TstWordFrame::failedReloadKeepsTheDrillGoing() {
    QFETCH(int, mode);
    WordShell w;
    TWordFrame01* page = openInDrill(w, mode);
    const QStringList before = w.queue();
    // The words cannot be read any more.
    w.ctx->catalog().bind(QStringLiteral("PortugueseWordText"), QStringLiteral("data/gone.dat"),
                          QByteArray(), false);
    // Counted before the reload, so one more box afterwards is the report of the failure.
    const int shown = w.dialogs.shown.size();
    page->sComboBox1Change();
    w.load();
    QCOMPARE(w.dialogs.shown.size(), shown + 1);
    QCOMPARE(w.queue(), before);
    if (mode == 3) {
        QCOMPARE(page->recall()->ZC_DispLabel->text(), before.first());
        // A second later the countdown has gone from 15 to 14; had the failed reload stopped it,
        // the text would not change.
        w.clock.advance(1000);
        QCOMPARE(page->recall()->sLabel7->text(),
                 QStringLiteral(" 您是否记得这个单词？判断时间(秒)：14"));
    } else {
        page->spelling()->sEdit1->setText(before.first());
        pressEnter(page->spelling()->sEdit1);
        // The usual wait after a right answer. The word leaves the queue as if no reload had been
        // tried.
        w.clock.advance(1500);
        QCOMPARE(w.queue(), before.mid(1));
        QCOMPARE(page->spelling()->PX_DispLabel->text(), before.at(1));
    }
}

// While the mini word window reads, the page under the hidden main window waits: the recall
// countdown does not run out and press 发 音, a judged spelling answer does not move on and play
// the next word. When the window closes the drill goes on where it was.
void TstWordFrame::miniWindowHoldsThePageDrill_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("recall countdown") << 3;
    QTest::newRow("spelling step") << 4;
}

// Stops each drill shortly before its next timed step, opens the mini window for far longer than
// that step needs, and closes it again.
void TstWordFrame::miniWindowHoldsThePageDrill() {
    QFETCH(int, mode);
    WordShell w;
    TWordFrame01* page = openInDrill(w, mode);
    const QStringList before = w.queue();
    if (mode == 3) {
        w.clock.advance(5000);  // 10 s left
    } else {
        page->spelling()->sEdit1->setText(before.first());
        pressEnter(page->spelling()->sEdit1);
        w.clock.advance(1000);  // the next word in 0.5 s
    }
    // Read in both rows but compared for recall alone.
    const QString prompt = page->recall()->sLabel7->text();
    auto* mini = AppContext::window<TMiniForm>(w.ctx->windows().MiniForm);
    QVERIFY(mini);
    mini->show();
    // Thirty seconds are more than the 10 s left in recall and the 0.5 s left in spelling, so an
    // unheld drill would have moved on.
    w.clock.advance(30000);
    QCOMPARE(w.queue(), before);
    if (mode == 3) {
        QCOMPARE(page->recall()->sPageControl2->currentIndex(), 0);  // still asking
        QCOMPARE(page->recall()->sLabel7->text(), prompt);
    }
    mini->close();
    // A short moment after closing: recall still shows 10, so the 30 s were not taken off, and the
    // spelling step has not come yet.
    w.clock.advance(100);
    if (mode == 3) {
        QCOMPARE(page->recall()->sLabel7->text(),
                 QStringLiteral(" 您是否记得这个单词？判断时间(秒)：10"));
        const int plays = int(w.player.plays.size());
        // Ten seconds down to 0 and the one after it. The word is then played once, as in a
        // countdown that was not interrupted.
        w.clock.advance(11000);  // one second after 0: time is up
        QCOMPARE(page->recall()->sPageControl2->currentIndex(), 2);
        QCOMPARE(w.played(plays), QStringList{QStringLiteral("VLRO_D010001")});
    } else {
        QCOMPARE(w.queue(), before);
        // 1.5 s is the full wait after a right answer, enough for the step to come once the window
        // is closed.
        w.clock.advance(1500);
        QCOMPARE(w.queue(), before.mid(1));
        QCOMPARE(page->spelling()->PX_DispLabel->text(), before.at(1));
    }
}

// Enter says 记得 in recall (then goes on), Space plays the word; both named in the tooltips.
void TstWordFrame::keysDriveTheModes() {
    WordShell w;
    TWordFrame01* page = w.openPage();
    // Keys and focus need a window on screen.
    page->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(page->window()));
    page->sSpeedButton3->click();
    w.load();
    QCOMPARE(page->recall()->sPageControl2->currentIndex(), 0);
    // The key goes to the page and not to a button, so the page itself has to turn Enter into 记得.
    QTest::keyClick(page, Qt::Key_Return);
    QVERIFY2(page->recall()->sPageControl2->currentIndex() != 0,
             qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                    : QStringLiteral("none")));
    // A focused radio button keeps Space for itself; with the focus elsewhere Space plays.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    // Counted after Enter, which may have played the word too; Space has to add exactly one play.
    const qsizetype plays = w.player.plays.size();
    QTest::keyClick(page, Qt::Key_Space);
    QCOMPARE(w.player.plays.size(), plays + 1);
    QVERIFY(page->recall()->sSpeedButton6->toolTip().contains(QStringLiteral("Enter")));
}

// Supplies main() with the application object the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TstWordFrame)
#include "tst_wordframe.moc"
