// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SoundService.h"

#include "AppContext.h"
#include "AudioPlayer.h"
#include "ContentQueries.h"
#include "DatabaseError.h"
#include "Dialogs.h"

#include <QFile>
#include <QFileInfo>

namespace velaro {

void SoundService::playSound(const QString& soundCode, float tempo, bool mute, QWidget* parent) {
    AudioPlayer& player = ctx.player;
    player.stopSound(2);
    player.closeSound(2);

    QByteArray sound;
    try {
        sound = lookupSound(ctx.catalog, soundCode);
    } catch (const DatabaseError& e) {
        ctx.dialogs.errorReport(parent, e.message());
        return;
    }
    const QString tempFile = ctx.folder.writablePath(QStringLiteral("Temp/Sound.mp3"));
    if (QFile::exists(tempFile)) QFile::remove(tempFile);
    if (sound.isEmpty()) return;  // an empty record plays nothing

    const auto start = [&] {
        player.setPlayerVolume(2, mute ? 0 : 100);
        player.setTempoPerc(2, tempo);
        player.playSound(2);
    };
    // The file step; the folder Temp belongs to the installation and is never created here. A
    // Temp that is a link (or not a folder) is not written through: the sound plays from memory.
    const QFileInfo temp(QFileInfo(tempFile).absolutePath());
    QFile file(tempFile);
    bool fromFile = temp.isDir() && !temp.isSymLink() && file.open(QIODevice::WriteOnly);
    if (fromFile) {
        fromFile = file.write(sound) == sound.size();
        file.close();
        fromFile = fromFile && file.error() == QFileDevice::NoError;
    }
    if (fromFile && player.loadSound(2, tempFile)) {
        start();
        return;
    }
    if (player.loadSoundFromMemory(2, sound)) start();
}

bool SoundService::playPromptSound(const QString& fileName) {
    const QString path = ctx.folder.path(fileName);
    if (!QFile::exists(path)) return false;
    ctx.player.stopSound(3);
    if (!ctx.player.loadSound(3, path)) return false;
    ctx.player.playSound(3);
    return true;
}

}  // namespace velaro
