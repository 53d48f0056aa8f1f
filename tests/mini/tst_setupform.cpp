// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings window (reading speed and its test sound, output folder, prompt sounds, reset,
// the sweep on every close) and the output-folder window (tree, 新建... numbering, rename).
#include "AppContext.h"
#include "ParameterFit.h"
#include "ReviewStore.h"
#include "TMainForm.h"
#include "TOutDirForm.h"
#include "TSetupForm.h"
#include "TestProgram.h"
#include "WorkloadChart.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace velaro;
using velaro::test::TestProgram;

namespace {

// A started program with its settings window and output-folder window at hand. Neither is shown
// until a test opens it.
struct SetupRun {
    // beforeMain lets a test prepare files, such as a review log, once the program's context
    // exists but before startup goes on.
    explicit SetupRun(const QString& config = QString(),
                      const std::function<void(TestProgram&)>& beforeMain = {}) {
        p.copyData(test::fixtureDataDir());
        if (!config.isEmpty()) p.writeConfig(config);
        TestProgram::StartOptions options;
        // Set only when a hook was given, because calling an empty std::function throws. The
        // lambda holds a reference to the constructor's argument, so it may run only during
        // start(), not later.
        if (beforeMain) options.beforeMain = [&](SettingsFile&) { beforeMain(p); };
        p.start(options);
        setup = AppContext::window<TSetupForm>(p.ctx->windows().SetupForm);
        outDir = AppContext::window<TOutDirForm>(p.ctx->windows().OutDirForm);
    }
    void openSetup() { setup->show(); }
    // Leaves a file in Temp so that a sweep shows.
    void litterTemp() {
        // The presence of this one file is what tempSwept() looks at. Tests create it after the
        // window has opened, so its disappearance belongs to the closing.
        QFile f(p.path("Temp/Sound.mp3"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    bool tempSwept() const { return !QFile::exists(p.path("Temp/Sound.mp3")); }
    // Reads the stored text itself. The fallback tells a key that was never written apart from one
    // stored empty.
    QString setting(const char* section, const char* key) {
        return p.ctx->settings().readString(section, key, QStringLiteral("<none>"));
    }

    TestProgram p;
    TSetupForm* setup = nullptr;
    TOutDirForm* outDir = nullptr;
};

// Looks at direct children only and compares the whole name in the first column. Returns null if
// there is no match, so callers check the result or expand the node first to have its children in
// place.
QTreeWidgetItem* childNamed(QTreeWidgetItem* node, const QString& name) {
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(0) == name) return node->child(i);
    return nullptr;
}

}  // namespace

// Each test starts a fresh SetupRun, so stored settings and shown dialogs begin empty unless the
// test supplies them.
class TestSetupForm : public QObject {
    Q_OBJECT

private slots:
    void theWindowsAreUsable() {
        SetupRun r;
        QVERIFY(AppContext::isUsable(r.setup));
        QVERIFY(AppContext::isUsable(r.outDir));
        QCOMPARE(r.setup->windowTitle(), QStringLiteral("系统设置"));
        QCOMPARE(r.outDir->windowTitle(), QStringLiteral("输出位置"));
        // The designed 389 x 433 plus the three rows of the word review settings and the workload
        // curve.
        QCOMPARE(r.setup->size(), QSize(389, 736));
        QCOMPARE(r.outDir->size(), QSize(334, 437));
    }

    void showingReadsTheSettings_data() {
        QTest::addColumn<QString>("config");
        QTest::addColumn<int>("tempo");
        QTest::addColumn<QString>("outPath");
        QTest::addColumn<bool>("sound");
        // With nothing stored, the window falls back to normal speed, the default folder and
        // prompt sounds on.
        QTest::newRow("defaults") << QString() << 0 << defaultOutPath() << true;
        QTest::newRow("stored") << "[System]\nTempo=-20\nSound_TS=0\n[MP3Out]\nOutPath=/srv/mp3\n"
                                << -20 << "/srv/mp3" << false;
    }
    void showingReadsTheSettings() {
        QFETCH(QString, config);
        SetupRun r(config);
        // Showing the window has to untick the reset box; otherwise a later OK would reset
        // settings that the user never meant to touch.
        r.setup->sCheckBox2->setChecked(true);  // left ticked from an earlier showing
        r.openSetup();
        QTEST(r.setup->sTrackBar1->value(), "tempo");
        QTEST(r.setup->sComboEdit1->text(), "outPath");
        QTEST(r.setup->sCheckBox1->isChecked(), "sound");
        QVERIFY(!r.setup->sCheckBox2->isChecked());
        r.setup->reject();
    }

