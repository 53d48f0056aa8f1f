// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContentSchema.h"

namespace velaro::schema {

// The statements have no IF NOT EXISTS, so the script is for a database without these tables. None
// of the columns is unique, so several records can share a Lesson or a SoundCode.
QString wordTextTables() {
    return QStringLiteral(
        "CREATE TABLE DanCi (DanCi TEXT, YinBiao TEXT, CiXing TEXT, CiYi TEXT, Lesson TEXT, "
        "SoundCode TEXT);"
        "CREATE TABLE KeWen (JuZi TEXT, JuYi TEXT, Lesson TEXT, SoundCode TEXT);"
        "CREATE TABLE D_Lesson (Lesson TEXT);"
        "CREATE TABLE K_Lesson (Lesson TEXT);");
}

// The name goes in unquoted, so it must be a plain identifier such as Word01. UNIQUE makes a
// second row with the same SoundCode fail on insert.
QString soundTable(const QString& table) {
    return QStringLiteral("CREATE TABLE %1 (SoundCode TEXT NOT NULL UNIQUE, Sound BLOB);")
        .arg(table);
}

// No foreign keys are declared, so SQLite does not check that a MinimalPair row matches a
// PairContrast row. WordSample leaves SelectName free to repeat, unlike Phonetic.
QString voiceTables() {
    return QStringLiteral(
        "CREATE TABLE PortugueseLetter (Letter TEXT NOT NULL UNIQUE, Sound_f BLOB, Sound_m BLOB);"
        "CREATE TABLE Phonetic (SelectName TEXT NOT NULL UNIQUE, Phonetic TEXT, Formula BLOB, "
        "Sound BLOB);"
        "CREATE TABLE WordSample (SelectName TEXT, Word TEXT, Sound BLOB);"
        "CREATE TABLE PairContrast (Code TEXT NOT NULL UNIQUE, Number INTEGER, Name TEXT, "
        "Ipa TEXT, Note TEXT, Lessons TEXT);"
        "CREATE TABLE MinimalPair (Contrast TEXT, Pair INTEGER, Word1 TEXT, Ipa1 TEXT, "
        "Gloss1 TEXT, Word2 TEXT, Ipa2 TEXT, Gloss2 TEXT);"
        "CREATE TABLE PairVoice (Voice INTEGER NOT NULL UNIQUE, Name TEXT);"
        "CREATE TABLE PairSound (SoundCode TEXT NOT NULL UNIQUE, Sound BLOB);");
}

// One arg() call fills both places: "Introduction" gives Introduction_TV and Introduction_Data.
// "Key" is quoted because KEY is an SQL keyword.
QString documentTables(const QString& prefix) {
    return QStringLiteral(
               "CREATE TABLE %1_TV (\"Key\" INTEGER NOT NULL UNIQUE, Parent INTEGER, List TEXT);"
               "CREATE TABLE %1_Data (Title TEXT NOT NULL UNIQUE, Data BLOB);")
        .arg(prefix);
}

QString resourceTables() {
    return QStringLiteral("CREATE TABLE ICO (ICO BLOB);");
}

}  // namespace velaro::schema
