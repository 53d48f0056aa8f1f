// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which sound table holds a SoundCode: characters 1-6 choose the kind, characters 7-8 (a decimal
// number) choose the table.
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

// The lines of the sound query of a table: "select *", "From <table>", "Where SoundCode=:dept1".
QStringList soundQueryLines(const SoundSource& source);

}  // namespace velaro
