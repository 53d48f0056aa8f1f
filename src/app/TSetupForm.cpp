// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TSetupForm.h"

#include "AnswerSettings.h"
#include "AppContext.h"
#include "AudioPlayer.h"
#include "Dialogs.h"
#include "DueReview.h"
#include "PageKit.h"
#include "ParameterFit.h"
#include "ParameterFitRunner.h"
#include "ReviewStore.h"
#include "Settings.h"
#include "StudyHost.h"
#include "TOutDirForm.h"
#include "WorkloadChart.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>

namespace velaro {

namespace {}  // namespace

// Builds the controls at fixed positions and wires them; no setting is read here. FormShow loads
// the values at each showing, sBitBtn1Click writes them, and every way of closing passes through
// done. Edits to the controls therefore reach the settings only through OK.
TSetupForm::TSetupForm(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ctx(context) {
    setObjectName(QStringLiteral("SetupForm"));
    setWindowTitle(QStringLiteral("系统设置"));
    setFixedSize(389, 736);

    auto* speedBox = new QGroupBox(QStringLiteral("朗读速度"), this);
    speedBox->setGeometry(16, 12, 357, 110);
    sTrackBar1 = named(new QSlider(Qt::Horizontal, speedBox), "sTrackBar1");
    sTrackBar1->setRange(-50, 50);
    sTrackBar1->setTickInterval(5);
    sTrackBar1->setPageStep(5);
    sTrackBar1->setSingleStep(1);
    sTrackBar1->setTickPosition(QSlider::TicksBelow);
    sTrackBar1->setGeometry(14, 54, 270, 36);
    sTrackBar1->setToolTip(QStringLiteral("朗读速度：向左变慢，向右变快"));
    showSliderValueWhileDragging(sTrackBar1);
    // The label has no geometry yet: placeTempoValue gives it both text and place, above the
    // slider's thumb. It shares its parent with the slider, which that calculation relies on.
    TempoValueLabel = named(new QLabel(speedBox), "TempoValueLabel");
    TempoValueLabel->setAlignment(Qt::AlignCenter);
    TempoValueLabel->setFont(pixelFont(QStringLiteral("MS Reference Sans Serif"), 13, true));
    TempoValueLabel->setStyleSheet(QStringLiteral("color: #1F5FA8;"));
    sSpeedButton1 = named(new QToolButton(speedBox), "sSpeedButton1");
    sSpeedButton1->setIcon(studyIcon(StudyIcon::Listen));
    sSpeedButton1->setIconSize(QSize(24, 24));
    sSpeedButton1->setGeometry(298, 50, 42, 40);
    sSpeedButton1->setToolTip(QStringLiteral("用当前速度试听一个句子"));
    sSpeedButton1->setAutoRaise(true);

    auto* outBox = new QGroupBox(QStringLiteral("MP3输出"), this);
    outBox->setGeometry(16, 134, 357, 84);
    sComboEdit1 = named(new QLineEdit(outBox), "sComboEdit1");
    sComboEdit1->setGeometry(14, 36, 329, 30);
    sComboEdit1->setToolTip(QStringLiteral("MP3 文件保存到这个文件夹"));
    sComboEdit1Button = sComboEdit1->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                               QLineEdit::TrailingPosition);
    sComboEdit1Button->setObjectName(QStringLiteral("sComboEdit1Button"));
    sComboEdit1Button->setToolTip(QStringLiteral("选择输出文件夹"));

    auto* otherBox = new QGroupBox(QStringLiteral("其他设置"), this);
    otherBox->setGeometry(16, 230, 357, 128);
    sCheckBox1 = makeCheckBox(otherBox, "sCheckBox1", QStringLiteral("声音提示开关"),
                              QStringLiteral("答对、答错和导出完成时播放提示音"));
    sCheckBox1->setGeometry(14, 32, 320, 26);
    // This box is a one-time order and not a stored setting. FormShow clears it at each showing,
    // and only OK acts on it.
    sCheckBox2 = makeCheckBox(otherBox, "sCheckBox2", QStringLiteral("恢复默认设置"),
                              QStringLiteral("按“确 定”后所有设置恢复为默认值"));
    sCheckBox2->setGeometry(14, 64, 320, 26);
    // Narrows the box set to 320 above: it now ends at 14 + 170 = 184, which leaves room for the
    // accent box that starts at 190 in the same row.
    sCheckBox1->resize(170, 26);
    IgnoreAccentsCheckBox =
        makeCheckBox(otherBox, "IgnoreAccentsCheckBox", QStringLiteral("忽略重音"),
                     QStringLiteral("拼写和听写时，只错在重音符号上的答案也算对（仍标出重音）"));
    IgnoreAccentsCheckBox->setGeometry(190, 32, 150, 26);
    auto* resetNote =
        new QLabel(QStringLiteral("勾选后按“确 定”，全部设置恢复为默认值。"), otherBox);
    resetNote->setGeometry(36, 92, 310, 24);
    resetNote->setStyleSheet(QStringLiteral("color: #6A6A6A;"));
    resetNote->setFont(pixelFont(QStringLiteral("宋体"), 13));

    // The word review schedule: how sure recall should still be when a word comes due, at which
    // hour a new review day begins, and how many words one day's review holds at most.
    auto* reviewBox = new QGroupBox(QStringLiteral("单词复习"), this);
    reviewBox->setGeometry(16, 370, 357, 132);
    auto* retentionLabel = new QLabel(QStringLiteral("记忆保持率"), reviewBox);
    retentionLabel->setGeometry(14, 28, 84, 26);
    ReviewRetentionEdit = named(new QDoubleSpinBox(reviewBox), "ReviewRetentionEdit");
    // The spin box holds any value set from outside within these limits, so OK writes a number
    // between 0.70 and 0.97 even if the settings held something else.
    ReviewRetentionEdit->setRange(0.70, 0.97);
    ReviewRetentionEdit->setSingleStep(0.01);
    // Two decimals here match the two with which OK writes the value.
    ReviewRetentionEdit->setDecimals(2);
    ReviewRetentionEdit->setGeometry(98, 28, 70, 26);
    ReviewRetentionEdit->setToolTip(
        QStringLiteral("单词到期复习时仍能想起的把握（0.70～0.97）：越高复习越勤"));
    auto* dayStartLabel = new QLabel(QStringLiteral("每天始于"), reviewBox);
    dayStartLabel->setGeometry(190, 28, 70, 26);
    ReviewDayStartEdit = named(new QSpinBox(reviewBox), "ReviewDayStartEdit");
    ReviewDayStartEdit->setRange(0, 23);
    ReviewDayStartEdit->setSuffix(QStringLiteral(" 点"));
    ReviewDayStartEdit->setGeometry(262, 28, 80, 26);
    ReviewDayStartEdit->setToolTip(
        QStringLiteral("复习日在这个钟点换成新的一天（0～23 点，默认凌晨 4 点）：\n"
                       "在此之前做的复习仍算前一天的"));
    auto* limitLabel = new QLabel(QStringLiteral("每日上限"), reviewBox);
    limitLabel->setGeometry(14, 60, 84, 26);
    ReviewLimitEdit = named(new QSpinBox(reviewBox), "ReviewLimitEdit");
    ReviewLimitEdit->setRange(10, 2000);
    ReviewLimitEdit->setSingleStep(10);
    ReviewLimitEdit->setGeometry(98, 60, 70, 26);
    ReviewLimitEdit->setToolTip(QStringLiteral("“今日复习”最多包含的单词数"));
    // Its text comes from showModelState, which also decides whether the reset button beside it is
    // enabled.
    ModelLabel = named(new QLabel(reviewBox), "ModelLabel");
    ModelLabel->setGeometry(14, 92, 210, 26);
    ResetParametersButton =
        named(new QPushButton(QStringLiteral("恢复默认参数"), reviewBox), "ResetParametersButton");
    ResetParametersButton->setGeometry(228, 90, 114, 30);
    ResetParametersButton->setToolTip(
        QStringLiteral("不再使用按您的复习记录拟合的记忆模型参数，改回通用的默认参数"));

    // What each retention costs a day and keeps after a year, for the learner's own words.
    WorkloadCurve = named(new WorkloadChart(this), "WorkloadCurve");
    WorkloadCurve->setGeometry(16, 508, 357, 170);
    WorkloadCurve->setToolTip(
        QStringLiteral("按您现有的单词和记忆模型模拟一年：每种记忆保持率下每天大约要复习多少分钟，"
                       "一年后大约还记得多少个单词"));

    sBitBtn1 = named(new QPushButton(QStringLiteral("确 定"), this), "sBitBtn1");
    sBitBtn1->setIcon(studyIcon(StudyIcon::Right));
    sBitBtn1->setGeometry(84, 690, 100, 34);
    sBitBtn1->setDefault(true);
    sBitBtn2 = named(new QPushButton(QStringLiteral("取 消"), this), "sBitBtn2");
    sBitBtn2->setIcon(studyIcon(StudyIcon::Wrong));
    sBitBtn2->setGeometry(205, 690, 100, 34);

    connect(sSpeedButton1, &QToolButton::clicked, this, &TSetupForm::sSpeedButton1Click);
    connect(sComboEdit1Button, &QAction::triggered, this, &TSetupForm::sComboEdit1ButtonClick);
    connect(sBitBtn1, &QPushButton::clicked, this, &TSetupForm::sBitBtn1Click);
    connect(sBitBtn2, &QPushButton::clicked, this, &TSetupForm::sBitBtn2Click);
    // Changing the retention only hands the new value to the chart. The simulation is started
    // elsewhere: at showing, after a finished fit and after a parameter reset.
    connect(ReviewRetentionEdit, &QDoubleSpinBox::valueChanged, WorkloadCurve,
            &WorkloadChart::setRetention);
    connect(&ctx.parameterFit(), &ParameterFitRunner::finished, this, [this] {
        // A fit can finish while the window is hidden. Nothing is lost by skipping it, as FormShow
        // brings the model text and the curve up to date.
        if (!isVisible()) return;
        showModelState();
        WorkloadCurve->compute(ctx.reviews(), ctx.wallClock());
    });
    connect(ResetParametersButton, &QPushButton::clicked, this,
            &TSetupForm::ResetParametersButtonClick);
    // Fires while the thumb is dragged and when the value is set from code, so the number follows
    // both.
    connect(sTrackBar1, &QSlider::valueChanged, this, &TSetupForm::placeTempoValue);
}

void TSetupForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a showing by the program loads the settings. Doing so on a window-system event, such as
    // a restore from minimised, would discard edits not yet confirmed.
    if (!event->spontaneous()) FormShow();
}

void TSetupForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeTempoValue();
}

// Asks the style where it draws the thumb, since the thumb's width and travel differ from style to
// style and cannot be worked out from the value alone. The option must describe the slider as it
// stands now, or the rectangle belongs to another position.
void TSetupForm::placeTempoValue() {
    // The position stands above the thumb and moves with it.
    QStyleOptionSlider option;
    option.initFrom(sTrackBar1);
    option.orientation = sTrackBar1->orientation();
    option.minimum = sTrackBar1->minimum();
    option.maximum = sTrackBar1->maximum();
    option.sliderPosition = sTrackBar1->sliderPosition();
    option.sliderValue = sTrackBar1->value();
    option.tickPosition = sTrackBar1->tickPosition();
    option.tickInterval = sTrackBar1->tickInterval();
    const QRect handle = sTrackBar1->style()->subControlRect(QStyle::CC_Slider, &option,
                                                             QStyle::SC_SliderHandle, sTrackBar1);
    // The rectangle is in the slider's own coordinates; mapping it to the parent gives those of
    // the group box, in which the label is placed.
    const QPoint centre = sTrackBar1->mapToParent(handle.center());
    TempoValueLabel->setText(QString::number(sTrackBar1->value()));
    // Half the label's width of 40 is taken off to centre it on the thumb. With the slider at y =
    // 54 the label runs from 30 to 52, just clear of it.
    TempoValueLabel->setGeometry(centre.x() - 20, sTrackBar1->y() - 24, 40, 22);
}

