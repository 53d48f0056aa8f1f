// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Mp3Export.h"

#include "AudioCodec.h"
#include "ContentQueries.h"
#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "ProgramFolder.h"
#include "Query.h"
#include "RawFile.h"
#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

namespace velaro {

namespace {

// Makes one MP3 from the sounds of a lesson, repeating them and putting silence between the plays.
// runMp3Export gives the request to an Exporter, which checks it, looks up the sounds one at a
// time, decodes them in blocks, converts these to the output format and feeds them to the writer
// of a temporary file. A rename then gives that file its final name. The stop flag is polled along
// the way, and m_tempPath is the shared mark of an unfinished file: while it is set, discard() has
// a file to remove.
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kOutputKbps = 128;
// About 93 ms of audio: the stop flag is looked at after each block.
constexpr qint64 kBlockFrames = 4096;

QString nativeFolder(const QString& folder) {
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

Mp3ExportResult failed(const QString& message) {
    Mp3ExportResult r;
    r.outcome = Mp3ExportResult::Outcome::Failed;
    r.message = message;
    return r;
}

// The name is appended to the output folder, so a slash could lead out of it, and a NUL would cut
// the name short in the system calls.
bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// Any decoded layout -> 44.1 kHz stereo, sound by sound (the resampler keeps its filter state
// across the blocks of one sound).
class ToOutputFormat {
public:
    // Must run before the first block of each play. A new resampler keeps the filter state of the
    // previous sound out of this one; none at all means that the rate already fits and blocks go
    // straight to toStereo().
    void begin(int rate, int channels) {
        m_rate = rate;
        m_channels = channels;
        m_resampler.reset();
        if (rate != kOutputRate)
            m_resampler = std::make_unique<StreamResampler>(rate, kOutputRate, channels);
    }

    // block -> m_out (at the output format); returns it.
    const PcmAudio& convert(const PcmAudio& block) {
        if (!m_resampler) return toStereo(block.samples);
        m_resampled.clear();
        m_resampler->push(block.samples.data(), block.frameCount(), m_resampled);
        return toStereo(m_resampled);
    }

    // What the resampler still holds at the end of the sound.
    const PcmAudio& finish() {
        // Cleared even without a resampler, as an earlier sound may have left samples here. The
        // result then has zero frames.
        m_resampled.clear();
        if (m_resampler) m_resampler->finish(m_resampled);
        return toStereo(m_resampled);
    }

private:
    const PcmAudio& toStereo(const std::vector<float>& samples) {
        m_out.sampleRate = kOutputRate;
        m_out.channels = kOutputChannels;
        // Samples are interleaved, so the frame count depends on the channels: 8192 mono samples
        // are 8192 frames and need 16384 output values, while 8192 stereo samples are 4096 frames.
        const size_t frames = samples.size() / size_t(m_channels);
        m_out.samples.resize(frames * kOutputChannels);
        float* o = m_out.samples.data();
        const float* s = samples.data();
        if (m_channels == 1) {
            for (size_t f = 0; f < frames; ++f, o += 2) o[0] = o[1] = s[f];
        } else if (m_channels == 2) {
            std::copy(s, s + frames * 2, o);
        } else {
            // More than two channels are left to toChannels(), whose result replaces the buffer
            // sized above.
            PcmAudio in;
            in.sampleRate = kOutputRate;
            in.channels = m_channels;
            in.samples.assign(s, s + frames * size_t(m_channels));
            m_out.samples = toChannels(in, kOutputChannels).samples;
        }
        return m_out;
    }

    int m_rate = kOutputRate;
    int m_channels = 1;
    std::unique_ptr<StreamResampler> m_resampler;
    std::vector<float> m_resampled;
    // convert() and finish() both return a reference to this buffer, so the caller has to write
    // the samples out before calling either again.
    PcmAudio m_out;
};

// The temporary output: a new hidden file in the output folder, so that it lies on the same
// file system as the final name and the last step is one rename. 0 or the errno of the failure.
int createTemporaryFile(Mp3FileWriter& writer, const QString& folder, QString* path) {
    // Only a name that is already taken is worth another random one; any other error would come
    // back and ends the loop at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        *path =
            folder + QStringLiteral("/.velaro-%1.mp3.part")
                         .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        if (writer.create(*path, kOutputRate, kOutputKbps, kOutputChannels)) return 0;
        if (writer.lastErrorNumber() != EEXIST) break;
    }
    path->clear();
    // The caller reads 0 as success, so a failure for which the writer has no number becomes EIO.
    return writer.lastErrorNumber() ? writer.lastErrorNumber() : EIO;
}

class Exporter {
public:
    Exporter(const Mp3ExportRequest& request, const std::atomic<bool>& stop,
             const ExportProgress& progress)
        : m_request(request), m_stop(stop), m_progress(progress) {}
    ~Exporter() { discard(); }  // a file not kept on purpose does not stay behind
    Exporter(const Exporter&) = delete;
    Exporter& operator=(const Exporter&) = delete;

