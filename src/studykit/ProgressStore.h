// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The progress of unfinished word drills: the keys of a word page's settings section
// (UnfinishedWZ, FinishProgress and the position key), the copy of the in-memory word queue
// (MEMORY's WordTemp) in the progress database data/TempDB.dat, and the pending listen-and-choose
// positions in data/WZStrList.dat. The queue and the positions are written before the keys, so a
// save that fails never leaves keys that point at a queue that is not there.
#pragma once

#include "ReviewCards.h"
#include "Settings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace velaro {

class AppContext;

// What a word page leaves to be saved for the mode whose tab is active.
struct UnfinishedWork {
    const config::WordPageSection* page = nullptr;  // config::WordCJ or config::WordFX
    int mode = 1;                                   // the active mode's tab position counted from 1
    int modeCount = 1;   // the page's number of modes (after the last comes the first)
    int queueCount = 0;  // rows of the mode's word queue (ABSQuery_Temp)
    const config::IntSetting* position = nullptr;  // RecordWZ or ResidualRecordCount
    int positionValue = 0;  // written to position when the queue is not empty
    // Listen-and-choose only: pending positions, saved to data/WZStrList.dat.
    std::optional<QStringList> pendingPositions;
    // The words the mode's run has graded already: saved beside the queue, so that a resumed
    // run grades none of them a second time.
    QList<WordKey> gradedWords;
};

class ProgressStore {
public:
    explicit ProgressStore(AppContext& ctx);

    // The in-memory word table and the progress database's alias.
    static QString memoryTable() { return QStringLiteral("WordTemp"); }
    static QString diskAlias() { return QStringLiteral("UnFinishedDB"); }
    static QString positionsFile() { return QStringLiteral("data/WZStrList.dat"); }
    // The table of the progress database beside a saved queue that holds its run's graded words.
    static QString gradedTable(const QString& savedTable) { return savedTable + "Graded"; }

    // Saves a page's unfinished work under its table of the progress database ("UnFinishedWord1"
    // or "UnFinishedWord2"; empty: keys only). A failure is reported to the learner (parent of
    // the message) and false returned; the keys are then left as they were.
    bool save(const QString& savedTable, const UnfinishedWork& work, QWidget* parent);

    // Copies a saved queue back into MEMORY's WordTemp (replacing it); false when nothing is
    // saved under that table or the progress database cannot be read (the learner is told).
    bool restoreQueue(const QString& savedTable, QWidget* parent);
    // The saved listen-and-choose positions; empty when there are none or the file is damaged
    // (a damaged line ends the list).
    QStringList pendingPositions() const;
    // The graded words saved with the queue of `savedTable`; empty when there are none or they
    // cannot be read (the run then grades its words as a fresh one would).
    QList<WordKey> gradedWords(const QString& savedTable);

private:
    AppContext& ctx;
};

}  // namespace velaro