// Reads every control afresh from the settings, so edits cancelled last time do not come back.
void TSetupForm::FormShow() {
    sTrackBar1->setValue(config::System.Tempo.read(ctx.settings()));
    sComboEdit1->setText(config::MP3Out.OutPath.read(ctx.settings()));
    sCheckBox1->setChecked(config::System.Sound_TS.read(ctx.settings()));
    IgnoreAccentsCheckBox->setChecked(ignoreAccents(ctx.settings()));
    sCheckBox2->setChecked(false);
    ReviewRetentionEdit->setValue(reviewRetention(ctx.settings()));
    ReviewLimitEdit->setValue(reviewDailyLimit(ctx.settings()));
    ReviewDayStartEdit->setValue(reviewDayStartHour(ctx.settings()));
    showModelState();
    // Passed on directly because valueChanged stays silent when the stored retention equals what
    // the box already shows.
    WorkloadCurve->setRetention(ReviewRetentionEdit->value());
    WorkloadCurve->compute(ctx.reviews(), ctx.wallClock());
    // Needed for the same reason: a slider set to the value it already has sends no signal, and
    // the label would not be placed.
    placeTempoValue();
}

// Plays the sample at the slider's present position, saved or not, so a speed can be tried before
// OK. Without a host nothing happens. FormClose ends the sound if it is still playing.
void TSetupForm::sSpeedButton1Click() {
    if (ctx.windows().host)
        ctx.windows().host->PlaySound(QString::fromLatin1(kTestSoundCode),
                                      float(sTrackBar1->value()), false);
}

