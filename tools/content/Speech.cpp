// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Speech.h"

#include <espeak-ng/speak_lib.h>

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace velaro {

namespace {

std::vector<short>* g_collect = nullptr;  // the buffer of the synthesis under way

int collectSamples(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0 && g_collect) g_collect->insert(g_collect->end(), wav, wav + count);
    return 0;  // go on
}

}  // namespace

QString espeakVersion() {
    const char* path = nullptr;
    const char* version = espeak_Info(&path);
    return version ? QString::fromLatin1(version) : QStringLiteral("unknown");
}

EspeakSynth::~EspeakSynth() {
    if (m_initialized) espeak_Terminate();
}

bool EspeakSynth::initialize(QString* error) {
    if (m_initialized) return true;
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        *error = QStringLiteral("espeak-ng could not start (is espeak-ng-data installed?)");
        return false;
    }
    espeak_SetSynthCallback(collectSamples);
    m_initialized = true;
    return true;
}

bool EspeakSynth::selectVoice(const QString& voice, QString* error) {
    if (voice == m_voice) return true;
    if (espeak_SetVoiceByName(voice.toUtf8().constData()) != EE_OK) {
        *error = QStringLiteral("espeak-ng has no voice '%1'").arg(voice);
        m_voice.clear();
        return false;
    }
    m_voice = voice;
    return true;
}

std::optional<PcmAudio> EspeakSynth::synthesize(const QString& text, const SpeechSettings& settings,
                                                QString* error) {
    if (!initialize(error) || !selectVoice(settings.voice, error)) return std::nullopt;
    if (settings.rate > 0) espeak_SetParameter(espeakRATE, settings.rate, 0);
    // Set every time: the parameter outlives the synthesis that asked for it.
    espeak_SetParameter(espeakPITCH, settings.pitch, 0);
    std::vector<short> samples;
    g_collect = &samples;
    const QByteArray utf8 = text.toUtf8();
    const espeak_ERROR rc =
        espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_UTF8 | espeakPHONEMES, nullptr, nullptr);
    espeak_Synchronize();
    g_collect = nullptr;
    if (rc != EE_OK) {
        *error = QStringLiteral("espeak-ng failed on '%1'").arg(text);
        return std::nullopt;
    }
    PcmAudio pcm;
    pcm.sampleRate = kEspeakRate;
    pcm.channels = 1;
    pcm.samples.resize(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.samples.begin(),
                   [](short s) { return float(s) / 32768.0f; });
    return pcm;
}

