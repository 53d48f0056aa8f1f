// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Review days: which day a review falls on for a rollover hour and a time zone, where a day
// begins (changes to and from summer time included), and what the scheduler makes of them: a
// second grade before the rollover is the same day, a word is due on a day, a move to another
// time zone keeps the learner's dates.
#include <QTest>

#include "ReviewCards.h"
#include "ReviewDay.h"
#include "ReviewLog.h"

#include <QDateTime>
#include <QTimeZone>

using namespace velaro;

namespace {

qint64 at(const char* zone, const char* local) {
    const QDateTime t =
        QDateTime::fromString(QString::fromLatin1(local), QStringLiteral("yyyy-MM-dd HH:mm"));
    return QDateTime(t.date(), t.time(), QTimeZone(zone)).toSecsSinceEpoch();
}

qint64 dayOf(const char* date) {
    return ReviewDay::dayOfDate(QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
}

ReviewScheduler schedulerIn(const char* zone, int startHour = 4) {
    return ReviewScheduler(0.9, FsrsModel(), ReviewDay(startHour, QTimeZone(zone)));
}

}  // namespace

class TestReviewDay : public QObject {
    Q_OBJECT
private slots:
    void dayOfAReview_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QByteArray>("local");
        QTest::addColumn<int>("startHour");
        QTest::addColumn<QByteArray>("day");
        QTest::addColumn<QByteArray>("dueWithOneDay");  // the day a one-day interval ends on
        QTest::newRow("03:59 is still yesterday")
            << QByteArray("Asia/Shanghai") << QByteArray("2026-03-09 03:59") << 4
            << QByteArray("2026-03-08") << QByteArray("2026-03-09");
        QTest::newRow("04:01 is today")
            << QByteArray("Asia/Shanghai") << QByteArray("2026-03-09 04:01") << 4
            << QByteArray("2026-03-09") << QByteArray("2026-03-10");
        QTest::newRow("evening: due the next morning")
            << QByteArray("Asia/Shanghai") << QByteArray("2026-03-09 20:00") << 4
            << QByteArray("2026-03-09") << QByteArray("2026-03-10");
        QTest::newRow("rollover at midnight")
            << QByteArray("Asia/Shanghai") << QByteArray("2026-03-09 03:59") << 0
            << QByteArray("2026-03-09") << QByteArray("2026-03-10");
        QTest::newRow("rollover at 23:00, before")
            << QByteArray("Asia/Shanghai") << QByteArray("2026-03-09 22:59") << 23
            << QByteArray("2026-03-08") << QByteArray("2026-03-09");
        QTest::newRow("rollover at 23:00, after")
            << QByteArray("Asia/Shanghai") << QByteArray("2026-03-09 23:00") << 23
            << QByteArray("2026-03-09") << QByteArray("2026-03-10");
        QTest::newRow("west of UTC")
            << QByteArray("America/Sao_Paulo") << QByteArray("2026-03-09 23:30") << 4
            << QByteArray("2026-03-09") << QByteArray("2026-03-10");
        QTest::newRow("Lisbon summer time")
            << QByteArray("Europe/Lisbon") << QByteArray("2026-07-01 04:30") << 4
            << QByteArray("2026-07-01") << QByteArray("2026-07-02");
        QTest::newRow("Lisbon, the night clocks go forward")
            << QByteArray("Europe/Lisbon") << QByteArray("2026-03-29 03:30") << 4
            << QByteArray("2026-03-28") << QByteArray("2026-03-29");
        QTest::newRow("UTC") << QByteArray("UTC") << QByteArray("2026-03-09 04:00") << 4
                             << QByteArray("2026-03-09") << QByteArray("2026-03-10");
    }
    void dayOfAReview() {
        QFETCH(QByteArray, zone);
        QFETCH(QByteArray, local);
        QFETCH(int, startHour);
        QFETCH(QByteArray, day);
        QFETCH(QByteArray, dueWithOneDay);
        const ReviewDay rule(startHour, QTimeZone(zone));
        const qint64 t = at(zone.constData(), local.constData());
        QCOMPARE(rule.dayOf(t), dayOf(day.constData()));
        QVERIFY(rule.startOf(rule.dayOf(t)) <= t);
        QVERIFY(rule.endOf(rule.dayOf(t)) > t);

        // An "again" gets a one-day interval: due on the next review day, from its rollover.
        const ReviewScheduler scheduler(0.9, FsrsModel(), rule);
        Card card;
        scheduler.review(card, Grade::Again, t);
        QCOMPARE(card.scheduledDays, 1);
        QCOMPARE(card.dueDay, dayOf(dueWithOneDay.constData()));
        ReviewCards cards(scheduler);
        cards.apply(WordKey{1, QStringLiteral("casa")}, t, Grade::Again);
        const qint64 dueFrom = rule.startOf(card.dueDay);
        QCOMPARE(cards.dueCount(dueFrom - 1, -1), 0);
        QCOMPARE(cards.dueCount(dueFrom, -1), 1);
    }

