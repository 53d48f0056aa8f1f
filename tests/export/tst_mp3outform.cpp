// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The MP3 export window in the assembled program on the fixture content: an export from start
// to the finished file with its progress and ok.wav, stopping (what was made is kept), a failure's
// message, the settings
// it keeps, the lesson kept across the content switch, the refused root and the new folder.
#include "AppContext.h"
#include "AudioCodec.h"
#include "ExportPages.h"
#include "LookBar.h"
#include "Mp3ExportJob.h"
#include "Navigation.h"
#include "TMP3OutForm.h"
#include "TMainForm.h"
#include "TestProgram.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace velaro;

namespace {

const QString kApp = QStringLiteral(VELARO_FIXTURE_APP_DIR);
// The lesson names serve twice: to find the entry in the lesson box and as the front part of the
// expected file name.
const QString kLesson1 = QStringLiteral("Velaro第1课");
const QString kLesson16 = QStringLiteral("Velaro第16课");
// An export of the fixture's lessons takes well under a second; this only bounds a hang.
constexpr int kExportWaitMs = 60000;

// Looks a value up in the raw text of the settings file, so a test sees what was really written
// and not what the window remembers. A key counts only inside [MP3Out]; one found after the next
// section header is treated as missing.
QString settingOf(const QString& config, const QString& key) {
    const int section = config.indexOf(QStringLiteral("[MP3Out]"));
    if (section < 0) return {};
    const int at = config.indexOf(QStringLiteral("\n") + key + QLatin1Char('='), section);
    const int next = config.indexOf(QStringLiteral("\n["), section + 1);
    if (at < 0 || (next >= 0 && at > next)) return {};
    // The 2 stands for the newline before the key and the equals sign after it. For "\nJGTime=5"
    // found at 0 the value starts at 0 + 6 + 2 = 8.
    const int from = at + key.size() + 2;
    const int end = config.indexOf(QLatin1Char('\n'), from);
    return config.mid(from, end - from).trimmed();
}

}  // namespace

// Each test starts a whole program with startProgram(), works the window's own widgets and checks
// fields, files and dialogs; cleanup() then throws the program away. Time for Timer1 moves only
// when a test advances program->clock, while the export job runs in real time, so its end is
// awaited through the exportEnded signal. Messages are collected in program->dialogs, where the
// tests read them.
class Mp3OutFormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestProgram> program;
    std::unique_ptr<QTemporaryDir> out;
    // Looked up from the program's windows and not owned here; it is valid only between
    // startProgram() and cleanup().
    TMP3OutForm* form = nullptr;

    // The program with the export window; MP3Out/OutPath is the test's output folder unless
    // outPath says otherwise.
    void startProgram(const QString& outPath = {},
                      const std::function<void(SettingsFile&)>& more = {}, bool show = true) {
        out = std::make_unique<QTemporaryDir>();
        program = std::make_unique<test::TestProgram>();
        // The program works on its own copy of the content, so the settings and other files it
        // writes don't end up in the fixture.
        program->copyData(test::fixtureDataDir());
        QDir(program->dir()).mkpath(QStringLiteral("MuteData"));
        // The silences are files named by their length in seconds. Five of them cover the lengths
        // the tests choose, the longest being 5.
        for (int s = 1; s <= 5; ++s) {
            const QString rel = QStringLiteral("MuteData/%1.MP3").arg(s);
            QVERIFY(QFile::copy(kApp + QLatin1Char('/') + rel, program->path(rel)));
        }
        QVERIFY(QFile::copy(kApp + QStringLiteral("/ok.wav"), program->path("ok.wav")));
        // Has to come before start(), as the export window is looked up among the program's
        // windows right after it.
        registerExportPages(program->pages, program->windows);
        const QString target = outPath.isEmpty() ? out->path() : outPath;
        test::TestProgram::StartOptions options;
        // Runs inside start() before the main window exists, so the program finds these settings
        // from the beginning. The caller's changes come last and can therefore override the output
        // path.
        options.beforeMain = [&](SettingsFile& s) {
            s.writeString(QStringLiteral("MP3Out"), QStringLiteral("OutPath"), target);
            if (more) more(s);
        };
        program->start(options);
        form = AppContext::window<TMP3OutForm>(program->ctx->windows().MP3OutForm);
        QVERIFY(form);
        QVERIFY(AppContext::isUsable(form));
        // The window reads its settings when it is shown, so a test that wants to open it in
        // another way passes false.
        if (show) form->show();
    }

    // The name is put together by hand, for example "Velaro第1课_单词.mp3", so the tests check the
    // naming as well and don't just repeat the program's own function.
    QString outputFile(const QString& lesson, const QString& content) const {
        return out->filePath(lesson + QLatin1Char('_') + content + QStringLiteral(".mp3"));
    }

    // Presses 开 始 and lets Timer1 start the job.
    void pressStart() {
        form->sBitBtn1->click();
        QVERIFY(form->isExporting());
        QVERIFY(!form->ExportJob->isRunning());  // the export begins on Timer1, not in the click
        program->clock.advance(100);
        QVERIFY(form->ExportJob->isRunning());
    }

    Mp3ExportResult waitForEnd(QSignalSpy& ended) {
        // The end may have been recorded before this call, and wait() would only notice a further
        // signal, so the spy is looked at first. Taking the entry out leaves the spy ready for
        // another export.
        if (ended.isEmpty() && !ended.wait(kExportWaitMs)) return {};
        return ended.takeFirst().at(0).value<Mp3ExportResult>();
    }

    // Leaves out whether the start button is enabled, because that differs: after a stop the
    // window is idle at once, but the button stays disabled until the job has ended.
    void verifyIdle() {
        QVERIFY(!form->isExporting());
        QVERIFY(form->StopBZ);
        QCOMPARE(form->sBitBtn1->text(), QStringLiteral("开 始"));
        QVERIFY(form->sPanel1->isEnabled());
        QVERIFY(form->sPanel2->isEnabled());
    }

    // Both parts are needed: the path shows which file was loaded for 3, and the log shows that it
    // was played and not merely loaded. With nothing loaded the path is empty and the result is
    // false.
    bool okWavPlayed() const {
        return program->player.loadedPath.value(3).endsWith(QStringLiteral("/ok.wav")) &&
               program->player.log.contains(QStringLiteral("play 3"));
    }

