// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The typed-answer column of the drills: Return and Enter ask for the judgement and reach no
// page key, other keys and the accent bar write into the box, and a judged answer is shown and
// cleared.
#include "AccentBar.h"
#include "AnswerColumn.h"
#include "MarkedAnswer.h"
#include "Skin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace velaro;

namespace {

// A page that notes the keys reaching it past its controls, as the drill pages act on them.
class Page : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

struct Drill {
    Drill() : column(skin, QStringLiteral("PX_"), texts(), &page) {
        auto* layout = new QVBoxLayout(&page);
        layout->addWidget(column.markedAnswer());
        layout->addWidget(&column);
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        column.edit()->setFocus();
    }
    static AnswerColumn::Texts texts() {
        return {QStringLiteral("在这里拼写"), QString(), QStringLiteral("拼写答案")};
    }
    QLineEdit* edit() const { return column.edit(); }

    Skin skin;
    Page page;
    AnswerColumn column;
};

}  // namespace

class TestAnswerColumn : public QObject {
    Q_OBJECT
private slots:
    void returnAndEnterSubmitAndGoNoFurther_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void returnAndEnterSubmitAndGoNoFurther() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Drill d;
        QSignalSpy submitted(&d.column, &AnswerColumn::submitted);
        QSignalSpy returnPressed(d.edit(), &QLineEdit::returnPressed);
        QTest::keyClicks(d.edit(), QStringLiteral("ola"));
        QCOMPARE(submitted.count(), 0);
        QTest::keyClick(d.edit(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(submitted.count(), 1);
        QCOMPARE(returnPressed.count(), 0);
        QVERIFY(d.page.keys.isEmpty());
        QCOMPARE(d.edit()->text(), QStringLiteral("ola"));  // the answer stays to be seen
        // A key the box has no use for still reaches the page: the page would see Return too.
        QTest::keyClick(d.edit(), Qt::Key_F5);
        QCOMPARE(d.page.keys, QList<int>{Qt::Key_F5});
    }

    void theAccentsGoIntoTheBox() {
        Drill d;
        QSignalSpy submitted(&d.column, &AnswerColumn::submitted);
        QTest::keyClicks(d.edit(), QStringLiteral("ol"));
        const qsizetype at = AccentBar::letters().indexOf(QChar(u'á'));
        d.column.accentBar()->letterButtons().at(at)->click();
        QCOMPARE(d.edit()->text(), QStringLiteral("olá"));
        QVERIFY(d.edit()->hasFocus());
        // Alt+letter cycles the letter before the cursor.
        QTest::keyClick(d.edit(), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(d.edit()->text(), QStringLiteral("olà"));
        QCOMPARE(submitted.count(), 0);
    }

    void aVerdictIsMarkedOnlyWhenItTeachesSomething_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("forgiven");
        QTest::addColumn<bool>("shown");
        QTest::newRow("wrong") << QStringLiteral("ola") << false << false << true;
        QTest::newRow("right despite accents") << QStringLiteral("ola") << true << true << true;
        QTest::newRow("right") << QStringLiteral("olá") << true << false << false;
    }
    void aVerdictIsMarkedOnlyWhenItTeachesSomething() {
        QFETCH(QString, typed);
        QFETCH(bool, right);
        QFETCH(bool, forgiven);
        QFETCH(bool, shown);
        Drill d;
        // What an earlier wrong answer left.
        d.column.showVerdict(QStringLiteral("obg"), QStringLiteral("olá"), false, false);
        QVERIFY(!d.column.markedAnswer()->text().isEmpty());
        d.column.showVerdict(typed, QStringLiteral("olá"), right, forgiven);
        QCOMPARE(!d.column.markedAnswer()->text().isEmpty(), shown);
        if (shown) QVERIFY(!d.column.markedAnswer()->marks().isEmpty());
    }

    void clearEmptiesBoxPictureAndMarkedAnswer() {
        Drill d;
        QTest::keyClicks(d.edit(), QStringLiteral("ola"));
        QPixmap mark(16, 16);
        mark.fill(Qt::red);
        d.column.showMark(mark);
        d.column.showVerdict(d.edit()->text(), QStringLiteral("olá"), false, false);
        QVERIFY(!d.column.image()->pixmap().isNull());
        QVERIFY(!d.column.markedAnswer()->text().isEmpty());
        d.column.clear();
        QVERIFY(d.edit()->text().isEmpty());
        QVERIFY(d.column.image()->pixmap().isNull());
        QVERIFY(d.column.markedAnswer()->text().isEmpty());
        QVERIFY(d.column.markedAnswer()->marks().isEmpty());
    }
};

QTEST_MAIN(TestAnswerColumn)
#include "tst_answercolumn.moc"
