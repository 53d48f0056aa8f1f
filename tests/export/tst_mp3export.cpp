// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lesson export on content made by the content toolchain (the test fixture's program folder):
// the joined file's length, format and order of sounds and silences, stopping (which keeps a
// shorter but whole file), refused folders and a disk that fills up, neither of which may leave a
// half-written file under the final name.
#include "AudioCodec.h"
#include "AudioTestUtil.h"
#include "ContentKeys.h"
#include "ContentQueries.h"
#include "DatabaseCatalog.h"
#include "FileSystemRefusals.h"
#include "Mp3Export.h"
#include "Mp3ExportJob.h"
#include "ProgramFolder.h"
#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace velaro;
using velaro::testutil::rms;

namespace {

// The build passes this path in as a macro. The tests use it as the program folder for the catalog
// and the silence files, and as the content folder of the export requests.
const QString kApp = QStringLiteral(VELARO_FIXTURE_APP_DIR);
// One MPEG-1 Layer III frame holds 1152 samples per channel, about 26 ms at 44100 Hz. Encoded
// audio comes in whole frames, so a decoded length can't be compared exactly and the tests use
// this as their unit of tolerance.
constexpr qint64 kMp3Frame = 1152;

// Hidden and system entries are listed too, so a leftover temporary file shows up even under a
// dotted name. QDir sorts by name unless told otherwise, so callers can compare against a fixed
// list.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// A file that can't be opened gives the same empty array as an empty one, so callers compare the
// result with content that is known not to be empty.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly empties a file that exists already. The QFile closes on return, so the
// bytes have left its buffer before the caller starts an export beside them.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Frames at 44.1 kHz of a decoded sound or file.
qint64 framesAt44k(const PcmAudio& pcm) {
    // Lengths can only be added up at one rate, and the export is at 44100 Hz. Sounds at other
    // rates are really resampled and then counted, instead of scaling the count, so the
    // resampler's own rounding is part of the result.
    return pcm.sampleRate == 44100 ? pcm.frameCount() : resampled(pcm, 44100).frameCount();
}

}  // namespace

