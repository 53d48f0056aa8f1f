// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PairRound.h"

#include "Clock.h"

#include <QStringList>

#include <algorithm>
#include <random>

namespace velaro {

// Picks the word-pair items for a listening round, runs the round and turns it to and from text.
// The static functions choose the items: testSet gives the set for a contrast, and trainingSet
// draws only from what testSet leaves over. An instance is then started with items and any earlier
// answers, announces an item with itemShown, takes one answer for it, and moves on by timer or by
// next until finished. Items and answers are parallel lists in which -1 means unanswered. saved
// and restore carry both lists, and start finds the place to resume from the answers.
QList<PairItem> PairRound::testSet(int contrast, int pairs, int voices) {
    QList<PairItem> all;
    for (int p = 1; p <= pairs; ++p)
        for (int s = 0; s < 2; ++s)
            for (int v = 0; v < voices; ++v) all << PairItem{p, s, v};
    // Also covers zero or negative counts, before pairs + 1 is used as a list size below.
    if (all.isEmpty()) return {};
    // A fixed generator per contrast: the same set on every machine and in every run.
    std::mt19937 generator(quint32(0x5eed0000u + quint32(contrast)));
    std::shuffle(all.begin(), all.end(), generator);
    // Half the items ask the first word, half the second; a pair comes back only once every
    // pair has been asked.
    QList<PairItem> out;
    // Pairs count from 1, so index 0 is unused.
    QList<int> perPair(pairs + 1, 0);
    // Round r takes only pairs asked exactly r times so far. A pair has two sides in each voice,
    // so 2 * voices rounds are enough to use it up: with 3 voices, 6 items and 6 rounds. The
    // result can be shorter than kItems when there are few pairs.
    for (int round = 0; out.size() < kItems && round < 2 * voices; ++round) {
        for (const PairItem& item : all) {
            if (out.size() >= kItems) break;
            if (perPair[item.pair] != round || out.contains(item)) continue;
            const int firsts = int(std::count_if(out.cbegin(), out.cend(),
                                                 [](const PairItem& i) { return i.side == 0; }));
            const int seconds = int(out.size()) - firsts;
            // Skips an item whose side already fills its half; another item of the same pair may
            // still be taken in this round.
            if ((item.side == 0 ? firsts : seconds) >= kItems / 2) continue;
            out << item;
            ++perPair[item.pair];
        }
    }
    return out;
}

QList<PairItem> PairRound::trainingSet(int contrast, int pairs, int voices,
                                       const std::function<int(int)>& draw) {
    // Must be computed with the same contrast, pairs and voices as the real test, or test items
    // would slip into the training.
    const QList<PairItem> test = testSet(contrast, pairs, voices);
    QList<PairItem> pool;
    for (int p = 1; p <= pairs; ++p)
        for (int s = 0; s < 2; ++s)
            for (int v = 0; v < voices; ++v)
                if (!test.contains(PairItem{p, s, v})) pool << PairItem{p, s, v};
    QList<PairItem> out;
    while (out.size() < kItems && !pool.isEmpty()) {
        // draw gets the pool size and should return an index below it; a result outside the range
        // is clamped to the nearest end.
        int i = std::clamp(draw(int(pool.size())), 0, int(pool.size()) - 1);
        // The same pair twice in a row teaches the voice, not the contrast: take the next item
        // of another pair when there is one.
        if (!out.isEmpty() && pool[i].pair == out.last().pair) {
            for (int k = 1; k < pool.size(); ++k) {
                // Searches onward from the drawn index and wraps round. With pairs 3, 3, 5 in the
                // pool, 3 asked last and index 0 drawn, it passes index 1 and takes index 2. If
                // only the last pair is left, the drawn item stands.
                const int j = (i + k) % int(pool.size());
                if (pool[j].pair != out.last().pair) {
                    i = j;
                    break;
                }
            }
        }
        // Taking the item out of the pool keeps it from coming twice in one round.
        out << pool.takeAt(i);
    }
    return out;
}

Grade PairRound::gradeFor(int right, int total) {
    if (total <= 0) return Grade::Again;
    // Whole numbers: right/total > 0.9 is 10*right > 9*total.
    if (10 * right > 9 * total) return Grade::Good;
    // Both limits belong to Hard: 9 of 10 gives 90 > 90, which is false, and 7 of 10 gives 70 <
    // 70, also false. 10 of 10 is Good, 6 of 10 is Again.
    if (10 * right < 7 * total) return Grade::Again;
    return Grade::Hard;
}

PairRound::PairRound(Clock& clock, QObject* parent) : QObject(parent) {
    step_ = new Timer(clock, this);
    connect(step_, &Timer::timeout, this, [this] {
        // Stopped first, so that one pause moves the round by one item only.
        step_->stop();
        advance();
    });
}

PairRound::~PairRound() = default;

// Begins a new round or resumes a saved one. Leading answered items are skipped: with answers 1,
// 0, -1 the round resumes at index 2. A pause left from an earlier round is stopped so that it
// cannot advance this one.
void PairRound::start(Kind kind, const QList<PairItem>& items, const QList<int>& answers) {
    step_->stop();
    kind_ = kind;
    items_ = items;
    answers_ = answers;
    // Pads missing answers with -1 and cuts surplus ones, so that both lists can share an index
    // everywhere else.
    answers_.resize(items_.size(), -1);
    position_ = 0;
    while (position_ < items_.size() && answers_[position_] >= 0) ++position_;
    // An empty list, or one with all items answered, does not run: neither itemShown nor finished
    // is emitted.
    running_ = !items_.isEmpty() && position_ < items_.size();
    if (running_) emit itemShown(position_);
}

std::optional<PairItem> PairRound::current() const {
    if (position_ < 0 || position_ >= items_.size()) return std::nullopt;
    return items_[position_];
}

// Returns false for a wrong answer and also for one that is not accepted; only the accepted one
// emits itemJudged.
bool PairRound::answer(int side) {
    if (!isAwaitingAnswer() || (side != 0 && side != 1)) return false;
    answers_[position_] = side;
    const bool right = items_[position_].side == side;
    // Emitted after the answer is stored, so that a slot reading rightCount or missed already sees
    // it.
    emit itemJudged(position_, right);
    // A test moves on after its pause whatever the answer. Training does so only after a right
    // one; after a wrong one it waits for next.
    if (kind_ == Kind::Test)
        step_->start(kTestPauseMs);
    else if (right)
        step_->start(kRightPauseMs);
    return right;
}

void PairRound::next() {
    // An unanswered item cannot be skipped.
    if (!running_ || isFinished() || answers_[position_] < 0) return;
    // Cancels a pause still running, which would otherwise advance a second time.
    step_->stop();
    advance();
}

// Items and answers are kept, so saved still describes the round as far as it got.
void PairRound::abandon() {
    step_->stop();
    running_ = false;
}

void PairRound::advance() {
    if (!running_ || isFinished()) return;
    ++position_;
    if (isFinished()) {
        // Cleared before the signal, so that a slot may start a new round at once; the return then
        // leaves that round alone.
        running_ = false;
        emit finished();
        return;
    }
    emit itemShown(position_);
}

int PairRound::rightCount() const {
    int n = 0;
    for (int i = 0; i < items_.size(); ++i)
        if (answers_[i] >= 0 && answers_[i] == items_[i].side) ++n;
    return n;
}

int PairRound::answeredCount() const {
    return int(std::count_if(answers_.cbegin(), answers_.cend(), [](int a) { return a >= 0; }));
}

// Returns indices into the item list, in the order asked. Unanswered items do not count as missed.
QList<int> PairRound::missed() const {
    QList<int> out;
    for (int i = 0; i < items_.size(); ++i)
        if (answers_[i] >= 0 && answers_[i] != items_[i].side) out << i;
    return out;
}

QString PairRound::saved() const {
    // "T|1.0.3:1,2.1.0:-1,..." : kind, then pair.side.voice:answer per item.
    QStringList parts;
    for (int i = 0; i < items_.size(); ++i)
        parts << QStringLiteral("%1.%2.%3:%4")
                     .arg(items_[i].pair)
                     .arg(items_[i].side)
                     .arg(items_[i].voice)
                     .arg(answers_[i]);
    // C marks a test and T training. The position is not written, since start derives it from the
    // answers.
    return (kind_ == Kind::Test ? QStringLiteral("C|") : QStringLiteral("T|")) +
           parts.join(QLatin1Char(','));
}

// Reads the text made by saved and writes to the three outputs only when all of it is valid, so on
// false the caller's values are unchanged.
bool PairRound::restore(const QString& text, Kind* kind, QList<PairItem>* items,
                        QList<int>* answers) {
    const QStringList head = text.split(QLatin1Char('|'));
    if (head.size() != 2 || (head[0] != u"T" && head[0] != u"C")) return false;
    QList<PairItem> outItems;
    QList<int> outAnswers;
    for (const QString& part : head[1].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList f = part.split(QLatin1Char(':'));
        const QStringList n = f.value(0).split(QLatin1Char('.'));
        // Checked before the fields are indexed: "1.0.3:1" must give two parts at the colon and
        // three numbers before it.
        if (f.size() != 2 || n.size() != 3) return false;
        bool ok[4] = {};
        const PairItem item{n[0].toInt(&ok[0]), n[1].toInt(&ok[1]), n[2].toInt(&ok[2])};
        const int a = f[1].toInt(&ok[3]);
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || item.pair < 1 || item.side < 0 ||
            item.side > 1 || item.voice < 0 || a < -1 || a > 1)
            return false;
        outItems << item;
        outAnswers << a;
    }
    // A round saved without items is only a kind and a bar, and is refused here.
    if (outItems.isEmpty() || outItems.size() > kItems) return false;
    *kind = head[0] == u"C" ? Kind::Test : Kind::Training;
    *items = outItems;
    *answers = outAnswers;
    return true;
}

}  // namespace velaro