    // The three values are changed in the controls only; they reach the settings through the OK
    // click.
    void okWritesTheThreeSettingsAndSweeps() {
        SetupRun r;
        r.openSetup();
        r.litterTemp();
        r.setup->sTrackBar1->setValue(35);
        r.setup->sComboEdit1->setText("/srv/导出");
        r.setup->sCheckBox1->setChecked(false);
        r.p.player.clearLog();
        r.setup->sBitBtn1->click();
        QVERIFY(!r.setup->isVisible());
        QCOMPARE(r.setting("System", "Tempo"), QStringLiteral("35"));
        QCOMPARE(r.setting("MP3Out", "OutPath"), QStringLiteral("/srv/导出"));
        // Flags are stored as 0 or 1, not as words.
        QCOMPARE(r.setting("System", "Sound_TS"), QStringLiteral("0"));
        QVERIFY(r.p.player.log.contains("stop 2"));
        QVERIFY(r.tempSwept());
    }

    // The review schedule's two settings: shown (an unreadable or out-of-range value as its
    // default or nearest limit), written on OK, and a new retention reschedules every word.
    void reviewSettings_data() {
        QTest::addColumn<QString>("config");
        QTest::addColumn<double>("retention");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("dayStart");
        // Nothing stored: 0.90 retention, 200 words a day and a day that starts at 4 o'clock.
        QTest::newRow("missing") << QString() << 0.90 << 200 << 4;
        QTest::newRow("stored") << "[Review]\nRetention=0.85\nDailyLimit=50\nDayStartHour=0\n"
                                << 0.85 << 50 << 0;
        QTest::newRow("not a number") << "[Review]\nRetention=abc\nDailyLimit=x\nDayStartHour=y\n"
                                      << 0.90 << 200 << 4;
        // The two out-of-range values are treated differently. A retention of 0.5 moves to the
        // nearest limit, 0.70, while hour 24 falls back to the default 4 and not to 23. The limit
        // is simply missing and becomes 200.
        QTest::newRow("out of range") << "[Review]\nRetention=0.5\nDayStartHour=24\n"
                                      << 0.70 << 200 << 4;
    }
    void reviewSettings() {
        QFETCH(QString, config);
        QFETCH(double, retention);
        QFETCH(int, limit);
        QFETCH(int, dayStart);
        SetupRun r(config);
        r.openSetup();
        QCOMPARE(r.setup->ReviewRetentionEdit->value(), retention);
        QCOMPARE(r.setup->ReviewLimitEdit->value(), limit);
        QCOMPARE(r.setup->ReviewDayStartEdit->value(), dayStart);
        // The new values differ from those in each row, so the checks after OK cannot pass on what
        // was there before.
        r.setup->ReviewRetentionEdit->setValue(0.95);
        r.setup->ReviewLimitEdit->setValue(120);
        r.setup->ReviewDayStartEdit->setValue(6);
        r.setup->sBitBtn1->click();
        QCOMPARE(r.setting("Review", "Retention"), QStringLiteral("0.95"));
        QCOMPARE(r.setting("Review", "DailyLimit"), QStringLiteral("120"));
        QCOMPARE(r.setting("Review", "DayStartHour"), QStringLiteral("6"));
        // The cards follow the new rule at once.
        QCOMPARE(r.p.ctx->reviews().cards().scheduler().desiredRetention(), 0.95);
        QCOMPARE(r.p.ctx->reviews().cards().scheduler().day().startHour(), 6);
    }

