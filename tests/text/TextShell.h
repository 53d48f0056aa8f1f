// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The test program around the sentence page: a program folder with a few lessons of enciphered
// sentences and their sounds (or a built content folder), the text pages registered, and the
// full-screen window reachable as the concrete class.
#pragma once

#include "TestProgram.h"

#include <QStringList>
#include <functional>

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

using test::SpyPlayer;

class TextShell : public test::TestProgram {
public:
    // rows: the KeWen table in its order; lessons: the K_Lesson table. settings runs on the open
    // Config.ini before the main window is created.
    TextShell(const QList<SentenceRow>& rows, const QStringList& lessons,
              const std::function<void(SettingsFile&)>& settings = {});
    // The content files of a built program folder's data folder instead.
    TextShell(const QString& builtDataDir, const std::function<void(SettingsFile&)>& settings = {});

    // Opens the sentence page from the navigation and lets its load run.
    TTextFrame01* openPage();
    TTextFrame01* page() const;

    // The main window and the full-screen window, as the tests use them.
    TMainForm* main = nullptr;
    TFullScreenForm* fullScreen = nullptr;

private:
    void begin(const std::function<void(SettingsFile&)>& settings);
};

// The course rows most tests use: lesson 1 with three parts (the third holding one sentence that
// cannot be deciphered), lesson 3, lesson 13 and lesson 16 (a bare lesson name, plus one record
// carrying a part name that must not be listed).
QList<SentenceRow> sampleCourse();
QStringList sampleLessons();

}  // namespace velaro
