// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FitCommand.h"

#include "DueReview.h"
#include "ParameterFit.h"
#include "ParameterFitRunner.h"
#include "ProgramFolder.h"
#include "ReviewLog.h"
#include "SettingsFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>
#include <QTimeZone>

namespace velaro {

namespace {

// Fits the memory model once on the review log, records the result and prints how it compares with
// the parameters in use. The log has to be open before the learner's scheduler is taken from it;
// that scheduler then supplies both the days for the training histories and the current parameters
// handed to the fit. Figures are printed only after the record is written, so a failed write ends
// with code 1 and no figures.
QString figures(const FitMetrics& m) {
    return QStringLiteral("对数损失 %1，RMSE(bins) %2")
        .arg(m.logLoss, 0, 'f', 4)
        .arg(m.rmseBins, 0, 'f', 4);
}

}  // namespace

int runFitCommand(const ProgramFolder& folder, QTextStream& out, QTextStream& err) {
    const QString logPath = folder.writablePath(ReviewLog::relativePath());
    // Tested before the log is opened, so that a learner without reviews gets a plain message and
    // code 0, not a read error.
    if (!QFileInfo::exists(logPath)) {
        out << QStringLiteral("还没有复习记录，暂时无法拟合记忆模型。\n");
        out.flush();
        return 0;
    }
    ReviewLog log(logPath);
    if (!log.open()) {
        err << QStringLiteral("无法读取复习记录 %1：%2\n").arg(logPath, log.lastError());
        err.flush();
        return 1;
    }
    const SettingsFile settings(folder.configPath());
    ParameterFits fits(log);
    QString problem;
    const ReviewScheduler scheduler =
        learnerScheduler(reviewScheduler(settings, QTimeZone::systemTimeZone()), log, &problem);
    // A problem is only reported; the run goes on with the scheduler that was returned.
    if (!problem.isEmpty()) err << problem << '\n';

    const FitReport report = runParameterFit(readTrainingHistories(log, fitDays(scheduler)),
                                             scheduler.model().parameters());
    // Recorded whether or not the fit was adopted, and also when no reviews were held out.
    if (!fits.record(report, QDateTime::currentSecsSinceEpoch())) {
        err << QStringLiteral("无法把拟合结果写入复习记录：%1\n").arg(fits.lastError());
        err.flush();
        return 1;
    }
    out << QStringLiteral("复习次数：%1\n").arg(report.reviews);
    out << QStringLiteral("用于检验的复习（最近 20%，隔天的复习）：%1\n").arg(report.heldOut);
    // Without held-out reviews there is nothing to compare the two parameter sets on, so the
    // output stops after the counts.
    if (report.heldOut == 0) {
        out << QStringLiteral("复习记录还太少，无法检验；当前参数保持不变。\n");
        out.flush();
        return 0;
    }
    out << QStringLiteral("当前参数：%1\n").arg(figures(report.current));
    out << QStringLiteral("拟合参数：%1\n").arg(figures(report.fitted));
    if (report.outcome == FsrsOptimizer::Outcome::Defaults)
        out << QStringLiteral("隔天的复习少于 %1 次，拟合结果就是默认参数。\n")
                   .arg(FsrsOptimizer::kMinItems);
    else if (report.outcome == FsrsOptimizer::Outcome::InitialOnly)
        out << QStringLiteral("隔天的复习少于 %1 次，只拟合了四个初始稳定性。\n")
                   .arg(FsrsOptimizer::kMinItemsForTraining);
    out << (report.adopted
                ? QStringLiteral("结果：已采用拟合参数。\n")
                : QStringLiteral("结果：未采用（拟合参数在最近的复习上预测得不比当前参数准）。\n"));
    out.flush();
    return 0;
}

}  // namespace velaro
