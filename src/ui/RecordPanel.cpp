// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordPanel.h"

#include "AudioRecorder.h"
#include "Dialogs.h"
#include "PageKeys.h"
#include "PageKit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace velaro {

// Turns clicks and choices on the panel's controls into calls on one AudioRecorder, and shows the
// recorder's devices, channels and input volume in those controls. Values read from the recorder
// are put in with the control's signals blocked, so filling a control does not run the handler
// that writes to the recorder. stopShown_ follows the caption of the record button, not the
// recorder: recordClick() sets it and toIdle() clears it, however a recording ends. The
// constructor only builds and connects, so start() has to run before the lists offer anything.
const QString RecordPanel::kRecordCaption = QStringLiteral("录 音");
const QString RecordPanel::kStopCaption = QStringLiteral("停 止");

// The order in which layouts are added is the order on screen: leading widgets, buttons, lists,
// volume, with the variant's strips inserted before the buttons later. prepareView() has to wait
// for start(), because the variant's part of the object does not exist yet while this constructor
// runs.
RecordPanel::RecordPanel(ButtonNames names, AudioRecorder& recorder, Dialogs& dialogs,
                         const Skin& skin, QWidget* parent)
    : QFrame(parent), recorder_(recorder), dialogs_(dialogs), skin_(skin) {
    setFrameShape(QFrame::StyledPanel);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(6, 4, 6, 4);
    row_->setSpacing(8);

    leading_ = new QHBoxLayout;
    leading_->setSpacing(6);
    row_->addLayout(leading_);

    buttons_ = new QVBoxLayout;
    buttons_->setSpacing(2);
    const QSize buttonSize(84, 28);
    recordButton_ = makePageButton(this, names.record, kRecordCaption, StudyIcon::Record,
                                   QStringLiteral("录下自己的发音，再按一次停止"), buttonSize);
    listenButton_ = makePageButton(this, names.listen, QStringLiteral("试 听"), StudyIcon::Listen,
                                   QStringLiteral("播放刚才的录音"), buttonSize);
    // The stretches above and below keep the buttons centred vertically. The upper one comes
    // first, so page buttons inserted later still land beneath it.
    buttons_->addStretch(1);
    buttons_->addWidget(recordButton_);
    buttons_->addWidget(listenButton_);
    buttons_->addStretch(1);
    row_->addLayout(buttons_);

    buildSelectors();

    connect(recordButton_, &QPushButton::clicked, this, &RecordPanel::recordClick);
    connect(listenButton_, &QPushButton::clicked, this, &RecordPanel::listenClick);
    // activated comes only from a choice by the user, while the slider's valueChanged below also
    // comes from setValue() in code. That is why setVolumeSlider() must block signals.
    connect(ComboInputDevices, &QComboBox::activated, this, &RecordPanel::ComboInputDevicesChange);
    connect(ComboInputChannels, &QComboBox::activated, this,
            &RecordPanel::ComboInputChannelsChange);
    connect(SliderVolume1, &QSlider::valueChanged, this, &RecordPanel::SliderVolume1Change);
    connect(&recorder_, &AudioRecorder::inputDevicesChanged, this,
            &RecordPanel::refreshInputDevices);
    // A recording that ends while the button still says "停 止" was ended by the recorder (its
    // device went away): the panel returns to idle and keeps what was captured.
    connect(&recorder_, &AudioRecorder::recordingFinalizationDone, this, [this] {
        if (stopShown_) toIdle();
    });
}

