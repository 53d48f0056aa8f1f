// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of one round of the listening training, without widgets: which items a round asks
// (a word of a minimal pair in one voice), the fixed test set of a contrast and its separation
// from training, the answer of each item, the step to the next one on the clock, the score, the
// missed items and the grade a round earns. The page shows the round and forwards the learner's
// answers. GUI thread.
#pragma once

#include "Fsrs.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace velaro {

class Clock;
class Timer;

// One question: the word `side` (0 or 1) of pair `pair` (1-based within its contrast) said in
// voice `voice` (0-based).
struct PairItem {
    int pair = 1;
    int side = 0;
    int voice = 0;
    bool operator==(const PairItem& o) const {
        return pair == o.pair && side == o.side && voice == o.voice;
    }
};

class PairRound : public QObject {
    Q_OBJECT
public:
    enum class Kind { Training, Test };

    static constexpr int kItems = 20;
    // After a right answer in training the next item comes by itself; after a wrong one the
    // learner moves on when he has heard both words. A test gives no feedback and moves on at
    // once.
    static constexpr int kRightPauseMs = 1200;
    static constexpr int kTestPauseMs = 400;

    // The test set of a contrast: the same 20 items every time (both words of the pair equally
    // often, spread over the pairs and voices), so that results before and after training
    // compare.
    static QList<PairItem> testSet(int contrast, int pairs, int voices);
    // A training round: 20 items drawn with `draw` (a number 0..bound-1) from every pair, word
    // and voice except the test set's, each at most once, and no pair twice in a row.
    static QList<PairItem> trainingSet(int contrast, int pairs, int voices,
                                       const std::function<int(int bound)>& draw);
    // The grade of a round's accuracy in the memory model: above 90 % Good, below 70 % Again,
    // between them Hard.
    static Grade gradeFor(int right, int total);

    PairRound(Clock& clock, QObject* parent = nullptr);
    ~PairRound() override;

    // Starts a round on the given items (answers: already answered ones of a resumed round, -1
    // for unanswered; the round resumes at the first unanswered item).
    void start(Kind kind, const QList<PairItem>& items, const QList<int>& answers = {});
    Kind kind() const { return kind_; }
    bool isRunning() const { return running_; }
    bool isFinished() const { return !items_.isEmpty() && position_ >= items_.size(); }

    const QList<PairItem>& items() const { return items_; }
    const QList<int>& answers() const { return answers_; }
    int position() const { return position_; }  // index of the current item
    std::optional<PairItem> current() const;
    // An answer is awaited for the current item.
    bool isAwaitingAnswer() const { return running_ && !isFinished() && answers_[position_] < 0; }

    // The learner chose word `side` of the current pair. Ignored unless an answer is awaited.
    // True when it is right.
    bool answer(int side);
    // Moves on to the next item (after a wrong answer in training; the clock does it otherwise).
    void next();
    // Ends the round where it stands, without finishing it (nothing is graded).
    void abandon();

    int rightCount() const;
    int answeredCount() const;
    // Indexes of the items answered wrongly, in round order.
    QList<int> missed() const;

    // The state of an unfinished round as text, and back.
    QString saved() const;
    static bool restore(const QString& text, Kind* kind, QList<PairItem>* items,
                        QList<int>* answers);

signals:
    // A new current item (play its sound).
    void itemShown(int index);
    // The current item was answered (show right or wrong, in training).
    void itemJudged(int index, bool right);
    // The last item was answered and the round is over.
    void finished();

private:
    void advance();

    Timer* step_ = nullptr;
    Kind kind_ = Kind::Training;
    QList<PairItem> items_;
    QList<int> answers_;
    int position_ = 0;
    bool running_ = false;
};

}  // namespace velaro