std::optional<QString> EspeakSynth::ipa(const QString& text, const QString& voice, QString* error) {
    if (!initialize(error) || !selectVoice(voice, error)) return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    const void* cursor = utf8.constData();
    QStringList clauses;
    while (cursor) {
        const char* phonemes = espeak_TextToPhonemes(&cursor, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (phonemes && *phonemes) clauses << QString::fromUtf8(phonemes).trimmed();
    }
    return clauses.join(QLatin1Char(' '));
}

std::optional<PcmAudio> shapeCourseSound(const PcmAudio& raw, QString* error) {
    if (raw.channels != 1 || raw.samples.empty()) {
        *error = QStringLiteral("the synthesiser gave no sound");
        return std::nullopt;
    }
    float peak = 0;
    for (float s : raw.samples) peak = std::max(peak, std::fabs(s));
    if (peak < 1e-3f) {
        *error = QStringLiteral("the synthesiser gave only silence");
        return std::nullopt;
    }
    // The speech runs from the first to the last sample above 1 % of the peak; keep a little
    // margin so that soft onsets and the natural decay stay whole.
    const float threshold = peak * 0.01f;
    const auto& s = raw.samples;
    const qsizetype first =
        std::find_if(s.begin(), s.end(), [&](float v) { return std::fabs(v) > threshold; }) -
        s.begin();
    const qsizetype last =
        s.rend() -
        std::find_if(s.rbegin(), s.rend(), [&](float v) { return std::fabs(v) > threshold; }) - 1;
    const qsizetype margin = raw.sampleRate / 100;  // 10 ms
    const qsizetype from = std::max<qsizetype>(0, first - margin);
    const qsizetype to = std::min<qsizetype>(qsizetype(s.size()), last + 3 * margin);

    PcmAudio speech;
    speech.sampleRate = raw.sampleRate;
    speech.channels = 1;
    const float gain = 0.8f / peak;  // about -2 dBFS
    speech.samples.reserve(size_t(to - from));
    for (qsizetype i = from; i < to; ++i) speech.samples.push_back(s[size_t(i)] * gain);
    // Short fades so that the cut points never click.
    const qsizetype fade =
        std::min<qsizetype>(qsizetype(speech.samples.size()) / 4, raw.sampleRate / 400);
    for (qsizetype i = 0; i < fade; ++i) {
        const float g = float(i) / float(fade);
        speech.samples[size_t(i)] *= g;
        speech.samples[speech.samples.size() - 1 - size_t(i)] *= g;
    }

    PcmAudio out =
        speech.sampleRate == kCourseSoundRate ? speech : resampled(speech, kCourseSoundRate);
    const size_t lead = size_t(kCourseSoundRate) * kLeadSilenceMs / 1000;
    const size_t tail = size_t(kCourseSoundRate) * kTailSilenceMs / 1000;
    out.samples.insert(out.samples.begin(), lead, 0.0f);
    out.samples.insert(out.samples.end(), tail, 0.0f);
    for (float& v : out.samples) v = std::clamp(v, -1.0f, 1.0f);
    return out;
}

namespace {

bool isVowel(QChar c) {
    static const QString vowels = QStringLiteral("aeiouɐɛɔɨʊɪəæɑyøœɒʌɯɤ");
    return vowels.contains(c);
}

// Combining marks and modifier letters belong to the segment before them.
bool isAttached(QChar c) {
    return c.category() == QChar::Mark_NonSpacing || c == QChar(0x02B2) /* ʲ */ ||
           c == QChar(0x02B7) /* ʷ */ || c == QChar(0x02D0) /* ː */;
}

bool isStress(QChar c) {
    return c == QChar(0x02C8) || c == QChar(0x02CC);
}

// Segments of a word: a base character with its attached marks.
QStringList segments(const QString& word) {
    QStringList out;
    for (const QChar c : word) {
        if (isAttached(c) && !out.isEmpty() && !isStress(out.last().at(0)))
            out.last() += c;
        else
            out << QString(c);
    }
    return out;
}

bool segmentIsVowel(const QString& seg) {
    return isVowel(seg.at(0));
}

bool canStartCluster(const QString& first, const QString& second) {
    static const QString obstruents = QStringLiteral("pbtdkɡgfvβð");
    static const QString liquids = QStringLiteral("lɾ");
    return obstruents.contains(first.at(0)) && liquids.contains(second.at(0));
}

bool isVoicedConsonant(QChar c) {
    static const QString voiced = QStringLiteral("bdɡvzʒmnɲlɫʎɾʁ");
    return voiced.contains(c);
}

// The written word in lower case, without the punctuation around it.
QString bareSpelling(const QString& word) {
    QString w = word.toLower();
    while (!w.isEmpty() && !w.back().isLetter()) w.chop(1);
    while (!w.isEmpty() && !w.front().isLetter()) w.remove(0, 1);
    return w;
}

// Words whose spelling lost a silent consonant in 1990 (direcção, protector, electrónico) keep
// the open vowel it used to protect, although the vowel is now unstressed and would otherwise be
// reduced: direção diɾɛˈsɐ̃w̃, protetor pɾutɛˈtoɾ. Each entry is the beginning of such words, with
// '|' where the consonant stood; the vowel before it is the open one, which espeak reduces.
const QStringList& lostConsonantStems() {
    static const QStringList stems{
        QStringLiteral("a|ção"),     QStringLiteral("a|ções"),    QStringLiteral("a|tiv"),
        QStringLiteral("a|tor"),     QStringLiteral("a|triz"),    QStringLiteral("a|tual"),
        QStringLiteral("ado|ç"),     QStringLiteral("ado|t"),     QStringLiteral("afe|t"),
        QStringLiteral("arquite|t"), QStringLiteral("aspe|t"),    QStringLiteral("atra|ç"),
        QStringLiteral("ba|tiz"),    QStringLiteral("cole|cion"), QStringLiteral("cole|ç"),
        QStringLiteral("cole|tiv"),  QStringLiteral("corre|ç"),   QStringLiteral("dete|t"),
        QStringLiteral("dire|ç"),    QStringLiteral("dire|t"),    QStringLiteral("ele|tr"),
        QStringLiteral("espe|tác"),  QStringLiteral("exa|t"),     QStringLiteral("fa|tur"),
        QStringLiteral("fra|ç"),     QStringLiteral("infe|ç"),    QStringLiteral("inje|ç"),
        QStringLiteral("inspe|ç"),   QStringLiteral("inspe|t"),   QStringLiteral("le|tiv"),
        QStringLiteral("obje|t"),    QStringLiteral("perspe|t"),  QStringLiteral("proje|t"),
        QStringLiteral("prote|ç"),   QStringLiteral("prote|t"),   QStringLiteral("rea|ç"),
        QStringLiteral("rece|cion"), QStringLiteral("rece|ç"),    QStringLiteral("reda|ç"),
        QStringLiteral("sele|cion"), QStringLiteral("sele|ç"),
    };
    return stems;
}

// The vowel nuclei of a written stem: each vowel letter, except i and u next to another vowel
// (glides, as the i of colecionar) and the silent u of qu and gu.
int writtenNuclei(const QString& stem) {
    static const QString vowels = QStringLiteral("aeiouáéíóúâêôãõàü");
    // The u of qu and gu before e or i is silent: it is part of the consonant.
    auto silentU = [&stem](qsizetype i) {
        return stem[i] == QLatin1Char('u') && i > 0 &&
               (stem[i - 1] == QLatin1Char('q') || stem[i - 1] == QLatin1Char('g'));
    };
    int n = 0;
    for (qsizetype i = 0; i < stem.size(); ++i) {
        if (!vowels.contains(stem[i]) || silentU(i)) continue;
        const bool glideLetter = stem[i] == QLatin1Char('i') || stem[i] == QLatin1Char('u');
        const bool afterVowel = i > 0 && vowels.contains(stem[i - 1]) && !silentU(i - 1);
        const bool nextToVowel =
            afterVowel || (i + 1 < stem.size() && vowels.contains(stem[i + 1]));
        if (glideLetter && nextToVowel) continue;
        ++n;
    }
    return n;
}

// Opens the vowel before a lost consonant (see lostConsonantStems). Runs while every stress mark
// still stands right before its vowel; a stressed vowel keeps espeak's quality.
void openVowelOfLostConsonant(const QString& written, QStringList& seg) {
    for (const QString& entry : lostConsonantStems()) {
        const qsizetype bar = entry.indexOf(QLatin1Char('|'));
        const QString before = entry.left(bar);
        if (!written.startsWith(before + entry.mid(bar + 1))) continue;
        const int target = writtenNuclei(before) - 1;
        const QChar letter = before.back();
        int nucleus = -1;
        for (int i = 0; i < seg.size(); ++i) {
            if (!segmentIsVowel(seg[i]) || ++nucleus != target) continue;
            if (seg[i].size() != 1 || (i > 0 && seg[i - 1].at(0) == QChar(0x02C8))) return;
            // Only the reduced forms of that letter's vowel: anything else means the sounds do not
            // line up with the letters.
            static const QHash<QChar, QString> reduced{{QLatin1Char('e'), QStringLiteral("ɨeiə")},
                                                       {QLatin1Char('o'), QStringLiteral("uoʊ")},
                                                       {QLatin1Char('a'), QStringLiteral("ɐaə")}};
            static const QHash<QChar, QChar> open{{QLatin1Char('e'), QChar(0x025B)},
                                                  {QLatin1Char('o'), QChar(0x0254)},
                                                  {QLatin1Char('a'), QLatin1Char('a')}};
            if (reduced.value(letter).contains(seg[i].at(0))) seg[i] = QString(open.value(letter));
            return;
        }
        return;
    }
}

// spelling: the written word when it is known (rules that the sounds alone cannot decide), or
// empty. nextStartsWithVowel: the following word of the phrase begins with a vowel.
QString tidyWord(const QString& word, const QString& spelling, bool nextStartsWithVowel) {
    QString w = word;
    w.replace(QChar(0x0279), QChar(0x027E));  // ɹ -> ɾ
    // European Portuguese has no back ɑ: espeak's ɑ before l is a plain a (mal, alto).
    w.replace(QChar(0x0251), QLatin1Char('a'));
    const QString written = bareSpelling(spelling);
    // Final -io is two syllables (frio ˈfɾiu), unlike the diphthong of -iu (viu ˈviw); espeak
    // writes both as iʊ.
    if (written.endsWith(QLatin1String("io")) && w.endsWith(QStringLiteral("iʊ")))
        w.replace(w.size() - 1, 1, QLatin1Char('u'));
    else if (written.endsWith(QLatin1String("ios")) && w.endsWith(QStringLiteral("iʊʃ")))
        w.replace(w.size() - 2, 1, QLatin1Char('u'));
    // Final -ul: espeak vocalises the l (azul ɐˈzuw); in Portugal it is a dark l.
    if (written.endsWith(QLatin1String("ul")) && w.endsWith(QStringLiteral("uw")))
        w.replace(w.size() - 1, 1, QLatin1Char('l'));
    // espeak writes uw both for l after u before a consonant (consulta, cultura) and for ou
    // (outono, ouvido): the first is a dark l, the second a plain o. The spelling tells them
    // apart.
    static const QRegularExpression ulConsonant(QStringLiteral("ul[^aeiouáéíóúâêôãõh]"));
    const bool spelledUl = written.contains(ulConsonant);
    const bool spelledOu = written.contains(QLatin1String("ou"));
    if (spelledUl != spelledOu && w.contains(QStringLiteral("uw"))) {
        static const QRegularExpression uwConsonant(QStringLiteral("uw(?=[ˈˌ]?[^aeiouɐɛɔɨʊɪəjw])"));
        w.replace(uwConsonant, spelledUl ? QStringLiteral("uɫ") : QStringLiteral("o"));
    }
    // hora, horas: espeak closes the o of the plural when the word stands alone.
    if (written == QLatin1String("hora") || written == QLatin1String("horas"))
        w.replace(QStringLiteral("ˈo"), QStringLiteral("ˈɔ"));
    // à, às: espeak's ɐɐ or long a is one plain a.
    w.replace(QStringLiteral("ɐɐ"), QStringLiteral("a"));
    w.replace(QStringLiteral("aː"), QStringLiteral("a"));
    QStringList seg = segments(w);
    const QString tilde(QChar(0x0303));
    auto isNasal = [&](const QString& sg) { return sg.contains(tilde); };
    auto isConsonant = [&](int k) {
        return k < seg.size() && !segmentIsVowel(seg[k]) && !isStress(seg[k].at(0));
    };

    // Nasal vowels: espeak writes a vowel followed by ŋ where the vowel is nasal (bom, sim,
    // branco); "em" at the end of a word is the diphthong ɐ̃j.
    for (int i = 1; i < seg.size(); ++i) {
        if (seg[i].at(0) != QChar(0x014B) || (i + 1 < seg.size() && segmentIsVowel(seg[i + 1])))
            continue;  // ŋ
        if (i >= 2 && seg[i - 1] == QLatin1String("j") && seg[i - 2] == QLatin1String("e")) {
            const bool final = i + 1 == seg.size();
            seg[i - 2] = final ? QStringLiteral("ɐ") + tilde : QStringLiteral("e") + tilde;
            if (!final) seg.removeAt(i - 1), --i;
            seg.removeAt(i);
            --i;
            continue;
        }
        if (!segmentIsVowel(seg[i - 1])) continue;
        if (!isNasal(seg[i - 1])) {
            if (seg[i - 1].at(0) == QLatin1Char('a'))
                seg[i - 1][0] = QChar(0x0250);  // nasal a is ɐ̃
            seg[i - 1].insert(1, tilde);
        }
        seg.removeAt(i);
        --i;
    }
    // A nasal vowel already carries its m or n: drop the letter's consonant before another
    // consonant.
    for (int i = 1; i < seg.size(); ++i) {
        const QChar c = seg[i].at(0);
        if ((c != QLatin1Char('m') && c != QLatin1Char('n')) || !isNasal(seg[i - 1])) continue;
        int next = i + 1;
        while (next < seg.size() && isStress(seg[next].at(0))) ++next;
        if (next == seg.size() || isConsonant(next)) seg.removeAt(i--);
    }
    // A vowel before m or n and another consonant in the same word is nasal, and the m or n is
    // not a sound of its own (empregado ẽpɾɨˈɡadu, sempre ˈsẽpɾɨ): espeak writes e + glide + m.
    for (int i = 0; i + 2 < seg.size(); ++i) {
        if (!segmentIsVowel(seg[i]) || isNasal(seg[i])) continue;
        int n = i + 1;
        const bool glide = seg[i].at(0) == QLatin1Char('e') &&
                           (seg[n].at(0) == QChar(0x026A) || seg[n] == QLatin1String("j"));
        if (glide) ++n;
        if (n + 1 >= seg.size() || (seg[n] != QLatin1String("m") && seg[n] != QLatin1String("n")))
            continue;
        int next = n + 1;
        while (next < seg.size() && isStress(seg[next].at(0))) ++next;
        if (!isConsonant(next) || seg[next] == QLatin1String("m") ||
            seg[next] == QLatin1String("n") || seg[next].at(0) == QLatin1Char('j') ||
            seg[next].at(0) == QLatin1Char('w') || seg[next].at(0) == QChar(0x026A) ||
            seg[next].at(0) == QChar(0x028A))
            continue;
        if (seg[i].at(0) == QLatin1Char('a')) seg[i][0] = QChar(0x0250);  // nasal a is ɐ̃
        seg[i].insert(1, tilde);
        seg.removeAt(n);
        if (glide) seg.removeAt(i + 1);
    }
    // espeak's helping vowel between r and a consonant (tarde) is not written.
    for (int i = 1; i + 1 < seg.size(); ++i)
        if (seg[i] == QStringLiteral("ə") &&
            (seg[i - 1] == QStringLiteral("ɾ") || seg[i - 1] == QStringLiteral("l")) &&
            isConsonant(i + 1))
            seg.removeAt(i--);
    // An unstressed i between two vowels is a glide (maio ˈmaju, meia ˈmɐjɐ, correio kuˈʁɐju).
    for (int i = 1; i + 1 < seg.size(); ++i) {
        const QChar c = seg[i].at(0);
        if ((c == QLatin1Char('i') || c == QChar(0x026A)) && seg[i].size() == 1 &&
            segmentIsVowel(seg[i - 1]) && segmentIsVowel(seg[i + 1]))
            seg[i] = QStringLiteral("j");
    }
    // A nasal vowel before m, n or nh and a vowel is oral (cama ˈkɐmɐ, número ˈnumɨɾu).
    for (int i = 0; i + 2 < seg.size(); ++i) {
        const QChar c = seg[i + 1].at(0);
        int next = i + 2;  // the vowel after the consonant, past a stress mark
        while (next < seg.size() && isStress(seg[next].at(0))) ++next;
        if (!segmentIsVowel(seg[i]) || !isNasal(seg[i]) || seg[i].size() != 2 ||
            (c != QLatin1Char('m') && c != QLatin1Char('n') && c != QChar(0x0272)) ||
            next == seg.size() || !segmentIsVowel(seg[next]))
            continue;
        seg[i].remove(tilde);
    }
    // A final m after a vowel is the vowel's nasality (com ˈkõ).
    if (seg.size() >= 2 && seg.last() == QLatin1String("m") &&
        segmentIsVowel(seg[seg.size() - 2]) && !isNasal(seg[seg.size() - 2])) {
        seg.removeLast();
        seg.last().insert(1, tilde);
    }
    // Glides: ʊ and ɪ right after a vowel are the second half of a diphthong (w, j); elsewhere the
    // reduced vowels of European Portuguese are written u and i.
    for (int i = 0; i < seg.size(); ++i) {
        const QChar base = seg[i].at(0);
        if (base != QChar(0x028A) && base != QChar(0x026A)) continue;  // ʊ ɪ
        const bool afterVowel = i > 0 && segmentIsVowel(seg[i - 1]);
        const bool beforeVowel = i + 1 < seg.size() && segmentIsVowel(seg[i + 1]);
        QChar replacement;
        if (afterVowel && !beforeVowel)
            replacement = base == QChar(0x028A) ? QLatin1Char('w') : QLatin1Char('j');
        else
            replacement = base == QChar(0x028A) ? QLatin1Char('u') : QLatin1Char('i');
        seg[i].replace(0, 1, replacement);
    }

    // "-ento", "-em": espeak's e + nasal glide is ẽ before a consonant and ɐ̃j at the end.
    for (int i = 0; i + 1 < seg.size(); ++i) {
        if (seg[i] != QLatin1String("e") || seg[i + 1] != QStringLiteral("j") + tilde) continue;
        if (i + 2 == seg.size()) {
            seg[i] = QStringLiteral("ɐ") + tilde;
            seg[i + 1] = QStringLiteral("j");
        } else if (isConsonant(i + 2) || isStress(seg[i + 2].at(0))) {
            seg[i] = QStringLiteral("e") + tilde;
            seg.removeAt(i + 1);
            if (i + 1 < seg.size() &&
                (seg[i + 1] == QLatin1String("n") || seg[i + 1] == QLatin1String("m")) &&
                isConsonant(i + 2))
                seg.removeAt(i + 1);
        }
    }

    // s before a consonant is ʃ, and ʒ before a voiced one (está ɨʃˈta, mesmo ˈmeʒmu).
    for (int i = 0; i + 1 < seg.size(); ++i) {
        const QChar c = seg[i].at(0);
        if (c != QLatin1Char('s') && c != QChar(0x0283) && c != QLatin1Char('z')) continue;
        int next = i + 1;
        while (next < seg.size() && isStress(seg[next].at(0))) ++next;
        if (!isConsonant(next) || seg[next].at(0) == QLatin1Char('j') ||
            seg[next].at(0) == QLatin1Char('w'))
            continue;
        if (c == QLatin1Char('z') && !isVoicedConsonant(seg[next].at(0))) continue;
        seg[i] = isVoicedConsonant(seg[next].at(0)) ? QStringLiteral("ʒ") : QStringLiteral("ʃ");
    }
    // A final w after a consonant is a whole u that espeak joined to the next word (filho único).
    if (seg.size() >= 2 && seg.last() == QLatin1String("w") && isConsonant(int(seg.size()) - 2))
        seg.last() = QStringLiteral("u");
    // Unstressed e is ɨ (pequeno pɨˈkenu, receber ʁɨsɨˈbeɾ); espeak keeps a full e in many words.
    // Not the word's first sound (see below), not before a vowel or a glide, and not in a word
    // that espeak left without any stress (a monosyllable it knows nothing about).
    if (seg.contains(QString(QChar(0x02C8)))) {
        bool soundBefore = false;
        for (int i = 0; i < seg.size(); ++i) {
            if (isStress(seg[i].at(0))) continue;
            const bool first = !soundBefore;
            soundBefore = true;
            if (seg[i] != QLatin1String("e") || first) continue;
            if (i > 0 && seg[i - 1].at(0) == QChar(0x02C8)) continue;  // stressed
            if (i + 1 < seg.size() &&
                (segmentIsVowel(seg[i + 1]) || seg[i + 1] == QLatin1String("j") ||
                 seg[i + 1] == QLatin1String("w")))
                continue;
            seg[i] = QStringLiteral("ɨ");
            if (i > 0 && seg[i - 1].at(0) == QChar(0x02CC)) seg.removeAt(--i);
        }
    }
    // The Lisbon standard: ei is ɐj (leite ˈlɐjtɨ), and a stressed e before lh, nh, j, ch is ɐ
    // (vermelho vɨɾˈmɐʎu, igreja iˈɡɾɐʒɐ).
    for (int i = 0; i + 1 < seg.size(); ++i) {
        if (seg[i] != QLatin1String("e")) continue;
        if (seg[i + 1] == QLatin1String("j")) {
            seg[i] = QStringLiteral("ɐ");
            continue;
        }
        const QChar c = seg[i + 1].at(0);
        const bool palatal = c == QChar(0x028E) || c == QChar(0x0272) || c == QChar(0x0292) ||
                             c == QChar(0x0283);  // ʎ ɲ ʒ ʃ
        if (palatal && i > 0 && seg[i - 1].at(0) == QChar(0x02C8) && i + 2 < seg.size() &&
            segmentIsVowel(seg[i + 2]))
            seg[i] = QStringLiteral("ɐ");
    }
    // Syllable-final l is dark (Portugal, qual, alto); a final l before a word that begins with a
    // vowel opens that word's syllable and stays clear.
    for (int i = 0; i < seg.size(); ++i) {
        if (seg[i] != QLatin1String("l")) continue;
        int next = i + 1;
        while (next < seg.size() && isStress(seg[next].at(0))) ++next;
        // A glide after l (Júlia ˈʒuljɐ) opens the syllable like a vowel.
        const bool beforeVowel = next < seg.size() ? segmentIsVowel(seg[next]) ||
                                                         seg[next].at(0) == QLatin1Char('j') ||
                                                         seg[next].at(0) == QLatin1Char('w')
                                                   : nextStartsWithVowel;
        if (!beforeVowel) seg[i] = QStringLiteral("ɫ");
    }
    // The start of the word. es-/ex- before a consonant is ɨʃ (escola, explicar, estar): espeak
    // writes ʃ, es or eʃ. Another unstressed initial e is i (exame, equipa, elevador).
    {
        int first = 0;
        if (!seg.isEmpty() && seg[0].at(0) == QChar(0x02CC)) first = 1;  // a secondary stress
        const auto sibilant = [&](int k) {
            return k < seg.size() &&
                   (seg[k] == QStringLiteral("ʃ") || seg[k] == QStringLiteral("ʒ"));
        };
        const auto consonantAfter = [&](int k) {
            int next = k + 1;
            while (next < seg.size() && isStress(seg[next].at(0))) ++next;
            return isConsonant(next) && seg[next].at(0) != QLatin1Char('j') &&
                   seg[next].at(0) != QLatin1Char('w');
        };
        if (first == 0 && sibilant(0) && consonantAfter(0)) {
            seg.insert(0, QStringLiteral("ɨ"));
        } else if (first < seg.size() && seg[first] == QLatin1String("e")) {
            if (sibilant(first + 1) && consonantAfter(first + 1)) {
                seg[first] = QStringLiteral("ɨ");
                if (first == 1) seg.removeAt(0);
            } else if (isConsonant(first + 1) && seg[first + 1].at(0) != QLatin1Char('j') &&
                       seg[first + 1].at(0) != QLatin1Char('w')) {
                seg[first] = QStringLiteral("i");
                if (first == 1) seg.removeAt(0);
            }
        }
    }

    openVowelOfLostConsonant(written, seg);
    // An unstressed i after a consonant and before an unstressed vowel is a glide (licenciatura
    // lisẽsjɐˈtuɾɐ, violino vjuˈlinu). Before the stressed vowel it may be a syllable of its own
    // (viagem viˈaʒɐ̃j, criança kɾiˈɐ̃sɐ), so it is left as espeak gives it there.
    // espeak often puts a secondary stress on that i (lˌiseɪŋsˌiɐtˈuɾɐ); a glide carries none.
    for (int i = 1; i + 1 < seg.size(); ++i) {
        if (seg[i] != QLatin1String("i") || !segmentIsVowel(seg[i + 1]) || isNasal(seg[i + 1]))
            continue;
        const bool secondary = seg[i - 1].at(0) == QChar(0x02CC);
        const int before = secondary ? i - 2 : i - 1;
        if (before < 0 || !isConsonant(before)) continue;
        seg[i] = QStringLiteral("j");
        if (secondary) seg.removeAt(--i);
    }

    // Stress marks: espeak puts them before the vowel; move each before the onset of its syllable.
    for (int i = 0; i < seg.size(); ++i) {
        if (!isStress(seg[i].at(0))) continue;
        int j = i;  // the onset starts at j
        auto consonantAt = [&](int k) {
            return k >= 0 && !segmentIsVowel(seg[k]) && !isStress(seg[k].at(0));
        };
        // A glide right before the vowel joins the onset (kw, ɡw).
        if (consonantAt(j - 1) &&
            (seg[j - 1].at(0) == QLatin1Char('w') || seg[j - 1].at(0) == QLatin1Char('j')) &&
            consonantAt(j - 2))
            --j;
        if (consonantAt(j - 1)) {
            --j;
            if (consonantAt(j - 1) && canStartCluster(seg[j - 1], seg[j])) --j;
        }
        if (j < i) {
            const QString mark = seg.takeAt(i);
            seg.insert(j, mark);
        }
    }
    // A word that espeak gives only a secondary stress (está, estou in a phrase) is stressed
    // there when said on its own.
    if (!seg.contains(QString(QChar(0x02C8)))) {
        for (qsizetype i = seg.size() - 1; i >= 0; --i)
            if (seg[i].at(0) == QChar(0x02CC)) {
                seg[i] = QString(QChar(0x02C8));
                break;
            }
    }
    // Secondary stress is not written: espeak marks it on some words and not on others of the
    // same shape, and a transcription that has it on a few entries only misleads.
    seg.removeAll(QString(QChar(0x02CC)));
    // An enclitic pronoun after a hyphen has no stress of its own (chamar-se ʃɐˈmaɾsɨ).
    static const QStringList clitics{
        QStringLiteral("se"),   QStringLiteral("me"),  QStringLiteral("te"),  QStringLiteral("lhe"),
        QStringLiteral("lhes"), QStringLiteral("nos"), QStringLiteral("vos"), QStringLiteral("o"),
        QStringLiteral("a"),    QStringLiteral("os"),  QStringLiteral("as"),  QStringLiteral("lo"),
        QStringLiteral("la"),   QStringLiteral("los"), QStringLiteral("las")};
    const qsizetype hyphen = written.lastIndexOf(QLatin1Char('-'));
    if (hyphen > 0 && clitics.contains(written.mid(hyphen + 1)) &&
        seg.count(QString(QChar(0x02C8))) >= 2)
        seg.removeAt(seg.lastIndexOf(QString(QChar(0x02C8))));
    // A word that espeak shortened to a consonant (de before a vowel) keeps its vowel.
    if (!seg.isEmpty() && std::none_of(seg.cbegin(), seg.cend(), segmentIsVowel))
        seg << QStringLiteral("ɨ");
    QString result = seg.join(QString());
    // ou is a plain o in the standard language (roupa ˈʁopɐ); espeak often keeps the glide.
    if (spelledOu) {
        static const QRegularExpression ow(QStringLiteral("ow(?![aeiouɐɛɔɨ])"));
        result.replace(ow, QStringLiteral("o"));
    }
    // Unstressed com-, con- are õ (comprar kõˈpɾaɾ); espeak writes ũ, which is right only for um,
    // un.
    static const QRegularExpression omConsonant(QStringLiteral("o[mn][^aeiouáéíóúâêôãõh]"));
    static const QRegularExpression umConsonant(QStringLiteral("u[mn][^aeiouáéíóúâêôãõh]"));
    if (written.contains(omConsonant) && !written.contains(umConsonant))
        result.replace(QStringLiteral("u\u0303"), QStringLiteral("o\u0303"));
    // The contraction à, às leans on the next word.
    if (written == QStringLiteral("à") || written == QStringLiteral("às"))
        result.remove(QChar(0x02C8));
    return result;
}

// The little words of a phrase (articles, the prepositions and their contractions, clitic
// pronouns, que, e) have no stress of their own and their vowel is reduced: "sempre em frente" is
// ˈsẽpɾɨ ɐ̃j ˈfɾẽtɨ. espeak gives some of them a stress of their own.
const QHash<QString, QString>& unstressedForms() {
    static const QHash<QString, QString> forms = [] {
        QHash<QString, QString> f;
        const char* const table[][2] = {
            {"o", "u"},         {"a", "ɐ"},         {"os", "uʃ"},     {"as", "ɐʃ"},
            {"de", "dɨ"},       {"do", "du"},       {"da", "dɐ"},     {"dos", "duʃ"},
            {"das", "dɐʃ"},     {"em", "ɐ̃j"},       {"no", "nu"},     {"na", "nɐ"},
            {"nos", "nuʃ"},     {"nas", "nɐʃ"},     {"num", "nũ"},    {"numa", "numɐ"},
            {"ao", "aw"},       {"aos", "awʃ"},     {"à", "a"},       {"às", "aʃ"},
            {"para", "pɐɾɐ"},   {"por", "puɾ"},     {"pelo", "pɨlu"}, {"pela", "pɨlɐ"},
            {"pelos", "pɨluʃ"}, {"pelas", "pɨlɐʃ"}, {"com", "kõ"},    {"que", "kɨ"},
            {"e", "i"},         {"se", "sɨ"},       {"me", "mɨ"},     {"te", "tɨ"},
            {"lhe", "ʎɨ"},      {"lhes", "ʎɨʃ"},    {"vos", "vuʃ"}};
        for (const auto& [word, ipa] : table)
            f.insert(QString::fromUtf8(word), QString::fromUtf8(ipa));
        return f;
    }();
    return forms;
}

}  // namespace

QString tidyIpa(const QString& espeakIpa, const QString& spelling) {
    QStringList words = espeakIpa.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The written words line up with espeak's when there are as many; otherwise the rules that
    // need the spelling are left out.
    const QStringList written = spelling.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool aligned = written.size() == words.size();
    for (qsizetype i = 0; i < words.size(); ++i) {
        const bool nextStartsWithVowel = i + 1 < words.size() && !words[i + 1].isEmpty() &&
                                         (isVowel(words[i + 1].at(0)) ||
                                          (isStress(words[i + 1].at(0)) &&
                                           words[i + 1].size() > 1 && isVowel(words[i + 1].at(1))));
        words[i] = tidyWord(words[i], aligned ? written[i] : QString(), nextStartsWithVowel);
    }
    if (aligned && words.size() > 1) {
        for (qsizetype i = 0; i < words.size(); ++i) {
            const auto form = unstressedForms().constFind(bareSpelling(written[i]));
            if (form == unstressedForms().cend()) continue;
            QString w = *form;
            // A final s joins the next word: z before a vowel, ʒ before a voiced consonant
            // (os amigos uz ɐˈmiɡuʃ, os dentes uʒ ˈdẽtɨʃ).
            if (w.endsWith(QChar(0x0283)) && i + 1 < words.size()) {
                QString next = words[i + 1];
                next.remove(QChar(0x02C8)).remove(QChar(0x02CC));
                if (!next.isEmpty() && isVowel(next.at(0)))
                    w.back() = QLatin1Char('z');
                else if (!next.isEmpty() && isVoicedConsonant(next.at(0)))
                    w.back() = QChar(0x0292);
            }
            words[i] = w;
        }
    }
    // Precomposed letters where Unicode has them (õ, ẽ); muito, muita: espeak reads the diphthong
    // as w + ĩ.
    QString ipa = words.join(QLatin1Char(' ')).normalized(QString::NormalizationForm_C);
    ipa.replace(QStringLiteral("mwĩt"), QStringLiteral("mũjt"));
    return ipa;
}

}  // namespace velaro
