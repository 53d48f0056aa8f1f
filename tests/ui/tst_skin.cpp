// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The skin's tints and the rounding the windows centre things with.
#include "Geometry.h"
#include "Skin.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace velaro;

namespace {

// Checks the tint table, the effect of a tint on one Skin and on the application, and a halving
// function that rounds to even. The tint tests compare colours, palette and style sheet before and
// after setTint(), with QSignalSpy counting the changed signal. StyleChanges is installed on a
// widget as an event filter to count restyling; it returns false, so the events still reach the
// widget.
struct StyleChanges : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::StyleChange) ++count;
        return false;
    }
};

}  // namespace

class TestSkin : public QObject {
    Q_OBJECT
private slots:
    void tints_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("saturation");
        QTest::addColumn<int>("hue");
        QTest::addColumn<QString>("shadow");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("0") << 0 << 0 << 0 << "#3685fc"
                           << "#80a4bd";
        QTest::newRow("1") << 1 << 40 << 120 << "#ff00ff"
                           << "#cd7aac";
        QTest::newRow("2") << 2 << 50 << 250 << "#008000"
                           << "#9acd72";
        QTest::newRow("3") << 3 << 60 << 70 << "#8000ff"
                           << "#a76fcf";
        QTest::newRow("4") << 4 << 50 << 210 << "#808000"
                           << "#cc9900";
    }
    void tints() {
        QFETCH(int, value);
        QFETCH(int, hue);
        Skin skin;
        const QColor designedWindow = skin.windowColor();
        QSignalSpy changed(&skin, &Skin::changed);
        QVERIFY(skin.setTint(value));
        QCOMPARE(changed.count(), 1);
        QTEST(skin.saturation(), "saturation");
        QTEST(skin.hueOffset(), "hue");
        QTEST(skin.titleShadowColor().name(), "shadow");
        QTEST(Skin::tint(value)->glyph.name(), "glyph");
        // Every designed colour turns by the hue offset (the accent is clearly coloured).
        const int before = Skin::tinted(QColor(0x2F, 0x78, 0xB4), 0, 0).hslHue();
        // The hue before comes from the designed colour passed through tinted() with zero offsets,
        // so both hues have been through the same conversion.
        const int after = skin.accentColor().hslHue();
        // Hues wrap at 360, so the error is folded into -180 to 179 before the limit of 2 degrees
        // applies: 359 becomes (359 + 540) % 360 - 180 = -1, and -359 becomes 1.
        QVERIFY2(std::abs(((after - before - hue) % 360 + 540) % 360 - 180) <= 2,
                 qPrintable(QString("%1 -> %2").arg(before).arg(after)));
        if (value != 0) QVERIFY(skin.windowColor() != designedWindow);
    }

    void otherValuesChangeNothing_data() {
        QTest::addColumn<int>("value");
        QTest::newRow("7") << 7;
        QTest::newRow("5") << 5;
        QTest::newRow("-1") << -1;
    }
    void otherValuesChangeNothing() {
        QFETCH(int, value);
        Skin skin;
        // Tint 2 goes in first so that a rejected value falling back to other colours would show
        // in the hue offset of 250 and in the style sheet.
        QVERIFY(skin.setTint(2));
        const QString sheet = skin.styleSheet();
        QSignalSpy changed(&skin, &Skin::changed);
        QVERIFY(!skin.setTint(value));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(skin.hueOffset(), 250);
        QCOMPARE(skin.styleSheet(), sheet);
        QVERIFY(Skin::tint(value) == nullptr);
    }

    void backToTheDesignedColours() {
        Skin skin;
        const QPalette designed = skin.palette();
        const QString sheet = skin.styleSheet();
        skin.setTint(4);
        QVERIFY(skin.palette() != designed);
        skin.setTint(0);
        QCOMPARE(skin.palette(), designed);
        QCOMPARE(skin.styleSheet(), sheet);
    }

    void theWholeProgramTakesTheTint() {
        Skin skin;
        skin.attach(qApp);
        skin.setTint(1);
        QCOMPARE(qApp->palette().color(QPalette::Window), skin.windowColor());
        QCOMPARE(qApp->styleSheet(), skin.styleSheet());
        QWidget w;
        QCOMPARE(w.palette().color(QPalette::Highlight), skin.accentColor());
    }

    // Setting the tint already in force restyles no window (the main window's first showing
    // repeats the splash's tint); another tint, or the first, does.
    void theSameTintAgainRestylesNothing() {
        Skin skin;
        skin.attach(qApp);
        skin.setTint(2);
        QWidget w;
        w.show();
        // Waiting until the window is exposed keeps events of its first showing out of the count.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        StyleChanges changes;
        w.installEventFilter(&changes);
        QSignalSpy announced(&skin, &Skin::changed);
        // Repeating the tint still returns true and announces changed, but sends no style change
        // to the window; a listener must expect the signal without new colours.
        QVERIFY(skin.setTint(2));
        QCOMPARE(changes.count, 0);
        QCOMPARE(announced.size(), 1);
        QVERIFY(skin.setTint(3));
        QVERIFY(changes.count > 0);
        QCOMPARE(qApp->styleSheet(), skin.styleSheet());
    }

    void halvesRoundToEven_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("half");
        // The odd rows tell rounding to even from other rules: 11 / 2 = 5.5 gives 6 where
        // truncation gives 5, 9 / 2 = 4.5 gives 4 where rounding up gives 5, and -5 / 2 = -2.5
        // gives -2.
        QTest::newRow("8") << 8 << 4;
        QTest::newRow("9") << 9 << 4;
        QTest::newRow("11") << 11 << 6;
        QTest::newRow("5") << 5 << 2;
        QTest::newRow("-3") << -3 << -2;
        QTest::newRow("-5") << -5 << -2;
        QTest::newRow("0") << 0 << 0;
    }
    void halvesRoundToEven() {
        QFETCH(int, value);
        QTEST(halfRoundedEven(value), "half");
    }
};

QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
