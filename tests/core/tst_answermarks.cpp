// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The character-level judgement of a typed answer: which places differ and how.
#include "AnswerMarks.h"

#include <QtTest>

using namespace velaro;

// Checks three functions over typed and right answers: markAnswer, which pairs the two texts place
// by place, accentsOnlyDiffer and judgeAnswer. QTest runs a slot once for every row of the slot
// with the same name plus _data, and QFETCH reads the columns by name, so name and type there must
// match the addColumn call. For the marks, code() turns the list into a short string, so that a
// table row can state the whole expected result and a failure prints legibly. The slots share no
// state.
Q_DECLARE_METATYPE(velaro::AnswerVerdict)

namespace {

// One letter per place: = same, a accent only, A accent and case, c case only, x wrong,
// - missing, + extra.
QString code(const QList<MarkedChar>& marks) {
    // The string gets one letter per mark, so its length is also the number of places. A mark
    // value without a case here would add nothing and show up as a string that is too short.
    QString s;
    for (const auto& m : marks) {
        switch (m.mark) {
            case CharMark::Same:
                s += u'=';
                break;
            case CharMark::AccentOnly:
                // A place marked AccentOnly may differ in case as well; caseDiffers carries that
                // second fact, and the capital letter keeps it visible in the result.
                s += m.caseDiffers ? u'A' : u'a';
                break;
            case CharMark::CaseOnly:
                s += u'c';
                break;
            case CharMark::Wrong:
                s += u'x';
                break;
            case CharMark::Missing:
                s += u'-';
                break;
            case CharMark::Extra:
                s += u'+';
                break;
        }
    }
    return s;
}

}  // namespace

