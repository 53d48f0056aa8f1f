// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordPanel.h"

#include "AudioPlayer.h"
#include "AudioRecorder.h"
#include "Dialogs.h"
#include "Geometry.h"
#include "PageKeys.h"
#include "PageKit.h"
#include "RecordingScore.h"
#include "Skin.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velaro {

const QString RecordPanel::kRecordCaption = QStringLiteral("录 音");
const QString RecordPanel::kStopCaption = QStringLiteral("停 止");

// ---------------------------------------------------------------------------------------------
// WaveStrip

WaveStrip::WaveStrip(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setLineWidth(1);
}

void WaveStrip::clear() {
    image_ = QImage();
    x_ = 0;
    markFrom_ = markTo_ = 0;
    update();
}

void WaveStrip::drawImage(const QImage& image, int x) {
    image_ = image;
    x_ = x;
    markFrom_ = markTo_ = 0;
    update();
}

void WaveStrip::setMark(int from, int to) {
    markFrom_ = from;
    markTo_ = to;
    update();
}

void WaveStrip::clearMark() {
    setMark(0, 0);
}

void WaveStrip::setBackground(QColor colour) {
    background_ = colour;
    update();
}

void WaveStrip::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.fillRect(contentsRect(), background_);
        if (!image_.isNull()) {
            p.setClipRect(contentsRect());
            p.drawImage(QPoint(x_ + contentsRect().left(), contentsRect().top()), image_);
        }
        if (hasMark()) {
            // A warm band over the wave with firm edges, visible on every skin.
            const QRect r = contentsRect();
            const QRect band(r.left() + markFrom_, r.top(), markTo_ - markFrom_, r.height());
            p.setClipRect(r);
            p.fillRect(band, QColor(235, 80, 40, 70));
            p.setPen(QColor(210, 50, 20));
            p.drawLine(band.topLeft(), band.bottomLeft());
            p.drawLine(band.topRight(), band.bottomRight());
        }
    }
    QFrame::paintEvent(event);
}

// ---------------------------------------------------------------------------------------------
// RecordPanel

