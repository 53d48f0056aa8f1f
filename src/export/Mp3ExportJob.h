// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs one lesson export at a time on a thread of its own, so that the window stays responsive.
// A stop request takes effect after the block in progress (about 90 ms of audio, a millisecond or
// so of work); only the opening of the sound database at the start (its key derivation) cannot
// be cut short.
#pragma once

#include "Mp3Export.h"

#include <QObject>

#include <atomic>

class QThread;

namespace velaro {

class Mp3ExportJob : public QObject {
    Q_OBJECT

public:
    explicit Mp3ExportJob(QObject* parent = nullptr);
    // Stops a running export and waits for its thread; finished() is not emitted then.
    ~Mp3ExportJob() override;

    // False (and nothing starts) while an export runs.
    bool start(const Mp3ExportRequest& request);
    // Asks the running export to stop; returns at once. finished() follows with Stopped (or with
    // the outcome it had already reached).
    void stop();
    bool isRunning() const { return m_thread != nullptr; }

signals:
    // Emitted on the export's thread after each sound (and once with 0 at the start): connected
    // as usual to an object of the GUI thread it arrives queued, in order, before finished().
    void progress(int done, int total);
    // On the thread of this object, once the export's thread has ended.
    void finished(const velaro::Mp3ExportResult& result);

private:
    void threadEnded();

    std::atomic<bool> m_stop{false};
    QThread* m_thread = nullptr;
    Mp3ExportResult m_result;  // written by the export's thread before it ends
};

}  // namespace velaro
