// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Today's review across all lessons: the review settings, the words of the current course (a word
// that a new edition removed keeps its history but is never shown), the due list, and loading
// the due words into the word table WordTemp the way a lesson part is loaded. GUI thread only.
#pragma once

#include "ReviewCards.h"
#include "WorkingTables.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <vector>

namespace velaro {

class AppContext;
class DatabaseCatalog;
class SettingsFile;

// [Review]/Retention: the desired probability of recall when a word comes due (0.70 to 0.97).
double reviewRetention(const SettingsFile& settings);
// [Review]/DailyLimit: at most this many words in one day's review.
int reviewDailyLimit(const SettingsFile& settings);
// [Review]/DayStartHour: the local hour at which a new review day begins (0 to 23, 4 by default).
int reviewDayStartHour(const SettingsFile& settings);
// The scheduler of the settings, with review days in the given time zone.
ReviewScheduler reviewScheduler(const SettingsFile& settings, const QTimeZone& zone);

// The words of the course as it is installed now.
class CourseWords {
public:
    // Reads table DanCi of PortugueseWordText. Throws DatabaseError when the content cannot be
    // read.
    static CourseWords load(DatabaseCatalog& catalog, const QByteArray& fieldKey);
    bool contains(const WordKey& key) const { return words_.contains(key); }
    int size() const { return int(words_.size()); }
    // Words per lesson number.
    int lessonSize(int lesson) const;
    const QSet<WordKey>& words() const { return words_; }

private:
    QSet<WordKey> words_;
};

// The caption of the review page's first menu entry.
QString dueReviewMenuCaption(int count);

// How many more words today's review may hold: [Review]/DailyLimit less the words of the course
// already reviewed on the review day of `now` (each once, at its first grade of the day while it
// was due).
int dueReviewLeftToday(AppContext& ctx, qint64 now);
// The words due by the end of the review day of `now` (unix seconds), most overdue first, at
// most what is left of the day's limit, only words of the current course.
std::vector<DueWord> dueReviewWords(AppContext& ctx, qint64 now);
int dueReviewCount(AppContext& ctx, qint64 now);

// The contrasts of the listening training are items of the same memory model: lesson 0 and
// "辨音:" + the contrast's code in the review log. How many are due at `now`.
inline const QString kContrastItemPrefix = QStringLiteral("辨音:");
int dueContrastCount(AppContext& ctx, qint64 now);

// The words of today's review as the learner picks it: those due now, most overdue first.
QList<WordKey> dueReviewKeys(AppContext& ctx);

// Builds WordTemp in MEMORY with `words` (those the course still has), in the given order or
// shuffled as a lesson part is (loadOrder), each with its lesson part as Lesson and GD_Flag "0",
// exactly as a lesson part is loaded; returns the number of words. The review page loads the
// words it kept when today's review was picked with this, each time a run starts, and then
// opens "select * from WordTemp".
int loadReviewWords(AppContext& ctx, const QList<WordKey>& words, bool shuffled,
                    const RowDraw& draw);
// The words due now, in due order.
int loadDueReview(AppContext& ctx);

// Every word of the course as the drills show it (deciphered): the other answers of a
// listen-and-choose question in today's review come from these. Throws DatabaseError when the
// content cannot be read.
struct CourseWordText {
    int lesson = 0;
    QString word;          // DanCi
    QString partOfSpeech;  // CiXing, empty when NULL
    bool partOfSpeechNull = true;
    QString meaning;  // CiYi
};
QList<CourseWordText> courseWordTexts(AppContext& ctx);

}  // namespace velaro
