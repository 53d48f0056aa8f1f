// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory model on review histories read from standard input, for the side-by-side run of
// review_reference.sh. Each input line is one history: pairs "grade days", the days since the
// previous review (ignored for the first). Each output line gives, after every review of the
// history, "stability difficulty interval" (the interval at the default retention).
#include "Fsrs.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

int main() {
    using namespace velaro;
    const FsrsModel model;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        int grade = 0, days = 0;
        bool first = true;
        MemoryState m;
        std::string out;
        char buffer[96];
        while (in >> grade >> days) {
            m = first ? model.first(Grade(grade)) : model.next(m, days, Grade(grade));
            first = false;
            std::snprintf(buffer, sizeof buffer, "%.9g %.9g %d ", m.stability, m.difficulty,
                          model.intervalDays(m.stability, 0.9));
            out += buffer;
        }
        std::puts(out.c_str());
    }
    return 0;
}
