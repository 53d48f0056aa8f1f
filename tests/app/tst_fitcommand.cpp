// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// `velaro --fit` run as the real program against a review log written here: the figures it
// prints, the fit it records and adopts, the same log fitted again (nothing better to adopt),
// and a learner with no log yet.
#include "ParameterFit.h"
#include "ReviewLog.h"
#include "SimulatedLearner.h"
#include "SqlConnection.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace velaro;

// Copies the built executable into a temporary directory and runs it there as a child process,
// then checks its console output and what it left in the review log. The slots share that
// directory and rely on their order: one needs the log to be absent, and the next one writes it.
// That slot closes its own log before the child starts, and opens it again afterwards to read the
// recorded fits.
class TestFitCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString exe;

    // An exit code of -1 stands until a run has ended, so a run without a result fails the
    // comparison with 0.
    struct Run {
        int exitCode = -1;
        QString out, err;
    };
    Run run(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With these variables gone the child has no display to connect to, so the command has to
        // work without a desktop.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.start(exe, args);
        // False both when the child cannot start and when 60 seconds pass; the caller then gets an
        // empty Run with exit code -1.
        if (!p.waitForFinished(60000)) return {};
        // The console ends Windows lines with CR LF.
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).replace("\r\n", "\n"),
                QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        exe = dir.filePath(QStringLiteral("velaro"));
        QVERIFY(QFile::copy(VELARO_EXECUTABLE, exe));
    }

    void noLogYet() {
        const Run r = run({QStringLiteral("--fit")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains(QStringLiteral("还没有复习记录")));
        // A fit with nothing to read must not create the log as a side effect.
        QVERIFY(!QFile::exists(dir.filePath(ReviewLog::relativePath())));
    }

    void fitsAndAdopts() {
        SimulatedLearner learner;
        learner.truth = forgetsFaster();
        // At 8 a day, 1200 words take 150 days to introduce, which fits within the 250.
        learner.words = 1200;
        learner.newPerDay = 8;
        learner.days = 250;
        const std::vector<ReviewRecord> records = SimulatedLearner::toRecords(learner.run());
        {
            // The inner block destroys this log, and its connection with it, before the child
            // opens the same file.
            ReviewLog log(dir.filePath(ReviewLog::relativePath()));
            QVERIFY(log.open());
            // One transaction for all the records; otherwise SQLite would commit each append
            // separately, which is far slower.
            log.connection()->beginTransaction();
            for (const ReviewRecord& r : records) QVERIFY(log.append(r));
            log.connection()->commit();
        }
        const Run first = run({QStringLiteral("--fit")});
        QCOMPARE(first.exitCode, 0);
        QVERIFY2(first.out.contains(QStringLiteral("复习次数：%1\n").arg(records.size())),
                 qPrintable(first.out));
        const QRegularExpression figures(
            QStringLiteral("当前参数：对数损失 0\\.\\d{4}，RMSE\\(bins\\) 0\\.\\d{4}\n"
                           "拟合参数：对数损失 0\\.\\d{4}，RMSE\\(bins\\) 0\\.\\d{4}\n"));
        QVERIFY2(figures.match(first.out).hasMatch(), qPrintable(first.out));
        QVERIFY2(first.out.contains(QStringLiteral("结果：已采用拟合参数。")),
                 qPrintable(first.out));

        ReviewLog log(dir.filePath(ReviewLog::relativePath()));
        ParameterFits fits(log);
        const CurrentParameters current = fits.current();
        QVERIFY(current.adoptedFit);
        QCOMPARE(current.adoptedFit->reviews, int(records.size()));
        QVERIFY(current.parameters != FsrsModel::kDefaultParameters);
        // A lower loss is the better fit, so an adopted fit must lie strictly below the parameters
        // it replaces.
        QVERIFY(current.adoptedFit->fitted.logLoss < current.adoptedFit->current.logLoss);

        // The same log again: the fit finds the parameters already in use, nothing to adopt.
        const Run second = run({QStringLiteral("--fit")});
        QCOMPARE(second.exitCode, 0);
        QVERIFY2(second.out.contains(QStringLiteral("结果：未采用")), qPrintable(second.out));
        // The rejected fit is recorded too: two rows, with the first still the current one.
        QCOMPARE(int(fits.all().size()), 2);
        QCOMPARE(fits.current().parameters, current.parameters);
    }

    void helpNamesIt() {
        const Run r = run({QStringLiteral("--help")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains(QStringLiteral("--fit")));
    }
};

QTEST_GUILESS_MAIN(TestFitCommand)
#include "tst_fitcommand.moc"
