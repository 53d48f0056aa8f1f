// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of the word drills, each without a page or a widget: the typed answer shared by
// spelling and dictation (what is trimmed, how the tries on one word are judged, when its grade is
// final, how long the wait is, when the answer ends the run) and the meaning text of every word
// display.
#include "AnswerSettings.h"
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
