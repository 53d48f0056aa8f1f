// The small icons of the sentence page's buttons and the full-screen controls, drawn with
// QPainter so that they stay crisp at any size; disabled icons are drawn faded.
#pragma once

#include <QColor>
#include <QIcon>

namespace velaro {

enum class TextIcon { Play, Pause, Stop, Previous, Next, FullScreen };

QIcon textIcon(TextIcon icon, QColor colour = QColor(0x2E, 0x5C, 0x8A));

}  // namespace velaro
