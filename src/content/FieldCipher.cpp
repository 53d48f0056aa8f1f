#include "FieldCipher.h"

#include <iconv.h>
#include <nettle/des.h>

#include <cerrno>
#include <cstring>

namespace velaro::FieldCipher {

namespace {

const char* iconvName(CodePage cp) {
    return cp == CodePage::Western1252 ? "WINDOWS-1252" : "GBK";
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A converter for one direction, opened once per thread and reused: opening one costs more than
// converting a field.
class Converter {
public:
    Converter(const char* from, const char* to) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return cd_; }

private:
    iconv_t cd_;
};

iconv_t converterFor(const char* from, const char* to) {
    thread_local Converter toUtf8From1252("WINDOWS-1252", "UTF-8");
    thread_local Converter toUtf8FromGbk("GBK", "UTF-8");
    thread_local Converter from1252ToUtf8("UTF-8", "WINDOWS-1252");
    thread_local Converter fromGbkToUtf8("UTF-8", "GBK");
    const bool toUtf8 = std::strcmp(to, "UTF-8") == 0;
    const bool western = std::strcmp(toUtf8 ? from : to, "WINDOWS-1252") == 0;
    const Converter& c = toUtf8 ? (western ? toUtf8From1252 : toUtf8FromGbk)
                                : (western ? from1252ToUtf8 : fromGbkToUtf8);
    return c.valid() ? c.handle() : reinterpret_cast<iconv_t>(-1);
}

// Runs one iconv conversion of a whole buffer; false on any invalid or incomplete sequence.
bool convert(const char* from, const char* to, const char* in, size_t inSize, QByteArray* out) {
    out->clear();
    if (inSize == 0) return true;
    iconv_t cd = converterFor(from, to);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    QByteArray buffer(qsizetype(inSize * 4 + 16), Qt::Uninitialized);
    char* inPtr = const_cast<char*>(in);
    size_t inLeft = inSize;
    char* outPtr = buffer.data();
    size_t outLeft = size_t(buffer.size());
    bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && inLeft == 0;
    // Flush any shift state; the code pages here have none, but be exact.
    if (ok) ok = iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != size_t(-1);
    if (!ok) return false;
    buffer.truncate(qsizetype(outPtr - buffer.data()));
    *out = buffer;
    return true;
}

// des_set_key reports weak keys by returning 0 but still sets up the schedule; the field format
// uses whatever key the key text gives, so the return value is deliberately not a failure.
void setKey(des_ctx* ctx, const std::array<uint8_t, 8>& key) {
    (void)nettle_des_set_key(ctx, key.data());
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
    // 1. Two hex digits per byte; a final single digit is a byte of its own (0 to 15).
    QByteArray bytes;
    bytes.reserve((hexDigits.size() + 1) / 2 + 8);
    for (qsizetype i = 0; i < hexDigits.size(); i += 2) {
        const int high = hexValue(hexDigits[i]);
        if (high < 0) return {};
        if (i + 1 < hexDigits.size()) {
            const int low = hexValue(hexDigits[i + 1]);
            if (low < 0) return {};
            bytes.append(char(high * 16 + low));
        } else {
            bytes.append(char(high));
        }
    }
    // 2. Pad to whole blocks. 3. Decrypt each block on its own (electronic codebook).
    while (bytes.size() % DES_BLOCK_SIZE != 0) bytes.append('\0');
    des_ctx ctx;
    setKey(&ctx, desKeyFromKeyText(keyText));
    auto* data = reinterpret_cast<uint8_t*>(bytes.data());
    nettle_des_decrypt(&ctx, size_t(bytes.size()), data, data);
    // 4. Cut at the first zero byte.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) bytes.truncate(zero);
    if (ok) *ok = true;
    return bytes;
}

QString decode(QByteArrayView bytes, CodePage cp, bool* ok) {
    QByteArray utf8;
    const bool converted =
        convert(iconvName(cp), "UTF-8", bytes.data(), size_t(bytes.size()), &utf8);
    if (ok) *ok = converted;
    return converted ? QString::fromUtf8(utf8) : QString();
}

QByteArray encode(const QString& text, CodePage cp, bool* ok) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    const bool converted =
        convert("UTF-8", iconvName(cp), utf8.constData(), size_t(utf8.size()), &out);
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
    // Hex digits are ASCII; anything wider cannot be a digit and fails as it should.
    for (const QChar c : stored) {
        if (c.unicode() > 0x7f) return QString();
    }
    return decipher(stored.toLatin1(), keyText, cp);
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
