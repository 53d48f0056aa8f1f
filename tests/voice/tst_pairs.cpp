// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The listening training: the rules of a round on the manual clock (the step after an answer,
// the score, the missed items, the grade, the test set and its separation from training, the
// saved state), and the page on a small course of minimal pairs with the fake audio engine
// (keys, replay, feedback, the round's end, the review log, the test results, resuming).
#include "ContentKeys.h"
#include "DueReview.h"
#include "ManualClock.h"
#include "PairRound.h"
#include "ReviewStore.h"
#include "SettingsFile.h"
#include "SoundCodes.h"
#include "SqlConnection.h"
#include "TMainForm.h"
#include "TPairFrame.h"
#include "TestProgram.h"
#include "VoicePages.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <random>

using namespace velaro;

namespace {

constexpr int kPairs = 5;
constexpr int kVoices = 6;

// Items 0..n-1 of pair 1, word by word, voice 0: the right answer of item i is i % 2.
QList<PairItem> alternating(int n) {
    QList<PairItem> items;
    for (int i = 0; i < n; ++i) items << PairItem{1 + i / 2 % kPairs, i % 2, i % kVoices};
    return items;
}

// Two contrasts of kPairs pairs each in kVoices voices, written into the fixture's voice
// database; every sound's bytes are "SND:" + its code.
void writePairs(const QString& voiceDb) {
    auto db = SqlConnection::openFile(voiceDb, ContentKeys::builtIn().password,
                                      SqlConnection::Mode::ReadWrite);
    db->exec(QStringLiteral(
        "DELETE FROM PairContrast; DELETE FROM MinimalPair; DELETE FROM PairVoice; "
        "DELETE FROM PairSound;"
        "INSERT INTO PairContrast VALUES ('P01', 1, 'p / b', '/p/ – /b/', 'line one\nline two', "
        "'第3课 pai');"
        "INSERT INTO PairContrast VALUES ('P04', 4, 'é / ê', '/ɛ/ – /e/', 'note', '第6课 café');"));
    for (int v = 1; v <= kVoices; ++v)
        db->exec(QStringLiteral("INSERT INTO PairVoice VALUES (%1, '声音%1');").arg(v));
    for (const auto& [code, number] : {std::pair{"P01", 1}, std::pair{"P04", 4}}) {
        for (int p = 1; p <= kPairs; ++p) {
            db->exec(QStringLiteral("INSERT INTO MinimalPair VALUES ('%1', %2, 'pa%2', 'ˈpa%2', "
                                    "'词甲%2', 'ba%2', 'ˈba%2', '词乙%2');")
                         .arg(QLatin1String(code))
                         .arg(p));
            for (int side = 0; side < 2; ++side)
                for (int v = 0; v < kVoices; ++v) {
                    const QString sound = pairSoundCode(number, p, side, v);
                    db->exec(QStringLiteral("INSERT INTO PairSound VALUES ('%1', 'SND:%1');")
                                 .arg(sound));
                }
        }
    }
}

struct Program {
    Program() {
        p.copyData(test::fixtureDataDir());
        writePairs(p.path(QStringLiteral("data/VoiceDB.dic")));
        registerVoicePages(p.pages, p.windows);
        p.start();
        open();
    }
    void open() {
        page = qobject_cast<TPairFrame*>(p.openPage(QStringLiteral("TPairFrame")));
        QVERIFY(page);
    }
    void press(Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != page->window()) target = page;
        QTest::keyClick(target, key);
    }
    QString lastPlayed() const {
        return p.player.plays.isEmpty() ? QString() : p.player.plays.last().soundCode;
    }
    // The code the page plays for the current item's word `side`.
    QString codeOf(int side) const { return page->soundCodeOf(*page->round()->current(), side); }
    test::TestProgram p;
    TPairFrame* page = nullptr;
};

}  // namespace

class PairsTest : public QObject {
    Q_OBJECT
private slots:
    void roundStepsOnTheClock();
    void gradeFromAccuracy_data();
    void gradeFromAccuracy();
    void testSetIsFixedAndKeptApartFromTraining_data();
    void testSetIsFixedAndKeptApartFromTraining();
    void savedRoundComesBack_data();
    void savedRoundComesBack();
    void pageRoundWithKeysReplayAndFeedback();
    void pageTestRoundGivesNoFeedbackAndStaysOutOfTheMemoryModel();
    void unfinishedRoundIsOffered();
    void weakContrastComesBackInTheDueCount();
    void afterARoundTheNextOneStarts();
};

