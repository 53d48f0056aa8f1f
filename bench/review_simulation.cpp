// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A year of a simulated learner whose memory follows FSRS-6 with the default parameters, two ways
// of reviewing the course's words: (a) whole lessons in order, as the review page allows without
// a schedule, and (b) today's review (the words due now, most overdue first, at most 200 a day).
// Prints one table. Deterministic: fixed seed.
//
//   review_simulation [course-folder]   (default: the source tree's content/lessons)
#include "Fsrs.h"
#include "ReviewCards.h"

#include <QTimeZone>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <random>
#include <vector>

using namespace velaro;

namespace {

// Assumptions of the simulation.
constexpr int kDays = 365;
constexpr int kNewPerDay = 20;
constexpr int kSecondsPerDayBudget = 20 * 60;
constexpr int kSecondsPerNewWord = 20;  // first meeting on the memorising page
constexpr int kSecondsPerReview = 8;    // one recall or dictation answer
constexpr int kDailyLimit = 200;
constexpr double kRetention = 0.90;
constexpr unsigned kSeed = 20261215;

struct Word {
    int lesson = 0;
    bool known = false;  // met on the memorising page
    MemoryState truth;   // the learner's actual memory (the model with the default parameters)
    qint64 last = 0;
};

struct Result {
    int retained = 0;  // words with retrievability >= 0.9 on the last day
    int met = 0;
    long reviewSeconds = 0;
    long newSeconds = 0;
    long reviews = 0;
    long lapses = 0;
};

std::vector<int> lessonSizes(const QString& folder) {
    std::vector<int> sizes;
    for (int n = 1; n <= 20; ++n) {
        QFile f(QStringLiteral("%1/%2/words.tsv").arg(folder).arg(n, 2, 10, QLatin1Char('0')));
        int lines = 0;
        if (f.open(QIODevice::ReadOnly)) {
            QTextStream in(&f);
            in.readLine();  // header
            while (!in.atEnd())
                if (!in.readLine().trimmed().isEmpty()) ++lines;
        }
        sizes.push_back(lines);
    }
    return sizes;
}

Result simulate(const std::vector<int>& sizes, bool scheduled) {
    const FsrsModel model;
    const ReviewScheduler scheduler(kRetention, model, ReviewDay(4, QTimeZone::utc()));
    std::mt19937 rng(kSeed);
    std::uniform_real_distribution<double> u(0, 1);

    std::vector<Word> words;
    for (int lesson = 1; lesson <= 20; ++lesson)
        for (int i = 0; i < sizes[size_t(lesson - 1)]; ++i) words.push_back({lesson});
    // The scheduler's view (today's review) is the same model, replayed from the grades.
    ReviewCards cards(scheduler);

    Result out;
    size_t nextNew = 0;
    size_t cursor = 0;  // (a): where the lesson-by-lesson round stopped
    // Days 1 to 364 are studied; day 365 is measured in the morning, before its review.
    for (int day = 0; day < kDays - 1; ++day) {
        const qint64 now = qint64(day) * kSecondsPerDay + 20 * 3600;
        int budget = kSecondsPerDayBudget;
        // Time kept for the day's new words while the course still has some.
        const int reserve = nextNew < words.size() ? kNewPerDay * kSecondsPerNewWord : 0;
        const auto review = [&](size_t i) {
            Word& w = words[i];
            const int elapsed = ReviewScheduler::elapsedDays(w.last / kSecondsPerDay, day);
            const double r = model.retrievability(elapsed, w.truth.stability);
            const Grade g = u(rng) < r ? Grade::Good : Grade::Again;
            if (g == Grade::Again) ++out.lapses;
            w.truth = model.next(w.truth, elapsed, g);
            w.last = now;
            cards.apply(WordKey{w.lesson, QString::number(i)}, now, g);
            budget -= kSecondsPerReview;
            out.reviewSeconds += kSecondsPerReview;
            ++out.reviews;
        };
        if (scheduled) {
            for (const DueWord& d : cards.dueWords(now, kDailyLimit)) {
                if (budget < kSecondsPerReview + reserve) break;
                review(size_t(d.key.word.toInt()));
            }
        } else if (nextNew > 0) {
            // Reviews first, the new words' time kept: lessons in order, from where it stopped.
            while (budget >= kSecondsPerReview + reserve) {
                if (cursor >= nextNew) cursor = 0;
                review(cursor++);
            }
        }
        for (int k = 0; k < kNewPerDay && nextNew < words.size(); ++k, ++nextNew) {
            Word& w = words[nextNew];
            w.known = true;
            w.truth = model.first(Grade::Good);
            w.last = now;
            cards.apply(WordKey{w.lesson, QString::number(nextNew)}, now, Grade::Good);
            out.newSeconds += kSecondsPerNewWord;
        }
    }
    // Measured on the morning of the last day.
    const qint64 lastDay = kDays - 1;
    for (const Word& w : words) {
        if (!w.known) continue;
        ++out.met;
        if (model.retrievability(ReviewScheduler::elapsedDays(w.last / kSecondsPerDay, lastDay),
                                 w.truth.stability) >= 0.9)
            ++out.retained;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QStringLiteral(VELARO_SOURCE_DIR "/content/lessons");
    const std::vector<int> sizes = lessonSizes(folder);
    int total = 0;
    for (int s : sizes) total += s;
    if (total == 0) {
        std::fprintf(stderr, "no words found under %s\n", qPrintable(folder));
        return 1;
    }
    std::printf(
        "course: %d words; %d new words a day, %d min a day, %d s per review, %d s per "
        "new word, retention %.2f, daily limit %d, seed %u\n\n",
        total, kNewPerDay, kSecondsPerDayBudget / 60, kSecondsPerReview, kSecondsPerNewWord,
        kRetention, kDailyLimit, kSeed);
    std::printf(
        "| strategy | words with R >= 0.9 on the morning of day 365 | review minutes | reviews | "
        "forgotten answers |\n|---|---|---|---|---|\n");
    const char* names[2] = {"(a) whole lessons in order", "(b) today's review"};
    for (int s = 0; s < 2; ++s) {
        const Result r = simulate(sizes, s == 1);
        std::printf("| %s | %d of %d | %ld | %ld | %ld |\n", names[s], r.retained, r.met,
                    r.reviewSeconds / 60, r.reviews, r.lapses);
    }
    return 0;
}
