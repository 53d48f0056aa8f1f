// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The enciphered text fields of the content: hexadecimal digits of DES blocks (ECB, each 8-byte
// block on its own) under a key made from a key text, cut at the first zero byte, then decoded
// with code page 1252 (Portuguese) or 936/GBK (Chinese).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>

namespace velaro {

enum class CodePage { Western1252, Gbk936 };

namespace FieldCipher {

// Start from eight zero bytes; byte j of the key text is added to key byte (j + 1) mod 8.
std::array<uint8_t, 8> desKeyFromKeyText(QByteArrayView keyText);

// Any failure (a character that is not a hex digit, text that does not decode) gives empty text.
QString decipher(QByteArrayView hexDigits, QByteArrayView keyText, CodePage cp);
// The stored field as read from a query (single-byte text).
QString decipherText(const QString& stored, QByteArrayView keyText, CodePage cp);
// The deciphered bytes before decoding, already cut at the first zero byte.
QByteArray decipherBytes(QByteArrayView hexDigits, QByteArrayView keyText, bool* ok = nullptr);

// The inverse: encode, pad with zero bytes, DES-encrypt each block, upper-case hex digits.
// Text that the code page cannot represent gives an empty result.
QByteArray encipher(const QString& text, QByteArrayView keyText, CodePage cp);
QByteArray encipherBytes(QByteArrayView bytes, QByteArrayView keyText);

// Raw DES on one 8-byte block, exposed for checks against published vectors.
std::array<uint8_t, 8> desEncryptBlock(const std::array<uint8_t, 8>& key,
                                       const std::array<uint8_t, 8>& block);
std::array<uint8_t, 8> desDecryptBlock(const std::array<uint8_t, 8>& key,
                                       const std::array<uint8_t, 8>& block);

// Code page conversion; *ok is false when the bytes or the text do not convert.
QString decode(QByteArrayView bytes, CodePage cp, bool* ok = nullptr);
QByteArray encode(const QString& text, CodePage cp, bool* ok = nullptr);

}  // namespace FieldCipher
}  // namespace velaro