void TSetupForm::sComboEdit1ButtonClick() {
    auto* out = AppContext::window<TOutDirForm>(ctx.windows().OutDirForm);
    if (!out) return;
    // The box must be set before show(), because the folder window reads its path while it is
    // being shown.
    out->setPathEdit(sComboEdit1);
    // Centred on the main window.
    if (ctx.windows().host && ctx.windows().host->mainWindow()) {
        const QRect main = ctx.windows().host->mainWindow()->frameGeometry();
        // Half the size is taken off the centre: for a centre at (800, 450) and a window of 334 by
        // 437 the corner lies at (633, 232), the halves being rounded down to 167 and 218.
        out->move(main.center() - QPoint(out->width() / 2, out->height() / 2));
    }
    // The modality is set while the window is still hidden, as it takes effect at showing. show()
    // does not wait for an answer; the chosen folder arrives later as new text in sComboEdit1.
    out->setWindowModality(Qt::ApplicationModal);
    out->show();
    out->raise();
    out->activateWindow();
}

// Writes all controls to the settings, then lets the reset box override them, and last compares
// the review schedule with what it was. accept() leads through done to FormClose.
void TSetupForm::sBitBtn1Click() {
    SettingsFile& settings = ctx.settings();
    config::System.Tempo.write(settings, sTrackBar1->value());
    config::MP3Out.OutPath.write(settings, sComboEdit1->text());
    config::System.Sound_TS.write(settings, sCheckBox1->isChecked());
    // The old values must be read before the writes below; afterwards nothing would tell whether
    // the schedule has changed.
    const double retention = reviewRetention(settings);
    const int dayStart = reviewDayStartHour(settings);
    // Stored as text with a fixed two decimals: 0.9 becomes "0.90".
    config::Review.Retention.write(settings, QString::number(ReviewRetentionEdit->value(), 'f', 2));
    config::Review.DailyLimit.write(settings, ReviewLimitEdit->value());
    config::Review.DayStartHour.write(settings, ReviewDayStartEdit->value());
    writeIgnoreAccents(settings, IgnoreAccentsCheckBox->isChecked());
    // The reset comes after the normal writes so that the defaults win over whatever the controls
    // held.
    if (sCheckBox2->isChecked()) {
        resetSettingsToDefaults(settings);
        // The review settings get their defaults one by one here. The comparison below then sees
        // the final values: a reset that ends at the same retention and day start causes no
        // rebuild. The daily limit is not compared, as it moves no due date.
        for (const config::IntSetting* s :
             {&config::Review.DailyLimit, &config::Review.DayStartHour})
            s->write(settings, s->defaultValue);
        config::Review.Retention.write(settings, config::Review.Retention.defaultValue());
    }
    // Every due date follows the retention and the day rule: the cards are replayed with them
    // (and with the learner's parameters, which stay).
    if (reviewRetention(settings) != retention || reviewDayStartHour(settings) != dayStart)
        ctx.reviews().rebuildInBackground(learnerScheduler(ctx));
    accept();
}

