// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The content toolchain end to end: the fixture sources are built with the real velaro-content
// program, then the tables, sounds and files of the program folder are read back.
#include "AudioCodec.h"
#include "ContentChecker.h"
#include "ContentKeys.h"
#include "DatabaseError.h"
#include "FieldCipher.h"
#include "HeadwordCoverage.h"
#include "PairIpa.h"
#include "SoundCodes.h"
#include "SourceReader.h"
#include "Speech.h"
#include "SqlConnection.h"
#include "SynthPool.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace velaro;

namespace {

// Runs the content program as a child process on a small fixture course and checks what it wrote
// by opening the databases, sounds and files. initTestCase() makes one program folder in m_app
// that the reading tests share; tests that change sources or content work on copies in temporary
// folders. runTool() returns the exit code and both output streams, and dump() turns the JSON
// lines of the program into objects. Most builds share the cache in m_cache, so a sound made once
// can be used again, while the cache test starts with an empty one to count the work done. Further
// tests call linked functions directly, among them those for transcriptions, speaker labels and
// headword coverage.
struct Run {
    // Stays at -1 after a timeout or a crash, so a comparison with 0 or 1 fails in both cases.
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits up to four minutes for the program to end. The arguments go over as a list without a
// shell, so texts with spaces, quotes or Chinese characters need no escaping.
Run runTool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(VELARO_CONTENT_TOOL), args);
    Run r;
    // False is also the answer when the program could not be started, and the caller then gets the
    // same error text and -1.
    if (!p.waitForFinished(240000)) {
        p.kill();
        // Waits for the killed process to be gone, so that the QProcess is not destroyed while its
        // child still runs.
        p.waitForFinished();
        r.err = QStringLiteral("timed out");
        return r;
    }
    // After a crash exitCode() has no meaning, so the result is set to -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The folder is fixed at compile time through a macro that joins with the literal beside it. Tests
// copy from it and never write to it.
QString fixtureSource() {
    return QStringLiteral(VELARO_FIXTURES_DIR "/content");
}

// Copies the files with their relative paths and makes folders as they are needed, so empty
// folders are not carried over. The filter also leaves out hidden files.
void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy() does not overwrite, so the target has to be fresh. A failure leaves this
        // helper alone and marks the test as failed; the caller goes on.
        QVERIFY(QFile::copy(file, target));
    }
}

// Creates the parent folders and replaces a file that is already there. The text is written as
// UTF-8 exactly as given, so a caller that wants a final line break puts it in.
void writeText(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// The program prints one JSON object per table row. If it fails, its error goes to the test log
// and the list holds whatever rows came out, so the caller's count or lookup fails next.
QList<QJsonObject> dump(const QString& app, const QString& table) {
    const Run r = runTool({QStringLiteral("dump"), app, table});
    if (r.exitCode != 0) qWarning() << r.err;
    QList<QJsonObject> rows;
    for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows << QJsonDocument::fromJson(line.toUtf8()).object();
    return rows;
}

// A source folder: the fixture with one contrast of minimal pairs (pairs.tsv rows after the
// header).
QString sourceWithPairs(const QTemporaryDir& dir, const QString& pairRows) {
    // The returned path lies inside dir, so dir has to outlive every use of it. One dir serves for
    // one call, because copyTree() does not replace files.
    const QString src = dir.filePath(QStringLiteral("src"));
    copyTree(fixtureSource(), src);
    // The note holds a backslash and the letter n, not a line break, since a row of the table
    // takes one line. The build turns the two characters into a line break, which the pairs test
    // checks in the database.
    writeText(src + QStringLiteral("/pairs/contrasts.tsv"),
              QStringLiteral("code\tname\tipa\tlessons\tnote\n"
                             "P04\té / ê\t/ɛ/ – /e/\t1 casa\t第一行\\n第二行\n"));
    writeText(src + QStringLiteral("/pairs/pairs.tsv"),
              QStringLiteral("contrast\tword1\tipa1\tgloss1\tword2\tipa2\tgloss2\n") + pairRows);
    return src;
}

const QString kHeardPairs = QStringLiteral(
    "P04\tsede\tˈsɛdɨ\t总部\tsede\tˈsedɨ\t口渴\n"
    "P04\tavó\tɐˈvɔ\t奶奶\tavô\tɐˈvo\t爷爷\n");

// Hex digest of the whole file, used to show that a file did not change or that two files differ.
// A file that cannot be opened gives an empty result, so two such files would compare equal.
QByteArray sha1Of(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
}

// "sounds: 3 synthesised, 40 from cache, 0 recorded; transcriptions synthesised: 1"
struct Counts {
    // -1 marks a summary line that was not found, a value no real count can have.
    int synthesised = -1, fromCache = -1, recorded = -1, ipa = -1;
};
// Finds the summary line anywhere in the output. The sample line above gives 3, 40, 0 and 1, in
// the order of the fields.
Counts countsOf(const QString& out) {
    static const QRegularExpression re(
        QStringLiteral("sounds: (\\d+) synthesised, (\\d+) from cache, (\\d+) recorded; "
                       "transcriptions synthesised: (\\d+)"));
    const auto m = re.match(out);
    if (!m.hasMatch()) return {};
    return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
            m.captured(4).toInt()};
}

// A one-channel sine wave at half of full scale. Its rate of 22,050 Hz is half of what the sound
// tables hold, so a recording made from it also has to be converted.
PcmAudio tone(double hz, double seconds) {
    PcmAudio pcm;
    pcm.sampleRate = 22050;
    pcm.channels = 1;
    for (int i = 0; i < int(seconds * pcm.sampleRate); ++i)
        pcm.samples.push_back(float(0.5 * std::sin(2 * M_PI * hz * i / pcm.sampleRate)));
    return pcm;
}

// The median fundamental frequency of the voiced frames, by autocorrelation (60-400 Hz).
double medianPitchHz(const PcmAudio& pcm) {
    // Compares each frame with itself shifted by every lag in the range and takes the best lag as
    // the length of one period. Frames that are too quiet or do not repeat well are left out, and
    // the median keeps a few wrong frames from moving the result.
    const int rate = pcm.sampleRate;
    // 40 ms, which is 1764 samples at 44,100 Hz and holds at least two periods of the lowest pitch
    // looked for.
    const int frame = rate * 40 / 1000;
    // A lag is a period counted in samples, so the highest pitch gives the shortest lag: at 44,100
    // Hz, 400 Hz is 110 samples and 60 Hz is 735.
    const int minLag = rate / 400;
    const int maxLag = rate / 60;
    float peak = 0;
    for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
    std::vector<double> pitches;
    // The bound leaves room for the frame and the longest lag, so x[i + lag] stays inside the
    // samples. Frames overlap by half.
    for (qint64 start = 0; start + frame + maxLag < pcm.frameCount(); start += frame / 2) {
        const float* x = pcm.samples.data() + start;
        double energy = 0;
        for (int i = 0; i < frame; ++i) energy += double(x[i]) * x[i];
        // Compares the level of the frame with a tenth of the loudest sample, so the limit follows
        // the volume of the recording.
        if (std::sqrt(energy / frame) < 0.1 * peak) continue;  // silence or a consonant
        int bestLag = 0;
        double best = 0;
        for (int lag = minLag; lag <= maxLag; ++lag) {
            double sum = 0;
            for (int i = 0; i < frame; ++i) sum += double(x[i]) * x[i + lag];
            // The strict comparison keeps the shorter of two equally good lags, which favours the
            // true period over a multiple of it.
            if (sum > best) best = sum, bestLag = lag;
        }
        // A frame counts as voiced if the shifted copy keeps more than half of its energy. A lag
        // of 220 at 44,100 Hz then gives about 200 Hz.
        if (bestLag > 0 && best > 0.5 * energy) pitches.push_back(double(rate) / bestLag);
    }
    // Without a voiced frame there is no middle value to take, and 0 is returned.
    if (pitches.empty()) return 0;
    // Puts just the middle element in its place, which is cheaper than a full sort. With an even
    // number of frames this is the upper of the two middle values.
    std::nth_element(pitches.begin(), pitches.begin() + qsizetype(pitches.size() / 2),
                     pitches.end());
    return pitches[pitches.size() / 2];
}

}  // namespace

// Qt Test runs the private slots in the order they are declared here and pairs a slot with the one
// of the same name ending in _data. initTestCase() comes before them all and makes the folder that
// the others read.
class ContentToolTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wordsAndSentencesComeBackDeciphered_data();
    void wordsAndSentencesComeBackDeciphered();
    void textFieldsAreStoredEnciphered();
    void soundsLandInTheTableOfTheirCode();
    void voiceAndDocumentTables();
    void programFolderAssets();
    void contentFilesNeedThePassword();
    void checkPassesPartialAndListsWhatIsMissing();
    void checkFindsBrokenContent_data();
    void checkFindsBrokenContent();
    void badSourcesAreReportedWithFileAndLine_data();
    void badSourcesAreReportedWithFileAndLine();
    void failedRebuildLeavesTheOldOutput();
    void cacheResynthesisesOnlyWhatChanged();
    void recordingReplacesSynthesis();
    void headwordCoverage_data();
    void headwordCoverage();
    void hunspellGivesStems();
    void speakersAreReadInTheirOwnVoice();
    void cipherCommands_data();
    void cipherCommands();
    void tidyIpa_data();
    void tidyIpa();
    void transcriptions_data();
    void transcriptions();
    void spokenSentenceDropsTheSpeaker_data();
    void spokenSentenceDropsTheSpeaker();
    void pairsAreSaidFromTheirTranscription();
    void pairThatCannotBeHeardIsRefused();
    void aSoundDoesNotDependOnWhatWasSaidBefore();
    void pairPhonemes_data();
    void pairPhonemes();

private:
    // Removed together with the test object, so the built folder and the cache last for one run.
    QTemporaryDir m_work;
    // Has to stay as initTestCase() left it: a test that breaks content copies it first.
    QString m_app;    // built from the fixture once, read by most tests
    QString m_cache;  // shared by every build of the run
};

