// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TerminationWatch.h"

#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

namespace velaro {

namespace {

// Carries signal numbers from the handler into the event loop: onSignal writes to end 0, the
// notifier watches end 1, and readSignal emits what it reads. The pair is shared by the whole
// process, and -1 means that no watch holds it.
int signalPipe[2] = {-1, -1};

void onSignal(int number) {
    // One byte holds the number: SIGTERM, 15, is written as 15 and emitted as 15.
    const unsigned char byte = static_cast<unsigned char>(number);
    // Only async-signal-safe calls here.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

}  // namespace

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent) {
    if (signalPipe[0] >= 0) return;  // one watch per process
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    active_ = true;
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationWatch::readSignal);
    // The handlers go in last, when the pair they write to is already open.
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(number, &action, nullptr);
}

TerminationWatch::~TerminationWatch() {
    // Without a notifier this watch installed nothing, so another watch's handlers and pair stay
    // untouched.
    if (!notifier_) return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    // Default actions come back before the ends close, so onSignal cannot write to a closed
    // descriptor.
    for (int number : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(number, &action, nullptr);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TerminationWatch::readSignal() {
    unsigned char byte = 0;
    if (::read(signalPipe[1], &byte, 1) == 1) emit terminationRequested(byte);
}

}  // namespace velaro
