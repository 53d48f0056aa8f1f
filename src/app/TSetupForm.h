// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings window: reading speed (with a test sound), the output folder of the MP3 export,
// the prompt-sound switch and the reset of every setting. Nothing is written before OK; every
// close stops the word sound and sweeps the Temp folder. Created at start-up, shown modally
// from the navigation.
#pragma once

#include <QDialog>

class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;

namespace velaro {

class AppContext;
class WorkloadChart;

class TSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetupForm(AppContext& ctx, QWidget* parent = nullptr);

    // --- controls
    QSlider* sTrackBar1 = nullptr;                  // 朗读速度
    QLabel* TempoValueLabel = nullptr;              // the slider's position, above its thumb
    QToolButton* sSpeedButton1 = nullptr;           // test sound
    QLineEdit* sComboEdit1 = nullptr;               // MP3输出
    QAction* sComboEdit1Button = nullptr;           // the folder button inside the edit box
    QCheckBox* sCheckBox1 = nullptr;                // 声音提示开关
    QCheckBox* sCheckBox2 = nullptr;                // 恢复默认设置
    QCheckBox* IgnoreAccentsCheckBox = nullptr;     // 忽略重音
    QDoubleSpinBox* ReviewRetentionEdit = nullptr;  // [Review]/Retention
    QSpinBox* ReviewLimitEdit = nullptr;            // [Review]/DailyLimit
    QSpinBox* ReviewDayStartEdit = nullptr;         // [Review]/DayStartHour
    QLabel* ModelLabel = nullptr;                   // whose parameters the model uses
    QPushButton* ResetParametersButton = nullptr;
    WorkloadChart* WorkloadCurve =
        nullptr;  // minutes a day and words kept by retention   // 恢复默认参数
    QPushButton* sBitBtn1 = nullptr;  // 确 定
    QPushButton* sBitBtn2 = nullptr;  // 取 消

    // The sound the test button plays.
    static constexpr const char* kTestSoundCode = "VLRO_K0101001";

public slots:
    void FormShow();
    void FormClose();
    void sSpeedButton1Click();
    void sComboEdit1ButtonClick();
    void sBitBtn1Click();
    void sBitBtn2Click();
    // Back to the published parameters, after the learner confirms.
    void ResetParametersButtonClick();

    // Every way of closing (OK, cancel, Escape, the close box) ends here.
    void done(int result) override;

private:
    void showModelState();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTempoValue();

    AppContext& ctx;
};

}  // namespace velaro