void RecordPanel::buildSelectors() {
    auto* lists = new QVBoxLayout;
    lists->setSpacing(2);
    ComboInputDevices = named(new QComboBox(this), "ComboInputDevices");
    ComboInputChannels = named(new QComboBox(this), "ComboInputChannels");
    ComboInputDevices->setToolTip(QStringLiteral("选择录音用的设备"));
    ComboInputChannels->setToolTip(QStringLiteral("选择录音设备的输入声道"));
    for (QComboBox* box : {ComboInputDevices, ComboInputChannels}) {
        box->setEditable(false);
        // The fixed width keeps a long device name from widening the whole panel.
        box->setFixedWidth(150);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    lists->addStretch(1);
    lists->addWidget(new QLabel(QStringLiteral("录音设备:"), this));
    lists->addWidget(ComboInputDevices);
    lists->addWidget(new QLabel(QStringLiteral("音源选择:"), this));
    lists->addWidget(ComboInputChannels);
    lists->addStretch(1);
    row_->addLayout(lists);

    auto* volume = new QVBoxLayout;
    volume->setSpacing(0);
    SliderVolume1 = named(new QSlider(Qt::Vertical, this), "SliderVolume1");
    SliderVolume1->setRange(0, 100);
    SliderVolume1->setTickInterval(10);
    SliderVolume1->setTickPosition(QSlider::TicksBothSides);
    SliderVolume1->setPageStep(10);
    // Position 0 at the top: the position is 100 minus the input volume, so the top is loudest.
    SliderVolume1->setInvertedAppearance(true);
    // With position 0 at the top, the wheel and the page keys need inverting too; otherwise moving
    // up would raise the position and so lower the volume.
    SliderVolume1->setInvertedControls(true);
    SliderVolume1->setToolTip(QStringLiteral("录音音量：越往上越大"));
    auto* caption = new QLabel(QStringLiteral("音 量"), this);
    caption->setAlignment(Qt::AlignCenter);
    volume->addWidget(SliderVolume1, 1, Qt::AlignHCenter);
    volume->addWidget(caption);
    row_->addLayout(volume);
}

void RecordPanel::addStrip(QWidget* widget, Qt::Alignment alignment) {
    // The index is looked up on each call because every strip pushes the buttons one place on:
    // with the leading layout at 0 and the buttons at 1, the first strip goes to 1 and the second
    // to 2, which keeps the order of the calls.
    row_->insertWidget(row_->indexOf(buttons_), widget, 0, alignment);
}

void RecordPanel::addStrip(QLayout* layout) {
    row_->insertLayout(row_->indexOf(buttons_), layout);
}

void RecordPanel::insertLeading(QWidget* widget) {
    // The panel becomes the parent and so deletes the widget along with itself.
    widget->setParent(this);
    leading_->addWidget(widget);
}

void RecordPanel::insertButton(QPushButton* button) {
    button->setParent(this);
    // Before the record button, after the stretch and earlier page buttons.
    buttons_->insertWidget(buttons_->indexOf(recordButton_), button);
}

// ---------------------------------------------------------------------------------------------
// Lists and volume

void RecordPanel::start() {
    {
        const QSignalBlocker block(ComboInputDevices);
        ComboInputDevices->clear();
        const int count = recorder_.inputDeviceCount();
        // Devices are added in the recorder's order, so an index in the list is also the
        // recorder's device number. The handlers pass currentIndex() straight on, so sorting or
        // filtering this list would address the wrong device.
        for (int i = 0; i < count; ++i) ComboInputDevices->addItem(recorder_.inputDeviceDesc(i));
        m_nCurrDeviceIndex = 0;
        ComboInputDevices->setCurrentIndex(count > 0 ? 0 : -1);
    }
    UpdateInputCombos();
    // UpdateInputCombos() moves the slider only when the recorder accepts the channel; here it is
    // set whenever a device and a channel are selected.
    const int device = ComboInputDevices->currentIndex();
    const int channel = ComboInputChannels->currentIndex();
    if (device >= 0 && channel >= 0)
        setVolumeSlider(recorder_.inputDeviceChannelVolume(device, channel));
    prepareView();
}

void RecordPanel::UpdateInputCombos() {
    const QSignalBlocker block(ComboInputChannels);
    ComboInputChannels->clear();
    const int device = ComboInputDevices->currentIndex();
    // No device (an empty list): nothing to ask the recorder about.
    if (device < 0) return;
    const int count = recorder_.inputDeviceChannelCount(device);
    for (int c = 0; c < count; ++c)
        ComboInputChannels->addItem(recorder_.inputDeviceChannelDesc(device, c));
    const int channel = recorder_.inputDeviceChannelDefault(device);
    // A default outside the list, such as 2 with two channels, selects nothing; the channel and
    // volume handlers then return without calling the recorder.
    ComboInputChannels->setCurrentIndex(channel >= 0 && channel < count ? channel : -1);
    // Zero counts as success. On any other result the slider keeps its position.
    if (recorder_.setInputDeviceChannelDefault(device, channel) == 0)
        setVolumeSlider(recorder_.inputDeviceChannelVolume(device, channel));
}

void RecordPanel::refreshInputDevices() {
    // Index and name are read before the list is cleared, since they are all that identifies the
    // old choice.
    const int previous = ComboInputDevices->currentIndex();
    const QString previousName = ComboInputDevices->currentText();
    QStringList names;
    const int count = recorder_.inputDeviceCount();
    for (int i = 0; i < count; ++i) names << recorder_.inputDeviceDesc(i);
    // The same device: at its old place if the name is still there, else its first namesake.
    int keep = -1;
    if (previous >= 0) {
        // Checking the old place first matters when two devices share a name: with the second of
        // two "Mic" entries chosen, index 1 stays 1 instead of falling back to 0. The size check
        // covers a list that has become shorter.
        keep = previous < names.size() && names[previous] == previousName
                   ? previous
                   : int(names.indexOf(previousName));
    }
    {
        const QSignalBlocker block(ComboInputDevices);
        ComboInputDevices->clear();
        ComboInputDevices->addItems(names);
        ComboInputDevices->setCurrentIndex(keep >= 0 ? keep : count > 0 ? 0 : -1);
    }
    if (keep >= 0) {
        m_nCurrDeviceIndex = keep;  // channel list and slider stay as they are
        return;
    }
    m_nCurrDeviceIndex = 0;
    // Another device is selected now, so its channels and volume replace those of the one that is
    // gone.
    UpdateInputCombos();
    const int device = ComboInputDevices->currentIndex();
    const int channel = ComboInputChannels->currentIndex();
    if (device >= 0 && channel >= 0)
        setVolumeSlider(recorder_.inputDeviceChannelVolume(device, channel));
}

void RecordPanel::ComboInputDevicesChange() {
    const int device = ComboInputDevices->currentIndex();
    if (device < 0) return;
    if (recorder_.changeInputDevice(device) != 0) {
        dialogs_.message(this, QStringLiteral("提示"),
                         QStringLiteral("The selected device is not accessible"),
                         DialogIcon::Critical, {DialogButton::Ok});
        const QSignalBlocker block(ComboInputDevices);
        // m_nCurrDeviceIndex moves on only after the recorder has accepted the device, so here it
        // still holds the choice to go back to.
        ComboInputDevices->setCurrentIndex(m_nCurrDeviceIndex);
        return;
    }
    m_nCurrDeviceIndex = device;
    UpdateInputCombos();
}

void RecordPanel::ComboInputChannelsChange() {
    const int device = ComboInputDevices->currentIndex();
    const int channel = ComboInputChannels->currentIndex();
    if (device < 0 || channel < 0) return;
    // Volume is kept per channel, so the slider has to be read again after a switch.
    if (recorder_.setInputDeviceChannelDefault(device, channel) == 0)
        setVolumeSlider(recorder_.inputDeviceChannelVolume(device, channel));
}

void RecordPanel::SliderVolume1Change() {
    const int device = ComboInputDevices->currentIndex();
    const int channel = ComboInputChannels->currentIndex();
    if (device < 0 || channel < 0) return;
    // The reverse of setVolumeSlider(): position 30 writes volume 70.
    recorder_.setInputDeviceChannelVolume(device, channel, 100 - SliderVolume1->value());
}

void RecordPanel::setVolumeSlider(int volume) {
    // The program sets the slider from the recorder: nothing to write back.
    const QSignalBlocker block(SliderVolume1);
    SliderVolume1->setValue(100 - volume);
}

// ---------------------------------------------------------------------------------------------
// Record and listen

bool RecordPanel::isRecording() const {
    // Asks the recorder rather than stopShown_. The two differ after a start that failed, which is
    // what reportFailedStart() looks for.
    return recorder_.status() == AudioRecorder::Recording;
}

void RecordPanel::stopWhatRecorderDoes() {
    // Leaves the button alone; callers that end a recording also call toIdle().
    switch (recorder_.status()) {
        case AudioRecorder::Recording:
            recorder_.recorderStop();
            break;
        case AudioRecorder::PlayingBack:
            recorder_.recordedSoundStop();
            break;
        case AudioRecorder::Idle:
            break;
    }
}

void RecordPanel::toIdle() {
    // The variant's hook runs before the button and the flag change, so stopShown() is still true
    // inside it.
    returnedToIdle();
    recordButton_->setText(kRecordCaption);
    recordButton_->setIcon(studyIcon(StudyIcon::Record));
    stopShown_ = false;
}

void RecordPanel::stopRecorder() {
    stopWhatRecorderDoes();
    // Stopping a mere playback does not call returnedToIdle(), because the button never left its
    // idle state.
    if (stopShown_) toIdle();
}

void RecordPanel::reportFailedStart() {
    // Passes only when the button says stop but nothing is being captured. Going idle clears
    // stopShown_, so a second call for the same failure returns here and shows no second message.
    if (!stopShown_ || isRecording()) return;
    // Idle comes before the message, so the button is already right while the dialog is open.
    stopRecorder();
    const QString text =
        ComboInputDevices->count() == 0
            ? QStringLiteral("没有找到录音设备，无法录音。\n请连接麦克风后重新打开本页。")
            : QStringLiteral(
                  "无法使用所选的录音设备，录音没有开始。\n请检查麦克风是否连接好，"
                  "或在“录音设备”中换一个设备。");
    dialogs_.message(this, QStringLiteral("提示"), text, DialogIcon::Warning, {DialogButton::Ok});
}

void RecordPanel::recordClick() {
    recorder_.recordedSoundFreeMemory();
    // stopShown_ has not changed yet, so the variant can tell a press that starts (false) from one
    // that stops (true).
    recordPressed();
    if (!stopShown_) {
        recorder_.discardRecordedSound();
        // A playback still running has to end before the capture starts.
        stopWhatRecorderDoes();
        recorder_.startRecording(ComboInputDevices->currentIndex(),
                                 ComboInputChannels->currentIndex());
        // The button switches without waiting for a result; reportFailedStart() checks the
        // recorder's status afterwards and takes the switch back if needed.
        recordButton_->setText(kStopCaption);
        recordButton_->setIcon(studyIcon(StudyIcon::Stop));
        stopShown_ = true;
        // A capture that did not start is said so, and the button is idle again: the learner
        // is not left speaking into a recording that does not run.
        reportFailedStart();
    } else {
        stopWhatRecorderDoes();
        toIdle();
    }
}

void RecordPanel::listenClick() {
    // A click during a recording ends it first and then goes on to playback, so the variant gets
    // returnedToIdle() before playbackComing().
    if (stopShown_) {
        stopWhatRecorderDoes();
        toIdle();
    }
    playbackComing();
    recorder_.recordedSoundPlay();
}

// ---------------------------------------------------------------------------------------------
// Keys

void bindRecordKeys(PageKeys& keys, RecordPanel& panel, std::function<void()> stopSound) {
    keys.bind(Qt::Key_R, panel.recordButton()).bind(Qt::Key_L, panel.listenButton());
    QPointer<RecordPanel> p(&panel);
    keys.bind(Qt::Key_Escape, [p, stopSound = std::move(stopSound)] {
        // The binding may outlive the panel; the QPointer is null once the panel is destroyed.
        if (!p) return;
        // Going through click() runs recordClick() in full, including the variant's hooks and the
        // return to idle. Outside a recording Escape calls stopSound, or does nothing if none was
        // given.
        if (p->isRecording())
            p->recordButton()->click();  // the same as pressing "停 止"
        else if (stopSound)
            stopSound();
    });
}

}  // namespace velaro
