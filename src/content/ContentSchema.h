// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tables of the course database files as velaro-content creates them, one statement (or
// script) per file kind. The content tool builds the course with these, and tests that write
// a small course of their own use the same ones, so both always agree with what the program reads.
#pragma once

#include <QString>

namespace velaro::schema {

// VLROData.dat: the words (DanCi), the sentences (KeWen) and the two lesson lists.
QString wordTextTables();
// A sound file's table (Word01, Text01, Text02): one recorded sound per SoundCode.
QString soundTable(const QString& table);
// VoiceDB.dic: the letters, the phonetic symbols and their sample words; the contrasts of the
// listening training, their minimal pairs, the voices and the pairs' sounds.
QString voiceTables();
// GData.dat: a document tree and its documents, for the prefix Introduction or QuilloraVLRO.
QString documentTables(const QString& prefix);
// Resource.dat: the game's pictures.
QString resourceTables();

}  // namespace velaro::schema