// If this fails, Qt Test skips the remaining tests, since they have no folder to read.
void ContentToolTest::initTestCase() {
    QVERIFY(m_work.isValid());
    m_app = m_work.filePath(QStringLiteral("app"));
    m_cache = m_work.filePath(QStringLiteral("cache"));
    // The program folder has its scratch folder and a progress file before the build; both stay.
    writeText(m_app + QStringLiteral("/Temp/keep.txt"), QStringLiteral("x"));
    // The cache is still empty, so this build makes the fixture's sounds, and later builds with
    // the same cache can take them from there.
    const Run r = runTool(
        {QStringLiteral("build"), fixtureSource(), m_app, QStringLiteral("--cache"), m_cache});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
}

// The codes show their own pattern: VLRO_D0402002 is a word (D) of lesson 4, part 2, row 2.
// Sentences carry K, and part 00 stands where the lesson has no parts.
void ContentToolTest::wordsAndSentencesComeBackDeciphered_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("soundCode");
    QTest::addColumn<QString>("text");     // DanCi / JuZi
    QTest::addColumn<QString>("meaning");  // CiYi / JuYi
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<QVariant>("pos");  // null for a phrase
    QTest::addColumn<QString>("ipa");   // empty: not compared

    QTest::newRow("word without part") << "DanCi"
                                       << "VLRO_D0100001"
                                       << "olá"
                                       << "你好"
                                       << "Velaro第1课" << QVariant("interj.") << QString();
    QTest::newRow("phrase has null pos") << "DanCi"
                                         << "VLRO_D0100003"
                                         << "bom dia"
                                         << "早上好"
                                         << "Velaro第1课" << QVariant() << QString();
    QTest::newRow("source ipa kept") << "DanCi"
                                     << "VLRO_D0100004"
                                     << "casa"
                                     << "房子；家"
                                     << "Velaro第1课" << QVariant("n.f.") << "ˈkazɐ";
    // The source gives no transcription for this word, so the expected one was synthesised and
    // then tidied: the stress mark stands before the whole syllable.
    QTest::newRow("synthesised ipa, stress first")
        << "DanCi"
        << "VLRO_D0401001"
        << "pão"
        << "面包"
        << "Velaro第4课 单词1" << QVariant("n.m.") << "ˈpɐ̃w̃";
    // The second word of part 2 has number 002 although part 1 has words before it.
    QTest::newRow("row numbers restart per part")
        << "DanCi"
        << "VLRO_D0402002"
        << "beber"
        << "喝"
        << "Velaro第4课 单词2" << QVariant("v.") << QString();
    QTest::newRow("dialogue line") << "KeWen"
                                   << "VLRO_K0101001"
                                   << "Ana: Olá! Como está?"
                                   << "安娜：你好！你好吗？"
                                   << "Velaro第1课 课文1" << QVariant() << QString();
    QTest::newRow("lesson with a single text") << "KeWen"
                                               << "VLRO_K1600002"
                                               << "A estação é perto daqui."
                                               << "车站离这里很近。"
                                               << "Velaro第16课" << QVariant() << QString();
}

// Both tables go through the same steps. The part of speech and the transcription exist for words
// alone, so the sentence rows pass empty values that are not looked at.
void ContentToolTest::wordsAndSentencesComeBackDeciphered() {
    QFETCH(QString, table);
    QFETCH(QString, soundCode);
    QFETCH(QString, text);
    QFETCH(QString, meaning);
    QFETCH(QString, lesson);
    QFETCH(QVariant, pos);
    QFETCH(QString, ipa);
    // Decides which pair of field names is read: DanCi and CiYi for words, JuZi and JuYi for
    // sentences.
    const bool words = table == QLatin1String("DanCi");
    const QList<QJsonObject> rows = dump(m_app, table);
    QVERIFY(!rows.isEmpty());
    auto it = std::find_if(rows.begin(), rows.end(), [&](const QJsonObject& o) {
        return o.value(QStringLiteral("SoundCode")).toString() == soundCode;
    });
    QVERIFY2(it != rows.end(), qPrintable(soundCode));
    QCOMPARE(it->value(words ? QStringLiteral("DanCi") : QStringLiteral("JuZi")).toString(), text);
    QCOMPARE(it->value(words ? QStringLiteral("CiYi") : QStringLiteral("JuYi")).toString(),
             meaning);
    QCOMPARE(it->value(QStringLiteral("Lesson")).toString(), lesson);
    if (words) {
        // Null and empty text are told apart: a phrase must have a real null. A field missing from
        // the JSON reads as undefined and not as null, so it would fail here too.
        QCOMPARE(it->value(QStringLiteral("CiXing")).isNull(), pos.isNull());
        if (!pos.isNull()) QCOMPARE(it->value(QStringLiteral("CiXing")).toString(), pos.toString());
        // Every word needs a transcription, whether it came from the source or was synthesised;
        // the exact value is compared only where the row names one.
        QVERIFY(!it->value(QStringLiteral("YinBiao")).toString().isEmpty());
        if (!ipa.isEmpty()) QCOMPARE(it->value(QStringLiteral("YinBiao")).toString(), ipa);
    }
}

// Reads the columns with plain SQL, because the dump command gives back text that is already
// deciphered and could not show how it is stored.
void ContentToolTest::textFieldsAreStoredEnciphered() {
    const ContentKeys keys = ContentKeys::load(m_app + QStringLiteral("/data"));
    // The password opens the database file, while the key text below deciphers single fields: two
    // separate layers.
    auto db = SqlConnection::openFile(m_app + QStringLiteral("/data/VLROData.dat"), keys.password,
                                      SqlConnection::Mode::ReadOnly);
    SqlStatement st = db->prepare(
        QStringLiteral("SELECT DanCi, CiYi FROM DanCi WHERE SoundCode='VLRO_D0401001'"));
    QVERIFY(st.step());
    const QString word = st.column(0).toString();
    const QString meaning = st.column(1).toString();
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    QVERIFY(hex.match(word).hasMatch());
    QVERIFY(hex.match(meaning).hasMatch());
    // A block is 8 bytes, or 16 hex digits, and the cipher fills whole blocks, so the length is
    // always a multiple of 16.
    QCOMPARE(word.size() % 16, 0);  // whole DES blocks
    // The two columns use different code pages: 1252 for the Portuguese word and 936 for the
    // Chinese meaning. The key text is the same.
    QCOMPARE(FieldCipher::decipherText(word, keys.keyText, CodePage::Western1252),
             QStringLiteral("pão"));
    QCOMPARE(FieldCipher::decipherText(meaning, keys.keyText, CodePage::Gbk936),
             QStringLiteral("面包"));

    // Lesson names are stored as plain text, so they are compared as read. The row order is
    // checked with them: 20 names from lesson 1 to lesson 20.
    SqlStatement lessons =
        db->prepare(QStringLiteral("SELECT Lesson FROM K_Lesson ORDER BY rowid"));
    QStringList names;
    while (lessons.step()) names << lessons.column(0).toString();
    QCOMPARE(names.size(), 20);
    QCOMPARE(names.first(), QStringLiteral("Velaro第1课"));
    QCOMPARE(names.last(), QStringLiteral("Velaro第20课"));
}

// Sentence sounds are split over two tables by lesson number, with the limit after lesson 10. The
// codes alone decide it, so the test reads the lesson back out of them.
void ContentToolTest::soundsLandInTheTableOfTheirCode() {
    auto codes = [&](const QString& table) {
        QStringList list;
        for (const QJsonObject& o : dump(m_app, table))
            list << o.value(QStringLiteral("SoundCode")).toString();
        return list;
    };
    QCOMPARE(codes(QStringLiteral("Word01")).size(), 25);
    const QStringList text01 = codes(QStringLiteral("Text01"));
    const QStringList text02 = codes(QStringLiteral("Text02"));
    QCOMPARE(text01.size(), 8);
    QCOMPARE(text02,
             (QStringList{QStringLiteral("VLRO_K1600001"), QStringLiteral("VLRO_K1600002")}));
    // Characters 6 and 7 hold the lesson: VLRO_K0101001 gives "01".
    for (const QString& c : text01) QVERIFY2(c.mid(6, 2).toInt() <= 10, qPrintable(c));

    // A sound is speech at 44.1 kHz with a quiet tail, so that the end is never clipped.
    const ContentKeys keys = ContentKeys::load(m_app + QStringLiteral("/data"));
    auto db = SqlConnection::openFile(m_app + QStringLiteral("/data/VLROData03.dat"), keys.password,
                                      SqlConnection::Mode::ReadOnly);
    SqlStatement st =
        db->prepare(QStringLiteral("SELECT Sound FROM Text02 WHERE SoundCode='VLRO_K1600001'"));
    QVERIFY(st.step());
    const auto pcm = decodeAudio(st.column(0).toByteArray());
    QVERIFY(pcm);
    // The rate is checked on the decoded sound, so it covers what the synthesiser made and what
    // the conversion and the encoder did with it.
    QCOMPARE(pcm->sampleRate, 44100);
    QVERIFY(soundsLikeSpeech(*pcm));
    QVERIFY(pcm->durationMs() > 800);
    // The last 120 ms, which is 5292 frames at 44,100 Hz.
    const qint64 tail = pcm->sampleRate * 120 / 1000;
    float tailPeak = 0;
    // Samples of several channels lie side by side, so frame f starts at f times the channel
    // count. The first channel is enough here.
    for (qint64 f = pcm->frameCount() - tail; f < pcm->frameCount(); ++f)
        tailPeak = std::max(tailPeak, std::fabs(pcm->samples[size_t(f * pcm->channels)]));
    // Less than one hundredth of full scale counts as quiet. The measured peak goes into the
    // message, so a failure shows by how much it was missed.
    QVERIFY2(tailPeak < 0.01f, qPrintable(QString::number(tailPeak)));
}

