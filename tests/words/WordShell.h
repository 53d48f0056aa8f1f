// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The test program around the word memorising page: a program folder with enciphered words of a
// few lessons and their sounds, the word page registered, Config.ini written before start-up.
#pragma once

#include "TestProgram.h"

#include <QStringList>
#include <functional>

namespace velaro {

class TWordFrame01;

struct WordRow {
    QString lesson;     // "Velaro第3课 单词1" or the bare lesson name
    QString danCi;      // stored enciphered (code page 1252)
    QString ciXing;     // empty: NULL
    QString ciYi;       // stored enciphered (code page 936)
    QString yinBiao;    // empty: NULL
    QString soundCode;  // its sound holds the bytes "SND:" + soundCode
};

class WordShell : public test::TestProgram {
public:
    // registerMore registers other page libraries beside the word pages (the text pages give
    // the full-screen window).
    using Registration = std::function<void(PageRegistry&, SecondaryWindows&)>;
    explicit WordShell(const std::function<void(SettingsFile&)>& settings = {},
                       const QList<WordRow>& rows = sampleWords(),
                       const Registration& registerMore = {});
    // Opens the page from the navigation and lets the load of its first mode run.
    TWordFrame01* openPage();
    TWordFrame01* page() const;
    // Destroys the page as a page change does (saving its work).
    void leavePage();
    // Lets the 200 ms load of a mode run.
    void load() { clock.advance(200); }
    // The sound codes played on player 2, from the index on.
    QStringList played(int from = 0) const;
    // The DanCi of the rows of WordTemp, in order.
    QStringList queue() const;

    static QList<WordRow> sampleWords();
};

}  // namespace velaro
