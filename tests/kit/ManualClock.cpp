// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ManualClock.h"

#include <algorithm>
#include <limits>

namespace velaro {

// A timer holds at most one entry, since any earlier one is dropped first. The sequence number
// settles ties: of two timers due at 1010, the one armed first fires first.
void ManualClock::arm(Timer* timer, int intervalMs) {
    disarm(timer);
    entries_.push_back({timer, now_ + std::max(intervalMs, 0), sequence_++});
}

// Also sweeps out entries whose timer has been destroyed, since QPointer turns null then.
void ManualClock::disarm(Timer* timer) {
    std::erase_if(entries_,
                  [timer](const Entry& e) { return e.timer == timer || e.timer.isNull(); });
}

ManualClock::Entry* ManualClock::nextDue(qint64 limit) {
    Entry* best = nullptr;
    for (auto& e : entries_) {
        if (e.timer.isNull() || e.due > limit) continue;
        if (!best || e.due < best->due || (e.due == best->due && e.order < best->order)) best = &e;
    }
    return best;
}

// From 1000, advance(25) with a 10 ms timer fires at 1010 and 1020, returns 2 and leaves the time
// at 1025.
int ManualClock::advance(qint64 ms) {
    const qint64 target = now_ + std::max<qint64>(ms, 0);
    int fired = 0;
    while (Entry* e = nextDue(target)) {
        // An entry can be overdue after setTickCount(); time must not run backwards to reach it.
        now_ = std::max(now_, e->due);
        QPointer<Timer> t = e->timer;
        // Re-arm before delivering: a handler that stops the timer removes the entry again.
        e->due = now_ + std::max(t->interval(), 1);
        e->order = sequence_++;
        ++fired;
        // The handler may arm or disarm timers and so move or erase entries, so e must not be used
        // after this call.
        deliver(t);
        if (fired > 1000000) break;  // a zero-interval timer that never stops
    }
    now_ = target;
    std::erase_if(entries_, [](const Entry& e) { return e.timer.isNull(); });
    return fired;
}

// Other timers due at the same moment fire too, as advance() delivers them all.
bool ManualClock::fireNext() {
    Entry* e = nextDue(std::numeric_limits<qint64>::max());
    if (!e) return false;
    advance(e->due - now_);
    return true;
}

bool ManualClock::isArmed(const Timer* timer) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [timer](const Entry& e) { return e.timer == timer; });
}

qint64 ManualClock::dueTime(const Timer* timer) const {
    for (const auto& e : entries_)
        if (e.timer == timer) return e.due;
    return -1;
}

int ManualClock::armedCount() const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [](const Entry& e) { return !e.timer.isNull(); }));
}

}  // namespace velaro
