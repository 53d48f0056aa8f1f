// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The design fonts resolve to the fonts installed here.
#include "Fonts.h"

#include <QFontInfo>
#include <QTest>

using namespace velaro;

// Resolves each designed font name in the table through Qt and compares the family actually used
// with the one expected on this machine. QTest runs initTestCase before the rows, which matters
// because the substitutions have to be registered before a font is resolved.
class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerFontSubstitutions(); }

    void substitutions_data() {
        QTest::addColumn<QString>("designed");
        QTest::addColumn<QString>("installed");
        QTest::newRow("宋体") << "宋体"
                              << "Noto Serif CJK SC";
        QTest::newRow("MS Reference Sans Serif") << "MS Reference Sans Serif"
                                                 << "DejaVu Sans";
        QTest::newRow("Arial") << "Arial"
                               << "DejaVu Sans";
        QTest::newRow("Tahoma") << "Tahoma"
                                << "DejaVu Sans";
        QTest::newRow("ZtFrench Phonetic") << "ZtFrench Phonetic"
                                           << "Charis SIL";
        QTest::newRow("ZtTahoma") << "ZtTahoma"
                                  << "Charis SIL";
        QTest::newRow("BatangChe") << "BatangChe"
                                   << "DejaVu Sans Mono";
    }
    void substitutions() {
        QFETCH(QString, designed);
        QFETCH(QString, installed);
        QFont font(designed);
        font.setPixelSize(16);
        // QFontInfo reports the family that was matched, whereas QFont::family() would return the
        // requested name, so this comparison depends on the installed fonts as well as on the
        // substitution.
        QCOMPARE(QFontInfo(font).family(), installed);
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
