// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DueCommand.h"

#include "ContentKeys.h"
#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "DueReview.h"
#include "FitCommand.h"
#include "ParameterFitRunner.h"
#include "ProgramFolder.h"
#include "ReviewStore.h"
#include "SettingsFile.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>
#include <QTimeZone>
#include <algorithm>

namespace velaro {

namespace {

// Answers starts from the command line without a window: it recognises the options, checks them
// and prints how many words are due on one review day. isCommandLineRequest() is a coarse test
// that chooses this path; runCommandLine() is strict, so a recognised request can still end with
// code 2. The count is built from the settings, then the course content, then the review log.
// Results go to out and failures to err.
bool isHelp(const QString& a) {
    return a == QLatin1String("--help") || a == QLatin1String("-h");
}

}  // namespace

bool isCommandLineRequest(const QStringList& args) {
    // One match anywhere is enough, even beside unknown arguments. The prefix test also catches
    // --at=2026-12-31 and a lone --at, which then gets the usage message instead of a window.
    for (const QString& a : args)
        if (a == QLatin1String("--due") || a == QLatin1String("--fit") || isHelp(a) ||
            a.startsWith(QLatin1String("--at")))
            return true;
    return false;
}

QString commandLineHelp() {
    return QStringLiteral(
        "用法：velaro [选项]\n"
        "不带选项时启动 Velaro「修订版」。\n"
        "\n"
        "选项：\n"
        "  --due                 输出今天需要复习的单词数（与首页“单词复习”旁的数字相同），\n"
        "                        然后退出，不打开窗口。\n"
        "  --due --at YYYY-MM-DD 输出本地时间指定那一天需要复习的单词数（一天从设置的\n"
        "                        “每天始于”钟点算起，默认凌晨 4 点）。\n"
        "  --fit                 按复习记录重新拟合记忆模型参数，输出当前参数和拟合参数在\n"
        "                        最近 20% 复习上的对数损失和 RMSE(bins)，以及是否采用，\n"
        "                        然后退出，不打开窗口。\n"
        "  -h, --help            显示本帮助并退出。\n");
}

int runCommandLine(const QStringList& args, const ProgramFolder& folder, QTextStream& out,
                   QTextStream& err) {
    // Accepted only as the sole argument. Combined with others, --fit reaches the loop below,
    // which has no case for it.
    if (args.size() == 1 && args[0] == QLatin1String("--fit"))
        return runFitCommand(folder, out, err);
    bool due = false;
    QString at;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Arguments are judged from left to right: --due --help prints the usage with code 0,
        // while an unknown argument before --help ends the run with code 2.
        if (isHelp(a)) {
            out << commandLineHelp();
            out.flush();
            return 0;
        }
        if (a == QLatin1String("--due")) {
            due = true;
        } else if (a == QLatin1String("--at") && i + 1 < args.size()) {
            // Takes the next argument whatever it looks like; the increment keeps the loop from
            // reading it again as an option. A repeated --at replaces the earlier date.
            at = args[++i];
        } else if (a.startsWith(QLatin1String("--at="))) {
            at = a.mid(5);
        } else {
            err << QStringLiteral("无法识别的参数：%1\n\n").arg(a) << commandLineHelp();
            err.flush();
            return 2;
        }
    }
    if (!due) {
        err << QStringLiteral("--at 只能与 --due 一起使用。\n\n") << commandLineHelp();
        err.flush();
        return 2;
    }
    const SettingsFile settings(folder.configPath());
    const ReviewScheduler scheduler = reviewScheduler(settings, QTimeZone::systemTimeZone());
    // The review day asked for: a local date, or today's.
    qint64 day = scheduler.day().dayOf(QDateTime::currentSecsSinceEpoch());
    if (!at.isNull()) {
        const QDate date = QDate::fromString(at, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid()) {
            err << QStringLiteral("日期“%1”无效，请写成 YYYY-MM-DD，例如 2026-12-31。\n").arg(at);
            err.flush();
            return 2;
        }
        // A date names the review day directly. Today's day above needs the scheduler, because it
        // is derived from a moment in time.
        day = ReviewDay::dayOfDate(date);
    }

    const QString logPath = folder.writablePath(ReviewLog::relativePath());
    // Stays 0 when there is no log, and is then printed with exit code 0 like any other count.
    int count = 0;
    try {
        DatabaseCatalog catalog(folder.programDir(), folder.writableDir());
        const ContentKeys keys = ContentKeys::load(folder.dataDir());
        catalog.bindContent(keys);
        const CourseWords course = CourseWords::load(catalog, keys.keyText);
        // No log yet: nothing was ever reviewed, and nothing is created here.
        if (QFileInfo::exists(logPath)) {
            ReviewStore store(logPath, scheduler);
            // Reported here with the log's own error text, because the catch below words its
            // message as a failure to read the course.
            if (!store.log().open()) {
                err << QStringLiteral("无法读取复习记录 %1：%2\n")
                           .arg(logPath, store.log().lastError());
                err.flush();
                return 1;
            }
            // With the parameters fitted for the learner, as the program schedules him.
            store.setInitialScheduler(learnerScheduler(scheduler, store.log()));
            // Both counts below use this one filter, so reviews of words outside the course do not
            // use up the day's limit, and such words are not counted as due.
            const auto inCourse = [&](const WordKey& k) { return course.contains(k); };
            const ReviewCards& cards = store.cards();
            // What is left of that day's limit, as the home page counts it.
            const int left =
                std::max(0, reviewDailyLimit(settings) - cards.reviewedDueOn(day, inCourse));
            // With a limit of 50 and 20 counted reviews, left is 30. With 60 reviews the
            // difference is -10, which the max above turns into 0.
            count = cards.dueCountOn(day, left, inCourse);
        }
    } catch (const DatabaseError& e) {
        err << QStringLiteral("无法读取课程内容：%1\n").arg(e.message());
        err.flush();
        return 1;
    }
    // Only the number and a line break go to out, so a script can read the output as it stands.
    out << count << '\n';
    out.flush();
    return 0;
}

}  // namespace velaro
