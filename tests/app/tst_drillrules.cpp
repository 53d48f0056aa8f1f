// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of the word drills, each without a page or a widget: the typed answer shared by
// spelling and dictation (what is trimmed, how the tries on one word are judged, when its grade is
// final, how long the wait is, when the answer ends the run), recall's states and countdown on the
// manual clock, and the meaning text of every word display.
#include "AnswerSettings.h"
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
