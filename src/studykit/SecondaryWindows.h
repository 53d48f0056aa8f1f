// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the secondary windows of the run are made. The shell fills in its own (the settings and
// output-folder windows, a stand-in for the full-screen display); each page library that is part
// of the build adds the windows that belong to it through register<Area>Pages.
#pragma once

#include <functional>

class QWidget;

namespace velaro {

class AppContext;

struct SecondaryWindows {
    using Factory = std::function<QWidget*(AppContext&)>;
    Factory fullScreen;
    Factory mini;
    Factory mp3Out;
    Factory setup;
    Factory outDir;
    // Made afresh at each showing (the statistics read the review log when they open).
    Factory statistics;
};

}  // namespace velaro
