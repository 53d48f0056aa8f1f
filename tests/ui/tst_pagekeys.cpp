// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A page's keys (acting, staying out of text boxes and from under a modal message, shown in the
// tooltips), the Tab order by layout, and the accessible names given from captions.
#include "Accessibility.h"
#include "PageKeys.h"
#include "PageKit.h"

#include <QToolButton>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

using namespace velaro;

namespace {

// Sends key presses to a small page and counts what they trigger, then checks the Tab order and
// accessible names on windows built by hand. Page binds Space and Right to buttons and R to a
// callable, and its three counters show which binding acted. Tests set the focus first where it
// matters, because a focused control may take the key before the page does. Each test builds its
// own widgets, so the counters start at 0.
struct Page {
    Page() {
        window.resize(600, 300);
        page = new QWidget(&window);
        page->setGeometry(0, 0, 600, 300);
        play = makePageButton(page, "play", QStringLiteral("播 放"), StudyIcon::Play,
                              QStringLiteral("开始自动朗读"));
        play->move(10, 200);
        next = makePageButton(page, "next", QStringLiteral("下一个"), StudyIcon::Next,
                              QStringLiteral("下一句"));
        next->move(130, 200);
        edit = new QLineEdit(page);
        edit->setGeometry(10, 10, 200, 26);
        spin = new QSpinBox(page);
        spin->setGeometry(300, 10, 80, 26);
        slider = new QSlider(Qt::Horizontal, page);
        slider->setGeometry(10, 100, 200, 26);
        keys = new PageKeys(page);
        keys->bind(Qt::Key_Space, play).bind(Qt::Key_Right, next).bind(Qt::Key_R, [this] {
            ++recordPresses;
        });
        QObject::connect(play, &QPushButton::clicked, [this] { ++plays; });
        QObject::connect(next, &QPushButton::clicked, [this] { ++nexts; });
        window.show();
        window.activateWindow();
        // Focus depends on an active window: QApplication::focusWidget() stays null until
        // activation, so the tests that move the focus rely on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    QWidget* page = nullptr;
    QPushButton* play = nullptr;
    QPushButton* next = nullptr;
    QLineEdit* edit = nullptr;
    QSpinBox* spin = nullptr;
    QSlider* slider = nullptr;
    PageKeys* keys = nullptr;
    int plays = 0;
    int nexts = 0;
    int recordPresses = 0;
};

}  // namespace

class TestPageKeys : public QObject {
    Q_OBJECT
private slots:
    void keysActWhereverTheFocusIsOnThePage() {
        Page p;
        p.page->setFocus();
        QTest::keyClick(p.page, Qt::Key_Space);
        QTest::keyClick(p.page, Qt::Key_Right);
        QTest::keyClick(p.page, Qt::Key_R);
        QCOMPARE(p.plays, 1);
        QCOMPARE(p.nexts, 1);
        QCOMPARE(p.recordPresses, 1);
        // R is bound without modifiers, so Ctrl+R has to pass by; the count of 1 from the plain R
        // stays as it was.
        QTest::keyClick(p.page, Qt::Key_R, Qt::ControlModifier);  // not the page's key
        QTest::keyClick(p.page, Qt::Key_F12);
        QCOMPARE(p.recordPresses, 1);
    }

    void aDisabledOrHiddenButtonIsNotPressed() {
        Page p;
        p.play->setEnabled(false);
        QTest::keyClick(p.page, Qt::Key_Space);
        p.play->setEnabled(true);
        p.play->hide();
        QTest::keyClick(p.page, Qt::Key_Space);
        // One check covers both presses, the first with play disabled and the second with play
        // enabled again but hidden.
        QCOMPARE(p.plays, 0);
    }

    void keysTypeInATextBox_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("line edit") << "edit";
        QTest::newRow("spin box") << "spin";
    }
    void keysTypeInATextBox() {
        QFETCH(QString, box);
        Page p;
        // The cast gives both arms of the conditional the common type QWidget*.
        QWidget* w = box == "edit" ? static_cast<QWidget*>(p.edit) : p.spin;
        w->setFocus();
        QCOMPARE(QApplication::focusWidget(), w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(p.plays + p.nexts + p.recordPresses, 0);
        // The unshifted R types "r" and Space adds a blank; Right moves the cursor and adds no
        // text.
        if (box == "edit") QCOMPARE(p.edit->text(), QStringLiteral("r "));
    }

    void aFocusedControlKeepsItsOwnKeys() {
        Page p;
        p.slider->setFocus();
        QTest::keyClick(p.slider, Qt::Key_Right);  // steps the slider
        // A new QSlider stands at 0 with a single step of 1, so one Right gives 1.
        QCOMPARE(p.slider->value(), 1);
        QCOMPARE(p.nexts, 0);
        QTest::keyClick(p.slider, Qt::Key_Space);  // not a slider key: the page plays
        QCOMPARE(p.plays, 1);
        p.next->setFocus();
        QTest::keyClick(p.next, Qt::Key_Space);  // presses the focused button, not play
        QCOMPARE(p.nexts, 1);
        QCOMPARE(p.plays, 1);
    }

    void nothingActsUnderAModalMessage() {
        Page p;
        p.page->setFocus();
        QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("消息"),
                        QMessageBox::Ok, &p.window);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QVERIFY(QApplication::activeModalWidget() == &box);
        // keyClick delivers the event straight to the page, bypassing the blocking a modal window
        // does for real input, so the key handling itself has to refuse it.
        QTest::keyClick(p.page, Qt::Key_Space);
        QTest::keyClick(p.page, Qt::Key_R);
        QCOMPARE(p.plays + p.recordPresses, 0);
        box.close();
        p.page->setFocus();
        QTest::keyClick(p.page, Qt::Key_Space);
        QCOMPARE(p.plays, 1);
    }

