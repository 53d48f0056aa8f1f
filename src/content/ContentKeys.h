// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The content password (of the protected database files) and the content key text (of the
// enciphered fields). Both are kept enciphered, in the setting file data/Content.ini beside the
// content with built-in defaults, and deciphered when loaded.
#pragma once

#include <QByteArray>
#include <QString>

namespace velaro {

struct ContentKeys {
    // Deciphered values.
    QByteArray password;  // at most 32 bytes
    QByteArray keyText;   // the key text of the field cipher

    // Enciphered forms as stored: 64 hex digits each, with the key texts that decipher them.
    QByteArray passwordCipher;
    QByteArray passwordKeyText;  // 32 bytes
    QByteArray keyCipher;
    QByteArray keyKeyText;  // 27 bytes

    // Reads <dataDir>/Content.ini (file name without regard to case) when present, section
    // [Content], keys PasswordCipher, PasswordKeyText, KeyCipher, KeyKeyText; a missing key takes
    // the built-in value. Throws DatabaseError when a stored value does not decipher.
    static ContentKeys load(const QString& dataDir);
    static ContentKeys builtIn();

    // Makes the enciphered forms from the given clear values (for a distribution that chooses
    // its own password and key).
    static ContentKeys fromClear(const QByteArray& password, const QByteArray& passwordKeyText,
                                 const QByteArray& keyText, const QByteArray& keyKeyText);

    // Writes the enciphered forms to <dataDir>/Content.ini (creating the folder if needed).
    // Throws DatabaseError when the file cannot be written.
    void writeSettingFile(const QString& dataDir) const;

    static QString settingFileName() { return QStringLiteral("Content.ini"); }
};

}  // namespace velaro
