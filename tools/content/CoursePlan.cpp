// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CoursePlan.h"

namespace velaro::course {

QString lessonName(int lesson) {
    return QStringLiteral("Velaro第%1课").arg(lesson);
}

static QStringList numberedParts(const QString& stem, int count) {
    QStringList parts;
    for (int i = 1; i <= count; ++i) parts << stem + QString::number(i);
    return parts;
}

QStringList wordParts(int lesson) {
    switch (lesson) {
        case 1:
        case 2:
        case 13:
        case 20:
            return {};
        case 3:
        case 8:
        case 11:
            return numberedParts(QStringLiteral("单词"), 3);
        case 12:
            return numberedParts(QStringLiteral("单词"), 9);
        default:
            return lesson >= 1 && lesson <= kLessonCount ? numberedParts(QStringLiteral("单词"), 2)
                                                         : QStringList{};
    }
}

QStringList textParts(int lesson) {
    switch (lesson) {
        case 16:
        case 17:
        case 20:
            return {};
        case 9:
        case 12:
        case 13:
        case 14:
            return numberedParts(QStringLiteral("课文"), 2);
        case 1:
        case 3:
        case 5:
        case 10:
        case 11:
        case 18:
            return numberedParts(QStringLiteral("课文"), 3);
        default:
            return lesson >= 1 && lesson <= kLessonCount ? numberedParts(QStringLiteral("课文"), 4)
                                                         : QStringList{};
    }
}

QString lessonField(int lesson, const QString& part) {
    return part.isEmpty() ? lessonName(lesson) : lessonName(lesson) + QLatin1Char(' ') + part;
}

int partNumber(const QString& part) {
    if (part.isEmpty()) return 0;
    bool ok = false;
    const int n = part.mid(2).toInt(&ok);
    return ok ? n : -1;
}

static QString soundCode(const char* prefix, int lesson, int part, int row) {
    return QStringLiteral("%1%2%3%4")
        .arg(QLatin1String(prefix))
        .arg(lesson, 2, 10, QLatin1Char('0'))
        .arg(part, 2, 10, QLatin1Char('0'))
        .arg(row, 3, 10, QLatin1Char('0'));
}

QString wordSoundCode(int lesson, int part, int row) {
    return soundCode("VLRO_D", lesson, part, row);
}

QString textSoundCode(int lesson, int part, int row) {
    return soundCode("VLRO_K", lesson, part, row);
}

const QStringList& phoneticCodes() {
    static const QStringList codes = [] {
        QStringList list;
        for (int n = 1; n <= 70; ++n) {
            if (n == 13 || n == 44 || n == 49) continue;
            list << QStringLiteral("YB_%1").arg(n, 2, 10, QLatin1Char('0'));
        }
        return list;
    }();
    return codes;
}

const QStringList& partsOfSpeech() {
    static const QStringList list{
        QStringLiteral("n.m."),    QStringLiteral("n.f."),    QStringLiteral("n.m./f."),
        QStringLiteral("n.m.pl."), QStringLiteral("n.f.pl."), QStringLiteral("v."),
        QStringLiteral("adj."),    QStringLiteral("adv."),    QStringLiteral("prep."),
        QStringLiteral("pron."),   QStringLiteral("conj."),   QStringLiteral("num."),
        QStringLiteral("art."),    QStringLiteral("interj.")};
    return list;
}

}  // namespace velaro::course