// Covers the tables around the lessons: letters in two voices, sample words, symbol pages, the
// document trees and the pictures. They lie in three further database files that open with the
// same password.
void ContentToolTest::voiceAndDocumentTables() {
    const QList<QJsonObject> letters = dump(m_app, QStringLiteral("PortugueseLetter"));
    QCOMPARE(letters.size(), 3);
    for (const QJsonObject& l : letters) {
        const QJsonObject f = l.value(QStringLiteral("Sound_f")).toObject();
        const QJsonObject m = l.value(QStringLiteral("Sound_m")).toObject();
        QVERIFY(f.value(QStringLiteral("bytes")).toInt() > 0);
        QVERIFY(m.value(QStringLiteral("bytes")).toInt() > 0);
        // Equal hashes would mean that one voice was stored twice.
        QVERIFY2(f.value(QStringLiteral("sha1")) != m.value(QStringLiteral("sha1")),
                 "two voices, two sounds");
    }

    QStringList samples;
    for (const QJsonObject& o : dump(m_app, QStringLiteral("WordSample")))
        samples << o.value(QStringLiteral("SelectName")).toString() + QLatin1Char(' ') +
                       o.value(QStringLiteral("Word")).toString();
    // The order counts as well: symbols and, within a symbol, the words as the source lists them.
    QCOMPARE(samples, (QStringList{"YB_01 casa", "YB_01 pá", "YB_14 chave", "YB_14 chá"}));

    const ContentKeys keys = ContentKeys::load(m_app + QStringLiteral("/data"));
    auto voice = SqlConnection::openFile(m_app + QStringLiteral("/data/VoiceDB.dic"), keys.password,
                                         SqlConnection::Mode::ReadOnly);
    SqlStatement st = voice->prepare(
        QStringLiteral("SELECT Phonetic, Formula FROM Phonetic WHERE SelectName='YB_14'"));
    QVERIFY(st.step());
    QCOMPARE(st.column(0).toString(), QStringLiteral("ʃ"));
    const QString formula = QString::fromUtf8(st.column(1).toByteArray());
    // The stored page brings its own style element along with the text of the source document.
    QVERIFY(formula.contains(QStringLiteral("<style")));
    QVERIFY(formula.contains(QStringLiteral("清擦音")));
    QVERIFY(formula.contains(QStringLiteral("<span class=\"pt\">chave</span>")));

    const QList<QJsonObject> tree = dump(m_app, QStringLiteral("Introduction_TV"));
    QCOMPARE(tree.size(), 3);
    // A top node has a null parent, while the others name the key of theirs: the third node hangs
    // under key 2.
    QVERIFY(tree[0].value(QStringLiteral("Parent")).isNull());
    QCOMPARE(tree[2].value(QStringLiteral("Parent")).toInt(), 2);
    auto grammar = SqlConnection::openFile(m_app + QStringLiteral("/data/GData.dat"), keys.password,
                                           SqlConnection::Mode::ReadOnly);
    SqlStatement doc =
        grammar->prepare(QStringLiteral("SELECT Data FROM QuilloraVLRO_Data WHERE Title=?"));
    // The title is bound as a parameter, so the Chinese text needs no quoting inside the
    // statement.
    doc.bind(1, QStringLiteral("名词的性"));
    QVERIFY(doc.step());
    QVERIFY(QString::fromUtf8(doc.column(0).toByteArray()).contains(QStringLiteral("阳性与阴性")));

    auto resource = SqlConnection::openFile(m_app + QStringLiteral("/data/Resource.dat"),
                                            keys.password, SqlConnection::Mode::ReadOnly);
    SqlStatement icons = resource->prepare(QStringLiteral("SELECT ICO FROM ICO ORDER BY rowid"));
    QSet<QByteArray> distinct;
    while (icons.step()) {
        QImage image;
        // The format is named, so the bytes have to be a real icon file; another kind of image
        // would not load.
        QVERIFY(image.loadFromData(icons.column(0).toByteArray(), "ICO"));
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(image.size(), QSize(48, 48));
        distinct.insert(icons.column(0).toByteArray());
    }
    // Identical pictures fall together in the set, so this counts different ones and not rows.
    QVERIFY(distinct.size() >= 7);
}

void ContentToolTest::programFolderAssets() {
    // Holds a hash for each prompt sound; six entries at the end mean that no two files are alike.
    QSet<QByteArray> prompts;
    for (const char* name : {"ok.wav", "no.wav", "Fail.wav", "WRONG.wav", "Win.wav", "pass.wav"}) {
        const QString path = m_app + QLatin1Char('/') + QLatin1String(name);
        const auto pcm = decodeAudioFile(path);
        QVERIFY2(pcm, name);
        // Longer than 200 ms and shorter than 2.5 seconds, which rules out both an empty file and
        // a prompt that would hold up the learner.
        QVERIFY2(pcm->durationMs() > 200 && pcm->durationMs() < 2500, name);
        QVERIFY2(soundsLikeSpeech(*pcm), name);  // audible
        prompts.insert(sha1Of(path));
    }
    QCOMPARE(prompts.size(), 6);

    for (int s = 1; s <= 5; ++s) {
        const auto pcm = decodeAudioFile(m_app + QStringLiteral("/MuteData/%1.MP3").arg(s));
        QVERIFY(pcm);
        QCOMPARE(pcm->sampleRate, 44100);
        QCOMPARE(pcm->channels, 2);
        // The file's number is its length in seconds, exact to the frame: 3.MP3 has 132,300
        // frames.
        QCOMPARE(pcm->frameCount(), qint64(s) * 44100);
        // Compared with exact zero, which a decoder gives only if the encoded file is fully
        // silent.
        QVERIFY(std::all_of(pcm->samples.begin(), pcm->samples.end(),
                            [](float v) { return v == 0.0f; }));
    }
    QVERIFY(QFile::exists(m_app + QStringLiteral("/Help/Main.htm")));
    QVERIFY(QFile::exists(m_app + QStringLiteral("/Temp/keep.txt")));
    QVERIFY(QFile::exists(m_app + QStringLiteral("/data/Content.ini")));
    // A working database does not belong to a finished program folder.
    QVERIFY(!QFile::exists(m_app + QStringLiteral("/data/TempDB.dat")));
    // Nothing of the staging folder is left beside the output.
    QCOMPARE(
        QDir(m_work.path())
            .entryList(QStringList{QStringLiteral(".app-build-*")}, QDir::AllEntries | QDir::Hidden)
            .size(),
        0);
}

// Checked in two ways: the library must refuse the file without a key, and the separate
// command-line client must read it with the key and fail without it.
void ContentToolTest::contentFilesNeedThePassword() {
    const ContentKeys keys = ContentKeys::load(m_app + QStringLiteral("/data"));
    const QString file = m_app + QStringLiteral("/data/VLROData.dat");
    // The query belongs inside the block: SQLCipher notices a missing or wrong key only when the
    // file is first read, so opening alone may succeed.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, {
        auto db = SqlConnection::openFile(file, QByteArray(), SqlConnection::Mode::ReadOnly);
        db->prepare(QStringLiteral("SELECT count(*) FROM DanCi")).step();
    });

    const QString cli = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    // The check through the library has already run by now, so a machine without the client loses
    // just the second half.
    if (cli.isEmpty()) QSKIP("the sqlcipher command-line client is not installed");
    // Feeds the script through standard input. Closing that channel tells the client that no more
    // is coming, so it ends by itself; both streams are joined because errors go to the second
    // one.
    auto run = [&](const QString& script) {
        QProcess p;
        p.start(cli, {file});
        p.write(script.toUtf8());
        p.closeWriteChannel();
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    };
    const QString without = run(QStringLiteral("SELECT count(*) FROM DanCi;\n"));
    QVERIFY2(without.contains(QStringLiteral("not a database")), qPrintable(without));
    QString quoted = QString::fromUtf8(keys.password);
    // Inside an SQL string a single quote is written twice; the password a'b becomes a''b.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The key comes first, then the number of derivation rounds, and both before the first read.
    // The rounds have to match those used for writing, or the right password gives the wrong key.
    const QString with = run(QStringLiteral("PRAGMA key='%1';\nPRAGMA kdf_iter=%2;\n"
                                            "SELECT count(*) FROM DanCi;\n")
                                 .arg(quoted)
                                 .arg(SqlConnection::kKeyDerivationRounds));
    // The fixture has 25 words, the same number as the sounds in Word01.
    QVERIFY2(with.trimmed().endsWith(QStringLiteral("25")), qPrintable(with));
}

// The same folder is checked twice. With --partial the gaps of a small course are accepted and the
// exit code is 0; without it the gaps are listed and the code is 1.
void ContentToolTest::checkPassesPartialAndListsWhatIsMissing() {
    const Run partial = runTool({QStringLiteral("check"), m_app, QStringLiteral("--partial")});
    QVERIFY2(partial.exitCode == 0, qPrintable(partial.out));
    const Run strict = runTool({QStringLiteral("check"), m_app});
    QCOMPARE(strict.exitCode, 1);
    // The following lines take one gap from each area: words, sentences, letters, symbols, minimal
    // pairs and headwords.
    QVERIFY(strict.out.contains(QStringLiteral("DanCi: no rows for \"Velaro第2课\"")));
    QVERIFY(strict.out.contains(
        QStringLiteral("KeWen: no rows for \"Velaro第3课\" 课文1, 课文2, 课文3")));
    QVERIFY(strict.out.contains(QStringLiteral("letters missing: C D E")));
    QVERIFY(strict.out.contains(QStringLiteral("symbols missing: YB_02")));
    QVERIFY(strict.out.contains(QStringLiteral("PairContrast: no contrasts")));
    // Headwords never heard in a sentence; lesson 4's are all heard ("comer" in "Eu como pão").
    QVERIFY2(strict.out.contains(QStringLiteral(
                 "DanCi Velaro第13课: \"gato\" is heard in no sentence of this lesson or an "
                 "earlier one")),
             qPrintable(strict.out));
    // "casa" is listed in lesson 1, but none of its sentences there says it.
    QVERIFY(strict.out.contains(QStringLiteral("DanCi Velaro第1课: \"casa\"")));
    QVERIFY(!strict.out.contains(QStringLiteral("Velaro第4课")));  // complete in the fixture
}

