// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing a sound stored in the pronunciation database on player 1: the blob is written to a
// file in the Temp folder and loaded from there; if the file cannot be written or loaded, the
// same bytes are handed to the player from memory. An empty blob plays nothing.
#pragma once

#include <QByteArray>
#include <QString>

namespace velaro {

class AppContext;

// fileName is relative to the Temp folder ("Sound.wav"). Returns true when the sound plays.
bool playStoredSound(AppContext& ctx, const QString& fileName, const QByteArray& blob);

// Writes a blob to a file of the Temp folder, replacing an older one; false when it cannot.
bool writeTempFile(AppContext& ctx, const QString& fileName, const QByteArray& blob,
                   QString* path = nullptr);

}  // namespace velaro
