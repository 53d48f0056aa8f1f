// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stored copy of the cards on its own: what is written is read back field for field, a part
// written later brings the copy level with the cards, and a copy that does not fit the log or
// the rule is refused without touching the cards it was to fill.
#include <QTemporaryDir>
#include <QTest>

#include "ReviewLog.h"
#include "SqlConnection.h"
#include "StoredCards.h"

#include <QTimeZone>

using namespace velaro;

namespace {

constexpr qint64 kStart = 1765000000;  // 2025-12-06 05:46:40 UTC

ReviewScheduler utc(double retention = 0.9) {
    return ReviewScheduler(retention, FsrsModel(), ReviewDay(4, QTimeZone::utc()));
}

ReviewRecord review(int i) {
    static const Grade grades[] = {Grade::Good, Grade::Again, Grade::Hard, Grade::Easy,
                                   Grade::Good, Grade::Good,  Grade::Again};
    return {QStringLiteral("palavra%1").arg(i % 6), 1 + i % 4, kStart + i * 9 * 3600, grades[i % 7],
            QStringLiteral("recall")};
}

// A log of `count` reviews and the cards its replay gives, each card with its last row.
struct Fixture {
    QTemporaryDir dir;
    ReviewLog log{dir.filePath(QStringLiteral("Review.db"))};
    ReviewCards cards{utc()};
    qint64 lastRow = 0;

    explicit Fixture(int count) {
        for (int i = 0; i < count; ++i) log.append(review(i));
        append(0);
    }
    // Applies the log's rows after the last one applied.
    void append(int more) {
        for (int i = 0; i < more; ++i) log.append(review(1000 + i));
        std::vector<std::pair<qint64, ReviewRecord>> rows;
        log.readAfter(lastRow, rows);
        for (const auto& [row, r] : rows) {
            cards.apply(r, row);
            lastRow = row;
        }
    }
    SqlConnection& conn() { return *log.connection(); }
    void store() {
        StoredCards stored(conn());
        stored.createTables();
        stored.replace(cards, cards.scheduler(), lastRow);
    }
};

QString differences(const ReviewCards& a, const ReviewCards& b) {
    if (a.size() != b.size())
        return QStringLiteral("%1 cards, %2 expected").arg(a.size()).arg(b.size());
    for (auto it = b.cards().cbegin(); it != b.cards().cend(); ++it) {
        const Card* c = a.find(it.key());
        const Card& e = it.value();
        if (!c || c->memory.stability != e.memory.stability ||
            c->memory.difficulty != e.memory.difficulty || c->lastReview != e.lastReview ||
            c->lastDay != e.lastDay || c->dueDay != e.dueDay ||
            c->reviewedDueOn != e.reviewedDueOn || c->state != e.state || c->reps != e.reps ||
            c->lapses != e.lapses || c->scheduledDays != e.scheduledDays || c->logRow != e.logRow)
            return QStringLiteral("card %1:%2 differs").arg(it.key().lesson).arg(it.key().word);
    }
    if (a.days() != b.days()) return QStringLiteral("the day tallies differ");
    return {};
}

}  // namespace

class TestStoredCards : public QObject {
    Q_OBJECT
private slots:
    // Every field of every card and day comes back as it was written, a word never due on a day
    // (kNoDay) and the last row included.
    void whatIsWrittenIsReadBack() {
        Fixture f(60);
        QCOMPARE(f.cards.size(), 12);
        f.store();
        ReviewCards read(utc());
        qint64 lastRow = -1;
        QVERIFY(StoredCards(f.conn()).read(utc(), read, lastRow));
        QCOMPARE(lastRow, f.lastRow);
        QCOMPARE(differences(read, f.cards), QString());
        QCOMPARE(read.scheduler().desiredRetention(), 0.9);
    }

    // Reviews added after the copy was written: writing just their cards and days, with the new
    // last row, makes the copy the same as the cards.
    void aPartWrittenLaterBringsTheCopyLevel() {
        Fixture f(30);
        f.store();
        f.append(3);
        std::vector<WordKey> keys;
        std::vector<qint64> days;
        for (int i = 0; i < 3; ++i) {
            const ReviewRecord r = review(1000 + i);
            keys.push_back(WordKey{r.lesson, r.word});
            days.push_back(f.cards.scheduler().day().dayOf(r.reviewedAt));
        }
        StoredCards stored(f.conn());
        stored.write(f.cards, keys, days);
        stored.setLastRow(f.cards, f.lastRow);
        ReviewCards read(utc());
        qint64 lastRow = 0;
        QVERIFY(stored.read(utc(), read, lastRow));
        QCOMPARE(lastRow, f.lastRow);
        QCOMPARE(differences(read, f.cards), QString());
    }

