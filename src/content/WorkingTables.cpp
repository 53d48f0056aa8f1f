// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WorkingTables.h"

#include "DatabaseError.h"
#include "Query.h"
#include "SqlConnection.h"

namespace velaro {

QStringList textTempScript() {
    return {
        QStringLiteral("Drop table TextTemp;"),    QStringLiteral("Create table TextTemp("),
        QStringLiteral("  ID AUTOINC,"),           QStringLiteral("  JuZi WideString(500),"),
        QStringLiteral("  JuYi WideString(500),"), QStringLiteral("  Lesson STRING(50),"),
        QStringLiteral("  SoundCode STRING(50)"),  QStringLiteral("  );"),
        QStringLiteral("select * from TextTemp;"),
    };
}

QStringList wordTempScript() {
    return {
        QStringLiteral("Drop table WordTemp;"),
        QStringLiteral("Create table WordTemp("),
        QStringLiteral("  ID AUTOINC,"),
        QStringLiteral("  DanCi WideString(300),"),
        QStringLiteral("  YinBiao STRING(100),"),
        QStringLiteral("  CiXing STRING(50),"),
        QStringLiteral("  CiYi STRING(300),"),
        QStringLiteral("  Lesson STRING(50),"),
        QStringLiteral("  SoundCode STRING(50),"),
        QStringLiteral("  GD_Flag CHAR(1)"),
        QStringLiteral("  );"),
        QStringLiteral("select * from WordTemp;"),
    };
}

QStringList soundTempScript() {
    return {
        QStringLiteral("Drop table SoundTemp;"),
        QStringLiteral("Create table SoundTemp("),
        QStringLiteral("  ID AUTOINC,"),
        QStringLiteral("  DanCi WideString(300),"),
        QStringLiteral("  CiYi STRING(100),"),
        QStringLiteral("  SoundCode STRING(50)"),
        QStringLiteral("  );"),
        QStringLiteral("select * from SoundTemp;"),
    };
}

QStringList wordMiniScript() {
    return {
        QStringLiteral("Drop table WordMini;"),    QStringLiteral("Create table WordMini("),
        QStringLiteral("  ID AUTOINC,"),           QStringLiteral("  DanCi WideString(200),"),
        QStringLiteral("  YinBiao STRING(100),"),  QStringLiteral("  CiXing STRING(50),"),
        QStringLiteral("  CiYi STRING(200),"),     QStringLiteral("  Lesson STRING(50),"),
        QStringLiteral("  SoundCode STRING(50)"),  QStringLiteral("  );"),
        QStringLiteral("select * from WordMini;"),
    };
}

QStringList wordTextTempScript() {
    return {
        QStringLiteral("Drop table WordTextTemp;"),
        QStringLiteral("Create table WordTextTemp("),
        QStringLiteral("  ID AUTOINC,"),
        QStringLiteral("  DanCi WideString(200),"),
        QStringLiteral("  YinBiao STRING(100),"),
        QStringLiteral("  CiXing STRING(50),"),
        QStringLiteral("  CiYi STRING(200),"),
        QStringLiteral("  JuZi WideString(300),"),
        QStringLiteral("  JuYi WideString(300),"),
        QStringLiteral("  Lesson STRING(50),"),
        QStringLiteral("  SoundCode STRING(50)"),
        QStringLiteral("  );"),
        QStringLiteral("select * from WordTextTemp;"),
    };
}

QList<CopiedColumn> wordColumns() {
    return {{QStringLiteral("DanCi"), CodePage::Western1252},
            {QStringLiteral("YinBiao"), std::nullopt},
            {QStringLiteral("CiXing"), std::nullopt},
            {QStringLiteral("CiYi"), CodePage::Gbk936},
            {QStringLiteral("Lesson"), std::nullopt},
            {QStringLiteral("SoundCode"), std::nullopt}};
}

QList<CopiedColumn> sentenceColumns() {
    return {{QStringLiteral("JuZi"), CodePage::Western1252},
            {QStringLiteral("JuYi"), CodePage::Gbk936},
            {QStringLiteral("Lesson"), std::nullopt},
            {QStringLiteral("SoundCode"), std::nullopt}};
}

void copyRowsToWorkingTable(const Query& source, const QList<int>& rows, SqlConnection& memory,
                            const QString& table, const QList<CopiedColumn>& columns,
                            const QByteArray& key,
                            const QList<std::pair<QString, QString>>& fixed) {
    QList<int> sourceColumns;
    QStringList names, values;
    for (const CopiedColumn& c : columns) {
        const int i = source.fieldIndex(c.name);
        if (i < 0) throw DatabaseError(QStringLiteral("课程内容缺少字段“%1”。").arg(c.name));
        sourceColumns << i;
        names << c.name;
        values << QStringLiteral("?%1").arg(names.size());
    }
    for (const auto& [name, value] : fixed) {
        names << name;
        values << QStringLiteral("?%1").arg(names.size());
    }
    SqlStatement insert = memory.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                             .arg(table, names.join(QStringLiteral(", ")),
                                                  values.join(QStringLiteral(", "))));
    memory.beginTransaction();
    try {
        for (const int row : rows) {
            insert.reset();
            for (qsizetype c = 0; c < columns.size(); ++c) {
                const QVariant v = source.fieldValue(row, sourceColumns[c]);
                if (columns[c].enciphered && !v.isNull()) {
                    // Text that does not decipher goes in empty, never as its cipher digits.
                    const QString text =
                        FieldCipher::decipherText(v.toString(), key, *columns[c].enciphered);
                    insert.bind(int(c) + 1, text.isNull() ? QString::fromLatin1("", 0) : text);
                } else {
                    insert.bind(int(c) + 1, v);
                }
            }
            for (qsizetype f = 0; f < fixed.size(); ++f)
                insert.bind(int(columns.size() + f) + 1, fixed[f].second);
            insert.step();
        }
        memory.commit();
    } catch (...) {
        memory.rollback();
        throw;
    }
}

}  // namespace velaro
