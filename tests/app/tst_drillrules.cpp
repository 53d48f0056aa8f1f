// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of the word drills, each without a page or a widget: the typed answer shared by
// spelling and dictation (what is trimmed, how the tries on one word are judged, when its grade is
// final, how long the wait is, when the answer ends the run), recall's states and countdown on the
// manual clock, listen-and-choose's answers and bookings with scripted draws, and the meaning text
// of every word display.
#include "AnswerSettings.h"
#include "ChoiceAnswers.h"
#include "ChoiceRound.h"
#include "ManualClock.h"
#include "RecallDrill.h"
#include "SettingsFile.h"
#include "TypedAnswerDrill.h"
#include "WordQueue.h"

#include <QTemporaryDir>
#include <QTest>

using namespace velaro;

class TestDrillRules : public QObject {
    Q_OBJECT
private slots:
    void trimmingCutsBlanksAndControlsOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("judged");
        QTest::newRow("spaces and tab") << " \tolá  "
                                        << "olá";
        QTest::newRow("control characters") << QStringLiteral("\x01olá\x1f") << "olá";
        QTest::newRow("ideographic space") << QStringLiteral("\u3000olá\u3000") << "olá";
        QTest::newRow("inner space kept") << " bom  dia "
                                          << "bom  dia";
        QTest::newRow("only blanks") << " \t "
                                     << "";
    }
    void trimmingCutsBlanksAndControlsOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, judged);
        QCOMPARE(TypedAnswerDrill::trimmedAnswer(typed), judged);
    }

    // Recall's countdown: 15 down to 0, the time up one second after 0, a hold that keeps the
    // seconds left; the ways out of a question.
    void recallCountdown_data() {
        QTest::addColumn<QList<int>>("script");  // advance ms, or -1 hold, -2 resume
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<bool>("timeUp");
        QTest::newRow("at once") << QList<int>{} << 15 << false;
        QTest::newRow("after 14.9 s") << QList<int>{14900} << 1 << false;
        QTest::newRow("at 15 s: 0") << QList<int>{15000} << 0 << false;
        QTest::newRow("at 16 s: time up") << QList<int>{16000} << 0 << true;
        QTest::newRow("a late tick still ends it") << QList<int>{40000} << 0 << true;
        QTest::newRow("held for a minute at 10 left")
            << QList<int>{5000, -1, 60000, -2} << 10 << false;
        QTest::newRow("held, then the rest runs out")
            << QList<int>{5000, -1, 60000, -2, 11000} << 0 << true;
        QTest::newRow("no time up while held") << QList<int>{5000, -1, 30000} << 10 << false;
    }
    void recallCountdown() {
        QFETCH(QList<int>, script);
        QFETCH(int, secondsLeft);
        QFETCH(bool, timeUp);
        ManualClock clock;
        RecallDrill drill(clock);
        drill.ask();
        for (int step : script) {
            if (step == -1)
                drill.hold();
            else if (step == -2)
                drill.resume();
            else
                clock.advance(step);
        }
        QCOMPARE(drill.timeUp(), timeUp);
        if (!timeUp) {
            QCOMPARE(drill.secondsLeft(), secondsLeft);
            QCOMPARE(drill.prompt(),
                     QStringLiteral(" 您是否记得这个单词？判断时间(秒)：%1").arg(secondsLeft));
        }
        QCOMPARE(drill.state(),
                 timeUp ? RecallDrill::State::Repeating : RecallDrill::State::Asking);
    }

    void recallStates() {
        ManualClock clock;
        RecallDrill drill(clock);
        drill.ask();
        drill.remembered();
        QCOMPARE(drill.state(), RecallDrill::State::Checking);
        QCOMPARE(drill.prompt(), QStringLiteral(" 您确认正确记住了吗？"));
        clock.advance(60000);
        QVERIFY(!drill.timeUp());  // no countdown while checking
        drill.notRemembered();
        QCOMPARE(drill.prompt(), QStringLiteral(" 请大声朗读三遍，并认真记忆！"));
        QCOMPARE(RecallDrill::outcome(true), AnswerOutcome::Known);
        QCOMPARE(RecallDrill::outcome(false), AnswerOutcome::Forgotten);
        drill.ask();
        QCOMPARE(drill.state(), RecallDrill::State::Asking);
        QCOMPARE(drill.secondsLeft(), 15);
    }

    // The right answer lands at the drawn place, the one there going to A; a click is booked once.
    void chooseLaysOutAndBooks_data() {
        QTest::addColumn<int>("draw");  // the place drawn for the right answer
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("A") << 0 << QStringList{"r", "d1", "d2", "d3"};
        QTest::newRow("B") << 1 << QStringList{"d1", "r", "d2", "d3"};
        QTest::newRow("C") << 2 << QStringList{"d2", "d1", "r", "d3"};
        QTest::newRow("D") << 3 << QStringList{"d3", "d1", "d2", "r"};
    }
    void chooseLaysOutAndBooks() {
        QFETCH(int, draw);
        QFETCH(QStringList, shown);
        ChoiceRound round;
        round.start({"1", "2", "3"});
        QCOMPARE(round.question(), 1);
        QCOMPARE(round.layOut("r", {"d1", "d2", "d3"}, [draw](int) { return draw; }), shown);
        QCOMPARE(round.ZQRec, draw);
        const auto wrong = round.answer((draw + 1) % 4);
        QVERIFY(wrong && !wrong->right && !wrong->endOfRun);
        QCOMPARE(wrong->nextInMs, 2500);
        QVERIFY(!round.answer(draw));  // clicks between an answer and the next question: nothing
        QCOMPARE(round.WZStrList1, (QStringList{"2", "3", "1"}));  // the wrong one goes last
        QCOMPARE(round.done(), 0);
        QCOMPARE(round.CWjs, 1);
    }

    // Right answers empty the pending list; the last one ends the run.
    void chooseRunEndsWhenAllAreRight() {
        ChoiceRound round;
        round.start({"4", "7"});
        for (int k = 0; k < 2; ++k) {
            round.layOut("r", {"x"}, [](int) { return 1; });
            QCOMPARE(round.places(), 2);
            QVERIFY(!round.answer(2));  // no answer at an empty place
            const auto b = round.answer(1);
            QVERIFY(b && b->right);
            QCOMPARE(b->endOfRun, k == 1);
            QCOMPARE(b->nextInMs, k == 1 ? 1000 : 1500);
        }
        QVERIFY(round.finished());
        QCOMPARE(round.done(), 2);
        QCOMPARE(round.ZQjs, 2);
        // The distractor pool leaves the question out; a draw takes its entry out of the pool.
        round.start({"4", "7", "9"});
        QStringList pool = round.RemoveZQ_WZ(round.WZStrList2, 7);
        QCOMPARE(pool, (QStringList{"4", "9"}));
        QCOMPARE(round.GetCW_RecLoc(pool, [](int) { return 1; }), 9);
        QCOMPARE(pool, QStringList{"4"});
    }

    // Other answers from the course: distinct texts, the right word's part of speech first.
    void courseAnswersPreferThePartOfSpeech() {
        const ChoiceAnswers course({{"gato", "n.m.", "[n.m.] 猫"},
                                    {"carro", "n.m.", "[n.m.] 汽车"},
                                    {"automóvel", "n.m.", "[n.m.] 汽车"},
                                    {"casa", "n.f.", "[n.f.] 房子"},
                                    {"comer", "v.", "[v.] 吃"},
                                    {"beber", "v.", "[v.] 喝"}});
        const ChoiceAnswers::Word cao{"cão", "n.m.", "[n.m.] 狗"};
        const auto first = [](int) { return 0; };
        // Only two distinct n.m. meanings: they come first, then the rest.
        QCOMPARE(course.others(cao, false, 3, first),
                 (QStringList{"[n.m.] 猫", "[n.m.] 汽车", "[n.f.] 房子"}));
        QCOMPARE(course.others(cao, true, 3, first), (QStringList{"gato", "carro", "automóvel"}));
        // The right text itself is never offered again.
        const ChoiceAnswers::Word gato{"gato", "n.m.", "[n.m.] 猫"};
        QVERIFY(!course.others(gato, true, 5, first).contains("gato"));
    }

    // One rule for the meaning on every word display.
    void meaningText_data() {
        QTest::addColumn<QString>("ciXing");
        QTest::addColumn<bool>("ciXingNull");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with a part of speech") << "n.f." << false << "[n.f.] 房子";
        QTest::newRow("NULL") << QString() << true << "房子";
        QTest::newRow("empty") << "" << false << "房子";
    }
    void meaningText() {
        QFETCH(QString, ciXing);
        QFETCH(bool, ciXingNull);
        QFETCH(QString, shown);
        QCOMPARE(WordQueue::meaningText(ciXing, ciXingNull, QStringLiteral("房子")), shown);
    }

    // The tries on one word, in order; the last one's judgement.
    void triesOnOneWord_data() {
        QTest::addColumn<QStringList>("tries");
        QTest::addColumn<int>("wordsLeft");
        QTest::addColumn<bool>("ignoreAccents");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("final");
        QTest::addColumn<int>("waitMs");
        using O = AnswerOutcome;
        QTest::newRow("right at once")
            << QStringList{"olá"} << 4 << false << true << int(O::RightFirstTry) << true << 1500;
        QTest::newRow("wrong: may still be corrected")
            << QStringList{"ola"} << 4 << false << false << int(O::Wrong) << false << 3500;
        QTest::newRow("corrected in time") << QStringList{"ola", "olá"} << 4 << false << true
                                           << int(O::RightAfterWrong) << true << 1500;
        QTest::newRow("wrong twice")
            << QStringList{"ola", "oka"} << 4 << false << false << int(O::Wrong) << false << 3500;
        QTest::newRow("empty tries do not count") << QStringList{"  ", "olá"} << 4 << false << true
                                                  << int(O::RightFirstTry) << true << 1500;
        QTest::newRow("accents forgiven")
            << QStringList{"ola"} << 4 << true << true << int(O::RightFirstTry) << true << 1500;
        QTest::newRow("last word, wrong: final, ends the run")
            << QStringList{"ola"} << 1 << false << false << int(O::Wrong) << true << 3500;
    }
    void triesOnOneWord() {
        QFETCH(QStringList, tries);
        QFETCH(int, wordsLeft);
        QFETCH(bool, ignoreAccents);
        QFETCH(bool, right);
        QFETCH(int, outcome);
        QFETCH(bool, final);
        QFETCH(int, waitMs);
        QTemporaryDir dir;
        SettingsFile settings(dir.filePath(QStringLiteral("Config.ini")));
        writeIgnoreAccents(settings, ignoreAccents);
        TypedAnswerDrill drill;
        drill.startWord();
        std::optional<TypedAnswerDrill::Judgement> last;
        for (const QString& t : tries)
            if (auto j = drill.judge(settings, t, QStringLiteral("olá"), wordsLeft)) last = j;
        QVERIFY(last);
        QCOMPARE(last->right, right);
        QCOMPARE(int(last->outcome), outcome);
        QCOMPARE(last->final, final);
        QCOMPARE(last->endsRun, wordsLeft < 2);
        QCOMPARE(last->waitMs, waitMs);
        QCOMPARE(last->accentsForgiven, ignoreAccents && right);
        // A new word starts with no try behind it.
        drill.startWord();
        QVERIFY(!drill.judged());
        QCOMPARE(
            int(drill.judge(settings, QStringLiteral("olá"), QStringLiteral("olá"), 4)->outcome),
            int(AnswerOutcome::RightFirstTry));
    }
};

QTEST_MAIN(TestDrillRules)
#include "tst_drillrules.moc"
