// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fonts.h"

#include <QFont>
#include <QStringList>

namespace velaro {

// Qt consults these lists when the requested family is not available, trying the names in order.
// The Chinese font has two entries because it is requested under either name and substitutions are
// looked up by name.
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

QString phoneticDisplayText(const QString& stored) {
    struct LookAlike {
        char16_t stored;
        // A string rather than one character, because ᾶ becomes two code units: ɐ and a combining
        // tilde. The terminating zero tells fromUtf16 where it ends.
        const char16_t* shown;
    };
    static constexpr LookAlike kLookAlikes[] = {
        {u'\u1FB6', u"\u0250\u0303"},  // ᾶ -> ɐ̃
        {u'\u03B4', u"\u00F0"},        // δ -> ð
        {u'\u03BB', u"\u028E"},        // λ -> ʎ
        {u'\u0142', u"\u026B"},        // ł -> ɫ
    };
    QString shown;
    // Room for two such expansions; the string still grows if more are needed.
    shown.reserve(stored.size() + 2);
    for (const QChar c : stored) {
        const LookAlike* hit = nullptr;
        // The stored codes are all different, so at most one entry matches. Each fits in a single
        // UTF-16 unit, so comparing unit by unit is enough, and characters outside the table are
        // copied unchanged.
        for (const LookAlike& l : kLookAlikes)
            if (c.unicode() == l.stored) hit = &l;
        if (hit)
            shown += QString::fromUtf16(hit->shown);
        else
            shown += c;
    }
    return shown;
}

}  // namespace velaro
