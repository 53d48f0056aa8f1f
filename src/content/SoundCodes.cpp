// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SoundCodes.h"

namespace velaro {

// Turns sound codes into the place their sound is stored: the six-character prefix and the number
// after it select an alias and a table, and that source then supplies the lines of the lookup
// query. Pair codes built here pass through the same routing, because the contrast lands in
// characters 7 and 8.
SoundCodeStatus soundSourceFor(const QString& soundCode, SoundSource* out) {
    const QString prefix = soundCode.left(6);
    const bool word = prefix == QLatin1String("VLRO_D");
    const bool text = prefix == QLatin1String("VLRO_K");
    const bool pair = prefix == QLatin1String("VLRO_P");
    if (!word && !text && !pair) return SoundCodeStatus::NoTable;

    // Characters 7 and 8 (as many of them as the code has) are the decimal table number.
    const QString digits = soundCode.mid(6, 2);
    // A bare prefix ends here, while a single digit is enough: "VLRO_D7" reads as table number 7.
    if (digits.isEmpty()) return SoundCodeStatus::NotANumber;
    int number = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return SoundCodeStatus::NotANumber;
        number = number * 10 + (c.unicode() - u'0');
    }

    // VLRO_K12 gives number 12 and so Text02; VLRO_D26 is past the word range and gives NoTable,
    // leaving *out untouched.
    SoundSource source;
    if (word && number >= 1 && number <= 25) {
        source = {QStringLiteral("PortugueseWordSound01"), QStringLiteral("Word01")};
    } else if (text && number >= 1 && number <= 10) {
        source = {QStringLiteral("PortugueseTextSound01"), QStringLiteral("Text01")};
    } else if (pair && number >= 1 && number <= 99) {
        source = {QStringLiteral("PortugueseVoice"), QStringLiteral("PairSound")};
    } else if (text && number >= 11 && number <= 20) {
        source = {QStringLiteral("PortugueseTextSound02"), QStringLiteral("Text02")};
    } else {
        return SoundCodeStatus::NoTable;
    }
    if (out) *out = source;
    return SoundCodeStatus::Table;
}

QString pairSoundCode(int contrast, int pair, int side, int voice) {
    // Side and voice count from 0 here, so (4, 3, 0, 1) gives VLRO_P040312.
    return QStringLiteral("VLRO_P%1%2%3%4")
        .arg(contrast, 2, 10, QLatin1Char('0'))
        .arg(pair, 2, 10, QLatin1Char('0'))
        .arg(side + 1)
        .arg(voice + 1);
}

QStringList soundQueryLines(const SoundSource& source) {
    // SQL cannot bind a table name, so it is joined into the text; the code itself stays a
    // parameter.
    return {QStringLiteral("select *"), QStringLiteral("From ") + source.table,
            QStringLiteral("Where SoundCode=:dept1")};
}

}  // namespace velaro