    // The parameters fitted for the learner: named in the window, kept when the retention
    // changes, and given up for the defaults with 恢复默认参数 once he confirms.
    void learnerParameters_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("not confirmed") << false;
    }
    void learnerParameters() {
        QFETCH(bool, confirm);
        // Two of the parameters differ from the defaults, which is enough to tell the fitted set
        // from the default one in each comparison below.
        FsrsModel::Parameters fitted = FsrsModel::kDefaultParameters;
        fitted[0] = 0.1;
        fitted[8] = 1.5;
        // The fit is recorded before startup continues, so the review store finds an adopted
        // record when it reads its log.
        SetupRun r(QString(), [&](TestProgram& p) {
            ReviewLog log(p.ctx->folder().writablePath(ReviewLog::relativePath()));
            FitRecord row;
            row.at = 1700000000;
            row.reviews = 1234;
            row.parameters = fitted;
            row.adopted = true;
            QVERIFY(ParameterFits(log).append(row));
        });
        ReviewStore& store = r.p.ctx->reviews();
        // Checked before the window opens: the store itself took up the fitted parameters, and the
        // window only reports them.
        QCOMPARE(store.cards().scheduler().model().parameters(), fitted);
        r.openSetup();
        QCOMPARE(r.setup->ModelLabel->text(), QStringLiteral("记忆模型：按您的 1234 次复习拟合"));
        QVERIFY(r.setup->ResetParametersButton->isEnabled());

        // The answer is queued first, because the question is asked while click() is still
        // running.
        r.p.dialogs.answerNext(confirm ? DialogButton::Yes : DialogButton::No);
        r.setup->ResetParametersButton->click();
        // One question is asked whichever way it is answered, so giving up the fit cannot happen
        // silently.
        QCOMPARE(r.p.dialogs.shown.size(), 1);
        const FsrsModel::Parameters expected = confirm ? FsrsModel::kDefaultParameters : fitted;
        QCOMPARE(store.cards().scheduler().model().parameters(), expected);
        // Read back through the log as well as from the scheduler: the return to the defaults has
        // to be on record, not only in memory.
        QCOMPARE(ParameterFits(store.log()).current().parameters, expected);
        // The button is of use only while fitted parameters are in force, so confirming also
        // disables it.
        QCOMPARE(r.setup->ResetParametersButton->isEnabled(), !confirm);
        if (confirm)
            QCOMPARE(r.setup->ModelLabel->text(), QStringLiteral("记忆模型：使用默认参数"));

        // A new retention reschedules with the parameters in use.
        r.setup->ReviewRetentionEdit->setValue(0.85);
        r.setup->sBitBtn1->click();
        QCOMPARE(store.cards().scheduler().desiredRetention(), 0.85);
        QCOMPARE(store.cards().scheduler().model().parameters(), expected);
    }

    // The workload curve: simulated from the learner's words on its worker, the retention being
    // chosen marked and read out as it moves.
    void workloadCurve() {
        SetupRun r(QString(), [&](TestProgram& p) {
            ReviewLog log(p.ctx->folder().writablePath(ReviewLog::relativePath()));
            // Twenty days before the program's own idea of now, so that the reviews lie in the
            // past by the clock the simulation's program uses.
            const qint64 t = p.ctx->wallClock() - 20 * 86400;
            // Forty different words, w0 to w39, reviewed seven seconds apart. Each fourth one,
            // starting with w0, was forgotten: 10 graded Again and 30 graded Good.
            for (int i = 0; i < 40; ++i)
                QVERIFY(log.append({QStringLiteral("w%1").arg(i), 1 + i % 20, t + i * 7,
                                    i % 4 ? Grade::Good : Grade::Again, "recall"}));
        });
        r.openSetup();
        // Waits for the worker's result; without it the points could still be missing when they
        // are read.
        r.setup->WorkloadCurve->finish();
        const std::vector<WorkloadPoint>& curve = r.setup->WorkloadCurve->points();
        // One point for each retention on offer, and keeping more in memory costs more time: the
        // last point must need more minutes a day than the first.
        QCOMPARE(curve.size(), workloadRetentions().size());
        QVERIFY(curve.front().minutesPerDay < curve.back().minutesPerDay);
        QCOMPARE(r.setup->WorkloadCurve->markedPoint()->retention, 0.90);
        // The mark follows the edit box straight away, without OK.
        r.setup->ReviewRetentionEdit->setValue(0.8);
        QCOMPARE(r.setup->WorkloadCurve->markedPoint()->retention, 0.80);
        // The spoken description is checked because it carries the same reading as the picture. It
        // has the retention with two decimals and the total of 40 words logged above.
        const QString said = r.setup->WorkloadCurve->accessibleDescription();
        QVERIFY2(said.startsWith(QStringLiteral("记忆保持率 0.80：每天约 ")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("（共 40 个）")), qPrintable(said));
        // Grabbing the window makes it paint, so the curve's drawing code runs too.
        QVERIFY(!r.setup->grab().isNull());
    }

