// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays the sounds of the course and the program's prompt sounds: a word or sentence sound is
// looked up by its code in the sound databases (the one lookup of the program, lookupSound),
// written to Temp/Sound.mp3 and played on player 2 (from memory when the file step fails);
// prompt sounds of the program folder play on player 3.
#pragma once

#include <QString>

class QWidget;

namespace velaro {

class AppContext;

class SoundService {
public:
    explicit SoundService(AppContext& ctx) : ctx(ctx) {}

    // Player 2: stopped and closed first; a code that cannot be looked up gives the general
    // error report (parent of the message) and plays nothing; an empty record plays nothing.
    void playSound(const QString& soundCode, float tempo, bool mute, QWidget* parent);
    // Player 3; false when the file is missing or cannot be played.
    bool playPromptSound(const QString& fileName);

private:
    AppContext& ctx;
};

}  // namespace velaro
