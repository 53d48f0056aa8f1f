// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FieldCipher.h"

#include <QTest>

#ifndef Q_OS_WIN
#include <iconv.h>
#endif

using namespace velaro;

namespace {

// Checks a DES-based cipher for text fields layer by layer, so a failure points at the layer that
// broke. Single blocks are compared with known vectors, then the folding of a key text into a DES
// key, then the whole path from text through code page bytes and cipher blocks to hex digits and
// back. Later tests cover stored values that must give nothing and the two code pages on their
// own. Two small helpers turn hex into blocks and blocks into hex, so the expected values can be
// read as text.
std::array<uint8_t, 8> block(const char* hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    std::array<uint8_t, 8> out{};
    // The string must hold 16 hex digits, since eight bytes are read whatever its length.
    for (int i = 0; i < 8; ++i) out[size_t(i)] = uint8_t(bytes[i]);
    return out;
}

QByteArray hex(const std::array<uint8_t, 8>& b) {
    // The length is given because a block may contain zero bytes, and upper case matches the way
    // the vectors are written.
    return QByteArray(reinterpret_cast<const char*>(b.data()), 8).toHex().toUpper();
}

// Used where no particular DES key is needed. At 27 characters it is longer than a DES key, so the
// folding tested in keyFromKeyText takes part in these tests too.
const QByteArray kKeyText = "eMnsSvvbLf7JJAW3VObNvAMpbqE";

}  // namespace

