// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The design fonts on Windows: 宋体 and the Latin fonts are the system's own; Charis SIL, for the
// IPA symbols, ships in the program's fonts folder and is registered here. Where a design font is
// missing (a Windows without the Chinese fonts, Wine) the first of its stand-ins that the system
// has takes its place: Windows's font links do not reach Qt's font list.

#include "Fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace velaro {

namespace {

void registerShippedFonts() {
    QStringList folders = {QCoreApplication::applicationDirPath() + QStringLiteral("/fonts")};
#ifdef VELARO_BUILD_FONTS_DIR
    // In a build tree the tests run from their own folders; the build's program folder has them.
    folders << QStringLiteral(VELARO_BUILD_FONTS_DIR);
#endif
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QStringList files = dir.entryList({QStringLiteral("*.ttf")}, QDir::Files);
        if (files.isEmpty()) continue;
        for (const QString& file : files) QFontDatabase::addApplicationFont(dir.filePath(file));
        return;
    }
}

// Maps family onto the first of the stand-ins the system has, unless it has family itself.
void standIn(const QString& family, const QStringList& standIns) {
    if (QFontDatabase::hasFamily(family)) return;
    QStringList present;
    for (const QString& s : standIns)
        if (QFontDatabase::hasFamily(s)) present << s;
    if (!present.isEmpty()) QFont::insertSubstitutions(family, present);
}

}  // namespace

void registerFontSubstitutions() {
    registerShippedFonts();
    const QStringList song = {
        QStringLiteral("NSimSun"),          QStringLiteral("Microsoft YaHei"),
        QStringLiteral("SimHei"),           QStringLiteral("Noto Serif CJK SC"),
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
    // 宋体 is the Chinese name of SimSun: a system lists one of the two.
    if (!QFontDatabase::hasFamily(QStringLiteral("宋体"))) standIn(QStringLiteral("SimSun"), song);
    if (!QFontDatabase::hasFamily(QStringLiteral("SimSun"))) standIn(QStringLiteral("宋体"), song);
    const QStringList sans = {QStringLiteral("Segoe UI"), QStringLiteral("Arial"),
                              QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")};
    for (const char* family : {"MS Reference Sans Serif", "Arial", "Tahoma"})
        standIn(QString::fromLatin1(family), sans);
    const QStringList phonetic = {QStringLiteral("Charis SIL"), QStringLiteral("Segoe UI"),
                                  QStringLiteral("Arial")};
    standIn(QStringLiteral("ZtFrench Phonetic"), phonetic);
    standIn(QStringLiteral("ZtTahoma"), phonetic);
    standIn(QStringLiteral("BatangChe"), {QStringLiteral("Consolas"), QStringLiteral("Courier New"),
                                          QStringLiteral("DejaVu Sans Mono")});
}

}  // namespace velaro
