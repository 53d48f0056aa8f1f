// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AudioCodec.h"

#include "AudioCodecDetail.h"

#include <QFile>

namespace velaro {

// Turns the bytes of a whole sound file into samples, choosing the decoder by content and never by
// file name; each failure gives nullopt.
std::optional<PcmAudio> decodeAudio(const QByteArray& fileBytes, QString* error) {
    if (fileBytes.isEmpty()) {
        setError(error, QStringLiteral("声音数据为空。"));
        return std::nullopt;
    }
    if (isWav(fileBytes)) return decodeWav(fileBytes, error);
    // This check is loose, so it comes after the WAV test, and decodeMp3 can still fail on what it
    // lets through.
    if (!looksLikeMpeg(fileBytes)) {
        setError(error, notASoundText());
        return std::nullopt;
    }
    return decodeMp3(fileBytes, error);
}

std::optional<PcmAudio> decodeAudioFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("无法打开声音文件 %1：%2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // An empty file opens normally and gets decodeAudio's message for empty data.
    return decodeAudio(file.readAll(), error);
}

}  // namespace velaro