// "lesson" is where the headword is taught. It counts as heard if a sentence of that lesson or an
// earlier one says it, so the same word can pass for one lesson and fail for another.
void ContentToolTest::headwordCoverage_data() {
    QTest::addColumn<int>("lesson");
    QTest::addColumn<QString>("headword");
    QTest::addColumn<bool>("heard");
    // Sentences: lesson 2 "Ana: Comprei pão e vou a pé.", lesson 3 "O carro é novo.",
    // lesson 5 "Bom dia!" and "Vamos à praia amanhã."
    QTest::newRow("heard by stem in its lesson") << 2 << "comprar" << true;
    QTest::newRow("heard in an earlier lesson") << 4 << "pão" << true;
    // "praia" is first said in lesson 5, too late for a headword of lesson 4.
    QTest::newRow("heard only in a later lesson") << 4 << "praia" << false;
    // "vou" has the stem "ir" and "pé" is in the same sentence; the "a" between them is not asked
    // for.
    QTest::newRow("phrase, function word left out") << 2 << "ir a pé" << true;
    // Lesson 3 says "carro" and "novo", lesson 5 says "praia": all of them are heard, but never in
    // one sentence.
    QTest::newRow("phrase split over two sentences") << 5 << "carro novo de praia" << false;
    QTest::newRow("phrase in one sentence") << 5 << "bom dia" << true;
    QTest::newRow("the speaker label is not heard") << 2 << "Ana" << false;
    // Little words are skipped inside a phrase, but a headword that is nothing else has to be
    // found itself.
    QTest::newRow("a little word alone must be heard itself") << 2 << "e" << true;
    QTest::newRow("never heard") << 5 << "gato" << false;
}

void ContentToolTest::headwordCoverage() {
    QFETCH(int, lesson);
    QFETCH(QString, headword);
    QFETCH(bool, heard);
    const QList<CoverageSentence> sentences{{2, QStringLiteral("Ana: Comprei pão e vou a pé.")},
                                            {3, QStringLiteral("O carro é novo.")},
                                            {5, QStringLiteral("Bom dia!")},
                                            {5, QStringLiteral("Vamos à praia amanhã.")}};
    // Written by hand, so this test needs no hunspell. The keys are in small letters although the
    // sentence begins with "Comprei", so the lookup has to ignore the case.
    StemTable stems;
    // The list holds the word as written and its base form, which is how "comprar" is found in
    // "Comprei".
    stems[QStringLiteral("comprei")] = {QStringLiteral("comprei"), QStringLiteral("comprar")};
    stems[QStringLiteral("vou")] = {QStringLiteral("vou"), QStringLiteral("ir")};
    // One headword goes in, so an empty result means that it was heard.
    const auto unheard = unheardHeadwords({{lesson, headword}}, sentences, stems);
    QCOMPARE(unheard.isEmpty(), heard);
}

// The stems come from hunspell's European Portuguese dictionary, as the spelling check's do.
void ContentToolTest::hunspellGivesStems() {
    StemTable stems;
    QString why;
    // False means that the stems could not be had, for example because hunspell or the dictionary
    // is not installed. The test is then skipped with the reason and does not fail.
    if (!hunspellStems({QStringLiteral("comprei"), QStringLiteral("casas")}, &stems, &why))
        QSKIP(qPrintable(why));
    QVERIFY(stems.value(QStringLiteral("comprei")).contains(QStringLiteral("comprar")));
    QVERIFY(stems.value(QStringLiteral("casas")).contains(QStringLiteral("casa")));
}

// Each row breaks one thing with one SQL statement and gives a part of the line the check must
// print. The start from a good copy ties the message to that change.
void ContentToolTest::checkFindsBrokenContent_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sound row missing") << "VLROData01.dat"
                                       << "DELETE FROM Word01 WHERE SoundCode='VLRO_D0100002'"
                                       << "sound VLRO_D0100002: no row in Word01";
    // The sound still decodes but holds nothing audible, unlike the next row, where four bytes are
    // no sound at all.
    QTest::newRow("silent sound")
        << "VLROData02.dat"
        << "UPDATE Text01 SET Sound=:silence WHERE SoundCode='VLRO_K0401001'"
        << "sound VLRO_K0401001: the sound is silent";
    QTest::newRow("sound that does not decode")
        << "VoiceDB.dic"
        << "UPDATE PortugueseLetter SET Sound_m=x'00112233' WHERE Letter='B'"
        << "letter B, male voice: the sound does not decode";
    QTest::newRow("lesson part emptied") << "VLROData.dat"
                                         << "DELETE FROM KeWen WHERE Lesson='Velaro第4课 课文3'"
                                         << "KeWen: no rows for \"Velaro第4课\" 课文3";
    // Row 2 should name lesson 2; the names are all valid, so the order alone is wrong.
    QTest::newRow("lesson list out of order")
        << "VLROData.dat"
        << "UPDATE D_Lesson SET Lesson='Velaro第9课' WHERE rowid=2"
        << "D_Lesson: the lessons are not";
    QTest::newRow("document gone") << "GData.dat"
                                   << "DELETE FROM Introduction_Data"
                                   << "node \"口元音\" opens a document";
    // Rows 1 to 5 stay, and the message counts them.
    QTest::newRow("pictures gone") << "Resource.dat"
                                   << "DELETE FROM ICO WHERE rowid > 5"
                                   << "ICO: 5 pictures";
    // Copies the stored field within the database, so the test does not have to encipher
    // "obrigado" itself.
    QTest::newRow("headword listed again in a later lesson")
        << "VLROData.dat"
        << "UPDATE DanCi SET DanCi=(SELECT DanCi FROM DanCi WHERE SoundCode='VLRO_D0100002') "
           "WHERE SoundCode='VLRO_D1300011'"
        << "DanCi Velaro第13课: \"obrigado\" is already a headword of Velaro第1课";
    QTest::newRow("symbol without samples") << "VoiceDB.dic"
                                            << "DELETE FROM WordSample WHERE SelectName='YB_14'"
                                            << "symbol YB_14 has no sample word";
}

