// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which sound table holds a SoundCode: characters 1-6 choose the kind (VLRO_D words, VLRO_K
// sentences, VLRO_P the words of the minimal pairs), characters 7-8 (a decimal number) choose the
// table.
#pragma once

#include <QString>
#include <QStringList>

namespace velaro {

struct SoundSource {
    QString alias;
    QString table;
};

enum class SoundCodeStatus { Table, NoTable, NotANumber };

// Table: *out names alias and table. NotANumber: the prefix is a sound prefix but characters 7
// and 8 are not a number. NoTable: any other prefix, or a number outside the ranges.
SoundCodeStatus soundSourceFor(const QString& soundCode, SoundSource* out);

// The sound of one word of a minimal pair: "VLRO_P" + contrast (2 digits) + pair within the
// contrast (2 digits) + side (1 or 2) + voice (1 to 9): VLRO_P0403 1 2 is the first word of the
// third pair of contrast P04 in the second voice. Characters 7-8 (the contrast) lie in 1..99.
QString pairSoundCode(int contrast, int pair, int side, int voice);

// The lines of the sound query of a table: "select *", "From <table>", "Where SoundCode=:dept1".
QStringList soundQueryLines(const SoundSource& source);

}  // namespace velaro
