// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The automatic reading cycle of the program (the sentence page, browse mode of the word
// memorising page, the mini word window) and the mode code that goes with it. AutoPlay is the one
// writer of AppContext::CurrentModule and AppContext::AutoPlaying: a page enters its mode here, a
// cycle starts and stops here, and the end of each sound of the reading player reaches the live
// cycle from here. GUI thread only.
#pragma once

#include "Module.h"

#include <QObject>

namespace velaro {

class AppContext;
class AutoPlay;
class Timer;
enum class Player : int;

// A window or mode that reads its items aloud one after another, each SpeakTimes times with a
// pause after each end of sound. After each end, while it is the live cycle and CurrentModule is
// its module, AutoPlay reads the interval of the module's settings section, then decrements the
// counter, then starts the timer with the interval in milliseconds; the timer's handler plays
// again or moves on.
class AutoSpeakCycle {
public:
    AutoSpeakCycle() = default;
    AutoSpeakCycle(const AutoSpeakCycle&) = delete;
    AutoSpeakCycle& operator=(const AutoSpeakCycle&) = delete;
    // A cycle that goes while it is live is forgotten: no end of sound reaches it afterwards.
    virtual ~AutoSpeakCycle();

    virtual Module autoSpeakModule() const = 0;  // the mode under which it runs
    virtual void decrementSpeakTimes() = 0;      // SpeakTimes -= 1
    virtual Timer& autoSpeakTimer() = 0;         // Timer_AutoSpeak (Timer4 of the mini window)

protected:
    // The one step of every cycle, run when the pause after a play is over (the handler of
    // autoSpeakTimer()): while this cycle is live and may speak, the item plays again as long as
    // plays are left; once they are done the count starts again from the settings and the cycle
    // moves on. A count of 0 or less (written by hand in the settings) plays each item once.
    void autoSpeakStep();
    // A cycle that runs its own steps (a test's) leaves these as they are.
    virtual int speakTimesLeft() const { return 0; }  // SpeakTimes
    virtual void restartSpeakTimes() {}               // SpeakTimes from the settings
    virtual void speakItem() {}                       // the current item again
    virtual void nextItem() {}                        // on to the next item (which plays)
    virtual bool maySpeak() const { return true; }

private:
    friend class AutoPlay;
    AutoPlay* runningOn_ = nullptr;
};

class AutoPlay : public QObject {
    Q_OBJECT
public:
    // Listens to the end of sound of ctx.player() from now on.
    explicit AutoPlay(AppContext& ctx);
    ~AutoPlay() override;

    // The live study mode (CurrentModule): a page entering a mode, the mini window taking over
    // and giving back, a page's teardown (Module::None).
    void enterModule(Module module);

    // The cycle starts (AutoPlaying set): the end of each reading sound reaches it from now on.
    // A cycle started while another is live replaces it.
    void start(AutoSpeakCycle& cycle);
    // No cycle is live any more (AutoPlaying cleared): a pause, a stop, a teardown.
    void stop();
    // The live cycle, null when none.
    AutoSpeakCycle* liveCycle() const { return live_; }
    // Reading on now (AutoPlaying).
    bool playing() const;

    // The end of a sound of `player`.
    void soundDone(Player player);

    // The mini word window takes the reading player over while it shows: the page under the main
    // window holds its drill (pageHeld(true)) and goes on where it was when the window gives the
    // player back (pageHeld(false)).
    void takeOver();
    void giveBack();
    bool pageIsHeld() const { return held_; }

signals:
    void pageHeld(bool held);

private:
    void forget(AutoSpeakCycle& cycle);
    friend class AutoSpeakCycle;

    AppContext& ctx;
    AutoSpeakCycle* live_ = nullptr;
    bool held_ = false;
};

}  // namespace velaro