// Works on a copy of the built folder, so the damage does not reach the other tests.
void ContentToolTest::checkFindsBrokenContent() {
    QFETCH(QString, file);
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString app = dir.filePath(QStringLiteral("app"));
    copyTree(m_app, app);
    const ContentKeys keys = ContentKeys::load(app + QStringLiteral("/data"));
    {
        // The inner block closes the connection before the program opens the same file.
        auto db = SqlConnection::openFile(app + QStringLiteral("/data/") + file, keys.password,
                                          SqlConnection::Mode::ReadWrite);
        SqlStatement st = db->prepare(sql);
        PcmAudio silence;
        // One second at 44,100 Hz if read as a single channel. It is bound for every row, though
        // just one statement has the placeholder.
        silence.samples.assign(44100, 0.0f);
        st.bind(QStringLiteral(":silence"), encodeMp3(silence, 64));
        st.step();
    }
    // With --partial the untouched fixture passes, so an exit code of 1 has to come from the
    // change made above.
    const Run r = runTool({QStringLiteral("check"), app, QStringLiteral("--partial")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.out.contains(expected), qPrintable(r.out));
}

void ContentToolTest::badSourcesAreReportedWithFileAndLine_data() {
    QTest::addColumn<QString>("file");  // relative to the source folder
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected");  // relative file:line: message

    QTest::newRow("missing column in header") << "lessons/01/words.tsv"
                                              << "part\tword\tpos\n\tolá\tinterj.\n"
                                              << "lessons/01/words.tsv:1: missing column 'meaning'";
    // The last row stops after its third field; the message names the column that is missing and
    // not the number of fields.
    QTest::newRow("row without a required field")
        << "lessons/04/words.tsv"
        << "part\tword\tpos\tmeaning\n单词1\tpão\tn.m.\t面包\n单词1\tágua\tn.f.\n"
        << "lessons/04/words.tsv:3: missing column 'meaning'";
    QTest::newRow("word part the lesson does not have")
        << "lessons/04/words.tsv"
        << "part\tword\tpos\tmeaning\n单词3\tpão\tn.m.\t面包\n"
        << "lessons/04/words.tsv:2: part '单词3' is not shown for lesson 4";
    // Lesson 16 is shown as a whole, so a part name that is right for other lessons is refused
    // here.
    QTest::newRow("part in a lesson shown whole")
        << "lessons/16/texts.tsv"
        << "part\tsentence\ttranslation\n课文1\tOlá.\t你好。\n"
        << "lessons/16/texts.tsv:2: part '课文1' is not shown for lesson 16";
    // The second one is the error, and the message points back to the first. That the parts differ
    // does not help: a word may be listed once in a lesson.
    QTest::newRow("duplicate word in a lesson")
        << "lessons/04/words.tsv"
        << "part\tword\tpos\tmeaning\n单词1\tpão\tn.m.\t面包\n单词2\tpão\tn.m.\t面包\n"
        << "lessons/04/words.tsv:3: duplicate word 'pão' in lesson 4 (first on line 2)";
    // The fixture's lesson 4 already has "pão". Headwords are compared across lessons without
    // regard to case, and the later lesson gets the message.
    QTest::newRow("headword of an earlier lesson, in another case")
        << "lessons/13/words.tsv"
        << "part\tword\tpos\tmeaning\n\tgato\tn.m.\t猫\n\tPão\tn.m.\t面包\n"
        << "lessons/13/words.tsv:3: headword 'Pão' is already listed in lesson 4";
    QTest::newRow("unknown part of speech")
        << "lessons/04/words.tsv"
        << "part\tword\tpos\tmeaning\n单词1\tpão\tnoun\t面包\n"
        << "lessons/04/words.tsv:2: unknown part of speech 'noun'";
    // The code page has õ but not ŏ, so the word could not be stored. The message names the column
    // and the character.
    QTest::newRow("character outside code page 1252")
        << "lessons/04/words.tsv"
        << "part\tword\tpos\tmeaning\n单词1\tpãŏ\tn.m.\t面包\n"
        << "lessons/04/words.tsv:2: 'word' holds the character 'ŏ'";
    // The extra tab makes a fourth field. It is reported and not dropped, since a tab inside a
    // text would otherwise shift the columns unseen.
    QTest::newRow("stray tab")
        << "lessons/04/texts.tsv"
        << "part\tsentence\ttranslation\n课文1\tEu como pão.\t我吃面包。\textra\n"
        << "lessons/04/texts.tsv:2: 4 fields, but the header names 3 columns";
    QTest::newRow("not a lesson folder") << "lessons/21/words.tsv"
                                         << "part\tword\tpos\tmeaning\n"
                                         << "lessons/21: not a lesson folder";
    // The code has the right form but is not among the known ones; a code that is known but has no
    // row in the table is the next case.
    QTest::newRow("unknown phonetic code")
        << "phonetics/symbols.tsv"
        << "code\tsymbol\tspeak\tdocument\nYB_01\ta\t[[a]]\tYB_01.htm\nYB_13\tx\t[[a]]\tYB_14.htm\n"
        << "phonetics/symbols.tsv:3: unknown phonetic code 'YB_13'";
    QTest::newRow("sample of a symbol without a row")
        << "phonetics/samples.tsv"
        << "code\tword\nYB_01\tcasa\nYB_02\tmãe\n"
        << "phonetics/samples.tsv:3: code YB_02 has no row";
    QTest::newRow("letter given again, twice")
        << "alphabet/letters.tsv"
        << "letter\tname\nA\tá\nB\tbê\nA\tá\nA\tá\n"
        << "alphabet/letters.tsv:5: letter A appears twice (first on line 2)";
    QTest::newRow("phonetic code given again")
        << "phonetics/symbols.tsv"
        << "code\tsymbol\tspeak\tdocument\nYB_01\ta\t[[a]]\tYB_01.htm\n"
           "YB_14\tʃ\t[[S]]\tYB_14.htm\nYB_01\ta\t[[a]]\tYB_01.htm\n"
        << "phonetics/symbols.tsv:4: code YB_01 appears twice (first on line 2)";
    QTest::newRow("sample word given again for its symbol")
        << "phonetics/samples.tsv"
        << "code\tword\nYB_01\tcasa\nYB_14\tcasa\nYB_01\tcasa\n"
        << "phonetics/samples.tsv:4: duplicate sample word 'casa' for YB_01 (first on line 2)";
    QTest::newRow("contrast given again")
        << "pairs/contrasts.tsv"
        << "code\tname\tipa\tlessons\tnote\nP01\t开与闭\ta ɐ\t4 pão\tx\n"
           "P02\t鼻音\tɐ̃ ɐ\t4 pão\tx\nP01\t开与闭\ta ɐ\t4 pão\tx\n"
        << "pairs/contrasts.tsv:4: contrast P01 appears twice (first on line 2)";
    // The expected text ends after the colon, so the way the path is printed there is left open.
    QTest::newRow("symbol document missing")
        << "phonetics/symbols.tsv"
        << "code\tsymbol\tspeak\tdocument\nYB_01\ta\t[[a]]\tYB_01.htm\nYB_14\tʃ\t[[S]]\tnone.htm\n"
        << "phonetics/symbols.tsv:3: document file missing: ";
    QTest::newRow("tree node with unknown parent")
        << "introduction/tree.tsv"
        << "key\tparent\ttext\tdocument\n1\t\t语音\t\n2\t7\t元音\t\n"
        << "introduction/tree.tsv:3: unknown parent '7'";
    // Texts have to be unique over the whole tree, not just among the children of one node.
    QTest::newRow("node text not unique")
        << "grammar/tree.tsv"
        << "key\tparent\ttext\tdocument\n1\t\t名词\t\n2\t1\t名词\tgenero.htm\n"
        << "grammar/tree.tsv:3: node text '名词' is not unique (also on line 2)";
    QTest::newRow("document without a node") << "grammar/docs/extra.htm"
                                             << "<p>x</p>\n"
                                             << "grammar/docs/extra.htm: document without a node";
    // A node at this level opens its document when clicked, so it cannot go without one, while the
    // top node above it can.
    QTest::newRow("opening node without document")
        << "grammar/tree.tsv"
        << "key\tparent\ttext\tdocument\n1\t\t名词\t\n2\t1\t名词的性\tgenero.htm\n3\t1\t冠词\t\n"
        << "grammar/tree.tsv:4: node '冠词' is at level 1, where a click opens a document";
    QTest::newRow("script in a document")
        << "introduction/docs/oral.htm"
        << "<h1>口元音</h1>\n<script>alert(1)</script>\n"
        << "introduction/docs/oral.htm:2: <script> is not allowed";
    // The file of voices is fine in itself. The error shows up where the speaker is used, so the
    // message points to the sentence and not to voices.tsv.
    QTest::newRow("speaker without a voice")
        << "voices.tsv"
        << "speaker\tvoice\tpitch\nPedro\tpt+m3\t40\n"
        << "lessons/01/texts.tsv:3: speaker 'Ana' has no voice in voices.tsv";
    QTest::newRow("voice of another language")
        << "voices.tsv"
        << "speaker\tvoice\nAna\ten+f2\n"
        << "voices.tsv:2: voice 'en+f2' is not the Portuguese voice with a variant";
    // Both ends of the range are given in the message; 140 is refused and not cut down to 100.
    QTest::newRow("pitch out of range")
        << "voices.tsv"
        << "speaker\tvoice\tpitch\nAna\tpt+f2\t140\n"
        << "voices.tsv:2: pitch '140' is not a number from 0 to 100";
    // The file name is a sound code, and no word of the fixture has this one. The unmatched name
    // is reported, whatever the four bytes inside are.
    QTest::newRow("recording of nothing")
        << "audio/VLRO_D0199001.wav"
        << "RIFF"
        << "audio/VLRO_D0199001.wav: recording for 'VLRO_D0199001'";
    QTest::newRow("recording that does not decode")
        << "audio/VLRO_D0100001.mp3"
        << "not an mp3 at all"
        << "audio/VLRO_D0100001.mp3: the recording does not decode";
}

// Copies the fixture, puts the bad file in its place and builds into a folder that does not exist
// yet. Since the rest is known to build, the message has to come from that file.
void ContentToolTest::badSourcesAreReportedWithFileAndLine() {
    QFETCH(QString, file);
    QFETCH(QString, content);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    copyTree(fixtureSource(), src);
    writeText(src + QLatin1Char('/') + file, content);
    const QString out = dir.filePath(QStringLiteral("out/app"));
    // Uses the shared cache, so sounds already made need not be made again for each of these rows.
    const Run r = runTool({QStringLiteral("build"), src, out, QStringLiteral("--cache"), m_cache});
    QCOMPARE(r.exitCode, 1);
    // The tool prints the full path, so the temporary folder is put in front of the expected text.
    QVERIFY2(r.err.contains(src + QLatin1Char('/') + expected), qPrintable(r.err));
    // Nothing was written: no output folder, no staging folder left beside it.
    QVERIFY(!QFileInfo::exists(out));
    const QDir parent(dir.filePath(QStringLiteral("out")));
    // Hidden entries are listed too, because staging folders begin with a dot. If the outer folder
    // was never made, the list is empty as well.
    QCOMPARE(parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 0);
}

// The first build gives a good folder. The second gets past reading the sources and fails later,
// when there is already new content that could have been copied over.
void ContentToolTest::failedRebuildLeavesTheOldOutput() {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    const QString app = dir.filePath(QStringLiteral("app"));
    copyTree(fixtureSource(), src);
    QCOMPARE(
        runTool({QStringLiteral("build"), src, app, QStringLiteral("--cache"), m_cache}).exitCode,
        0);
    // One hash for the words and one for their sounds: the two files have to stay together, so
    // neither may be the new one.
    const QByteArray before = sha1Of(app + QStringLiteral("/data/VLROData.dat"));
    const QByteArray beforeSounds = sha1Of(app + QStringLiteral("/data/VLROData01.dat"));

    // A change that parses, then a recording that fails while the sounds are made.
    writeText(
        src + QStringLiteral("/lessons/04/words.tsv"),
        QStringLiteral("part\tword\tpos\tmeaning\n单词1\tpão\tn.m.\t面包\n单词2\tcomer\tv.\t吃\n"));
    // The changed list gives "comer" the code VLRO_D0402001, the first word of part 2, and the bad
    // recording is for exactly that code.
    writeText(src + QStringLiteral("/audio/VLRO_D0402001.mp3"), QStringLiteral("garbage"));
    const Run r = runTool({QStringLiteral("build"), src, app, QStringLiteral("--cache"), m_cache});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains(QStringLiteral("the output folder was not changed")));
    // The new word list differs from the old one, so an equal hash shows that the new database was
    // not put in place.
    QCOMPARE(sha1Of(app + QStringLiteral("/data/VLROData.dat")), before);
    QCOMPARE(sha1Of(app + QStringLiteral("/data/VLROData01.dat")), beforeSounds);
    QCOMPARE(
        QDir(dir.path())
            .entryList(QStringList{QStringLiteral(".app-build-*")}, QDir::AllEntries | QDir::Hidden)
            .size(),
        0);
}

