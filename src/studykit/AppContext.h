// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Everything a window or page of the program shares: the program folder, the settings file, the
// databases, the audio engine, the clock, the message boxes, the skin and the process-wide values.
// Created once in main and handed to every window and page by constructor; there is no other
// global state. GUI thread only.
#pragma once

#include "ContentKeys.h"
#include "DatabaseCatalog.h"
#include "Module.h"
#include "ProgramFolder.h"
#include "SettingsFile.h"
#include "Skin.h"

#include <QDateTime>
#include <QPointer>
#include <QTimeZone>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

namespace velaro {

class AudioPlayer;
class AudioRecorder;
class AutoPlay;
class Clock;
class CourseWords;
class Dialogs;
class ProgressStore;
class ParameterFitRunner;
class ReviewStore;
class SoundService;
class StudyFrame;
class StudyHost;

// A process-wide value that every window reads and only its owner writes.
template <class T, class Owner>
class OwnedValue {
public:
    constexpr explicit OwnedValue(T value) : value_(value) {}
    OwnedValue(const OwnedValue&) = delete;
    OwnedValue& operator=(const OwnedValue&) = delete;
    constexpr operator T() const { return value_; }

private:
    friend Owner;
    OwnedValue& operator=(T value) {
        value_ = value;
        return *this;
    }
    T value_;
};

// The study state of the run: the live page, the page going, the hint sessions and the
// navigation bar page created last. The shell writes it; pages read it.
struct StudyState {
    // The one study page in the main window's work area, and the page being destroyed during a
    // page change (null at all other times).
    QPointer<StudyFrame> StudyPage;
    QPointer<StudyFrame> OutgoingPage;
    // System/Hint_TS as read at main-window creation: pages show their lesson hint while it is
    // below their limit.
    qint16 HintSessionCount = 0;
    // The navigation bar page created last and its group (0 葡语发音, 1 单词课文, 2 语音语法).
    QPointer<QWidget> ActiveBarPage;
    int ActiveBarGroup = 0;
};

// The windows of the run as pages and windows know them. A secondary window that is not yet
// usable carries the dynamic property AppContext::kWindowUnfinished = true and the navigation
// shows its button disabled.
struct OpenWindows {
    // The shell as pages and secondary windows see it (the main window); null before it exists.
    StudyHost* host = nullptr;
    QPointer<QWidget> FullScreenForm;
    QPointer<QWidget> MiniForm;
    QPointer<QWidget> MP3OutForm;
    QPointer<QWidget> SetupForm;
    QPointer<QWidget> OutDirForm;
};

class AppContext {
public:
    AppContext(ProgramFolder folder, AudioPlayer& player, AudioRecorder& recorder, Clock& clock,
               Dialogs& dialogs);
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;
    ~AppContext();

    // --- services
    const ProgramFolder& folder() const { return folder_; }
    // The database aliases, bound at start-up before the main window.
    DatabaseCatalog& catalog() { return catalog_; }
    // The content password and field key, loaded at start-up before the main window.
    const ContentKeys& contentKeys() const { return contentKeys_; }
    void setContentKeys(ContentKeys keys) { contentKeys_ = std::move(keys); }
    AudioPlayer& player() { return player_; }  // the three players of Player
    AudioRecorder& recorder() { return recorder_; }
    Clock& clock() { return clock_; }
    Dialogs& dialogs() { return dialogs_; }
    Skin& skin() { return skin_; }
    // Opens a web address or a mail link with the system's programs (replaced in tests).
    std::function<bool(const QUrl&)> openUrl;

    // Opens Config.ini; a failed write shows one warning per run and the program goes on.
    void openSettingsFile();
    // Config.ini, opened by the splash window's creation (TAboutForm::FormCreate) and used by
    // everyone for the rest of the run (opened here should anything read it before the splash
    // did).
    velaro::SettingsFile& settings() {
        if (!settingsFile_) openSettingsFile();
        return *settingsFile_;
    }
    bool settingsOpened() const { return settingsFile_ != nullptr; }

