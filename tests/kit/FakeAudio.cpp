// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeAudio.h"

namespace velaro {

namespace {
// Answers player and recorder calls from plain fields, so a test can read back what was asked and
// script what happens next. Calls that command something append a line of text to the log and then
// update the maps or the status that the getters read; no sound is played or recorded. The natural
// end of a sound, an analysis or a recording comes when the test calls a finish method, which
// changes the state, emits a signal or does both. Colours enter the log as #rrggbb, without their
// alpha.
QString hex(QColor c) {
    return c.name(QColor::HexRgb);
}
}  // namespace

void FakeAudioPlayer::finishSound(Player which) {
    const int player = int(which);
    // The status drops before the signal goes out, so a directly connected slot finds the player
    // stopped. If that slot starts the next sound, its status 1 also survives, because nothing is
    // written after the emit.
    status[player] = 0;
    emit soundDone(which);
}

void FakeAudioPlayer::finishWaveformAnalysis(Player which, int peaks, int peakDurationMs) {
    // analyzeWaveform only logs the request, so the program gets its answer when the test calls
    // this, with the numbers passed on as given.
    emit waveformAnalysisStopped(which, peaks, peakDurationMs);
}

void FakeAudioPlayer::initDJSystem(int players) {
    log << QStringLiteral("init %1").arg(players);
}

void FakeAudioPlayer::playListSetLoop(Player which, bool loop) {
    const int player = int(which);
    log << QStringLiteral("loop %1 %2").arg(player).arg(loop ? 1 : 0);
}

void FakeAudioPlayer::setSmoothingTimeLength(Player which, int playMs, int stopMs) {
    const int player = int(which);
    log << QStringLiteral("smoothing %1 %2 %3").arg(player).arg(playMs).arg(stopMs);
}

bool FakeAudioPlayer::loadSound(Player which, const QString& path) {
    const int player = int(which);
    // The path is filled in last, so a percent sign in a file name is not taken for a placeholder.
    log << QStringLiteral("load %1 %2").arg(player).arg(path);
    // Both loaders count down the same number: with 2, a failed file load and a failed memory load
    // use it up and the third load succeeds. A failed load is still logged and leaves the earlier
    // path and bytes in place.
    if (failNextLoads > 0) {
        --failNextLoads;
        return false;
    }
    loadedPath[player] = path;
    // A player keeps one source at a time, so bytes from an earlier memory load must not outlive a
    // file load.
    loadedBytes.remove(player);
    return true;
}

bool FakeAudioPlayer::loadSoundFromMemory(Player which, const QByteArray& bytes) {
    const int player = int(which);
    log << QStringLiteral("loadmem %1 %2").arg(player).arg(bytes.size());
    if (failNextLoads > 0) {
        --failNextLoads;
        return false;
    }
    // The empty path marks a sound from memory. SpyPlayer reads the file whenever a path is
    // present, so a path left here would make it report the earlier file.
    loadedPath[player] = QString();
    loadedBytes[player] = bytes;
    return true;
}

bool FakeAudioPlayer::loadSoundFromRecordingSession(Player which, AudioRecorder& recorder) {
    const int player = int(which);
    log << QStringLiteral("loadrec %1").arg(player);
    loadedPath[player] = QString();
    loadedBytes.remove(player);
    // The result depends on the recorder alone; failNextLoads is neither checked nor lowered. The
    // earlier source is forgotten even when the recording is empty and this returns false.
    return !recorder.recordedSound().isEmpty();
}

void FakeAudioPlayer::playSound(Player which) {
    const int player = int(which);
    log << QStringLiteral("play %1").arg(player);
    status[player] = 1;
}

void FakeAudioPlayer::stopSound(Player which) {
    const int player = int(which);
    log << QStringLiteral("stop %1").arg(player);
    // Stopping emits no soundDone, unlike finishSound, so a test can tell a sound that was stopped
    // from one that ran out.
    status[player] = 0;
}

void FakeAudioPlayer::closeSound(Player which) {
    const int player = int(which);
    log << QStringLiteral("close %1").arg(player);
    // Only the status is reset; the path, bytes, volume and tempo stay for the test to inspect.
    status[player] = 0;
}

void FakeAudioPlayer::setPlayerVolume(Player which, int volume0to100) {
    const int player = int(which);
    log << QStringLiteral("volume %1 %2").arg(player).arg(volume0to100);
    volume[player] = volume0to100;
}

void FakeAudioPlayer::setTempoPerc(Player which, float percent) {
    const int player = int(which);
    log << QStringLiteral("tempo %1 %2").arg(player).arg(double(percent));
    tempo[player] = percent;
}

int FakeAudioPlayer::getPlayerStatus(Player which) const {
    const int player = int(which);
    return status.value(player, 0);
}

void FakeAudioPlayer::requestSoundSilenceDetection(Player which, int thresholdA, int thresholdB) {
    const int player = int(which);
    log << QStringLiteral("silence %1 %2 %3").arg(player).arg(thresholdA).arg(thresholdB);
}

SoundSilence FakeAudioPlayer::soundSilence(Player) const {
    return {};
}

void FakeAudioPlayer::analyzeWaveform(Player which, int mode) {
    const int player = int(which);
    log << QStringLiteral("analyze %1 %2").arg(player).arg(mode);
}

QImage FakeAudioPlayer::renderWaveform(Player which, int width, int height) const {
    const int player = int(which);
    log << QStringLiteral("render %1 %2 %3").arg(player).arg(width).arg(height);
    // A QImage with a zero or negative side is null and cannot be filled, so each side is at least
    // 1. A request for 0 by 40 is logged as asked but gives a 1 by 40 image.
    QImage image(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void FakeAudioPlayer::setWaveformColor(int index, QColor color) {
    log << QStringLiteral("color %1 %2").arg(index).arg(hex(color));
}

void FakeAudioPlayer::setWaveformColors(int index, QColor mainWindowColor, QColor shadowColor) {
    log << QStringLiteral("colors %1 %2 %3").arg(index).arg(hex(mainWindowColor), hex(shadowColor));
}

qint64 FakeAudioPlayer::soundDurationMs(Player which) const {
    const int player = int(which);
    return durationMs.value(player, 0);
}

// --- recorder

void FakeAudioRecorder::reportDuration(int ms) {
    emit recordingDuration(ms);
}

void FakeAudioRecorder::finishRecording(int result) {
    // Idle is set before the signal, so a directly connected slot can already free the recording,
    // which is refused while the status is Recording.
    currentStatus = Idle;
    emit recordingFinalizationDone(result);
}

void FakeAudioRecorder::finishPlayback() {
    currentStatus = Idle;
}

void FakeAudioRecorder::initRecordingSystem() {
    log << QStringLiteral("init");
}

int FakeAudioRecorder::inputDeviceCount() const {
    return int(devices.size());
}

QString FakeAudioRecorder::inputDeviceDesc(int device) const {
    return devices.value(device);
}

int FakeAudioRecorder::inputDeviceChannelCount(int device) const {
    // All devices share the one channel list; an index outside the device list has no channels.
    return device >= 0 && device < devices.size() ? int(channels.size()) : 0;
}

QString FakeAudioRecorder::inputDeviceChannelDesc(int device, int channel) const {
    return device >= 0 && device < devices.size() ? channels.value(channel) : QString();
}

int FakeAudioRecorder::inputDeviceChannelDefault(int device) const {
    return defaultChannel.value(device, 0);
}

int FakeAudioRecorder::setInputDeviceChannelDefault(int device, int channel) {
    log << QStringLiteral("channel %1 %2").arg(device).arg(channel);
    // Only result 0 stores the channel, so a scripted failure leaves the earlier default readable.
    if (setChannelResult == 0) defaultChannel[device] = channel;
    return setChannelResult;
}

int FakeAudioRecorder::inputDeviceChannelVolume(int device, int channel) const {
    return volumes.value({device, channel}, 100);
}

void FakeAudioRecorder::setInputDeviceChannelVolume(int device, int channel, int volume) {
    log << QStringLiteral("setvolume %1 %2 %3").arg(device).arg(channel).arg(volume);
    volumes[{device, channel}] = volume;
}

int FakeAudioRecorder::changeInputDevice(int device) {
    log << QStringLiteral("device %1").arg(device);
    return changeDeviceResult;
}

int FakeAudioRecorder::startRecording(int device, int channel) {
    log << QStringLiteral("start %1 %2").arg(device).arg(channel);
    // A nonzero result leaves the status as it was. The audio itself is not touched: the test puts
    // what was "recorded" into the recording field.
    if (startResult == 0) currentStatus = Recording;
    return startResult;
}

AudioRecorder::Status FakeAudioRecorder::status() const {
    return currentStatus;
}

void FakeAudioRecorder::recorderStop() {
    log << QStringLiteral("stop");
    // This emits nothing; recordingFinalizationDone waits for finishRecording, so a test can look
    // at the time between the two.
    if (currentStatus == Recording) currentStatus = Idle;
}

void FakeAudioRecorder::recordedSoundPlay() {
    log << QStringLiteral("playrec");
    // With an empty recording the call is logged but the status does not become PlayingBack.
    if (!recording.isEmpty()) currentStatus = PlayingBack;
}

void FakeAudioRecorder::recordedSoundStop() {
    log << QStringLiteral("stoprec");
    if (currentStatus == PlayingBack) currentStatus = Idle;
}

void FakeAudioRecorder::recordedSoundFreeMemory() {
    log << QStringLiteral("free");
    // A recording in progress is not "held" yet; only the finished one is released.
    if (currentStatus != Recording) recording = PcmAudio{};
}

void FakeAudioRecorder::discardRecordedSound() {
    log << QStringLiteral("discard");
    // Same rule as recordedSoundFreeMemory; the separate log word shows which of the two was
    // called.
    if (currentStatus != Recording) recording = PcmAudio{};
}

PcmAudio FakeAudioRecorder::recordedSound() const {
    return recording;
}

void FakeAudioRecorder::attachSpectrum(QWidget* panel, QColor background, QColor border,
                                       QColor bars) {
    log << QStringLiteral("spectrum %1 %2 %3").arg(hex(background), hex(border), hex(bars));
    spectrumPanel = panel;
    spectrumBackground = background;
    spectrumBorder = border;
    spectrumBars = bars;
}

void FakeAudioRecorder::detachSpectrum() {
    log << QStringLiteral("spectrum off");
    // The colours stay after detaching, so the null panel is what tells that no spectrum is
    // attached.
    spectrumPanel = nullptr;
}

}  // namespace velaro
