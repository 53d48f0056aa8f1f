// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReviewCards.h"

#include "ReviewLog.h"

#include <algorithm>
#include <cmath>

namespace velaro {

// Grades become card changes in the scheduler, while ReviewCards keeps the cards by word and a
// tally for each review day. A review enters through apply, which counts it against the card as it
// stood and then hands the card to the scheduler for its new memory, state and due day. Results
// therefore depend on the order of reviews, and replay rebuilds everything from them. The desired
// retention is clamped to 0.70 to 0.97 before any interval is computed. The due queries only read
// what apply left.
ReviewScheduler::ReviewScheduler(double desiredRetention, const FsrsModel& model,
                                 const ReviewDay& day)
    : retention_(std::clamp(desiredRetention, kMinRetention, kMaxRetention)),
      model_(model),
      day_(day) {}

// Day 100 to day 103 gives 3, and 103 to 100 gives 0. The cap keeps a wildly wrong date from
// overflowing the int.
int ReviewScheduler::elapsedDays(qint64 fromDay, qint64 toDay) {
    if (toDay <= fromDay) return 0;
    return int(std::min<qint64>(toDay - fromDay, 1000000));
}

void ReviewScheduler::review(Card& card, Grade grade, qint64 at) const {
    review(card, grade, at, day_.dayOf(at));
}

void ReviewScheduler::review(Card& card, Grade grade, qint64 at, qint64 day) const {
    // A word's very first review does not set reviewedDueOn, so new words do not count as due
    // reviews done.
    if (card.state == CardState::New) {
        card.memory = model_.first(grade);
        card.state = grade == Grade::Again ? CardState::Learning : CardState::Review;
        card.lastReview = at;
        card.lastDay = day;
    } else {
        // The first grade of a day given to a word that was due on it counts as one of the
        // day's reviews, once, however often the word comes back that day.
        if (day > card.lastDay && card.dueDay <= day) card.reviewedDueOn = day;
        const int days = elapsedDays(card.lastDay, day);
        card.memory = model_.next(card.memory, days, grade);
        if (grade == Grade::Again) {
            // Only a card in Review can lapse. Failing again while Learning or Relearning keeps
            // the state and the lapse count, so one forgotten word counts once until it is
            // recalled.
            if (card.state == CardState::Review) {
                ++card.lapses;
                card.state = CardState::Relearning;
            }
        } else {
            card.state = CardState::Review;
        }
        // A review stamped before the previous one (the clock was set back) keeps the later time
        // as the card's last review, so that the card's own time never runs backwards.
        card.lastReview = std::max(card.lastReview, at);
        card.lastDay = std::max(card.lastDay, day);
    }
    ++card.reps;
    card.scheduledDays = model_.intervalDays(card.memory.stability, retention_);
    // Counted from the card's last day, not from the day of this review, so a clock set back does
    // not pull the due day earlier.
    card.dueDay = card.lastDay + card.scheduledDays;
}

double ReviewScheduler::retrievability(const Card& card, qint64 at) const {
    if (card.state == CardState::New) return 0;
    return model_.retrievability(elapsedDays(card.lastDay, day_.dayOf(at)), card.memory.stability);
}

ReviewCards::ReviewCards(const ReviewScheduler& scheduler) : scheduler_(scheduler) {}

void ReviewCards::apply(const WordKey& key, qint64 at, Grade grade) {
    // A row of -1 means unknown and leaves the card's logRow as it was.
    apply(key, at, grade, -1);
}

void ReviewCards::apply(const WordKey& key, qint64 at, Grade grade, qint64 logRow) {
    const qint64 day = scheduler_.day().dayOf(at);
    Card& card = cards_[key];
    if (logRow >= 0) card.logRow = logRow;
    DayTally& tally = days_[day];
    ++tally.reviews;
    // A test of memory: the word was last seen on an earlier day.
    if (card.state != CardState::New && day > card.lastDay) {
        ++tally.tests;
        if (grade != Grade::Again) ++tally.recalled;
    }
    scheduler_.review(card, grade, at, day);
}

void ReviewCards::apply(const ReviewRecord& r) {
    apply(WordKey{r.lesson, r.word}, r.reviewedAt, r.grade);
}

void ReviewCards::apply(const ReviewRecord& r, qint64 logRow) {
    apply(WordKey{r.lesson, r.word}, r.reviewedAt, r.grade, logRow);
}

void ReviewCards::replay(const std::vector<ReviewRecord>& records) {
    clear();
    // A guess of eight reviews a word that only saves rehashing: 800 records reserve room for 116
    // cards.
    cards_.reserve(qsizetype(records.size() / 8 + 16));
    for (const ReviewRecord& r : records) apply(r);
}

const Card* ReviewCards::find(const WordKey& key) const {
    const auto it = cards_.constFind(key);
    return it == cards_.cend() ? nullptr : &it.value();
}

std::vector<DueWord> ReviewCards::dueWordsOn(qint64 day, int limit,
                                             const CourseFilter& inCourse) const {
    std::vector<DueWord> due;
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) {
        if (it.value().dueDay > day) continue;
        if (inCourse && !inCourse(it.key())) continue;
        due.push_back({it.key(), it.value().dueDay});
    }
    // Lesson and word settle ties, so the result does not depend on the hash's iteration order.
    const auto before = [](const DueWord& a, const DueWord& b) {
        if (a.dueDay != b.dueDay) return a.dueDay < b.dueDay;
        if (a.key.lesson != b.key.lesson) return a.key.lesson < b.key.lesson;
        return a.key.word < b.key.word;
    };
    // With a limit below the number due, only the first entries are put in order before the rest
    // is cut off.
    if (limit >= 0 && size_t(limit) < due.size()) {
        std::partial_sort(due.begin(), due.begin() + limit, due.end(), before);
        due.resize(size_t(limit));
    } else {
        std::sort(due.begin(), due.end(), before);
    }
    return due;
}

// Uses the same conditions as dueWordsOn and must change with it, so that the count equals the
// length of that list.
int ReviewCards::dueCountOn(qint64 day, int limit, const CourseFilter& inCourse) const {
    int n = 0;
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) {
        if (it.value().dueDay > day) continue;
        if (inCourse && !inCourse(it.key())) continue;
        ++n;
    }
    return limit >= 0 ? std::min(n, limit) : n;
}

// A card remembers only its latest such day. A word reviewed while due on day 100 and again on day
// 107 no longer counts for day 100, so totals for past days can shrink.
int ReviewCards::reviewedDueOn(qint64 day, const CourseFilter& inCourse) const {
    int n = 0;
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) {
        if (it.value().reviewedDueOn != day) continue;
        if (inCourse && !inCourse(it.key())) continue;
        ++n;
    }
    return n;
}

}  // namespace velaro
