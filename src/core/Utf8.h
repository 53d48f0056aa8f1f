// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// S("…"): a text written in the source as UTF-8 (a literal or an entry of a table of C strings)
// as a QString, for the captions and messages the shell builds.
#pragma once

#include <QString>

namespace velaro {

inline QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace velaro
