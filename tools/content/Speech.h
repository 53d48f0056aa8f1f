// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speech synthesis with the espeak-ng library, and the shaping of its output into a course sound.
// espeak-ng keeps global state and is not thread-safe: one EspeakSynth per process, used from one
// thread (the build runs it in worker processes).
#pragma once

#include "AudioCodec.h"

#include <QString>
#include <optional>

namespace velaro {

// The rate espeak-ng synthesises at.
constexpr int kEspeakRate = 22050;

// espeak-ng's base pitch on its 0-100 scale when nothing else is asked.
constexpr int kDefaultPitch = 50;

struct SpeechSettings {
    QString voice;              // espeak-ng voice name with an optional variant: "pt", "pt+f3"
    int rate = 0;               // words per minute
    int pitch = kDefaultPitch;  // 0-100, relative to the variant's own range
};

class EspeakSynth {
public:
    EspeakSynth() = default;
    ~EspeakSynth();
    EspeakSynth(const EspeakSynth&) = delete;
    EspeakSynth& operator=(const EspeakSynth&) = delete;

    bool initialize(QString* error);
    // The raw voice (kEspeakRate mono). Text within [[ ]] is read as espeak phoneme mnemonics.
    std::optional<PcmAudio> synthesize(const QString& text, const SpeechSettings& settings,
                                       QString* error);
    // espeak-ng's IPA for the text, clauses joined by a space.
    std::optional<QString> ipa(const QString& text, const QString& voice, QString* error);

private:
    bool selectVoice(const QString& voice, QString* error);
    bool m_initialized = false;
    QString m_voice;
};

// The library version the build was made with (part of the synthesis cache key).
QString espeakVersion();

// Trims the silence espeak leaves around the speech, brings the peak to a common level, converts
// to the course's rate (espeak's own: nothing to convert) and puts a short silence before and
// about 150 ms after it, so that no player clips the end. Fails on a sound without any speech.
std::optional<PcmAudio> shapeCourseSound(const PcmAudio& raw, QString* error);

// Course sounds: mono MP3 at espeak-ng's own rate (MPEG-2 layer III, its whole band up to 11 kHz)
// with LAME's variable bit rate at this quality level, so that the silences before, after and
// inside the speech take 8 kbit/s frames and the speech what it needs, about 50 kbit/s on average.
// content/README.md gives the figures behind the choice. The player and the export resample.
constexpr int kCourseSoundRate = kEspeakRate;
constexpr int kCourseSoundVbrQuality = 6;
constexpr int kLeadSilenceMs = 60;
constexpr int kTailSilenceMs = 150;

// Puts espeak-ng's IPA into the usual shape of a dictionary transcription: stress marks before
// the syllable instead of before the vowel, the tap as ɾ, unstressed glides as j/w, and the
// European Portuguese sounds espeak misses (dark final l, initial e- as i or ɨʃ, nasal vowels
// before m/n + consonant, ʃ/ʒ before consonants). spelling, when given, is the written text: it
// settles final -io (two syllables) and -ul.
QString tidyIpa(const QString& espeakIpa, const QString& spelling = QString());

}  // namespace velaro
