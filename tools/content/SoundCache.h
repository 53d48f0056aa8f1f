// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The synthesis cache: one MP3 (or IPA text) per key, where the key is a hash of everything that
// shapes the result (text, voice, settings, the tool's synthesis version and espeak-ng's version).
// A rebuild after a one-word change finds every other sound here.
#pragma once

#include "Speech.h"

#include <QString>
#include <optional>

namespace velaro {

class SoundCache {
public:
    explicit SoundCache(QString dir);
    bool prepare(QString* error);  // creates the folder
    QString dir() const { return m_dir; }

    QString soundKey(const QString& text, const SpeechSettings& settings) const;
    QString ipaKey(const QString& text, const QString& voice) const;

    QString soundFile(const QString& key) const;  // where the MP3 of a key lives
    bool hasSound(const QString& key) const;
    std::optional<QString> ipa(const QString& key) const;  // espeak-ng's own transcription
    void storeIpa(const QString& key, const QString& ipa);

private:
    QString m_dir;
};

// Bump whenever the synthesis settings, shaping or encoding of sounds change, so that old cache
// entries are no longer used. (Transcriptions are cached as espeak-ng gives them, tidied at use.)
inline constexpr const char* kSynthesisVersion = "velaro-content synthesis 3";

}  // namespace velaro
