// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The dialect translation of working-table scripts on any text: quoted text and names are never
// touched, and the result is already in SQLite's dialect (translating again changes nothing).

#include "FuzzTarget.h"
#include "SqlDialect.h"

using namespace velaro;

namespace {

// The quote characters of a text: the translation only replaces words, sizes and spaces.
QString quotesOf(const QString& sql) {
    QString out;
    for (const QChar c : sql)
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[' || c == u']') out += c;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString translated = translateDialect(sql);
    FUZZ_CHECK(quotesOf(translated) == quotesOf(sql));
    FUZZ_CHECK(translateDialect(translated) == translated);

    const QString escaped = likeEscape(sql);
    FUZZ_CHECK(escaped.size() >= sql.size());
    QString unescaped;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == u'\\') {
            FUZZ_CHECK(i + 1 < escaped.size());
            ++i;
        } else {
            FUZZ_CHECK(escaped[i] != u'%' && escaped[i] != u'_');
        }
        unescaped += escaped[i];
    }
    FUZZ_CHECK(unescaped == sql);
    return 0;
}