    // The edits made before OK must lose against the ticked reset box: tempo 20, the other folder
    // and the disabled sound are all discarded.
    void okWithTheResetTickedRestoresTheDefaults() {
        SetupRun r("[WordMini]\nJGTime=7\n");
        r.openSetup();
        r.setup->sTrackBar1->setValue(20);
        r.setup->sComboEdit1->setText("/srv/other");
        r.setup->sCheckBox1->setChecked(false);
        r.setup->sCheckBox2->setChecked(true);
        r.setup->sBitBtn1->click();
        QCOMPARE(r.setting("System", "Tempo"), QStringLiteral("0"));
        QCOMPARE(r.setting("MP3Out", "OutPath"), defaultOutPath());
        QCOMPARE(r.setting("System", "Sound_TS"), QStringLiteral("1"));
        // The reset also reaches settings this window has no control for: the word strip's
        // interval goes from 7 to 2.
        QCOMPARE(r.setting("WordMini", "JGTime"), QStringLiteral("2"));
        // The review defaults are written out as values; the keys are not just removed.
        QCOMPARE(r.setting("Review", "Retention"), QStringLiteral("0.90"));
        QCOMPARE(r.setting("Review", "DailyLimit"), QStringLiteral("200"));
        QCOMPARE(r.setting("Review", "DayStartHour"), QStringLiteral("4"));
    }

    void ignoreAccentsIsShownAndWrittenOnOk_data() {
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("shown");
        QTest::newRow("missing: off") << QString() << false;
        QTest::newRow("stored on") << "[System]\nIgnoreAccents=1\n" << true;
    }
    void ignoreAccentsIsShownAndWrittenOnOk() {
        QFETCH(QString, config);
        QFETCH(bool, shown);
        SetupRun r(config);
        r.openSetup();
        QCOMPARE(r.setup->IgnoreAccentsCheckBox->text(), QStringLiteral("忽略重音"));
        QCOMPARE(r.setup->IgnoreAccentsCheckBox->isChecked(), shown);
        // Flipped to the opposite of what is stored, so that a cancel that saved by mistake would
        // show.
        r.setup->IgnoreAccentsCheckBox->setChecked(!shown);
        r.setup->sBitBtn2->click();  // cancel keeps the stored value
        // With nothing stored, cancel must not create the key, not even with its default value.
        QCOMPARE(r.setting("System", "IgnoreAccents"),
                 config.isEmpty() ? QStringLiteral("<none>") : QStringLiteral("1"));
        r.openSetup();
        // Set again because showing the window has reloaded the stored value and dropped the
        // cancelled change.
        r.setup->IgnoreAccentsCheckBox->setChecked(!shown);
        r.setup->sBitBtn1->click();
        QCOMPARE(r.setting("System", "IgnoreAccents"),
                 shown ? QStringLiteral("0") : QStringLiteral("1"));
    }

