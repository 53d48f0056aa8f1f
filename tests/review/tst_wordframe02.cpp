// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word review page on the test fixture's course: recall with uncovering, listen-and-choose
// with its four answers, dictation judged exactly, and unfinished work carried to the next visit.
#include "AccentBar.h"
#include "ContentQueries.h"
#include "DatabaseCatalog.h"
#include "DictationMode.h"
#include "LessonPicker.h"
#include "ListenChooseMode.h"
#include "MarkedAnswer.h"
#include "PlayedSound.h"
#include "Query.h"
#include "ReviewPages.h"
#include "ReviewRecallMode.h"
#include "ReviewStore.h"
#include "SqlConnection.h"
#include "StudyIcons.h"
#include "TMainForm.h"
#include "TWordFrame02.h"
#include "TestProgram.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace velaro;
using velaro::test::TestProgram;

namespace {

// The settings section in which the page keeps its lesson, its progress and its mode options; the
// tests write it before the start and read it back after a visit.
const QString kWordFX = QStringLiteral("WordFX");

// Runs the whole program on copied fixture data, with a clock moved by hand, a player that logs
// what it is given and dialogs answered from a queue. The page is replaced by each open(), so a
// reference taken from page before that call must not be used after it.
struct Review {
    TestProgram program;
    TWordFrame02* page = nullptr;

    // The data and the sound files have to be in the program folder before start(), and the page
    // is opened last. The lesson is written before setup runs, so setup can add to the settings or
    // override that lesson.
    explicit Review(const QString& lesson, std::function<void(SettingsFile&)> setup = {}) {
        registerReviewPages(program.pages, program.windows);
        program.copyData(test::fixtureDataDir());
        // Prompt sounds of the program folder (their content does not matter to the fake player).
        for (const char* name : {"ok.wav", "no.wav"}) {
            QFile f(program.path(QString::fromLatin1(name)));
            if (f.open(QIODevice::WriteOnly)) f.write("RIFF");
        }
        TestProgram::StartOptions options;
        options.beforeMain = [lesson, setup](SettingsFile& s) {
            s.writeString(kWordFX, QStringLiteral("Lesson"), lesson);
            if (setup) setup(s);
        };
        program.start(options);
        open();
    }
    // Opens the page (again) through the main window and lets the load run.
    void open() {
        // The pointer is fetched anew on each visit, and the accessors below go through it, so
        // they follow the page that is open now.
        page = qobject_cast<TWordFrame02*>(program.openPage(QStringLiteral("TWordFrame02")));
        QVERIFY(page);
        // The load waits on a timer of the fake clock. Without moving the clock, the queue would
        // not yet hold the lesson's words.
        program.clock.advance(200);
    }
    Query& queue() const { return *page->ABSQuery_Temp; }
    ReviewRecallMode& recall() const { return *page->recall(); }
    ListenChooseMode& choose() const { return *page->choose(); }
    DictationMode& dictation() const { return *page->dictation(); }
    QString word() const { return queue().fieldText(QStringLiteral("DanCi")); }
    // Reads by row number and leaves the current record where it is, so a test can look at the
    // whole queue without moving the word being asked.
    QStringList queueWords() const {
        QStringList words;
        for (int r = 0; r < queue().recordCount(); ++r)
            words << queue().fieldValue(r, queue().fieldIndex(QStringLiteral("DanCi"))).toString();
        return words;
    }
    QString lastPlayed() const { return test::lastPlayedWord(program); }
    // Counts over the whole log since the program started, so a test that expects 1 must not have
    // caused the same prompt earlier.
    int promptSounds(const QString& file) const {
        int n = 0;
        for (const QString& line : program.player.log)
            if (line.startsWith(QStringLiteral("load 3 ")) && line.endsWith(file)) ++n;
        return n;
    }
    // The texts of the answer places laid out for the current question.
    QStringList answers() const {
        QStringList list;
        for (QLabel* l :
             {choose().sLabel_A, choose().sLabel_B, choose().sLabel_C, choose().sLabel_D})
            list << l->text();
        return list;
    }
    // Works out the expected answer from the queue and not from ZQRec, so the two can be checked
    // against each other. It must be read before answering, since an answer removes the first
    // pending position or moves it to the end.
    QString rightAnswerText() const {
        // The pending list holds record positions counted from 1, while fieldValue() counts rows
        // from 0, hence the p - 1 below.
        const int p = choose().WZStrList1.first().toInt();
        const int col = queue().fieldIndex(choose().sRadioButton2->isChecked() ? "DanCi" : "CiYi");
        const QString text = queue().fieldValue(p - 1, col).toString();
        // Words are offered bare, whereas meanings are put together with their part of speech, for
        // example "[interj.] 你好".
        if (choose().sRadioButton2->isChecked()) return text;
        const QString pos =
            queue().fieldValue(p - 1, queue().fieldIndex(QStringLiteral("CiXing"))).toString();
        return TWordFrame02::meaningText(pos, text);
    }
    void answer(int place) {
        QToolButton* buttons[4] = {choose().sSpeedButton_A, choose().sSpeedButton_B,
                                   choose().sSpeedButton_C, choose().sSpeedButton_D};
        buttons[place]->click();
    }
    // Replaces the content of the box and presses Return, so a second call judges a new answer
    // even if the old text is still there.
    void type(const QString& text) {
        dictation().sEdit1->setText(text);
        QTest::keyClick(dictation().sEdit1, Qt::Key_Return);
    }
};

}  // namespace

// Each test starts its own program through Review and drives the page by its buttons, then moves
// the fake clock to let loads and delayed steps run. The delays the tests rely on are 200 ms for a
// load, 1500 ms after a right answer, 2500 ms after a wrong choice, 3500 ms after a wrong
// dictation and 1000 ms before the end of a listen-and-choose run. A mode number runs from 1 to 3
// and its tab is one less; tab 3 is the empty one.
class TestWordFrame02 : public QObject {
    Q_OBJECT

private slots:
    void recallUncoversWordAndMeaningThenJudges() {
        Review r(QStringLiteral("Velaro第1课"));
        TWordFrame02& p = *r.page;
        QCOMPARE(p.activeTab(), 0);
        QCOMPARE(r.program.ctx->CurrentModule, Module::WordMode1);
        QCOMPARE(p.queue().count(), 4);
        QCOMPARE(r.recall().HX_RecCount_Label->text(), QStringLiteral("总共:4"));
        QCOMPARE(r.word(), QStringLiteral("olá"));
        QCOMPARE(r.lastPlayed(), QStringLiteral("VLRO_D0100001"));
        QVERIFY(r.recall().HX_DispLabel->text().isEmpty());

        // Uncovering the word raises HX_DispBZ to 1, and neither a repeat nor the click on
        // HX_RomanLabel raises it further. The judging buttons' page (index 1) comes up when the
        // meaning has been uncovered as well.
        r.recall().HX_DispLabelClick();
        r.recall().HX_DispLabelClick();  // uncovering twice counts once
        r.recall().HX_RomanLabelClick();
        QCOMPARE(r.recall().HX_DispLabel->text(), QStringLiteral("olá"));
        QCOMPARE(r.recall().HX_DispBZ, qint16(1));
        QCOMPARE(r.recall().sPageControl2->currentIndex(), 0);
        r.recall().HX_ChineseLabelClick();
        QCOMPARE(r.recall().HX_ChineseLabel->text(), QStringLiteral("[interj.] 你好"));
        QCOMPARE(r.recall().sPageControl2->currentIndex(), 1);

        r.recall().sSpeedButton8->click();  // 正 确: the word leaves the queue, the next one plays
        QCOMPARE(r.queueWords(), (QStringList{QStringLiteral("obrigado"), QStringLiteral("bom dia"),
                                              QStringLiteral("casa")}));
        QCOMPARE(r.lastPlayed(), QStringLiteral("VLRO_D0100002"));
        QCOMPARE(r.recall().HX_JSLabel->text(), QStringLiteral("完成:1"));
        // The next word must start covered and with the first button page, or its answer would be
        // given away by the state of the word before.
        QVERIFY(r.recall().HX_DispLabel->text().isEmpty());
        QCOMPARE(r.recall().sPageControl2->currentIndex(), 0);

        // A meaning without a part of speech is shown alone.
        r.recall().sSpeedButton9->click();  // 错 误, then 下一个: the word goes last
        // A wrong judgement does not move the queue yet. Page 2 holds the button that goes on, and
        // the word goes to the end when that one is clicked.
        QCOMPARE(r.recall().sPageControl2->currentIndex(), 2);
        r.recall().sSpeedButton10->click();
        QCOMPARE(r.queueWords(), (QStringList{QStringLiteral("bom dia"), QStringLiteral("casa"),
                                              QStringLiteral("obrigado")}));
        r.recall().HX_ChineseLabelClick();
        QCOMPARE(r.recall().HX_ChineseLabel->text(), QStringLiteral("早上好"));
    }

