// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The learner's review days: a day runs from the rollover hour ([Review]/DayStartHour, 4 am by
// default) of one local date to the same hour of the next, in the learner's time zone. Day
// numbers count local dates from 1970-01-01, so review day N is the one that begins on date N.
// The model's elapsed days are differences of review days. A value type: copy it to use it on
// another thread (it keeps a small cache of the zone's current offset).
#pragma once

#include <QDate>
#include <QTimeZone>
#include <QtGlobal>

namespace velaro {

class ReviewDay {
public:
    static constexpr int kDefaultStartHour = 4;

    // The system's time zone at the default rollover hour.
    ReviewDay();
    // startHour: 0 to 23 (kept in range).
    explicit ReviewDay(int startHour, const QTimeZone& zone = QTimeZone::systemTimeZone());

    int startHour() const { return startHour_; }
    const QTimeZone& zone() const { return zone_; }

    // The review day of a moment (unix seconds, UTC).
    qint64 dayOf(qint64 unixSeconds) const;
    // The moment review day `day` begins (its rollover hour on its local date; in a gap of a
    // change to summer time, the first moment after it).
    qint64 startOf(qint64 day) const;
    qint64 endOf(qint64 day) const { return startOf(day + 1); }

    // The review day that begins on a local date, and back.
    static qint64 dayOfDate(const QDate& date) { return QDate(1970, 1, 1).daysTo(date); }
    static QDate dateOfDay(qint64 day) { return QDate(1970, 1, 1).addDays(day); }

    // Same rule: same hour and same zone.
    bool operator==(const ReviewDay& o) const {
        return startHour_ == o.startHour_ && zone_ == o.zone_;
    }
    bool operator!=(const ReviewDay& o) const { return !(*this == o); }

private:
    int offsetAt(qint64 unixSeconds) const;

    int startHour_;
    QTimeZone zone_;
    // The zone's offset from UTC over [cacheFrom_, cacheTo_): between two transitions.
    mutable qint64 cacheFrom_ = 1;
    mutable qint64 cacheTo_ = 0;
    mutable int cacheOffset_ = 0;
};

}  // namespace velaro