// Has no state of its own, and neither do the FieldCipher functions it calls need an object, so
// the tests do not depend on their order.
class TestFieldCipher : public QObject {
    Q_OBJECT

private slots:
    void desVectors_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("cipher");
        QTest::newRow("classic") << QByteArray("133457799BBCDFF1") << QByteArray("0123456789ABCDEF")
                                 << QByteArray("85E813540F0AB405");
        QTest::newRow("to zero") << QByteArray("0E329232EA6D0D73") << QByteArray("8787878787878787")
                                 << QByteArray("0000000000000000");
        QTest::newRow("ones") << QByteArray("FFFFFFFFFFFFFFFF") << QByteArray("FFFFFFFFFFFFFFFF")
                              << QByteArray("7359B2163E4EDC58");
        QTest::newRow("3000") << QByteArray("3000000000000000") << QByteArray("1000000000000001")
                              << QByteArray("958E6E627A05557B");
        // Weak keys still encrypt, and parity bits play no part: 00.. and 01.. are the same key.
        QTest::newRow("weak 01") << QByteArray("0101010101010101") << QByteArray("0000000000000000")
                                 << QByteArray("8CA64DE9C1B123A7");
        QTest::newRow("weak 00, parity ignored")
            << QByteArray("0000000000000000") << QByteArray("0000000000000000")
            << QByteArray("8CA64DE9C1B123A7");
    }
    void desVectors() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, cipher);
        // Each direction is checked against the vector by itself. A mere round trip would also
        // pass if both directions shared the same mistake.
        QCOMPARE(hex(FieldCipher::desEncryptBlock(block(key), block(plain))), cipher);
        QCOMPARE(hex(FieldCipher::desDecryptBlock(block(key), block(cipher))), plain);
    }

    void keyFromKeyText_data() {
        QTest::addColumn<QByteArray>("keyText");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("empty") << QByteArray() << QByteArray("0000000000000000");
        QTest::newRow("first byte to key byte 1")
            << QByteArray("A") << QByteArray("0041000000000000");
        QTest::newRow("eighth byte to key byte 0")
            << QByteArray("12345678") << QByteArray("3831323334353637");
        // Byte n of the key text, counted from 1, is added to key byte n mod 8. Here '1' (31) and
        // '9' (39) both go to key byte 1 and give 6A, while '8' (38) goes to key byte 0.
        QTest::newRow("ninth byte adds to key byte 1")
            << QByteArray("123456789") << QByteArray("386A323334353637");
        // F0 and 20 meet in key byte 1 and make 110, of which 10 is kept. Nothing is carried into
        // a neighbouring byte.
        QTest::newRow("sum wraps at 256") << QByteArray("\xF0\x01\x01\x01\x01\x01\x01\x01\x20", 9)
                                          << QByteArray("0110010101010101");
    }
    void keyFromKeyText() {
        QFETCH(QByteArray, keyText);
        QFETCH(QByteArray, key);
        QCOMPARE(hex(FieldCipher::desKeyFromKeyText(keyText)), key);
    }

    // The whole routine against the published vector: the key text that gives the DES key
    // 133457799BBCDFF1 turns 85E813540F0AB405 into 0123456789ABCDEF (no zero byte, no cut).
    void knownAnswerThroughKeyText() {
        // The wanted key turned left by one byte, because the eighth byte of a key text goes to
        // key byte 0: the final 13 becomes the first byte of 133457799BBCDFF1.
        const QByteArray keyText = QByteArray::fromHex("3457799BBCDFF113");
        QCOMPARE(FieldCipher::decipherBytes("85E813540F0AB405", keyText).toHex().toUpper(),
                 QByteArray("0123456789ABCDEF"));
        // Lower-case digits are read just the same, though enciphering writes upper case.
        QCOMPARE(FieldCipher::decipherBytes("85e813540f0ab405", keyText).toHex().toUpper(),
                 QByteArray("0123456789ABCDEF"));
        QCOMPARE(FieldCipher::encipherBytes(QByteArray::fromHex("0123456789ABCDEF"), keyText),
                 QByteArray("85E813540F0AB405"));
    }

    void decipherGivesEmpty_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("zz") << QByteArray("zz");
        // One bad character at the end voids the whole value: the good blocks before it are not
        // returned as a partial text.
        QTest::newRow("zz after good digits")
            << FieldCipher::encipher(QStringLiteral("Olá"), kKeyText, CodePage::Western1252) + "zz";
        // Spaces are not skipped; they count as bad digits.
        QTest::newRow("space") << QByteArray("85E81354 0F0AB405");
        QTest::newRow("odd non-digit") << QByteArray("85E813540F0AB405G");
        // The first block decrypts to zero bytes: the cut leaves nothing, whatever follows.
        QTest::newRow("leading zero block")
            << FieldCipher::encipherBytes(QByteArray(8, '\0') + "Bom dia", kKeyText);
    }
    void decipherGivesEmpty() {
        QFETCH(QByteArray, stored);
        // Both code pages are tried, because the refusal must not depend on how the bytes would be
        // decoded.
        QVERIFY(FieldCipher::decipher(stored, kKeyText, CodePage::Western1252).isEmpty());
        QVERIFY(FieldCipher::decipher(stored, kKeyText, CodePage::Gbk936).isEmpty());
    }

    // A final single digit is a byte of its own (0 to 15), i.e. the same as that digit with a
    // leading zero.
    void oddDigitCount_data() {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<char>("digit");
        QTest::newRow("alone 5") << QByteArray() << '5';
        QTest::newRow("alone F") << QByteArray() << 'F';
        QTest::newRow("after a block a") << QByteArray("85E813540F0AB405") << 'a';
        // The digits 85E8137 stand for the bytes 85 E8 13 07, not 85 E8 13 70.
        QTest::newRow("mid block 7") << QByteArray("85E813") << '7';
    }
    void oddDigitCount() {
        QFETCH(QByteArray, prefix);
        QFETCH(char, digit);
        const QByteArray keyText = QByteArray::fromHex("3457799BBCDFF113");
        bool ok = false;
        const QByteArray odd = FieldCipher::decipherBytes(prefix + digit, keyText, &ok);
        // Without this check the comparison below could pass on two empty results, had both inputs
        // been refused.
        QVERIFY(ok);
        QCOMPARE(odd, FieldCipher::decipherBytes(prefix + '0' + digit, keyText));
        // ...and not the same as the digit taken as a high nibble.
        QVERIFY(odd != FieldCipher::decipherBytes(prefix + digit + '0', keyText));
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codePage");
        QTest::newRow("portuguese") << QStringLiteral("Olá! Ação, coração e pão — “ótimo” 5 €")
                                    << int(CodePage::Western1252);
        // Eight letters, one byte each in this code page, fill a block exactly, which is where a
        // slip in padding would show.
        QTest::newRow("exactly one block")
            << QStringLiteral("obrigado") << int(CodePage::Western1252);
        QTest::newRow("long sentence")
            << QStringLiteral("Eu moro em Lisboa há três anos e gosto muito da cidade.")
            << int(CodePage::Western1252);
        QTest::newRow("chinese") << QStringLiteral("你好，我在学习葡萄牙语。")
                                 << int(CodePage::Gbk936);
        QTest::newRow("chinese with ascii")
            << QStringLiteral("[n.] 面包（pao）") << int(CodePage::Gbk936);
        QTest::newRow("one character") << QStringLiteral("é") << int(CodePage::Western1252);
    }
    void roundTrip() {
        QFETCH(QString, text);
        QFETCH(int, codePage);
        const auto cp = CodePage(codePage);
        const QByteArray stored = FieldCipher::encipher(text, kKeyText, cp);
        QVERIFY(!stored.isEmpty());
        // A block is eight bytes, or 16 hex digits, and only whole blocks are stored, so even the
        // single letter "é" takes at least 16 digits.
        QCOMPARE(stored.size() % 16, 0);
        QCOMPARE(stored, stored.toUpper());
        QCOMPARE(FieldCipher::decipher(stored, kKeyText, cp), text);
        // The same value arriving as a QString, the form a text column of a database gives.
        QCOMPARE(FieldCipher::decipherText(QString::fromLatin1(stored), kKeyText, cp), text);
        // A different key text gives a different key and does not give the text back.
        QVERIFY(FieldCipher::decipher(stored, "another key", cp) != text);
    }

    void codePageBytes() {
        bool ok = false;
        // The euro sign tells code page 1252 from Latin-1: only the former has it, at byte 80.
        QCOMPARE(FieldCipher::encode(QStringLiteral("ã€"), CodePage::Western1252, &ok),
                 QByteArray("\xE3\x80"));
        QVERIFY(ok);
        // GBK takes two bytes for each of these characters.
        QCOMPARE(FieldCipher::encode(QStringLiteral("中文"), CodePage::Gbk936, &ok),
                 QByteArray("\xD6\xD0\xCE\xC4"));
        QVERIFY(ok);
        QCOMPARE(FieldCipher::decode(QByteArray("p\xE3o"), CodePage::Western1252),
                 QStringLiteral("pão"));
    }

    // Code page 1252 is decoded by a table of our own: it must agree with the system's converter
    // on every byte, the five undefined ones included.
    void westernDecodingAgreesWithIconv() {
#ifdef Q_OS_WIN
        QSKIP("compares with the C library's iconv, which Windows does not have");
#else
        // The arguments are target first, then source. Failure is reported as -1 cast to the
        // handle type, not as null.
        iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
        QVERIFY(cd != reinterpret_cast<iconv_t>(-1));
        for (int b = 1; b < 256; ++b) {
            char in[1] = {char(b)};
            char out[8];
            // iconv moves both pointers and lowers both counts as it works, so they are set up
            // afresh for every byte.
            char* inPtr = in;
            char* outPtr = out;
            size_t inLeft = 1, outLeft = sizeof out;
            // A call with null buffers puts the converter back in its starting state, so an
            // undefined byte cannot influence the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const bool converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1);
            // The distance outPtr has moved is the length of the UTF-8 result. For a byte iconv
            // refuses, the expected text is empty.
            const QString expected = converted ? QString::fromUtf8(out, outPtr - out) : QString();
            bool ok = false;
            const QString text =
                FieldCipher::decode(QByteArray(1, char(b)), CodePage::Western1252, &ok);
            // Both the success flag and the text must agree, and on failure the byte is shown in
            // hex.
            QVERIFY2(ok == converted && text == expected, qPrintable(QString::number(b, 16)));
        }
        iconv_close(cd);
#endif
    }

    void undecodableGivesEmpty() {
        // A GBK lead byte with nothing after it does not decode.
        const QByteArray stored = FieldCipher::encipherBytes("\xD6", kKeyText);
        QVERIFY(FieldCipher::decipher(stored, kKeyText, CodePage::Gbk936).isEmpty());
        // Chinese has no form in code page 1252: nothing is enciphered.
        QVERIFY(FieldCipher::encipher(QStringLiteral("中文"), kKeyText, CodePage::Western1252)
                    .isEmpty());
        // Wide characters in a stored field are not hex digits.
        QVERIFY(FieldCipher::decipherText(QStringLiteral("８５"), kKeyText, CodePage::Gbk936)
                    .isEmpty());
    }
};

// Needs no GUI, as the tests work on bytes and strings alone.
QTEST_GUILESS_MAIN(TestFieldCipher)
#include "tst_fieldcipher.moc"
