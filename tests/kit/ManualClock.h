// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Deterministic clock for tests: time moves only when advance() is called; timers fire in due
// order, each at its exact due time.
#pragma once

#include "Clock.h"

#include <QPointer>
#include <vector>

namespace velaro {

class ManualClock final : public Clock {
public:
    explicit ManualClock(qint64 start = 0) : now_(start) {}
    qint64 tickCount() const override { return now_; }
    void setTickCount(qint64 now) { now_ = now; }

    // Moves time forward by ms, firing every timer that falls due on the way (repeating timers
    // fire repeatedly). Returns the number of timer events delivered.
    int advance(qint64 ms);
    // Fires the next due timer, moving time to its due moment; false when no timer is armed.
    bool fireNext();
    // Whether the timer is armed, and when it is due.
    bool isArmed(const Timer* timer) const;
    qint64 dueTime(const Timer* timer) const;
    int armedCount() const;

protected:
    void arm(Timer* timer, int intervalMs) override;
    void disarm(Timer* timer) override;

private:
    struct Entry {
        QPointer<Timer> timer;
        qint64 due;
        quint64 order;
    };
    Entry* nextDue(qint64 limit);
    qint64 now_;
    quint64 sequence_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace velaro
