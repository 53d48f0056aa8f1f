// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContentQueries.h"

#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "Query.h"
#include "SqlConnection.h"
#include "SqlDialect.h"

namespace velaro {

// Sets up the SQL for lessons, grammar documents and sounds, and can fetch a sound directly. The
// set functions close the Query, then give it a database name, new SQL lines and a parameter;
// running it is left to the caller. lookupSound instead runs its own statement on a connection
// from the catalog. Both sound functions let soundSourceFor choose the database and table from the
// sound code.
void setLessonQuery(Query& query, const QString& table, const QString& lessonOrPart,
                    bool wholeLesson) {
    if (table.compare(QLatin1String("KeWen"), Qt::CaseInsensitive) != 0 &&
        table.compare(QLatin1String("DanCi"), Qt::CaseInsensitive) != 0)
        throw DatabaseError(QStringLiteral("课程内容中没有表“%1”。").arg(table));
    query.close();
    query.setDatabaseName(QStringLiteral("PortugueseWordText"));
    query.clearSql();
    query.addSql(QStringLiteral("select *"));
    query.addSql(QStringLiteral("From ") + table);
    if (wholeLesson) {
        // The text may stand anywhere in the Lesson field here, while the other branch needs an
        // exact match. The escape clause belongs to the pattern that likeContains builds.
        query.addSql(QStringLiteral("Where Lesson like :dept1 ") + likeEscapeClause());
        query.setParam(QStringLiteral("dept1"), likeContains(lessonOrPart));
    } else {
        query.addSql(QStringLiteral("Where Lesson=:dept1"));
        query.setParam(QStringLiteral("dept1"), lessonOrPart);
    }
}

void setDocumentQuery(Query& query, const QString& table, const QString& title) {
    // A table name cannot be a bound parameter and is put into the SQL text, so only these two
    // names are let through.
    if (table.compare(QLatin1String("Introduction_Data"), Qt::CaseInsensitive) != 0 &&
        table.compare(QLatin1String("QuilloraVLRO_Data"), Qt::CaseInsensitive) != 0)
        throw DatabaseError(QStringLiteral("语法资料中没有表“%1”。").arg(table));
    query.close();
    query.setDatabaseName(QStringLiteral("Grammar"));
    query.clearSql();
    query.addSql(QStringLiteral("Select * From %1 Where Title=:title").arg(table));
    query.setParam(QStringLiteral("title"), title);
}

SoundCodeStatus setSoundQuery(Query& query, const QString& soundCode) {
    SoundSource source;
    const SoundCodeStatus status = soundSourceFor(soundCode, &source);
    // Returns before the query is touched, so the caller's query keeps its old SQL when the code
    // leads to no table.
    if (status != SoundCodeStatus::Table) return status;
    query.close();
    query.setDatabaseName(source.alias);
    query.clearSql();
    for (const QString& line : soundQueryLines(source)) query.addSql(line);
    query.setParam(QStringLiteral("dept1"), soundCode);
    return status;
}

QByteArray lookupSound(DatabaseCatalog& catalog, const QString& soundCode) {
    SoundSource source;
    switch (soundSourceFor(soundCode, &source)) {
        case SoundCodeStatus::NotANumber:
            throw DatabaseError(
                QStringLiteral("声音编号“%1”的第 7、8 位不是数字，找不到声音。").arg(soundCode));
        case SoundCodeStatus::NoTable:
            if (soundCode.isEmpty())
                throw DatabaseError(QStringLiteral("没有声音编号，找不到声音。"));
            throw DatabaseError(QStringLiteral("声音编号“%1”不属于任何声音库。").arg(soundCode));
        case SoundCodeStatus::Table:
            break;
    }
    auto conn = catalog.connection(source.alias);
    SqlStatement stmt = conn->prepare(QStringLiteral("SELECT Sound FROM %1 WHERE SoundCode=?1")
                                          .arg(quoteIdentifier(source.table)));
    stmt.bind(1, soundCode);
    // An empty array means that the table has no such code; a code that leads to no table throws
    // instead.
    if (!stmt.step()) return QByteArray();
    const QVariant sound = stmt.column(0);
    // SQLite types belong to the value, not the column, so a sound stored as text is possible and
    // is returned as its UTF-8 bytes.
    return sound.typeId() == QMetaType::QByteArray ? sound.toByteArray()
                                                   : sound.toString().toUtf8();
}

}  // namespace velaro
