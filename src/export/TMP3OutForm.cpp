// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TMP3OutForm.h"

#include "AppContext.h"
#include "Clock.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Mp3ExportJob.h"
#include "NewFolder.h"
#include "PageKeys.h"
#include "PageKit.h"
#include "Query.h"
#include "Settings.h"
#include "StudyHost.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTreeView>

namespace velaro {

namespace {

// Takes the export window's controls through one export. FormShow refills them from the settings
// and a lesson table; a click on sBitBtn1 checks the choices, locks the panels and starts Timer1,
// whose first tick collects the sound codes and hands a request to ExportJob. Progress and result
// come back through exportProgress and exportFinished, which returns the window to idle. StopBZ is
// the shared switch: false from the click until setIdle, so it covers the timer's delay too, while
// ExportJob->isRunning() tells whether a thread still winds down after a stop. init_BZ keeps the
// refill from writing settings.
const QString kCaption = QStringLiteral("提示");
const QString kStartCaption = QStringLiteral("开 始");
const QString kStopCaption = QStringLiteral("停 止");
// The skipped sounds named in the message at the end of an export; the rest are counted.
constexpr int kSkippedListed = 8;

QLabel* label(const QString& text, QWidget* parent, int x, int y, int w) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 24);
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TMP3OutForm::TMP3OutForm(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ctx(context) {
    setObjectName(QStringLiteral("MP3OutForm"));
    setWindowTitle(QStringLiteral("MP3制作"));
    setFixedSize(649, 526);

    // Timer1Timer stops the timer at its first tick, so it serves as a single delay between the
    // start click and the start of the work.
    Timer1 = named(new Timer(ctx.clock(), this), "Timer1");
    Timer1->setInterval(100);
    connect(Timer1, &Timer::timeout, this, &TMP3OutForm::Timer1Timer);

    ExportJob = named(new Mp3ExportJob(this), "ExportJob");
    connect(ExportJob, &Mp3ExportJob::progress, this, &TMP3OutForm::exportProgress);
    connect(ExportJob, &Mp3ExportJob::finished, this, &TMP3OutForm::exportFinished);

    buildLayout();
    // Enter starts or stops the export wherever the focus is, except in a box being typed in
    // (Esc closes the window, as in every dialog, stopping an export first).
    (new PageKeys(this))->bind(Qt::Key_Return, sBitBtn1);
    // Names for a screen reader, from the captions beside the controls.
    sShellTreeView1->setAccessibleName(QStringLiteral("输出位置"));
    sComboBox1->setAccessibleName(QStringLiteral("制作课程"));
    sComboBox2->setAccessibleName(QStringLiteral("制作内容"));
    sDecimalSpinEdit1->setAccessibleName(QStringLiteral("发音次数"));
    sDecimalSpinEdit2->setAccessibleName(QStringLiteral("间隔时间"));
    sBitBtn2->setToolTip(PageKeys::toolTipWithKey(sBitBtn2->toolTip(), Qt::Key_Escape));
}

// ExportJob is a child object and is deleted by the base class destructor, after this class's own
// members are gone, so its connections to the window are cut here first.
TMP3OutForm::~TMP3OutForm() {
    // The job waits for its thread when it goes; nothing is reported to a window being destroyed.
    ExportJob->disconnect(this);
}

void TMP3OutForm::buildLayout() {
    sPanel1 = named(new QFrame(this), "sPanel1");
    sPanel1->setGeometry(8, 8, 290, 510);
    sPanel1->setFrameShape(QFrame::StyledPanel);
    label(QStringLiteral("输出位置:"), sPanel1, 10, 6, 200);

    FolderModel = named(new QFileSystemModel(this), "FolderModel");
    FolderModel->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    // A new folder's name is edited in place in the tree.
    FolderModel->setReadOnly(false);
    FolderModel->setRootPath(QDir::rootPath());

    sShellTreeView1 = named(new QTreeView(sPanel1), "sShellTreeView1");
    sShellTreeView1->setGeometry(10, 32, 270, 424);
    sShellTreeView1->setModel(FolderModel);
    for (int column = 1; column < FolderModel->columnCount(); ++column)
        sShellTreeView1->hideColumn(column);
    sShellTreeView1->header()->hide();
    // Only the edit key, or a call of edit() as in sSpeedButton1Click, opens the name editor; a
    // click or double click just selects or expands.
    sShellTreeView1->setEditTriggers(QAbstractItemView::EditKeyPressed);
    sShellTreeView1->setToolTip(QStringLiteral("选择存放 MP3 文件的文件夹"));

    sSpeedButton1 = named(new QPushButton(QStringLiteral("新建文件夹"), sPanel1), "sSpeedButton1");
    sSpeedButton1->setGeometry(10, 466, 120, 32);
    sSpeedButton1->setToolTip(QStringLiteral("在选中的文件夹里新建一个文件夹"));
    connect(sSpeedButton1, &QPushButton::clicked, this, &TMP3OutForm::sSpeedButton1Click);

    sPanel2 = named(new QFrame(this), "sPanel2");
    sPanel2->setGeometry(306, 8, 335, 170);
    sPanel2->setFrameShape(QFrame::StyledPanel);

    label(QStringLiteral("制作课程:"), sPanel2, 12, 12, 86);
    sComboBox1 = named(new QComboBox(sPanel2), "sComboBox1");
    sComboBox1->setGeometry(100, 11, 220, 28);
    sComboBox1->setToolTip(QStringLiteral("要制作成 MP3 的课程"));
    label(QStringLiteral("制作内容:"), sPanel2, 12, 50, 86);
    sComboBox2 = named(new QComboBox(sPanel2), "sComboBox2");
    sComboBox2->setGeometry(100, 49, 220, 28);
    // The order matters: selectedContent() takes index 1 for the texts, and FormShow picks index 0
    // for the words.
    sComboBox2->addItems(
        {exportContentName(ExportContent::Words), exportContentName(ExportContent::Texts)});
    sComboBox2->setToolTip(QStringLiteral("制作这一课的单词还是课文"));
    label(QStringLiteral("发音次数:"), sPanel2, 12, 88, 86);
    sDecimalSpinEdit1 = named(new QSpinBox(sPanel2), "sDecimalSpinEdit1");
    // FormShow relies on this range, and on that of sDecimalSpinEdit2, to bring stored values into
    // bounds.
    sDecimalSpinEdit1->setRange(1, 10);
    sDecimalSpinEdit1->setGeometry(100, 87, 80, 28);
    sDecimalSpinEdit1->setToolTip(QStringLiteral("每个声音重复的次数"));
    label(QStringLiteral("间隔时间:"), sPanel2, 12, 126, 86);
    sDecimalSpinEdit2 = named(new QSpinBox(sPanel2), "sDecimalSpinEdit2");
    sDecimalSpinEdit2->setRange(1, 5);
    sDecimalSpinEdit2->setSuffix(QStringLiteral(" 秒"));
    sDecimalSpinEdit2->setGeometry(100, 125, 80, 28);
    sDecimalSpinEdit2->setToolTip(QStringLiteral("每次发音之后静音的秒数"));

    // Connected only after the controls are filled. addItems selects the first entry and setRange
    // lifts a new spin box from 0 to 1; with the handlers attached, the first would query the
    // lessons and the second would write 1 over the stored setting, as init_BZ is still false
    // here.
    connect(sComboBox1, &QComboBox::currentIndexChanged, this, &TMP3OutForm::sComboBox1Change);
    connect(sComboBox2, &QComboBox::currentIndexChanged, this, &TMP3OutForm::sComboBox2Change);
    connect(sDecimalSpinEdit1, &QSpinBox::valueChanged, this,
            &TMP3OutForm::sDecimalSpinEdit1Change);
    connect(sDecimalSpinEdit2, &QSpinBox::valueChanged, this,
            &TMP3OutForm::sDecimalSpinEdit2Change);

    auto* steps = new QFrame(this);
    steps->setGeometry(306, 186, 335, 230);
    steps->setFrameShape(QFrame::StyledPanel);
    const QStringList stepTexts = {
        QStringLiteral("制作步骤："),     QStringLiteral("1.选择输出位置"),
        QStringLiteral("2.选择制作课程"), QStringLiteral("3.选择制作内容"),
        QStringLiteral("4.设置发音次数"), QStringLiteral("5.设置间隔时间"),
        QStringLiteral("6.点击开始制作")};
    for (int k = 0; k < stepTexts.size(); ++k)
        label(stepTexts[k], steps, k == 0 ? 12 : 40, 10 + 30 * k, 280);

    auto* bottom = new QFrame(this);
    bottom->setGeometry(306, 424, 335, 94);
    bottom->setFrameShape(QFrame::StyledPanel);
    label(QStringLiteral("进度:"), bottom, 12, 12, 50);
    ProgressConvert = named(new QProgressBar(bottom), "ProgressConvert");
    ProgressConvert->setGeometry(64, 12, 258, 24);
    // A range of 0 to 0 would turn the bar into Qt's moving busy indicator, so an idle bar uses 0
    // to 1 with value 0.
    ProgressConvert->setRange(0, 1);
    ProgressConvert->setValue(0);
    ProgressConvert->setFormat(QStringLiteral("%p%"));

    sBitBtn1 = makePageButton(bottom, "sBitBtn1", kStartCaption, StudyIcon::Play,
                              QStringLiteral("开始制作 MP3 文件"));
    sBitBtn1->move(100, 50);
    connect(sBitBtn1, &QPushButton::clicked, this, &TMP3OutForm::sBitBtn1Click);
    sBitBtn2 = makePageButton(bottom, "sBitBtn2", QStringLiteral("退 出"), StudyIcon::Wrong,
                              QStringLiteral("关闭窗口"));
    sBitBtn2->move(218, 50);
    connect(sBitBtn2, &QPushButton::clicked, this, &TMP3OutForm::sBitBtn2Click);
}

// ---------------------------------------------------------------------------------------------
// The folder tree

QString TMP3OutForm::selectedFolder() const {
    // No current node gives an empty string, which both click handlers test for before they use
    // the folder.
    const QModelIndex index = sShellTreeView1->currentIndex();
    if (!index.isValid()) return QString();
    // A top node is a drive on Windows ("/" here): its root, never the folder current on it,
    // which is what a bare "C:" means there.
    if (!index.parent().isValid()) {
        const QString drive = FolderModel->fileName(index);
        if (drive.size() == 2 && drive[1] == QLatin1Char(':')) return drive + QLatin1Char('/');
    }
    return FolderModel->filePath(index);
}

bool TMP3OutForm::selectFolder(const QString& path) {
    // A relative path is taken from the current directory, and so is an empty one; FormShow
    // therefore passes the home folder when OutPath is empty.
    QString folder = QDir::cleanPath(QDir(path).absolutePath());
    // Climbs one level at a time: with only /home/a present, /home/a/x/y goes to /home/a/x and
    // then stops at /home/a.
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        // The root is its own parent; on a missing drive this ends the loop, which would otherwise
        // never finish.
        if (parent == folder) return false;
        folder = parent;
    }
    const QModelIndex index = FolderModel->index(folder);
    if (!index.isValid()) return false;
    sShellTreeView1->setCurrentIndex(index);
    sShellTreeView1->scrollTo(index);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Handlers

void TMP3OutForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window manager's re-showing (after minimising the program) is not a new opening.
    if (!event->spontaneous()) FormShow();
}

void TMP3OutForm::FormShow() {
    if (isExporting()) return;  // hidden and shown again while it exports: nothing to refill
    // Held until the last line: setValue below fires the change handlers, which would otherwise
    // write the values back to the settings just read.
    init_BZ = true;
    setIdle();

    SettingsFile& settings = ctx.settings();
    OutPath = config::MP3Out.OutPath.read(settings);
    SpeakTimes = qint16(config::MP3Out.SpeakTimes.read(settings));
    JGTime = qint16(config::MP3Out.JGTime.read(settings));

    // One level only: a folder whose parent is missing is not made; the tree then opens at the
    // nearest folder that exists.
    if (!OutPath.isEmpty() && !QFileInfo(OutPath).isDir()) QDir().mkdir(OutPath);
    selectFolder(OutPath.isEmpty() ? QDir::homePath() : OutPath);

    // setValue clamps, and emits valueChanged only on a real change. With 25 stored and the box
    // already at 10 it stays at 10 silently, so without the copy back below SpeakTimes would keep
    // 25.
    sDecimalSpinEdit1->setValue(SpeakTimes);
    sDecimalSpinEdit2->setValue(JGTime);
    // Out-of-range settings are shown clamped; the fields follow what the edits hold.
    SpeakTimes = qint16(sDecimalSpinEdit1->value());
    JGTime = qint16(sDecimalSpinEdit2->value());
    // Set before fillLessons, which reads the content to choose its table. If the index was
    // already 0 no signal fires, so the call after it is needed for a fresh list.
    sComboBox2->setCurrentIndex(0);
    fillLessons();
    if (sComboBox1->count() > 0) sComboBox1->setCurrentIndex(0);

    SoundCode.clear();
    ProgressConvert->setRange(0, 1);
    ProgressConvert->setValue(0);
    init_BZ = false;
}

void TMP3OutForm::fillLessons() {
    // Clearing and adding move the current index; the block keeps those changes, and the -1 set at
    // the end, from reaching sComboBox1Change.
    const QSignalBlocker block(sComboBox1);
    sComboBox1->clear();
    Query query(ctx.catalog());
    try {
        query.setDatabaseName(QStringLiteral("PortugueseWordText"));
        query.addSql(QStringLiteral("select * from ") + (selectedContent() == ExportContent::Words
                                                             ? QStringLiteral("D_Lesson")
                                                             : QStringLiteral("K_Lesson")));
        query.open();
        for (query.first(); !query.eof(); query.next())
            sComboBox1->addItem(query.fieldText(QStringLiteral("Lesson")));
        query.close();
    } catch (const DatabaseError& e) {
        ctx.dialogs().errorReport(this, e.message());
    }
    // QComboBox selects the first item added to an empty list by itself. This clears that choice,
    // so that each caller picks a lesson: FormShow the first, sComboBox2Change the one with the
    // same name.
    sComboBox1->setCurrentIndex(-1);
}

ExportContent TMP3OutForm::selectedContent() const {
    return sComboBox2->currentIndex() == 1 ? ExportContent::Texts : ExportContent::Words;
}

void TMP3OutForm::sComboBox1Change() {
    ProgressConvert->setValue(0);
}

void TMP3OutForm::sComboBox2Change() {
    ProgressConvert->setValue(0);
    const QString lesson = sComboBox1->currentText();
    fillLessons();
    // findText gives -1 when the other table has no lesson of that name; nothing is then selected
    // and the start button asks for a lesson.
    sComboBox1->setCurrentIndex(sComboBox1->findText(lesson, Qt::MatchExactly));
}

void TMP3OutForm::sDecimalSpinEdit1Change() {
    SpeakTimes = qint16(sDecimalSpinEdit1->value());
    ProgressConvert->setValue(0);
    if (!init_BZ) config::MP3Out.SpeakTimes.write(ctx.settings(), SpeakTimes);
}

void TMP3OutForm::sDecimalSpinEdit2Change() {
    JGTime = qint16(sDecimalSpinEdit2->value());
    ProgressConvert->setValue(0);
    if (!init_BZ) config::MP3Out.JGTime.write(ctx.settings(), JGTime);
}

void TMP3OutForm::sSpeedButton1Click() {
    const QString base = selectedFolder();
    if (base.isEmpty()) {
        showError(QStringLiteral("请先在左边选择一个文件夹。"));
        return;
    }
    const QString candidate = newFolderCandidate(base);
    // The result is judged by the check below and not by mkdir's return value, so a folder that is
    // already there is accepted as well.
    QDir().mkdir(candidate);
    if (!QFileInfo(candidate).isDir()) {
        showError(QStringLiteral("文件夹 ") + QDir::toNativeSeparators(candidate) +
                  QStringLiteral(" 不能创建！"));
        return;
    }
    const QModelIndex index = FolderModel->index(candidate);
    if (!index.isValid()) return;
    sShellTreeView1->setCurrentIndex(index);
    sShellTreeView1->setFocus();
    sShellTreeView1->expand(index);
    sShellTreeView1->scrollTo(index);
    // Opens the name for editing in place, which needs the writable model set up in buildLayout.
    // It comes last, once the new node is current and scrolled into view.
    sShellTreeView1->edit(index);
}

// One button both starts and stops, and isExporting() decides which. Starting only checks the
// choices and arms Timer1; the work begins in Timer1Timer.
void TMP3OutForm::sBitBtn1Click() {
    if (isExporting()) {
        // The window is idle at once; the job completes and keeps what it wrote within one
        // block and reports back, and until then a new export cannot begin.
        setIdle();
        Timer1->stop();
        // A stop during the timer's delay finds no thread, so no finished() will follow. The
        // button is disabled only when one will, because exportFinished is what enables it again.
        if (ExportJob->isRunning()) {
            ExportJob->stop();
            sBitBtn1->setEnabled(false);
        }
        return;
    }
    const QString folder = selectedFolder();
    // A drive is no folder to fill: the root here, a drive such as C: on Windows (which the tree
    // may give without its slash).
    const QString clean = QDir::cleanPath(folder);
    const bool driveRoot =
        QDir(clean).isRoot() || (clean.size() == 2 && clean[1] == QLatin1Char(':'));
    if (folder.isEmpty() || driveRoot) {
        showError(QStringLiteral("请选择一个文件夹来存放MP3文件！"));
        sShellTreeView1->setFocus();
        return;
    }
    if (sComboBox1->currentIndex() < 0) {
        showError(QStringLiteral("请选择要制作的课程！"));
        sComboBox1->setFocus();
        return;
    }
    StopBZ = false;
    Timer1->start();
    startButtonCaption(false);
    // The panels stay locked during the delay and the export, so Timer1Timer reads the same
    // choices that were checked here.
    sPanel1->setEnabled(false);
    sPanel2->setEnabled(false);
}

void TMP3OutForm::sBitBtn2Click() {
    close();
}

void TMP3OutForm::Timer1Timer() {
    Timer1->stop();
    if (StopBZ) return;
    const QString lesson = sComboBox1->currentText();
    const ExportContent content = selectedContent();
    try {
        // Runs on the GUI thread, so the window waits for this lookup; the export's own thread
        // starts only with start() below.
        SoundCode = lessonSoundCodes(ctx.catalog(), lesson, content);
    } catch (const DatabaseError& e) {
        setIdle();
        showError(QStringLiteral("MP3文件建立失败！\n") + e.message());
        return;
    }
    ProgressConvert->setRange(0, std::max<int>(1, SoundCode.size()));
    ProgressConvert->setValue(0);

    Mp3ExportRequest request;
    request.contentDir = ctx.catalog().readOnlyDir();
    request.keys = ctx.contentKeys();
    request.soundCodes = SoundCode;
    request.plays = sDecimalSpinEdit1->value();
    request.silenceFile = silenceFilePath(ctx.folder(), sDecimalSpinEdit2->value());
    request.outputFolder = selectedFolder();
    request.outputName = exportFileName(lesson, content);
    if (!ExportJob->start(request)) {
        // Only while a stopped export still winds down, and the button is disabled then.
        setIdle();
    }
}

// ---------------------------------------------------------------------------------------------
// The running export

void TMP3OutForm::exportProgress(int done, int total) {
    ProgressConvert->setRange(0, std::max(1, total));
    ProgressConvert->setValue(done);
}

void TMP3OutForm::exportFinished(const Mp3ExportResult& result) {
    // After a stop the window is idle already and this changes nothing; after a normal end it
    // unlocks the panels. The button needs its own line because setIdle never enables it.
    setIdle();
    sBitBtn1->setEnabled(true);
    SoundCode.clear();

    using Outcome = Mp3ExportResult::Outcome;
    // The end of an export always sounds (System/Sound_TS is about the drills' right and wrong).
    if (result.outcome != Outcome::Failed && ctx.windows().host)
        ctx.windows().host->PlayPromptSound(QStringLiteral("ok.wav"));

    if (result.outcome == Outcome::Failed) {
        showError(QStringLiteral("MP3文件建立失败！\n") + result.message);
    } else if (!result.skippedSounds.isEmpty()) {
        // With 11 skipped sounds, 8 are named and the extra line gives the remaining 3.
        QStringList lines = result.skippedSounds.mid(0, kSkippedListed);
        if (result.skippedSounds.size() > kSkippedListed)
            lines << QStringLiteral("……另有 %1 个声音")
                         .arg(result.skippedSounds.size() - kSkippedListed);
        // A stopped export can report skipped sounds too, but then the sentence saying that the
        // others were written is left out.
        const QString written = result.outcome == Outcome::Finished
                                    ? QStringLiteral("其余的声音已经写入 MP3 文件。")
                                    : QString();
        showError(QStringLiteral("保存MP3文件出错！\n下面的声音无法读取，没有写入：\n") +
                  lines.join(QLatin1Char('\n')) +
                  (written.isEmpty() ? QString() : QStringLiteral("\n") + written));
    }
    emit exportEnded(result);
}

void TMP3OutForm::setIdle() {
    StopBZ = true;
    startButtonCaption(true);
    sPanel1->setEnabled(true);
    sPanel2->setEnabled(true);
}

void TMP3OutForm::startButtonCaption(bool start) {
    sBitBtn1->setText(start ? kStartCaption : kStopCaption);
    sBitBtn1->setIcon(studyIcon(start ? StudyIcon::Play : StudyIcon::Stop));
    sBitBtn1->setToolTip(start
                             ? QStringLiteral("开始制作 MP3 文件")
                             : QStringLiteral("停止制作，已经做好的部分保存为一个较短的 MP3 文件"));
}

void TMP3OutForm::showError(const QString& text) {
    ctx.dialogs().message(this, kCaption, text, DialogIcon::Critical, {DialogButton::Ok});
}

// ---------------------------------------------------------------------------------------------
// Closing

void TMP3OutForm::stopOnClose() {
    // The click handler would start an export when none runs, so it is called only in the
    // exporting state, where it means stop.
    if (isExporting()) sBitBtn1Click();
}

// QDialog::closeEvent itself calls reject() on a visible dialog, so stopOnClose may run twice; the
// second call finds StopBZ true and does nothing.
void TMP3OutForm::closeEvent(QCloseEvent* event) {
    stopOnClose();
    QDialog::closeEvent(event);
}

// Esc comes here directly, without a close event, so the stop is needed on this path as well.
void TMP3OutForm::reject() {
    stopOnClose();
    QDialog::reject();
}

}  // namespace velaro
