// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The navigation bar: one group open at a time, its page created afresh at each opening, and
// bar pages whose last pressed button stays down.
#include "LookBar.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace velaro;

class TestLookBar : public QObject {
    Q_OBJECT
private slots:
    void oneGroupOpenWithAFreshPage() {
        LookBar bar;
        int made[2] = {0, 0};
        for (int g = 0; g < 2; ++g)
            bar.addGroup(QString("Group%1").arg(g), QString("组%1").arg(g), QIcon(),
                         [&made, g](QWidget* parent) {
                             ++made[g];
                             auto* w = new QWidget(parent);
                             w->setObjectName(QString("Page%1").arg(g));
                             return w;
                         });
        bar.resize(188, 600);
        bar.show();
        QSignalSpy created(&bar, &LookBar::barPageCreated);
        QSignalSpy titles(&bar, &LookBar::groupTitleClicked);
        QCOMPARE(bar.openIndex(), -1);

        bar.groupTitle(0)->click();
        QPointer<QWidget> first = bar.barPage();
        QCOMPARE(first->objectName(), QString("Page0"));
        QCOMPARE(titles.count(), 1);
        QCOMPARE(created.count(), 1);
        QVERIFY(bar.groupTitle(0)->isChecked());

        // The open group's title again: nothing new.
        bar.groupTitle(0)->click();
        QCOMPARE(titles.count(), 2);
        QCOMPARE(created.count(), 1);
        QCOMPARE(bar.barPage(), first.data());
        QVERIFY(bar.groupTitle(0)->isChecked());

        bar.openGroup(1);
        QVERIFY(!first);  // the previous page is gone
        QCOMPARE(bar.openIndex(), 1);
        QCOMPARE(created.count(), 2);
        QCOMPARE(created.last().at(0).toInt(), 1);
        QCOMPARE(titles.count(), 2);  // opening by program is not a title click
        QVERIFY(!bar.groupTitle(0)->isChecked());
        QVERIFY(bar.groupTitle(1)->isChecked());

        bar.groupTitle(0)->click();
        QCOMPARE(made[0], 2);
        QVERIFY(bar.barPage()->isVisible());
        // The open page lies between its title and the titles below it.
        QVERIFY(bar.barPage()->mapTo(&bar, QPoint(0, 0)).y() >=
                bar.groupTitle(0)->geometry().bottom());
        QVERIFY(bar.groupTitle(1)->y() >=
                bar.barPage()->mapTo(&bar, QPoint(0, bar.barPage()->height())).y());
    }

    void lastPressedStaysDown() {
        BarPage page(nullptr, true);
        QToolButton* a = page.addButton("A", "甲", QIcon(), 75);
        QToolButton* b = page.addButton("B", "乙", QIcon(), 75);
        QToolButton* c = page.addButton("C", "丙", QIcon(), 70);
        QCOMPARE(c->size(), QSize(182, 70));
        a->click();
        b->click();
        QVERIFY(!a->isChecked());
        QVERIFY(b->isChecked());
        b->click();
        QVERIFY(b->isChecked());  // pressing it again keeps it down
        page.releaseButtons(2);
        QVERIFY(!a->isChecked() && !b->isChecked() && !c->isChecked());
        c->click();
        page.releaseButtons(2);  // only the first two are released
        QVERIFY(c->isChecked());
        a->click();
        QVERIFY(a->isChecked() && !c->isChecked());  // still one group after a release
    }

    void plainPagesKeepNothingDown() {
        BarPage page(nullptr, false);
        QToolButton* a = page.addButton("A", "甲", QIcon(), 75);
        QVERIFY(!a->isCheckable());
    }
};

QTEST_MAIN(TestLookBar)
#include "tst_lookbar.moc"