    void aModalWindowUsesItsOwnKeys() {
        // The export window is itself modal: its keys act.
        QWidget dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        auto* start = new QPushButton(QStringLiteral("开 始"), &dialog);
        int starts = 0;
        QObject::connect(start, &QPushButton::clicked, [&] { ++starts; });
        (new PageKeys(&dialog))->bind(Qt::Key_Return, start);
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Return);
        // The binding names Key_Return, yet the keypad's Key_Enter counts as well, which makes two
        // starts.
        QTest::keyClick(&dialog, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(starts, 2);
    }

    void eachKeyIsShownInItsButtonsTooltip() {
        Page p;
        QCOMPARE(p.play->toolTip(), QStringLiteral("开始自动朗读（快捷键：空格）"));
        QCOMPARE(p.next->toolTip(), QStringLiteral("下一句（快捷键：→）"));
        // The hint itself is kept: the note about → is swapped for Home, not added behind it.
        p.keys->bind(Qt::Key_Home, p.next);  // a second key replaces the note
        QCOMPARE(p.next->toolTip(), QStringLiteral("下一句（快捷键：Home）"));
    }

    // The expected order is a, b, combo, c, d. Tops within a row differ by 4 px (a at 12 and b at
    // 8, c at 104 and d at 100), so sorting on y alone would put b before a and d before c. Such
    // small offsets must count as one row, read from left to right.
    void tabFollowsTheLayout() {
        QWidget w;
        w.resize(400, 200);
        // Made out of order: bottom right, top left, bottom left, top right.
        auto* d = new QPushButton(QStringLiteral("d"), &w);
        d->setGeometry(200, 100, 80, 30);
        auto* a = new QPushButton(QStringLiteral("a"), &w);
        a->setGeometry(10, 12, 80, 30);
        auto* c = new QCheckBox(QStringLiteral("c"), &w);
        c->setGeometry(10, 104, 80, 30);
        auto* b = new QPushButton(QStringLiteral("b"), &w);
        b->setGeometry(200, 8, 80, 30);
        // A drop-down whose list has been made: the list lives in a popup window of its own,
        // which no tab of this window can reach.
        auto* combo = new QComboBox(&w);
        combo->addItem(QStringLiteral("第1课"));
        combo->setGeometry(10, 56, 80, 24);
        QVERIFY(combo->view()->window() != w.window());
        // A warning from setTabOrder, such as one about widgets in different windows, fails the
        // test; this catches the combo's list being taken into the chain.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("setTabOrder")));
        orderFocusByLayout(&w);
        // Walks the focus chain past widgets that Tab does not stop at, such as the inner parts of
        // a control. It ends at null or back at the start, so it cannot loop forever.
        const auto nextStop = [](QWidget* from) {
            QWidget* n = from->nextInFocusChain();
            while (n && n != from && !(n->focusPolicy() & Qt::TabFocus)) n = n->nextInFocusChain();
            return n;
        };
        QCOMPARE(nextStop(a), b);
        QCOMPARE(nextStop(b), combo);
        QCOMPARE(nextStop(combo), c);
        QCOMPARE(nextStop(c), d);
    }

    void controlsAreNamedFromTheirCaptionsAndHints() {
        QWidget w;
        w.resize(500, 200);
        auto* caption = new QLabel(QStringLiteral("发音次数:"), &w);
        caption->setGeometry(10, 10, 80, 24);
        auto* spin = new QSpinBox(&w);
        spin->setGeometry(94, 10, 60, 24);
        auto* picture = new QPushButton(&w);  // icon only, with a hint
        picture->setToolTip(QStringLiteral("用当前速度试听一个句子"));
        picture->setGeometry(10, 100, 30, 30);
        auto* captioned = new QPushButton(QStringLiteral("播 放"), &w);
        captioned->setGeometry(100, 100, 80, 30);
        auto* bare = new QComboBox(&w);
        bare->setObjectName(QStringLiteral("bare"));
        bare->setGeometry(300, 150, 80, 24);
        nameControlsFromCaptions(&w);
        // The label ends at x = 90 and the spin box starts at 94 on the same line, so the label
        // becomes its name, without the colon.
        QCOMPARE(accessibleNameOf(spin), QStringLiteral("发音次数"));
        QCOMPARE(accessibleNameOf(picture), QStringLiteral("用当前速度试听一个句子"));
        QCOMPARE(accessibleNameOf(captioned), QStringLiteral("播 放"));
        captioned->setText(QStringLiteral("继续"));  // a caption that changes is read as it is
        QCOMPARE(accessibleNameOf(captioned), QStringLiteral("继续"));
        // The combo box has neither caption nor hint, so it is reported by object name and class.
        QCOMPARE(unnamedControls(&w), QStringList{QStringLiteral("bare (QComboBox)")});
    }

    void aPictureButtonFromTheFactoryIsNamedByItsHint() {
        QWidget w;
        auto* b =
            makeToolButton(&w, "full", QString(), StudyIcon::Play, QStringLiteral("全屏显示"));
        QCOMPARE(accessibleNameOf(b), QStringLiteral("全屏显示"));
        QCOMPARE(b->accessibleDescription(), QStringLiteral("全屏显示"));
    }
};

QTEST_MAIN(TestPageKeys)
#include "tst_pagekeys.moc"
