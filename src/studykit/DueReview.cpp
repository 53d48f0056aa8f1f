// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DueReview.h"

#include "AppContext.h"
#include "CourseLessons.h"
#include "DatabaseCatalog.h"
#include "FieldCipher.h"
#include "Query.h"
#include "ReviewStore.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "SqlConnection.h"
#include "WorkingTables.h"

#include <QHash>
#include <algorithm>

namespace velaro {

// Turns the review settings into a scheduler, works out which course words are due today and
// copies them into WordTemp. Due words come from the review cards, filtered through CourseWords by
// lesson number and deciphered word, and capped at what dueReviewLeftToday still allows.
// loadDueReview runs the chain: dueReviewKeys picks the keys at the present clock time, then
// loadReviewWords finds their rows in DanCi and fills the table.
double reviewRetention(const SettingsFile& settings) {
    bool ok = false;
    const double v = config::Review.Retention.read(settings).trimmed().toDouble(&ok);
    if (!ok) return ReviewScheduler::kDefaultRetention;
    // A number outside the range moves to the nearer bound (0.5 becomes 0.70, 1.2 becomes 0.97);
    // text that is no number, such as "90%", has already taken the default.
    return std::clamp(v, ReviewScheduler::kMinRetention, ReviewScheduler::kMaxRetention);
}

int reviewDailyLimit(const SettingsFile& settings) {
    const int v = config::Review.DailyLimit.read(settings);
    // Zero or a negative number gives the default, not 1, so the setting cannot switch the review
    // off.
    return v < 1 ? config::Review.DailyLimit.defaultValue : v;
}

int reviewDayStartHour(const SettingsFile& settings) {
    const int v = config::Review.DayStartHour.read(settings);
    // Out of range means the default, not the nearest hour: 24 does not become 23. 0 is valid and
    // means midnight.
    return v < 0 || v > 23 ? ReviewDay::kDefaultStartHour : v;
}

ReviewScheduler reviewScheduler(const SettingsFile& settings, const QTimeZone& zone) {
    return ReviewScheduler(reviewRetention(settings), FsrsModel(),
                           ReviewDay(reviewDayStartHour(settings), zone));
}

CourseWords CourseWords::load(DatabaseCatalog& catalog, const QByteArray& fieldKey) {
    CourseWords out;
    auto conn = catalog.connection(QStringLiteral("PortugueseWordText"));
    SqlStatement stmt = conn->prepare(QStringLiteral("SELECT DanCi, Lesson FROM DanCi"));
    while (stmt.step()) {
        const int lesson = course::lessonOfField(stmt.column(1).toString());
        // Lesson 0 marks a field without a lesson. The contrast items use lesson 0 too, so
        // skipping it here also keeps them out of every review filtered by contains().
        if (lesson == 0) continue;
        const QString word =
            FieldCipher::decipherText(stmt.column(0).toString(), fieldKey, CodePage::Western1252);
        if (!word.isEmpty()) out.words_.insert(WordKey{lesson, word});
    }
    return out;
}

// Scans the whole set on each call; a word listed twice in one lesson counts once.
int CourseWords::lessonSize(int lesson) const {
    return int(std::count_if(words_.cbegin(), words_.cend(),
                             [lesson](const WordKey& k) { return k.lesson == lesson; }));
}

QString dueReviewMenuCaption(int count) {
    return QStringLiteral("今日复习（%1）").arg(count);
}

int dueReviewLeftToday(AppContext& ctx, qint64 now) {
    const CourseWords& course = ctx.courseWords();
    const ReviewCards& cards = ctx.reviews().cards();
    const int done = cards.reviewedDueOn(cards.scheduler().day().dayOf(now),
                                         [&](const WordKey& k) { return course.contains(k); });
    // The limit can be lowered after words were reviewed: with 20 allowed and 23 done this gives
    // 0, not -3.
    return std::max(0, reviewDailyLimit(ctx.settings()) - done);
}

std::vector<DueWord> dueReviewWords(AppContext& ctx, qint64 now) {
    const CourseWords& course = ctx.courseWords();
    return ctx.reviews().cards().dueWords(now, dueReviewLeftToday(ctx, now),
                                          [&](const WordKey& k) { return course.contains(k); });
}

// Uses the same limit and filter as dueReviewWords; change both together, or the count and the
// list will disagree.
int dueReviewCount(AppContext& ctx, qint64 now) {
    const CourseWords& course = ctx.courseWords();
    return ctx.reviews().cards().dueCount(now, dueReviewLeftToday(ctx, now),
                                          [&](const WordKey& k) { return course.contains(k); });
}

QList<WordKey> dueReviewKeys(AppContext& ctx) {
    QList<WordKey> keys;
    for (const DueWord& d : dueReviewWords(ctx, ctx.wallClock())) keys << d.key;
    return keys;
}

int dueContrastCount(AppContext& ctx, qint64 now) {
    // Contrasts are not course words, so the day's limit is not applied: -1 is passed where
    // dueReviewCount passes the words left.
    return ctx.reviews().cards().dueCount(now, -1, [](const WordKey& k) {
        return k.lesson == 0 && k.word.startsWith(kContrastItemPrefix);
    });
}

int loadReviewWords(AppContext& ctx, const QList<WordKey>& words, bool shuffled,
                    const RowDraw& draw) {
    Query source(ctx.catalog());
    source.setDatabaseName(QStringLiteral("PortugueseWordText"));
    source.addSql(QStringLiteral("select * From DanCi"));
    source.open();
    // Where each word stands in the course.
    QHash<WordKey, int> rowOf;
    const int danCi = source.fieldIndex(QStringLiteral("DanCi"));
    const int lessonCol = source.fieldIndex(QStringLiteral("Lesson"));
    for (int row = 0; row < source.recordCount(); ++row) {
        const WordKey key{course::lessonOfField(source.fieldValue(row, lessonCol).toString()),
                          FieldCipher::decipherText(source.fieldValue(row, danCi).toString(),
                                                    ctx.fieldKey(), CodePage::Western1252)};
        // The first row wins when a lesson holds the same word twice, so a key always leads to one
        // row.
        if (key.lesson != 0 && !rowOf.contains(key)) rowOf.insert(key, row);
    }
    QList<int> found;
    found.reserve(words.size());
    // Keys the course no longer has drop out here; the others keep the order of `words`.
    for (const WordKey& key : words)
        if (const auto it = rowOf.constFind(key); it != rowOf.cend()) found << it.value();
    QList<int> rows;
    rows.reserve(found.size());
    // loadOrder yields positions in `found`, not row numbers: with found 40, 7, 12 and order 2, 0,
    // 1 the rows become 12, 40, 7.
    for (int k : loadOrder(int(found.size()), shuffled, draw)) rows << found[k];

    Query temp(ctx.catalog());
    temp.setDatabaseName(DatabaseCatalog::memoryAlias());
    for (const QString& line : wordTempScript()) temp.addSql(line);
    // The script has to run before the copy, which needs WordTemp in place.
    temp.execScript();
    copyRowsToWorkingTable(source, rows, *ctx.catalog().connection(DatabaseCatalog::memoryAlias()),
                           QStringLiteral("WordTemp"), wordColumns(), ctx.fieldKey(),
                           {{QStringLiteral("GD_Flag"), QStringLiteral("0")}});
    // Closed only after the copy, because `rows` holds row numbers of this open query.
    source.close();
    // Can be less than words.size(), as missing words were dropped.
    return int(rows.size());
}

QList<CourseWordText> courseWordTexts(AppContext& ctx) {
    auto conn = ctx.catalog().connection(QStringLiteral("PortugueseWordText"));
    SqlStatement stmt =
        conn->prepare(QStringLiteral("SELECT DanCi, CiXing, CiYi, Lesson FROM DanCi"));
    QList<CourseWordText> out;
    while (stmt.step()) {
        CourseWordText w;
        w.lesson = course::lessonOfField(stmt.column(3).toString());
        if (w.lesson == 0) continue;
        w.word = FieldCipher::decipherText(stmt.column(0).toString(), ctx.fieldKey(),
                                           CodePage::Western1252);
        const QVariant pos = stmt.column(1);
        // NULL is noted separately, since toString() makes it an empty string like a field that is
        // really empty.
        w.partOfSpeechNull = pos.isNull();
        w.partOfSpeech = pos.toString();
        // The meaning is Chinese text in code page 936, while the word itself is in 1252; swapping
        // them would garble both.
        w.meaning =
            FieldCipher::decipherText(stmt.column(2).toString(), ctx.fieldKey(), CodePage::Gbk936);
        if (!w.word.isEmpty()) out << w;
    }
    return out;
}

int loadDueReview(AppContext& ctx) {
    return loadReviewWords(ctx, dueReviewKeys(ctx), false, {});
}

}  // namespace velaro
