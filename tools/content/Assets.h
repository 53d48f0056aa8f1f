// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The assets of the program folder that are made by code rather than read from the sources: the
// prompt sounds, the silence files, the game pictures and the wrapping of documents.
#pragma once

#include "AudioCodec.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace velaro {

struct PromptSound {
    QString fileName;  // "ok.wav", ...
    PcmAudio audio;
};
// ok.wav (right answer), no.wav (wrong answer), Fail.wav (wrong pair), WRONG.wav (time is up),
// pass.wav (board won), Win.wav (lesson finished).
QList<PromptSound> promptSounds();

// Exactly `seconds` of silence, 44.1 kHz stereo, as an MP3 at 128 kbit/s whose info tag tells a
// decoder to drop the encoder delay and padding.
QByteArray silenceMp3(int seconds);

// The pictures of the word-linking game, each a 48x48 icon in Windows icon format.
QList<QByteArray> gamePictures();

// A source document as stored for the viewer: a UTF-8 HTML page with the common style sheet.
// A full page is reduced to its body first.
QByteArray courseDocument(const QString& sourceHtml);
QString courseStyleSheet();

}  // namespace velaro