void PairsTest::roundStepsOnTheClock() {
    ManualClock clock(1000);
    PairRound round(clock);
    QSignalSpy shown(&round, &PairRound::itemShown);
    QSignalSpy judged(&round, &PairRound::itemJudged);
    QSignalSpy finished(&round, &PairRound::finished);
    round.start(PairRound::Kind::Training, alternating(PairRound::kItems));
    QCOMPARE(shown.size(), 1);

    // A right answer moves on by itself after the pause, not before; a second answer to the
    // same item counts for nothing.
    QVERIFY(round.answer(0));
    QVERIFY(!round.answer(1));
    QCOMPARE(judged.size(), 1);
    clock.advance(PairRound::kRightPauseMs - 1);
    QCOMPARE(round.position(), 0);
    clock.advance(1);
    QCOMPARE(round.position(), 1);
    QCOMPARE(shown.size(), 2);

    // A wrong answer waits for the learner however long he listens.
    QVERIFY(!round.answer(0));
    clock.advance(60000);
    QCOMPARE(round.position(), 1);
    round.next();
    QCOMPARE(round.position(), 2);
    // Moving on without an answer is not possible.
    round.next();
    QCOMPARE(round.position(), 2);

    // The rest: wrong on items 5 and 12, right otherwise.
    for (int i = 2; i < PairRound::kItems; ++i) {
        const int right = i % 2;
        const bool wrong = i == 5 || i == 12;
        round.answer(wrong ? 1 - right : right);
        if (wrong)
            round.next();
        else
            clock.advance(PairRound::kRightPauseMs);
    }
    QCOMPARE(finished.size(), 1);
    QVERIFY(round.isFinished());
    QVERIFY(!round.isRunning());
    QCOMPARE(round.rightCount(), PairRound::kItems - 3);
    QCOMPARE(round.missed(), (QList<int>{1, 5, 12}));
}

void PairsTest::gradeFromAccuracy_data() {
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("grade");
    QTest::newRow("all right") << 20 << 20 << int(Grade::Good);
    QTest::newRow("95 %") << 19 << 20 << int(Grade::Good);
    QTest::newRow("90 % is not above 90 %") << 18 << 20 << int(Grade::Hard);
    QTest::newRow("80 %") << 16 << 20 << int(Grade::Hard);
    QTest::newRow("70 % is not below 70 %") << 14 << 20 << int(Grade::Hard);
    QTest::newRow("65 %") << 13 << 20 << int(Grade::Again);
    QTest::newRow("none right") << 0 << 20 << int(Grade::Again);
    QTest::newRow("a short round, 10 of 11 (90.9 %)") << 10 << 11 << int(Grade::Good);
    QTest::newRow("nothing asked") << 0 << 0 << int(Grade::Again);
}

void PairsTest::gradeFromAccuracy() {
    QFETCH(int, right);
    QFETCH(int, total);
    QFETCH(int, grade);
    QCOMPARE(int(PairRound::gradeFor(right, total)), grade);
}

void PairsTest::testSetIsFixedAndKeptApartFromTraining_data() {
    QTest::addColumn<int>("contrast");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<int>("voices");
    QTest::newRow("a course contrast") << 4 << 12 << 6;
    QTest::newRow("the smallest that fills both") << 1 << 4 << 5;
    QTest::newRow("many pairs") << 13 << 14 << 6;
}