    // A copy that does not fit is refused, and the cards it was to fill stay as they were.
    void aCopyThatDoesNotFitIsRefused_data() {
        QTest::addColumn<QString>("change");  // SQL run on the log after the copy was written
        QTest::addColumn<double>("retention");
        QTest::newRow("another retention") << QString() << 0.85;
        QTest::newRow("no copy at all")
            << "DROP TABLE card_cache; DROP TABLE day_cache; DROP TABLE cache_state" << 0.9;
        QTest::newRow("no rule") << "DELETE FROM cache_state WHERE key = 'rule'" << 0.9;
        QTest::newRow("a last row that is no number")
            << "UPDATE cache_state SET value = 'x' WHERE key = 'last_row'" << 0.9;
        QTest::newRow("no count of days") << "DELETE FROM cache_state WHERE key = 'days'" << 0.9;
        QTest::newRow("a log shorter than the copy")
            << "DELETE FROM revlog WHERE rowid > 10" << 0.9;
        QTest::newRow("a card missing") << "DELETE FROM card_cache WHERE rowid = 3" << 0.9;
        QTest::newRow("a day missing")
            << "DELETE FROM day_cache WHERE day = (SELECT max(day) FROM day_cache)" << 0.9;
        QTest::newRow("a card too many")
            << "INSERT INTO card_cache SELECT lesson + 10, word, stability, difficulty, "
               "last_review, last_day, due_day, reviewed_due_on, state, reps, lapses, "
               "scheduled_days, last_row FROM card_cache LIMIT 1"
            << 0.9;
        QTest::newRow("a new card") << "UPDATE card_cache SET state = 0 WHERE rowid = 1" << 0.9;
        QTest::newRow("a state past the last")
            << "UPDATE card_cache SET state = 4 WHERE rowid = 1" << 0.9;
        QTest::newRow("a card never reviewed")
            << "UPDATE card_cache SET reps = 0 WHERE rowid = 1" << 0.9;
        QTest::newRow("no stability")
            << "UPDATE card_cache SET stability = 0 WHERE rowid = 1" << 0.9;
        QTest::newRow("a null stability")
            << "UPDATE card_cache SET stability = NULL WHERE rowid = 1" << 0.9;
        QTest::newRow("a card from past the copy's last row")
            << "UPDATE card_cache SET last_row = last_row + 1000 WHERE rowid = 1" << 0.9;
    }
    void aCopyThatDoesNotFitIsRefused() {
        QFETCH(QString, change);
        QFETCH(double, retention);
        Fixture f(40);
        f.store();
        if (!change.isEmpty()) f.conn().exec(change);
        ReviewCards out(utc());
        out.apply(WordKey{7, QStringLiteral("antes")}, kStart, Grade::Good);
        qint64 lastRow = -5;
        QVERIFY(!StoredCards(f.conn()).read(utc(retention), out, lastRow));
        QCOMPARE(out.size(), 1);
        QVERIFY(out.find(WordKey{7, QStringLiteral("antes")}));
        QCOMPARE(lastRow, qint64(-5));
    }

    // The rule names everything the cards depend on: retention, every weight, the day's start
    // hour and its time zone.
    void theRuleNamesWhatTheCardsDependOn() {
        const QString base = StoredCards::ruleText(utc());
        QCOMPARE(base, StoredCards::ruleText(utc()));
        QVERIFY(base != StoredCards::ruleText(utc(0.9000000001)));
        FsrsModel::Parameters w = FsrsModel::kDefaultParameters;
        w[0] *= 1.01;
        QVERIFY(base != StoredCards::ruleText(
                            ReviewScheduler(0.9, FsrsModel(w), ReviewDay(4, QTimeZone::utc()))));
        QVERIFY(base != StoredCards::ruleText(
                            ReviewScheduler(0.9, FsrsModel(), ReviewDay(5, QTimeZone::utc()))));
        QVERIFY(base != StoredCards::ruleText(ReviewScheduler(
                            0.9, FsrsModel(), ReviewDay(4, QTimeZone("Asia/Shanghai")))));
    }
};

QTEST_GUILESS_MAIN(TestStoredCards)
#include "tst_storedcards.moc"
