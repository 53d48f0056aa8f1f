// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContentKeys.h"

#include "DatabaseError.h"
#include "FieldCipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "SafeFile.h"

namespace velaro {

namespace {

// The built-in enciphered forms; a distribution replaces them through data/Content.ini.
constexpr char kPasswordCipher[] =
    "AAADF3D88F9F526DF48A1D83FCABB3D811CDBF3DE830A06104866965CEBDFD14";
constexpr char kPasswordKeyText[] = "8QJCq2bieh3hb0utipMtCqdFWcE5pAot";
constexpr char kKeyCipher[] = "D5898AEA6B8302BEE08E386CB3E02370CC0EB18196E8ADE9B7D79014F9BD83D0";
constexpr char kKeyKeyText[] = "ykwJKK6wAuoNSVD4xHzKyDW9eB9";

constexpr qsizetype kCipherBytes = 32;  // 64 hex digits

// load and writeSettingFile share these names, so what one writes the other finds.
const char kSection[] = "Content";
const char kPasswordCipherKey[] = "PasswordCipher";
const char kPasswordKeyTextKey[] = "PasswordKeyText";
const char kKeyCipherKey[] = "KeyCipher";
const char kKeyKeyTextKey[] = "KeyKeyText";

// The exact spelling wins where a folder holds several files that differ only in case. Otherwise
// the first entry that matches without regard to case is taken, hidden files included. An empty
// result means that there is no setting file.
QString findSettingFile(const QString& dataDir) {
    const QString exact = QDir(dataDir).filePath(ContentKeys::settingFileName());
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries = QDir(dataDir).entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(ContentKeys::settingFileName(), Qt::CaseInsensitive) == 0)
            return QDir(dataDir).filePath(entry);
    }
    return {};
}

// The key=value pairs of one section of an INI file, values taken byte for byte (trimmed, one
// pair of surrounding double quotes removed). Keys are matched without regard to case.
QHash<QString, QByteArray> readSection(const QString& path, const QString& section) {
    QFile file(path);
    // A file that is there but cannot be opened is an error. Falling back to the built-in values
    // would hide that the distribution's own values were not used.
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("内容设置文件“%1”无法读取：%2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    QHash<QString, QByteArray> values;
    bool inSection = false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        // A byte order mark in front of the header would keep the line from starting with its
        // bracket, and the whole section would be missed.
        if (line.startsWith("\xEF\xBB\xBF")) line = line.mid(3).trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            inSection = QString::fromUtf8(line.mid(1, line.size() - 2))
                            .trimmed()
                            .compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inSection || eq <= 0) continue;
        QByteArray value = line.mid(eq + 1).trimmed();
        // Quotes protect blanks at the ends of a value, which the trim above would remove. The
        // size check keeps a lone quote from counting as a pair.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        // Keys are stored case-folded, so lookups must fold theirs too. When a key is repeated,
        // the last one wins, unlike in SettingsFile.
        values.insert(QString::fromUtf8(line.left(eq).trimmed()).toCaseFolded(), value);
    }
    return values;
}

QByteArray encipherFixed(const QByteArray& clear, const QByteArray& keyText, const char* what) {
    // A zero byte in the clear value could not be told from the zero padding added below.
    if (clear.isEmpty() || clear.size() > kCipherBytes || clear.contains('\0'))
        throw DatabaseError(
            QStringLiteral("%1必须是 1 到 32 个字节且不含零字节。").arg(QString::fromUtf8(what)));
    // The key text goes into the setting file as it is: one line, no surrounding blanks.
    bool printable = !keyText.isEmpty() && keyText == keyText.trimmed();
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
    // negative there and be refused as control characters.
    for (const char c : keyText)
        printable = printable && static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
    if (!printable)
        throw DatabaseError(QStringLiteral("%1的密钥文本必须是不含控制字符、首尾无空格的非空文本。")
                                .arg(QString::fromUtf8(what)));
    // Padded to the full 32 bytes, so that every stored form has 64 digits.
    return FieldCipher::encipherBytes(clear.leftJustified(kCipherBytes, '\0'), keyText);
}