void PairsTest::testSetIsFixedAndKeptApartFromTraining() {
    QFETCH(int, contrast);
    QFETCH(int, pairs);
    QFETCH(int, voices);
    const QList<PairItem> test = PairRound::testSet(contrast, pairs, voices);
    QCOMPARE(test.size(), PairRound::kItems);
    QCOMPARE(PairRound::testSet(contrast, pairs, voices), test);
    QVERIFY(PairRound::testSet(contrast + 1, pairs, voices) != test);
    int firsts = 0;
    QSet<int> pairsAsked;
    for (int i = 0; i < test.size(); ++i) {
        QVERIFY(test.indexOf(test[i]) == i);  // no item twice
        QVERIFY(test[i].pair >= 1 && test[i].pair <= pairs);
        QVERIFY(test[i].voice >= 0 && test[i].voice < voices);
        firsts += test[i].side == 0;
        pairsAsked << test[i].pair;
    }
    QCOMPARE(firsts, PairRound::kItems / 2);
    QCOMPARE(int(pairsAsked.size()), std::min(pairs, PairRound::kItems));

    // Training rounds, whatever the draw, never ask an item of the test set.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 rng(seed);
        const QList<PairItem> training = PairRound::trainingSet(
            contrast, pairs, voices, [&](int bound) { return int(rng() % unsigned(bound)); });
        QCOMPARE(training.size(), PairRound::kItems);
        for (int i = 0; i < training.size(); ++i) {
            QVERIFY2(!test.contains(training[i]), qPrintable(QString::number(i)));
            QCOMPARE(training.indexOf(training[i]), i);
            // With more items to draw from than a round takes, no pair comes twice in a row.
            if (i > 0 && pairs * 2 * voices > 2 * PairRound::kItems)
                QVERIFY(training[i].pair != training[i - 1].pair);
        }
    }
}

void PairsTest::savedRoundComesBack_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("training") << "T|1.0.3:1,2.1.0:-1" << true;
    QTest::newRow("test") << "C|4.1.5:0" << true;
    QTest::newRow("unknown kind") << "X|1.0.3:1" << false;
    QTest::newRow("side out of range") << "T|1.2.3:1" << false;
    QTest::newRow("answer out of range") << "T|1.0.3:2" << false;
    QTest::newRow("pair 0") << "T|0.0.3:1" << false;
    QTest::newRow("not numbers") << "T|a.b.c:d" << false;
    QTest::newRow("no items") << "T|" << false;
    QTest::newRow("empty") << "" << false;
}

void PairsTest::savedRoundComesBack() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    PairRound::Kind kind;
    QList<PairItem> items;
    QList<int> answers;
    QCOMPARE(PairRound::restore(text, &kind, &items, &answers), valid);
    if (!valid) return;
    ManualClock clock;
    PairRound round(clock);
    round.start(kind, items, answers);
    QCOMPARE(round.saved(), text);
}

void PairsTest::pageRoundWithKeysReplayAndFeedback() {
    Program f;
    TPairFrame* page = f.page;
    QCOMPARE(page->ContrastList->topLevelItemCount(), 2);
    QCOMPARE(page->ContrastList->topLevelItem(0)->text(0), QStringLiteral("p / b"));
    QCOMPARE(page->ContrastList->topLevelItem(0)->text(2), QStringLiteral("新"));

    page->TrainButton->click();
    QVERIFY(page->round()->isRunning());
    QCOMPARE(page->Stack->currentIndex(), 1);
    const PairItem first = *page->round()->current();
    QCOMPARE(f.lastPlayed(), f.codeOf(first.side));
    QVERIFY(page->AnswerButton1->text().contains(QStringLiteral("词甲%1").arg(first.pair)));
    QVERIFY(page->AnswerButton2->text().contains(QStringLiteral("ˈba%1").arg(first.pair)));

    // Space plays the same word in the same voice again.
    const int plays = int(f.p.player.plays.size());
    f.press(Qt::Key_Space);
    QCOMPARE(int(f.p.player.plays.size()), plays + 1);
    QCOMPARE(f.lastPlayed(), f.codeOf(first.side));

    // The wrong key: shown at once, both words to hear in the voice of the item; → moves on.
    f.press(first.side == 0 ? Qt::Key_2 : Qt::Key_1);
    QVERIFY(page->FeedbackLabel->text().contains(QStringLiteral("听错了")));
    QVERIFY(page->HearButton1->isVisible());
    page->HearButton1->click();
    QCOMPARE(f.lastPlayed(), pairSoundCode(1, first.pair, 0, first.voice));
    page->HearButton2->click();
    QCOMPARE(f.lastPlayed(), pairSoundCode(1, first.pair, 1, first.voice));
    f.p.clock.advance(PairRound::kRightPauseMs * 5);
    QCOMPARE(page->round()->position(), 0);
    f.press(Qt::Key_Right);
    QCOMPARE(page->round()->position(), 1);

    // The rest right, by key, each followed by the next item's sound.
    while (page->round()->isRunning()) {
        const PairItem item = *page->round()->current();
        QCOMPARE(f.lastPlayed(), f.codeOf(item.side));
        f.press(item.side == 0 ? Qt::Key_1 : Qt::Key_2);
        QVERIFY(page->FeedbackLabel->text().contains(QStringLiteral("正确")));
        f.p.clock.advance(PairRound::kRightPauseMs);
    }
    QCOMPARE(page->Stack->currentIndex(), 2);
    QVERIFY(page->ScoreLabel->text().contains(QStringLiteral("19 / 20")));
    QCOMPARE(page->MissedList->topLevelItemCount(), 1);
    // Both words of the missed pair, side by side, in the voice it was asked in.
    page->MissedList->setCurrentItem(page->MissedList->topLevelItem(0));
    page->MissedListClick(1);
    QCOMPARE(f.lastPlayed(), pairSoundCode(1, first.pair, 1, first.voice));
    page->MissedListClick(0);
    QCOMPARE(f.lastPlayed(), pairSoundCode(1, first.pair, 0, first.voice));

    // 95 % is a Good for the contrast in the memory model; the list shows the accuracy.
    const Card* card = f.p.ctx->reviews().cards().find(WordKey{0, TPairFrame::reviewItem("P01")});
    QVERIFY(card);
    QCOMPARE(card->reps, 1);
    QCOMPARE(test::loggedDrills(*f.p.ctx), QStringList{QStringLiteral("pairs")});
    QCOMPARE(page->ContrastList->topLevelItem(0)->text(1), QStringLiteral("95%"));
}

