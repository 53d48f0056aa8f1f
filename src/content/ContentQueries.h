// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The content lookups of the pages, set up on a Query with bound parameters: the lesson records
// of a table, a document by title, a sound by code.
#pragma once

#include "SoundCodes.h"

#include <QByteArray>
#include <QString>

namespace velaro {

class DatabaseCatalog;
class Query;

// The records of KeWen or DanCi on PortugueseWordText: "Where Lesson=:dept1" for one lesson part
// (lessonPart is "Velaro第1课 课文1"), or, with wholeLesson, every record whose Lesson contains the
// lesson name ("Where Lesson like :dept1 ESCAPE '\'"). The query is set up, not opened.
void setLessonQuery(Query& query, const QString& table, const QString& lessonOrPart,
                    bool wholeLesson);

// A document of Grammar by title: "Select * From <table> Where Title=:title". The table is
// Introduction_Data or QuilloraVLRO_Data. The query is set up, not opened.
void setDocumentQuery(Query& query, const QString& table, const QString& title);

// The sound query of a SoundCode; when the code names a table the query is set up (alias, lines,
// dept1) and Table is returned; otherwise the query is left as it was.
SoundCodeStatus setSoundQuery(Query& query, const QString& soundCode);

// The Sound bytes of a SoundCode (empty when no record holds the code). A code with no table,
// not a number, or an alias whose file is missing -> DatabaseError with a readable message.
QByteArray lookupSound(DatabaseCatalog& catalog, const QString& soundCode);

}  // namespace velaro
