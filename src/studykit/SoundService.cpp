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
    AudioPlayer& player = ctx.player();
    player.stopSound(Player::Reading);
    player.closeSound(Player::Reading);

    QByteArray sound;
    try {
        sound = lookupSound(ctx.catalog(), soundCode);
    } catch (const DatabaseError& e) {
        ctx.dialogs().errorReport(parent, e.message());
        return;
    }
    const QString tempFile = ctx.folder().writablePath(QStringLiteral("Temp/Sound.mp3"));
    if (QFile::exists(tempFile)) QFile::remove(tempFile);
    if (sound.isEmpty()) return;  // an empty record plays nothing

    const auto start = [&] {
        player.setPlayerVolume(Player::Reading, mute ? 0 : 100);
        player.setTempoPerc(Player::Reading, tempo);
        player.playSound(Player::Reading);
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
    if (fromFile && player.loadSound(Player::Reading, tempFile)) {
        start();
        return;
    }
    if (player.loadSoundFromMemory(Player::Reading, sound)) start();
}

bool SoundService::playPromptSound(const QString& fileName) {
    const QString path = ctx.folder().path(fileName);
    if (!QFile::exists(path)) return false;
    ctx.player().stopSound(Player::Prompt);
    if (!ctx.player().loadSound(Player::Prompt, path)) return false;
    ctx.player().playSound(Player::Prompt);
    return true;
}

}  // namespace velaro