void PairsTest::pageTestRoundGivesNoFeedbackAndStaysOutOfTheMemoryModel() {
    Program f;
    TPairFrame* page = f.page;
    page->ContrastList->setCurrentItem(page->ContrastList->topLevelItem(1));
    page->TestButton->click();
    QList<PairItem> asked;
    int right = 0;
    while (page->round()->isRunning()) {
        const PairItem item = *page->round()->current();
        asked << item;
        const bool answerRight = asked.size() % 4 != 0;  // every fourth wrong
        right += answerRight;
        f.press((item.side == 0) == answerRight ? Qt::Key_1 : Qt::Key_2);
        QVERIFY(!page->HearButton1->isVisible());
        QVERIFY(!page->FeedbackLabel->text().contains(QStringLiteral("正确")));
        QVERIFY(!page->FeedbackLabel->text().contains(QStringLiteral("听错了")));
        // Without feedback there is nothing to wait for.
        f.p.clock.advance(PairRound::kTestPauseMs);
    }
    QCOMPARE(asked, PairRound::testSet(4, kPairs, kVoices));
    QCOMPARE(right, 15);
    // Kept apart: the result is in the test history, the memory model has no review of it.
    QVERIFY(!f.p.ctx->reviews().cards().find(WordKey{0, TPairFrame::reviewItem("P04")}));
    QVERIFY(f.p.ctx->settings()
                .readString(QStringLiteral("Pairs"), QStringLiteral("Tests_P04"), QString())
                .endsWith(QStringLiteral(":15")));
    page->BackButton->click();
    QVERIFY(page->ContrastInfo->text().contains(QStringLiteral("15/20")));
}

void PairsTest::unfinishedRoundIsOffered() {
    Program f;
    f.page->TrainButton->click();
    const QList<PairItem> items = f.page->round()->items();
    for (int i = 0; i < 3; ++i) {
        f.page->answerClick(f.page->round()->current()->side);
        f.p.clock.advance(PairRound::kRightPauseMs);
    }
    // Another page replaces it; coming back, the learner is asked and goes on at item 4.
    f.p.openPage(QStringLiteral("TVoiceFrame3"));
    f.p.dialogs.answerNext(DialogButton::Yes);
    f.open();
    QVERIFY(f.p.dialogs.shown.last().text.contains(QStringLiteral("还有 17 题未做完")));
    QVERIFY(f.page->round()->isRunning());
    QCOMPARE(f.page->round()->items(), items);
    QCOMPARE(f.page->round()->position(), 3);
    QCOMPARE(f.page->round()->rightCount(), 3);

    // Ended by the learner, nothing is graded and nothing is offered again.
    f.page->QuitButton->click();
    QVERIFY(!f.page->round()->isRunning());
    QCOMPARE(f.page->Stack->currentIndex(), 0);
    QVERIFY(!f.p.ctx->reviews().cards().find(WordKey{0, TPairFrame::reviewItem("P01")}));
    const int shownBefore = int(f.p.dialogs.shown.size());
    f.p.openPage(QStringLiteral("TVoiceFrame3"));
    f.open();
    QCOMPARE(int(f.p.dialogs.shown.size()), shownBefore);
    f.page->TrainButton->click();
    f.page->answerClick(f.page->round()->current()->side);

    // Declined, the round is gone for good.
    f.p.openPage(QStringLiteral("TVoiceFrame3"));
    f.p.dialogs.answerNext(DialogButton::No);
    f.open();
    QVERIFY(!f.page->round()->isRunning());
    const int asked = int(f.p.dialogs.shown.size());
    QCOMPARE(asked, shownBefore + 1);
    f.p.openPage(QStringLiteral("TVoiceFrame3"));
    f.open();
    QCOMPARE(int(f.p.dialogs.shown.size()), asked);
}

