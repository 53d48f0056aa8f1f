// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ParameterFit.h"

#include "DatabaseError.h"
#include "ReviewCards.h"
#include "ReviewLog.h"
#include "SqlConnection.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace velaro {

namespace {

// Review histories are turned into a candidate set of model parameters, which is judged on the
// latest reviews and stored as a row of a table in the log's database. Data runs from the log
// through the per-word histories to runParameterFit, whose report ParameterFits::record writes as
// a new row. Rows are appended and not changed here, so the parameters in use are found by walking
// back to the newest adopted row. A return to the defaults is such a row too, marked as a reset.
// Methods that touch the table first make sure it exists, and leave the reason for a failure in
// lastError_.
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS parameter_fits(id INTEGER PRIMARY KEY, fitted_at INTEGER, "
    "review_count INTEGER, parameters TEXT, current_log_loss REAL, current_rmse_bins REAL, "
    "fitted_log_loss REAL, fitted_rmse_bins REAL, default_log_loss REAL, default_rmse_bins REAL, "
    "held_out INTEGER, calibration TEXT, adopted INTEGER, reset INTEGER)";

// Calibration bins as text: "predicted:actual:count" separated by semicolons.
QString binsToText(const std::vector<CalibrationBin>& bins) {
    QStringList parts;
    for (const CalibrationBin& b : bins)
        parts << QStringLiteral("%1:%2:%3")
                     .arg(b.predicted, 0, 'g', 6)
                     .arg(b.actual, 0, 'g', 6)
                     .arg(b.count);
    return parts.join(QLatin1Char(';'));
}

// One malformed bin discards the whole list, so a chart is never drawn from part of a calibration.
// Empty text gives no bins, the same result as damaged text.
std::vector<CalibrationBin> binsFromText(const QString& text) {
    std::vector<CalibrationBin> out;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = part.split(QLatin1Char(':'));
        if (f.size() != 3) return {};
        bool a = false, b = false, c = false;
        const CalibrationBin bin{f[0].toDouble(&a), f[1].toDouble(&b), f[2].toInt(&c)};
        // The ranges are written as negated conditions so that NaN, which fails every comparison,
        // is rejected as well.
        if (!a || !b || !c || bin.count < 0 || !(bin.predicted >= 0 && bin.predicted <= 1) ||
            !(bin.actual >= 0 && bin.actual <= 1))
            return {};
        out.push_back(bin);
    }
    return out;
}

}  // namespace

std::vector<TrainingHistory> trainingHistories(const std::vector<ReviewRecord>& records,
                                               const DayOf& dayOf) {
    std::vector<TrainingHistory> out;
    // Maps each word to the position of its history in the result. A position stays valid when the
    // vector grows, where a pointer or reference would not.
    QHash<WordKey, int> index;
    for (const ReviewRecord& r : records) {
        const WordKey key{r.lesson, r.word};
        auto it = index.find(key);
        if (it == index.end()) {
            // The size is taken before the new history is added, so it is that history's index.
            // Records of words A, B, A give two histories: A with its first and third records,
            // then B with the second.
            it = index.insert(key, int(out.size()));
            out.emplace_back();
        }
        out[*it].push_back({dayOf(r.reviewedAt), r.grade, r.reviewedAt});
    }
    return out;
}

FitReport runParameterFit(const std::vector<ReviewRecord>& records, const DayOf& dayOf,
                          const FsrsModel::Parameters& current, const std::atomic<bool>* cancel) {
    return runParameterFit(trainingHistories(records, dayOf), current, cancel);
}

std::vector<TrainingHistory> readTrainingHistories(ReviewLog& log, const DayOf& dayOf) {
    std::vector<TrainingHistory> out;
    if (!log.open()) return out;
    QHash<WordKey, int> index;
    try {
        // Row order is the order of writing, which the histories must keep even when the clock was
        // set back and reviewed_at runs backwards.
        SqlStatement q = log.connection()->prepare(
            QStringLiteral("SELECT lesson, word, reviewed_at, grade FROM revlog ORDER BY rowid"));
        while (q.step()) {
            const int grade = q.column(3).toInt();
            if (grade < 1 || grade > 4) continue;  // not a grade this program writes
            const WordKey key{q.column(0).toInt(), q.column(1).toString()};
            auto it = index.find(key);
            if (it == index.end()) {
                it = index.insert(key, int(out.size()));
                out.emplace_back();
            }
            const qint64 at = q.column(2).toLongLong();
            out[*it].push_back({dayOf(at), Grade(grade), at});
        }
    } catch (const DatabaseError&) {
        // Histories read before the error are thrown away, so a fit cannot run on a log that was
        // only partly read.
        return {};
    }
    return out;
}

