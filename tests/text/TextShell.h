// A small program around the sentence page for its tests: a program folder with a few lessons of
// enciphered sentences and their sounds, the fake player, the manual clock, scripted dialogs, the
// splash window (which dispatches the end of each sound), the main window and the full-screen
// window, as the program creates them.
#pragma once

#include "AppContext.h"
#include "Clock.h"
#include "Dialogs.h"
#include "FakeAudio.h"
#include "PageRegistry.h"
#include "Startup.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace velaro {

class TAboutForm;
class TFullScreenForm;
class TMainForm;
class TTextFrame01;

struct SentenceRow {
    QString lesson;     // the record's Lesson: "Velaro第1课 课文1" or the bare lesson name
    QString juZi;       // Portuguese, stored enciphered (code page 1252)
    QString juYi;       // Chinese, stored enciphered (code page 936)
    QString soundCode;  // its sound holds the bytes "SND:" + soundCode
    bool undecipherable = false;  // stored as text that is not hexadecimal digits
};

// A fake player that also notes which sound reached player 2, when, and how loud and fast.
class SpyPlayer : public FakeAudioPlayer {
    Q_OBJECT
public:
    struct Play {
        QString soundCode;  // of the sounds the shell writes itself
        QByteArray bytes;   // what reached the player
        qint64 atMs;
        int volume;
        float tempo;
    };
    using FakeAudioPlayer::FakeAudioPlayer;
    void playSound(int player) override;
    QStringList playedCodes() const;

    const Clock* clock = nullptr;
    QList<Play> plays;  // player 2 only
};

class TextShell {
public:
    // rows: the KeWen table in its order; lessons: the K_Lesson table. settings runs on the open
    // Config.ini before the main window is created.
    TextShell(const QList<SentenceRow>& rows, const QStringList& lessons,
              const std::function<void(SettingsFile&)>& settings = {});
    // The content files of a built program folder's data folder instead.
    TextShell(const QString& builtDataDir, const std::function<void(SettingsFile&)>& settings = {});
    ~TextShell();

    // Opens the sentence page from the navigation and lets its load run.
    TTextFrame01* openPage();
    TTextFrame01* page() const;
    // Ends the sound playing on player 2 (its natural end).
    void finishSound() { player.finishSound(2); }

    QTemporaryDir dir;
    SpyPlayer player;
    FakeAudioRecorder recorder;
    ManualClock clock;
    ScriptedDialogs dialogs;
    std::unique_ptr<AppContext> ctx;
    PageRegistry pages;
    SecondaryWindows windows;
    std::unique_ptr<TAboutForm> about;
    std::unique_ptr<TMainForm> main;
    std::unique_ptr<QWidget> fullScreenWindow;
    TFullScreenForm* fullScreen = nullptr;

private:
    void start(const std::function<void(SettingsFile&)>& settings);
};

// The course rows most tests use: lesson 1 with three parts (the third holding one sentence that
// cannot be deciphered), lesson 3, lesson 13 and lesson 16 (a bare lesson name, plus one record
// carrying a part name that must not be listed).
QList<SentenceRow> sampleCourse();
QStringList sampleLessons();

}  // namespace velaro