    void recallLastWordEndsTheRun_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK goes on to listen-and-choose") << true;
        QTest::newRow("Cancel starts recall again") << false;
    }
    void recallLastWordEndsTheRun() {
        QFETCH(bool, ok);
        Review r(QStringLiteral("Velaro第4课"));
        TWordFrame02& p = *r.page;
        // The lesson opens on its first part, which has two words, so one right answer leads
        // straight to the last word.
        QCOMPARE(p.queue().count(), 2);
        r.recall().sSpeedButton8->click();
        QCOMPARE(r.queueWords(), QStringList{QStringLiteral("água")});
        // The reply has to be queued before the click, because the box is shown and answered while
        // the click is still being handled. That is also why the count of boxes is compared right
        // after it.
        r.program.dialogs.answerNext(ok ? DialogButton::Ok : DialogButton::Cancel);
        const int shown = r.program.dialogs.shown.size();
        r.recall().sSpeedButton8->click();
        QCOMPARE(r.program.dialogs.shown.size(), shown + 1);
        QVERIFY(r.program.dialogs.shown.last().text.startsWith(
            QStringLiteral("Velaro第4课\r\n在回想记忆中已经学习完")));
        // The last word stays in the queue until the reload, so there is still a current record
        // while the box is up and until the timer runs.
        QCOMPARE(r.queue().recordCount(), 1);  // the last word is not deleted
        r.program.clock.advance(200);
        // Ok moves to tab 1 and Cancel stays on tab 0. In both cases the queue is back at two
        // words, so the run begins anew instead of going on with the one left over.
        QCOMPARE(p.activeTab(), ok ? 1 : 0);
        QCOMPARE(r.queue().recordCount(), 2);  // a fresh load
    }

    // The answers of every question: the right one among them at ZQRec, no text twice, as many
    // places as the run's distinct answers allow (up to four).
    void chooseLaysOutDistinctAnswers_data() {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<bool>("chooseWord");
        // The number of answer places expected to be filled: the run's distinct answers, capped at
        // 4. A two-word run can offer just two.
        QTest::addColumn<int>("places");
        QTest::newRow("four words") << QStringLiteral("Velaro第1课") << false << 4;
        QTest::newRow("two words") << QStringLiteral("Velaro第4课") << false << 2;
        QTest::newRow("two words, choose the word") << QStringLiteral("Velaro第4课") << true << 2;
        QTest::newRow("fifteen words, two share a meaning")
            << QStringLiteral("Velaro第13课") << false << 4;
    }
    void chooseLaysOutDistinctAnswers() {
        QFETCH(QString, lesson);
        QFETCH(bool, chooseWord);
        QFETCH(int, places);
        Review r(lesson);
        TWordFrame02& p = *r.page;
        p.sSpeedButton2->click();
        QCOMPARE(r.program.ctx->CurrentModule, Module::WordMode2);
        // The option is changed before the clock moves, so the first question is already laid out
        // with words as its answers.
        if (chooseWord) r.choose().sRadioButton2->setChecked(true);
        r.program.clock.advance(201);
        const int count = p.queue().count();
        // Right after the load each word of the queue is pending once; a right answer takes one
        // position away, and the run is over when the list is empty.
        QCOMPARE(r.choose().WZStrList1.size(), count);
        for (int question = 0; question < count; ++question) {
            QVERIFY(r.choose().JS_kz);
            const QStringList shown = r.answers();
            const QString right = r.rightAnswerText();
            QCOMPARE(shown.at(r.choose().ZQRec), right);
            // The right text must stand at one place alone. In the fifteen-word lesson two words
            // share a meaning, so a second copy would make a correct choice count as wrong.
            QCOMPARE(shown.count(right), 1);
            QStringList filled;
            for (const QString& s : shown)
                if (!s.isEmpty()) filled << s;
            QCOMPARE(filled.size(), places);
            QCOMPARE(QSet<QString>(filled.begin(), filled.end()).size(), places);
            // Used places are filled from A on, so with two answers C and D stay empty and ZQRec
            // can be 0 or 1.
            for (int i = places; i < 4; ++i) QVERIFY(shown.at(i).isEmpty());
            QVERIFY(r.choose().ZQRec >= 0 && r.choose().ZQRec < places);
            r.answer(r.choose().ZQRec);
            QCOMPARE(r.choose().TXuan_JSLabel->text(), QStringLiteral("完成:%1").arg(question + 1));
            // The clock is held back after the last answer: the end of the run is due 1000 ms
            // later, and the checks below need to see the state before and after it.
            if (question + 1 < count) r.program.clock.advance(1501);
        }
        QVERIFY(r.choose().WZStrList1.isEmpty());
        QCOMPARE(r.promptSounds(QStringLiteral("ok.wav")), count);
        const int shownBefore = r.program.dialogs.shown.size();
        r.program.clock.advance(1000);
        QCOMPARE(r.program.dialogs.shown.size(), shownBefore + 1);
        QVERIFY(r.program.dialogs.shown.last().text.contains(QStringLiteral("已学习完")));
    }

    // Today's review holds a few words from anywhere in the course: every question still offers
    // four different answers, the others from the course, of the right word's part of speech as
    // far as the course has such words.
    void chooseOnTodaysReviewOffersFourAnswers_data() {
        // Each entry is split at the colon into lesson and word; "4:pão" is the word pão of lesson
        // 4. In the samePart column, 0 means that the parts of speech are not checked.
        QTest::addColumn<QStringList>("due");  // "lesson:word"
        QTest::addColumn<bool>("chooseWord");
        QTest::addColumn<int>("samePart");  // answers of the right word's part of speech
        QTest::newRow("one word, n.m.: all four n.m.") << QStringList{"4:pão"} << false << 4;
        // The course has three feminine nouns, so the fourth answer has to come from another part
        // of speech; four different answers matter more than matching ones.
        QTest::newRow("one word, n.f.: the course's three n.f.")
            << QStringList{"1:casa"} << false << 3;
        QTest::newRow("one word, choose the word") << QStringList{"13:gato"} << true << 4;
        QTest::newRow("two words") << QStringList{"4:comer", "1:olá"} << false << 0;
        QTest::newRow("three words") << QStringList{"13:dez", "13:um", "16:comboio"} << true << 0;
    }
    void chooseOnTodaysReviewOffersFourAnswers() {
        QFETCH(QStringList, due);
        QFETCH(bool, chooseWord);
        QFETCH(int, samePart);
        Review r(QStringLiteral("Velaro第1课"));
        const qint64 now = r.program.ctx->wallClock();
        for (const QString& d : due) {
            const QStringList key = d.split(QLatin1Char(':'));
            // A word forgotten nine days ago is due by now, which is the simplest way to put it
            // into today's review.
            r.program.ctx->reviews().record(
                {key.at(1), key.at(0).toInt(), now - 9 * 86400, Grade::Again, "recall"});
        }
        // The page is opened again after the records are written, so that its menu entry takes the
        // new due words into account before it is triggered.
        r.open();
        r.program.main().Menus->PopupMenu_Lesson->actions().first()->trigger();
        r.program.clock.advance(200);
        r.page->sSpeedButton2->click();
        if (chooseWord) r.choose().sRadioButton2->setChecked(true);
        r.program.clock.advance(201);
        QCOMPARE(r.page->queue().count(), due.size());
        for (int question = 0; question < due.size(); ++question) {
            QVERIFY(r.choose().JS_kz);
            const QStringList shown = r.answers();
            // Four different answers are expected even when the queue holds one word, so the
            // others cannot come from the queue alone.
            QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 4);
            QVERIFY(!shown.contains(QString()));
            QCOMPARE(shown.at(r.choose().ZQRec), r.rightAnswerText());
            // The count works by the "[n.m.] " mark in front of a meaning. Words offered as
            // answers carry no such mark, so the check is left out when the word is to be chosen.
            if (samePart > 0 && !chooseWord) {
                const QString part = r.queue().fieldText(QStringLiteral("CiXing"));
                const QString mark = QLatin1Char('[') + part + QStringLiteral("] ");
                QCOMPARE(int(std::count_if(shown.begin(), shown.end(),
                                           [&](const QString& a) { return a.startsWith(mark); })),
                         samePart);
            }
            r.answer(r.choose().ZQRec);
            r.program.clock.advance(1501);
        }
    }

    // Wrong answers keep the questions coming: over sixty of them the right answer has stood at
    // each of the four places (missing one by chance: below one in a million).
    void chooseRightAnswerComesAtEveryPlace() {
        Review r(QStringLiteral("Velaro第13课"));
        TWordFrame02& p = *r.page;
        p.sSpeedButton2->click();
        r.program.clock.advance(201);
        QSet<int> rightPlaces;
        // With places equally likely, the chance that one given place is missed 60 times is
        // 0.75^60, about 3 in 100 million, and about four times that for the four places together.
        for (int question = 0; question < 60; ++question) {
            QVERIFY(r.choose().JS_kz);
            rightPlaces << r.choose().ZQRec;
            // The place after the right one, wrapping from 3 to 0, is a wrong answer as long as
            // the four places are filled. A wrong word stays pending, so the fifteen words do not
            // run out over sixty questions.
            r.answer((r.choose().ZQRec + 1) % 4);
            // One millisecond past the 2500 ms that follow a wrong answer, when the next question
            // is open.
            r.program.clock.advance(2501);
        }
        QCOMPARE(rightPlaces, (QSet<int>{0, 1, 2, 3}));
    }

    // A reload (the content list, the order box) starts a new run: the step the old run left
    // waiting does not move the new run's first word.
    void dictationReloadEndsThePendingStep_data() {
        QTest::addColumn<bool>("orderBox");
        QTest::newRow("content list") << false;
        QTest::newRow("random order box") << true;
    }
    void dictationReloadEndsThePendingStep() {
        QFETCH(bool, orderBox);
        Review r(QStringLiteral("Velaro第1课"));
        TWordFrame02& p = *r.page;
        p.sSpeedButton3->click();
        r.program.clock.advance(200);
        r.type(QStringLiteral("ola"));  // wrong: the word would go last in 3.5 s
        // At this point 2500 ms of the old step remain. The reload comes in between, and the 5000
        // ms further down reach well past the moment when the step would have fired.
        r.program.clock.advance(1000);
        if (orderBox)
            p.sCheckBox1->click();
        else
            p.sComboBox1Change();
        r.program.clock.advance(200);
        // The order is taken after the reload and not written out, because the random order box
        // may have shuffled it. What counts is that it stays the same from here on.
        const QStringList fresh = r.queueWords();
        QCOMPARE(fresh.size(), 4);
        r.program.clock.advance(5000);
        QCOMPARE(r.queueWords(), fresh);
        QVERIFY(!r.dictation().TXie_DispLabel->text().isEmpty());
        // The label already holds the word while it is hidden from the learner, so its text shows
        // which word the new run is asking.
        QCOMPARE(r.dictation().TXie_DispLabel->text(), fresh.first());
    }

    // The end of a listen-and-choose run is pending when the option changes: the new run is not
    // announced as finished nor loaded a second time.
    void chooseOptionEndsThePendingRunEnd() {
        Review r(QStringLiteral("Velaro第4课"));
        TWordFrame02& p = *r.page;
        p.sSpeedButton2->click();
        r.program.clock.advance(201);
        r.answer(r.choose().ZQRec);
        r.program.clock.advance(1501);
        r.answer(r.choose().ZQRec);  // the last pending word: the end of the run follows in 1 s
        QVERIFY(r.choose().WZStrList1.isEmpty());
        const int shown = r.program.dialogs.shown.size();
        // Changing the option starts a load while the end of the old run is still 1000 ms away.
        // Both timers are then in play, and the new run must win.
        r.choose().sRadioButton2->setChecked(true);
        r.program.clock.advance(201);
        QVERIFY(r.choose().JS_kz);
        const QStringList question = r.answers();
        // Three seconds cover the old run's end and a load that would follow it. No further box,
        // two pending words and an unchanged question together show that neither took place.
        r.program.clock.advance(3000);
        QCOMPARE(r.program.dialogs.shown.size(), shown);
        QCOMPARE(r.choose().WZStrList1.size(), 2);
        QVERIFY(r.choose().JS_kz);
        QCOMPARE(r.answers(), question);
    }

    // A mode change ends the run with the steps it left waiting: neither the next question nor
    // the end of the run acts on the mode entered.
    void modeChangeEndsThePendingSteps_data() {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<bool>("finishRun");  // every word answered right: the end is pending
        QTest::addColumn<int>("nextMode");
        QTest::newRow("a wrong answer, then dictation")
            << QStringLiteral("Velaro第1课") << false << 3;
        QTest::newRow("the last answer, then recall") << QStringLiteral("Velaro第4课") << true << 1;
    }
    void modeChangeEndsThePendingSteps() {
        QFETCH(QString, lesson);
        QFETCH(bool, finishRun);
        QFETCH(int, nextMode);
        Review r(lesson);
        TWordFrame02& p = *r.page;
        p.sSpeedButton2->click();
        r.program.clock.advance(201);
        if (finishRun) {
            // The clock moves between the answers but not after the last one, so the loop leaves
            // with the end of the run still waiting.
            for (int left = p.queue().count(); left > 0; --left) {
                r.answer(r.choose().ZQRec);
                if (left > 1) r.program.clock.advance(1501);
            }
            QVERIFY(r.choose().WZStrList1.isEmpty());
        } else {
            r.answer((r.choose().ZQRec + 1) % 4);  // the next question would follow in 2.5 s
        }
        QToolButton* modes[3] = {p.sSpeedButton1, p.sSpeedButton2, p.sSpeedButton3};
        // Mode numbers count from 1, the array from 0: mode 3 is modes[2] and later tab 2.
        modes[nextMode - 1]->click();
        r.program.clock.advance(200);
        // The state is recorded after the new mode has loaded and played its first word. From
        // there nothing may change by itself, since the new mode waits for the learner.
        const QStringList fresh = r.queueWords();
        const QString word = r.word();
        const int shown = r.program.dialogs.shown.size();
        const qsizetype plays = r.program.player.plays.size();
        // Longer than the 2500 ms of a wrong choice and the 1000 ms of a finished run, so a step
        // left over from the old mode would have shown itself by now.
        r.program.clock.advance(5000);
        QCOMPARE(p.activeTab(), nextMode - 1);
        QCOMPARE(r.queueWords(), fresh);
        QCOMPARE(r.word(), word);
        QCOMPARE(r.program.dialogs.shown.size(), shown);
        QCOMPARE(r.program.player.plays.size(), plays);
        // Leaving listen-and-choose also blanks its four answer places, so an old question is not
        // met again on returning.
        QCOMPARE(r.answers(), QStringList(4, QString()));
    }

    // A database failure in the middle of moving a word is reported, and the page keeps
    // following the record changes afterwards.
    void queueStepFailureDoesNotBlindThePage() {
        Review r(QStringLiteral("Velaro第1课"));
        TWordFrame02& p = *r.page;
        // The queue lives in a table of the in-memory database. Dropping it makes the next step
        // fail in its SQL, after the page has begun to move the word.
        r.program.ctx->catalog()
            .connection(DatabaseCatalog::memoryAlias())
            ->exec(QStringLiteral("DROP TABLE WordTemp"));
        const int shown = r.program.dialogs.shown.size();
        // The failure may or may not leave the call as an exception; that is not what is checked,
        // so the test goes on either way to look at the page.
        try {
            p.LearnWCQK(false);
        } catch (...) {
        }
        // moving() is set for the length of a queue step. If a failure left it set, the page would
        // go on ignoring record changes.
        QVERIFY(!p.queue().moving());
        QCOMPARE(r.program.dialogs.shown.size(), shown + 1);
    }

    // A dictation answer is graded as it is judged: whatever comes before the next word (a mode
    // change, a reload, a lesson pick, leaving the page) does not lose it.
    void dictationGradesWhenItJudges_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("grade");
        // Five ways to go on, each with a right and a wrong answer, make ten rows.
        for (const char* then : {"nothing", "mode", "reload", "lesson", "leave"}) {
            QTest::addRow("right, then %s", then)
                << QStringLiteral("olá") << QString::fromLatin1(then) << int(Grade::Good);
            QTest::addRow("wrong, then %s", then)
                << QStringLiteral("ola") << QString::fromLatin1(then) << int(Grade::Again);
        }
    }
    void dictationGradesWhenItJudges() {
        QFETCH(QString, typed);
        QFETCH(QString, then);
        QFETCH(int, grade);
        Review r(QStringLiteral("Velaro第1课"));
        TWordFrame02& p = *r.page;
        p.sSpeedButton3->click();
        r.program.clock.advance(200);
        r.type(typed);
        // One second lies before the next word in both cases, 1500 ms after a right answer and
        // 3500 ms after a wrong one, so the action that follows interrupts a pending step.
        r.program.clock.advance(1000);  // before the next word
        const auto logged = [&] { return r.program.ctx->reviews().log().readAll(); };
        // A right answer is in the log at once. For a wrong one nothing is asserted here, because
        // it can still be corrected until the next word comes.
        if (grade == int(Grade::Good)) QCOMPARE(logged().size(), size_t(1));  // final at once
        if (then == QStringLiteral("mode")) {
            p.sSpeedButton1->click();
        } else if (then == QStringLiteral("reload")) {
            p.sComboBox1Change();
        } else if (then == QStringLiteral("lesson")) {
            p.lessonPicker()->Select_MenuItemsClick(
                r.program.main().Menus->PopupMenu_Lesson->actions().last());
        } else if (then == QStringLiteral("leave")) {
            // Leaving destroys the page, so from here on the test reads the log through the
            // program and no longer touches p.
            r.program.main().FirstPage_SpeedButtonClick();
        }
        r.program.clock.advance(5000);
        const auto reviews = logged();
        // One entry and no more: the grade must not get lost through the interruption, nor be
        // written a second time when the old step's moment comes.
        QCOMPARE(reviews.size(), size_t(1));
        QCOMPARE(reviews[0].word, QStringLiteral("olá"));
        QCOMPARE(int(reviews[0].grade), grade);
        QCOMPARE(test::loggedDrills(*r.program.ctx), QStringList{QStringLiteral("dictation")});
    }

    void dictationSecondEnterJudgesAgain() {
        Review r(QStringLiteral("Velaro第1课"));
        TWordFrame02& p = *r.page;
        p.sSpeedButton3->click();
        r.program.clock.advance(200);
        r.type(QStringLiteral("ola"));
        r.program.clock.advance(1000);
        r.type(QStringLiteral("olá"));  // corrected before the next word comes
        QCOMPARE(int(r.dictation().TXie_Jieguo), 1);
        // The correction starts its own wait of 1500 ms, counted from the second Enter. After 1499
        // ms the word is still there, and one millisecond later it is gone.
        r.program.clock.advance(1499);
        QCOMPARE(r.word(), QStringLiteral("olá"));
        r.program.clock.advance(1);
        const QStringList rest = {QStringLiteral("obrigado"), QStringLiteral("bom dia"),
                                  QStringLiteral("casa")};
        QCOMPARE(r.queueWords(), rest);
        // The first, wrong answer had planned to move the word after 3500 ms. That moment falls
        // within these 5000 ms, so an unchanged queue shows that the correction replaced the plan.
        r.program.clock.advance(5000);
        QCOMPARE(r.queueWords(), rest);
    }

    // Every word a drill judges is reported once, with its lesson and how it went.
    void judgedWordsAreReported_data() {
        QTest::addColumn<int>("mode");
        // What a step means depends on the mode: in recall "uncover" or the number of a button, in
        // listen-and-choose "right" or "wrong", in dictation the text typed.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("ignoreAccents");
        using O = AnswerOutcome;
        QTest::newRow("recall: right")
            << 1 << QStringList{"uncover", "8"} << int(O::Known) << false;
        QTest::newRow("recall: wrong") << 1 << QStringList{"9", "10"} << int(O::Forgotten) << false;
        QTest::newRow("choose: right")
            << 2 << QStringList{"right"} << int(O::RightFirstTry) << false;
        QTest::newRow("choose: wrong") << 2 << QStringList{"wrong"} << int(O::Wrong) << false;
        QTest::newRow("dictation: right")
            << 3 << QStringList{"olá"} << int(O::RightFirstTry) << false;
        QTest::newRow("dictation: wrong") << 3 << QStringList{"ola"} << int(O::Wrong) << false;
        // The second answer comes before the next word, so the two together are one judgement,
        // RightAfterWrong, and not a wrong one followed by a right one.
        QTest::newRow("dictation: corrected in time")
            << 3 << QStringList{"ola", "olá"} << int(O::RightAfterWrong) << false;
        QTest::newRow("dictation: accent forgiven")
            << 3 << QStringList{"ola"} << int(O::RightFirstTry) << true;
    }
    void judgedWordsAreReported() {
        QFETCH(int, mode);
        QFETCH(QStringList, steps);
        QFETCH(int, outcome);
        QFETCH(bool, ignoreAccents);
        Review r(QStringLiteral("Velaro第1课"), [ignoreAccents](SettingsFile& s) {
            s.writeBool(QStringLiteral("System"), QStringLiteral("IgnoreAccents"), ignoreAccents);
        });
        TWordFrame02& p = *r.page;
        QToolButton* modes[3] = {p.sSpeedButton1, p.sSpeedButton2, p.sSpeedButton3};
        // The page opens in recall, so mode 1 needs no click and no further load.
        if (mode != 1) {
            modes[mode - 1]->click();
            r.program.clock.advance(201);
        }
        QList<int> seen;
        QStringList words;
        // Connected after the mode change, so what is collected belongs to the drill under test.
        // The lists are compared whole at the end, which also catches a judgement reported twice.
        QObject::connect(&p.queue(), &WordQueue::answerJudged,
                         [&](int lesson, const QString& word, AnswerOutcome o) {
                             QCOMPARE(lesson, 1);
                             words << word;
                             seen << int(o);
                         });
        // Listen-and-choose may ask another word than the lesson's first, so the word is taken
        // from the current record; the other two drills begin with olá.
        const QString asked = mode == 2 ? r.word() : QStringLiteral("olá");
        bool marked = false;  // the last typed answer was shown against the word
        for (const QString& step : steps) {
            if (step == QStringLiteral("uncover")) {
                r.recall().HX_DispLabelClick();
                r.recall().HX_ChineseLabelClick();
            } else if (step == QStringLiteral("right")) {
                r.answer(r.choose().ZQRec);
            } else if (step == QStringLiteral("wrong")) {
                r.answer((r.choose().ZQRec + 1) % 4);
            } else if (mode == 1) {
                p.findChild<QToolButton*>(QStringLiteral("sSpeedButton") + step)->click();
            } else {
                r.type(step);
                marked = !r.dictation().markedAnswer->text().isEmpty();
                // Half a second between answers is shorter than either dictation delay, so a
                // second step in the list still meets the same word.
                r.program.clock.advance(500);
            }
        }
        // Past the 3500 ms after a wrong dictation answer, by which time that answer can no longer
        // be corrected and must have been reported.
        r.program.clock.advance(4000);
        // A wrong answer, and one forgiven its accents, is shown against the word.
        if (mode == 3) QCOMPARE(marked, outcome == int(AnswerOutcome::Wrong) || ignoreAccents);
        QCOMPARE(seen, QList<int>{outcome});
        QCOMPARE(words, QStringList{asked});
        // The same judgement is the word's grade in the review log, under the drill's name.
        const auto logged = r.program.ctx->reviews().log().readAll();
        QCOMPARE(logged.size(), size_t(1));
        QCOMPARE(logged[0].word, asked);
        QCOMPARE(logged[0].lesson, 1);
        QCOMPARE(test::loggedDrills(*r.program.ctx),
                 QStringList{(QStringList{"recall", "choose", "dictation"}[mode - 1])});
        // The outcome alone does not fix the grade; gradeFor() is also told whether accents were
        // forgiven. The log must agree with it for the same pair of values.
        QCOMPARE(logged[0].grade, gradeFor(AnswerOutcome(outcome), ignoreAccents));
    }

    // The drills from the keyboard: M uncovers in recall, 1-4 answer in listen-and-choose, Space
    // plays; in the dictation box Space and digits are typed, not acted on.
    void keysDriveTheDrills() {
        Review r(QStringLiteral("Velaro第1课"));
        TWordFrame02& p = *r.page;
        // The window is really shown, because the part with the dictation box depends on keyboard
        // focus.
        r.program.main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&r.program.main()));
        QVERIFY(r.recall().HX_ChineseLabel->text().isEmpty());
        QTest::keyClick(&p, Qt::Key_M);
        QCOMPARE(r.recall().HX_ChineseLabel->text(), QStringLiteral("[interj.] 你好"));

        p.sSpeedButton2->click();
        r.program.clock.advance(201);
        const int right = r.choose().ZQRec;
        // The digit keys have consecutive codes, so the right place 0 is answered with key 1 and
        // place 3 with key 4.
        QTest::keyClick(&p, Qt::Key(Qt::Key_1 + right));
        QCOMPARE(r.choose().sLabel_JS_ZQ->text(), QStringLiteral("1"));

        p.sSpeedButton3->click();
        r.program.clock.advance(200);
        // The length of the whole player log is kept, so a sound that was merely loaded would also
        // be noticed.
        const qsizetype plays = r.program.player.log.size();
        r.dictation().sEdit1->setFocus();
        QTest::keyClick(r.dictation().sEdit1, Qt::Key_Space);
        QTest::keyClick(r.dictation().sEdit1, Qt::Key_2);
        QCOMPARE(r.dictation().sEdit1->text(), QStringLiteral(" 2"));
        QCOMPARE(r.program.player.log.size(), plays);
        // The same key has two meanings, told apart by focus: inside the box it is a blank,
        // outside it plays the word.
        r.dictation().sEdit1->clearFocus();  // out of the box: Space plays the word again
        QTest::keyClick(&p, Qt::Key_Space);
        QVERIFY(r.program.player.log.size() > plays);
        QVERIFY(r.dictation().sSpeedButton12->toolTip().contains(QStringLiteral("空格")));
    }

    // The lesson menu begins with today's review: the words due now across the lessons, most
    // overdue first, loaded as a lesson's part and judged like any other.
    void todaysReviewLeadsTheLessonMenu() {
        Review r(QStringLiteral("Velaro第1课"));
        ReviewStore& store = r.program.ctx->reviews();
        const qint64 now = r.program.ctx->wallClock();
        const qint64 day = 24 * 3600;
        // Recorded with the most overdue word first, yet from lesson 4, so the expected order
        // comer, olá cannot come from the lesson numbers.
        store.record({QStringLiteral("comer"), 4, now - 9 * day, Grade::Again, "recall"});
        store.record({QStringLiteral("olá"), 1, now - 5 * day, Grade::Again, "recall"});
        store.record({QStringLiteral("pão"), 4, now - 60, Grade::Good, "recall"});  // not due
        // The entry's count in the menu is brought up to date when the page is opened, so the
        // records have to be in place before this.
        r.open();
        QMenu* menu = r.program.main().Menus->PopupMenu_Lesson;
        QAction* due = menu->actions().first();
        QCOMPARE(due->text(), QStringLiteral("今日复习（2）"));
        // The page is still on lesson 1 here; the entry gets its check mark once it has been
        // picked.
        QVERIFY(!due->isChecked());
        due->trigger();
        r.program.clock.advance(200);
        QCOMPARE(r.page->Lesson, TWordFrame02::kDueReviewLesson);
        QCOMPARE(r.queueWords(), (QStringList{"comer", "olá"}));
        // Recalled: graded under its own lesson, though the page shows no lesson.
        r.recall().HX_DispLabelClick();
        r.recall().HX_ChineseLabelClick();
        r.page->findChild<QToolButton*>(QStringLiteral("sSpeedButton8"))->click();
        // The log is in order of writing, so its last record is the answer just given. Its lesson
        // has to be 4, the lesson of comer, although the page's own Lesson names the review.
        const auto logged = store.log().readAll();
        QCOMPARE(logged.back().word, QStringLiteral("comer"));
        QCOMPARE(logged.back().lesson, 4);
        QCOMPARE(logged.back().grade, Grade::Good);
        // The page opened again comes back to today's review, checked in the menu.
        r.open();
        // The menu belongs to the main window and outlives the page, so the pointer taken earlier
        // is still valid after the second open().
        QCOMPARE(r.page->Lesson, TWordFrame02::kDueReviewLesson);
        QVERIFY(menu->actions().first()->isChecked());
    }

    // Today's review is the words loaded when it was picked: the "go on" and "start again" steps
    // and a change of mode drill those same words, the ones already answered right included.
    void todaysReviewGoesOnWithItsWords_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("recall, last word, 确定: on to listen-and-choose") << "recall ok";
        QTest::newRow("recall, last word, 取消: recall again") << "recall cancel";
        QTest::newRow("dictation, last word, 取消: dictation again") << "dictation cancel";
        QTest::newRow("the end of a listen-and-choose run") << "choose";
        QTest::newRow("a mode change after a right answer") << "mode";
    }
    void todaysReviewGoesOnWithItsWords() {
        QFETCH(QString, step);
        Review r(QStringLiteral("Velaro第1课"));
        ReviewStore& store = r.program.ctx->reviews();
        const qint64 now = r.program.ctx->wallClock();
        // Both words are due at the start. A right answer during the run makes a word no longer
        // due, so asking for the due words again would bring back fewer than the two that were
        // picked.
        store.record({QStringLiteral("comer"), 4, now - 9 * 86400, Grade::Again, "recall"});
        store.record({QStringLiteral("olá"), 1, now - 5 * 86400, Grade::Again, "recall"});
        r.open();
        r.program.main().Menus->PopupMenu_Lesson->actions().first()->trigger();
        r.program.clock.advance(200);
        const QStringList due{QStringLiteral("comer"), QStringLiteral("olá")};
        QCOMPARE(r.queueWords(), due);
        TWordFrame02& p = *r.page;
        // A full right answer in recall: both sides uncovered, then judged. With two words in the
        // queue, the second call is the one that meets the last word and raises the box.
        const auto rightInRecall = [&] {
            r.recall().HX_DispLabelClick();
            r.recall().HX_ChineseLabelClick();
            r.recall().sSpeedButton8->click();
        };
        int expectedTab = 0;
        if (step.startsWith(QStringLiteral("recall"))) {
            rightInRecall();
            // Queued after the first word and before the second, since the box belongs to the last
            // word.
            r.program.dialogs.answerNext(
                step.endsWith(QStringLiteral("ok")) ? DialogButton::Ok : DialogButton::Cancel);
            rightInRecall();
            expectedTab = step.endsWith(QStringLiteral("ok")) ? 1 : 0;
        } else if (step == QStringLiteral("dictation")) {
            p.sSpeedButton3->click();
            r.program.clock.advance(200);
            r.type(r.word());
            r.program.clock.advance(1500);
            r.program.dialogs.answerNext(DialogButton::Cancel);
            r.type(r.word());
            expectedTab = 2;
        } else if (step == QStringLiteral("choose")) {
            p.sSpeedButton2->click();
            r.program.clock.advance(201);
            r.answer(r.choose().ZQRec);
            r.program.clock.advance(1501);
            r.answer(r.choose().ZQRec);
            r.program.clock.advance(1000);  // the end of the run, then a fresh one
            expectedTab = 1;
        } else {
            // One of the two words has already left the queue when the mode changes; the load that
            // follows has to bring it back.
            rightInRecall();
            p.sSpeedButton3->click();
            expectedTab = 2;
        }
        // Counted after the box that ends a run, so that the comparison below catches just the
        // boxes raised by the new load.
        const int shown = r.program.dialogs.shown.size();
        r.program.clock.advance(201);
        QCOMPARE(p.activeTab(), expectedTab);
        QCOMPARE(r.queueWords(), due);
        QCOMPARE(p.queue().count(), 2);
        QCOMPARE(r.program.dialogs.shown.size(), shown);  // not "今天没有需要复习的单词"
        if (expectedTab == 1) QVERIFY(r.choose().JS_kz);
    }

    // The entry's count as the menu opens; nothing due: shown, not offered; a stored pick of it
    // with nothing due opens the page on the last lesson picked.
    void todaysReviewEntryFollowsTheDueWords() {
        Review r(QStringLiteral("Velaro第4课"));
        ReviewStore& store = r.program.ctx->reviews();
        const qint64 now = r.program.ctx->wallClock();
        store.record({QStringLiteral("olá"), 1, now - 5 * 86400, Grade::Again, "recall"});
        QMenu* menu = r.program.main().Menus->PopupMenu_Lesson;
        QAction* entry = menu->actions().first();
        // Sends the signal a real opening of the menu would send, which refreshes the count
        // without opening the page again or putting a menu on the screen.
        emit menu->aboutToShow();
        QCOMPARE(entry->text(), QStringLiteral("今日复习（1）"));
        QVERIFY(entry->isEnabled());
        entry->trigger();
        r.program.clock.advance(200);
        QCOMPARE(r.queueWords(), QStringList{QStringLiteral("olá")});
        // Recalled: no longer due, and the menu says so the next time it opens.
        r.recall().HX_DispLabelClick();
        r.recall().HX_ChineseLabelClick();
        // The review has one word, so judging it is also the end of the run and raises the box;
        // the reply must be waiting.
        r.program.dialogs.answerNext(DialogButton::Cancel);
        r.recall().sSpeedButton8->click();
        emit menu->aboutToShow();
        QCOMPARE(entry->text(), QStringLiteral("今日复习（0）"));
        QVERIFY(!entry->isEnabled());

        r.program.dialogs.answerNext(DialogButton::No);  // the run left: not taken up again
        r.open();
        // Taken after open(), so the question about the unfinished run is already included and a
        // later box would stand out.
        const int shown = r.program.dialogs.shown.size();
        r.program.clock.advance(200);
        // The lesson chosen at the start is still remembered beside the stored pick of today's
        // review, and the page falls back to it when nothing is due.
        QCOMPARE(r.page->Lesson, QStringLiteral("Velaro第4课"));
        QCOMPARE(r.page->SelLessonLabel->text(), QStringLiteral("Velaro第4课"));
        QCOMPARE(r.queueWords(), (QStringList{QStringLiteral("pão"), QStringLiteral("água")}));
        QCOMPARE(r.program.dialogs.shown.size(), shown);
        QVERIFY(!r.program.main().Menus->PopupMenu_Lesson->actions().first()->isEnabled());
    }

    // 随机顺序 shuffles today's review as it does a lesson: every due word once, in changing order.
    void todaysReviewFollowsTheRandomOrderBox() {
        Review r(QStringLiteral("Velaro第1课"));
        ReviewStore& store = r.program.ctx->reviews();
        const qint64 now = r.program.ctx->wallClock();
        const QStringList words{"olá", "obrigado", "bom dia", "casa"};
        // Gives the words ages of 10, 9, 8 and 7 days, so the order by most overdue is the order
        // of the list and the first load can be compared with it directly.
        for (int k = 0; k < words.size(); ++k)
            store.record({words[k], 1, now - (10 - k) * 86400, Grade::Again, "recall"});
        r.open();
        r.program.main().Menus->PopupMenu_Lesson->actions().first()->trigger();
        r.program.clock.advance(200);
        QCOMPARE(r.queueWords(), words);
        r.page->sCheckBox1->click();
        QSet<QString> orders;
        // Four words have 24 orders, so twenty shuffled loads that all come out alike are out of
        // the question in practice.
        for (int load = 0; load < 20; ++load) {
            r.page->sComboBox1Change();
            r.program.clock.advance(200);
            QStringList got = r.queueWords();
            orders << got.join(QLatin1Char('|'));
            // Sorting a copy on both sides leaves the order out and checks that no word is missing
            // or doubled; the order itself was noted the line before.
            got.sort();
            QStringList sorted = words;
            sorted.sort();
            QCOMPARE(got, sorted);
        }
        QVERIFY(orders.size() > 1);
    }

    void chooseWrongAnswerComesBackLater() {
        Review r(QStringLiteral("Velaro第1课"));
        TWordFrame02& p = *r.page;
        p.sSpeedButton2->click();
        r.program.clock.advance(201);
        const QString first = r.choose().WZStrList1.first();
        const int wrong = (r.choose().ZQRec + 1) % 4;
        r.answer(wrong);
        // JS_kz is off from the answer until the next question. The click on the right place that
        // follows must change neither counter.
        QVERIFY(!r.choose().JS_kz);
        r.answer(r.choose().ZQRec);  // ignored until the next question
        QCOMPARE(r.choose().sLabel_JS_CW->text(), QStringLiteral("1"));
        QCOMPARE(r.choose().sLabel_JS_ZQ->text(), QStringLiteral("0"));
        // The position moves from the front to the back of the pending list, so its size stays at
        // 4 and the finished count at 0.
        QCOMPARE(r.choose().WZStrList1.last(), first);
        QCOMPARE(r.choose().WZStrList1.size(), 4);
        QCOMPARE(r.choose().TXuan_JSLabel->text(), QStringLiteral("完成:0"));
        QCOMPARE(r.promptSounds(QStringLiteral("no.wav")), 1);
        QLabel* marks[4] = {r.choose().Image_A, r.choose().Image_B, r.choose().Image_C,
                            r.choose().Image_D};
        // The mark at the clicked place appears at once and the one at the right place after 500
        // ms, so the two moments are checked separately.
        QVERIFY(!marks[wrong]->pixmap().isNull());
        QVERIFY(marks[r.choose().ZQRec]->isHidden());
        r.program.clock.advance(500);  // the right answer is marked half a second later
        QVERIFY(!marks[r.choose().ZQRec]->isHidden());
        QVERIFY(!marks[r.choose().ZQRec]->pixmap().isNull());
        // 500 + 1999 = 2499 ms after the answer, one short of the delay; the two milliseconds that
        // follow take it to 2501.
        r.program.clock.advance(1999);
        QVERIFY(!r.choose().JS_kz);
        r.program.clock.advance(2);  // 2500 ms after a wrong answer
        QVERIFY(r.choose().JS_kz);
        QVERIFY(r.choose().WZStrList1.first() != first);
    }

    void promptSoundsFollowTheSetting() {
        Review r(QStringLiteral("Velaro第1课"), [](SettingsFile& s) {
            s.writeBool(QStringLiteral("System"), QStringLiteral("Sound_TS"), false);
        });
        r.page->sSpeedButton2->click();
        r.program.clock.advance(201);
        r.answer(r.choose().ZQRec);
        // With Sound_TS switched off the prompt is not even loaded, so the player's log has no
        // line for it.
        QCOMPARE(r.promptSounds(QStringLiteral("ok.wav")), 0);
    }

    void dictationIsJudgedExactly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");  // 1 right, 0 wrong, -1 ignored
        QTest::newRow("same") << QStringLiteral("olá") << 1;
        // Blanks and tabs around the word are dropped before comparing. Case and accents are not,
        // as the next three rows show.
        QTest::newRow("blanks around") << QStringLiteral("  olá \t") << 1;
        QTest::newRow("capital letter") << QStringLiteral("Olá") << 0;
        QTest::newRow("accent missing") << QStringLiteral("ola") << 0;
        QTest::newRow("other accent") << QStringLiteral("olà") << 0;
        // "+x": the letter x clicked on the accent bar under the input, then Enter.
        QTest::newRow("accent from the bar") << QStringLiteral("ol+á") << 1;
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("blanks only") << QStringLiteral("   ") << -1;
    }
    void dictationIsJudgedExactly() {
        QFETCH(QString, typed);
        QFETCH(int, result);
        Review r(QStringLiteral("Velaro第1课"));
        TWordFrame02& p = *r.page;
        p.sSpeedButton3->click();
        r.program.clock.advance(200);
        QCOMPARE(p.activeTab(), 2);
        QCOMPARE(r.word(), QStringLiteral("olá"));
        QVERIFY(r.dictation().TXie_DispLabel->isHidden());  // the word stays hidden while typing
        // Splits the typed value at the plus sign: "ol+á" puts "ol" into the box and then clicks
        // á. The letter's index in letters() is also the index of its button.
        if (const qsizetype plus = typed.indexOf(QLatin1Char('+')); plus >= 0) {
            QLineEdit* edit = r.dictation().sEdit1;
            edit->setText(typed.left(plus));
            const int letter = int(AccentBar::letters().indexOf(typed.at(plus + 1)));
            r.dictation().accentBar->letterButtons().at(letter)->click();
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            r.type(typed);
        }
        // An empty answer is not a wrong one: no step is waiting and no mark is shown, so the
        // learner can simply go on typing.
        if (result < 0) {
            QVERIFY(!r.dictation().TXie_Timer->isActive());
            QVERIFY(r.dictation().Image2->pixmap().isNull());
            return;
        }
        QCOMPARE(int(r.dictation().TXie_Jieguo), result);
        QVERIFY(!r.dictation().TXie_DispLabel->isHidden());  // the answer is revealed
        QCOMPARE(r.dictation().Image2->pixmap().size(), QSize(38, 38));
        QCOMPARE(r.promptSounds(result ? QStringLiteral("ok.wav") : QStringLiteral("no.wav")), 1);
        // Both delays are met to the millisecond, after which the next word is up. A right word
        // has left the queue, 3 of 4 remaining; a wrong one went to the end, so 4 are left.
        r.program.clock.advance(result ? 1500 : 3500);
        QCOMPARE(r.queue().recordCount(), result ? 3 : 4);
        QCOMPARE(r.word(), QStringLiteral("obrigado"));
        QCOMPARE(r.lastPlayed(), QStringLiteral("VLRO_D0100002"));
        QVERIFY(r.dictation().sEdit1->text().isEmpty());
        QCOMPARE(r.dictation().TXie_JSLabel->text(),
                 result ? QStringLiteral("完成:1") : QStringLiteral("完成:0"));
    }

    void dictationOptionsSetWhatIsShown_data() {
        // The stored option number: 1 to 3 select the radio button of that number, and 0 selects
        // none of them while both hints are shown.
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("roman");
        QTest::addColumn<bool>("meaning");
        QTest::newRow("音标词意") << 1 << true << true;
        QTest::newRow("纯 词 意") << 2 << false << true;
        QTest::newRow("纯 听 力") << 3 << false << false;
        QTest::newRow("after a reset: none selected") << 0 << true << true;
    }
    void dictationOptionsSetWhatIsShown() {
        QFETCH(int, option);
        QFETCH(bool, roman);
        QFETCH(bool, meaning);
        Review r(QStringLiteral("Velaro第1课"), [option](SettingsFile& s) {
            s.writeInteger(kWordFX, QStringLiteral("TXie_Learn_Mode"), option);
        });
        TWordFrame02& p = *r.page;
        p.sSpeedButton3->click();
        r.program.clock.advance(200);
        // isHidden() is used because it tells whether the label itself was hidden; isVisible()
        // would also be false while the window around it is not shown.
        QCOMPARE(!r.dictation().TXie_RomanLabel->isHidden(), roman);
        QCOMPARE(!r.dictation().TXie_ChineseLabel->isHidden(), meaning);
        QRadioButton* radios[3] = {r.dictation().TXie_sRadioButton1,
                                   r.dictation().TXie_sRadioButton2,
                                   r.dictation().TXie_sRadioButton3};
        for (int i = 0; i < 3; ++i) QCOMPARE(radios[i]->isChecked(), i + 1 == option);
    }

    void dictationLastWordEndsTheRunEvenWhenWrong() {
        Review r(QStringLiteral("Velaro第4课"));
        TWordFrame02& p = *r.page;
        p.sSpeedButton3->click();
        r.program.clock.advance(200);
        r.type(QStringLiteral("pão"));
        r.program.clock.advance(1500);
        QCOMPARE(r.queue().recordCount(), 1);
        r.program.dialogs.answerNext(DialogButton::Ok);
        const int shown = r.program.dialogs.shown.size();
        // The accent is missing, so the answer is wrong. On the last word that ends the run all
        // the same: the box comes at once and the finished count reads 2.
        r.type(QStringLiteral("agua"));
        QCOMPARE(r.program.dialogs.shown.size(), shown + 1);
        QVERIFY(r.program.dialogs.shown.last().text.startsWith(QStringLiteral("Velaro第4课")));
        QCOMPARE(r.dictation().TXie_JSLabel->text(), QStringLiteral("完成:2"));
        // There is no next word to wait for, so the step timer stays off. Timer_Hint, set to 500
        // ms, is what is waiting instead.
        QVERIFY(!r.dictation().TXie_Timer->isActive());
        QCOMPARE(p.Timer_Hint->interval(), 500);
        QVERIFY(p.Timer_Hint->isActive());
        // A finished lesson leaves nothing to resume on the next visit.
        QCOMPARE(r.queue().recordCount(), 0);
        QVERIFY(!r.dictation().TXie_DispLabel->text().isEmpty());  // the answer stays on show
        // Opened before that timer has run, so the run's end must already be stored: no question
        // comes up and FinishProgress is 0.
        r.open();
        QCOMPARE(r.program.dialogs.shown.size(), shown + 1);
        QCOMPARE(
            r.program.ctx->settings().readInteger(kWordFX, QStringLiteral("FinishProgress"), -1),
            0);
    }

    // Leaving in the middle saves the queue; the next visit offers it and goes on from there.
    void recallResumesTheSameQueue_data() {
        QTest::addColumn<bool>("resume");
        QTest::newRow("yes: the saved queue") << true;
        QTest::newRow("no: a fresh load, the saved work dropped") << false;
    }
    void recallResumesTheSameQueue() {
        QFETCH(bool, resume);
        Review r(QStringLiteral("Velaro第1课"));
        // From olá, obrigado, bom dia, casa the first two clicks make obrigado, bom dia, casa,
        // olá; the third takes obrigado away. The saved queue is therefore bom dia, casa, olá,
        // which differs from a fresh load in both length and order.
        r.recall().sSpeedButton9->click();
        r.recall().sSpeedButton10->click();  // olá goes last
        r.recall().sSpeedButton8->click();   // obrigado is learned
        const QStringList left = r.queueWords();
        QCOMPARE(left.size(), 3);

        r.program.dialogs.answerNext(resume ? DialogButton::Yes : DialogButton::No);
        const int shown = r.program.dialogs.shown.size();
        r.open();
        SettingsFile& s = r.program.ctx->settings();
        QCOMPARE(r.program.dialogs.shown.size(), shown + 1);
        QCOMPARE(r.program.dialogs.shown.last().text,
                 QStringLiteral("上次有 3 个单词未学完，是否要继续学完吗？"));
        // The stored progress is cleared once the question has been answered, whichever the
        // answer, so the same work is not offered twice.
        QCOMPARE(s.readInteger(kWordFX, QStringLiteral("FinishProgress"), -1), 0);
        QCOMPARE(r.queueWords(),
                 resume ? left
                        : (QStringList{QStringLiteral("olá"), QStringLiteral("obrigado"),
                                       QStringLiteral("bom dia"), QStringLiteral("casa")}));
        QCOMPARE(r.page->queue().count(), resume ? 3 : 4);
        // The sound heard belongs to the first word of the queue in use: bom dia when resumed, olá
        // after a fresh load.
        QCOMPARE(r.lastPlayed(),
                 resume ? QStringLiteral("VLRO_D0100003") : QStringLiteral("VLRO_D0100001"));
    }

    // A run left in the middle and taken up again is still one run: the word failed before the
    // interruption keeps its one grade when it comes round again after 是.
    void resumedRunGradesNoWordTwice_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("recall") << 1;
        QTest::newRow("dictation") << 3;
    }
    void resumedRunGradesNoWordTwice() {
        QFETCH(int, mode);
        Review r(QStringLiteral("Velaro第1课"));
        if (mode == 3) {
            r.page->sSpeedButton3->click();
            r.program.clock.advance(200);
        }
        // Judges the current word in either drill and leaves the next one up. In dictation 3500 ms
        // covers both delays, the 1500 ms of a right answer and the 3500 ms of a wrong one.
        const auto judge = [&](bool right) {
            if (mode == 1) {
                if (right) {
                    r.recall().HX_DispLabelClick();
                    r.recall().HX_ChineseLabelClick();
                    r.recall().sSpeedButton8->click();
                } else {
                    r.recall().sSpeedButton9->click();
                    r.recall().sSpeedButton10->click();
                }
            } else {
                r.type(right ? r.word() : QStringLiteral("xyz"));
                r.program.clock.advance(3500);
            }
        };
        judge(false);  // olá: wrong, back at the end
        judge(true);   // obrigado: learned
        QCOMPARE(r.queueWords(), (QStringList{QStringLiteral("bom dia"), QStringLiteral("casa"),
                                              QStringLiteral("olá")}));
        r.program.dialogs.answerNext(DialogButton::Yes);
        r.open();
        QCOMPARE(r.queueWords().size(), 3);
        for (int left = 3; left > 0; --left) {
            // Just the last of the three words raises the box, so the reply is queued for that
            // one; queued earlier, it would still be waiting at the wrong moment.
            if (left == 1) r.program.dialogs.answerNext(DialogButton::Ok);
            judge(true);
        }
        // Grades are gathered by word. olá was failed before the interruption and answered right
        // after it, so a run that forgot its earlier grade would show two entries here.
        QMap<QString, QList<Grade>> grades;
        for (const ReviewRecord& g : r.program.ctx->reviews().log().readAll())
            grades[g.word] << g.grade;
        QCOMPARE(grades.value(QStringLiteral("olá")), QList<Grade>{Grade::Again});
        QCOMPARE(grades.size(), 4);
        for (const QList<Grade>& g : grades) QCOMPARE(g.size(), 1);
    }

    // The mode the page opens in, from what Config.ini holds: a stored mode the page does not
    // have opens none (the empty tab, no load, the saved work left as it is), never the nearest.
    void storedModeOpens_data() {
        QTest::addColumn<int>("finishProgress");
        QTest::addColumn<QString>("unfinished");
        // Tab 3 is the empty tab, used for a stored value that names no mode. The asked column
        // says whether the question about unfinished work must appear.
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("asked");
        QTest::newRow("nothing saved") << 0 << QStringLiteral("3") << 0 << false;
        QTest::newRow("recall") << 1 << QStringLiteral("1") << 0 << true;
        // Few pending words are not worth a question: the mode opens with a fresh load of the
        // lesson's four words.
        QTest::newRow("listen-and-choose, under five words")
            << 1 << QStringLiteral("2") << 1 << false;
        QTest::newRow("dictation") << 1 << QStringLiteral("3") << 2 << true;
        QTest::newRow("mode 0") << 1 << QStringLiteral("0") << 3 << false;
        QTest::newRow("mode 4") << 1 << QStringLiteral("4") << 3 << false;
        QTest::newRow("mode -2") << 1 << QStringLiteral("-2") << 3 << false;
        QTest::newRow("not a number: the default") << 1 << QStringLiteral("x") << 0 << true;
        // The stored mode counts while the progress is 1. With 0 or 2 the page opens in recall,
        // although the value here is 3.
        QTest::newRow("lesson learned") << 2 << QStringLiteral("3") << 0 << false;
        QTest::newRow("unknown progress") << 5 << QStringLiteral("1") << 3 << false;
    }
    void storedModeOpens() {
        QFETCH(int, finishProgress);
        QFETCH(QString, unfinished);
        QFETCH(int, tab);
        QFETCH(bool, asked);
        Review r(QStringLiteral("Velaro第1课"), [&](SettingsFile& s) {
            s.writeInteger(kWordFX, QStringLiteral("FinishProgress"), finishProgress);
            s.writeString(kWordFX, QStringLiteral("UnfinishedWZ"), unfinished);
        });
        r.program.clock.advance(1);
        QCOMPARE(r.page->activeTab(), tab);
        int questions = 0;
        // Counts the boxes by a part of their text, since other messages may have been shown
        // during the start as well.
        for (const auto& box : r.program.dialogs.shown)
            if (box.text.contains(QStringLiteral("未学完"))) ++questions;
        QCOMPARE(questions, asked ? 1 : 0);
        SettingsFile& s = r.program.ctx->settings();
        // For a value it does not know, the page must do nothing at all: no query, no sound, and
        // the two settings still exactly as they were written.
        if (tab == 3) {
            QVERIFY(!r.queue().isOpen());
            QVERIFY(r.program.player.plays.isEmpty());
            QCOMPARE(s.readInteger(kWordFX, QStringLiteral("FinishProgress"), -1), finishProgress);
            QCOMPARE(s.readString(kWordFX, QStringLiteral("UnfinishedWZ"), QString()), unfinished);
        } else {
            QCOMPARE(r.page->queue().count(), 4);
        }
    }

    // 是 takes the saved work up where it was left, 否 drops it for a fresh load; either way it
    // is offered no more. A resumed run starts as a fresh one does: its word heard, the answer
    // box of dictation focused.
    void resumeAnswerTakesUpOrDropsTheWork_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("yes");
        for (bool yes : {true, false}) {
            const char* answer = yes ? "是" : "否";
            QTest::addRow("recall, %s", answer) << 1 << yes;
            QTest::addRow("listen-and-choose, %s", answer) << 2 << yes;
            QTest::addRow("dictation, %s", answer) << 3 << yes;
        }
    }
    void resumeAnswerTakesUpOrDropsTheWork() {
        QFETCH(int, mode);
        QFETCH(bool, yes);
        Review r(QStringLiteral("Velaro第13课"), [](SettingsFile& s) {
            // Random order is what lets the two answers be told apart: a resumed queue must match
            // the saved one word for word, while a fresh load is compared without regard to order.
            s.writeInteger(kWordFX, QStringLiteral("RandomOrder"), 1);
        });
        // Focus exists in a window that is shown, and the dictation case checks which widget has
        // it.
        r.page->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(r.page->window()));
        QToolButton* buttons[] = {r.page->sSpeedButton1, r.page->sSpeedButton2,
                                  r.page->sSpeedButton3};
        // The sound of the word asked now: the current record, or listen-and-choose's question.
        const auto askedCode = [&r, mode] {
            const int row =
                mode == 2 ? r.choose().WZStrList1.first().toInt() - 1 : r.queue().recNo() - 1;
            return r.queue().fieldValue(row, r.queue().fieldIndex("SoundCode")).toString();
        };
        const auto focused = [] {
            const QWidget* f = QApplication::focusWidget();
            return f ? f->objectName() : QString();
        };
        const QString focus = mode == 3 ? QStringLiteral("sEdit1") : QString();
        int from = int(r.program.player.plays.size());
        buttons[mode - 1]->click();
        r.program.clock.advance(201);
        // The number of plays a fresh start causes is measured and not assumed; the resumed start
        // further down must cause the same number.
        const int freshPlays = int(r.program.player.plays.size()) - from;
        QVERIFY(freshPlays > 0);
        QCOMPARE(r.lastPlayed(), askedCode());
        if (!focus.isEmpty()) QCOMPARE(focused(), focus);

        if (mode == 1) {  // not known: to the end
            r.recall().sSpeedButton9->click();
            r.recall().sSpeedButton10->click();
        } else if (mode == 2) {  // answered right
            r.answer(r.choose().ZQRec);
        } else {  // wrong: to the end
            r.type(QStringLiteral("xyz"));
            r.program.clock.advance(3500);
        }
        const QStringList saved = r.queueWords();
        const QStringList pending = r.choose().WZStrList1;
        const int left = mode == 2 ? int(pending.size()) : int(saved.size());
        // A right choice leaves 14 of the 15 words pending. In recall and dictation the failed
        // word goes to the end, so 15 are left and the order has changed.
        QCOMPARE(left, mode == 2 ? 14 : 15);

        r.program.dialogs.answerNext(yes ? DialogButton::Yes : DialogButton::No);
        const int shown = int(r.program.dialogs.shown.size());
        from = int(r.program.player.plays.size());
        r.open();
        r.program.clock.advance(1);
        QCOMPARE(r.page->activeTab(), mode - 1);
        QCOMPARE(r.program.dialogs.shown.size(), shown + 1);
        QCOMPARE(r.program.dialogs.shown.last().text,
                 QStringLiteral("上次有 %1 个单词未学完，是否要继续学完吗？").arg(left));
        SettingsFile& s = r.program.ctx->settings();
        // These three are reset by either answer: the stored mode goes back to 1, and the progress
        // and the count of words left go to 0.
        QCOMPARE(s.readInteger(kWordFX, QStringLiteral("UnfinishedWZ"), -1), 1);
        QCOMPARE(s.readInteger(kWordFX, QStringLiteral("FinishProgress"), -1), 0);
        QCOMPARE(s.readInteger(kWordFX, QStringLiteral("ResidualRecordCount"), -1), 0);
        if (yes) {
            QCOMPARE(r.queueWords(), saved);
            if (mode == 2) QCOMPARE(r.choose().WZStrList1, pending);
        } else {
            // A fresh load has the same fifteen words, in an order that cannot be foretold, so
            // both sides are sorted. In listen-and-choose the word already answered is pending
            // again.
            QStringList words = r.queueWords(), sorted = saved;
            words.sort();
            sorted.sort();
            QCOMPARE(words, sorted);
            if (mode == 2) QCOMPARE(r.choose().WZStrList1.size(), 15);
        }
        QCOMPARE(int(r.program.player.plays.size()) - from, freshPlays);
        QCOMPARE(r.lastPlayed(), askedCode());
        if (!focus.isEmpty()) QCOMPARE(focused(), focus);
    }

    void chooseResumesPendingPositions() {
        Review r(QStringLiteral("Velaro第13课"));
        r.page->sSpeedButton2->click();
        r.program.clock.advance(201);
        // A position counted from 1, kept so that the learned word can be looked up after the page
        // has been opened again.
        const QString learned = r.choose().WZStrList1.first();
        r.answer(r.choose().ZQRec);
        const QStringList pending = r.choose().WZStrList1;
        QCOMPARE(pending.size(), 14);

        r.open();  // saved, destroyed and opened again: listen-and-choose with the question
        QCOMPARE(r.page->activeTab(), 1);
        QCOMPARE(r.program.dialogs.shown.last().text,
                 QStringLiteral("上次有 14 个单词未学完，是否要继续学完吗？"));
        r.program.clock.advance(1);
        QCOMPARE(r.choose().WZStrList1, pending);
        QCOMPARE(r.choose().WZStrList2, pending);  // distractors only from the pending words
        // The run's count is that of the pending words, 14, while the queue still holds the
        // learned word's row, which is read below by its old position.
        QCOMPARE(r.page->queue().count(), 14);
        QCOMPARE(r.choose().TXuan_RecCount_Label->text(), QStringLiteral("总共:14"));
        QVERIFY(!r.answers().contains(r.queue().fieldValue(learned.toInt() - 1, 4).toString()));
    }

    void chooseFewPendingAreDroppedSilently() {
        Review r(QStringLiteral("Velaro第1课"));
        r.page->sSpeedButton2->click();
        r.program.clock.advance(201);
        const int shown = r.program.dialogs.shown.size();
        r.open();
        // Four pending words are under the limit of five, so the saved work is dropped without a
        // box and the four positions found afterwards come from a fresh load.
        QCOMPARE(r.program.dialogs.shown.size(), shown);  // 4 pending: not asked
        r.program.clock.advance(1);
        QCOMPARE(r.choose().WZStrList1.size(), 4);
        QCOMPARE(
            r.program.ctx->settings().readInteger(kWordFX, QStringLiteral("FinishProgress"), -1),
            0);
    }

    void damagedPositionsFileStartsAfresh_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not numbers") << QByteArray("abc\r\n");
        // The lesson has 15 words and positions count from 1, so both 99 and 0 lie outside the
        // range.
        QTest::newRow("positions beyond the saved words") << QByteArray("99\r\n0\r\n");
        QTest::newRow("empty") << QByteArray();
    }
    void damagedPositionsFileStartsAfresh() {
        QFETCH(QByteArray, content);
        Review r(QStringLiteral("Velaro第13课"));
        r.page->sSpeedButton2->click();
        r.program.clock.advance(201);
        // Leave for the home page: the work is saved.
        r.program.main().FirstPage_SpeedButtonClick();
        QFile file(r.program.path(QStringLiteral("data/WZStrList.dat")));
        QVERIFY(file.exists());
        // The file is damaged while the page is closed. Done earlier, the save on leaving would
        // write the good positions over it; done later, the page would already have read them.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closing writes the content out before the page reads the file in the next step.
        file.close();

        r.open();
        QCOMPARE(r.page->activeTab(), 1);
        r.program.clock.advance(1);
        // The damage is reported, and the run then starts with the full lesson: fifteen words,
        // fifteen pending positions and an open question.
        QVERIFY(r.program.dialogs.shown.last().text.contains(QStringLiteral("已损坏")));
        QCOMPARE(r.page->queue().count(), 15);
        QCOMPARE(r.choose().WZStrList1.size(), 15);
        QVERIFY(r.choose().JS_kz);
    }

    void finishedLessonIsAnnounced() {
        Review r(QStringLiteral("Velaro第1课"), [](SettingsFile& s) {
            s.writeInteger(kWordFX, QStringLiteral("FinishProgress"), 2);
        });
        QCOMPARE(r.page->activeTab(), 0);
        // A finished lesson shows the finished picture on the three mode buttons, the one of the
        // current mode included.
        for (int m = 1; m <= 3; ++m) QCOMPARE(r.page->modePicture(m), 2);
        // All boxes since the start are searched, because the announcement need not be the last
        // one shown.
        bool found = false;
        for (const auto& box : r.program.dialogs.shown)
            found = found || box.text == QStringLiteral(
                                             "Velaro第1课 在单词复习中已学习完！"
                                             "可选择新内容进行学习。");
        QVERIFY(found);
    }

    // The mode buttons follow the one colour rule of both word pages: current, finished, plain.
    void modeButtonsFollowTheColourRule() {
        Review r(QStringLiteral("Velaro第1课"),
                 [](SettingsFile& s) { s.writeInteger(kWordFX, QStringLiteral("Learn_3"), 1); });
        const auto fill = [](QToolButton* b) {
            // One pixel of the 20 by 20 picture stands for its background colour; it is chosen
            // away from the edge and from the sign drawn in the middle.
            return b->icon().pixmap(20, 20).toImage().pixelColor(10, 4);  // inside, off the sign
        };
        QCOMPARE(fill(r.page->sSpeedButton1), modePictureColour(1));  // recall, current
        QCOMPARE(fill(r.page->sSpeedButton2), modePictureColour(0));
        QCOMPARE(fill(r.page->sSpeedButton3), modePictureColour(2));  // dictation, finished
    }

    void wordPartsOfTheLessons_data() {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<int>("items");
        QTest::newRow("lesson 1") << QStringLiteral("Velaro第1课") << 1;
        QTest::newRow("lesson 3") << QStringLiteral("Velaro第3课") << 4;
        QTest::newRow("lesson 12") << QStringLiteral("Velaro第12课") << 10;
        QTest::newRow("lesson 14") << QStringLiteral("Velaro第14课") << 3;
        QTest::newRow("unknown") << QStringLiteral("Velaro第21课") << 0;
    }
    void wordPartsOfTheLessons() {
        QFETCH(QString, lesson);
        QFETCH(int, items);
        const QStringList list = TWordFrame02::wordPartItems(lesson);
        QCOMPARE(list.size(), items);
        // Wherever a lesson has parts, the entry for the whole content closes the list. An unknown
        // lesson gives an empty list, which has no last item to look at.
        if (items) QCOMPARE(list.last(), QStringLiteral("全部内容"));
    }

    void partOfALessonLoadsOnlyItsWords() {
        Review r(QStringLiteral("Velaro第4课"));
        QCOMPARE(r.page->sComboBox1->count(), 3);
        QCOMPARE(r.queueWords(), (QStringList{QStringLiteral("pão"), QStringLiteral("água")}));
        // The third and last entry stands for the whole lesson, so the queue grows from the two
        // words of the first part to four.
        r.page->sComboBox1->setCurrentIndex(2);
        r.page->sComboBox1Change();
        r.program.clock.advance(200);
        QCOMPARE(r.page->queue().count(), 4);
    }
};

// The page is made of widgets, so the tests need the full application object that this macro sets
// up.
QTEST_MAIN(TestWordFrame02)
#include "tst_wordframe02.moc"
