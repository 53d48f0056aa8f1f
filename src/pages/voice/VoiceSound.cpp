// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VoiceSound.h"

#include "AppContext.h"
#include "AudioPlayer.h"

#include <QDir>
#include <QFile>

namespace velaro {

// Gets stored sound bytes to the pronunciation player. playStoredSound calls writeTempFile and
// loads the path it hands back; a failure in either step falls through to the load from memory.
bool writeTempFile(AppContext& ctx, const QString& fileName, const QByteArray& blob,
                   QString* path) {
    const QString dir = ctx.folder().tempDir();
    QDir().mkpath(dir);
    const QString target = dir + fileName;
    if (QFile::exists(target) && !QFile::remove(target)) return false;
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A short write, as on a full disk, would leave a truncated sound behind, so the partial file
    // is deleted.
    if (file.write(blob) != blob.size()) {
        file.close();
        QFile::remove(target);
        return false;
    }
    file.close();
    if (path) *path = target;
    return true;
}

bool playStoredSound(AppContext& ctx, const QString& fileName, const QByteArray& blob) {
    QString path;
    // path is set only when the write succeeds, and the && order keeps loadSound from seeing it
    // empty.
    if (!blob.isEmpty() && writeTempFile(ctx, fileName, blob, &path) &&
        ctx.player().loadSound(Player::Pronunciation, path)) {
        ctx.player().playSound(Player::Pronunciation);
        return true;
    }
    if (blob.isEmpty()) return false;
    if (!ctx.player().loadSoundFromMemory(Player::Pronunciation, blob)) return false;
    ctx.player().playSound(Player::Pronunciation);
    return true;
}

}  // namespace velaro