    // The field key of the enciphered content texts.
    QByteArray fieldKey() const { return contentKeys_.keyText; }

    // Program folder + "Temp/" emptied of files (the folder itself stays).
    bool sweepTemp() const;

    // The date and time in unix seconds (UTC) that reviews are stamped with (replaced in tests).
    std::function<qint64()> wallClock = [] { return QDateTime::currentSecsSinceEpoch(); };
    // The learner's time zone, in which review days begin at [Review]/DayStartHour (replaced in
    // tests; set before the first use of reviews()).
    QTimeZone timeZone = QTimeZone::systemTimeZone();
    // The review log data/Review.db in the writable folder and the cards replayed from it with
    // the desired retention of [Review]/Retention; opened on first use.
    ReviewStore& reviews();
    // Replays of the whole review log run on a worker thread (the program sets this before the
    // first use of reviews(); tools and tests replay at once). reviewsRebuilt runs on the GUI
    // thread when such a replay is done (the home page updates its count).
    bool replayReviewsInBackground = false;
    std::function<void()> reviewsRebuilt;
    // The automatic fit of the learner's memory model from that log.
    ParameterFitRunner& parameterFit();
    // The words of the installed course, read once; empty while the content cannot be read.
    const CourseWords& courseWords();
    // The sounds of the course and the prompt sounds (the one lookup of a sound code).
    SoundService& sound() { return *sound_; }
    // The unfinished word drills kept between visits.
    ProgressStore& progress() { return *progress_; }

    // --- process-wide values
    // The automatic reading cycle and the mode code: the one writer of the two values below.
    velaro::AutoPlay& autoPlay() { return *autoPlay_; }
    // The live study mode (see Module), written through autoPlay().enterModule.
    OwnedValue<Module, velaro::AutoPlay> CurrentModule{Module::None};
    // True while a page or the mini word window runs its automatic play cycle; the end of a
    // sound reaches the cycle only then. Written through autoPlay().start and stop.
    OwnedValue<bool, velaro::AutoPlay> AutoPlaying{false};
    StudyState& study() { return study_; }
    const StudyState& study() const { return study_; }

    // --- the windows of the run
    OpenWindows& windows() { return windows_; }
    const OpenWindows& windows() const { return windows_; }

    template <class T>
    static T* window(const QPointer<QWidget>& w) {
        return qobject_cast<T*>(w.data());
    }
    // Whether a secondary window exists and can be offered to the learner.
    static bool isUsable(const QWidget* w);
    static constexpr const char* kWindowUnfinished = "velaroWindowUnfinished";

private:
    void warnLater(const QString& message);

    ProgramFolder folder_;
    std::unique_ptr<velaro::SettingsFile> settingsFile_;
    DatabaseCatalog catalog_;
    ContentKeys contentKeys_;
    AudioPlayer& player_;
    AudioRecorder& recorder_;
    Clock& clock_;
    Dialogs& dialogs_;
    Skin skin_;
    StudyState study_;
    OpenWindows windows_;

    bool settingsWarningShown_ = false;
    std::unique_ptr<velaro::AutoPlay> autoPlay_;
    std::unique_ptr<SoundService> sound_;
    std::unique_ptr<ProgressStore> progress_;
    std::unique_ptr<ReviewStore> reviews_;
    std::unique_ptr<ParameterFitRunner> parameterFit_;  // after reviews_: it goes first
    std::unique_ptr<CourseWords> courseWords_;
    // Context of the queued warnings: destroyed with this object, so a warning still queued
    // when the context goes is dropped instead of reaching a dead object.
    std::unique_ptr<QObject> warningReceiver_;
};

// The texts that identify the program.
inline const QString kApplicationTitle = QStringLiteral("Ortavo—Velaro「修订版」");
inline const QString kMainCaption = QStringLiteral("Ortavo—Velaro「修订版」v3.0");
inline const QString kVersionText = QStringLiteral("3.0 Build 2017.11.18");
inline const QString kProductBuildName =
    QStringLiteral("Ortavo—Velaro「修订版」v3.0 Build 2017.11.18");

}  // namespace velaro
