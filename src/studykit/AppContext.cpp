// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppContext.h"

#include "AutoPlay.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "DueReview.h"
#include "ParameterFitRunner.h"
#include "ProgressStore.h"
#include "ReviewStore.h"
#include "SoundService.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QVariant>

namespace velaro {

AppContext::AppContext(ProgramFolder programFolder, AudioPlayer& audioPlayer,
                       AudioRecorder& audioRecorder, Clock& appClock, Dialogs& appDialogs)
    : folder_(std::move(programFolder)),
      catalog_(folder_.programDir(), folder_.writableDir()),
      player_(audioPlayer),
      recorder_(audioRecorder),
      clock_(appClock),
      dialogs_(appDialogs),
      autoPlay_(std::make_unique<velaro::AutoPlay>(*this)),
      sound_(std::make_unique<SoundService>(*this)),
      progress_(std::make_unique<ProgressStore>(*this)),
      warningReceiver_(std::make_unique<QObject>()) {
    // The progress database was damaged and replaced inside a save or a load.
    catalog_.setRecoveryHandler([this](const QString& message) { warnLater(message); });
}

AppContext::~AppContext() {
    // Queued warnings go with their receiver.
    warningReceiver_.reset();
}

void AppContext::openSettingsFile() {
    settingsFile_ = std::make_unique<velaro::SettingsFile>(folder_.configPath());
    settingsFile_->setWriteFailureHandler([this](const QString& reason) {
        if (settingsWarningShown_) return;
        settingsWarningShown_ = true;
        warnLater(QStringLiteral("无法保存设置文件 Config.ini：%1\n\n"
                                 "本次运行中更改的设置和学习进度将不会被保留。"
                                 "请检查程序文件夹或用户数据文件夹是否可以写入。")
                      .arg(reason));
    });
}

// Shown from the event loop, never from inside the failing write or load (which may run while a
// window is being closed).
void AppContext::warnLater(const QString& message) {
    QMetaObject::invokeMethod(
        warningReceiver_.get(),
        [this, message] {
            dialogs_.message(nullptr, QStringLiteral("提示"), message, DialogIcon::Warning,
                             {DialogButton::Ok});
        },
        Qt::QueuedConnection);
}

ReviewStore& AppContext::reviews() {
    if (!reviews_) {
        reviews_ = std::make_unique<ReviewStore>(folder_.writablePath(ReviewLog::relativePath()),
                                                 reviewScheduler(settings(), timeZone));
        reviews_->log().setRecoveryHandler([this](const QString& m) { warnLater(m); });
        reviews_->setWarningHandler([this](const QString& m) { warnLater(m); });
        if (replayReviewsInBackground)
            reviews_->allowBackgroundRebuild([this] {
                if (reviewsRebuilt) reviewsRebuilt();
            });
        // The parameters fitted for the learner, read from the same file before the cards load.
        QString problem;
        reviews_->setInitialScheduler(
            learnerScheduler(reviewScheduler(settings(), timeZone), reviews_->log(), &problem));
        if (!problem.isEmpty()) warnLater(problem);
    }
    return *reviews_;
}

ParameterFitRunner& AppContext::parameterFit() {
    if (!parameterFit_) parameterFit_ = std::make_unique<ParameterFitRunner>(*this);
    return *parameterFit_;
}

const CourseWords& AppContext::courseWords() {
    if (courseWords_) return *courseWords_;
    try {
        courseWords_ = std::make_unique<CourseWords>(CourseWords::load(catalog_, fieldKey()));
        return *courseWords_;
    } catch (const DatabaseError&) {
        // Not kept: the next use tries the content again.
        static const CourseWords none;
        return none;
    }
}

bool AppContext::sweepTemp() const {
    return Deltree(folder_.tempDir());
}

bool AppContext::isUsable(const QWidget* w) {
    return w && !w->property(kWindowUnfinished).toBool();
}

}  // namespace velaro
