// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The parameter fit side by side with the reference optimizer, on simulated learners (fixed
// seeds). `fit_compare export DIR` writes each learner's training part (the first four fifths
// of his reviews by time) for the reference to fit; `fit_compare report DIR` fits the same part
// with ours, reads the reference's parameters and prints the held-out figures of both; with
// FIT_ORDERS=n it also fits each log with n other orders of the batches and prints the range of
// our figures. Driven by bench/fit_compare.sh.
#include "FsrsOptimizer.h"
#include "SimulatedLearner.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <chrono>
#include <cstdio>

using namespace velaro;

namespace {

struct Case {
    const char* name;
    const char* title;
    SimulatedLearner learner;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    auto add = [&](const char* name, const char* title, FsrsModel::Parameters truth, int words,
                   int perDay, int days, int maxReviews, std::uint64_t seed) {
        SimulatedLearner l;
        l.truth = truth;
        l.words = words;
        l.newPerDay = perDay;
        l.days = days;
        l.maxReviews = maxReviews;
        l.seed = seed;
        out.push_back({name, title, l});
    };
    // A year of study at seven new words a day, as the learners of the issue.
    add("faster", "forgets faster", forgetsFaster(), 2555, 7, 365, -1, 101);
    add("slower", "forgets slower", forgetsSlower(), 2555, 7, 365, -1, 102);
    add("decay", "other decay", otherDecay(), 2555, 7, 365, -1, 103);
    add("defaults", "true = defaults", FsrsModel::kDefaultParameters, 2555, 7, 365, -1, 104);
    add("large", "200,000 reviews, 10,000 words", forgetsFaster(), 10000, 12, 4000, 200000, 105);
    add("bench", "BM_FitParameters' log", forgetsFaster(), 4000, 12, 800, 30000, 106);
    return out;
}

struct Prepared {
    std::vector<TrainingHistory> histories;
    TrainingSet train, test;
    int reviews = 0;
};

Prepared prepare(const SimulatedLearner& learner) {
    Prepared p;
    p.histories = learner.run();
    std::vector<qint64> times;
    for (const auto& h : p.histories)
        for (const auto& r : h) times.push_back(r.at);
    std::sort(times.begin(), times.end());
    p.reviews = int(times.size());
    const TrainingSet all = TrainingSet::fromHistories(p.histories);
    p.test = all.splitAt(times[times.size() * 8 / 10], &p.train);
    return p;
}

int exportCases(const QString& dir) {
    QDir().mkpath(dir);
    for (const Case& c : cases()) {
        const Prepared p = prepare(c.learner);
        // The words' reviews as [rating, days since the previous review], then the items as
        // [first review's index, length] in the order of their last review.
        QJsonArray reviews, items;
        for (size_t i = 0; i < p.train.rating.size(); ++i)
            reviews.append(QJsonArray{int(p.train.rating[i]), int(p.train.elapsed[i])});
        for (const auto& item : p.train.items) items.append(QJsonArray{item.start, item.length});
        QFile f(dir + "/" + c.name + ".items.json");
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(QJsonDocument(QJsonObject{{"reviews", reviews}, {"items", items}})
                    .toJson(QJsonDocument::Compact));
        std::printf("%s: %d reviews, %d training items\n", c.name, p.reviews, p.train.size());
    }
    return 0;
}

QString pair(const FitMetrics& m) {
    return QStringLiteral("%1 / %2").arg(m.logLoss, 0, 'f', 4).arg(m.rmseBins, 0, 'f', 4);
}

int report(const QString& dir) {
    QTextStream out(stdout);
    out << "| learner | reviews | held-out recall | defaults | reference (fsrs-rs) | ours | true "
           "parameters | log loss vs ref | RMSE(bins) vs ref | reference fit | our fit |\n";
    out << "|---|---|---|---|---|---|---|---|---|---|---|\n";
    FsrsOptimizer::Settings settings;
    settings.threads = 2;
    const int orders = qEnvironmentVariableIntValue("FIT_ORDERS");
    QString spreadText;
    QTextStream spread(&spreadText);
    for (const Case& c : cases()) {
        const Prepared p = prepare(c.learner);
        const auto t0 = std::chrono::steady_clock::now();
        const FsrsOptimizer::Result ours = FsrsOptimizer(settings).fit(p.train);
        const double ourSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        FsrsModel::Parameters reference{};
        double refSeconds = -1;
        bool haveReference = false;
        QFile f(dir + "/" + c.name + ".reference.json");
        if (f.open(QIODevice::ReadOnly)) {
            const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
            const QJsonArray w = o.value("parameters").toArray();
            if (w.size() == 21) {
                for (int i = 0; i < 21; ++i) reference[i] = w[i].toDouble();
                refSeconds = o.value("seconds").toDouble();
                haveReference = true;
            }
        }
        double recalled = 0;
        for (const auto& item : p.test.items)
            recalled += p.test.rating[item.start + item.length - 1] > 1;
        const FitMetrics d = FsrsOptimizer::evaluate(FsrsModel::kDefaultParameters, p.test);
        const FitMetrics o = FsrsOptimizer::evaluate(ours.parameters, p.test);
        const FitMetrics t = FsrsOptimizer::evaluate(c.learner.truth, p.test);
        const FitMetrics r =
            haveReference ? FsrsOptimizer::evaluate(reference, p.test) : FitMetrics{};
        auto percent = [](double a, double b) {
            return QStringLiteral("%1%2 %")
                .arg(a >= b ? "+" : "")
                .arg((a / b - 1) * 100, 0, 'f', 2);
        };
        out << "| " << c.title << " | " << p.reviews << " | "
            << QString::number(recalled / std::max(1, p.test.size()), 'f', 3) << " | " << pair(d)
            << " | " << (haveReference ? pair(r) : QStringLiteral("—")) << " | " << pair(o) << " | "
            << pair(t) << " | "
            << (haveReference ? percent(o.logLoss, r.logLoss) : QStringLiteral("—")) << " | "
            << (haveReference ? percent(o.rmseBins, r.rmseBins) : QStringLiteral("—")) << " | "
            << (haveReference ? QStringLiteral("%1 s").arg(refSeconds, 0, 'f', 2)
                              : QStringLiteral("—"))
            << " | " << QStringLiteral("%1 s").arg(ourSeconds, 0, 'f', 2) << " |\n";
        out.flush();
        if (orders > 1) {
            // The same fit with other orders of its batches: how much of a difference to the
            // reference is the luck of the order.
            FitMetrics lo{1e9, 1e9, 0}, hi{0, 0, 0};
            for (int k = 1; k <= orders; ++k) {
                FsrsOptimizer::Settings other = settings;
                other.seed = std::uint64_t(k);
                const FitMetrics m =
                    FsrsOptimizer::evaluate(FsrsOptimizer(other).fit(p.train).parameters, p.test);
                lo = {std::min(lo.logLoss, m.logLoss), std::min(lo.rmseBins, m.rmseBins), 0};
                hi = {std::max(hi.logLoss, m.logLoss), std::max(hi.rmseBins, m.rmseBins), 0};
            }
            spread
                << "| " << c.title << " | " << orders << " | "
                << QStringLiteral("%1–%2").arg(lo.logLoss, 0, 'f', 4).arg(hi.logLoss, 0, 'f', 4)
                << " | "
                << QStringLiteral("%1–%2").arg(lo.rmseBins, 0, 'f', 4).arg(hi.rmseBins, 0, 'f', 4)
                << " |\n";
        }
    }
    if (orders > 1) {
        out << "\nOurs with other batch orders (FIT_ORDERS):\n\n"
            << "| learner | orders | held-out log loss | RMSE(bins) |\n|---|---|---|---|\n"
            << spreadText;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "export")
        return exportCases(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "report")
        return report(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: fit_compare export|report DIR\n");
    return 2;
}