// Builds three times from the same sources into the same folder: with an empty cache, unchanged,
// and with a new word list.
void ContentToolTest::cacheResynthesisesOnlyWhatChanged() {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    const QString app = dir.filePath(QStringLiteral("app"));
    // A cache of its own: with the shared one the first build might find everything ready and the
    // counts would say nothing.
    const QString cache = dir.filePath(QStringLiteral("cache"));
    copyTree(fixtureSource(), src);

    // Runs two jobs at a time, while the later builds leave the number to the program; the cache
    // has to serve both.
    const Run first = runTool({QStringLiteral("build"), src, app, QStringLiteral("--cache"), cache,
                               QStringLiteral("--jobs"), QStringLiteral("2")});
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    const Counts c1 = countsOf(first.out);
    QVERIFY(c1.synthesised > 20);
    QVERIFY(c1.ipa > 0);

    const Run second =
        runTool({QStringLiteral("build"), src, app, QStringLiteral("--cache"), cache});
    QVERIFY2(second.exitCode == 0, qPrintable(second.err));
    const Counts c2 = countsOf(second.out);
    QCOMPARE(c2.synthesised, 0);
    QCOMPARE(c2.ipa, 0);
    // The total stays the same. The first build may already have taken a sound from the cache if
    // two entries needed the same one, so both of its counts are added.
    QCOMPARE(c2.fromCache, c1.synthesised + c1.fromCache);

    // The list brings in one word that the cache has not met, so one new sound and one new
    // transcription are expected and the rest is reused.
    writeText(
        src + QStringLiteral("/lessons/04/words.tsv"),
        QStringLiteral("part\tword\tpos\tmeaning\n单词1\tpão\tn.m.\t面包\n单词1\tágua\tn.f.\t水\n"
                       "单词2\tcorrer\tv.\t跑\n单词2\tbeber\tv.\t喝\n"));
    const Run third =
        runTool({QStringLiteral("build"), src, app, QStringLiteral("--cache"), cache});
    QVERIFY2(third.exitCode == 0, qPrintable(third.err));
    const Counts c3 = countsOf(third.out);
    QCOMPARE(c3.synthesised, 1);
    QCOMPARE(c3.ipa, 1);
    const QList<QJsonObject> words = dump(app, QStringLiteral("DanCi"));
    // The new word takes the code that goes with its place in the list, so the cache has to go by
    // what is said and not by the code.
    QVERIFY(std::any_of(words.begin(), words.end(), [](const QJsonObject& o) {
        return o.value(QStringLiteral("DanCi")).toString() == QLatin1String("correr") &&
               o.value(QStringLiteral("SoundCode")).toString() == QLatin1String("VLRO_D0402001");
    }));
}

// Puts the same WAV file in two places: one named after a sound code, the other after a letter and
// its voice. Both have to be counted as recordings.
void ContentToolTest::recordingReplacesSynthesis() {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    const QString app = dir.filePath(QStringLiteral("app"));
    copyTree(fixtureSource(), src);
    // A plain tone of 0.7 seconds, which no synthesised sentence could be mistaken for.
    const QByteArray wav = encodeWav(tone(440, 0.7));
    for (const QString& rel :
         {QStringLiteral("audio/VLRO_K0401001.wav"), QStringLiteral("audio/letters/A_f.wav")}) {
        QDir().mkpath(QFileInfo(src + QLatin1Char('/') + rel).absolutePath());
        QFile f(src + QLatin1Char('/') + rel);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(wav);
    }
    const Run r = runTool({QStringLiteral("build"), src, app, QStringLiteral("--cache"), m_cache});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(countsOf(r.out).recorded, 2);

    const ContentKeys keys = ContentKeys::load(app + QStringLiteral("/data"));
    auto db = SqlConnection::openFile(app + QStringLiteral("/data/VLROData02.dat"), keys.password,
                                      SqlConnection::Mode::ReadOnly);
    SqlStatement st =
        db->prepare(QStringLiteral("SELECT Sound FROM Text01 WHERE SoundCode='VLRO_K0401001'"));
    QVERIFY(st.step());
    const auto pcm = decodeAudio(st.column(0).toByteArray());
    QVERIFY(pcm);
    // The WAV file has 22,050 Hz, so this shows that recordings are converted and not stored as
    // they come.
    QCOMPARE(pcm->sampleRate, 44100);
    // Close to the 700 ms of the recording, so the sentence was not spoken in its place and no
    // long tail was added.
    QVERIFY(std::abs(pcm->durationMs() - 700) < 30);
}

// A dialogue line is read in its speaker's voice; the same words as narration in the course's.
void ContentToolTest::speakersAreReadInTheirOwnVoice() {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    const QString app = dir.filePath(QStringLiteral("app"));
    copyTree(fixtureSource(), src);
    // Gives the speaker a higher pitch and a rate of her own. The narrator has no line in this
    // file.
    writeText(src + QStringLiteral("/voices.tsv"),
              QStringLiteral("speaker\tvoice\tpitch\trate\nAna\tpt+f2\t58\t150\n"));
    // The file is added to, not replaced: the new sentence becomes the third of its part, hence
    // the code VLRO_K0101003 below. It has the same words as the first line, but no speaker.
    QFile texts(src + QStringLiteral("/lessons/01/texts.tsv"));
    QVERIFY(texts.open(QIODevice::Append));
    texts.write(QStringLiteral("课文1\tOlá! Como está?\t你好！你好吗？\n").toUtf8());
    texts.close();
    const Run r = runTool({QStringLiteral("build"), src, app, QStringLiteral("--cache"), m_cache});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    const ContentKeys keys = ContentKeys::load(app + QStringLiteral("/data"));
    auto db = SqlConnection::openFile(app + QStringLiteral("/data/VLROData02.dat"), keys.password,
                                      SqlConnection::Mode::ReadOnly);
    // Gives an empty value both when the code has no row and when its sound does not decode; the
    // check after the two calls covers both.
    auto sound = [&](const QString& code) {
        SqlStatement st = db->prepare(QStringLiteral("SELECT Sound FROM Text01 WHERE SoundCode=?"));
        st.bind(1, code);
        return st.step() ? decodeAudio(st.column(0).toByteArray()) : std::nullopt;
    };
    const auto ana = sound(QStringLiteral("VLRO_K0101001"));       // "Ana: Olá! Como está?"
    const auto narrator = sound(QStringLiteral("VLRO_K0101003"));  // "Olá! Como está?"
    QVERIFY(ana && narrator);
    // Different samples alone would also follow from another rate, so the pitch is compared next.
    QVERIFY(ana->samples != narrator->samples);
    const double anaHz = medianPitchHz(*ana);
    const double narratorHz = medianPitchHz(*narrator);
    // With a narrator at 120 Hz the speaker has to be above 168 Hz. Both values go into the
    // message.
    QVERIFY2(anaHz > 1.4 * narratorHz,
             qPrintable(QStringLiteral("Ana %1 Hz, narrator %2 Hz").arg(anaHz).arg(narratorHz)));
}

// Covers both code pages and a text that fills one cipher block of 8 bytes exactly, where padding
// is easiest to get wrong.
void ContentToolTest::cipherCommands_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codepage");
    QTest::newRow("portuguese") << "Não há pão, João?"
                                << "1252";
    QTest::newRow("chinese") << "面包和咖啡，谢谢！"
                             << "936";
    QTest::newRow("exactly one block") << "abcdefgh"
                                       << "1252";
}

// Goes round in two ways: the library has to read what the command enciphered, and the command has
// to give back the text with one line break at the end.
void ContentToolTest::cipherCommands() {
    QFETCH(QString, text);
    QFETCH(QString, codepage);
    const QString key = QStringLiteral("a key text of my own");
    const Run enc = runTool({QStringLiteral("encipher"), QStringLiteral("--key-text"), key, text,
                             QStringLiteral("--codepage"), codepage});
    QCOMPARE(enc.exitCode, 0);
    const QString hex = enc.out.trimmed();
    QVERIFY(enc.out.endsWith(QLatin1Char('\n')));
    // The library takes the key as UTF-8 bytes, so this also fixes how the command turns its key
    // argument into bytes.
    QCOMPARE(FieldCipher::decipher(
                 hex.toLatin1(), key.toUtf8(),
                 codepage == QLatin1String("936") ? CodePage::Gbk936 : CodePage::Western1252),
             text);
    // Uses the same code page as before; the hex text itself does not say which one it needs.
    const Run dec = runTool({QStringLiteral("decipher"), QStringLiteral("--key-text"), key, hex,
                             QStringLiteral("--codepage"), codepage});
    QCOMPARE(dec.exitCode, 0);
    QCOMPARE(dec.out, text + QLatin1Char('\n'));
    // Not hexadecimal: an empty line, as the field decipher gives empty text.
    const Run bad = runTool({QStringLiteral("decipher"), QStringLiteral("--key-text"), key,
                             QStringLiteral("zz") + hex, QStringLiteral("--codepage"), codepage});
    QCOMPARE(bad.exitCode, 0);
    // The exit code is still 0: text that cannot be deciphered is an empty result here and not an
    // error.
    QCOMPARE(bad.out, QStringLiteral("\n"));
}

// Each entry gives a name, the synthesiser's raw transcription and the tidied one. Raw stress
// marks stand right before the vowel, tidied ones before the syllable: kˈazɐ becomes ˈkazɐ.
void ContentToolTest::tidyIpa_data() {
    QTest::addColumn<QString>("espeak");
    QTest::addColumn<QString>("tidy");
    const QList<std::array<const char*, 3>> cases{
        {"single onset", "kˈazɐ", "ˈkazɐ"},
        {"cluster onset, tap, final u", "ˌɔbɹiɡˈadʊ", "ɔbɾiˈɡadu"},
        {"stress at the start stays", "ˈɐ̃ʒu", "ˈɐ̃ʒu"},
        {"nasal diphthong", "pˈɐ̃ʊ̃", "ˈpɐ̃w̃"},
        {"no cluster across syllables", "lˌiʒbˈoɐ", "liʒˈboɐ"},
        {"onset with glide", "kwˈatɹʊ", "ˈkwatɾu"},
        {"falling diphthong", "ˈeʊ", "ˈew"},
        {"nasal vowel before a consonant", "bɾˈɐŋku", "ˈbɾɐ̃ku"},
        {"nasal vowel at the end, two words", "bˈoŋ dˈiɐ", "ˈbõ ˈdiɐ"},
        {"final em is a diphthong", "tɐ̃mbˈejŋ", "tɐ̃ˈbɐ̃j"},
        {"inner em is a nasal e", "iɡwɑlmˈejŋtɨ", "iɡwaɫˈmẽtɨ"},
        {"-entos", "duzˈeɪ̃ntʊʃ", "duˈzẽtuʃ"},
        {"stressed a before a nasal consonant is oral", "ˈɐ̃nɐ", "ˈɐnɐ"},
        {"no helping vowel after r", "tˈaɾədɨ", "ˈtaɾdɨ"},
        {"muito", "mˈwiŋtʊ", "ˈmũjtu"},
        {"secondary stress next to the main one", "kˌɐbˈesɐ", "kɐˈbesɐ"},
        {"secondary stress two syllables away is not written either", "ˌɔpɨɾɐsˈɐ̃ʊ̃", "ɔpɨɾɐˈsɐ̃w̃"},
        {"a word with only a secondary stress is stressed there", "ɨʃtˌa", "ɨʃˈta"},
    };
    // The texts are held as UTF-8 bytes, and fromUtf8() says so outright instead of leaving the
    // conversion to the column type.
    for (const auto& [name, espeak, tidy] : cases)
        QTest::newRow(name) << QString::fromUtf8(espeak) << QString::fromUtf8(tidy);
}