    Mp3ExportResult run() {
        const Mp3ExportRequest& r = m_request;
        const QString folder = nativeFolder(r.outputFolder);
        if (r.soundCodes.isEmpty()) return failed(QStringLiteral("这一课没有可以制作的声音。"));
        if (r.plays < 1 || r.plays > 10)
            return failed(QStringLiteral("发音次数应在 1 到 10 之间（现在是 %1）。").arg(r.plays));
        if (!isPlainFileName(r.outputName))
            return failed(QStringLiteral("“%1”不能用作 MP3 文件的名字。").arg(r.outputName));
        bool isFolder = false;
        const int statError =
            r.outputFolder.isEmpty() ? ENOENT : statPath(r.outputFolder, &isFolder);
        if (statError == ENOENT || statError == ENOTDIR)
            return failed(QStringLiteral("输出文件夹 %1 不存在，请重新选择输出位置。").arg(folder));
        if (statError != 0) return cannotCreate(folder, statError);
        if (!isFolder)
            return failed(QStringLiteral("%1 不是文件夹，不能存放 MP3 文件，请重新选择输出位置。")
                              .arg(folder));
        if (!loadSilence()) return m_result;

        DatabaseCatalog catalog(r.contentDir, r.contentDir);
        catalog.bindContent(r.keys);

        const int createError = createTemporaryFile(m_writer, folder, &m_tempPath);
        if (createError) return cannotCreate(folder, createError);

        const int total = int(r.soundCodes.size());
        if (m_progress) m_progress(0, total);
        for (int k = 0; k < total; ++k) {
            if (m_stop.load()) return stopped();
            if (!exportSound(catalog, r.soundCodes[k])) return m_result;
            if (m_progress) m_progress(k + 1, total);
        }
        if (m_stop.load()) return stopped();
        if (m_result.framesWritten == 0) {
            discard();
            return failed(QStringLiteral("这一课的声音都无法读取，没有制作 MP3 文件（%1）。")
                              .arg(m_result.skippedSounds.value(0)));
        }
        return keep(Mp3ExportResult::Outcome::Finished);
    }

private:
    bool loadSilence() {
        QString error;
        const auto pcm = decodeAudioFile(m_request.silenceFile, &error);
        if (!pcm) {
            m_result = failed(QStringLiteral("静音文件 %1 无法使用：%2")
                                  .arg(QDir::toNativeSeparators(m_request.silenceFile), error));
            return false;
        }
        PcmAudio stereo = toChannels(*pcm, kOutputChannels);
        // Converted once to the output format and reused for all the gaps, so writeSilence() can
        // bypass m_convert.
        m_silence = resampled(stereo, kOutputRate);
        return true;
    }

