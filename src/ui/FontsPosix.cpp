// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The design fonts on Linux: the packages the program depends on (Noto CJK, DejaVu, Charis SIL).

#include "Fonts.h"

#include <QFont>
#include <QStringList>

namespace velaro {

void registerFontSubstitutions() {
    const QStringList song = {QStringLiteral("Noto Serif CJK SC"),
                              QStringLiteral("Noto Sans CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
    const QStringList sans = {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")};
    for (const char* family : {"MS Reference Sans Serif", "Arial", "Tahoma"})
        QFont::insertSubstitutions(QString::fromLatin1(family), sans);
    const QStringList phonetic = {QStringLiteral("Charis SIL"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("ZtFrench Phonetic"), phonetic);
    QFont::insertSubstitutions(QStringLiteral("ZtTahoma"), phonetic);
    QFont::insertSubstitutions(QStringLiteral("BatangChe"), {QStringLiteral("DejaVu Sans Mono"),
                                                             QStringLiteral("Noto Sans CJK SC")});
}

}  // namespace velaro
