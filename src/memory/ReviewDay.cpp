// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReviewDay.h"

#include <QDateTime>
#include <algorithm>
#include <limits>

namespace velaro {

namespace {

constexpr qint64 kDay = 86400;

qint64 floorDiv(qint64 a, qint64 b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

ReviewDay::ReviewDay() : ReviewDay(kDefaultStartHour) {}

ReviewDay::ReviewDay(int startHour, const QTimeZone& zone)
    : startHour_(std::clamp(startHour, 0, 23)), zone_(zone.isValid() ? zone : QTimeZone::utc()) {}

int ReviewDay::offsetAt(qint64 t) const {
    if (t >= cacheFrom_ && t < cacheTo_) return cacheOffset_;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(t, QTimeZone::utc());
    cacheOffset_ = zone_.offsetFromUtc(at);
    cacheFrom_ = std::numeric_limits<qint64>::min();
    cacheTo_ = std::numeric_limits<qint64>::max();
    if (zone_.hasTransitions()) {
        const QTimeZone::OffsetData next = zone_.nextTransition(at);
        if (next.atUtc.isValid()) cacheTo_ = next.atUtc.toSecsSinceEpoch();
        const QTimeZone::OffsetData previous = zone_.previousTransition(at.addSecs(1));
        if (previous.atUtc.isValid()) cacheFrom_ = previous.atUtc.toSecsSinceEpoch();
        // Keep the cache only where it is sure to hold.
        if (cacheFrom_ > t || cacheTo_ <= t) {
            cacheFrom_ = t;
            cacheTo_ = t + 1;
        }
    }
    return cacheOffset_;
}

qint64 ReviewDay::dayOf(qint64 t) const {
    return floorDiv(t + offsetAt(t) - qint64(startHour_) * 3600, kDay);
}

qint64 ReviewDay::startOf(qint64 day) const {
    // The local wall time of the rollover as a moment: the offset found at the first guess
    // corrects it (exact unless a change of offset lies between the two).
    const qint64 wall = day * kDay + qint64(startHour_) * 3600;
    const qint64 t = wall - offsetAt(wall - offsetAt(wall));
    if (dayOf(t) >= day && dayOf(t - 1) < day) return t;
    // Near a change of offset (a gap over the rollover hour): the first moment that is on the
    // day. Offsets stay within a day, so the day begins within two days of its wall time.
    qint64 lo = wall - 2 * kDay;  // before the day
    qint64 hi = wall + 2 * kDay;  // on it or after
    while (hi - lo > 1) {
        const qint64 mid = lo + (hi - lo) / 2;
        (dayOf(mid) >= day ? hi : lo) = mid;
    }
    return hi;
}

}  // namespace velaro