// The tests share the keys and the catalog loaded in initTestCase() and build their exports with
// request(). Where signals and threads matter they go through Mp3ExportJob; where only the outcome
// counts they call runMp3Export() directly with a stop flag. Output goes to a temporary folder
// made anew in each export test, and the checks look at the result first and then at what is left
// in that folder.
class Mp3ExportTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other tests and runs none of them if it fails, so a
    // missing fixture gives one plain message. The keys must be loaded before bindContent() can
    // use them.
    void initTestCase() {
        QVERIFY2(QFile::exists(kApp + QStringLiteral("/data/VLROData.dat")),
                 "the content fixture was not built (ctest runs content_fixture first)");
        m_keys = ContentKeys::load(kApp + QStringLiteral("/data"));
        m_catalog = std::make_unique<DatabaseCatalog>(kApp, kApp);
        m_catalog->bindContent(m_keys);
    }

    void gathersTheLessonsSoundsWithTheNameAsData() {
        const QStringList words =
            lessonSoundCodes(*m_catalog, QStringLiteral("Velaro第1课"), ExportContent::Words);
        QCOMPARE(words.size(), 4);  // the fixture's four words of lesson 1
        // Putting the codes into a set shows up duplicates: four codes with one repeated would
        // leave three.
        QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), 4);
        for (const QString& code : words) {
            QVERIFY2(code.startsWith(QStringLiteral("VLRO_D")), qPrintable(code));
            // A code with the right prefix isn't enough; it must also lead to stored sound bytes,
            // as the exports below decode them.
            QVERIFY(!lookupSound(*m_catalog, code).isEmpty());
        }
        const QStringList texts =
            lessonSoundCodes(*m_catalog, QStringLiteral("Velaro第16课"), ExportContent::Texts);
        QCOMPARE(texts.size(), 2);
        // Wildcards in a lesson name are only text: nothing matches them.
        QVERIFY(lessonSoundCodes(*m_catalog, QStringLiteral("Velaro第%课"), ExportContent::Words)
                    .isEmpty());
        QCOMPARE(exportFileName(QStringLiteral("Velaro第1课"), ExportContent::Words),
                 QStringLiteral("Velaro第1课_单词.mp3"));
        // The slashes turn into underscores and the dots stay, so "a/../b" becomes the single name
        // "a_.._b" and can't lead out of the output folder.
        QCOMPARE(exportFileName(QStringLiteral("a/../b"), ExportContent::Texts),
                 QStringLiteral("a_.._b_课文.mp3"));
    }

    // The content kind travels as an int and is cast back to ExportContent in the test. The first
    // row, with four words played twice, makes 8 sounds and 7 silences; the second, with two texts
    // played once, makes 2 sounds and 1 silence.
    void joinsEveryPlayWithSilencesBetween_data() {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<int>("content");
        QTest::addColumn<int>("plays");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QStringList>("unreadable");
        QTest::newRow("lesson 1 words, 2 plays, 1 s")
            << QStringLiteral("Velaro第1课") << int(ExportContent::Words) << 2 << 1
            << QStringList();
        QTest::newRow("lesson 16 texts (second sound file), 1 play, 3 s")
            << QStringLiteral("Velaro第16课") << int(ExportContent::Texts) << 1 << 3
            << QStringList();
        // Sounds that cannot be read are left out, and the file still ends without silence.
        QTest::newRow("lesson 4 words, unreadable sounds in between and last")
            << QStringLiteral("Velaro第4课") << int(ExportContent::Words) << 2 << 2
            << QStringList{QStringLiteral("VLRO_D0499999"), QStringLiteral("KEINE")};
    }

    // The expected file is worked out from its parts: each sound and the silence are decoded on
    // their own, their lengths are laid out in playing order, and the finished file is compared
    // with that layout in total length and then in loudness, segment by segment.
    void joinsEveryPlayWithSilencesBetween() {
        QFETCH(QString, lesson);
        QFETCH(int, content);
        QFETCH(int, plays);
        QFETCH(int, seconds);
        QFETCH(QStringList, unreadable);

        const QStringList lessonCodes =
            lessonSoundCodes(*m_catalog, lesson, ExportContent(content));
        // With two sounds or more there is at least one join, and an insertion at index 1 really
        // falls between two readable sounds.
        QVERIFY(lessonCodes.size() >= 2);
        // Holds the readable sounds only. The unreadable codes are added to the request later, so
        // the expected length has no share for them.
        QList<qint64> soundFrames;
        for (const QString& code : lessonCodes) {
            const auto pcm = decodeAudio(lookupSound(*m_catalog, code));
            QVERIFY(pcm.has_value());
            soundFrames << framesAt44k(*pcm);
        }
        QStringList codes = lessonCodes;
        // The first unreadable code goes after the first sound and the rest go to the end: A,
        // VLRO_D0499999, B, ..., KEINE. The one in the middle must not add a second silence, and
        // the one at the end must not leave a silence after the last sound.
        if (!unreadable.isEmpty()) {
            codes.insert(1, unreadable[0]);
            codes.append(unreadable.mid(1));
        }
        const ProgramFolder folder(kApp);
        const QString silenceFile = silenceFilePath(folder, seconds);
        const auto silence = decodeAudioFile(silenceFile);
        QVERIFY(silence.has_value());
        const qint64 silenceFrames = framesAt44k(*silence);

        QTemporaryDir out;
        const QString name = exportFileName(lesson, ExportContent(content));
        Mp3ExportJob job;
        QSignalSpy progress(&job, &Mp3ExportJob::progress);
        QSignalSpy finished(&job, &Mp3ExportJob::finished);
        QVERIFY(job.start(request(codes, plays, silenceFile, out.path(), name)));
        QVERIFY(job.isRunning());
        QVERIFY(!job.start(request(codes, plays, silenceFile, out.path(), name)));  // one at a time
        QVERIFY(finished.wait(60000));
        // By the time finished arrives the job must already count as idle, so that a receiver of
        // the signal can rely on isRunning().
        QVERIFY(!job.isRunning());
        const auto result = finished.at(0).at(0).value<Mp3ExportResult>();
        QVERIFY2(result.outcome == Mp3ExportResult::Outcome::Finished, qPrintable(result.message));
        QCOMPARE(result.skippedSounds.size(), unreadable.size());
        // The skipped sounds are reported in the order of the request. Only the start of each
        // entry is compared, which leaves room for more text after the code.
        for (int i = 0; i < unreadable.size(); ++i)
            QVERIFY(result.skippedSounds[i].startsWith(unreadable[i]));

        // Progress counts every item of the list, up to the last.
        QCOMPARE(progress.size(), codes.size() + 1);
        // The first signal reports 0 done, hence one signal more than there are codes: four codes
        // give 0, 1, 2, 3 and 4, each with a total of 4. Unreadable codes count as items too.
        for (int i = 0; i < progress.size(); ++i) {
            QCOMPARE(progress[i][0].toInt(), i);
            QCOMPARE(progress[i][1].toInt(), int(codes.size()));
        }

        const QString target = out.filePath(name);
        QCOMPARE(result.outputPath, target);
        QCOMPARE(entriesOf(out.path()), QStringList{QFileInfo(target).fileName()});
        QString error;
        const auto pcm = decodeAudioFile(target, &error);
        QVERIFY2(pcm.has_value(), qPrintable(error));
        QCOMPARE(pcm->sampleRate, 44100);
        QCOMPARE(pcm->channels, 2);

        // A, silence, A, silence, B, ... B: every play followed by a silence but the last.
        struct Segment {
            qint64 frames;
            bool sound;
        };
        QList<Segment> segments;
        for (qint64 frames : soundFrames)
            for (int p = 0; p < plays; ++p) {
                // Putting a silence before each sound except the first gives the same order as a
                // silence after each except the last. Lesson 1 with two plays becomes 15 segments,
                // 8 of them sounds.
                if (!segments.isEmpty()) segments.append({silenceFrames, false});
                segments.append({frames, true});
            }
        qint64 expected = 0;
        for (const Segment& s : segments) expected += s.frames;
        // The decoded length may be off by one MP3 frame per join. For 15 segments that is 14
        // joins, or 14 * 1152 = 16128 frames, roughly 0.37 s over the whole file.
        const qint64 joins = segments.size() - 1;
        QVERIFY2(
            std::abs(pcm->frameCount() - expected) <= kMp3Frame * joins,
            qPrintable(
                QStringLiteral("%1 frames, expected %2").arg(pcm->frameCount()).arg(expected)));
        // No tolerance here: the reported number must equal the sum of the parts exactly. Only the
        // length decoded from the finished MP3 may differ.
        QCOMPARE(result.framesWritten, expected);

        // Start of the current segment in the expected layout, in frames at 44.1 kHz. It is summed
        // from the parts and not measured in the decoded file, which is why the edges of each
        // segment are left out below.
        qint64 at = 0;
        for (int i = 0; i < segments.size(); ++i) {
            const Segment& s = segments[i];
            // Inside each segment, away from the joins by two MP3 frames.
            const qint64 from = at + 2 * kMp3Frame, to = at + s.frames - 2 * kMp3Frame;
            // Must move on before the check for short segments; otherwise one skipped segment
            // would shift the measuring range of all that follow.
            at += s.frames;
            // A segment of 4608 frames or fewer (four MP3 frames, about 0.1 s) has nothing left
            // once two frames are cut from each end, so its level isn't measured.
            if (to <= from) continue;
            // The two limits lie apart on purpose: lossy encoding needn't give exact zeros for a
            // silence, and a level between 0.002 and 0.01 passes neither as sound nor as silence.
            const double level = rms(*pcm, from, to);
            if (s.sound)
                QVERIFY2(level > 0.01, qPrintable(QStringLiteral("segment %1 is silent").arg(i)));
            else
                QVERIFY2(level < 0.002, qPrintable(QStringLiteral("segment %1 not silent").arg(i)));
        }
    }

    void stopKeepsAShorterWholeFile_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("an older export of that name is replaced") << true;
    }

    void stopKeepsAShorterWholeFile() {
        QFETCH(bool, existing);
        const QString lesson = QStringLiteral("Velaro第1课");
        const QStringList codes = lessonSoundCodes(*m_catalog, lesson, ExportContent::Words);
        QVERIFY(codes.size() >= 3);
        QTemporaryDir out;
        const QString target = out.filePath(exportFileName(lesson, ExportContent::Words));
        // The older file is plain text and not audio, so decoding the target successfully at the
        // end also proves that it was replaced.
        if (existing) QVERIFY(writeBytes(target, "an earlier export"));

        Mp3ExportJob job;
        // Stopped from the export's own thread once the first word is written: no race.
        connect(
            &job, &Mp3ExportJob::progress, &job,
            [&job](int done, int) {
                // A count of 1 means that all plays of the first code are done. Over a queued
                // connection the stop would arrive through the event loop, perhaps several words
                // later, and the exact frame count checked below would not hold.
                if (done == 1) job.stop();
            },
            Qt::DirectConnection);
        QSignalSpy finished(&job, &Mp3ExportJob::finished);
        // No name is passed, so the default of request() applies. It has to match exportFileName()
        // for the words of lesson 1, from which target was built.
        QVERIFY(job.start(request(codes, 3, silenceFilePath(ProgramFolder(kApp), 1), out.path())));
        QVERIFY(finished.wait(60000));
        const auto result = finished.at(0).at(0).value<Mp3ExportResult>();
        QVERIFY(result.outcome == Mp3ExportResult::Outcome::Stopped);
        QCOMPARE(result.outputPath, target);
        // The final name only: no temporary file left beside it.
        QCOMPARE(entriesOf(out.path()), QStringList{QFileInfo(target).fileName()});

        // The first word's three plays and two silences, and nothing of the second word.
        const auto first = decodeAudio(lookupSound(*m_catalog, codes[0]));
        const auto silence = decodeAudioFile(silenceFilePath(ProgramFolder(kApp), 1));
        QVERIFY(first && silence);
        // Three plays have two silences between them. A third silence would lead over to the
        // second word, so it must not be there after a stop at this point.
        QCOMPARE(result.framesWritten, 3 * framesAt44k(*first) + 2 * framesAt44k(*silence));
        // A whole file: it decodes to the length written, to within the encoder's last frame.
        QString error;
        const auto pcm = decodeAudioFile(target, &error);
        QVERIFY2(pcm.has_value(), qPrintable(error));
        QCOMPARE(pcm->sampleRate, 44100);
        QCOMPARE(pcm->channels, 2);
        qInfo("stopped export: %lld frames written, %lld decoded by libmpg123 (%lld bytes)",
              result.framesWritten, qint64(pcm->frameCount()), QFileInfo(target).size());
        QVERIFY2(std::abs(pcm->frameCount() - result.framesWritten) <= kMp3Frame,
                 qPrintable(QStringLiteral("%1 frames decoded, %2 written")
                                .arg(pcm->frameCount())
                                .arg(result.framesWritten)));
    }

    void stopBeforeAnySoundKeepsTheOlderFile() {
        const QString lesson = QStringLiteral("Velaro第1课");
        const QStringList codes = lessonSoundCodes(*m_catalog, lesson, ExportContent::Words);
        QTemporaryDir out;
        const QString target = out.filePath(exportFileName(lesson, ExportContent::Words));
        const QByteArray old("an earlier export");
        QVERIFY(writeBytes(target, old));
        // The flag is set before the export begins, so the stop is seen before any sound is
        // written. In that case there is nothing worth keeping and the older file must survive.
        std::atomic<bool> stop{true};
        const auto result = runMp3Export(
            request(codes, 1, silenceFilePath(ProgramFolder(kApp), 1), out.path()), stop);
        QVERIFY(result.outcome == Mp3ExportResult::Outcome::Stopped);
        // An empty path tells the caller that the stop left no new file, unlike a stop after the
        // first sound, which names the shorter file.
        QVERIFY(result.outputPath.isEmpty());
        QCOMPARE(entriesOf(out.path()), QStringList{QFileInfo(target).fileName()});
        QCOMPARE(readAll(target), old);
    }

    void refusedFolderIsNamedAndNothingIsWritten_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << QStringLiteral("missing") << QStringLiteral("不存在");
        QTest::newRow("a file, not a folder")
            << QStringLiteral("file") << QStringLiteral("不是文件夹");
        // A path that leads through a regular file can't exist, so it is reported with the same
        // words as a missing folder.
        QTest::newRow("below a file") << QStringLiteral("belowFile") << QStringLiteral("不存在");
        QTest::newRow("read-only folder")
            << QStringLiteral("readOnly") << describeFileError(EACCES);
    }

    void refusedFolderIsNamedAndNothingIsWritten() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir root;
        // Open to everyone, so that only the folder under test says no.
        const auto openToAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                               QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                               QFile::ExeOther;
        QVERIFY(QFile::setPermissions(root.path(), openToAll));
        const QString file = root.filePath(QStringLiteral("notes.txt"));
        QVERIFY(writeBytes(file, "x"));
        QString folder;
        if (kind == QLatin1String("missing")) folder = root.filePath(QStringLiteral("gone"));
        if (kind == QLatin1String("file")) folder = file;
        if (kind == QLatin1String("belowFile")) folder = file + QStringLiteral("/MP3");
        if (kind == QLatin1String("readOnly")) {
            folder = root.filePath(QStringLiteral("locked"));
            QVERIFY(QDir().mkdir(folder));
            // Leaves the folder readable and searchable but not writable, so it passes as an
            // existing folder and only the attempt to create a file in it can fail.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QStringList codes =
            lessonSoundCodes(*m_catalog, QStringLiteral("Velaro第1课"), ExportContent::Words);
        const auto req = request(codes, 1, silenceFilePath(ProgramFolder(kApp), 1), folder);

        Mp3ExportResult result;
        {
            // Root would write into a read-only folder regardless; check as an ordinary user.
            VELARO_SKIP_WITHOUT_FILE_REFUSALS();
            // Lasts to the end of the block only, so the checks and the permission change below
            // run after it is destroyed.
            testutil::AsOrdinaryUser user;
            std::atomic<bool> stop{false};
            result = runMp3Export(req, stop);
        }
        QVERIFY(result.outcome == Mp3ExportResult::Outcome::Failed);
        QVERIFY2(result.message.contains(QDir::toNativeSeparators(QDir::cleanPath(folder))),
                 qPrintable(result.message));
        QVERIFY2(result.message.contains(reason), qPrintable(result.message));
        // Gives the locked folder its write permission back before the temporary folder is
        // removed. For the kinds where the path doesn't exist the call changes nothing, and its
        // result is not looked at.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(entriesOf(root.path()),
                 (kind == QLatin1String("readOnly")
                      ? QStringList{QStringLiteral("locked"), QStringLiteral("notes.txt")}
                      : QStringList{QStringLiteral("notes.txt")}));
        if (kind == QLatin1String("readOnly")) QVERIFY(entriesOf(folder).isEmpty());
    }

    void fullDiskFailsAndKeepsTheEarlierFile() {
        const QString lesson = QStringLiteral("Velaro第1课");
        const QStringList codes = lessonSoundCodes(*m_catalog, lesson, ExportContent::Words);
        QTemporaryDir out;
        const QString target = out.filePath(exportFileName(lesson, ExportContent::Words));
        const QByteArray old("an earlier export");
        QVERIFY(writeBytes(target, old));
        // Four words played twice with two seconds between plays hold 14 seconds of silence alone,
        // which takes the file well past the limit set below.
        const auto req = request(codes, 2, silenceFilePath(ProgramFolder(kApp), 2), out.path());

        Mp3ExportResult result;
        {
            // Writes past 20 kB fail as on a full disk; the export needs several times that.
            VELARO_SKIP_WITHOUT_FILE_REFUSALS();
            testutil::FileSizeLimit limit(20000);
            std::atomic<bool> stop{false};
            result = runMp3Export(req, stop);
        }
        QVERIFY(result.outcome == Mp3ExportResult::Outcome::Failed);
        QVERIFY2(result.message.contains(QDir::toNativeSeparators(out.path())),
                 qPrintable(result.message));
        // Passing a file size limit gives EFBIG, where a disk that is really full would give
        // ENOSPC, so the expected text is taken from the code the limit causes.
        QVERIFY2(result.message.contains(describeFileError(EFBIG)), qPrintable(result.message));
        QCOMPARE(entriesOf(out.path()), QStringList{QFileInfo(target).fileName()});
        QCOMPARE(readAll(target), old);
    }

    void badRequestsAreRefusedBeforeAnythingIsWritten_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("plays");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("silence");
        QTest::addColumn<QString>("says");
        // A single valid code for the rows that test another field, so that only the field under
        // test can be the reason for the refusal.
        const QStringList one{QStringLiteral("VLRO_D0101001")};
        QTest::newRow("no sounds") << QStringList() << 1 << QStringLiteral("a.mp3")
                                   << QStringLiteral("1") << QStringLiteral("没有可以制作的声音");
        // Some unreadable sounds are skipped and the export still finishes, but with none readable
        // it must fail, and the message names the first of them.
        QTest::newRow("every sound unreadable")
            << QStringList{QStringLiteral("VLRO_D0199999"), QStringLiteral("VLRO_Dxx")} << 1
            << QStringLiteral("a.mp3") << QStringLiteral("1") << QStringLiteral("VLRO_D0199999");
        QTest::newRow("plays 0") << one << 0 << QStringLiteral("a.mp3") << QStringLiteral("1")
                                 << QStringLiteral("1 到 10");
        // The output folder lies directly inside the temporary root, so this name would put the
        // file into the root. That is why the test lists both folders afterwards.
        QTest::newRow("name leading elsewhere")
            << one << 1 << QStringLiteral("../a.mp3") << QStringLiteral("1")
            << QStringLiteral("../a.mp3");
        QTest::newRow("silence file missing") << one << 1 << QStringLiteral("a.mp3")
                                              << QStringLiteral("9") << QStringLiteral("9.MP3");
    }

    void badRequestsAreRefusedBeforeAnythingIsWritten() {
        QFETCH(QStringList, codes);
        QFETCH(int, plays);
        QFETCH(QString, name);
        QFETCH(QString, silence);
        QFETCH(QString, says);
        QTemporaryDir root;
        const QString out = root.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkdir(out));
        auto req =
            request(codes, plays, silenceFilePath(ProgramFolder(kApp), silence.toInt()), out);
        // Replaces the default name from request() with the one of the row, so the name reaches
        // the export unchanged and not cleaned by exportFileName().
        req.outputName = name;
        std::atomic<bool> stop{false};
        const Mp3ExportResult result = runMp3Export(req, stop);
        QVERIFY(result.outcome == Mp3ExportResult::Outcome::Failed);
        QVERIFY2(result.message.contains(says), qPrintable(result.message));
        QCOMPARE(entriesOf(root.path()), QStringList{QStringLiteral("out")});
        QVERIFY(entriesOf(out).isEmpty());
    }

private:
    // Fills a complete request that carries its own copy of the keys and the codes. The default
    // name is the one for the words of lesson 1; tests that compare with a target built by
    // exportFileName() depend on the two being equal.
    Mp3ExportRequest request(const QStringList& codes, int plays, const QString& silenceFile,
                             const QString& folder,
                             const QString& name = QStringLiteral("Velaro第1课_单词.mp3")) const {
        Mp3ExportRequest r;
        r.contentDir = kApp;
        r.keys = m_keys;
        r.soundCodes = codes;
        r.plays = plays;
        r.silenceFile = silenceFile;
        r.outputFolder = folder;
        r.outputName = name;
        return r;
    }

    ContentKeys m_keys;
    std::unique_ptr<DatabaseCatalog> m_catalog;
};

// No display is needed. The core application still supplies the event loop in which the tests wait
// for the job's signals.
QTEST_GUILESS_MAIN(Mp3ExportTest)
#include "tst_mp3export.moc"