void PairsTest::weakContrastComesBackInTheDueCount() {
    Program f;
    f.page->ContrastList->setCurrentItem(f.page->ContrastList->topLevelItem(1));
    f.page->TrainButton->click();
    // 12 of 20 right: below 70 %, an Again, due again today.
    for (int i = 0; f.page->round()->isRunning(); ++i) {
        const int right = f.page->round()->current()->side;
        f.page->answerClick(i < 12 ? right : 1 - right);
        if (i < 12)
            f.p.clock.advance(PairRound::kRightPauseMs);
        else
            f.page->NextButton->click();
    }
    QVERIFY(f.page->ScoreLabel->text().contains(QStringLiteral("12 / 20")));
    QCOMPARE(f.page->ContrastList->topLevelItem(0)->text(2), QStringLiteral("新"));
    QVERIFY(f.page->ContrastList->topLevelItem(1)->text(2) != QStringLiteral("新"));
    // Tomorrow it is due: in the page's list and in the home page's count.
    const qint64 now = f.p.ctx->wallClock();
    f.p.ctx->wallClock = [now] { return now + 86400; };
    QCOMPARE(dueContrastCount(*f.p.ctx, f.p.ctx->wallClock()), 1);
    f.p.openPage(QStringLiteral("TVoiceFrame3"));
    f.open();
    QCOMPARE(f.page->ContrastList->topLevelItem(1)->text(2), QStringLiteral("待复习"));
    QCOMPARE(f.page->ContrastList->topLevelItem(0)->text(2), QStringLiteral("新"));
    f.p.main().FirstPage_SpeedButtonClick();
    QVERIFY(f.p.main().MainPan->DueCountLabel->isVisibleTo(&f.p.main()));
    QVERIFY(f.p.main().MainPan->DueCountLabel->toolTip().contains(QStringLiteral("1 组辨音练习")));
}

void PairsTest::afterARoundTheNextOneStarts() {
    Program f;
    f.page->ContrastList->setCurrentItem(f.page->ContrastList->topLevelItem(1));
    const auto finish = [&] {
        while (f.page->round()->isRunning()) {
            f.page->answerClick(f.page->round()->current()->side);
            f.p.clock.advance(PairRound::kTestPauseMs + PairRound::kRightPauseMs);
        }
    };
    f.page->TrainButton->click();
    finish();
    // 再练一轮: the same contrast again.
    f.page->AgainButton->click();
    QVERIFY(f.page->round()->isRunning());
    QCOMPARE(f.page->round()->kind(), PairRound::Kind::Training);
    QCOMPARE(f.lastPlayed().left(8), QStringLiteral("VLRO_P04"));
    finish();
    // 返回列表, then the test of the contrast chosen there.
    f.page->BackButton->click();
    QCOMPARE(f.page->Stack->currentIndex(), 0);
    f.page->ContrastList->setCurrentItem(f.page->ContrastList->topLevelItem(0));
    f.page->TestButton->click();
    QVERIFY(f.page->round()->isRunning());
    QCOMPARE(f.page->round()->kind(), PairRound::Kind::Test);
    QCOMPARE(f.lastPlayed().left(8), QStringLiteral("VLRO_P01"));
}

QTEST_MAIN(PairsTest)
#include "tst_pairs.moc"
