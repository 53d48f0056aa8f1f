// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What both recording panels of the pronunciation and read-after pages share: the learner picks
// an input device and channel, sets the input volume, records himself with one toggle button and
// listens to the recording with a second one. The variants (WaveformRecordPanel,
// FrequencyRecordPanel) add their strips between the page's leading widgets and the buttons.
//
// Embedding (a page owns one panel):
//   auto* panel = new FrequencyRecordPanel({"sSpeedButton13", "sSpeedButton14"}, ctx.recorder(),
//       ctx.dialogs(), ctx.skin(), this);
//   panel->setStripSize(QSize(275, 25));         // the variant's strips
//   panel->insertLeading(myWidget);              // optional: page widgets at the left
//   panel->insertButton(myButton);               // optional: page buttons before "录 音"
//   panel->start();                              // in InitializationFrame: lists, view
//   panel->skinChanged();                        // from the page's skinChanged
//   panel->stopRecorder();                       // releaseWork: nothing keeps capturing
// The record and listen buttons carry the page's names as objectName (recordButton(),
// listenButton()). Works with an empty device list (both lists empty, recording starts on the
// recorder's default input). GUI thread only.
#pragma once

#include <QFrame>
#include <QSize>
#include <QString>

class QComboBox;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace velaro {

class AudioRecorder;
class Dialogs;
class Skin;

class RecordPanel : public QFrame {
    Q_OBJECT
public:
    // objectNames of the record and listen buttons ("sBitBtn2"/"sBitBtn3", ...).
    struct ButtonNames {
        const char* record;
        const char* listen;
    };
    static const QString kRecordCaption;  // "录 音"
    static const QString kStopCaption;    // "停 止"

    // Size of the variant's strips.
    virtual void setStripSize(QSize size) = 0;
    // Page widgets at the left end of the panel, in order of the calls.
    void insertLeading(QWidget* widget);
    // Page buttons before the record button, in order of the calls.
    void insertButton(QPushButton* button);

    // Page start: fills the lists, sets the slider and prepares the variant's view.
    void start();
    // The skin changed: the variant's view takes the new colours.
    virtual void skinChanged() = 0;
    // Ends whatever the recorder does (recording or playing back) and returns to idle.
    void stopRecorder();
    // Run after the record button's own handler: a capture that did not start would otherwise
    // show "停 止" like a recording in progress; the panel returns to idle and says why.
    void reportFailedStart();
    // The recorder captures (the record button then shows "停 止").
    bool isRecording() const;

    // --- the handlers (public so the page and the splash window's dispatch reach them)
    void UpdateInputCombos();
    void ComboInputDevicesChange();
    void ComboInputChannelsChange();
    void SliderVolume1Change();
    // The recorder's device list changed: the list is filled again, keeping the chosen device
    // (and its channel) when it is still there, else choosing the first.
    void refreshInputDevices();
    void recordClick();
    void listenClick();

    // --- controls (their objectNames are the member names)
    QPushButton* recordButton() const { return recordButton_; }
    QPushButton* listenButton() const { return listenButton_; }
    QComboBox* comboInputDevices() const { return ComboInputDevices; }
    QComboBox* comboInputChannels() const { return ComboInputChannels; }
    QSlider* sliderVolume1() const { return SliderVolume1; }

    // The input device chosen last (its index in ComboInputDevices).
    int currentDeviceIndex() const { return m_nCurrDeviceIndex; }

protected:
    RecordPanel(ButtonNames names, AudioRecorder& recorder, Dialogs& dialogs, const Skin& skin,
                QWidget* parent);

    AudioRecorder& recorder() const { return recorder_; }
    const Skin& skin() const { return skin_; }
    // The variant's strips, in order of the calls, between the leading widgets and the buttons.
    void addStrip(QWidget* widget, Qt::Alignment alignment = {});
    void addStrip(QLayout* layout);
    // The panel's row and the column that holds the page buttons, "录 音" and "试 听".
    QHBoxLayout* row() const { return row_; }
    QVBoxLayout* buttonColumn() const { return buttons_; }
    // The record button shows "停 止".
    bool stopShown() const { return stopShown_; }

    // Page start, after the lists: the variant's view.
    virtual void prepareView() = 0;
    // The record button was pressed and the last recording released, before it starts or stops.
    virtual void recordPressed() {}
    // Before the recorder plays the last recording back.
    virtual void playbackComing() {}
    // The record button has just returned to "录 音".
    virtual void returnedToIdle() {}

private:
    void buildSelectors();
    void setVolumeSlider(int volume);
    void stopWhatRecorderDoes();
    void toIdle();

    AudioRecorder& recorder_;
    Dialogs& dialogs_;
    const Skin& skin_;

    QHBoxLayout* row_ = nullptr;
    QHBoxLayout* leading_ = nullptr;
    QVBoxLayout* buttons_ = nullptr;
    QPushButton* recordButton_ = nullptr;
    QPushButton* listenButton_ = nullptr;
    QComboBox* ComboInputDevices = nullptr;
    QComboBox* ComboInputChannels = nullptr;
    QSlider* SliderVolume1 = nullptr;

    int m_nCurrDeviceIndex = 0;
    // The record button shows "停 止": a click stops.
    bool stopShown_ = false;
};

}  // namespace velaro
