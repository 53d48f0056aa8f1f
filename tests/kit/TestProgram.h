// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program assembled for tests and benchmarks: a temporary program folder (Temp/, data/ with
// content databases copied from a built program folder or written by the test), the fake audio
// engine with a spy on player 2, the manual clock, scripted message boxes, and the windows made
// by the program's own start-up sequence (the splash, then the main window and the secondary
// windows). Suites and benchmarks build on this one assembly.
#pragma once

#include "AppContext.h"
#include "FakeAudio.h"
#include "ManualClock.h"
#include "PageRegistry.h"
#include "ScriptedDialogs.h"
#include "SdlAudioEngine.h"
#include "Startup.h"
#include "StudyFrame.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>

namespace velaro {

class TAboutForm;
class TMainForm;

namespace test {

// A fake player that also notes which sound reached player 2, when, and how loud and fast.
class SpyPlayer : public FakeAudioPlayer {
    Q_OBJECT
public:
    struct Play {
        QString soundCode;  // of the test sounds, whose bytes are "SND:" + code
        QByteArray bytes;   // what reached the player
        qint64 atMs;
        int volume;
        float tempo;
    };
    using FakeAudioPlayer::FakeAudioPlayer;
    void playSound(Player player) override;
    QStringList playedCodes() const;

    const Clock* clock = nullptr;
    QList<Play> plays;  // Player::Reading only
};

// The program folder built by velaro-content from tests/fixtures (for suites registered with
// the CTest fixture content_fixture), and the real course of this build (build/app/data).
QString fixtureDataDir();
QString courseDataDir();

// The drill names of the program's review log, in log order (the card replay leaves that column
// unread).
QStringList loggedDrills(AppContext& ctx);

// A small course written by a test: the rows of VLROData.dat and the sounds of its sound files.
struct Course {
    struct Word {
        QString lesson;   // "Velaro第3课 单词1" or the bare lesson name
        QString danCi;    // stored enciphered (code page 1252)
        QString ciXing;   // empty: NULL
        QString ciYi;     // stored enciphered (code page 936)
        QString yinBiao;  // empty: NULL
        QString soundCode;
    };
    struct Sentence {
        QString lesson;  // "Velaro第1课 课文1" or the bare lesson name
        QString juZi;    // stored enciphered (code page 1252)
        QString juYi;    // stored enciphered (code page 936)
        QString soundCode;
        bool undecipherable = false;  // stored as text that is not hexadecimal digits
    };
    struct Sound {
        QString soundCode;
        QByteArray bytes;
        // Where it is stored: the database file (relative to data/) and its table. Empty: the
        // file and table that the code itself names, as the program looks it up.
        QString file;
        QString table;
    };
    QList<Word> words;          // DanCi, in this order
    QList<Sentence> sentences;  // KeWen, in this order
    QStringList wordLessons;    // D_Lesson
    QStringList textLessons;    // K_Lesson
    QList<Sound> sounds;
};

// Writes the course's database files into dataDir with the content tool's own tables (see
// ContentSchema.h), texts enciphered and files protected with the built-in content keys.
void writeCourse(const QString& dataDir, const Course& course);

class TestProgram {
public:
    // The audio engine the program runs on: the spy (suites), or SDL2 on the driver
    // SDL_AUDIODRIVER names (benchmarks of the real sound path and of memory).
    enum class Engine { Fake, Sdl };
    explicit TestProgram(Engine engine = Engine::Fake);
    virtual ~TestProgram();  // the shells of the page suites derive from it
    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;

    QString dir() const { return folder_.path(); }
    QString path(const QString& relative) const { return folder_.filePath(relative); }
    // Copies the content databases of a built data folder into data/.
    void copyData(const QString& dataDir);
    // Writes or reads Config.ini (write before start()).
    void writeConfig(const QString& text);
    QString readConfig() const;

    // Creates the splash window (which opens Config.ini), runs beforeMain on the open settings,
    // then creates the main window and the secondary windows; shows the main window when show.
    // The one-time hints of earlier runs are used up unless keepHints.
    struct StartOptions {
        bool show = true;
        bool keepHints = false;
        bool secondaryWindows = true;
        bool clearAudioLog = true;  // forget the engine's set-up calls
        std::function<void(SettingsFile&)> beforeMain;
    };
    void start(const StartOptions& options);
    void start() { start(StartOptions{}); }
    // Destroys the page (through the progress store) and the windows, in reverse order.
    void stop();

    TMainForm& main() const;
    TAboutForm& about() const;
    StudyFrame* page() const { return ctx->study().StudyPage.data(); }
    // Opens a study page through the main window and lets its 1 ms load timer run.
    StudyFrame* openPage(const QString& pageClass);
    // Ends the sound playing on the reading player (its natural end).
    void finishSound() { player.finishSound(Player::Reading); }

    ManualClock clock{1000};
    ScriptedDialogs dialogs;
    SpyPlayer player;
    FakeAudioRecorder recorder;
    QList<QUrl> openedUrls;
    // With Engine::Sdl the program's player and recorder (ctx->player() is then not the spy).
    std::unique_ptr<SdlAudioPlayer> sdlPlayer;
    std::unique_ptr<SdlAudioRecorder> sdlRecorder;
    std::unique_ptr<AppContext> ctx;
    PageRegistry pages;
    // The secondary windows' factories (the shell's own; page libraries add theirs).
    SecondaryWindows windows = shellWindows();

private:
    QTemporaryDir folder_;
    std::unique_ptr<Startup> startup_;
};

}  // namespace test
}  // namespace velaro