RecordPanel::RecordPanel(Variant variant, ButtonNames names, AudioRecorder& recorder,
                         AudioPlayer* player, Dialogs& dialogs, const Skin& skin, QWidget* parent)
    : QFrame(parent),
      variant_(variant),
      recorder_(recorder),
      player_(player),
      dialogs_(dialogs),
      skin_(skin),
      stripSize_(variant == Variant::Waveform ? QSize(316, 40) : QSize(275, 25)) {
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(8);

    leading_ = new QHBoxLayout;
    leading_->setSpacing(6);
    row->addLayout(leading_);

    if (variant_ == Variant::Waveform)
        buildWaveStrips(row);
    else
        buildSpectrum(row);

    buttons_ = new QVBoxLayout;
    buttons_->setSpacing(2);
    const QSize buttonSize(84, 28);
    recordButton_ = makePageButton(this, names.record, kRecordCaption, StudyIcon::Record,
                                   QStringLiteral("录下自己的发音，再按一次停止"), buttonSize);
    listenButton_ = makePageButton(this, names.listen, QStringLiteral("试 听"), StudyIcon::Listen,
                                   QStringLiteral("播放刚才的录音"), buttonSize);
    buttons_->addStretch(1);
    buttons_->addWidget(recordButton_);
    buttons_->addWidget(listenButton_);
    buttons_->addStretch(1);
    row->addLayout(buttons_);

    buildSelectors(row);

    connect(recordButton_, &QPushButton::clicked, this, &RecordPanel::recordClick);
    connect(listenButton_, &QPushButton::clicked, this, &RecordPanel::listenClick);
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

RecordPanel::~RecordPanel() {
    if (variant_ == Variant::Spectrum) recorder_.detachSpectrum();
}

void RecordPanel::buildWaveStrips(QHBoxLayout* row) {
    auto* grid = new QVBoxLayout;
    grid->setSpacing(1);
    const auto stripRow = [&](WaveStrip* strip, const QString& a, const QString& b) {
        auto* line = new QHBoxLayout;
        line->setSpacing(3);
        auto* label = new QLabel(a + QLatin1Char('\n') + b, this);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(pixelFont(QStringLiteral("宋体"), 12));
        stripLabels_ << label;
        line->addWidget(label);
        line->addWidget(strip);
        grid->addLayout(line);
    };
    DrawPanel1 = named(new WaveStrip(this), "DrawPanel1");
    DrawPanel1->setToolTip(QStringLiteral("示范发音的波形"));
    DrawPanel2 = named(new WaveStrip(this), "DrawPanel2");
    DrawPanel2->setToolTip(QStringLiteral("你的录音的波形"));
    sGauge1 = named(new QProgressBar(this), "sGauge1");
    sGauge1->setRange(0, kMaxRecordingMs);
    sGauge1->setValue(0);
    sGauge1->setTextVisible(false);
    sGauge1->setFixedHeight(6);
    sGauge1->setToolTip(QStringLiteral("录音长度（最长 3.5 秒）"));

    stripRow(DrawPanel1, QStringLiteral("源"), QStringLiteral("音"));
    auto* gaugeLine = new QHBoxLayout;
    gaugeLine->addSpacing(stripLabels_.first()->sizeHint().width() + 3);
    gaugeLine->addWidget(sGauge1);
    grid->addLayout(gaugeLine);
    stripRow(DrawPanel2, QStringLiteral("录"), QStringLiteral("音"));
    row->addLayout(grid);

    score_ = new RecordingScore(DrawPanel2, this);
    scoreLabel = score_->label();
    row->addWidget(scoreLabel);
    setStripSize(stripSize_);
}

void RecordPanel::buildSpectrum(QHBoxLayout* row) {
    sPanel_SpectrumDisp = named(new QFrame(this), "sPanel_SpectrumDisp");
    sPanel_SpectrumDisp->setFrameShape(QFrame::Box);
    sPanel_SpectrumDisp->setToolTip(QStringLiteral("录音或试听时显示声音的频谱"));
    row->addWidget(sPanel_SpectrumDisp, 0, Qt::AlignVCenter);
    setStripSize(stripSize_);
}

void RecordPanel::buildSelectors(QHBoxLayout* row) {
    auto* lists = new QVBoxLayout;
    lists->setSpacing(2);
    ComboInputDevices = named(new QComboBox(this), "ComboInputDevices");
    ComboInputChannels = named(new QComboBox(this), "ComboInputChannels");
    ComboInputDevices->setToolTip(QStringLiteral("选择录音用的设备"));
    ComboInputChannels->setToolTip(QStringLiteral("选择录音设备的输入声道"));
    for (QComboBox* box : {ComboInputDevices, ComboInputChannels}) {
        box->setEditable(false);
        box->setFixedWidth(150);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    lists->addStretch(1);
    lists->addWidget(new QLabel(QStringLiteral("录音设备:"), this));
    lists->addWidget(ComboInputDevices);
    lists->addWidget(new QLabel(QStringLiteral("音源选择:"), this));
    lists->addWidget(ComboInputChannels);
    lists->addStretch(1);
    row->addLayout(lists);

    auto* volume = new QVBoxLayout;
    volume->setSpacing(0);
    SliderVolume1 = named(new QSlider(Qt::Vertical, this), "SliderVolume1");
    SliderVolume1->setRange(0, 100);
    SliderVolume1->setTickInterval(10);
    SliderVolume1->setTickPosition(QSlider::TicksBothSides);
    SliderVolume1->setPageStep(10);
    // Position 0 at the top: the position is 100 minus the input volume, so the top is loudest.
    SliderVolume1->setInvertedAppearance(true);
    SliderVolume1->setInvertedControls(true);
    SliderVolume1->setToolTip(QStringLiteral("录音音量：越往上越大"));
    auto* caption = new QLabel(QStringLiteral("音 量"), this);
    caption->setAlignment(Qt::AlignCenter);
    volume->addWidget(SliderVolume1, 1, Qt::AlignHCenter);
    volume->addWidget(caption);
    row->addLayout(volume);
}

void RecordPanel::setStripSize(QSize size) {
    stripSize_ = size;
    if (variant_ == Variant::Waveform) {
        // The frame's border lies outside the drawing surface, so the images fill the strip.
        const int f = DrawPanel1->frameWidth();
        DrawPanel1->setFixedSize(size + QSize(2 * f, 2 * f));
        DrawPanel2->setFixedSize(QSize(size.width(), size.height() - 1) + QSize(2 * f, 2 * f));
        sGauge1->setFixedWidth(DrawPanel1->width());
    } else {
        sPanel_SpectrumDisp->setFixedSize(size);
    }
}

QSize RecordPanel::stripSize(bool upper) const {
    return upper ? stripSize_ : QSize(stripSize_.width(), stripSize_.height() - 1);
}

void RecordPanel::insertLeading(QWidget* widget) {
    widget->setParent(this);
    leading_->addWidget(widget);
}

void RecordPanel::insertButton(QPushButton* button) {
    button->setParent(this);
    // Before the record button, after the stretch and earlier page buttons.
    buttons_->insertWidget(buttons_->indexOf(recordButton_), button);
}

void RecordPanel::placeStripAboveButtons() {
    if (variant_ != Variant::Spectrum) return;
    auto* row = static_cast<QHBoxLayout*>(layout());
    const int at = row->indexOf(sPanel_SpectrumDisp);
    row->removeWidget(sPanel_SpectrumDisp);
    buttons_->removeWidget(recordButton_);
    buttons_->removeWidget(listenButton_);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->addStretch(1);
    column->addWidget(sPanel_SpectrumDisp, 0, Qt::AlignHCenter);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(8);
    pair->addStretch(1);
    pair->addWidget(recordButton_);
    pair->addWidget(listenButton_);
    pair->addStretch(1);
    column->addLayout(pair);
    column->addStretch(1);
    row->insertLayout(at, column);
}

// ---------------------------------------------------------------------------------------------
// Lists and volume

void RecordPanel::start() {
    {
        const QSignalBlocker block(ComboInputDevices);
        ComboInputDevices->clear();
        const int count = recorder_.inputDeviceCount();
        for (int i = 0; i < count; ++i) ComboInputDevices->addItem(recorder_.inputDeviceDesc(i));
        m_nCurrDeviceIndex = 0;
        ComboInputDevices->setCurrentIndex(count > 0 ? 0 : -1);
    }
    UpdateInputCombos();
    const int device = ComboInputDevices->currentIndex();
    const int channel = ComboInputChannels->currentIndex();
    if (device >= 0 && channel >= 0)
        setVolumeSlider(recorder_.inputDeviceChannelVolume(device, channel));

    if (variant_ == Variant::Waveform) {
        giveWaveColours(1);
        giveWaveColours(3);
        recorder_.recordedSoundFreeMemory();
    } else {
        attachSpectrum();
    }
    for (WaveStrip* s : {DrawPanel1, DrawPanel2})
        if (s) s->setBackground(skin_.windowColor());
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
    ComboInputChannels->setCurrentIndex(channel >= 0 && channel < count ? channel : -1);
    if (recorder_.setInputDeviceChannelDefault(device, channel) == 0)
        setVolumeSlider(recorder_.inputDeviceChannelVolume(device, channel));
}

void RecordPanel::refreshInputDevices() {
    const int previous = ComboInputDevices->currentIndex();
    const QString previousName = ComboInputDevices->currentText();
    QStringList names;
    const int count = recorder_.inputDeviceCount();
    for (int i = 0; i < count; ++i) names << recorder_.inputDeviceDesc(i);
    // The same device: at its old place if the name is still there, else its first namesake.
    int keep = -1;
    if (previous >= 0) {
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
    if (recorder_.setInputDeviceChannelDefault(device, channel) == 0)
        setVolumeSlider(recorder_.inputDeviceChannelVolume(device, channel));
}

void RecordPanel::SliderVolume1Change() {
    const int device = ComboInputDevices->currentIndex();
    const int channel = ComboInputChannels->currentIndex();
    if (device < 0 || channel < 0) return;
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
    return recorder_.status() == AudioRecorder::Recording;
}

void RecordPanel::stopWhatRecorderDoes() {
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
    if (sGauge1) sGauge1->setValue(0);
    recordButton_->setText(kRecordCaption);
    recordButton_->setIcon(studyIcon(StudyIcon::Record));
    stopShown_ = false;
}

void RecordPanel::stopRecorder() {
    stopWhatRecorderDoes();
    if (stopShown_) toIdle();
}

void RecordPanel::discardRecording() {
    if (stopShown_) stopRecorder();
    recorder_.discardRecordedSound();
}

void RecordPanel::reportFailedStart() {
    if (!stopShown_ || isRecording()) return;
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
    if (variant_ == Variant::Waveform) {
        clearStrip(false);  // and the score of the previous recording
        drawingModel_ = false;
    }
    recorder_.recordedSoundFreeMemory();
    if (variant_ == Variant::Waveform) giveWaveColours(3);
    if (!stopShown_) {
        recorder_.discardRecordedSound();
        stopWhatRecorderDoes();
        recorder_.startRecording(ComboInputDevices->currentIndex(),
                                 ComboInputChannels->currentIndex());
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
    if (stopShown_) {
        stopWhatRecorderDoes();
        toIdle();
    }
    if (variant_ == Variant::Spectrum) attachSpectrum();
    recorder_.recordedSoundPlay();
}

// ---------------------------------------------------------------------------------------------
// Waveform

void RecordPanel::giveWaveColours(int index) {
    if (player_) player_->setWaveformColors(index, skin_.windowColor(), skin_.shadowColor());
}

void RecordPanel::startModelAnalysis() {
    if (!player_) return;
    player_->analyzeWaveform(Player::Pronunciation, 4);
    player_->requestSoundSilenceDetection(Player::Pronunciation, 1000, 1000);
}

void RecordPanel::setRecordingGauge(int ms) {
    if (sGauge1) sGauge1->setValue(qBound(0, ms, kMaxRecordingMs));
}

void RecordPanel::setFullWaveform(const QImage& image, bool upper) {
    m_hBitmapFull = image;  // the previous image goes here, exactly once
    Q_UNUSED(upper);
    DrawWaveform(drawingModel_);
    if (!drawingModel_) scoreRecording();
}

void RecordPanel::DrawWaveform(bool bTotal) {
    if (variant_ != Variant::Waveform || m_nTotalWavePeaks == 0) return;
    giveWaveColours(1);
    giveWaveColours(3);
    WaveStrip* target = strip(bTotal);
    // No image (a failed render) leaves the strip as it was.
    if (m_hBitmapFull.isNull()) return;
    // Centred by the peak count; a strip narrower than the peaks gets a negative x.
    target->drawImage(m_hBitmapFull,
                      halfRoundedEven(stripSize(bTotal).width() - m_nTotalWavePeaks));
}

void RecordPanel::clearStrip(bool upper) {
    if (WaveStrip* s = strip(upper)) s->clear();
    if (!upper) clearScore();
}

// ---------------------------------------------------------------------------------------------
// Pronunciation score

void RecordPanel::clearScore() {
    if (score_) score_->clear();
}

void RecordPanel::setModelSound(const QByteArray& fileBytes) {
    if (score_) score_->setModelSound(fileBytes);
}

void RecordPanel::scoreRecording() {
    // Only a finished recording that the lower strip now shows; a model analysis that lands
    // there while recording has nothing to be compared with.
    if (!score_ || !DrawPanel2->hasImage() || isRecording()) return;
    score_->score(recorder_.recordedSound(), m_nTotalWavePeaks);
}

void RecordPanel::pronunciationResult(quint64 generation, const PronunciationResult& result) {
    if (score_) score_->show(generation, result);
}

PronunciationScorer* RecordPanel::scorer() const {
    return score_ ? score_->scorer() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Spectrum and skin

void RecordPanel::attachSpectrum() {
    if (variant_ != Variant::Spectrum) return;
    recorder_.attachSpectrum(sPanel_SpectrumDisp, skin_.windowColor(), skin_.borderColor(),
                             skin_.shadowColor());
}

void RecordPanel::skinChanged() {
    if (variant_ == Variant::Spectrum) {
        attachSpectrum();
    } else {
        for (WaveStrip* s : {DrawPanel1, DrawPanel2}) s->setBackground(skin_.windowColor());
    }
}

}  // namespace velaro

namespace velaro {

void bindRecordKeys(PageKeys& keys, RecordPanel& panel, std::function<void()> stopSound) {
    keys.bind(Qt::Key_R, panel.recordButton()).bind(Qt::Key_L, panel.listenButton());
    QPointer<RecordPanel> p(&panel);
    keys.bind(Qt::Key_Escape, [p, stopSound = std::move(stopSound)] {
        if (!p) return;
        if (p->isRecording())
            p->recordButton()->click();  // the same as pressing "停 止"
        else if (stopSound)
            stopSound();
    });
}

}  // namespace velaro
