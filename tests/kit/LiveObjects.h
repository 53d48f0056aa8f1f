// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Counts what a program keeps alive, for tests that look for growth: every QObject created and not
// yet destroyed since the count began (through Qt's object hooks, on any thread), and the
// connections that other objects hold on an object's signals.
#pragma once

#include <QObject>
#include <QtGlobal>

namespace velaro::test {

class LiveObjects {
public:
    // Starts counting; one counter at a time. Objects made before it are not counted, and their
    // destruction lowers the count.
    LiveObjects();
    ~LiveObjects();
    LiveObjects(const LiveObjects&) = delete;
    LiveObjects& operator=(const LiveObjects&) = delete;

    // Objects created minus objects destroyed since the counter was made.
    qint64 count() const;
};

// How many connections receive the signals of `sender` (all its signals, its own and its bases').
int connectionCount(const QObject* sender);

}  // namespace velaro::test
