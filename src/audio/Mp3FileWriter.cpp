// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Mp3FileWriter.h"

#include "AudioCodecDetail.h"
#include "RawFile.h"
#include "SafeFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velaro {

// Streams PCM blocks through a LAME encoder into a file descriptor. Opening builds a State with
// encoder and descriptor, each write converts, encodes and stores one block, and closing adds the
// encoder's tail, then the tag at the file's start, and syncs. The first failed file write is
// remembered in the State, refuses later blocks and makes the close report failure.
struct Mp3FileWriter::State {
    QString path;
    int fd = -1;
    LameEncoder encoder;
    int rate = 44100;
    int channels = 2;
    int failure = 0;   // errno of the first failed write; the file is incomplete then
    QByteArray bytes;  // encoder output of one block, reused
};

namespace {

QString writeFailure(const QString& path, int errorNumber) {
    return QStringLiteral("写入 MP3 文件 %1 失败：%2。").arg(path, describeFileError(errorNumber));
}

}  // namespace

Mp3FileWriter::Mp3FileWriter() = default;

Mp3FileWriter::~Mp3FileWriter() {
    close();
}

bool Mp3FileWriter::isOpen() const {
    return d && d->fd >= 0;
}

bool Mp3FileWriter::open(const QString& path, int sampleRate, int bitrateKbps, int channels,
                         QString* error) {
    return openWith(path, O_TRUNC, sampleRate, bitrateKbps, channels, error);
}

bool Mp3FileWriter::create(const QString& path, int sampleRate, int bitrateKbps, int channels,
                           QString* error) {
    return openWith(path, O_EXCL, sampleRate, bitrateKbps, channels, error);
}

bool Mp3FileWriter::openWith(const QString& path, int flags, int sampleRate, int bitrateKbps,
                             int channels, QString* error) {
    // A file still open is completed first, since the writer holds one State at a time.
    close();
    auto state = std::make_unique<State>();
    state->path = path;
    state->rate = sampleRate;
    state->channels = std::clamp(channels, 1, 2);
    // The encoder is set up before the file is touched, so a rejected format neither creates nor
    // truncates anything.
    if (!state->encoder.init(sampleRate, state->channels, bitrateKbps)) {
        setError(error, QStringLiteral("无法按 %1 Hz、%2 kbit/s 建立 MP3 编码。")
                            .arg(sampleRate)
                            .arg(bitrateKbps));
        return false;
    }
    m_lastErrorNumber = 0;
    state->fd = openForWriting(path, flags);
    if (state->fd < 0) {
        m_lastErrorNumber = errno;
        setError(error,
                 QStringLiteral("无法建立文件 %1：%2。").arg(path, describeFileError(errno)));
        return false;
    }
    // Handed over only once both encoder and descriptor are ready; after a failed open, isOpen()
    // stays false.
    d = std::move(state);
    return true;
}

bool Mp3FileWriter::write(const PcmAudio& block, QString* error) {
    if (!isOpen()) {
        setError(error, QStringLiteral("MP3 文件没有打开。"));
        return false;
    }
    // Once a write has failed the file may have a gap, so later blocks are refused with the same
    // cause.
    if (d->failure) {
        setError(error, writeFailure(d->path, d->failure));
        return false;
    }
    if (block.isEmpty()) return true;
    // Blocks already in the file's format (the export's) are encoded without a copy.
    const bool sameFormat = block.sampleRate == d->rate && block.channels == d->channels;
    const PcmAudio converted = sameFormat ? PcmAudio{} : withFormat(block, d->rate, d->channels);
    // Bound to either the caller's block or the local copy, so `converted` has to live until
    // encoding is done.
    const PcmAudio& pcm = sameFormat ? block : converted;
    d->bytes.clear();
    if (!d->encoder.encode(pcm.samples.data(), pcm.frameCount(), d->bytes)) {
        setError(error, QStringLiteral("MP3 编码失败。"));
        return false;
    }
    d->failure = writeFully(d->fd, d->bytes);
    if (d->failure) {
        m_lastErrorNumber = d->failure;
        setError(error, writeFailure(d->path, d->failure));
        return false;
    }
    return true;
}

bool Mp3FileWriter::close(QString* error) {
    if (!isOpen()) {
        d.reset();
        return true;
    }
    // The tail and the info tag are written only into a file whose every block arrived.
    if (!d->failure) {
        QByteArray tail;
        if (d->encoder.flush(tail)) d->failure = writeFully(d->fd, tail);
    }
    const QByteArray tag = d->encoder.infoTag();
    if (!d->failure && !tag.isEmpty()) {
        struct stat st;
        // The tag replaces bytes already written, so a file shorter than the tag is left as it is:
        // 300 bytes on disk and a 400 byte tag means no tag.
        if (::fstat(d->fd, &st) == 0 && st.st_size >= tag.size()) {
            if (::lseek(d->fd, 0, SEEK_SET) != 0)
                d->failure = errno;
            else
                d->failure = writeFully(d->fd, tag);
        }
    }
    // Delayed allocation reports a full disk only here.
    if (!d->failure) d->failure = syncFile(d->fd);
    // Runs after a failure too, so the descriptor is released; an earlier errno is kept as the
    // cause.
    if (::close(d->fd) != 0 && !d->failure) d->failure = errno;
    d->fd = -1;
    // Copied out because the return value is still needed after d.reset() destroys the State.
    const int failure = d->failure;
    if (failure) {
        m_lastErrorNumber = failure;
        setError(error, writeFailure(d->path, failure));
    }
    d.reset();
    return failure == 0;
}

// Dropping the State here also keeps the destructor's close() from flushing or syncing the
// discarded file.
void Mp3FileWriter::abandon() {
    if (isOpen()) ::close(d->fd);
    d.reset();
}

}  // namespace velaro