FitReport runParameterFit(const std::vector<TrainingHistory>& histories,
                          const FsrsModel::Parameters& current, const std::atomic<bool>* cancel) {
    FitReport report;
    // Set first, so that an empty log or a cancelled fit reports the parameters already in use,
    // with adopted still false.
    report.parameters = current;
    std::vector<qint64> times;
    for (const TrainingHistory& h : histories)
        for (const TrainingReview& r : h) times.push_back(r.at);
    report.reviews = int(times.size());
    if (times.empty()) return report;
    // The latest fifth of the reviews by time is the test; the fit never sees it.
    std::sort(times.begin(), times.end());
    // The index stays inside the vector for any non-empty log: 10 reviews give index 8, the ninth
    // oldest time, and a single review gives index 0. The cut is one moment shared by all words,
    // not a fifth of each word's own history.
    const qint64 cut = times[times.size() * 8 / 10];
    times = {};
    const TrainingSet all = TrainingSet::fromHistories(histories);
    TrainingSet train;
    const TrainingSet test = all.splitAt(cut, &train);
    report.heldOut = test.size();

    const FsrsOptimizer::Result fit = FsrsOptimizer().fit(train, cancel);
    report.outcome = fit.outcome;
    // Leaves before any evaluation, so a cancelled report has its review and held-out counts but
    // no metrics or calibration.
    if (fit.outcome == FsrsOptimizer::Outcome::Cancelled) return report;
    report.parameters = fit.parameters;
    report.defaults = FsrsOptimizer::evaluate(FsrsModel::kDefaultParameters, test);
    report.current = FsrsOptimizer::evaluate(current, test);
    report.fitted = FsrsOptimizer::evaluate(fit.parameters, test);
    // Without held-out items there is nothing to compare, so the current parameters stay. The
    // comparison is strict: equal losses do not replace them, and neither does a NaN loss. Only
    // log loss decides; the binned error is reported but has no vote.
    report.adopted = test.size() > 0 && fit.parameters != current &&
                     report.fitted.logLoss < report.current.logLoss;
    report.calibration =
        FsrsOptimizer::calibration(report.adopted ? fit.parameters : current, test);
    return report;
}

// ---- text of the parameters ----

QString parametersToText(const FsrsModel::Parameters& w) {
    QStringList parts;
    // Seventeen significant digits bring every double back exactly, so stored parameters still
    // compare equal to the ones that were fitted. QString::number writes a decimal point in any
    // locale, which keeps the comma free as separator.
    for (double x : w) parts << QString::number(x, 'g', 17);
    return parts.join(QLatin1Char(','));
}

std::optional<FsrsModel::Parameters> parametersFromText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    // Empty parts are kept by the split, so a trailing comma makes 22 parts and is refused, and
    // empty text makes one.
    if (parts.size() != 21) return std::nullopt;
    FsrsModel::Parameters w;
    for (int i = 0; i < 21; ++i) {
        bool ok = false;
        w[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(w[i])) return std::nullopt;
    }
    return w;
}

// ---- the table ----

bool ParameterFits::ensureTable() {
    if (!log_.open()) {
        lastError_ = log_.lastError();
        return false;
    }
    try {
        log_.connection()->exec(QString::fromLatin1(kCreateTable));
        return true;
    } catch (const DatabaseError& e) {
        lastError_ = e.message();
        return false;
    }
}

std::vector<FitRecord> ParameterFits::all() {
    std::vector<FitRecord> out;
    if (!ensureTable()) return out;
    try {
        // The column numbers below follow this list, not the order in the table's definition; a
        // column added in the middle would shift all later ones.
        SqlStatement q = log_.connection()->prepare(QStringLiteral(
            "SELECT id, fitted_at, review_count, parameters, current_log_loss, current_rmse_bins, "
            "fitted_log_loss, fitted_rmse_bins, held_out, adopted, reset, default_log_loss, "
            "default_rmse_bins, calibration FROM parameter_fits ORDER BY id"));
        while (q.step()) {
            FitRecord r;
            r.id = q.column(0).toLongLong();
            r.at = q.column(1).toLongLong();
            r.reviews = q.column(2).toInt();
            const std::optional<FsrsModel::Parameters> w =
                parametersFromText(q.column(3).toString());
            // A damaged row keeps its place with no usable parameters (NaN marks them).
            if (w)
                r.parameters = *w;
            else
                r.parameters.fill(std::nan(""));
            // The held-out count is stored once per row, as all three sets of metrics were
            // measured on the same test, so column 8 serves each of them.
            r.current = {q.column(4).toDouble(), q.column(5).toDouble(), q.column(8).toInt()};
            r.fitted = {q.column(6).toDouble(), q.column(7).toDouble(), q.column(8).toInt()};
            r.adopted = q.column(9).toInt() != 0;
            r.reset = q.column(10).toInt() != 0;
            r.defaults = {q.column(11).toDouble(), q.column(12).toDouble(), q.column(8).toInt()};
            r.calibration = binsFromText(q.column(13).toString());
            out.push_back(r);
        }
    } catch (const DatabaseError& e) {
        // Rows read before the error are still returned, so a caller that needs to tell a short
        // list from a full one has to look at lastError.
        lastError_ = e.message();
    }
    return out;
}

