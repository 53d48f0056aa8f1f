// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The play / pause / stop / previous / next buttons of a page that reads its rows aloud one
// after another (the sentence page, the browse mode of the word page). The page keeps its own
// buttons and handlers; the handlers hand the common work to this piece, which starts and stops
// the page's reading cycle on the program's AutoPlay.
#pragma once

#include <functional>

class QPushButton;
class QWidget;

namespace velaro {

class AudioPlayer;
class AutoPlay;
class AutoSpeakCycle;
class Query;
class Timer;

class BrowseButtons {
public:
    struct Parts {
        QPushButton* play = nullptr;  // shows 播放 or 继续; shares its place with pause
        QPushButton* pause = nullptr;
        QPushButton* stop = nullptr;
        QPushButton* previous = nullptr;
        QPushButton* next = nullptr;
        QWidget* settings = nullptr;  // the settings strip, locked while reading on
        Query* rows = nullptr;        // the rows read, in order
        Timer* pauseTimer = nullptr;  // the pause after each reading
        AudioPlayer* player = nullptr;
        AutoPlay* autoPlay = nullptr;     // where the cycle runs
        AutoSpeakCycle* cycle = nullptr;  // the page's own cycle
        std::function<void()> keyboard;   // gives the keyboard back after a click
    };

    BrowseButtons() = default;
    explicit BrowseButtons(Parts parts) : p_(std::move(parts)) {}

    // Starts reading on from the current row. With no rows nothing changes and false returns:
    // waiting for the end of a sound that never plays would hang the page.
    bool start();
    // Stops reading on where it is; play becomes 继续.
    void pause();
    // Stops reading on; play becomes 播放 and previous/next follow the row.
    void stop();
    // One row back or on, by the learner.
    void previous();
    void next();
    // After the last reading of a row: on to the next row (moving there reads it), back to the
    // first when loop, or else the end of reading on.
    void advance(bool loop);
    // Previous/next as the current row allows; both locked while reading on.
    void updateSteps();

private:
    void halt();
    void setReading(bool on);
    bool reading() const;  // reading on now (the program-wide flag)

    Parts p_;
};

}  // namespace velaro
