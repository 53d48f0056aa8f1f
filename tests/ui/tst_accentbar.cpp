// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The accent bar and Alt+letter cycling on an answer box, and the marked answer.
#include "AccentBar.h"
#include "MarkedAnswer.h"
#include "Skin.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace velaro;

namespace {

// An answer box with its bar, shown and focused as on a page.
struct Answer {
    Answer() {
        auto* column = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        bar = new AccentBar(&window);
        other = new QLineEdit(&window);
        column->addWidget(edit);
        column->addWidget(bar);
        column->addWidget(other);
        bar->attach(edit);
        window.show();
        window.activateWindow();
        // QApplication::focusWidget() names a widget only while its window is active, so the focus
        // checks in the tests depend on this wait coming before setFocus().
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
    // Finds the button by position: the place of the letter in letters() is used as the index into
    // letterButtons(), so both lists must keep the same order. The lookup is in lower case whether
    // or not capitals are on, so á and Á give the same button. A letter the bar doesn't hold gives
    // nullptr.
    QToolButton* button(QChar letter) const {
        const qsizetype at = AccentBar::letters().indexOf(letter.toLower());
        return at < 0 ? nullptr : bar->letterButtons().at(at);
    }
    // Parent of the three widgets below, which it deletes when the Answer goes out of scope; the
    // pointers own nothing.
    QWidget window;
    QLineEdit* edit = nullptr;
    AccentBar* bar = nullptr;
    // A second box that can take the focus away from the first.
    QLineEdit* other = nullptr;
};

}  // namespace

// Qt Test runs the private slots as tests. A slot with the suffix _data fills the table for its
// namesake, which then runs once per row and so starts each row with a fresh Answer.
class TestAccentBar : public QObject {
    Q_OBJECT
private slots:
    void theBarHoldsTheTwelveLettersAndACapitalsToggle() {
        Answer a;
        QCOMPARE(a.bar->letterButtons().size(), 12);
        QStringList captions;
        for (QToolButton* b : a.bar->letterButtons()) captions << b->text();
        // Joining the captions checks the letters, their case and their order in one comparison.
        QCOMPARE(captions.join(QString()), QStringLiteral("áàâãçéêíóôõú"));
        a.bar->setCapitals(true);
        captions.clear();
        // The list is fetched again, so the test holds whether setCapitals() renames the buttons
        // or replaces them.
        for (QToolButton* b : a.bar->letterButtons()) captions << b->text();
        QCOMPARE(captions.join(QString()), QStringLiteral("ÁÀÂÃÇÉÊÍÓÔÕÚ"));
        for (QToolButton* b : a.bar->letterButtons()) QVERIFY(!b->accessibleName().isEmpty());
    }