void ContentToolTest::tidyIpa() {
    QFETCH(QString, espeak);
    QFETCH(QString, tidy);
    // The namespace is needed because this test slot has the same name and would hide the
    // function.
    QCOMPARE(velaro::tidyIpa(espeak), tidy);
}

// The real synthesiser's transcription after tidying, word by word, against a European Portuguese
// dictionary's.
void ContentToolTest::transcriptions_data() {
    // The word is also the name of its data row, so a single one can be run from the command line.
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("ipa");
    // Grouped by rule, with the rule above each group. Changing one rule of the tidying can move
    // words in other groups, so the whole table is the measure and not one group.
    const QList<std::array<const char*, 2>> cases{
        // Syllable-final l is dark; a before it is a plain a.
        {"Portugal", "puɾtuˈɡaɫ"},
        {"qual", "ˈkwaɫ"},
        {"alto", "ˈaɫtu"},
        {"mal", "ˈmaɫ"},
        {"filme", "ˈfiɫmɨ"},
        {"papel", "pɐˈpɛɫ"},
        {"Brasil", "bɾɐˈziɫ"},
        {"azul", "ɐˈzuɫ"},
        {"igualmente", "iɡwaɫˈmẽtɨ"},
        // An l that opens a syllable stays clear, also before a word that begins with a vowel.
        {"Lisboa", "liʒˈboɐ"},
        {"qual é", "ˈkwal ɛ"},
        // Unstressed initial e- is i; es-/ex- before a consonant is ɨʃ (ɨʒ before a voiced one).
        {"exame", "iˈzɐmɨ"},
        {"equipa", "iˈkipɐ"},
        {"elevador", "ilɨvɐˈdoɾ"},
        {"explicar", "ɨʃpliˈkaɾ"},
        {"escola", "ɨʃˈkɔlɐ"},
        {"estudar", "ɨʃtuˈdaɾ"},
        {"está", "ɨʃˈta"},
        {"Espanha", "ɨʃˈpɐɲɐ"},
        {"esgotado", "ɨʒɡuˈtadu"},
        {"Europa", "ewˈɾɔpɐ"},
        {"ele", "ˈelɨ"},
        // em-/en- and a vowel before m/n + consonant are nasal vowels.
        {"empregado", "ẽpɾɨˈɡadu"},
        {"empresa", "ẽˈpɾezɐ"},
        {"embora", "ẽˈbɔɾɐ"},
        {"sempre", "ˈsẽpɾɨ"},
        {"tempo", "ˈtẽpu"},
        {"sentir", "sẽˈtiɾ"},
        {"então", "ẽˈtɐ̃w̃"},
        // s before a consonant.
        {"mesmo", "ˈmeʒmu"},
        {"isto", "ˈiʃtu"},
        // Final -io is two syllables; -iu is a diphthong.
        {"frio", "ˈfɾiu"},
        {"tio", "ˈtiu"},
        {"frios", "ˈfɾiuʃ"},
        {"viu", "ˈviw"},
        {"partiu", "pɐɾˈtiw"},
        // An unstressed i between vowels is a glide; ei is ɐj; a stressed e before a palatal is ɐ.
        {"maio", "ˈmaju"},
        {"meia", "ˈmɐjɐ"},
        {"correio", "kuˈʁɐju"},
        {"leite", "ˈlɐjtɨ"},
        {"igreja", "iˈɡɾɐʒɐ"},
        {"joelho", "ʒuˈɐʎu"},
        // Unstressed e is ɨ; ou is o; com-/con- are õ; l after u before a consonant is dark.
        {"receber", "ʁɨsɨˈbeɾ"},
        {"chegada", "ʃɨˈɡadɐ"},
        {"outono", "oˈtonu"},
        {"roupa", "ˈʁopɐ"},
        {"comprar", "kõˈpɾaɾ"},
        {"consulta", "kõˈsuɫtɐ"},
        {"cultura", "kuɫˈtuɾɐ"},
        // A vowel before m/n + vowel is oral; a clitic after a hyphen is unstressed; à is a.
        {"número", "ˈnumɨɾu"},
        {"manhã", "mɐˈɲɐ̃"},
        {"apanhada", "ɐpɐˈɲadɐ"},
        {"chamar-se", "ʃɐˈmaɾsɨ"},
        {"à noite", "a ˈnojtɨ"},
        {"filho único", "ˈfiʎu ˈuniku"},
        // The little words of a phrase are unstressed and reduced; a final s joins the next word.
        {"sempre em frente", "ˈsẽpɾɨ ɐ̃j ˈfɾẽtɨ"},
        {"para casa", "pɐɾɐ ˈkazɐ"},
        {"com licença", "kõ liˈsẽsɐ"},
        {"por favor", "puɾ fɐˈvoɾ"},
        {"de manhã", "dɨ mɐˈɲɐ̃"},
        {"os amigos", "uz ɐˈmiɡuʃ"},
        {"lavar os dentes", "lɐˈvaɾ uʒ ˈdẽtɨʃ"},
        // The vowel before a consonant that the 1990 spelling dropped stays open (direcção,
        // protector); the same letters elsewhere in a word are reduced as usual.
        {"direção", "diɾɛˈsɐ̃w̃"},
        {"diretor", "diɾɛˈtoɾ"},
        {"protetor solar", "pɾutɛˈtoɾ suˈlaɾ"},
        {"coleção", "kulɛˈsɐ̃w̃"},
        {"infeção", "ĩfɛˈsɐ̃w̃"},
        {"injeção", "ĩʒɛˈsɐ̃w̃"},
        {"receção", "ʁɨsɛˈsɐ̃w̃"},
        {"correio eletrónico", "kuˈʁɐju ilɛˈtɾɔniku"},
        {"eletricista", "ilɛtɾiˈsiʃtɐ"},
        {"objetivo", "ɔbʒɛˈtivu"},
        {"espetáculo", "ɨʃpɛˈtakulu"},
        {"ator", "aˈtoɾ"},
        {"batizado", "batiˈzadu"},
        {"fatura", "faˈtuɾɐ"},
        {"exatamente", "izatɐˈmẽtɨ"},
        {"projeto", "pɾuˈʒɛtu"},
        {"arquitetura", "ɐɾkitɛˈtuɾɐ"},
        {"arquiteto", "ɐɾkiˈtɛtu"},
        {"cansativo", "kɐ̃sɐˈtivu"},
        {"espetar", "ɨʃpɨˈtaɾ"},
        // An unstressed i between a consonant and an unstressed vowel is a glide; before the
        // stressed vowel it keeps its syllable.
        {"licenciatura", "lisẽsjɐˈtuɾɐ"},
        {"violino", "vjuˈlinu"},
        {"emocionado", "imusjuˈnadu"},
        {"viagem", "viˈaʒɐ̃j"},
        {"criança", "kɾiˈɐ̃sɐ"},
        // hora has an open o, alone and in the plural.
        {"horas", "ˈɔɾɐʃ"},
        {"hora", "ˈɔɾɐ"},
    };
    for (const auto& [word, ipa] : cases)
        QTest::newRow(word) << QString::fromUtf8(word) << QString::fromUtf8(ipa);
}

void ContentToolTest::transcriptions() {
    // Unlike tidyIpa(), this starts from what the installed synthesiser says now, so it also
    // notices when the raw transcription changes.
    QFETCH(QString, word);
    QFETCH(QString, ipa);
    static velaro::EspeakSynth synth;  // espeak-ng keeps global state: one per process
    QString error;
    const auto espeak = synth.ipa(word, QStringLiteral("pt"), &error);
    QVERIFY2(espeak, qPrintable(error));
    // The spelling is passed in with the transcription. The table has words that look alike in
    // sound but not in writing, such as "frio", expected as ˈfɾiu, and "viu", expected as ˈviw.
    QCOMPARE(velaro::tidyIpa(*espeak, word), ipa);
}

// A label counts only at the start of a sentence and only with text after it. Otherwise the
// sentence is spoken whole and the speaker is empty.
void ContentToolTest::spokenSentenceDropsTheSpeaker_data() {
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("speaker");
    QTest::newRow("speaker") << "Ana: Olá!"
                             << "Olá!"
                             << "Ana";
    QTest::newRow("two-word speaker") << "Sr. Silva: Bom dia."
                                      << "Bom dia."
                                      << "Sr. Silva";
    QTest::newRow("no speaker") << "Bom dia, Ana."
                                << "Bom dia, Ana."
                                << "";
    // There is a colon, but what stands before it is part of the sentence; a rule that cut at the
    // first colon would lose half of it.
    QTest::newRow("colon later in the sentence") << "Tenho três coisas: pão, leite e fruta."
                                                 << "Tenho três coisas: pão, leite e fruta."
                                                 << "";
    QTest::newRow("a label alone is spoken") << "Ana:"
                                             << "Ana:"
                                             << "";
}

void ContentToolTest::spokenSentenceDropsTheSpeaker() {
    QFETCH(QString, sentence);
    QFETCH(QString, spoken);
    QFETCH(QString, speaker);
    // The two functions have to agree: whenever one drops a label, the other has to return it.
    QCOMPARE(spokenSentence(sentence), spoken);
    QCOMPARE(speakerOf(sentence), speaker);
}

