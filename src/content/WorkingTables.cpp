#include "WorkingTables.h"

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

}  // namespace velaro