// Shows which parameters the memory model uses at present, taken from the review log at each call
// and not kept in the form. Call it after anything that may change them.
void TSetupForm::showModelState() {
    const CurrentParameters current = ParameterFits(ctx.reviews().log()).current();
    if (current.adoptedFit) {
        ModelLabel->setText(
            QStringLiteral("记忆模型：按您的 %1 次复习拟合").arg(current.adoptedFit->reviews));
        // The time is stored as seconds since the epoch and shown as a date in local time.
        ModelLabel->setToolTip(QStringLiteral("拟合于 %1")
                                   .arg(QDateTime::fromSecsSinceEpoch(current.adoptedFit->at)
                                            .toString(QStringLiteral("yyyy-MM-dd"))));
    } else {
        ModelLabel->setText(QStringLiteral("记忆模型：使用默认参数"));
        // Cleared so that the date of an earlier fit does not linger beside the text about default
        // parameters.
        ModelLabel->setToolTip(QString());
    }
    // With no adopted fit there is nothing to go back from.
    ResetParametersButton->setEnabled(bool(current.adoptedFit));
}

// Takes effect as soon as the question is confirmed, unlike the other controls: closing the window
// with Cancel afterwards does not undo it.
void TSetupForm::ResetParametersButtonClick() {
    if (!ctx.dialogs().question(this, QStringLiteral("恢复默认参数"),
                                QStringLiteral("改用通用的默认参数安排复习吗？\n\n"
                                               "按您的复习记录拟合的参数会保留在记录中；"
                                               "复习记录明显增多后，程序会重新拟合，"
                                               "只在新参数预测得更准时才采用。")))
        return;
    // The running fit is cancelled before the reset is written, so the two do not compete over
    // which parameters apply.
    ctx.parameterFit().cancel();
    ReviewStore& store = ctx.reviews();
    // If the write fails, the method stops before the rebuild, so the cards are not replayed for a
    // reset that was never recorded.
    if (!ParameterFits(store.log()).resetToDefaults(ctx.wallClock(), int(store.log().count()))) {
        ctx.dialogs().message(this, QStringLiteral("提示"),
                              QStringLiteral("无法写入复习记录，参数没有改变。"),
                              DialogIcon::Warning, {DialogButton::Ok});
        return;
    }
    // The scheduler is made only after the reset has been recorded, as it is built from the
    // learner's current state.
    store.rebuildInBackground(learnerScheduler(ctx));
    showModelState();
    WorkloadCurve->compute(store, ctx.wallClock());
}

void TSetupForm::sBitBtn2Click() {
    reject();
}

// OK, Cancel, Esc and the title bar's close button all end here, through accept or reject, so the
// cleanup is written once. The base class runs first and hides the window.
void TSetupForm::done(int result) {
    QDialog::done(result);
    FormClose();
}

// Ends the sample that may still be playing. The order counts: the sound is stopped and closed
// before the temporary files are swept, so that none is still held open by the player's reading
// channel.
void TSetupForm::FormClose() {
    ctx.player().stopSound(Player::Reading);
    ctx.player().closeSound(Player::Reading);
    ctx.sweepTemp();
}

}  // namespace velaro
