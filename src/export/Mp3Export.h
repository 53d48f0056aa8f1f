// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lesson export: the sounds of a lesson's words or sentences, each played a chosen number of
// times with a silence after every play, joined into one MP3 file (44.1 kHz, 128 kbit/s, stereo).
// runMp3Export() does the work on the calling thread; Mp3ExportJob runs it on a thread of its own.
#pragma once

#include "ContentKeys.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace velaro {

class DatabaseCatalog;
class ProgramFolder;

enum class ExportContent { Words, Texts };

// "单词" or "课文", as the content list shows it and the file name carries it.
QString exportContentName(ExportContent content);

// The SoundCode of every word (DanCi) or sentence (KeWen) of a whole lesson, in table order.
// The lesson name is a bound parameter. GUI thread (the catalog's). Throws DatabaseError.
QStringList lessonSoundCodes(DatabaseCatalog& catalog, const QString& lesson,
                             ExportContent content);

// lesson + "_" + content name + ".mp3"; a '/' in the lesson name (which would lead into another
// folder) becomes '_'.
QString exportFileName(const QString& lesson, ExportContent content);

// The silence file of 1 to 5 seconds: MuteData/<seconds>.MP3 of the program folder (names without
// regard to case).
QString silenceFilePath(const ProgramFolder& folder, int seconds);

struct Mp3ExportRequest {
    // Where the content databases are found (the catalog's read-only folder) and their keys: the
    // export opens its own connections on its own thread.
    QString contentDir;
    ContentKeys keys;

    QStringList soundCodes;  // in the order they are joined
    int plays = 1;           // 1 to 10
    QString silenceFile;     // played after every play but the last one of the file
    QString outputFolder;
    QString outputName;  // a file name, without folder
};

struct Mp3ExportResult {
    enum class Outcome { Finished, Stopped, Failed };
    Outcome outcome = Outcome::Failed;
    QString outputPath;  // the file written (Finished, or Stopped after some sound was written)
    QString message;     // Failed: what went wrong, for the learner (Chinese)
    // Sounds that could not be read or decoded, as "SoundCode：reason"; they are left out and the
    // export goes on.
    QStringList skippedSounds;
    qint64 framesWritten = 0;  // at 44.1 kHz
};

// Called after each sound with the sounds done so far and the total.
using ExportProgress = std::function<void(int done, int total)>;

// Writes the output under a temporary name in the output folder and renames it to its final name
// only when it is complete, a file already under the final name staying untouched until that
// rename. A stop completes what was written up to the block in progress and keeps it under the
// final name (a shorter but whole file; nothing when no sound was written yet); a failure removes
// the temporary file. `stop` is checked before every sound and after every block of about 90 ms
// of audio.
Mp3ExportResult runMp3Export(const Mp3ExportRequest& request, const std::atomic<bool>& stop,
                             const ExportProgress& progress = {});

}  // namespace velaro

Q_DECLARE_METATYPE(velaro::Mp3ExportResult)
