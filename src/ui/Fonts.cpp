// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fonts.h"

namespace velaro {

// Converts one UTF-16 unit at a time; units outside the table pass unchanged, and no replacement
// is itself a key, so a second pass alters nothing.
QString phoneticDisplayText(const QString& stored) {
    struct LookAlike {
        char16_t stored;
        const char16_t* shown;
    };
    static constexpr LookAlike kLookAlikes[] = {
        {u'\u1FB6', u"\u0250\u0303"},  // ᾶ -> ɐ̃
        {u'\u03B4', u"\u00F0"},        // δ -> ð
        {u'\u03BB', u"\u028E"},        // λ -> ʎ
        {u'\u0142', u"\u026B"},        // ł -> ɫ
    };
    QString shown;
    // Only ᾶ grows, to two units; beyond two of them the string reallocates.
    shown.reserve(stored.size() + 2);
    for (const QChar c : stored) {
        const LookAlike* hit = nullptr;
        for (const LookAlike& l : kLookAlikes)
            if (c.unicode() == l.stored) hit = &l;
        if (hit)
            shown += QString::fromUtf16(hit->shown);
        else
            shown += c;
    }
    return shown;
}

}  // namespace velaro
