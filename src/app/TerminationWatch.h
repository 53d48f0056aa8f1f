// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns SIGTERM, SIGHUP and SIGINT (the desktop session ending, a logout, Ctrl+C in a terminal)
// into an orderly quit from the event loop, so the open page is destroyed the normal way and its
// unfinished drill is saved. The signal handler only writes a byte to a socket pair; the GUI
// thread reads it. On Windows the same comes from the console's control events (Ctrl+C, its
// window closed, a logoff or shutdown seen by a console); the session manager's end of the
// session reaches the program through QGuiApplication::commitDataRequest there as here.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace velaro {

class TerminationWatch : public QObject {
    Q_OBJECT
public:
    explicit TerminationWatch(QObject* parent = nullptr);
    ~TerminationWatch() override;
    bool isActive() const { return active_; }

signals:
    // A termination signal arrived (emitted on the GUI thread; on Windows the number is SIGINT
    // for Ctrl+C and Ctrl+Break, SIGTERM for the other control events).
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
    bool active_ = false;
};

}  // namespace velaro
