// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "SafeFile.h"

#include <cerrno>

namespace velaro {

namespace {

// "[Name]" -> "Name"; anything else -> null.
QString sectionName(const QString& line) {
    // Callers test the result with isNull(), so null is what marks a line as no header. Blanks are
    // dropped both outside and inside the brackets: " [ Main ] " gives "Main".
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

// Splits at the first '=', so "a = b=c" gives the key "a" and the value "b=c". Blank lines, lines
// that start with ';' or '#', and lines with no '=' or nothing before it return false and leave
// both outputs untouched. A ';' further along the line stays part of the value.
bool splitKeyValue(const QString& line, QString* key, QString* value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return false;
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0) return false;
    *key = t.left(eq).trimmed();
    *value = t.mid(eq + 1).trimmed();
    return !key->isEmpty();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

SettingsFile::SettingsFile(const QString& path) : path_(path) {}

// Missing and Unreadable are kept apart because writeString() creates a missing file but refuses
// to touch an unreadable one. The list comes back empty in both cases.
SettingsFile::FileState SettingsFile::readRawLines(QList<QByteArray>* lines) const {
    lines->clear();
    QFile f(path_);
    if (!f.exists()) return FileState::Missing;
    if (!f.open(QIODevice::ReadOnly)) return FileState::Unreadable;
    const QByteArray bytes = f.readAll();
    // readAll() returns whatever it got before an error. A partial list taken for the whole file
    // would make the next write cut off the rest.
    if (f.error() != QFileDevice::NoError) return FileState::Unreadable;
    // Lines are kept as raw bytes so that a write changes nothing but the entry it writes, even
    // in a file that holds text in another encoding or stray binary bytes.
    *lines = bytes.split('\n');
    // Content that ends in a newline splits into one empty piece too many: "a\nb\n" gives "a", "b"
    // and "". Dropping it matches the newline that writeString() adds after joining.
    if (!lines->isEmpty() && lines->last().isEmpty()) lines->removeLast();
    return FileState::Present;
}

// Produces text for matching, while the raw bytes stay as they are for writing back. The byte
// order mark is looked for on the first line alone; left in, it would stand before a '[' and hide
// that header.
QString SettingsFile::lineText(const QByteArray& raw, bool first) {
    QByteArrayView view(raw);
    if (view.endsWith('\r')) view.chop(1);
    if (first && view.startsWith("\xEF\xBB\xBF")) view = view.sliced(3);
    return QString::fromUtf8(view);
}

// Reads the file again on every call and returns the first match from the top, going on into later
// sections of the same name. The output is set only when the result is true.
bool SettingsFile::lookup(const QString& section, const QString& key, QString* value) const {
    QList<QByteArray> lines;
    if (readRawLines(&lines) != FileState::Present) return false;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lineText(lines[i], i == 0);
        const QString s = sectionName(line);
        if (!s.isNull()) {
            inSection = sameName(s, section);
            continue;
        }
        if (!inSection) continue;
        QString k, v;
        if (splitKeyValue(line, &k, &v) && sameName(k, key)) {
            *value = v;
            return true;
        }
    }
    return false;
}

bool SettingsFile::hasKey(const QString& section, const QString& key) const {
    QString v;
    return lookup(section, key, &v);
}

QString SettingsFile::readString(const QString& section, const QString& key,
                                 const QString& defaultValue) const {
    QString v;
    // A key that is present with nothing after '=' counts as found, so it gives empty text and not
    // the default.
    return lookup(section, key, &v) ? v : defaultValue;
}

int SettingsFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    QString v;
    if (!lookup(section, key, &v)) return defaultValue;
    bool ok = false;
    // Decimal is tried first, then hexadecimal after "0x" or "$": "16", "0x10" and "$10" all give
    // 16. An empty value, other text or a number too large for an int gives the default.
    int n = v.toInt(&ok, 10);
    if (!ok &&
        (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || v.startsWith(QLatin1Char('$'))))
        n = v.mid(v.startsWith(QLatin1Char('$')) ? 1 : 2).toInt(&ok, 16);
    return ok ? n : defaultValue;
}

bool SettingsFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    // Any number other than zero is true. A word such as "true" is not a number, so it gives the
    // default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool SettingsFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString fileName = QFileInfo(path_).fileName();
    QList<QByteArray> lines;
    // A missing file passes this test with an empty list, and the code below then builds the file
    // from the section header and the entry alone.
    if (readRawLines(&lines) == FileState::Unreadable) {
        // Writing now would replace every setting in the file with this one value.
        if (onWriteFailure_) {
            // A folder in its place is named as such: there are no settings in it to lose.
            onWriteFailure_(
                QFileInfo(path_).isDir()
                    ? QStringLiteral("无法保存设置到“%1”：%2。")
                          .arg(fileName, describeFileError(EISDIR))
                    : QStringLiteral(
                          "无法读取设置文件“%1”，为免其中的设置丢失，这次的更改没有保存。")
                          .arg(fileName));
        }
        return false;
    }
    // New lines follow the line ends the file already uses.
    const QByteArray eol = !lines.isEmpty() && lines.first().endsWith('\r') ? "\r" : "";
    // Values are single-line; a line break would split the entry.
    QString clean = value;
    // A "\r\n" inside the value becomes two spaces.
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray entry = (key + QLatin1Char('=') + clean).toUtf8() + eol;