class TestAnswerMarks : public QObject {
    Q_OBJECT
private slots:
    void marks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("expected");
        QTest::newRow("same") << "obrigado"
                              << "obrigado"
                              << "========";
        QTest::newRow("accent missing") << "nao"
                                        << "não"
                                        << "=a=";
        QTest::newRow("accent missing twice") << "licoes"
                                              << "lições"
                                              << "==aa==";
        QTest::newRow("wrong accent") << "café"
                                      << "cafè"
                                      << "===a";
        // Three kinds of result in one word: C against c differs in case, c against ç and a
        // against ã in accent, and the remaining four places are equal.
        QTest::newRow("cedilla missing, capital") << "Coracao"
                                                  << "coração"
                                                  << "c===aa=";
        QTest::newRow("case only") << "Lisboa"
                                   << "lisboa"
                                   << "c=====";
        // A against á differs in both ways and gives A; the other three letters differ in case and
        // give c.
        QTest::newRow("accent and case together") << "AGUA"
                                                  << "água"
                                                  << "Accc";
        // Either s could be called the missing one and both texts would still be kept. The row
        // fixes the choice: the typed s pairs with the first s, and the gap falls on the second.
        QTest::newRow("missing letter") << "casa"
                                        << "cassa"
                                        << "===-=";
        QTest::newRow("missing last letter") << "obrigad"
                                             << "obrigado"
                                             << "=======-";
        QTest::newRow("extra letter") << "bomm"
                                      << "bom"
                                      << "===+";
        // An exact match wins over an accent match: the typed ã pairs with ã and the plain a
        // before it becomes extra. Pairing a with ã first would give =a+= instead.
        QTest::newRow("extra letter inside") << "paão"
                                             << "pão"
                                             << "=+==";
        QTest::newRow("wrong letter") << "gato"
                                      << "pato"
                                      << "x===";
        QTest::newRow("empty answer") << ""
                                      << "sim"
                                      << "---";
        QTest::newRow("answer to nothing") << "sim"
                                           << ""
                                           << "+++";
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "";
        // A space counts as a place like a letter, so leaving it out costs one missing mark and
        // the letters after it still line up.
        QTest::newRow("inner space missing") << "bomdia"
                                             << "bom dia"
                                             << "===-===";
        // With equal lengths the letters are paired: e against y is one wrong place, not a missing
        // one plus an extra one.
        QTest::newRow("accent missing and letter wrong") << "mae"
                                                         << "mãy"
                                                         << "=ax";
        // The typed text has four QChars: n, a, the combining tilde U+0303 and o. It is not
        // composed before the comparison, so a pairs with ã as an accent difference and the tilde
        // is left over as extra.
        QTest::newRow("decomposed accent typed") << QString::fromUtf8("na\xcc\x83o") << "não"
                                                 << "=a+=";
    }
    void marks() {
        QFETCH(QString, typed);
        QFETCH(QString, right);
        QFETCH(QString, expected);
        const QList<MarkedChar> marks = markAnswer(typed, right);
        QCOMPARE(code(marks), expected);
        // The places keep both texts in order: nothing is lost or invented.
        QString t, r;
        for (const auto& m : marks) {
            // A missing place has no typed character and an extra place has no right one, so those
            // sides are skipped. For bomm against bom the loop rebuilds bomm in t and bom in r.
            if (m.mark != CharMark::Missing) t += m.typed;
            if (m.mark != CharMark::Extra) r += m.right;
        }
        // The code string alone would not notice marks of the right kind that carry the wrong
        // characters; rebuilding both texts does.
        QCOMPARE(t, typed);
        QCOMPARE(r, right);
    }

    void accentsOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("accentsOnly");
        QTest::newRow("missing tilde") << "nao"
                                       << "não" << true;
        QTest::newRow("missing cedilla") << "licao"
                                         << "lição" << true;
        QTest::newRow("other accent") << "ê"
                                      << "é" << true;
        // The accent may be the surplus on the typed side too, and capitals do no harm as long as
        // both texts have them in the same place.
        QTest::newRow("capital with accent") << "Água"
                                             << "Agua" << true;
        // Equal texts give false: there must be at least one accent difference, not merely no
        // other kind.
        QTest::newRow("identical") << "não"
                                   << "não" << false;
        QTest::newRow("case as well") << "Nao"
                                      << "não" << false;
        QTest::newRow("missing letter") << "na"
                                        << "não" << false;
        QTest::newRow("empty") << ""
                               << "não" << false;
    }
    void accentsOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, right);
        QFETCH(bool, accentsOnly);
        QCOMPARE(accentsOnlyDiffer(typed, right), accentsOnly);
    }

    void judge_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("ignoreAccents");
        QTest::addColumn<bool>("isRight");
        QTest::addColumn<bool>("despiteAccents");
        QTest::newRow("exact") << "pão"
                               << "pão" << false << true << false;
        // despiteAccents stays false for an exact answer even when accents are ignored; it is true
        // just where the leniency made the difference, as in the row with pao.
        QTest::newRow("exact, ignoring") << "pão"
                                         << "pão" << true << true << false;
        QTest::newRow("accent, strict") << "pao"
                                        << "pão" << false << false << false;
        QTest::newRow("accent, ignoring") << "pao"
                                          << "pão" << true << true << true;
        // Ignoring accents does not excuse case: the accent is right here, yet P against p still
        // makes the answer wrong.
        QTest::newRow("case, ignoring accents") << "Pão"
                                                << "pão" << true << false << false;
        QTest::newRow("wrong letter, ignoring") << "pau"
                                                << "pão" << true << false << false;
    }
    void judge() {
        QFETCH(QString, typed);
        QFETCH(QString, right);
        QFETCH(bool, ignoreAccents);
        QFETCH(bool, isRight);
        QFETCH(bool, despiteAccents);
        const AnswerVerdict v = judgeAnswer(typed, right, ignoreAccents);
        QCOMPARE(v.right, isRight);
        QCOMPARE(v.acceptedDespiteAccents, despiteAccents);
    }
};

QTEST_APPLESS_MAIN(TestAnswerMarks)
#include "tst_answermarks.moc"