private slots:
    void initTestCase() {
        QVERIFY2(QFile::exists(kApp + QStringLiteral("/data/VLROData.dat")),
                 "the content fixture was not built (ctest runs content_fixture first)");
    }

    // Qt Test calls this after each test, failed ones included. The pointer goes first because the
    // window goes with the program, and the output folder goes last so that it is still there
    // while the program shuts down.
    void cleanup() {
        form = nullptr;
        if (program) program->stop();
        program.reset();
        out.reset();
    }

    void openedModallyFromTheNavigation() {
        startProgram({}, {}, false);
        TMainForm& m = program->main();
        m.sFrameLookBar1->groupTitle(int(NavGroup::VoiceGrammar))->click();
        auto* bar = qobject_cast<NavBarPage*>(program->ctx->study().ActiveBarPage.data());
        QVERIFY(bar);
        QToolButton* button = bar->button(QStringLiteral("BarButton1"));
        QVERIFY(button && button->isEnabled());
        button->click();
        // This line is reached with the window still open, so click() returns although the window
        // is modal. An opening that waited for the window to close would hold the test here.
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowModality(), Qt::ApplicationModal);
        QCOMPARE(form->sComboBox1->currentText(), kLesson1);
        form->sBitBtn2->click();
        QVERIFY(!form->isVisible());
    }

    void showingReadsTheSettings() {
        startProgram({}, [](SettingsFile& s) {
            s.writeString(QStringLiteral("MP3Out"), QStringLiteral("SpeakTimes"), "4");
            s.writeString(QStringLiteral("MP3Out"), QStringLiteral("JGTime"), "3");
        });
        QCOMPARE(form->selectedFolder(), out->path());
        QCOMPARE(form->sDecimalSpinEdit1->value(), 4);
        QCOMPARE(form->sDecimalSpinEdit2->value(), 3);
        // The content kind and the lesson aren't among the settings written above; the window
        // starts with the words of the first lesson.
        QCOMPARE(form->sComboBox2->currentText(), QStringLiteral("单词"));
        QCOMPARE(form->sComboBox1->currentText(), kLesson1);
        QVERIFY(form->sComboBox1->findText(kLesson16) >= 0);
        QCOMPARE(form->ProgressConvert->value(), 0);
        verifyIdle();
    }

    void missingOutputFolderIsCreatedOneLevel_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("created");
        QTest::newRow("one level") << "VelaroMP3" << true;
        QTest::newRow("parent missing") << "missing/VelaroMP3" << false;
    }
    // Only the last part of the path may be created. For "VelaroMP3" the parent exists and the
    // folder is made; for "missing/VelaroMP3" nothing is made and the tree falls back to the base
    // folder.
    void missingOutputFolderIsCreatedOneLevel() {
        QFETCH(QString, relative);
        QFETCH(bool, created);
        QTemporaryDir base;
        startProgram(base.filePath(relative));
        QCOMPARE(QFileInfo(base.filePath(relative)).isDir(), created);
        // Otherwise the tree opens at the nearest folder that exists.
        QCOMPARE(form->selectedFolder(), created ? base.filePath(relative) : base.path());
    }

    void spinEditsWriteTheirSetting_data() {
        QTest::addColumn<int>("edit");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("key");
        QTest::newRow("plays") << 1 << 7 << "SpeakTimes";
        QTest::newRow("silence") << 2 << 5 << "JGTime";
    }
    void spinEditsWriteTheirSetting() {
        QFETCH(int, edit);
        QFETCH(int, value);
        QFETCH(QString, key);
        startProgram();
        // Moves the bar away from 0 so that the reset by the changed setting can be seen at all.
        form->ProgressConvert->setValue(1);
        QSpinBox* spin = edit == 1 ? form->sDecimalSpinEdit1 : form->sDecimalSpinEdit2;
        // A spin box signals only a real change, so the values in the table have to differ from
        // those the window starts with. The setting must be in the file right after this, without
        // the window being closed.
        spin->setValue(value);
        QCOMPARE(settingOf(program->readConfig(), key), QString::number(value));
        QCOMPARE(edit == 1 ? form->SpeakTimes : form->JGTime, qint16(value));
        QCOMPARE(form->ProgressConvert->value(), 0);
        // The window shown again reads what was written.
        form->hide();
        form->show();
        QCOMPARE(spin->value(), value);
    }

    void contentSwitchKeepsTheLesson() {
        startProgram();
        form->sComboBox1->setCurrentIndex(form->sComboBox1->findText(kLesson16));
        // Changing the content fills the lesson box again, which would lose the selection. Lesson
        // 16 has both words and texts, so it can be selected again in either list.
        form->sComboBox2->setCurrentIndex(1);  // 课文
        QCOMPARE(form->sComboBox1->currentText(), kLesson16);
        QVERIFY(form->sComboBox1->count() > 0);
        form->sComboBox2->setCurrentIndex(0);
        QCOMPARE(form->sComboBox1->currentText(), kLesson16);
    }

    void exportRunsToTheFinishedFile_data() {
        QTest::addColumn<bool>("promptSounds");
        QTest::newRow("prompt sounds on") << true;
        QTest::newRow("prompt sounds off") << false;
    }
    void exportRunsToTheFinishedFile() {
        QFETCH(bool, promptSounds);
        startProgram({}, [&](SettingsFile& s) {
            s.writeString(QStringLiteral("System"), QStringLiteral("Sound_TS"),
                          promptSounds ? "1" : "0");
        });
        form->sDecimalSpinEdit1->setValue(2);
        form->sDecimalSpinEdit2->setValue(1);
        // Both spies are in place before the start, so the first progress signal with 0 done is
        // counted too.
        QSignalSpy progress(form->ExportJob, &Mp3ExportJob::progress);
        QSignalSpy ended(form, &TMP3OutForm::exportEnded);

        pressStart();
        QCOMPARE(form->sBitBtn1->text(), QStringLiteral("停 止"));
        QVERIFY(!form->sPanel1->isEnabled());
        QVERIFY(!form->sPanel2->isEnabled());
        // The list of sounds is read once the export has begun, as it depends on the chosen lesson
        // and content. It gives the expected number of progress steps.
        const int sounds = int(form->SoundCode.size());
        QVERIFY(sounds > 0);

        const Mp3ExportResult result = waitForEnd(ended);
        QCOMPARE(int(result.outcome), int(Mp3ExportResult::Outcome::Finished));
        QVERIFY(result.skippedSounds.isEmpty());
        verifyIdle();
        QCOMPARE(progress.size(), sounds + 1);
        QCOMPARE(progress.last().at(0).toInt(), sounds);
        QCOMPARE(form->ProgressConvert->maximum(), sounds);
        // The bar stays full after the end; it goes back to 0 only with a later change, such as a
        // new setting.
        QCOMPARE(form->ProgressConvert->value(), sounds);
        // The end of an export sounds whatever the drills' prompt-sound switch says.
        QVERIFY(okWavPlayed());
        QVERIFY(program->dialogs.shown.isEmpty());

        const QString file = outputFile(kLesson1, QStringLiteral("单词"));
        QCOMPARE(result.outputPath, file);
        const auto pcm = decodeAudioFile(file);
        QVERIFY(pcm.has_value());
        QCOMPARE(pcm->sampleRate, 44100);
        QCOMPARE(pcm->channels, 2);
        // Nothing else is left in the folder (no temporary file).
        QCOMPARE(QDir(out->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(file).fileName()});
    }

    void stopActsAtOnceAndKeepsWhatWasMade() {
        startProgram();
        form->sComboBox1->setCurrentIndex(form->sComboBox1->findText(kLesson16));
        // A long export: every sound ten times with five seconds after each play.
        form->sDecimalSpinEdit1->setValue(10);
        form->sDecimalSpinEdit2->setValue(5);
        QSignalSpy ended(form, &TMP3OutForm::exportEnded);
        pressStart();

        form->sBitBtn1->click();
        verifyIdle();  // before the job has answered
        // The window is idle again, but the job may still be finishing its file and takes one
        // export at a time, so no new one may be started until it has answered.
        QVERIFY(!form->sBitBtn1->isEnabled());

        const Mp3ExportResult result = waitForEnd(ended);
        QCOMPARE(int(result.outcome), int(Mp3ExportResult::Outcome::Stopped));
        verifyIdle();
        QVERIFY(form->sBitBtn1->isEnabled());
        // A stop asked for by the user ends the export in the normal way: the closing sound is
        // played and no message appears.
        QVERIFY(okWavPlayed());
        QVERIFY(program->dialogs.shown.isEmpty());
        // Whatever was written before the stop is a whole file under the chosen name, alone.
        const QString file = outputFile(kLesson16, QStringLiteral("单词"));
        QStringList expected;
        // How far the job got before the stop depends on timing, so both ends are accepted: some
        // frames written and a whole file, or none written and an empty folder.
        if (result.framesWritten > 0) {
            QCOMPARE(result.outputPath, file);
            QVERIFY(decodeAudioFile(file).has_value());
            expected << QFileInfo(file).fileName();
        }
        QCOMPARE(
            QDir(out->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            expected);
    }

    void stopBeforeTheTimerStartsNothing() {
        startProgram();
        form->sBitBtn1->click();
        // The second press comes while Timer1 is still waiting, because the clock hasn't moved. It
        // has to cancel the timer, as there is no job to stop yet.
        form->sBitBtn1->click();
        verifyIdle();
        program->clock.advance(1000);
        QVERIFY(!form->ExportJob->isRunning());
        // With no job started there is no answer to wait for, so the button is available at once,
        // unlike after stopping a running export.
        QVERIFY(form->sBitBtn1->isEnabled());
        QVERIFY(!okWavPlayed());
    }

    void closingStopsTheExport() {
        startProgram();
        form->sDecimalSpinEdit1->setValue(10);
        form->sDecimalSpinEdit2->setValue(5);
        QSignalSpy ended(form, &TMP3OutForm::exportEnded);
        pressStart();
        form->sBitBtn2->click();
        QVERIFY(!form->isVisible());
        verifyIdle();
        // The window is hidden by now, but the job still reports its end, and waiting for it here
        // means that the file check below sees the final state.
        const Mp3ExportResult result = waitForEnd(ended);
        QCOMPARE(int(result.outcome), int(Mp3ExportResult::Outcome::Stopped));
        QCOMPARE(QFile::exists(outputFile(kLesson1, QStringLiteral("单词"))),
                 result.framesWritten > 0);
    }

    void failureShowsAClearMessage() {
        startProgram();
        // The selected folder disappears before the export begins.
        const QString gone = out->filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkdir(gone));
        QVERIFY(form->selectFolder(gone));
        QSignalSpy ended(form, &TMP3OutForm::exportEnded);
        // The press and the clock are handled separately here and not by pressStart(): the folder
        // must vanish between the two, and the job may have failed already when that helper would
        // expect it to be running.
        form->sBitBtn1->click();
        QVERIFY(QDir().rmdir(gone));
        program->clock.advance(100);

        const Mp3ExportResult result = waitForEnd(ended);
        QCOMPARE(int(result.outcome), int(Mp3ExportResult::Outcome::Failed));
        verifyIdle();
        QVERIFY(!okWavPlayed());
        QCOMPARE(program->dialogs.shown.size(), 1);
        const auto& box = program->dialogs.shown.first();
        QCOMPARE(box.caption, QStringLiteral("提示"));
        QCOMPARE(int(box.icon), int(DialogIcon::Critical));
        QVERIFY(box.text.startsWith(QStringLiteral("MP3文件建立失败！")));
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(gone)), qPrintable(box.text));
    }

    void refusesToStartWithout_data() {
        QTest::addColumn<bool>("root");
        QTest::addColumn<QString>("message");
        QTest::newRow("the root folder") << true << "请选择一个文件夹来存放MP3文件！";
        QTest::newRow("a lesson") << false << "请选择要制作的课程！";
    }
    void refusesToStartWithout() {
        QFETCH(bool, root);
        QFETCH(QString, message);
        startProgram();
        if (root)
            QVERIFY(form->selectFolder(QDir::rootPath()));  // "/", or the drive C:/ on Windows
        else
            form->sComboBox1->setCurrentIndex(-1);
        form->sBitBtn1->click();
        verifyIdle();
        // The refusal happens in the click itself, so nothing may be left waiting that could start
        // an export later.
        QVERIFY(!program->clock.isArmed(form->Timer1));
        QCOMPARE(program->dialogs.shown.size(), 1);
        QCOMPARE(program->dialogs.shown.first().text, message);
    }

    // The numbers 1 and 2 are taken, by a folder and by a link, so the next folder gets 3. A check
    // that follows links would take the dangling one for free, and creating the folder would then
    // fail.
    void newFolderTakesTheNextFreeNumber() {
        startProgram();
        QVERIFY(QDir(out->path()).mkdir(QStringLiteral("新建文件夹1")));
        // A link whose target is gone holds its name as well.
        QVERIFY(QFile::link(out->filePath(QStringLiteral("gone")),
                            out->filePath(QStringLiteral("新建文件夹2"))));
        QVERIFY(form->selectFolder(out->path()));
        form->sSpeedButton1->click();
        const QString made = out->filePath(QStringLiteral("新建文件夹3"));
        QVERIFY(QFileInfo(made).isDir());
        QCOMPARE(form->selectedFolder(), made);
        // Its name is open for editing.
        QVERIFY(form->sShellTreeView1->indexWidget(form->sShellTreeView1->currentIndex()));
        // A second press works inside the new folder.
        form->sShellTreeView1->closePersistentEditor(form->sShellTreeView1->currentIndex());
        form->sSpeedButton1->click();
        QVERIFY(QFileInfo(made + QStringLiteral("/新建文件夹1")).isDir());
        QVERIFY(program->dialogs.shown.isEmpty());
    }

    void newFolderThatCannotBeMadeSaysSo() {
        startProgram();
        // The selected folder is removed behind the window's back: nothing can be made in it.
        const QString gone = out->filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkdir(gone));
        QVERIFY(form->selectFolder(gone));
        QVERIFY(QDir().rmdir(gone));
        form->sSpeedButton1->click();
        QCOMPARE(program->dialogs.shown.size(), 1);
        // The message gives the full path of the folder that was to be made. Nothing exists under
        // the removed folder, so the first number tried is 1.
        QCOMPARE(program->dialogs.shown.first().text,
                 QStringLiteral("文件夹 ") +
                     QDir::toNativeSeparators(gone + QStringLiteral("/新建文件夹1")) +
                     QStringLiteral(" 不能创建！"));
        // The missing parent must not be brought back as a side effect of trying to create a
        // folder inside it.
        QVERIFY(!QFileInfo::exists(gone));
    }
};

// The window and its widgets need a full GUI application, which this macro sets up, so a platform
// plugin must be available when the test runs.
QTEST_MAIN(Mp3OutFormTest)
#include "tst_mp3outform.moc"