    void closingWithoutOkWritesNothingButStillSweeps_data() {
        // The row number picks the way out: the cancel button, the window's close or the Escape
        // key. All three must act alike.
        QTest::addColumn<int>("how");
        QTest::newRow("取 消") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("Escape") << 2;
    }
    void closingWithoutOkWritesNothingButStillSweeps() {
        QFETCH(int, how);
        SetupRun r("[System]\nTempo=5\n");
        r.openSetup();
        r.litterTemp();
        r.setup->sTrackBar1->setValue(-30);
        // With the reset ticked as well, a close that wrongly applied the window would change much
        // more than the tempo.
        r.setup->sCheckBox2->setChecked(true);
        const QString before = r.p.readConfig();
        r.p.player.clearLog();
        if (how == 0)
            r.setup->sBitBtn2->click();
        else if (how == 1)
            r.setup->close();
        else
            QTest::keyClick(r.setup, Qt::Key_Escape);
        QVERIFY(!r.setup->isVisible());
        // The whole config text is compared, so a write to any key shows, not only to the ones
        // edited here.
        QCOMPARE(r.p.readConfig(), before);
        QCOMPARE(r.setting("System", "Tempo"), QStringLiteral("5"));
        // The sound is stopped and then closed on each way out, just as the Temp folder is swept
        // on each.
        QCOMPARE(r.p.player.log.mid(0, 2), QStringList({"stop 2", "close 2"}));
        QVERIFY(r.tempSwept());
    }

    void theTestSoundPlaysAtTheSlidersSpeed_data() {
        QTest::addColumn<int>("tempo");
        QTest::newRow("slowest") << -50;
        QTest::newRow("fastest") << 50;
    }
    void theTestSoundPlaysAtTheSlidersSpeed() {
        QFETCH(int, tempo);
        // Muting is switched on to show that the test sound disregards it: it plays at volume 100.
        SetupRun r("[System]\nMute=1\n");
        r.openSetup();
        r.setup->sTrackBar1->setValue(tempo);
        r.setup->sSpeedButton1->click();
        QCOMPARE(r.p.player.plays.size(), 1);
        // The slider's value goes to the player unchanged as the tempo, at both ends of its range.
        QCOMPARE(r.p.player.plays[0].tempo, float(tempo));
        QCOMPARE(r.p.player.plays[0].volume, 100);
        QVERIFY(!r.p.player.plays[0].bytes.isEmpty());
        // Trying the speed stores nothing.
        QCOMPARE(r.setting("System", "Tempo"), QStringLiteral("<none>"));
        r.setup->reject();
    }

    void theFolderButtonOpensTheTreeAtTheEditedPath() {
        QTemporaryDir dir;
        // Not created yet; the folder button has to make it before the tree can open there.
        const QString target = dir.filePath("导出");
        SetupRun r;
        r.openSetup();
        r.setup->sComboEdit1->setText(target);
        r.setup->sComboEdit1Button->trigger();
        QVERIFY(r.outDir->isVisible());
        // A missing folder is made (one level).
        QVERIFY(QFileInfo(target).isDir());
        QCOMPARE(TOutDirForm::nodePath(r.outDir->sShellTreeView1->currentItem()), target);

        // OK writes the selected folder into the edit box, not into the settings.
        QVERIFY(QDir().mkdir(dir.filePath("其他")));
        QTreeWidgetItem* other = r.outDir->openAt(dir.filePath("其他"));
        QVERIFY(other);
        r.outDir->sBitBtn1->click();
        QVERIFY(!r.outDir->isVisible());
        // The edit box shows the path with the platform's own separators, whereas nodePath() is
        // compared with Qt's forward slashes.
        QCOMPARE(r.setup->sComboEdit1->text(), QDir::toNativeSeparators(dir.filePath("其他")));
        // The chosen folder reaches the settings only when the settings window itself is closed
        // with OK.
        QCOMPARE(r.setting("MP3Out", "OutPath"), QStringLiteral("<none>"));

        // Cancel leaves the edit box alone.
        r.setup->sComboEdit1Button->trigger();
        // A different folder is selected before cancelling, so an unchanged edit box proves that
        // the selection was dropped.
        r.outDir->openAt(dir.path());
        r.outDir->sBitBtn2->click();
        QCOMPARE(r.setup->sComboEdit1->text(), QDir::toNativeSeparators(dir.filePath("其他")));
        r.setup->reject();
    }

