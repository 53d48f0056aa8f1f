// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The MP3 export window: the learner picks an output folder, a lesson, its words or its sentences,
// the plays of each sound and the silence after each play, and the window writes them into one
// MP3 file. The export runs on Mp3ExportJob's thread: the window stays responsive, shows the
// progress and returns to its idle state at once when the learner stops. Created at start-up,
// shown application-modal by the main window. GUI thread only.
#pragma once

#include "Mp3Export.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QFileSystemModel;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTreeView;

namespace velaro {

class AppContext;
class Mp3ExportJob;
class Timer;

class TMP3OutForm : public QDialog {
    Q_OBJECT
public:
    explicit TMP3OutForm(AppContext& ctx, QWidget* parent = nullptr);
    ~TMP3OutForm() override;

    // The folder selected in the tree ("" when none).
    QString selectedFolder() const;
    // Selects a folder in the tree and scrolls to it; a folder that does not exist selects its
    // nearest existing parent. False when nothing could be selected.
    bool selectFolder(const QString& path);
    // True from "开 始" until the export ends or the learner stops it.
    bool isExporting() const { return !StopBZ; }

    // --- fields
    QString OutPath;
    qint16 SpeakTimes = 1;
    qint16 JGTime = 1;
    QStringList SoundCode;
    bool StopBZ = true;
    // True while FormShow fills the controls: the change handlers then write no settings.
    bool init_BZ = false;

    // --- controls
    QFrame* sPanel1 = nullptr;  // left: the output folder
    QFrame* sPanel2 = nullptr;  // right top: lesson, content, plays, silence
    QTreeView* sShellTreeView1 = nullptr;
    QFileSystemModel* FolderModel = nullptr;
    QPushButton* sSpeedButton1 = nullptr;   // 新建文件夹
    QComboBox* sComboBox1 = nullptr;        // 制作课程
    QComboBox* sComboBox2 = nullptr;        // 制作内容
    QSpinBox* sDecimalSpinEdit1 = nullptr;  // 发音次数
    QSpinBox* sDecimalSpinEdit2 = nullptr;  // 间隔时间
    QProgressBar* ProgressConvert = nullptr;
    QPushButton* sBitBtn1 = nullptr;  // 开 始 / 停 止
    QPushButton* sBitBtn2 = nullptr;  // 退 出
    Timer* Timer1 = nullptr;
    Mp3ExportJob* ExportJob = nullptr;

public slots:
    void FormShow();
    void sComboBox1Change();
    void sComboBox2Change();
    void sDecimalSpinEdit1Change();
    void sDecimalSpinEdit2Change();
    void sSpeedButton1Click();
    void sBitBtn1Click();
    void sBitBtn2Click();
    void Timer1Timer();

signals:
    // After the window has taken an ended export in (idle again, ok.wav and messages done).
    void exportEnded(const velaro::Mp3ExportResult& result);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildLayout();
    void fillLessons();
    ExportContent selectedContent() const;
    void setIdle();
    void startButtonCaption(bool start);
    void exportProgress(int done, int total);
    void exportFinished(const velaro::Mp3ExportResult& result);
    void showError(const QString& text);
    // FormCloseQuery: a running export is stopped as by its button.
    void stopOnClose();

    AppContext& ctx;
};

}  // namespace velaro
