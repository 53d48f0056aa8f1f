// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TerminationWatch.h"

#include <QMetaObject>
#include <QPointer>

#include <csignal>

#include <windows.h>

namespace velaro {

namespace {
TerminationWatch* watch = nullptr;
// Set once the watch is gone (the program has left its event loop and saved).
HANDLE finished = nullptr;

BOOL WINAPI onControl(DWORD event) {
    // Runs on a thread of its own that the system starts for the event.
    TerminationWatch* target = watch;
    if (!target) return FALSE;
    const int number = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? SIGINT : SIGTERM;
    QMetaObject::invokeMethod(
        target, [target, number] { emit target->terminationRequested(number); },
        Qt::QueuedConnection);
    // For a closed console, a logoff or a shutdown the process ends when this returns: give the
    // program the few seconds the system allows to save and quit.
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        ::WaitForSingleObject(finished, 4500);
    return TRUE;
}
}  // namespace

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent) {
    if (watch) return;  // one watch per process
    finished = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!finished || !::SetConsoleCtrlHandler(onControl, TRUE)) return;
    watch = this;
    active_ = true;
}

TerminationWatch::~TerminationWatch() {
    if (!active_) return;
    watch = nullptr;
    ::SetConsoleCtrlHandler(onControl, FALSE);
    ::SetEvent(finished);
}

void TerminationWatch::readSignal() {}

}  // namespace velaro
