// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icons, drawn with QPainter on a 64-unit grid in one flat two-tone style, so that
// they stay crisp at every size and device pixel ratio. Disabled icons are drawn faded grey.
#pragma once

#include <QIcon>
#include <QRectF>

class QPainter;

namespace velaro {

enum class Glyph {
    // Navigation groups.
    PronunciationGroup,
    WordsTextsGroup,
    VoiceGrammarGroup,
    SettingsGroup,
    HelpGroup,
    // Buttons of the navigation bar and the home page.
    PortugueseSounds,
    Alphabet,
    Phonetics,
    MinimalPairs,
    WordMemorise,
    WordReview,
    MiniWords,
    WordLinking,
    ReadText,
    Mp3Export,
    FollowReading,
    Grammar,
    Settings,
    Help,
    About,
    HomePage,
    Feedback,
    Application,
};

inline constexpr int kGlyphCount = int(Glyph::Application) + 1;

// Draws the glyph scaled into rect (kept square and centred).
void paintGlyph(QPainter& painter, Glyph glyph, const QRectF& rect);
QIcon paintedIcon(Glyph glyph);

}  // namespace velaro