// Fills the clear values from the enciphered ones, so all four stored fields must be set first.
// The source text tells the user in the error message where the bad value came from. An empty
// result is refused even if deciphering reports success.
void decipherInto(ContentKeys& keys, const QString& source) {
    bool ok = false;
    keys.password = FieldCipher::decipherBytes(keys.passwordCipher, keys.passwordKeyText, &ok);
    if (!ok || keys.password.isEmpty())
        throw DatabaseError(
            QStringLiteral("%1中的数据库密码（PasswordCipher、PasswordKeyText）无法解密。")
                .arg(source));
    keys.keyText = FieldCipher::decipherBytes(keys.keyCipher, keys.keyKeyText, &ok);
    if (!ok || keys.keyText.isEmpty())
        throw DatabaseError(
            QStringLiteral("%1中的内容密钥（KeyCipher、KeyKeyText）无法解密。").arg(source));
}

}  // namespace

ContentKeys ContentKeys::builtIn() {
    ContentKeys keys;
    keys.passwordCipher = kPasswordCipher;
    keys.passwordKeyText = kPasswordKeyText;
    keys.keyCipher = kKeyCipher;
    keys.keyKeyText = kKeyKeyText;
    decipherInto(keys, QStringLiteral("内置设置"));
    return keys;
}

ContentKeys ContentKeys::load(const QString& dataDir) {
    // The built-in values are deciphered first, even if the file replaces them all, so they must
    // themselves be valid.
    ContentKeys keys = builtIn();
    const QString path = findSettingFile(dataDir);
    if (path.isEmpty()) return keys;

    const QHash<QString, QByteArray> values = readSection(path, QString::fromLatin1(kSection));
    // An absent or empty entry leaves the built-in value in place. Each entry is taken on its own:
    // a file with a new PasswordCipher but no PasswordKeyText is deciphered with the built-in key
    // text.
    auto take = [&values](const char* key, QByteArray* target) {
        const auto it = values.constFind(QString::fromLatin1(key).toCaseFolded());
        if (it != values.constEnd() && !it->isEmpty()) *target = *it;
    };
    take(kPasswordCipherKey, &keys.passwordCipher);
    take(kPasswordKeyTextKey, &keys.passwordKeyText);
    take(kKeyCipherKey, &keys.keyCipher);
    take(kKeyKeyTextKey, &keys.keyKeyText);
    // Deciphering again replaces the clear values that builtIn() left in the object.
    decipherInto(keys, QStringLiteral("内容设置文件“%1”").arg(QDir::toNativeSeparators(path)));
    return keys;
}

ContentKeys ContentKeys::fromClear(const QByteArray& password, const QByteArray& passwordKeyText,
                                   const QByteArray& keyText, const QByteArray& keyKeyText) {
    ContentKeys keys;
    keys.passwordCipher = encipherFixed(password, passwordKeyText, "数据库密码");
    keys.passwordKeyText = passwordKeyText;
    keys.keyCipher = encipherFixed(keyText, keyKeyText, "内容密钥");
    keys.keyKeyText = keyKeyText;
    // The clear values are taken from the enciphered forms rather than copied from the arguments,
    // so forms that do not decipher are caught here, before they can be written to a file.
    decipherInto(keys, QStringLiteral("所给的值"));
    return keys;
}

void ContentKeys::writeSettingFile(const QString& dataDir) const {
    QDir().mkpath(dataDir);
    // An existing file keeps its spelling. A second file under the standard name would otherwise
    // appear beside it on a case-sensitive file system.
    QString path = findSettingFile(dataDir);
    if (path.isEmpty()) path = QDir(dataDir).filePath(settingFileName());

    // The text is built from nothing, so comments and other sections of an existing file are not
    // carried over.
    QByteArray text;
    text += "; The content password and the content key of the course data, enciphered.\n";
    text += '[';
    text += kSection;
    text += "]\n";
    auto line = [&text](const char* key, const QByteArray& value) {
        text += key;
        text += '=';
        text += value;
        text += '\n';
    };
    line(kPasswordCipherKey, passwordCipher);
    line(kPasswordKeyTextKey, passwordKeyText);
    line(kKeyCipherKey, keyCipher);
    line(kKeyKeyTextKey, keyKeyText);

    int error = 0;
    if (!writeFileAtomically(path, text, &error))
        throw DatabaseError(QStringLiteral("内容设置文件“%1”无法写入：%2。")
                                .arg(QDir::toNativeSeparators(path), describeFileError(error)));
}

}  // namespace velaro
