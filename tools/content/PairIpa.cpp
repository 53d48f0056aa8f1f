// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PairIpa.h"

#include <array>

namespace velaro {

namespace {

// The IPA text is UTF-16 and may span several code units, since a tilde can be a combining mark of
// its own. The vowel flag marks the sounds that can carry the stress; the glides j and w do not.
struct Sound {
    const char16_t* ipa;
    const char* mnemonic;
    bool vowel;
};

// Longest first: nasal diphthongs before nasal vowels before oral diphthongs before single
// sounds.
constexpr std::array kSounds{
    Sound{u"ɐ̃w̃", "&U~", true}, Sound{u"ɐ̃j̃", "&~j", true}, Sound{u"ẽj̃", "&~j", true},
    Sound{u"õj̃", "o~j", true}, Sound{u"ũj̃", "u~j", true}, Sound{u"ɐ̃", "&~", true},
    Sound{u"ẽ", "e~", true},   Sound{u"ĩ", "i~", true},   Sound{u"õ", "o~", true},
    Sound{u"ũ", "u~", true},   Sound{u"aw", "aU", true},  Sound{u"aj", "aI", true},
    Sound{u"ɐj", "&I", true},  Sound{u"ej", "eI", true},  Sound{u"ɛj", "EI", true},
    Sound{u"ew", "eU", true},  Sound{u"ɛw", "EU", true},  Sound{u"iw", "iU", true},
    Sound{u"oj", "oI", true},  Sound{u"ɔj", "OI", true},  Sound{u"uj", "uI", true},
    Sound{u"a", "a", true},    Sound{u"ɐ", "&", true},    Sound{u"ɛ", "E", true},
    Sound{u"e", "e", true},    Sound{u"ɨ", "y", true},    Sound{u"i", "i", true},
    Sound{u"ɔ", "O", true},    Sound{u"o", "o", true},    Sound{u"u", "u", true},
    Sound{u"j", "j", false},   Sound{u"w", "w", false},   Sound{u"p", "p", false},
    Sound{u"b", "b", false},   Sound{u"t", "t", false},   Sound{u"d", "d", false},
    Sound{u"k", "k", false},   Sound{u"ɡ", "g", false},   Sound{u"g", "g", false},
    Sound{u"f", "f", false},   Sound{u"v", "v", false},   Sound{u"s", "s", false},
    Sound{u"z", "z", false},   Sound{u"ʃ", "S", false},   Sound{u"ʒ", "Z", false},
    Sound{u"m", "m", false},   Sound{u"n", "n", false},   Sound{u"ɲ", "n^", false},
    Sound{u"l", "l", false},   Sound{u"ɫ", "l", false},   Sound{u"ʎ", "l^", false},
    Sound{u"ɾ", "*", false},   Sound{u"ʁ", "x", false},   Sound{u"r", "x", false},
};

}  // namespace

// Reads the transcription from left to right and takes the first table entry that fits at each
// position, which is why the table's order matters: "aj" has to be tried before "a", or the
// diphthong would come out as two sounds.
std::optional<QString> espeakPhonemes(const QString& ipa, QString* error) {
    QString out = QStringLiteral("[[");
    QString stress;  // the mark waiting for the vowel of its syllable
    qsizetype i = 0;
    while (i < ipa.size()) {
        const QChar c = ipa.at(i);
        if (c == u'ˈ' || c == u'ˌ') {
            stress = c == u'ˈ' ? QStringLiteral("'") : QStringLiteral(",");
            ++i;
            continue;
        }
        // The syllable dot leaves no trace in the output, but it still separates: "a.j" is read as
        // two sounds and not as the diphthong "aj".
        if (c == u'.') {
            ++i;
            continue;
        }
        if (c == u' ') {
            out += QLatin1Char(' ');
            ++i;
            continue;
        }
        const Sound* found = nullptr;
        qsizetype length = 0;
        for (const Sound& s : kSounds) {
            const QString symbol = QString::fromUtf16(s.ipa);
            // The comparison is by code unit without normalising, so a nasal vowel matches only
            // when it is composed the way the table writes it.
            if (ipa.mid(i, symbol.size()) == symbol) {
                found = &s;
                length = symbol.size();
                break;
            }
        }
        if (!found) {
            if (error)
                *error = QStringLiteral(
                             "the transcription '%1' holds '%2', which has no espeak-ng "
                             "phoneme here")
                             .arg(ipa, QString(c));
            return std::nullopt;
        }
        // Consonants and glides pass while the mark waits. In "ˈkwatɾu" the k and w are written
        // first, then the mark with its vowel, giving "[[kw'at*u]]".
        if (found->vowel && !stress.isEmpty()) {
            out += stress;
            stress.clear();
        }
        out += QLatin1String(found->mnemonic);
        i += length;
    }
    // A mark still waiting at the end had no vowel after it. Without this test the stress would be
    // lost silently.
    if (!stress.isEmpty()) {
        if (error) *error = QStringLiteral("the transcription '%1' stresses no vowel").arg(ipa);
        return std::nullopt;
    }
    return out + QStringLiteral("]]");
}

}  // namespace velaro
