// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's style draws every widget as Fusion does, with one palette per set of colours.
#include "SharedPaletteStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace velaro;

namespace {

// A palette resolved for one widget, as a page's panels and the style sheet make them: equal
// colours, a cache key of its own.
QPalette whitePanelPalette() {
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Window, QColor(0xFB, 0xFC, 0xFE));
    pal.setColor(QPalette::Button, QColor(0xD8, 0xE4, 0xF0));
    return pal;
}

using Maker = std::function<QWidget*()>;

QImage drawn(QWidget* widget, QStyle* style, bool enabled) {
    widget->setStyle(style);
    widget->setPalette(whitePanelPalette());
    widget->setEnabled(enabled);
    widget->resize(widget->sizeHint().expandedTo(QSize(120, 30)));
    return widget->grab().toImage();
}

}  // namespace

class TestSharedPaletteStyle : public QObject {
    Q_OBJECT
private slots:
    void equalColoursShareOnePalette() {
        SharedPaletteStyle style;
        const QPalette first = whitePanelPalette();
        const QPalette second = whitePanelPalette();
        QVERIFY(first.cacheKey() != second.cacheKey());  // what the pixmap cache would key on
        const qint64 shared = style.shared(first).cacheKey();
        QCOMPARE(style.shared(second).cacheKey(), shared);
        // The same for palettes resolved by ten widgets made one after another, as a page
        // opened ten times makes them.
        for (int i = 0; i < 10; ++i) {
            QWidget panel;
            panel.setPalette(whitePanelPalette());
            QCOMPARE(style.shared(panel.palette()).cacheKey(), shared);
        }
        QPalette other = whitePanelPalette();
        other.setColor(QPalette::ButtonText, Qt::red);
        QVERIFY(style.shared(other).cacheKey() != shared);
        QCOMPARE(style.sharedCount(), 2);
    }

    void drawsWhatTheBaseStyleDraws_data() {
        QTest::addColumn<Maker>("make");
        QTest::newRow("push button")
            << Maker([] { return new QPushButton(QStringLiteral("下一个")); });
        QTest::newRow("check box") << Maker([] {
            auto* box = new QCheckBox(QStringLiteral("忽略重音"));
            box->setChecked(true);
            return box;
        });
        QTest::newRow("slider") << Maker([] {
            auto* slider = new QSlider(Qt::Horizontal);
            slider->setRange(-50, 50);
            slider->setValue(-20);
            return slider;
        });
        QTest::newRow("combo box") << Maker([] {
            auto* box = new QComboBox;
            box->addItem(QStringLiteral("第1课"));
            return box;
        });
    }
    // Enabled first, then disabled with the same colours: the palette kept from the enabled
    // widget must still draw the disabled one in its disabled colours.
    void drawsWhatTheBaseStyleDraws() {
        QFETCH(Maker, make);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        SharedPaletteStyle style;
        for (bool enabled : {true, false}) {
            std::unique_ptr<QWidget> plain(make());
            std::unique_ptr<QWidget> shared(make());
            const QImage expected = drawn(plain.get(), fusion.get(), enabled);
            const QImage actual = drawn(shared.get(), &style, enabled);
            QCOMPARE(actual.size(), expected.size());
            QVERIFY2(actual == expected, enabled ? "enabled" : "disabled");
        }
    }

    void theOptionKeepsItsOwnPalette() {
        SharedPaletteStyle style;
        style.shared(whitePanelPalette());  // an equal palette seen first
        QStyleOptionButton option;
        option.rect = QRect(0, 0, 80, 24);
        option.text = QStringLiteral("确定");
        option.palette = whitePanelPalette();
        option.palette.setCurrentColorGroup(QPalette::Disabled);
        const qint64 own = option.palette.cacheKey();
        QImage image(80, 24, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        style.drawControl(QStyle::CE_PushButton, &option, &painter);
        QCOMPARE(option.palette.cacheKey(), own);
        QCOMPARE(option.palette.currentColorGroup(), QPalette::Disabled);
    }
};

QTEST_MAIN(TestSharedPaletteStyle)
#include "tst_sharedpalettestyle.moc"
