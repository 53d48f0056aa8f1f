// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns a European Portuguese IPA transcription into espeak-ng's phoneme mnemonics, so that the
// synthesiser says exactly the sounds the transcription writes (a homograph such as "sede" gets
// the vowel its meaning needs).
#pragma once

#include <QString>
#include <optional>

namespace velaro {

// "ˈsɛdɨ" -> "[[s'Edy]]". The stress mark of a syllable moves before its vowel, as espeak-ng
// wants it. Nothing when the transcription holds a sound the table does not know (*error names
// it).
std::optional<QString> espeakPhonemes(const QString& ipa, QString* error);

}  // namespace velaro
