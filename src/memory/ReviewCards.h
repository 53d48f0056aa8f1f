// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The learner's words as the memory model sees them: one card per word (lesson number and
// Portuguese text), rebuilt at any time by replaying the review log in the order it was written.
// Days are review days (see ReviewDay): a word is due on a day. No storage of its own; the owner
// runs it on one thread at a time.
#pragma once

#include "Fsrs.h"
#include "ReviewDay.h"

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <limits>
#include <vector>

namespace velaro {

struct ReviewRecord;

// A word of the course: its lesson number (1 to 20) and its Portuguese text, unique in a lesson.
struct WordKey {
    int lesson = 0;
    QString word;
    bool operator==(const WordKey& o) const { return lesson == o.lesson && word == o.word; }
};
inline size_t qHash(const WordKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.lesson, k.word);
}

enum class CardState { New, Learning, Review, Relearning };

constexpr qint64 kNoDay = std::numeric_limits<qint64>::min();

struct Card {
    MemoryState memory;
    qint64 lastReview = 0;  // unix seconds, UTC
    qint64 lastDay = 0;     // review day of the last review
    qint64 dueDay = 0;      // review day on which the word is due
    // The review day on which the word last had its first grade of the day while it was due
    // (a review that counts against the day's limit), or kNoDay.
    qint64 reviewedDueOn = kNoDay;
    CardState state = CardState::New;
    int reps = 0;
    int lapses = 0;
    int scheduledDays = 0;
    qint64 logRow = 0;  // the last row of the review log applied to the card (0: none known)
};

constexpr qint64 kSecondsPerDay = 86400;

// Turns grades into card changes: the model's memory update, the interval for the desired
// retention, no random fuzz (the same log always gives the same schedule).
class ReviewScheduler {
public:
    static constexpr double kDefaultRetention = 0.90;
    static constexpr double kMinRetention = 0.70;
    static constexpr double kMaxRetention = 0.97;

    explicit ReviewScheduler(double desiredRetention = kDefaultRetention,
                             const FsrsModel& model = FsrsModel(),
                             const ReviewDay& day = ReviewDay());
    double desiredRetention() const { return retention_; }
    const FsrsModel& model() const { return model_; }
    const ReviewDay& day() const { return day_; }

    // Days from one review day to another; a clock that went backwards counts as the same day.
    static int elapsedDays(qint64 fromDay, qint64 toDay);

    // at: unix seconds (UTC).
    void review(Card& card, Grade grade, qint64 at) const;
    // The same with the review day of `at` already known.
    void review(Card& card, Grade grade, qint64 at, qint64 day) const;
    // Probability that the word is recalled at `at`; 0 for a word never reviewed.
    double retrievability(const Card& card, qint64 at) const;

    // Schedules the same cards (same model, retention and day rule).
    bool sameRule(const ReviewScheduler& o) const {
        return retention_ == o.retention_ && model_.parameters() == o.model_.parameters() &&
               day_ == o.day_;
    }

private:
    double retention_;
    FsrsModel model_;
    ReviewDay day_;
};

// What one review day holds for the statistics: its reviews, and among them the tests of memory
// (a grade of a word last seen on an earlier day) and how many of those were recalled.
struct DayTally {
    int reviews = 0;
    int tests = 0;
    int recalled = 0;
    bool operator==(const DayTally& o) const {
        return reviews == o.reviews && tests == o.tests && recalled == o.recalled;
    }
};

// One word due for review.
struct DueWord {
    WordKey key;
    qint64 dueDay = 0;
};

class ReviewCards {
public:
    explicit ReviewCards(const ReviewScheduler& scheduler = ReviewScheduler());

    const ReviewScheduler& scheduler() const { return scheduler_; }
    void setScheduler(const ReviewScheduler& scheduler) { scheduler_ = scheduler; }

    void clear() {
        cards_.clear();
        days_.clear();
    }
    // Applies one review on top of the cards (the log's order is the order of application).
    void apply(const ReviewRecord& record);
    void apply(const WordKey& key, qint64 at, Grade grade);
    // The same for the review in row `logRow` of the log.
    void apply(const ReviewRecord& record, qint64 logRow);
    void apply(const WordKey& key, qint64 at, Grade grade, qint64 logRow);
    void replay(const std::vector<ReviewRecord>& records);

    const Card* find(const WordKey& key) const;
    int size() const { return int(cards_.size()); }
    const QHash<WordKey, Card>& cards() const { return cards_; }
    // The reviews of each review day (by day number), as the replay counted them.
    const QHash<qint64, DayTally>& days() const { return days_; }

    void reserve(qint64 cards, qint64 days) {
        cards_.reserve(qsizetype(cards));
        days_.reserve(qsizetype(days));
    }
    // Puts back a card or a day as a stored copy of the cards had them.
    void restore(const WordKey& key, const Card& card) { cards_.insert(key, card); }
    void restoreDay(qint64 day, const DayTally& tally) { days_.insert(day, tally); }

    using CourseFilter = std::function<bool(const WordKey&)>;

    // Words due on review day `day` (due on it or before), most overdue first (then by lesson
    // and word, so that the order is stable), at most `limit` (negative: no limit). A word for
    // which `inCourse` returns false (a new edition of the course removed it) is left out.
    std::vector<DueWord> dueWordsOn(qint64 day, int limit, const CourseFilter& inCourse = {}) const;
    int dueCountOn(qint64 day, int limit, const CourseFilter& inCourse = {}) const;
    // The same for the review day of a moment (unix seconds).
    std::vector<DueWord> dueWords(qint64 now, int limit, const CourseFilter& inCourse = {}) const {
        return dueWordsOn(scheduler_.day().dayOf(now), limit, inCourse);
    }
    int dueCount(qint64 now, int limit, const CourseFilter& inCourse = {}) const {
        return dueCountOn(scheduler_.day().dayOf(now), limit, inCourse);
    }
    // Words whose first grade on review day `day` found them due: the day's reviews done.
    int reviewedDueOn(qint64 day, const CourseFilter& inCourse = {}) const;

private:
    ReviewScheduler scheduler_;
    QHash<WordKey, Card> cards_;
    QHash<qint64, DayTally> days_;
};

}  // namespace velaro