    void aPathWhoseParentIsMissingIsNotMade() {
        QTemporaryDir dir;
        // Two levels are missing. Only the last part of a path is ever made, so neither a nor a/b
        // may appear, and no message is shown.
        const QString target = dir.filePath("a/b");
        SetupRun r;
        r.openSetup();
        r.setup->sComboEdit1->setText(target);
        r.setup->sComboEdit1Button->trigger();
        QVERIFY(!QFileInfo::exists(dir.filePath("a")));
        QVERIFY(r.p.dialogs.shown.isEmpty());
        // The tree opens as far as the path goes.
        QCOMPARE(TOutDirForm::nodePath(r.outDir->sShellTreeView1->currentItem()), dir.path());
        r.outDir->reject();
        r.setup->reject();
    }

    void aNewFolderTakesTheFirstFreeNumber_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("made");
        QTest::newRow("empty") << QStringList() << QStringList() << "新建文件夹1";
        QTest::newRow("1 and 2") << QStringList({"新建文件夹1", "新建文件夹2"}) << QStringList()
                                 << "新建文件夹3";
        // The lowest free number is taken, not the highest plus one: with only number 2 present,
        // the new folder gets number 1.
        QTest::newRow("a gap") << QStringList({"新建文件夹2"}) << QStringList() << "新建文件夹1";
        // A plain file blocks a name just as a folder does, so the numbering moves on to 2.
        QTest::newRow("a file") << QStringList() << QStringList({"新建文件夹1"}) << "新建文件夹2";
    }
    void aNewFolderTakesTheFirstFreeNumber() {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, files);
        QFETCH(QString, made);
        QTemporaryDir dir;
        for (const QString& f : folders) QVERIFY(QDir(dir.path()).mkdir(f));
        for (const QString& f : files) {
            QFile file(dir.filePath(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        SetupRun r;
        r.openSetup();
        r.setup->sComboEdit1->setText(dir.path());
        r.setup->sComboEdit1Button->trigger();
        // Makes the folder inside the one the tree stands on, which is the temporary folder opened
        // through the edit box.
        r.outDir->sBitBtn3->click();
        QVERIFY(QFileInfo(dir.filePath(made)).isDir());
        QTreeWidgetItem* current = r.outDir->sShellTreeView1->currentItem();
        QCOMPARE(current->text(0), made);
        QCOMPARE(TOutDirForm::nodePath(current), dir.filePath(made));
        // The parent has to be expanded, or the new folder would be selected but out of sight.
        QVERIFY(current->parent()->isExpanded());
        // Its name is open for typing at once.
        QTreeWidget* tree = r.outDir->sShellTreeView1;
        // An open in-place editor is the widget the view holds at that index, and for a text cell
        // it is a line edit.
        QVERIFY(qobject_cast<QLineEdit*>(tree->indexWidget(tree->currentIndex())));
        QVERIFY(r.p.dialogs.shown.isEmpty());
        r.outDir->reject();
        r.setup->reject();
    }

    void aFolderThatCannotBeMadeIsReported() {
#ifdef Q_OS_WIN
        // QSKIP leaves the test at once, so nothing below it runs on Windows.
        QSKIP("needs a folder where nobody can make folders (/proc)");
#endif
        // Nobody, not even the administrator, makes folders in /proc.
        SetupRun r;
        r.openSetup();
        r.setup->sComboEdit1->setText("/proc");
        r.setup->sComboEdit1Button->trigger();
        QCOMPARE(TOutDirForm::nodePath(r.outDir->sShellTreeView1->currentItem()), "/proc");
        r.outDir->sBitBtn3->click();
        QCOMPARE(r.p.dialogs.shown.size(), 1);
        // The message names the full path that was tried, including number 1, the first one free.
        QCOMPARE(r.p.dialogs.shown[0].text, QStringLiteral("文件夹 /proc/新建文件夹1 不能创建！"));
        QCOMPARE(r.p.dialogs.shown[0].caption, QStringLiteral("提示"));
        // After the failure the selection stays on the parent and no node is left for a folder
        // that does not exist.
        QCOMPARE(TOutDirForm::nodePath(r.outDir->sShellTreeView1->currentItem()), "/proc");
        r.outDir->reject();
        r.setup->reject();
    }

    void aFolderIsRenamedInPlace() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("旧名"));
        QVERIFY(QDir(dir.path()).mkdir("已有"));
        // A folder inside the renamed one shows that the contents move along with it.
        QVERIFY(QDir(dir.filePath("旧名")).mkdir("子"));
        SetupRun r;
        r.openSetup();
        r.setup->sComboEdit1->setText(dir.filePath("旧名"));
        r.setup->sComboEdit1Button->trigger();
        QTreeWidgetItem* node = r.outDir->sShellTreeView1->currentItem();
        QCOMPARE(node->text(0), QStringLiteral("旧名"));

        // Changing the node's text is what renames the folder on the disk, just as typing a name
        // in the tree does.
        node->setText(0, "葡语MP3");
        QVERIFY(QFileInfo(dir.filePath("葡语MP3/子")).isDir());
        QVERIFY(!QFileInfo::exists(dir.filePath("旧名")));
        QCOMPARE(TOutDirForm::nodePath(node), dir.filePath("葡语MP3"));
        // Expanded first so that the child is there to be found. Its path has to be built from the
        // new name, not from the one the tree was opened with.
        node->setExpanded(true);
        QVERIFY(childNamed(node, "子"));
        QCOMPARE(TOutDirForm::nodePath(childNamed(node, "子")), dir.filePath("葡语MP3/子"));

        // A name that is taken, or not a name, is refused and the old one stays.
        for (const QString& bad : {QStringLiteral("已有"), QStringLiteral("a/b"), QString()}) {
            node->setText(0, bad);
            QCOMPARE(node->text(0), QStringLiteral("葡语MP3"));
            QVERIFY(QFileInfo(dir.filePath("葡语MP3")).isDir());
        }
        // One message for each refused name. Putting the old text back also changes the node, and
        // that must not count as another rename.
        QCOMPARE(r.p.dialogs.shown.size(), 3);
        QVERIFY(r.p.dialogs.shown[0].text.startsWith(
            QStringLiteral("文件夹 ") + QDir::toNativeSeparators(dir.filePath("葡语MP3"))));
        r.outDir->reject();
        r.setup->reject();
    }

