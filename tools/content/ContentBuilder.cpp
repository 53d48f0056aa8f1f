// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContentBuilder.h"

#include "Assets.h"
#include "AudioCodec.h"
#include "ContentKeys.h"
#include "ContentSchema.h"
#include "CoursePlan.h"
#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "FieldCipher.h"
#include "PairAudibility.h"
#include "PairIpa.h"
#include "SafeFile.h"
#include "SoundCache.h"
#include "SoundCodes.h"
#include "SourceReader.h"
#include "SqlConnection.h"
#include "SynthPool.h"
#include "TsvTable.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <thread>

namespace velaro {

namespace {

// Voices and speaking rates: a little slower than espeak's default (175 words a minute), slowest
// for the isolated model sounds of the symbols.
const SpeechSettings kWordVoice{QStringLiteral("pt"), 140};
const SpeechSettings kSentenceVoice{QStringLiteral("pt"), 150};
const SpeechSettings kLetterFemale{QStringLiteral("pt+f3"), 130};
const SpeechSettings kLetterMale{QStringLiteral("pt+m3"), 130};
const SpeechSettings kSymbolVoice{QStringLiteral("pt"), 120};
const SpeechSettings kSampleVoice{QStringLiteral("pt"), 140};

// The voices of the minimal pairs: women and men, several variants and pitches, so that the
// learner hears the contrast through the differences between speakers.
struct PairVoice {
    // The initialisers below give voice, rate and pitch in that order, so the pitch is set apart
    // for each speaker as well as the variant.
    SpeechSettings settings;
    const char16_t* name;
};
// The position in this table is part of the stored data: pairCode() puts the index into the sound
// codes, and writeVoice() stores index + 1 as the voice number. Inserting or reordering rows
// therefore changes which speaker a code stands for.
const PairVoice kPairVoices[] = {
    {{QStringLiteral("pt+f1"), 140, 50}, u"女声一"},
    {{QStringLiteral("pt+m1"), 140, 50}, u"男声一"},
    {{QStringLiteral("pt+f3"), 135, 62}, u"女声二"},
    {{QStringLiteral("pt+m3"), 135, 38}, u"男声二"},
    {{QStringLiteral("pt+f5"), 145, 44}, u"女声三"},
    {{QStringLiteral("pt+m6"), 145, 56}, u"男声三"},
};
// Derived from the table, so a new voice is planned, judged and stored without further changes.
// With six voices one pair takes 2 x 6 = 12 sounds.
constexpr int kPairVoiceCount = int(std::size(kPairVoices));
// A WAV recording is stored at this rate and bit rate (mono; stereo at twice the rate): a voice
// recorded by a person has a band above the synthesiser's, which the course keeps.
constexpr int kRecordingRate = 44100;
constexpr int kRecordingKbps = 64;
// The scorer works on speech bandwidth; the comparison runs at this rate.
constexpr int kAudibilityRate = 16000;

// Ends the build from any depth; run() catches it and prints the message. The QString is kept
// beside what() so that Chinese names and file paths reach the output stream without a detour
// through a narrow string.
class BuildFailure : public std::runtime_error {
public:
    explicit BuildFailure(const QString& message)
        : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

// One sound of the course: synthesised (through the cache) or recorded.
struct SoundItem {
    QString what;  // for messages
    SourcePlace place;
    QString text;
    SpeechSettings settings;
    // Empty when the sound is to be synthesised; makeSounds() decides between the two ways by this
    // field alone.
    QString recording;  // path of a recording that replaces synthesis
    // Set by makeSounds() for synthesised sounds and left empty for recorded ones, which bypass
    // the cache.
    QString cacheKey;
    // Empty until the second pass of makeSounds(); the judging and the writing of the databases
    // read it after that.
    QByteArray mp3;
};

// Gives the path of a database file relative to the program folder. The catalogue may use
// backslashes, which are turned round here because the result is joined to staging and output
// paths with forward slashes. Letter case in the alias does not matter.
QString fileOfAlias(const QString& alias) {
    for (const AliasBinding& a : contentAliases())
        if (a.alias.compare(alias, Qt::CaseInsensitive) == 0)
            return QString(a.relativePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    throw BuildFailure(QStringLiteral("the database alias %1 is unknown").arg(alias));
}

// A file that cannot be opened ends the build, so a missing file is not mistaken for an empty one.
QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw BuildFailure(QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));
    return f.readAll();
}

// Creates the parent folders first. A failure to create them is not tested here, since the write
// that follows then fails and reports the reason.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    int error = 0;
    if (!writeFileAtomically(path, bytes, &error))
        throw BuildFailure(QStringLiteral("cannot write %1: %2")
                               .arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

// A recording from the sources as a course sound: MP3 files are kept as they are once they are
// known to decode; WAV files are encoded.
QByteArray recordedSound(const QString& path) {
    const QByteArray bytes = readFile(path);
    QString why;
    // MP3 files are decoded as well, although the samples are then dropped: this is the test that
    // the file holds sound before its bytes are taken over unchanged.
    const auto pcm = decodeAudio(bytes, &why);
    if (!pcm || pcm->isEmpty())
        throw BuildFailure(QStringLiteral("%1: the recording does not decode (%2)").arg(path, why));
    // The extension decides, not the content. Anything not named .mp3 goes through the encoder
    // below.
    if (path.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive)) return bytes;
    // Resampling comes first, then the reduction to two channels, so the encoder gets one or two
    // channels at 44.1 kHz. A mono file at 22.05 kHz becomes 44.1 kHz mono at 64 kbit/s; a
    // six-channel file at 48 kHz becomes stereo at 128 kbit/s.
    PcmAudio audio = pcm->sampleRate == kRecordingRate ? *pcm : resampled(*pcm, kRecordingRate);
    if (audio.channels > 2) audio = toChannels(audio, 2);
    return encodeMp3(audio, audio.channels == 1 ? kRecordingKbps : 2 * kRecordingKbps);
}

// One build from a source folder to a program folder. planSounds() lists the sounds in m_items,
// makeSounds() fills in their bytes, checkPairsHeard() judges the pairs, and the write functions
// fetch the bytes by item id. They use at(), which throws for an unknown id, so a new kind of row
// needs its sounds planned first. The lists grow during run(), so an object serves for one build.
class Builder {
public:
    Builder(const BuildOptions& options, QTextStream& out, QTextStream& err, BuildStats& stats)
        : m_options(options), m_out(out), m_err(err), m_stats(stats) {}
    int run();

private:
    void planSounds();
    void makeSounds();
    void checkPairsHeard();
    QString pairCode(const PairEntry& pair, int side, int voice) const;
    void writeContent(const QString& stage);
    void writeWordText(const QString& path);
    void writeSounds(const QString& stage);
    void writeVoice(const QString& path);
    void writeGrammar(const QString& path);
    void writeResource(const QString& path);
    std::shared_ptr<SqlConnection> create(const QString& path);
    void commit(const QString& stage);