    // Every play of one sound, each after the silence that the previous play left pending (so
    // that the file never ends in silence, also when the last sounds are skipped). False when
    // the export has ended (written into m_result).
    bool exportSound(DatabaseCatalog& catalog, const QString& code) {
        QByteArray bytes;
        try {
            bytes = lookupSound(catalog, code);
        } catch (const DatabaseError& e) {
            // A failed lookup costs this sound alone. A DatabaseError thrown outside this try
            // block ends the whole export in runMp3Export().
            skip(code, e.message());
            return true;
        }
        if (bytes.isEmpty()) {
            skip(code, QStringLiteral("声音库中没有这个声音"));
            return true;
        }
        // Each play decodes the bytes again from the start. Two sounds A and B with plays = 2 give
        // A, silence, A, silence, B, silence, B.
        for (int play = 0; play < m_request.plays; ++play) {
            AudioStreamDecoder decoder;
            QString error;
            PcmAudio block;
            // The first block is read before the pending silence is written, so a sound that
            // cannot be decoded adds no gap of its own.
            if (!decoder.open(bytes, &error) || !decoder.read(block, kBlockFrames, &error) ||
                block.isEmpty()) {
                skip(code, error.isEmpty() ? QStringLiteral("声音是空的") : error);
                return true;
            }
            if (m_silencePending && !writeSilence()) return false;
            m_convert.begin(decoder.sampleRate(), decoder.channels());
            while (!block.isEmpty()) {
                if (!write(m_convert.convert(block))) return false;
                // Tested after the write, so the current block is still part of the file.
                // stopped() may already have closed and renamed the file, so nothing may be
                // written after it; returning false ensures that.
                if (m_stop.load()) {
                    m_result = stopped();
                    return false;
                }
                // A stream that breaks midway ends the sound where it broke.
                if (!decoder.read(block, kBlockFrames)) break;
            }
            if (!write(m_convert.finish())) return false;
            // Stays set across skipped sounds, so the next one that decodes gets a single gap
            // before it, however many were skipped.
            m_silencePending = true;
        }
        return true;
    }

    bool writeSilence() {
        m_silencePending = false;
        const qint64 frames = m_silence.frameCount();
        for (qint64 at = 0; at < frames; at += kBlockFrames) {
            // The last piece is the remainder: one second of silence, 44100 frames, goes out as
            // ten blocks of 4096 and one of 3140.
            const qint64 n = std::min(kBlockFrames, frames - at);
            m_block.sampleRate = kOutputRate;
            m_block.channels = kOutputChannels;
            // at counts frames and the samples are stereo, so frame 4096 begins at sample 8192.
            const float* from = m_silence.samples.data() + at * kOutputChannels;
            m_block.samples.assign(from, from + n * kOutputChannels);
            if (!write(m_block)) return false;
            if (m_stop.load()) {
                m_result = stopped();
                return false;
            }
        }
        return true;
    }

    bool write(const PcmAudio& pcm) {
        if (!m_writer.write(pcm)) {
            // Fetched before discard(), which abandons the same writer.
            const int errorNumber = m_writer.lastErrorNumber();
            discard();
            m_result = writeFailed(errorNumber);
            return false;
        }
        m_result.framesWritten += pcm.frameCount();
        return true;
    }

    void skip(const QString& code, const QString& reason) {
        m_result.skippedSounds << QStringLiteral("%1：%2").arg(code, reason);
    }

    // The name goes first: an unlinked file is dropped on close without being written back.
    // Windows deletes no open file: there the name goes once the file is closed.
    void discard() {
        if (!m_tempPath.isEmpty()) QFile::remove(m_tempPath);
        m_writer.abandon();
        if (!m_tempPath.isEmpty() && QFileInfo::exists(m_tempPath)) QFile::remove(m_tempPath);
        m_tempPath.clear();
    }

    // Completes the temporary file (the encoder's last frame, the info tag, synced) and gives it
    // the final name in one rename, replacing an older file of that name only then.
    Mp3ExportResult keep(Mp3ExportResult::Outcome outcome) {
        QString error;
        if (!m_writer.close(&error)) {
            const int errorNumber = m_writer.lastErrorNumber();
            discard();
            return writeFailed(errorNumber);
        }
        const QString folder = nativeFolder(m_request.outputFolder);
        const QString target =
            QDir::cleanPath(m_request.outputFolder) + QLatin1Char('/') + m_request.outputName;
        if (const int renameError = renameReplacing(m_tempPath, target)) {
            discard();
            return failed(QStringLiteral("无法在文件夹 %1 中保存 %2：%3。")
                              .arg(folder, m_request.outputName, describeFileError(renameError)));
        }
        m_tempPath.clear();
        syncFolder(folder);
        Mp3ExportResult r = m_result;
        r.outcome = outcome;
        r.outputPath = target;
        return r;
    }