    void theTreeHasTheRootAndTheHomeFolder() {
        SetupRun r;
        QTreeWidget* tree = r.outDir->sShellTreeView1;
        // The root, or on Windows each drive, then the home folder.
        const QFileInfoList drives = QDir::drives();
        QCOMPARE(tree->topLevelItemCount(), drives.size() + 1);
        for (int i = 0; i < drives.size(); ++i)
            QCOMPARE(TOutDirForm::nodePath(tree->topLevelItem(i)), drives[i].absoluteFilePath());
        QCOMPARE(TOutDirForm::nodePath(tree->topLevelItem(0)), QDir::rootPath());
        // The home folder comes after the last drive, so its index equals the number of drives.
        QCOMPARE(TOutDirForm::nodePath(tree->topLevelItem(drives.size())), QDir::homePath());
        // Folders only.
        QTemporaryDir dir;
        QFile file(dir.filePath("note.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        // Opens the tree by path without showing the window, so its folders can be read before the
        // first display.
        QTreeWidgetItem* node = r.outDir->openAt(dir.path());
        QVERIFY(node);
        node->setExpanded(true);
        // The file note.txt must not be listed, which leaves sub as the only child.
        QCOMPARE(node->childCount(), 1);
        QCOMPARE(node->child(0)->text(0), QStringLiteral("sub"));
    }
};

// Generates main() and runs the tests, the _data slots supplying rows to the tests of the same
// name. The .moc include must follow because TestSetupForm is declared in this source file.
QTEST_MAIN(TestSetupForm)
#include "tst_setupform.moc"