    SoundItem& addItem(const QString& what, const SourcePlace& place, const QString& text,
                       const SpeechSettings& settings, const QString& recordingKey);

    // Options, streams and counters are held by reference and belong to the caller, who must keep
    // them alive until run() returns.
    const BuildOptions& m_options;
    QTextStream& m_out;
    QTextStream& m_err;
    BuildStats& m_stats;
    CourseSource m_course;
    ContentKeys m_keys;
    std::unique_ptr<SoundCache> m_cache;
    // A std::map keeps its elements in place while others are added, which the references from
    // addItem() and the pointers collected in writeSounds() rely on. Its sorted order also gives
    // jobs and error messages the same order from run to run.
    std::map<QString, SoundItem> m_items;  // key: item id (sound code, letters/A_f, ...)
    // Holds just the words whose source entry has no transcription of its own.
    QHash<QString, QString> m_ipaOfWord;   // word -> IPA from the synthesiser
    // commit() moves the files named here and the Help folder. A file written to the stage but not
    // listed here would be deleted with the stage.
    QStringList m_stagedFiles;             // relative to the stage, in writing order
};

// The key serves twice: as the id under which the item is found later, and as the name under which
// the sources may supply a recording. A second call with the same key overwrites the first entry
// instead of adding another.
SoundItem& Builder::addItem(const QString& what, const SourcePlace& place, const QString& text,
                            const SpeechSettings& settings, const QString& recordingKey) {
    SoundItem& item = m_items[recordingKey];
    item.what = what;
    item.place = place;
    item.text = text;
    item.settings = settings;
    // value() gives an empty string when there is no recording, and that is the sign to
    // synthesise.
    item.recording = m_course.recordings.value(recordingKey);
    return item;
}

// Decides what is to be said and in which voice, without making a sound yet. Bad transcriptions of
// pair words are gathered over the whole list and reported together, so that one run shows them
// all.
void Builder::planSounds() {
    for (const WordEntry& w : m_course.words)
        addItem(QStringLiteral("word '%1'").arg(w.word), w.place, w.word, kWordVoice, w.soundCode);
    for (const TextEntry& t : m_course.texts) {
        // A dialogue line is read in its speaker's voice, narration in the course's.
        SpeechSettings settings = kSentenceVoice;
        // A line with no speaker, or with a speaker who has no voice assigned, keeps the sentence
        // voice. For an assigned speaker the voice and pitch are taken as they are, but a rate of
        // 0 leaves the 150 of the sentence voice.
        if (const auto it = m_course.speakerVoices.constFind(t.speaker);
            !t.speaker.isEmpty() && it != m_course.speakerVoices.cend()) {
            settings.voice = it->voice;
            settings.pitch = it->pitch;
            if (it->rate > 0) settings.rate = it->rate;
        }
        // The message quotes the sentence as written in the course, while the synthesiser gets the
        // form prepared by spokenSentence().
        addItem(QStringLiteral("sentence '%1'").arg(t.sentence), t.place,
                spokenSentence(t.sentence), settings, t.soundCode);
    }
    for (const LetterEntry& l : m_course.letters) {
        addItem(QStringLiteral("letter %1 (female voice)").arg(l.letter), l.place, l.speak,
                kLetterFemale, letterRecordingKey(l.letter, true));
        addItem(QStringLiteral("letter %1 (male voice)").arg(l.letter), l.place, l.speak,
                kLetterMale, letterRecordingKey(l.letter, false));
    }
    for (const SymbolEntry& s : m_course.symbols)
        addItem(QStringLiteral("symbol %1").arg(s.code), s.place, s.speak, kSymbolVoice,
                symbolRecordingKey(s.code));
    for (const SampleEntry& s : m_course.samples)
        addItem(QStringLiteral("sample word '%1'").arg(s.word), s.place, s.speak, kSampleVoice,
                sampleRecordingKey(s.code, s.row));
    // The words of the pairs are said from their transcription, in every voice.
    QStringList failures;
    for (const PairEntry& p : m_course.pairs) {
        for (int side = 0; side < 2; ++side) {
            QString why;
            // One conversion per word is enough, since the same phonemes are spoken by all the
            // voices. If it fails, this side gets no items and the loop goes on to collect further
            // errors; the throw at the end keeps the build from going on with the gap.
            const auto phonemes = espeakPhonemes(p.ipa[side], &why);
            if (!phonemes) {
                failures << SourceError{p.place, why}.toString();
                continue;
            }
            for (int v = 0; v < kPairVoiceCount; ++v)
                addItem(QStringLiteral("pair word '%1' (%2)")
                            .arg(p.word[side], QString::fromUtf16(kPairVoices[v].name)),
                        p.place, *phonemes, kPairVoices[v].settings, pairCode(p, side, v));
        }
    }
    if (!failures.isEmpty()) throw BuildFailure(failures.join(QLatin1Char('\n')));
}

// The sound code of one word of a pair in one voice.
QString Builder::pairCode(const PairEntry& pair, int side, int voice) const {
    // Planning, judging and writing each compute the code afresh instead of storing it, so the
    // result must depend on nothing but the contrast list, the row, the side and the voice index.
    // The number 0 is used when no contrast has the pair's code.
    for (const ContrastEntry& c : m_course.contrasts)
        if (c.code == pair.contrast) return pairSoundCode(c.number, pair.row, side, voice);
    return pairSoundCode(0, pair.row, side, voice);
}

// Refuses the build when the two words of a pair sound too much alike in the synthesised voices.
// It needs the MP3 bytes from makeSounds(), and runs before the staging folder exists.
void Builder::checkPairsHeard() {
    if (m_course.pairs.isEmpty()) return;
    QList<PairSounds> pairs;
    for (const PairEntry& p : m_course.pairs) {
        PairSounds sounds;
        sounds.what =
            SourceError{
                p.place,
                QStringLiteral("%1 / %2 (%3 / %4)").arg(p.word[0], p.word[1], p.ipa[0], p.ipa[1])}
                .toString();
        for (int side = 0; side < 2; ++side) {
            for (int v = 0; v < kPairVoiceCount; ++v) {
                const SoundItem& item = m_items.at(pairCode(p, side, v));
                QString why;
                // The finished MP3 is judged rather than the synthesiser's raw output, so that
                // losses from the encoding count too. Both sides are filled in voice order, so the
                // same position in the two lists is the same speaker.
                const auto pcm = decodeAudio(item.mp3, &why);
                if (!pcm) throw BuildFailure(QStringLiteral("%1: %2").arg(item.what, why));
                (side == 0 ? sounds.first : sounds.second) << resampled(*pcm, kAudibilityRate);
            }
        }
        pairs << sounds;
    }
    // Half of the processor's threads, between 1 and 8: 8 threads give 4, 32 give 8.
    // hardware_concurrency() may return 0 when the number is unknown, and the lower bound turns
    // that into 1.
    const int threads = int(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u));
    const QList<AudibilityJudgement> judgements = judgeAudibility(pairs, threads);
    m_out << QStringLiteral("minimal pairs: %1 contrasts, %2 pairs, %3 voices, %4 sounds\n")
                 .arg(m_course.contrasts.size())
                 .arg(m_course.pairs.size())
                 .arg(kPairVoiceCount)
                 .arg(m_course.pairs.size() * 2 * kPairVoiceCount);
    // The figures are printed before the verdict, so they can be read even when the build is then
    // refused.
    m_out << QStringLiteral("audibility: %1\n").arg(audibilitySummary(judgements));
    // The same per contrast, one line each.
    for (const ContrastEntry& c : m_course.contrasts) {
        // A judgement names its pair by index. The list handed to the judge was built in the order
        // of m_course.pairs, so the same index finds the contrast here; leaving a pair out of that
        // list would shift the others.
        QList<AudibilityJudgement> of;
        for (const AudibilityJudgement& j : judgements)
            if (m_course.pairs[j.pair].contrast == c.code) of << j;
        if (!of.isEmpty())
            m_out << QStringLiteral("  %1 %2: %3\n").arg(c.code, c.name, audibilityRange(of));
    }
    QStringList refused;
    for (int p = 0; p < pairs.size(); ++p) {
        QList<AudibilityJudgement> ofPair;
        for (const AudibilityJudgement& j : judgements)
            if (j.pair == p) ofPair << j;
        // pairHeard() also hands back the median it decided on, which goes into the message beside
        // the required margin. Refused pairs are gathered so that one run names them all.
        double median = 0;
        if (pairHeard(ofPair, &median)) continue;
        refused << QStringLiteral(
                       "%1: the two words cannot be told apart (median over the "
                       "voices of the other word's distance / the same word's "
                       "distance in another voice: %2, below %3)")
                       .arg(pairs[p].what)
                       .arg(median, 0, 'f', 2)
                       .arg(kAudibilityMargin, 0, 'f', 2);
    }
    if (!refused.isEmpty()) throw BuildFailure(refused.join(QLatin1Char('\n')));
}

// Works in two passes around one run of the synthesiser: the first collects what the cache lacks,
// the second gives the items their bytes and settles errors and counts. The cache file is the
// meeting point, as the jobs write to the same path that the second pass reads.
void Builder::makeSounds() {
    QString why;
    if (!m_cache->prepare(&why)) throw BuildFailure(why);

    // One job per distinct synthesis (the same word may be a lesson word and a sample word).
    QList<SynthJob> jobs;
    QHash<QString, int> jobOfKey;
    for (auto& [id, item] : m_items) {
        if (!item.recording.isEmpty()) continue;
        item.cacheKey = m_cache->soundKey(item.text, item.settings);
        // Skips what is in the cache and what is already queued. A lesson word and a sample word
        // with the same spoken text share one key, because both voices are "pt" at 140, and so
        // they need one job between them.
        if (m_cache->hasSound(item.cacheKey) || jobOfKey.contains(item.cacheKey)) continue;
        SynthJob job;
        job.kind = SynthJob::Kind::Sound;
        job.text = item.text;
        job.settings = item.settings;
        // The sound goes straight into the cache, so the next build finds it there.
        job.outputFile = m_cache->soundFile(item.cacheKey);
        // The size before the append is the index the new job will have. The list must not be
        // reordered afterwards, because both key maps refer to it by index.
        jobOfKey.insert(item.cacheKey, int(jobs.size()));
        jobs << job;
    }
    // Transcriptions have their own map but share the job list, so that sounds and transcriptions
    // go through the pool in one run.
    QHash<QString, int> ipaJobOfKey;
    for (const WordEntry& w : m_course.words) {
        // A transcription given in the sources wins, and nothing is asked of the synthesiser for
        // that word.
        if (!w.ipa.isEmpty()) continue;
        const QString key = m_cache->ipaKey(w.word, kWordVoice.voice);
        if (const auto ipa = m_cache->ipa(key)) {
            m_ipaOfWord.insert(w.word, tidyIpa(*ipa, w.word));
            continue;
        }
        // A word may occur in several lessons. The result is filed by word, so one job serves all
        // its entries.
        if (ipaJobOfKey.contains(key)) continue;
        SynthJob job;
        job.kind = SynthJob::Kind::Ipa;
        job.text = w.word;
        job.settings = kWordVoice;
        ipaJobOfKey.insert(key, int(jobs.size()));
        jobs << job;
    }

    if (!jobs.isEmpty()) {
        SynthPool pool(m_options.workerProgram, m_options.jobs);
        // A false result means the run as a whole failed and ends the build at once. The failure
        // of a single job shows in its ok flag and is dealt with below.
        if (!pool.run(jobs, &why)) throw BuildFailure(why);
    }
    QStringList failures;
    for (auto& [id, item] : m_items) {
        if (!item.recording.isEmpty()) {
            item.mp3 = recordedSound(item.recording);
            ++m_stats.recorded;
            continue;
        }
        // -1 means that no job was queued for this key, as the sound was in the cache before the
        // run.
        const int job = jobOfKey.value(item.cacheKey, -1);
        if (job >= 0 && !jobs[job].ok) {
            failures << SourceError{item.place, QStringLiteral("cannot synthesise %1: %2")
                                                    .arg(item.what, jobs[job].error)}
                            .toString();
            continue;
        }
        // Fresh and cached sounds are read the same way. Items that share a key read the same
        // file.
        item.mp3 = readFile(m_cache->soundFile(item.cacheKey));
        // The first item to use a finished job counts as synthesised, later ones as cached. Three
        // items sharing one new sound add 1 to synthesised and 2 to fromCache.
        if (job >= 0 && jobs[job].done) {
            ++m_stats.synthesised;
            jobs[job].done = false;  // a second item with the same key counts as reused
        } else {
            ++m_stats.fromCache;
        }
    }
    for (auto it = ipaJobOfKey.cbegin(); it != ipaJobOfKey.cend(); ++it) {
        const SynthJob& job = jobs[it.value()];
        if (!job.ok) {
            failures << QStringLiteral("cannot transcribe '%1': %2").arg(job.text, job.error);
            continue;
        }
        // The cache keeps espeak's own transcription, so that a change of the tidying needs no
        // new synthesis.
        m_cache->storeIpa(it.key(), job.ipa);
        m_ipaOfWord.insert(job.text, tidyIpa(job.ipa, job.text));
        ++m_stats.ipaSynthesised;
    }
    if (!failures.isEmpty()) {
        // The same cause (a missing voice, say) fails every sound: show the first ones.
        constexpr int kShown = 20;
        // The total is taken before the list is cut, so that the last line can tell how many were
        // left out: with 50 failures, 20 are shown and then "... and 30 more".
        const qsizetype total = failures.size();
        if (total > kShown) {
            failures = failures.mid(0, kShown);
            failures << QStringLiteral("... and %1 more").arg(total - kShown);
        }
        throw BuildFailure(failures.join(QLatin1Char('\n')));
    }
}

// Creates a database under the course password. The callers open their own transaction on it and
// must commit it, or the rows are lost.
std::shared_ptr<SqlConnection> Builder::create(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto db = SqlConnection::openFile(path, m_keys.password, SqlConnection::Mode::Create);
    // The file lives in the staging folder, which a failed build throws away: no journal, no
    // waiting for the disk on every commit.
    db->exec(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"));
    return db;
}

// Enciphers a field and deciphers it again to prove that nothing was lost. The text is stored in
// an eight-bit or double-byte code page, and a character missing from that page would come back
// changed; the build then stops and names the place in the sources. The result is hexadecimal
// text, so callers can turn it into a string as Latin-1.
QByteArray encipherField(const QString& text, const QByteArray& key, CodePage cp,
                         const SourcePlace& place) {
    const QByteArray hex = FieldCipher::encipher(text, key, cp);
    if (hex.isEmpty() || FieldCipher::decipher(hex, key, cp) != text)
        throw BuildFailure(
            SourceError{place, QStringLiteral("'%1' cannot be stored enciphered").arg(text)}
                .toString());
    return hex;
}

void Builder::writeWordText(const QString& path) {
    auto db = create(path);
    db->exec(schema::wordTextTables());
    db->beginTransaction();
    {
        SqlStatement st =
            db->prepare(QStringLiteral("INSERT INTO DanCi (DanCi, YinBiao, CiXing, CiYi, Lesson, "
                                       "SoundCode) VALUES (?, ?, ?, ?, ?, ?)"));
        // Lessons in order, each lesson's words in file order.
        for (int lesson = 1; lesson <= course::kLessonCount; ++lesson) {
            for (const WordEntry& w : m_course.words) {
                if (w.lesson != lesson) continue;
                // A transcription from the sources goes before the synthesiser's.
                const QString ipa = w.ipa.isEmpty() ? m_ipaOfWord.value(w.word) : w.ipa;
                // The word is in Portuguese and goes into the Western code page, while the meaning
                // below is in Chinese and needs GBK. Both use the same key.
                st.bind(1, QString::fromLatin1(encipherField(w.word, m_keys.keyText,
                                                             CodePage::Western1252, w.place)));
                st.bind(2, ipa.isEmpty() ? QString() : ipa);
                st.bind(3, w.pos.isEmpty() ? QString() : w.pos);
                st.bind(4, QString::fromLatin1(encipherField(w.meaning, m_keys.keyText,
                                                             CodePage::Gbk936, w.place)));
                st.bind(5, course::lessonField(w.lesson, w.part));
                st.bind(6, w.soundCode);
                st.step();
                // SQLite takes no new bindings on a statement that has been stepped until it is
                // reset, so this must come before the next round.
                st.reset();
            }
        }
    }
    {
        SqlStatement st = db->prepare(QStringLiteral(
            "INSERT INTO KeWen (JuZi, JuYi, Lesson, SoundCode) VALUES (?, ?, ?, ?)"));
        for (int lesson = 1; lesson <= course::kLessonCount; ++lesson) {
            for (const TextEntry& t : m_course.texts) {
                if (t.lesson != lesson) continue;
                st.bind(1, QString::fromLatin1(encipherField(t.sentence, m_keys.keyText,
                                                             CodePage::Western1252, t.place)));
                st.bind(2, QString::fromLatin1(encipherField(t.translation, m_keys.keyText,
                                                             CodePage::Gbk936, t.place)));
                st.bind(3, course::lessonField(t.lesson, t.part));
                st.bind(4, t.soundCode);
                st.step();
                st.reset();
            }
        }
    }
    // Both lesson lists name every lesson, even one that has no words or sentences yet. The table
    // name is put into the SQL text because SQL parameters can stand for values but not for names.
    for (const QString& table : {QStringLiteral("D_Lesson"), QStringLiteral("K_Lesson")}) {
        SqlStatement st =
            db->prepare(QStringLiteral("INSERT INTO %1 (Lesson) VALUES (?)").arg(table));
        for (int lesson = 1; lesson <= course::kLessonCount; ++lesson) {
            st.bind(1, course::lessonName(lesson));
            st.step();
            st.reset();
        }
    }
    // The indexes come after the rows, so SQLite builds them once instead of updating them with
    // each insert.
    db->exec(
        QStringLiteral("CREATE INDEX DanCi_Lesson ON DanCi (Lesson);"
                       "CREATE INDEX KeWen_Lesson ON KeWen (Lesson);"));
    db->commit();
}

void Builder::writeSounds(const QString& stage) {
    // Sound tables by the alias and table the program looks a code up in. Every sound file is
    // written, with its table, even while it has no rows.
    using Rows = QList<std::pair<QString, const SoundItem*>>;
    // Starts with the known files and empty tables; codes that lead to other aliases or tables add
    // their own entries below.
    std::map<QString, std::map<QString, Rows>> byAlias{
        {QStringLiteral("PortugueseWordSound01"), {{QStringLiteral("Word01"), {}}}},
        {QStringLiteral("PortugueseTextSound01"), {{QStringLiteral("Text01"), {}}}},
        {QStringLiteral("PortugueseTextSound02"), {{QStringLiteral("Text02"), {}}}}};
    QStringList codes;
    for (const WordEntry& w : m_course.words) codes << w.soundCode;
    for (const TextEntry& t : m_course.texts) codes << t.soundCode;
    for (const QString& code : codes) {
        SoundSource source;
        // The course's own lookup decides where a sound is stored, so it lies where the program
        // will search for it. A code that leads to no table ends the build, since its sound could
        // not be found.
        if (soundSourceFor(code, &source) != SoundCodeStatus::Table)
            throw BuildFailure(QStringLiteral("the sound code %1 has no sound table").arg(code));
        // Keeps a pointer into m_items instead of copying the MP3 bytes. No item may be removed
        // before the rows are written.
        byAlias[source.alias][source.table] << std::pair{code, &m_items.at(code)};
    }
    for (const auto& [alias, tables] : byAlias) {
        // Each alias is a database file of its own, with its own connection and transaction, and
        // is noted for commit() here rather than by the caller.
        const QString rel = fileOfAlias(alias);
        auto db = create(stage + QLatin1Char('/') + rel);
        m_stagedFiles << rel;
        db->beginTransaction();
        for (const auto& [table, rows] : tables) {
            db->exec(schema::soundTable(table));
            SqlStatement st = db->prepare(
                QStringLiteral("INSERT INTO %1 (SoundCode, Sound) VALUES (?, ?)").arg(table));
            for (const auto& [code, item] : rows) {
                st.bind(1, code);
                st.bind(2, item->mp3);
                st.step();
                st.reset();
            }
        }
        db->commit();
    }
}

// Writes the letters, the phonetic symbols with their documents, the sample words and the minimal
// pairs into one database under a single transaction.
void Builder::writeVoice(const QString& path) {
    auto db = create(path);
    db->exec(schema::voiceTables());
    db->beginTransaction();
    {
        SqlStatement st = db->prepare(QStringLiteral(
            "INSERT INTO PortugueseLetter (Letter, Sound_f, Sound_m) VALUES (?, ?, ?)"));
        QList<LetterEntry> letters = m_course.letters;
        // Sorts a copy, so the course keeps its source order. The comparison goes by character
        // code, not by the rules of a language.
        std::sort(letters.begin(), letters.end(),
                  [](const LetterEntry& a, const LetterEntry& b) { return a.letter < b.letter; });
        for (const LetterEntry& l : letters) {
            st.bind(1, l.letter);
            st.bind(2, m_items.at(letterRecordingKey(l.letter, true)).mp3);
            st.bind(3, m_items.at(letterRecordingKey(l.letter, false)).mp3);
            st.step();
            st.reset();
        }
    }
    {
        SqlStatement st = db->prepare(QStringLiteral(
            "INSERT INTO Phonetic (SelectName, Phonetic, Formula, Sound) VALUES (?, ?, ?, ?)"));
        QList<SymbolEntry> symbols = m_course.symbols;
        std::sort(symbols.begin(), symbols.end(),
                  [](const SymbolEntry& a, const SymbolEntry& b) { return a.code < b.code; });
        for (const SymbolEntry& s : symbols) {
            QList<SourceError> errors;
            const auto html = readUtf8File(s.documentFile, s.documentFile, &errors);
            // value(0) gives a default entry if the list should be empty, where direct indexing
            // would be out of range.
            if (!html) throw BuildFailure(errors.value(0).toString());
            st.bind(1, s.code);
            st.bind(2, s.symbol);
            st.bind(3, courseDocument(*html));
            st.bind(4, m_items.at(symbolRecordingKey(s.code)).mp3);
            st.step();
            st.reset();
        }
    }
    {
        SqlStatement st = db->prepare(
            QStringLiteral("INSERT INTO WordSample (SelectName, Word, Sound) VALUES (?, ?, ?)"));
        QList<SampleEntry> samples = m_course.samples;
        // Stable, unlike the sorts above: many samples share a code, and the row number is not
        // stored, so the order of insertion is what carries the source order within a code.
        std::stable_sort(
            samples.begin(), samples.end(),
            [](const SampleEntry& a, const SampleEntry& b) { return a.code < b.code; });
        for (const SampleEntry& s : samples) {
            st.bind(1, s.code);
            st.bind(2, s.word);
            st.bind(3, m_items.at(sampleRecordingKey(s.code, s.row)).mp3);
            st.step();
            st.reset();
        }
    }
    {
        SqlStatement contrast = db->prepare(
            QStringLiteral("INSERT INTO PairContrast (Code, Number, Name, Ipa, Note, Lessons) "
                           "VALUES (?, ?, ?, ?, ?, ?)"));
        for (const ContrastEntry& c : m_course.contrasts) {
            contrast.bind(1, c.code);
            contrast.bind(2, c.number);
            contrast.bind(3, c.name);
            contrast.bind(4, c.ipa);
            contrast.bind(5, c.note);
            contrast.bind(6, c.lessons);
            contrast.step();
            contrast.reset();
        }
        SqlStatement pair = db->prepare(QStringLiteral(
            "INSERT INTO MinimalPair (Contrast, Pair, Word1, Ipa1, Gloss1, Word2, Ipa2, Gloss2) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        SqlStatement sound =
            db->prepare(QStringLiteral("INSERT INTO PairSound (SoundCode, Sound) VALUES (?, ?)"));
        for (const PairEntry& p : m_course.pairs) {
            pair.bind(1, p.contrast);
            pair.bind(2, p.row);
            for (int side = 0; side < 2; ++side) {
                // The two words take three columns each after the contrast and the row: side 0
                // fills parameters 3, 4 and 5, side 1 fills 6, 7 and 8.
                pair.bind(3 + 3 * side, p.word[side]);
                pair.bind(4 + 3 * side, p.ipa[side]);
                pair.bind(5 + 3 * side, p.gloss[side]);
                for (int v = 0; v < kPairVoiceCount; ++v) {
                    // The sounds are inserted while the pair's statement is still half filled.
                    // That works because they have a statement of their own; the pair's row
                    // follows once both sides are bound.
                    const QString code = pairCode(p, side, v);
                    sound.bind(1, code);
                    sound.bind(2, m_items.at(code).mp3);
                    sound.step();
                    sound.reset();
                }
            }
            pair.step();
            pair.reset();
        }
        // The list of voices is written just when there are pairs; otherwise the table stays
        // empty.
        if (!m_course.pairs.isEmpty()) {
            SqlStatement voice =
                db->prepare(QStringLiteral("INSERT INTO PairVoice (Voice, Name) VALUES (?, ?)"));
            for (int v = 0; v < kPairVoiceCount; ++v) {
                // Numbered from 1 in the table, while pairCode() takes the index from 0: the first
                // voice is stored as 1 and passed there as 0.
                voice.bind(1, v + 1);
                voice.bind(2, QString::fromUtf16(kPairVoices[v].name));
                voice.step();
                voice.reset();
            }
        }
    }
    db->exec(
        QStringLiteral("CREATE INDEX WordSample_SelectName ON WordSample (SelectName);"
                       "CREATE INDEX MinimalPair_Contrast ON MinimalPair (Contrast);"));
    db->commit();
}

// Writes two document trees, each into its own pair of tables with a common prefix: one table for
// the nodes, one for the documents.
void Builder::writeGrammar(const QString& path) {
    auto db = create(path);
    db->beginTransaction();
    for (const auto& [tree, prefix] :
         {std::pair{&m_course.introduction, QStringLiteral("Introduction")},
          std::pair{&m_course.grammar, QStringLiteral("QuilloraVLRO")}}) {
        db->exec(schema::documentTables(prefix));
        SqlStatement node =
            db->prepare(QStringLiteral("INSERT INTO %1_TV (\"Key\", Parent, List) VALUES (?, ?, ?)")
                            .arg(prefix));
        SqlStatement doc = db->prepare(
            QStringLiteral("INSERT INTO %1_Data (Title, Data) VALUES (?, ?)").arg(prefix));
        for (const TreeNode& n : tree->nodes) {
            node.bind(1, n.key);
            // A node without a parent gets an empty QVariant in place of a key, which marks it as
            // a root.
            node.bind(2, n.parent ? QVariant(*n.parent) : QVariant());
            node.bind(3, n.text);
            node.step();
            node.reset();
            // A heading without a document has a row in the tree table and none in the data table.
            if (n.documentFile.isEmpty()) continue;
            QList<SourceError> errors;
            const auto html = readUtf8File(n.documentFile, n.documentFile, &errors);
            if (!html) throw BuildFailure(errors.value(0).toString());
            // The document is filed under the node's text and not under its key. The text is thus
            // the link between the two tables and has to be written the same in both.
            doc.bind(1, n.text);
            doc.bind(2, courseDocument(*html));
            doc.step();
            doc.reset();
        }
    }
    db->commit();
}

void Builder::writeResource(const QString& path) {
    auto db = create(path);
    db->exec(schema::resourceTables());
    db->beginTransaction();
    SqlStatement st = db->prepare(QStringLiteral("INSERT INTO ICO (ICO) VALUES (?)"));
    // An empty picture stops the build here, before it can be stored as a blank icon. Qt writes
    // this format through a plugin, so the code may run while the format is missing.
    for (const QByteArray& icon : gamePictures()) {
        if (icon.isEmpty())
            throw BuildFailure(
                QStringLiteral("cannot write the game pictures in icon format (is Qt's ico image "
                               "plugin installed?)"));
        st.bind(1, icon);
        st.step();
        st.reset();
    }
    db->commit();
}

void Builder::writeContent(const QString& stage) {
    // Notes the file for commit() and returns its path in the stage. The note is made before the
    // file exists, which does no harm because a failed write ends the build before commit().
    auto staged = [&](const QString& alias) {
        const QString rel = fileOfAlias(alias);
        m_stagedFiles << rel;
        return stage + QLatin1Char('/') + rel;
    };
    writeVoice(staged(QStringLiteral("PortugueseVoice")));
    writeWordText(staged(QStringLiteral("PortugueseWordText")));
    writeSounds(stage);
    writeGrammar(staged(QStringLiteral("Grammar")));
    writeResource(staged(QStringLiteral("Resource_Data")));

    // The settings file goes into the folder of the word database, found through the catalogue
    // instead of being spelt out here.
    const QString dataRel = QFileInfo(fileOfAlias(QStringLiteral("PortugueseWordText"))).path();
    m_keys.writeSettingFile(stage + QLatin1Char('/') + dataRel);
    m_stagedFiles << dataRel + QLatin1Char('/') + ContentKeys::settingFileName();

    for (const PromptSound& p : promptSounds()) {
        writeFile(stage + QLatin1Char('/') + p.fileName, encodeWav(p.audio));
        m_stagedFiles << p.fileName;
    }
    // Five files, 1.MP3 to 5.MP3, each as many seconds long as its name says.
    for (int s = 1; s <= 5; ++s) {
        const QString rel = QStringLiteral("MuteData/%1.MP3").arg(s);
        writeFile(stage + QLatin1Char('/') + rel, silenceMp3(s));
        m_stagedFiles << rel;
    }
    // The help pages keep their folder structure: a/b.html in the help folder becomes
    // Help/a/b.html in the stage. They are not added to m_stagedFiles because commit() moves the
    // folder in one piece.
    if (!m_course.helpDir.isEmpty()) {
        QDirIterator it(m_course.helpDir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            writeFile(
                stage + QStringLiteral("/Help/") + QDir(m_course.helpDir).relativeFilePath(file),
                readFile(file));
        }
    }
}

// Runs last, when everything has been written to the stage, so the output folder sees nothing of a
// build that failed earlier.
void Builder::commit(const QString& stage) {
    namespace fs = std::filesystem;
    const QString out = QDir(m_options.outDir).absolutePath();
    if (!QDir().mkpath(out))
        throw BuildFailure(QStringLiteral("cannot create the output folder %1").arg(out));
    // Single files replace their old versions one rename each (atomic on one file system).
    for (const QString& rel : m_stagedFiles) {
        const QString target = out + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(target).absolutePath());
        // With an error code, rename() reports a failure here instead of throwing, and it becomes
        // a message that names the file.
        std::error_code ec;
        fs::rename(fs::path((stage + QLatin1Char('/') + rel).toStdString()),
                   fs::path(target.toStdString()), ec);
        if (ec)
            throw BuildFailure(QStringLiteral("cannot move %1 into place: %2")
                                   .arg(target, QString::fromStdString(ec.message())));
    }
    // The help pages replace the old folder as a whole.
    const QString help = out + QStringLiteral("/Help");
    // Without help pages in the sources there is no such folder in the stage, and the one in the
    // output folder stays.
    if (QFileInfo(stage + QStringLiteral("/Help")).isDir()) {
        std::error_code ec;
        // A folder that holds files cannot be replaced by a rename, so the old one is first moved
        // into the stage, where it is deleted together with it. If this step fails, the second
        // rename is not tried and the check below reports the error.
        if (QFileInfo::exists(help))
            fs::rename(help.toStdString(), (stage + QStringLiteral("/old-Help")).toStdString(), ec);
        if (!ec)
            fs::rename((stage + QStringLiteral("/Help")).toStdString(), help.toStdString(), ec);
        if (ec)
            throw BuildFailure(QStringLiteral("cannot move the help pages into place: %1")
                                   .arg(QString::fromStdString(ec.message())));
    }
    // The program's scratch folder; whatever it holds stays.
    QDir().mkpath(out + QStringLiteral("/Temp"));
}

// Returns 0 for a finished build and 1 for a failed one, with the reasons on the error stream.
// Faults in the sources are found first, before keys, cache or synthesiser are touched.
int Builder::run() {
    QElapsedTimer clock;
    clock.start();
    QList<SourceError> errors;
    const auto course = readCourseSource(m_options.sourceDir, &errors);
    if (!course) {
        for (const SourceError& e : errors) m_err << e.toString() << '\n';
        m_err << QStringLiteral("build failed: %1 problem(s) in the sources; nothing was written\n")
                     .arg(errors.size());
        return 1;
    }
    m_course = *course;
    QString stagePath;
    try {
        m_keys = ContentKeys::load(m_course.sourceDir);
        const QString out = QDir(m_options.outDir).absolutePath();
        // The default cache lies beside the output folder, so it outlasts the replacement of the
        // program's files: for /x/course it is /x/content-cache.
        const QString cacheDir = m_options.cacheDir.isEmpty() ? QFileInfo(out).absolutePath() +
                                                                    QStringLiteral("/content-cache")
                                                              : m_options.cacheDir;
        m_cache = std::make_unique<SoundCache>(cacheDir);
        // The order is fixed, as each step uses what the one before left in m_items. The slow work
        // and the refusal of pairs come before the stage is created.
        planSounds();
        makeSounds();
        checkPairsHeard();

        const QString parent = QFileInfo(out).absolutePath();
        if (!QDir().mkpath(parent))
            throw BuildFailure(QStringLiteral("cannot create %1").arg(parent));
        // The stage lies in the same parent folder as the output, so that the renames in commit()
        // stay within one file system. For /x/course it is /x/.course-build- and six random
        // characters. Leaving the block deletes it with whatever it still holds, also when an
        // exception is thrown.
        QTemporaryDir stage(parent + QStringLiteral("/.") + QFileInfo(out).fileName() +
                            QStringLiteral("-build-XXXXXX"));
        if (!stage.isValid())
            throw BuildFailure(QStringLiteral("cannot create a staging folder in %1").arg(parent));
        writeContent(stage.path());
        commit(stage.path());
    } catch (const BuildFailure& e) {
        m_err << e.text << '\n' << "build failed; the output folder was not changed\n";
        return 1;
    } catch (const DatabaseError& e) {
        m_err << e.message() << '\n' << "build failed; the output folder was not changed\n";
        return 1;
    }
    m_out << QStringLiteral(
                 "built %1 words, %2 sentences, %3 letters, %4 symbols, %5 sample words into %6\n")
                 .arg(m_course.words.size())
                 .arg(m_course.texts.size())
                 .arg(m_course.letters.size())
                 .arg(m_course.symbols.size())
                 .arg(m_course.samples.size())
                 .arg(QDir(m_options.outDir).absolutePath());
    m_out << QStringLiteral(
                 "sounds: %1 synthesised, %2 from cache, %3 recorded; transcriptions synthesised: "
                 "%4; %5 s\n")
                 .arg(m_stats.synthesised)
                 .arg(m_stats.fromCache)
                 .arg(m_stats.recorded)
                 .arg(m_stats.ipaSynthesised)
                 .arg(double(clock.elapsed()) / 1000.0, 0, 'f', 1);
    return 0;
}

}  // namespace

// A caller who does not want the counts may pass null; they then go into a local that is dropped.
// The counters are added to and not cleared, so a struct used for two builds holds the sum of
// both.
int runBuild(const BuildOptions& options, QTextStream& out, QTextStream& err, BuildStats* stats) {
    BuildStats local;
    Builder builder(options, out, err, stats ? *stats : local);
    return builder.run();
}

}  // namespace velaro