// Builds the fixture with two pairs added and follows them into the tables for sounds, pairs,
// contrasts and voices, then through both forms of the check command.
void ContentToolTest::pairsAreSaidFromTheirTranscription() {
    QTemporaryDir dir;
    const QString app = dir.filePath(QStringLiteral("app"));
    const Run r = runTool({QStringLiteral("build"), sourceWithPairs(dir, kHeardPairs), app,
                           QStringLiteral("--cache"), m_cache});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // 24 sounds are 2 pairs times 2 words times 6 voices.
    QVERIFY2(
        r.out.contains(QStringLiteral("minimal pairs: 1 contrasts, 2 pairs, 6 voices, 24 sounds")),
        qPrintable(r.out));
    QVERIFY(r.out.contains(QStringLiteral("audibility: ")));

    // Maps each sound code to the hash of its sound. Keys are unique, so a size of 24 also shows
    // that no code was given twice.
    QHash<QString, QString> soundOf;
    for (const QJsonObject& o : dump(app, QStringLiteral("PairSound")))
        soundOf.insert(
            o.value(QStringLiteral("SoundCode")).toString(),
            o.value(QStringLiteral("Sound")).toObject().value(QStringLiteral("sha1")).toString());
    QCOMPARE(soundOf.size(), 24);
    for (int pair = 1; pair <= 2; ++pair)
        for (int voice = 0; voice < 6; ++voice) {
            // The homograph is said twice, with the vowel each meaning needs; every voice is
            // a voice of its own.
            const QString first = soundOf.value(pairSoundCode(4, pair, 0, voice));
            // value() returns an empty string for an unknown code, so this comes first; the
            // comparisons after it could otherwise pass for a sound that is not there.
            QVERIFY(!first.isEmpty());
            QVERIFY(first != soundOf.value(pairSoundCode(4, pair, 1, voice)));
            // Compares with the next voice, and the remainder takes voice 5 back to voice 0. That
            // covers neighbouring voices, not every two of them.
            QVERIFY(first != soundOf.value(pairSoundCode(4, pair, 0, (voice + 1) % 6)));
        }
    const QList<QJsonObject> pairs = dump(app, QStringLiteral("MinimalPair"));
    QCOMPARE(pairs.size(), 2);
    QCOMPARE(pairs[0].value(QStringLiteral("Ipa2")).toString(), QStringLiteral("ˈsedɨ"));
    QCOMPARE(pairs[1].value(QStringLiteral("Gloss1")).toString(), QStringLiteral("奶奶"));
    const QList<QJsonObject> contrasts = dump(app, QStringLiteral("PairContrast"));
    QCOMPARE(contrasts.size(), 1);
    // The backslash and n of the source file have become a real line break.
    QCOMPARE(contrasts[0].value(QStringLiteral("Note")).toString(),
             QStringLiteral("第一行\n第二行"));
    // The source says "1 casa"; the number is turned into the lesson's name.
    QCOMPARE(contrasts[0].value(QStringLiteral("Lessons")).toString(),
             QStringLiteral("第1课 casa"));
    QCOMPARE(dump(app, QStringLiteral("PairVoice")).size(), 6);
    // Every pair in every voice is there and is speech; two pairs are too few for a course.
    const Run partial = runTool({QStringLiteral("check"), app, QStringLiteral("--partial")});
    QVERIFY2(partial.exitCode == 0, qPrintable(partial.out));
    const Run strict = runTool({QStringLiteral("check"), app});
    // The check without --partial wants at least 12 pairs for a contrast, so it complains about
    // the number but has nothing to say about the sounds.
    QVERIFY(strict.out.contains(
        QStringLiteral("MinimalPair: contrast P04 has 2 pairs, fewer than 12")));
    QVERIFY(!strict.out.contains(QStringLiteral("PairSound")));
}

// Builds a good folder first, then builds into it again with a pair that sounds the same on both
// sides. The build has to fail and leave the good folder alone.
void ContentToolTest::pairThatCannotBeHeardIsRefused() {
    QTemporaryDir dir;
    const QString app = dir.filePath(QStringLiteral("app"));
    QCOMPARE(runTool({QStringLiteral("build"), sourceWithPairs(dir, kHeardPairs), app,
                      QStringLiteral("--cache"), m_cache})
                 .exitCode,
             0);
    // Minimal pairs are kept in the voice database, so this is the file that a refused build must
    // not replace.
    const QByteArray before = sha1Of(app + QStringLiteral("/data/VoiceDB.dic"));
    // Two transcriptions that the synthesiser says alike (the dark l is its plain l): the two
    // sounds of the third pair are the same in every voice.
    QTemporaryDir dir2;
    // A second folder is used for the sources because copyTree() cannot copy over the first.
    const Run r =
        runTool({QStringLiteral("build"),
                 sourceWithPairs(dir2, kHeardPairs + QStringLiteral("P04\tcalo\tˈkalu\t老茧\t"
                                                                    "calo\tˈkaɫu\t老茧\n")),
                 app, QStringLiteral("--cache"), m_cache});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("pairs/pairs.tsv:4: calo / calo")), qPrintable(r.err));
    QVERIFY(r.err.contains(QStringLiteral("cannot be told apart")));
    // The good homograph must not be blamed along with the bad pair, though its two words are
    // spelt the same as well.
    QVERIFY(!r.err.contains(QStringLiteral("sede")));
    QVERIFY(r.out.contains(QStringLiteral("audibility: ")));
    QCOMPARE(sha1Of(app + QStringLiteral("/data/VoiceDB.dic")), before);
}

// Gives the transcription and the phoneme text expected for the synthesiser, in double square
// brackets. The stress mark moves from before the syllable to before its vowel: ˈsɛdɨ becomes
// s'Edy.
void ContentToolTest::pairPhonemes_data() {
    QTest::addColumn<QString>("ipa");
    QTest::addColumn<QString>("phonemes");  // empty: refused
    QTest::newRow("open e, reduced final e") << "ˈsɛdɨ"
                                             << "[[s'Edy]]";
    QTest::newRow("closed e") << "ˈsedɨ"
                              << "[[s'edy]]";
    QTest::newRow("stress moves to the vowel") << "ɐˈvɔ"
                                               << "[[&v'O]]";
    QTest::newRow("nasal diphthong") << "ˈmɐ̃w̃"
                                     << "[[m'&U~]]";
    QTest::newRow("nasal diphthong and ʃ") << "kɐpiˈtɐ̃j̃ʃ"
                                           << "[[k&pit'&~jS]]";
    QTest::newRow("oral diphthong") << "ˈpajʃ"
                                    << "[[p'aIS]]";
    QTest::newRow("tap and strong r") << "kɐˈɾiɲu"
                                      << "[[k&*'in^u]]";
    QTest::newRow("uvular r, lh") << "ˈʁɔʎu"
                                  << "[[x'Ol^u]]";
    QTest::newRow("glide after a stressed vowel") << "ˈsabjɐ"
                                                  << "[[s'abj&]]";
    QTest::newRow("unstressed word") << "dɐ"
                                     << "[[d&]]";
    // A symbol without a counterpart refuses the whole word; leaving it out would make the
    // synthesiser say something else.
    QTest::newRow("a sound without a phoneme") << "ˈθa"
                                               << "";
    // The second mark has no vowel after it, so there is nothing it could be moved to.
    QTest::newRow("stress on nothing") << "ˈpaˈ"
                                       << "";
}

void ContentToolTest::pairPhonemes() {
    QFETCH(QString, ipa);
    QFETCH(QString, phonemes);
    QString why;
    const auto out = espeakPhonemes(ipa, &why);
    // A refusal gives no value, which becomes the empty string used for it in the table.
    QCOMPARE(out.value_or(QString()), phonemes);
    // The reason is given exactly when the word is refused: neither a silent refusal nor a reason
    // beside a good result passes.
    QCOMPARE(why.isEmpty(), !phonemes.isEmpty());
}

// Supplies a main() without a graphical application, so the tests run on a machine with no
// display. QImage, used for the icons, does not need one.
QTEST_GUILESS_MAIN(ContentToolTest)
// The same word is one sound whether a worker says it first or after sentences in other voices,
// rates and pitches: the minimal pairs' check and the cache rely on it.
void ContentToolTest::aSoundDoesNotDependOnWhatWasSaidBefore() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Both renderings of the word share these settings, so whatever was said before is the one
    // thing that differs between them.
    const SpeechSettings word{QStringLiteral("pt+f2"), 0, kDefaultPitch};
    // Makes a job that writes its sound to a file in the temporary folder. Each job needs a name
    // of its own, or a later one would replace its output.
    const auto sound = [&](const QString& text, const SpeechSettings& settings,
                           const QString& name) {
        SynthJob job;
        job.kind = SynthJob::Kind::Sound;
        job.text = text;
        job.settings = settings;
        job.outputFile = dir.filePath(name);
        return job;
    };
    QList<SynthJob> alone{sound(QStringLiteral("[[t'umaR]]"), word, QStringLiteral("a.mp3"))};
    // The word comes last, after a sentence and another word that change voice, rate and pitch. A
    // setting that stayed behind in the worker would be heard in it.
    QList<SynthJob> after{
        sound(QStringLiteral("O Li Ming vai à praia com a Ana no sábado de manhã."),
              {QStringLiteral("pt+m3"), 120, 30}, QStringLiteral("s1.mp3")),
        sound(QStringLiteral("[[d'Emaiz]]"), {QStringLiteral("pt+f4"), 190, 80},
              QStringLiteral("s2.mp3")),
        sound(QStringLiteral("[[t'umaR]]"), word, QStringLiteral("b.mp3"))};
    QString why;
    // Each list gets a new pool with one worker: the first word is then the first thing its worker
    // says, and the three jobs of the second list all go through a single worker.
    QVERIFY2(SynthPool(QStringLiteral(VELARO_CONTENT_TOOL), 1).run(alone, &why), qPrintable(why));
    QVERIFY2(SynthPool(QStringLiteral(VELARO_CONTENT_TOOL), 1).run(after, &why), qPrintable(why));
    // The pool's own result is not enough, since each job carries its own flag and error text.
    for (const SynthJob& job : alone + after) QVERIFY2(job.ok, qPrintable(job.error));
    QFile a(dir.filePath(QStringLiteral("a.mp3"))), b(dir.filePath(QStringLiteral("b.mp3")));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray first = a.readAll();
    // Two empty files would be equal too, so the first one has to hold something before they are
    // compared byte by byte.
    QVERIFY(!first.isEmpty());
    QVERIFY(first == b.readAll());
}

#include "tst_content_tool.moc"