    // Where a day begins when the rollover hour is skipped or lived twice.
    void startOfADay_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("startHour");
        QTest::addColumn<QByteArray>("day");
        QTest::addColumn<QByteArray>("startsAtUtc");
        QTest::newRow("plain") << QByteArray("Asia/Shanghai") << 4 << QByteArray("2026-03-09")
                               << QByteArray("2026-03-08T20:00:00");
        // 01:00 does not exist that night in Lisbon: the day begins when the clock shows 02:00.
        QTest::newRow("skipped hour")
            << QByteArray("Europe/Lisbon") << 1 << QByteArray("2026-03-29")
            << QByteArray("2026-03-29T01:00:00");
        // 01:00 comes twice in New York on 2026-11-01: the day begins the first time.
        QTest::newRow("hour lived twice")
            << QByteArray("America/New_York") << 1 << QByteArray("2026-11-01")
            << QByteArray("2026-11-01T05:00:00");
    }
    void startOfADay() {
        QFETCH(QByteArray, zone);
        QFETCH(int, startHour);
        QFETCH(QByteArray, day);
        QFETCH(QByteArray, startsAtUtc);
        const ReviewDay rule(startHour, QTimeZone(zone));
        QDateTime parsed = QDateTime::fromString(QString::fromLatin1(startsAtUtc), Qt::ISODate);
        parsed.setTimeZone(QTimeZone::utc());
        QCOMPARE(rule.startOf(dayOf(day.constData())), parsed.toSecsSinceEpoch());
        QCOMPARE(rule.dayOf(parsed.toSecsSinceEpoch() - 1), dayOf(day.constData()) - 1);
    }

    // A second grade at 03:59 the night after is the same review day (the short-term effect
    // only); at 04:01 it is the next day.
    void aSecondGradeAroundTheRollover_data() {
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<double>("stability");
        QTest::addColumn<int>("dueInDays");  // from the first review's day
        QTest::newRow("03:59: same day") << QByteArray("2026-03-10 03:59") << 2.3065 << 2;
        QTest::newRow("04:01: next day") << QByteArray("2026-03-10 04:01") << 7.3153 << 8;
    }
    void aSecondGradeAroundTheRollover() {
        QFETCH(QByteArray, second);
        QFETCH(double, stability);
        QFETCH(int, dueInDays);
        const ReviewScheduler scheduler = schedulerIn("Asia/Shanghai");
        Card card;
        scheduler.review(card, Grade::Good, at("Asia/Shanghai", "2026-03-09 21:00"));
        scheduler.review(card, Grade::Good, at("Asia/Shanghai", second.constData()));
        QVERIFY(qAbs(card.memory.stability - stability) < 1e-4);
        QCOMPARE(card.dueDay, dayOf("2026-03-09") + dueInDays);
    }

    // The learner moves from China to Portugal: the words keep their dates. A word answered
    // wrong at 20:00 in China is due on the next date, from 04:00 in Lisbon.
    void aMoveToAnotherTimeZone() {
        const std::vector<ReviewRecord> log = {
            {QStringLiteral("casa"), 1, at("Asia/Shanghai", "2026-03-09 20:00"), Grade::Again,
             QStringLiteral("recall")},
        };
        ReviewCards cards(schedulerIn("Europe/Lisbon"));
        cards.replay(log);
        QCOMPARE(cards.find(WordKey{1, QStringLiteral("casa")})->dueDay, dayOf("2026-03-10"));
        QCOMPARE(cards.dueCount(at("Europe/Lisbon", "2026-03-10 03:59"), -1), 0);
        QCOMPARE(cards.dueCount(at("Europe/Lisbon", "2026-03-10 04:00"), -1), 1);
        // A grade given in Lisbon the next evening is a day later.
        cards.apply(WordKey{1, QStringLiteral("casa")}, at("Europe/Lisbon", "2026-03-10 20:00"),
                    Grade::Good);
        QCOMPARE(cards.find(WordKey{1, QStringLiteral("casa")})->lastDay, dayOf("2026-03-10"));
    }

    // The clock set back a week: the review counts on the card's latest day (same day).
    void theClockSetBack() {
        const ReviewScheduler scheduler = schedulerIn("Asia/Shanghai");
        Card card;
        scheduler.review(card, Grade::Good, at("Asia/Shanghai", "2026-03-09 21:00"));
        scheduler.review(card, Grade::Good, at("Asia/Shanghai", "2026-03-02 21:00"));
        QVERIFY(qAbs(card.memory.stability - 2.3065) < 1e-4);
        QCOMPARE(card.lastDay, dayOf("2026-03-09"));
        QCOMPARE(card.dueDay, dayOf("2026-03-11"));
    }
};

QTEST_GUILESS_MAIN(TestReviewDay)
#include "tst_reviewday.moc"
