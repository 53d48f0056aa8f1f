// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The small icons of the study pages' buttons (play, pause, stop, steps, full screen, record,
// listen, right and wrong) and the full-screen controls, drawn with QPainter so that they stay
// crisp at any size; disabled icons are drawn faded.
#pragma once

#include <QColor>
#include <QIcon>

namespace velaro {

enum class StudyIcon {
    Play,
    Pause,
    Stop,
    Previous,
    Next,
    FullScreen,
    Record,  // a filled circle (the record toggle)
    Listen,  // a loudspeaker (play back a recording or a model)
    Right,   // a tick
    Wrong,   // a cross
};

QIcon studyIcon(StudyIcon icon, QColor colour = QColor(0x2E, 0x5C, 0x8A));

// The one colour rule of the word pages' mode buttons, by picture: 0 normal (blue-grey),
// 1 the current mode (orange), 2 a finished mode (green).
QColor modePictureColour(int picture);

}  // namespace velaro