std::optional<FitRecord> ParameterFits::latestFit() {
    const std::vector<FitRecord> rows = all();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (!it->reset) return *it;
    return std::nullopt;
}

CurrentParameters ParameterFits::current() {
    CurrentParameters out;
    const std::vector<FitRecord> rows = all();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // A fit that was not adopted changes nothing. With an adopted row 1 and rejected rows 2
        // and 3, row 1 is still in use.
        if (!it->adopted) continue;
        // The search ends at a bad row instead of falling back to an older adopted one; the
        // defaults already in the result stand, together with the message.
        if (!FsrsOptimizer::withinBounds(it->parameters)) {
            out.problem = QStringLiteral(
                "复习记录中保存的记忆模型参数已损坏或超出合理范围，程序已改用默认参数安排复习。"
                "下次复习记录足够多时会重新为您拟合参数。");
            return out;
        }
        // The result still holds the defaults and no fit, which is what a reset means; older
        // adopted fits must not be reached.
        if (it->reset) return out;
        out.parameters = it->parameters;
        out.adoptedFit = *it;
        return out;
    }
    return out;
}

// The record's id is not written: SQLite assigns the integer primary key, and reading by id then
// gives the order of appending. The held-out count comes from the fitted metrics alone.
bool ParameterFits::append(const FitRecord& r) {
    if (!ensureTable()) return false;
    try {
        SqlStatement insert = log_.connection()->prepare(QStringLiteral(
            "INSERT INTO parameter_fits(fitted_at, review_count, parameters, current_log_loss, "
            "current_rmse_bins, fitted_log_loss, fitted_rmse_bins, held_out, adopted, reset, "
            "default_log_loss, default_rmse_bins, calibration) "
            "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13)"));
        insert.bind(1, r.at);
        insert.bind(2, r.reviews);
        insert.bind(3, parametersToText(r.parameters));
        insert.bind(4, r.current.logLoss);
        insert.bind(5, r.current.rmseBins);
        insert.bind(6, r.fitted.logLoss);
        insert.bind(7, r.fitted.rmseBins);
        insert.bind(8, r.fitted.items);
        insert.bind(9, r.adopted ? 1 : 0);
        insert.bind(10, r.reset ? 1 : 0);
        insert.bind(11, r.defaults.logLoss);
        insert.bind(12, r.defaults.rmseBins);
        insert.bind(13, binsToText(r.calibration));
        insert.step();
        return true;
    } catch (const DatabaseError& e) {
        lastError_ = e.message();
        return false;
    }
}

bool ParameterFits::record(const FitReport& report, qint64 at) {
    FitRecord r;
    r.at = at;
    r.reviews = report.reviews;
    r.parameters = report.parameters;
    r.defaults = report.defaults;
    r.current = report.current;
    r.fitted = report.fitted;
    // The report's own count replaces the one in each set of metrics, so the record matches what
    // all() gives back from the single held_out column.
    r.defaults.items = r.current.items = r.fitted.items = report.heldOut;
    r.calibration = report.calibration;
    r.adopted = report.adopted;
    return append(r);
}

// The parameters of a fresh FitRecord are the defaults, so they are stored without being set here.
// The row has to be marked adopted, or current() would pass over it to an earlier fit.
bool ParameterFits::resetToDefaults(qint64 at, int reviews) {
    FitRecord r;
    r.at = at;
    r.reviews = reviews;
    r.adopted = true;
    r.reset = true;
    return append(r);
}

bool ParameterFits::isFitDue(int reviews, const std::optional<FitRecord>& last, qint64 now,
                             const DayOf& dayOf) {
    if (!last) return reviews >= kFirstFitReviews;
    if (dayOf(now) <= dayOf(last->at)) return false;
    // Whichever growth comes first is enough. After a fit on 1000 reviews the next is due at 1500;
    // after one on 10000 it is due at 14000, before the half is reached. The 64-bit products keep
    // large counts from overflowing.
    return reviews >= last->reviews + kGrowthReviews ||
           2 * qint64(reviews) >= 3 * qint64(last->reviews);
}

}  // namespace velaro
