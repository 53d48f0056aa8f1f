// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WordQueue.h"

#include "AppContext.h"
#include "Clock.h"
#include "CourseLessons.h"
#include "DatabaseCatalog.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "DueReview.h"
#include "ProgressStore.h"
#include "Query.h"
#include "ReviewRecorder.h"
#include "SqlConnection.h"
#include "StudyHost.h"
#include "WorkingTables.h"

#include <QVariant>
#include <utility>

namespace velaro {

namespace {

// Holds a drill's words in the in-memory table WordTemp and ties judgements and timers to the run
// that works through them. loadFresh(), restore() or openFilled() opens the list, and beginRun()
// then starts a WordRun for the timers and a run in the recorder. For the current word a drill
// calls judge() or holdJudgement(), then step() or finish() to move on. A judgement that may still
// be corrected waits in held_ until one of these calls, or the end of the run, reports it.
const QString kWordTemp = QStringLiteral("WordTemp");

// Every field of a WordTemp row, as a moved word carries them.
const QStringList& rowFields() {
    // step() saves and refills a row by index over this list, so the order is shared and a field
    // left out here would be lost when a word moves to the end.
    static const QStringList fields = {QStringLiteral("DanCi"),  QStringLiteral("YinBiao"),
                                       QStringLiteral("CiXing"), QStringLiteral("CiYi"),
                                       QStringLiteral("Lesson"), QStringLiteral("SoundCode"),
                                       QStringLiteral("GD_Flag")};
    return fields;
}

}  // namespace

WordRun::WordRun(AppContext& context, QObject* parent) : QObject(parent), ctx(context) {}

Timer* WordRun::timer(const char* name, int intervalMs) {
    // The run is the parent because end() and hold() find their timers among its direct children.
    auto* t = new Timer(ctx.clock(), this);
    t->setObjectName(QLatin1String(name));
    if (intervalMs > 0) t->setInterval(intervalMs);
    return t;
}

WordQueue::WordQueue(AppContext& context, QWidget* owner, ReviewRecorder& recorder)
    : QObject(owner), ctx(context), owner_(owner), recorder_(recorder) {
    rows_ = new Query(ctx.catalog(), this);
    rows_->setObjectName(QStringLiteral("ABSQuery_Temp"));
    rows_->setDatabaseName(DatabaseCatalog::memoryAlias());
}

int WordQueue::left() const {
    return rows_->isOpen() ? rows_->recordCount() : 0;
}

// Checked before the current row is judged, moved or removed, since an open list may be empty.
bool WordQueue::haveWord() const {
    return rows_->isOpen() && !rows_->isEmpty() && rows_->recNo() > 0;
}

QList<int> WordQueue::loadFresh(Query& source, bool shuffled, const RowDraw& draw) {
    const QList<int> order =
        loadWorkingTable(source, shuffled, draw,
                         {rows_,
                          WorkingTable::WordTemp,
                          wordColumns(),
                          {{QStringLiteral("GD_Flag"), QStringLiteral("0")}}},
                         *ctx.catalog().connection(DatabaseCatalog::memoryAlias()), ctx.fieldKey());
    // Reached only when the load succeeds. If it throws, count_ and the graded words keep their
    // old values, and reopenAfterFailedLoad() relies on that count.
    count_ = int(order.size());
    resumedGraded_.clear();
    return order;
}

void WordQueue::openFilled(int count) {
    rows_->close();
    rows_->setDatabaseName(DatabaseCatalog::memoryAlias());
    rows_->clearSql();
    rows_->addSql(QStringLiteral("select * from WordTemp"));
    rows_->open();
    rows_->first();
    // Taken from the caller rather than counted, because after a failed load the run may be larger
    // than the words still in the table.
    count_ = count;
    resumedGraded_.clear();
}

bool WordQueue::reopenAfterFailedLoad(const QList<WordKey>& graded) {
    const int count = count_;
    try {
        if (!ctx.catalog().tableExists(DatabaseCatalog::memoryAlias(), QStringLiteral("WordTemp")))
            return false;
        openFilled(count);
    } catch (const DatabaseError&) {
        return false;  // the load's own message has told the learner
    }
    // Set after openFilled(), which clears the list.
    resumedGraded_ = graded;
    return haveWord();
}

bool WordQueue::restore(const QString& table) {
    // Closed before the table is refilled. If the copy fails the list stays closed, so left()
    // gives 0 and haveWord() false.
    rows_->close();
    resumedGraded_.clear();
    if (!ctx.progress().restoreQueue(table, owner_)) return false;
    resumedGraded_ = ctx.progress().gradedWords(table);
    rows_->setDatabaseName(DatabaseCatalog::memoryAlias());
    rows_->clearSql();
    rows_->addSql(QStringLiteral("Select * From WordTemp"));
    rows_->open();
    rows_->first();
    // The resumed run is only as large as what was left: a run of 30 words saved with 12 to go
    // comes back with count() 12 and done() 0.
    count_ = rows_->recordCount();
    return count_ > 0;
}

void WordQueue::close() {
    rows_->close();
}

QString WordQueue::text(const QString& field) const {
    return rows_->fieldText(field);
}

bool WordQueue::isNull(const QString& field) const {
    return rows_->fieldIsNull(field);
}

QString WordQueue::meaningText(const QString& ciXing, bool ciXingNull, const QString& ciYi) {
    // No part of speech, or an empty one: "[] " would only puzzle the learner.
    if (ciXingNull || ciXing.isEmpty()) return ciYi;
    return QLatin1Char('[') + ciXing + QStringLiteral("] ") + ciYi;
}

QString WordQueue::meaning() const {
    return meaningText(text(QStringLiteral("CiXing")), isNull(QStringLiteral("CiXing")),
                       text(QStringLiteral("CiYi")));
}

bool WordQueue::step(bool learned) {
    // Moving on closes the chance of a correction, so a held judgement goes out first, even when
    // there is no word to move.
    reportHeld();
    if (!haveWord()) return false;
    Query& q = *rows_;
    try {
        if (learned) {
            q.remove();
            return true;
        }
        // Set only for a word that goes to the end. Removing a learned word leaves it false, so
        // that the record change can show the next word.
        moving_ = true;
        QList<QVariant> values;
        // Copied before the removal, which takes the row away. From A, B, C with A not learned the
        // list becomes B, C, A; a single word simply comes round again.
        for (const QString& f : rowFields()) values << q.fieldValue(f);
        q.remove();
        q.append();
        for (int k = 0; k < rowFields().size(); ++k) q.setField(rowFields()[k], values[k]);
        q.post();
    } catch (const DatabaseError& e) {
        // The list stays as the database left it; the next record change must still show.
        q.cancel();
        moving_ = false;
        ctx.dialogs().errorReport(owner_, e.message());
        return false;
    }
    // Cleared before first(), so the change to the new current word is shown.
    moving_ = false;
    q.first();
    return true;
}

void WordQueue::finish() {
    reportHeld();
    if (!haveWord()) return;
    // The answer stays on show; the now empty list has nothing to display.
    moving_ = true;
    try {
        rows_->remove();
    } catch (const DatabaseError& e) {
        ctx.dialogs().errorReport(owner_, e.message());
    }
    // Reached after an error as well, so later record changes are not suppressed.
    moving_ = false;
}

WordRun& WordQueue::beginRun(const QString& drill) {
    // Must come before the recorder starts its new run; otherwise a held judgement of the old run
    // would be graded in the new one.
    endRun();
    if (resumedGraded_.isEmpty())
        recorder_.beginRun(drill);
    else
        recorder_.resumeRun(drill, std::exchange(resumedGraded_, {}));
    run_ = new WordRun(ctx, this);
    return *run_;
}

void WordRun::end() {
    // Stopped and cut off now; deleted later, as the run may end inside one of its own timers.
    for (Timer* t : findChildren<Timer*>(Qt::FindDirectChildrenOnly)) {
        t->stop();
        t->disconnect();
    }
    deleteLater();
}

// Words with lesson 0 are left out of the held case, because report() does not grade them either.
QList<WordKey> WordQueue::gradedWords() const {
    QList<WordKey> words = recorder_.gradedWords();
    // A held judgement is graded when the run ends, which saved work must know beforehand.
    if (held_ && held_->lesson > 0) {
        const WordKey key{held_->lesson, held_->word};
        if (!words.contains(key)) words << key;
    }
    return words;
}

void WordRun::hold() {
    for (Timer* t : findChildren<Timer*>(Qt::FindDirectChildrenOnly)) {
        // Idle timers are not noted, or resume() would start steps that nobody was waiting for.
        if (!t->isActive()) continue;
        t->stop();
        held_ << t;
    }
}

// The list is emptied before a timer starts, so a second resume does nothing. A timer deleted
// during the hold has become a null QPointer and is skipped.
void WordRun::resume() {
    for (const QPointer<Timer>& t : std::exchange(held_, {}))
        if (t) t->start();
}

void WordQueue::holdRun() {
    if (run_) run_->hold();
}

void WordQueue::resumeRun() {
    if (run_) run_->resume();
}

void WordQueue::endRun() {
    // A judgement still open belongs to the run that ends: it counts now.
    reportHeld();
    if (run_) run_->end();
    // Cleared at once because the object is deleted later; until then holdRun() or resumeRun()
    // could still reach the ended run.
    run_ = nullptr;
}

// Copies lesson and word out of the row, so a held judgement still names its word after the list
// has moved on.
WordQueue::Judgement WordQueue::currentJudgement(AnswerOutcome outcome,
                                                 bool accentsForgiven) const {
    // A word of today's review carries its own lesson part; a lesson's words the page's lesson.
    const QString part = text(QStringLiteral("Lesson"));
    return {course::lessonOfField(part.isEmpty() ? lesson_ : part), text(QStringLiteral("DanCi")),
            outcome, accentsForgiven};
}

void WordQueue::report(const Judgement& j) {
    emit answerJudged(j.lesson, j.word, j.outcome);
    // The signal above goes out for every judgement; only the grading needs a lesson of 1 or more.
    if (j.lesson < 1) return;
    if (j.accentsForgiven)
        recorder_.answerJudgedAccentsForgiven(j.lesson, j.word, j.outcome);
    else
        recorder_.answerJudged(j.lesson, j.word, j.outcome);
}

void WordQueue::reportHeld() {
    // held_ is emptied before the report, so a slot of answerJudged that ends the run or steps on
    // cannot report the same judgement twice.
    if (const std::optional<Judgement> held = std::exchange(held_, std::nullopt)) report(*held);
}

// When a wrong answer is held and the same word is then judged RightAfterWrong, only the second is
// reported. Lesson and word must both match, so the same spelling in another lesson counts as
// another word.
void WordQueue::judge(AnswerOutcome outcome, bool accentsForgiven) {
    if (!haveWord()) return;
    const Judgement j = currentJudgement(outcome, accentsForgiven);
    // A held judgement of this word is replaced; one of another word is due now.
    if (held_ && held_->lesson == j.lesson && held_->word == j.word) held_.reset();
    reportHeld();
    report(j);
}

void WordQueue::holdJudgement(AnswerOutcome outcome, bool accentsForgiven) {
    if (!haveWord()) return;
    const Judgement j = currentJudgement(outcome, accentsForgiven);
    // A further wrong try on the same word just overwrites the held one, so several tries leave
    // one judgement.
    if (held_ && !(held_->lesson == j.lesson && held_->word == j.word)) reportHeld();
    held_ = j;
}

}  // namespace velaro
