// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The code-page conversions with Windows's own tables (code pages 936 and 1252).

#include "CodePageText.h"

#include <windows.h>

namespace velaro::FieldCipher {

namespace {
UINT codePage(CodePage cp) {
    return cp == CodePage::Western1252 ? 1252 : 936;
}
}  // namespace

// Converts in two calls: the first, with no output buffer, returns the number of UTF-16 units, and
// the second fills text resized to that number. Both need the same flags and input, or the counts
// would not agree. Empty input is answered early because the system call fails on a length of 0.
bool decodeCodePage(QByteArrayView bytes, CodePage cp, QString* text) {
    text->clear();
    if (bytes.isEmpty()) return true;
    const int n = ::MultiByteToWideChar(codePage(cp), MB_ERR_INVALID_CHARS, bytes.data(),
                                        int(bytes.size()), nullptr, 0);
    if (n <= 0) return false;
    text->resize(n);
    return ::MultiByteToWideChar(codePage(cp), MB_ERR_INVALID_CHARS, bytes.data(),
                                 int(bytes.size()), reinterpret_cast<wchar_t*>(text->data()),
                                 n) == n;
}

bool encodeCodePage(const QString& text, CodePage cp, QByteArray* bytes) {
    bytes->clear();
    if (text.isEmpty()) return true;
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    // Set when a character had to be replaced by the default one. With best-fit matches switched
    // off, a character the page lacks sets it too, instead of quietly becoming a look-alike: "中"
    // for page 1252 returns false.
    BOOL lossy = FALSE;
    const int n = ::WideCharToMultiByte(codePage(cp), WC_NO_BEST_FIT_CHARS, wide, int(text.size()),
                                        nullptr, 0, nullptr, &lossy);
    if (n <= 0 || lossy) return false;
    bytes->resize(n);
    return ::WideCharToMultiByte(codePage(cp), WC_NO_BEST_FIT_CHARS, wide, int(text.size()),
                                 bytes->data(), n, nullptr, &lossy) == n &&
           !lossy;
}

}  // namespace velaro::FieldCipher
