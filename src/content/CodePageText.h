// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The field cipher's text conversions to and from the stored code pages (GBK, Western 1252), with
// the system's own converter: iconv on Linux, the code-page calls on Windows.
#pragma once

#include "FieldCipher.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace velaro::FieldCipher {

// False on any byte sequence the code page does not define.
bool decodeCodePage(QByteArrayView bytes, CodePage cp, QString* text);
// False when the code page cannot hold a character of text.
bool encodeCodePage(const QString& text, CodePage cp, QByteArray* bytes);

}  // namespace velaro::FieldCipher
