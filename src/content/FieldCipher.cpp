// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FieldCipher.h"
#include "CodePageText.h"

#include <nettle/des.h>

#include <cerrno>
#include <cstring>

namespace velaro::FieldCipher {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// des_set_key reports weak keys by returning 0 but still sets up the schedule; the field format
// uses whatever key the key text gives, so the return value is deliberately not a failure.
void setKey(des_ctx* ctx, const std::array<uint8_t, 8>& key) {
    (void)nettle_des_set_key(ctx, key.data());
}

// The key schedule of the last key text, per thread: a load deciphers every field of a lesson
// under the same key, and making the schedule costs about as much as deciphering a field.
const des_ctx& scheduleFor(QByteArrayView keyText) {
    struct Cached {
        QByteArray keyText;
        des_ctx ctx;
        bool valid = false;
    };
    thread_local Cached cached;
    if (!cached.valid || cached.keyText != keyText) {
        cached.keyText = keyText.toByteArray();
        setKey(&cached.ctx, desKeyFromKeyText(keyText));
        cached.valid = true;
    }
    return cached.ctx;
}

// Code page 1252 is Latin-1 but for 0x80 to 0x9F; 0 marks the five bytes it leaves undefined,
// which iconv refuses as well.
constexpr char16_t kWestern80To9F[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes code page 1252 straight into UTF-16, without a converter or a UTF-8 step.
bool decodeWestern(QByteArrayView bytes, QString* out) {
    out->resize(bytes.size());
    char16_t* to = reinterpret_cast<char16_t*>(out->data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uint8_t(bytes[i]);
        char16_t c = b;
        if (b >= 0x80 && b <= 0x9F) {
            c = kWestern80To9F[b - 0x80];
            if (c == 0) return false;
        }
        to[i] = c;
    }
    return true;
}

// Reads hexadecimal digits into bytes (a final single digit is a byte of its own), padded with
// zero bytes to whole DES blocks. Works on 8-bit and 16-bit text alike.
template <typename Char>
bool hexToBlocks(const Char* digits, qsizetype count, QByteArray* bytes) {
    const qsizetype size = (count + 1) / 2;
    bytes->resize((size + DES_BLOCK_SIZE - 1) / DES_BLOCK_SIZE * DES_BLOCK_SIZE);
    char* to = bytes->data();
    for (qsizetype i = 0; i < count; i += 2) {
        const auto first = digits[i];
        const int high = first > 0x7f ? -1 : hexValue(char(first));
        if (high < 0) return false;
        if (i + 1 < count) {
            const auto second = digits[i + 1];
            const int low = second > 0x7f ? -1 : hexValue(char(second));
            if (low < 0) return false;
            *to++ = char(high * 16 + low);
        } else {
            *to++ = char(high);
        }
    }
    std::memset(to, 0, size_t(bytes->data() + bytes->size() - to));
    return true;
}

// Steps 3 and 4 on whole blocks, in place: decrypt, cut at the first zero byte.
void decryptBlocks(QByteArray* bytes, QByteArrayView keyText) {
    auto* data = reinterpret_cast<uint8_t*>(bytes->data());
    nettle_des_decrypt(&scheduleFor(keyText), size_t(bytes->size()), data, data);
    const qsizetype zero = bytes->indexOf('\0');
    if (zero >= 0) bytes->truncate(zero);
}

}  // namespace

std::array<uint8_t, 8> desKeyFromKeyText(QByteArrayView keyText) {
    std::array<uint8_t, 8> key{};
    for (qsizetype j = 0; j < keyText.size(); ++j) {
        auto& k = key[size_t((j + 1) % 8)];
        k = uint8_t(k + uint8_t(keyText[j]));
    }
    return key;
}

std::array<uint8_t, 8> desEncryptBlock(const std::array<uint8_t, 8>& key,
                                       const std::array<uint8_t, 8>& block) {
    des_ctx ctx;
    setKey(&ctx, key);
    std::array<uint8_t, 8> out{};
    nettle_des_encrypt(&ctx, DES_BLOCK_SIZE, out.data(), block.data());
    return out;
}

std::array<uint8_t, 8> desDecryptBlock(const std::array<uint8_t, 8>& key,
                                       const std::array<uint8_t, 8>& block) {
    des_ctx ctx;
    setKey(&ctx, key);
    std::array<uint8_t, 8> out{};
    nettle_des_decrypt(&ctx, DES_BLOCK_SIZE, out.data(), block.data());
    return out;
}

QByteArray decipherBytes(QByteArrayView hexDigits, QByteArrayView keyText, bool* ok) {
    if (ok) *ok = false;
    // 1. Two hex digits per byte. 2. Pad to whole blocks. 3. Decrypt each block on its own
    // (electronic codebook). 4. Cut at the first zero byte.
    QByteArray bytes;
    if (!hexToBlocks(hexDigits.data(), hexDigits.size(), &bytes)) return {};
    decryptBlocks(&bytes, keyText);
    if (ok) *ok = true;
    return bytes;
}

QString decode(QByteArrayView bytes, CodePage cp, bool* ok) {
    if (cp == CodePage::Western1252) {
        QString text;
        const bool decoded = decodeWestern(bytes, &text);
        if (ok) *ok = decoded;
        return decoded ? text : QString();
    }
    QString text;
    const bool converted = decodeCodePage(bytes, cp, &text);
    if (ok) *ok = converted;
    return converted ? text : QString();
}

QByteArray encode(const QString& text, CodePage cp, bool* ok) {
    QByteArray out;
    const bool converted = encodeCodePage(text, cp, &out);
    if (ok) *ok = converted;
    return converted ? out : QByteArray();
}

QString decipher(QByteArrayView hexDigits, QByteArrayView keyText, CodePage cp) {
    bool ok = false;
    const QByteArray bytes = decipherBytes(hexDigits, keyText, &ok);
    if (!ok || bytes.isEmpty()) return QString();
    return decode(bytes, cp);
}

QString decipherText(const QString& stored, QByteArrayView keyText, CodePage cp) {
    // Read straight from the stored UTF-16: anything wider than ASCII cannot be a digit and fails
    // as it should.
    QByteArray bytes;
    if (!hexToBlocks(stored.utf16(), stored.size(), &bytes)) return QString();
    decryptBlocks(&bytes, keyText);
    if (bytes.isEmpty()) return QString();
    return decode(bytes, cp);
}

QByteArray encipherBytes(QByteArrayView bytes, QByteArrayView keyText) {
    QByteArray block(bytes.data(), bytes.size());
    while (block.size() % DES_BLOCK_SIZE != 0) block.append('\0');
    des_ctx ctx;
    setKey(&ctx, desKeyFromKeyText(keyText));
    auto* data = reinterpret_cast<uint8_t*>(block.data());
    nettle_des_encrypt(&ctx, size_t(block.size()), data, data);
    return block.toHex().toUpper();
}

QByteArray encipher(const QString& text, QByteArrayView keyText, CodePage cp) {
    bool ok = false;
    const QByteArray bytes = encode(text, cp, &ok);
    if (!ok) return QByteArray();
    return encipherBytes(bytes, keyText);
}

}  // namespace velaro::FieldCipher
