// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The field decipher on any stored text, under any key text, for both code pages; what deciphers
// to text enciphers back to a field that deciphers to the same text.

#include "FieldCipher.h"
#include "FuzzTarget.h"

using namespace velaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const CodePage cp = data[0] & 1 ? CodePage::Gbk936 : CodePage::Western1252;
    const size_t keyLength = std::min<size_t>(size - 1, (data[0] >> 1) % 24);
    const QByteArrayView keyText(reinterpret_cast<const char*>(data + 1), qsizetype(keyLength));
    const QByteArrayView stored(reinterpret_cast<const char*>(data + 1 + keyLength),
                                qsizetype(size - 1 - keyLength));

    bool ok = false;
    const QByteArray bytes = FieldCipher::decipherBytes(stored, keyText, &ok);
    FUZZ_CHECK(ok || bytes.isEmpty());
    FUZZ_CHECK(!bytes.contains('\0'));
    const QString text = FieldCipher::decipher(stored, keyText, cp);
    // The same field as a query hands it over (single-byte text) gives the same answer.
    FUZZ_CHECK(FieldCipher::decipherText(QString::fromLatin1(stored), keyText, cp) == text);

    if (!text.isEmpty()) {
        const QByteArray again = FieldCipher::encipher(text, keyText, cp);
        if (!again.isEmpty()) FUZZ_CHECK(FieldCipher::decipher(again, keyText, cp) == text);
    }
    // Any bytes enciphered come back as they were, up to the first zero byte.
    const QByteArray field = FieldCipher::encipherBytes(stored, keyText);
    QByteArray expected(stored.data(), stored.size());
    if (const qsizetype zero = expected.indexOf('\0'); zero >= 0) expected.truncate(zero);
    FUZZ_CHECK(FieldCipher::decipherBytes(field, keyText) == expected);
    return 0;
}
