// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Config.ini as anything at all: every read answers (the default when nothing fits), and a write
// keeps the value written and every other entry as it was.

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "SettingsFile.h"

#include <QFile>

using namespace velaro;

namespace {

const char* const kSections[] = {"System", "WordCJ", "Text", "text", "MP3Out", "New"};
const char* const kKeys[] = {"SkinColor", "Lesson", "UnitName", "Tempo", "Mute", "OutPath"};

void writeRaw(const QString& path, const uint8_t* data, size_t size) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), qint64(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose the entry written; the tail of the input gives its value.
    const QString section = QString::fromLatin1(kSections[data[0] % std::size(kSections)]);
    const QString key = QString::fromLatin1(kKeys[data[1] % std::size(kKeys)]);
    const QString otherSection =
        QString::fromLatin1(kSections[(data[0] / 8) % std::size(kSections)]);
    const QString otherKey = QString::fromLatin1(kKeys[(data[1] / 8) % std::size(kKeys)]);
    data += 2;
    size -= 2;
    const size_t valueLength = std::min<size_t>(size, 40);
    const QString value = QString::fromUtf8(
        reinterpret_cast<const char*>(data + size - valueLength), qsizetype(valueLength));

    const QString path = fuzz::scratchDir() + QStringLiteral("/Config.ini");
    writeRaw(path, data, size - valueLength);
    SettingsFile settings(path);
    // Every section answers for the chosen key, whatever the lines around it hold.
    for (const char* s : kSections) {
        const QString sec = QString::fromLatin1(s);
        const int n = settings.readInteger(sec, otherKey, -7);
        const QString text = settings.readString(sec, otherKey, QStringLiteral("?"));
        FUZZ_CHECK(settings.hasKey(sec, otherKey) || (n == -7 && text == QStringLiteral("?")));
        (void)settings.readBool(sec, otherKey, true);
    }

    const bool sameEntry = section.compare(otherSection, Qt::CaseInsensitive) == 0 &&
                           key.compare(otherKey, Qt::CaseInsensitive) == 0;
    const bool hadOther = settings.hasKey(otherSection, otherKey);
    const QString otherBefore = settings.readString(otherSection, otherKey, QString());
    FUZZ_CHECK(settings.writeString(section, key, value));

    // What is read back is the value as one trimmed line.
    QString expected = value;
    expected.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    FUZZ_CHECK(settings.readString(section, key, QStringLiteral("missing")) == expected.trimmed());
    if (!sameEntry) {
        FUZZ_CHECK(settings.hasKey(otherSection, otherKey) == hadOther);
        FUZZ_CHECK(settings.readString(otherSection, otherKey, QString()) == otherBefore);
    }
    return 0;
}
