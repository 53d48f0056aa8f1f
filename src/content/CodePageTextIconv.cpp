// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The code-page conversions with the C library's iconv.

#include "CodePageText.h"

#include <iconv.h>

#include <cstring>

namespace velaro::FieldCipher {

namespace {

const char* iconvName(CodePage cp) {
    return cp == CodePage::Western1252 ? "WINDOWS-1252" : "GBK";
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

}  // namespace

bool decodeCodePage(QByteArrayView bytes, CodePage cp, QString* text) {
    QByteArray utf8;
    if (!convert(iconvName(cp), "UTF-8", bytes.data(), size_t(bytes.size()), &utf8)) return false;
    *text = QString::fromUtf8(utf8);
    return true;
}

bool encodeCodePage(const QString& text, CodePage cp, QByteArray* bytes) {
    const QByteArray utf8 = text.toUtf8();
    return convert("UTF-8", iconvName(cp), utf8.constData(), size_t(utf8.size()), bytes);
}

}  // namespace velaro::FieldCipher
