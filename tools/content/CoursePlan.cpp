// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CoursePlan.h"

namespace velaro::course {

// Builds the fixed-format codes and labels that the course content uses. Word and text codes share
// one formatter and differ only in their prefix, so lesson 3, part 1, row 12 gives VLRO_D0301012
// for a word and VLRO_K0301012 for a text. The widths are minimums, not limits: a row above 999
// would lengthen the code. The two lists are built once, on first call, and handed out by
// reference.
static QString soundCode(const char* prefix, int lesson, int part, int row) {
    return QStringLiteral("%1%2%3%4")
        .arg(QLatin1String(prefix))
        .arg(lesson, 2, 10, QLatin1Char('0'))
        .arg(part, 2, 10, QLatin1Char('0'))
        .arg(row, 3, 10, QLatin1Char('0'));
}

QString wordSoundCode(int lesson, int part, int row) {
    return soundCode("VLRO_D", lesson, part, row);
}

QString textSoundCode(int lesson, int part, int row) {
    return soundCode("VLRO_K", lesson, part, row);
}

const QStringList& phoneticCodes() {
    // The 70 numbers less the three skipped ones leave 67 codes, and padding to two digits makes
    // the first YB_01, not YB_1.
    static const QStringList codes = [] {
        QStringList list;
        for (int n = 1; n <= 70; ++n) {
            if (n == 13 || n == 44 || n == 49) continue;
            list << QStringLiteral("YB_%1").arg(n, 2, 10, QLatin1Char('0'));
        }
        return list;
    }();
    return codes;
}

const QStringList& partsOfSpeech() {
    static const QStringList list{
        QStringLiteral("n.m."),    QStringLiteral("n.f."),    QStringLiteral("n.m./f."),
        QStringLiteral("n.m.pl."), QStringLiteral("n.f.pl."), QStringLiteral("v."),
        QStringLiteral("adj."),    QStringLiteral("adv."),    QStringLiteral("prep."),
        QStringLiteral("pron."),   QStringLiteral("conj."),   QStringLiteral("num."),
        QStringLiteral("art."),    QStringLiteral("interj.")};
    return list;
}

}  // namespace velaro::course