    // The first section of this name is the one edited. Since lookup() searches from the top, an
    // entry placed here is found before the same key in a later section of that name.
    int sectionStart = -1, sectionEnd = -1;  // [start, end): the lines of the section
    for (int i = 0; i < lines.size(); ++i) {
        const QString s = sectionName(lineText(lines[i], i == 0));
        if (s.isNull()) continue;
        if (sectionStart >= 0) {
            sectionEnd = i;
            break;
        }
        if (sameName(s, section)) sectionStart = i;
    }
    // The last section has no header after it, so it runs to the end of the file.
    if (sectionStart >= 0 && sectionEnd < 0) sectionEnd = lines.size();

    bool replaced = false;
    if (sectionStart >= 0) {
        // A new key goes right below the last key line, above any blank lines or comments that
        // close the section. With the header at index 4, keys at 5 and 6 and a blank line at 7,
        // the entry is inserted at 7. A section without keys gets it directly below its header.
        int lastValueLine = sectionStart;
        for (int i = sectionStart + 1; i < sectionEnd; ++i) {
            QString k, v;
            if (splitKeyValue(lineText(lines[i], i == 0), &k, &v)) {
                lastValueLine = i;
                if (sameName(k, key)) {
                    // Keep the spelling of the key already there, and the line's own ending.
                    lines[i] = (k + QLatin1Char('=') + clean).toUtf8() +
                               (lines[i].endsWith('\r') ? "\r" : "");
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) lines.insert(lastValueLine + 1, entry);
    } else {
        // A blank line sets the new section apart, unless the file is empty or already ends in a
        // blank line.
        if (!lines.isEmpty() && !lineText(lines.last(), lines.size() == 1).trimmed().isEmpty())
            lines.append(eol);
        lines.append((QLatin1Char('[') + section + QLatin1Char(']')).toUtf8() + eol);
        lines.append(entry);
    }

    const QByteArray bytes = lines.join('\n') + '\n';
    int error = 0;
    if (writeFileAtomically(path_, bytes, &error, beforeCommit_)) return true;
    if (onWriteFailure_)
        onWriteFailure_(QStringLiteral("无法保存设置到“%1”：%2。原来的设置没有改变。")
                            .arg(fileName, describeFileError(error)));
    return false;
}

bool SettingsFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool SettingsFile::writeBool(const QString& section, const QString& key, bool value) {
    // Digits are needed here because readBool() reads the value through readInteger().
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString defaultOutPath() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\VelaroMP3");
#else
    return QDir::homePath() + QStringLiteral("/VelaroMP3");
#endif
}

}  // namespace velaro