    void aLetterGoesInAtTheCursorAndTheFocusStaysInTheBox_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QChar>("letter");
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursorAfter");
        // The letter is added, not swapped for the plain one: with the cursor at 2, "na|o" becomes
        // "naã|o" and the cursor moves to 3.
        QTest::newRow("middle") << "nao" << 2 << QChar(u'ã') << false << "naão" << 3;
        // The letter column only picks the button and stays in lower case; the capitals column
        // decides that "Á" is written.
        QTest::newRow("start, capital") << "gua" << 0 << QChar(u'á') << true << "Água" << 1;
        QTest::newRow("end") << "caf" << 3 << QChar(u'é') << false << "café" << 4;
        QTest::newRow("empty box") << "" << 0 << QChar(u'ç') << false << "ç" << 1;
    }
    void aLetterGoesInAtTheCursorAndTheFocusStaysInTheBox() {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QChar, letter);
        QFETCH(bool, capitals);
        Answer a;
        a.edit->setText(before);
        // Must follow setText(), which moves the cursor to the end.
        a.edit->setCursorPosition(cursor);
        a.bar->setCapitals(capitals);
        QTest::mouseClick(a.button(letter), Qt::LeftButton);
        QTEST(a.edit->text(), "after");
        QTEST(a.edit->cursorPosition(), "cursorAfter");
        QCOMPARE(QApplication::focusWidget(), a.edit);
    }

    void aSelectionIsReplacedAndFocusComesBackFromElsewhere() {
        Answer a;
        a.edit->setText(QStringLiteral("coracao"));
        a.edit->setSelection(4, 1);  // the "c" that should be "ç"
        QTest::mouseClick(a.button(u'ç'), Qt::LeftButton);
        QCOMPARE(a.edit->text(), QStringLiteral("coraçao"));
        a.other->setFocus();
        // The first click left the cursor at 5, behind "coraç". The box keeps that place while the
        // focus is elsewhere, so "ã" lands between "ç" and "a", and regaining the focus must not
        // select the text, or the letter would replace it all.
        QTest::mouseClick(a.button(u'ã'), Qt::LeftButton);
        QCOMPARE(a.edit->text(), QStringLiteral("coraçãao"));
        QCOMPARE(QApplication::focusWidget(), a.edit);
    }

    // Shift inverts the bar's case instead of forcing capitals: with capitals off it gives "É",
    // with capitals on "é".
    void shiftGivesTheOtherCase() {
        Answer a;
        QTest::mouseClick(a.button(u'é'), Qt::LeftButton, Qt::ShiftModifier);
        a.bar->setCapitals(true);
        QTest::mouseClick(a.button(u'é'), Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(a.edit->text(), QStringLiteral("Éé"));
    }

    void aReadOnlyBoxTakesNothing() {
        Answer a;
        // Read-only stops the user's editing, but QLineEdit::insert() called from code would still
        // write, so the flag needs a test of its own here.
        a.edit->setReadOnly(true);
        QTest::mouseClick(a.button(u'á'), Qt::LeftButton);
        QVERIFY(a.edit->text().isEmpty());
    }

    void altLetterCycles_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("after");
        // The table checks the type of each value against its column, so the single enum value is
        // converted to the flags type; the Alt and Shift combination below already has it.
        const auto alt = Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("a once") << "na" << int(Qt::Key_A) << 1 << alt << "ná";
        QTest::newRow("a four times") << "na" << int(Qt::Key_A) << 4 << alt << "nã";
        // The cycle for "a" is á, à, â, ã and then plain "a" again, so the fifth press is back at
        // the start.
        QTest::newRow("a round to plain") << "na" << int(Qt::Key_A) << 5 << alt << "na";
        // The case comes from the letter before the cursor, without Shift: A, Á, À.
        QTest::newRow("capital keeps its case") << "A" << int(Qt::Key_A) << 2 << alt << "À";
        QTest::newRow("e twice") << "e" << int(Qt::Key_E) << 2 << alt << "ê";
        QTest::newRow("o three times") << "o" << int(Qt::Key_O) << 3 << alt << "õ";
        QTest::newRow("c to cedilla") << "c" << int(Qt::Key_C) << 1 << alt << "ç";
        // "n" is not part of the cycle for "a", so it stays and the first accented form is
        // inserted after it.
        QTest::newRow("after another letter inserts") << "n" << int(Qt::Key_A) << 1 << alt << "ná";
        QTest::newRow("alt shift inserts a capital")
            << "" << int(Qt::Key_E) << 1 << (Qt::AltModifier | Qt::ShiftModifier) << "É";
    }
    void altLetterCycles() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, presses);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Answer a;
        a.edit->setText(typed);
        // Each press works on the letter the one before it left, as setText() put the cursor at
        // the end.
        for (int i = 0; i < presses; ++i) QTest::keyClick(a.edit, Qt::Key(key), modifiers);
        QTEST(a.edit->text(), "after");
        QCOMPARE(QApplication::focusWidget(), a.edit);
    }

    void altLetterWorksInTheMiddleOfTheWord() {
        Answer a;
        a.edit->setText(QStringLiteral("licoes"));
        a.edit->setCursorPosition(3);  // after "lic"
        QTest::keyClick(a.edit, Qt::Key_C, Qt::AltModifier);
        a.edit->setCursorPosition(4);  // after "liço"
        QTest::keyClick(a.edit, Qt::Key_O, Qt::AltModifier);
        // The three presses turn "o" into ó, ô and õ in place, so the text after the cursor stays
        // and the cursor is still at 4.
        QTest::keyClick(a.edit, Qt::Key_O, Qt::AltModifier);
        QTest::keyClick(a.edit, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(a.edit->text(), QStringLiteral("lições"));
        QCOMPARE(a.edit->cursorPosition(), 4);
    }

    void plainTypingIsUntouched() {
        Answer a;
        // "c" and "a" both have accented forms, yet without Alt they must arrive as typed.
        QTest::keyClicks(a.edit, QStringLiteral("casa"));
        QCOMPARE(a.edit->text(), QStringLiteral("casa"));
    }

    void theBarFitsTheAnswerBlock() {
        // The spelling and dictation answer blocks are about 460 px wide at 1010×700; sizes are
        // logical pixels, so a 2× screen doubles the device pixels, not the layout.
        Answer a;
        // The size hint is what the bar asks for; its actual width would depend on the layout of
        // the test window.
        QVERIFY(a.bar->sizeHint().width() <= 460);
        QVERIFY(a.bar->sizeHint().height() <= 32);
    }

    void theMarkedAnswerShowsTheSkinsColoursAndSaysWhatIsWrong() {
        Skin skin;
        MarkedAnswerLabel label(skin);
        label.showAnswer(QStringLiteral("nao"), QStringLiteral("não"));
        const QString html = label.text();
        QVERIFY(html.contains(skin.accentColor().name()));           // the accent slip
        QVERIFY(html.contains(MarkColours::rightColour().name()));   // "ã" to learn
        QVERIFY(!html.contains(MarkColours::wrongColour().name()));  // nothing wrong besides
        // What a screen reader reads for the label.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&label);
        // The interface belongs to Qt's accessibility cache, so the test doesn't delete it.
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("批改结果"));
        QCOMPARE(iface->text(QAccessible::Description),
                 QStringLiteral("第2个字母 a 应为 ã（重音）"));

        skin.setTint(1);  // the colours follow the tint
        // The answer is shown again because the colours are written into the HTML; the label was
        // built before the tint changed and must still use the skin's present accent.
        label.showAnswer(QStringLiteral("nao"), QStringLiteral("não"));
        QVERIFY(label.text().contains(skin.accentColor().name()));
    }

    void theDescriptionNamesEachFault_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("said");
        QTest::newRow("right") << "sim"
                               << "sim"
                               << "完全正确";
        QTest::newRow("case") << "Sim"
                              << "sim"
                              << "第1个字母 S 应为 s（大小写）";
        // Positions count from 1 in the right answer: the missing "a" is letter 4 of "casa", a
        // place "cas" doesn't have.
        QTest::newRow("missing") << "cas"
                                 << "casa"
                                 << "第4个字母 a 漏写了";
        // One "m" is surplus and is named without a position; the other stands where letter 3 of
        // "bon" belongs. The faults are joined by "；".
        QTest::newRow("extra and wrong") << "bomm"
                                         << "bon"
                                         << "多写了 m；第3个字母 m 应为 n";
    }
    void theDescriptionNamesEachFault() {
        QFETCH(QString, typed);
        QFETCH(QString, right);
        QTEST(describeMarks(markAnswer(typed, right)), "said");
    }

    void anAnswerAcceptedDespiteItsAccentsStillShowsThem() {
        Skin skin;
        MarkedAnswerLabel label(skin);
        label.showAnswer(QStringLiteral("licao"), QStringLiteral("lição"), true);
        QVERIFY(label.text().contains(QStringLiteral("请记住重音")));
        // There is one mark for each letter of "lição", the matching ones included, not just for
        // the two accent slips.
        QCOMPARE(label.marks().size(), 5);
        label.clearAnswer();
        QVERIFY(label.text().isEmpty());
    }
};

// Creates the QApplication that the widgets need. The .moc file is included below because the
// Q_OBJECT class is declared in this .cpp file and not in a header.
QTEST_MAIN(TestAccentBar)
#include "tst_accentbar.moc"
