// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReviewCards.h"

#include "ReviewLog.h"

#include <algorithm>
#include <cmath>

namespace velaro {

// Keeps one card per word and moves it on with each grade. Both apply() overloads and replay() end
// in ReviewScheduler::review(), which updates the memory first and then derives the interval and
// the due time from it. Each step builds on the one before, so the order of the records matters.
// The desired retention is held within 0.70 to 0.97, and the due queries leave the cards
// unchanged.
ReviewScheduler::ReviewScheduler(double desiredRetention, const FsrsModel& model)
    : retention_(std::clamp(desiredRetention, kMinRetention, kMaxRetention)), model_(model) {}

int ReviewScheduler::elapsedDays(qint64 from, qint64 to) {
    if (to <= from) return 0;
    // Counts full spans of 86400 seconds, not calendar days: 23:00 to 08:00 the next morning gives
    // 0, so the model uses its same-day formula. The cap keeps the result within int.
    return int(std::min<qint64>((to - from) / kSecondsPerDay, 1000000));
}

void ReviewScheduler::review(Card& card, Grade grade, qint64 at) const {
    if (card.state == CardState::New) {
        card.memory = model_.first(grade);
        card.state = grade == Grade::Again ? CardState::Learning : CardState::Review;
        card.lastReview = at;
    } else {
        const int days = elapsedDays(card.lastReview, at);
        card.memory = model_.next(card.memory, days, grade);
        if (grade == Grade::Again) {
            // Only a fall from Review counts as a lapse; a further Again while Learning or
            // Relearning adds none.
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
    }
    ++card.reps;
    // Needs the memory updated above. By default, a first Good has stability 2.3065, which gives 2
    // days and a due time 172800 seconds after the review.
    card.scheduledDays = model_.intervalDays(card.memory.stability, retention_);
    card.due = card.lastReview + qint64(card.scheduledDays) * kSecondsPerDay;
}

double ReviewScheduler::retrievability(const Card& card, qint64 at) const {
    if (card.state == CardState::New) return 0;
    return model_.retrievability(elapsedDays(card.lastReview, at), card.memory.stability);
}

ReviewCards::ReviewCards(const ReviewScheduler& scheduler) : scheduler_(scheduler) {}

void ReviewCards::apply(const WordKey& key, qint64 at, Grade grade) {
    // The lookup inserts a New card for an unknown word, so its first grade takes the first()
    // branch.
    scheduler_.review(cards_[key], grade, at);
}

void ReviewCards::apply(const ReviewRecord& r) {
    apply(WordKey{r.lesson, r.word}, r.reviewedAt, r.grade);
}

// Starts from no cards, so a repeated replay does not count reviews twice. It also brings the
// cards in line with a scheduler set later, since setScheduler() leaves them as they are.
void ReviewCards::replay(const std::vector<ReviewRecord>& records) {
    cards_.clear();
    cards_.reserve(qsizetype(records.size() / 8 + 16));
    for (const ReviewRecord& r : records) apply(r);
}

// The pointer refers into the hash: do not keep it across apply(), replay() or clear().
const Card* ReviewCards::find(const WordKey& key) const {
    const auto it = cards_.constFind(key);
    return it == cards_.cend() ? nullptr : &it.value();
}

std::vector<DueWord> ReviewCards::dueWords(
    qint64 now, int limit, const std::function<bool(const WordKey&)>& inCourse) const {
    std::vector<DueWord> due;
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) {
        if (it.value().due > now) continue;
        if (inCourse && !inCourse(it.key())) continue;
        due.push_back({it.key(), it.value().due});
    }
    const auto before = [](const DueWord& a, const DueWord& b) {
        if (a.due != b.due) return a.due < b.due;
        if (a.key.lesson != b.key.lesson) return a.key.lesson < b.key.lesson;
        return a.key.word < b.key.word;
    };
    // Only the first `limit` places need sorting; a limit of 0 gives an empty list.
    if (limit >= 0 && size_t(limit) < due.size()) {
        std::partial_sort(due.begin(), due.begin() + limit, due.end(), before);
        due.resize(size_t(limit));
    } else {
        std::sort(due.begin(), due.end(), before);
    }
    return due;
}

// Uses the same two tests as dueWords(), so a change to one must be made in both.
int ReviewCards::dueCount(qint64 now, int limit,
                          const std::function<bool(const WordKey&)>& inCourse) const {
    int n = 0;
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) {
        if (it.value().due > now) continue;
        if (inCourse && !inCourse(it.key())) continue;
        ++n;
    }
    return limit >= 0 ? std::min(n, limit) : n;
}

}  // namespace velaro