    // What was written up to the block in progress stays as a shorter but whole file under the
    // final name. A stop before any sound was written leaves nothing, and an older file of that
    // name as it was.
    Mp3ExportResult stopped() {
        // The outcome is Stopped only if keep() succeeds; a failed close or rename is reported as
        // Failed.
        if (m_result.framesWritten > 0 && !m_tempPath.isEmpty())
            return keep(Mp3ExportResult::Outcome::Stopped);
        discard();
        Mp3ExportResult r = m_result;
        r.outcome = Mp3ExportResult::Outcome::Stopped;
        return r;
    }

    Mp3ExportResult cannotCreate(const QString& folder, int errorNumber) {
        return failed(QStringLiteral("无法在文件夹 %1 中建立 MP3 文件：%2。请选择别的输出位置。")
                          .arg(folder, describeFileError(errorNumber)));
    }

    // Starts from m_result, so the skipped sounds and the frame count survive; failed() starts
    // from an empty result and drops them.
    Mp3ExportResult writeFailed(int errorNumber) {
        Mp3ExportResult r = m_result;
        r.outcome = Mp3ExportResult::Outcome::Failed;
        r.message = QStringLiteral("向文件夹 %1 写入 MP3 文件失败：%2。没有留下不完整的文件。")
                        .arg(nativeFolder(m_request.outputFolder), describeFileError(errorNumber));
        return r;
    }

    // These three are references, so what they name must outlive the exporter. runMp3Export()
    // meets this by creating and using it within one expression.
    const Mp3ExportRequest& m_request;
    const std::atomic<bool>& m_stop;
    const ExportProgress& m_progress;
    Mp3ExportResult m_result;
    Mp3FileWriter m_writer;
    QString m_tempPath;
    PcmAudio m_silence;
    PcmAudio m_block;
    ToOutputFormat m_convert;
    bool m_silencePending = false;
};

}  // namespace

QString exportContentName(ExportContent content) {
    return content == ExportContent::Words ? QStringLiteral("单词") : QStringLiteral("课文");
}

// Gives one code per record in the order of the query. Repeated or empty codes are passed on as
// they are, and a DatabaseError thrown on the way reaches the caller.
QStringList lessonSoundCodes(DatabaseCatalog& catalog, const QString& lesson,
                             ExportContent content) {
    Query query(catalog);
    setLessonQuery(
        query, content == ExportContent::Words ? QStringLiteral("DanCi") : QStringLiteral("KeWen"),
        lesson, true);
    query.prepare();
    query.open();
    QStringList codes;
    for (query.first(); !query.eof(); query.next())
        codes << query.fieldText(QStringLiteral("SoundCode"));
    query.close();
    return codes;
}

QString exportFileName(const QString& lesson, ExportContent content) {
    // Lesson "3/4" with Words gives "3_4_单词.mp3". With slashes and NULs gone and the ending added,
    // the result meets isPlainFileName().
    QString name = lesson + QLatin1Char('_') + exportContentName(content) + QStringLiteral(".mp3");
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.remove(QChar(0));
    return name;
}

QString silenceFilePath(const ProgramFolder& folder, int seconds) {
    // For 5 seconds this looks up MuteData/5.MP3 without regard to case. Existence is not checked
    // here; a missing file shows when loadSilence() tries to decode it.
    return folder.path(QStringLiteral("MuteData/%1.MP3").arg(seconds));
}

Mp3ExportResult runMp3Export(const Mp3ExportRequest& request, const std::atomic<bool>& stop,
                             const ExportProgress& progress) {
    try {
        // The exporter is a temporary object: when an exception leaves run(), its destructor
        // removes the unfinished file before the handler below builds the result.
        return Exporter(request, stop, progress).run();
    } catch (const DatabaseError& e) {
        return failed(e.message());
    }
}

}  // namespace velaro
