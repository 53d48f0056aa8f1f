// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppTestKit.h"

#include "LessonPicker.h"
#include "LookBar.h"
#include "Query.h"
#include "SqlConnection.h"
#include "WorkingTables.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>

namespace velaro::test {

// Sets up a small program for tests: a made-up course, the real windows, and study pages that
// mainly write down what is done to them. registerPage() ties a page class name to ProbePage,
// whose hooks add lines to the one journal of the fixture. A test can therefore check the order of
// creating, saving, releasing and destroying across several pages by comparing a list of strings.
// The remaining helpers press the navigation controls, fill the word table in memory and count the
// rows that were saved.
QByteArray wordSound() {
    return QByteArray("ID3-word-sound-").repeated(20);
}
// Differs from wordSound() in text and length (15 characters 30 times make 450 bytes, against
// 300), so a test can tell which of the two it got.
QByteArray textSound() {
    return QByteArray("ID3-text-sound-").repeated(30);
}

// --- ProbePage

ProbePage::ProbePage(AppContext& context, QWidget* parent, QString name, Setup setup,
                     Journal* journal)
    : StudyFrame(context, parent),
      SpeakTimes(setup.speakTimes),
      Timer_AutoSpeak(context.clock(), this),
      name_(std::move(name)),
      setup_(std::move(setup)),
      journal_(journal) {
    // Set before the picker is built, because the picker is given Lesson.
    Lesson = setup_.lesson;
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("SelLessonLabel"));
    SelLessonLabel = label;
    if (!setup_.lessonTable.isEmpty()) {
        // Only "K_Lesson" selects the text lessons; any other name that is not empty gets the word
        // lessons. With an empty name no picker is made and the label stays blank.
        lessonPicker_ = new LessonPicker(context, this, Lesson, label,
                                         setup_.lessonTable == QLatin1String("K_Lesson")
                                             ? LessonPicker::LessonList::Texts
                                             : LessonPicker::LessonList::Words,
                                         kProbeLesson);
        connect(lessonPicker_, &LessonPicker::lessonChosen, this, &ProbePage::lessonPicked);
    }
    journal_->events << QStringLiteral("create %1").arg(name_);
}

ProbePage::~ProbePage() {
    journal_->events << QStringLiteral("destroy %1").arg(name_);
}

void ProbePage::InitializationFrame() {
    // Counted as well as logged, so that a test can check for a second initialisation of one page
    // without searching the journal.
    ++initCount;
    journal_->events << QStringLiteral("init %1").arg(name_);
}

void ProbePage::lessonPicked(const QString& lesson) {
    journal_->events << QStringLiteral("picked %1 %2").arg(name_, lesson);
}

std::optional<StudyFrame::UnfinishedWork> ProbePage::unfinishedWork() const {
    // Logged as "save" when the page is asked for its work; nothing is stored here. The answer is
    // whatever the setup holds, and an empty optional means no unfinished work.
    journal_->events << QStringLiteral("save %1").arg(name_);
    return setup_.work;
}

void ProbePage::releaseWork() {
    journal_->events << QStringLiteral("release %1").arg(name_);
}

void ProbePage::skinChanged(const Skin& skin) {
    // The hue offset in the entry shows which tint the skin had when the page was told.
    journal_->events << QStringLiteral("skin %1 %2").arg(name_).arg(skin.hueOffset());
}

void ProbePage::fullScreenPlayCurrent() {
    journal_->events << QStringLiteral("play-current %1").arg(name_);
}
void ProbePage::fullScreenStartAutoPlay() {
    journal_->events << QStringLiteral("play %1").arg(name_);
}
void ProbePage::fullScreenStop() {
    journal_->events << QStringLiteral("stop %1").arg(name_);
}

// --- AppFixture

AppFixture::AppFixture(bool withContent) {
    if (withContent) {
        Course course;
        for (int i = 1; i <= 3; ++i) course.wordLessons << QStringLiteral("Velaro第%1课").arg(i);
        // The numbers have gaps, so a lesson's place in the list differs from its number: lesson
        // 16 is the fourth entry.
        for (int i : {1, 2, 5, 16}) course.textLessons << QStringLiteral("Velaro第%1课").arg(i);
        const auto word = [](const QString& code, const QByteArray& bytes) {
            return Course::Sound{code, bytes, QStringLiteral("VLROData01.dat"),
                                 QStringLiteral("Word01")};
        };
        const auto text = [](const QString& code) {
            return Course::Sound{code, textSound(), QStringLiteral("VLROData02.dat"),
                                 QStringLiteral("Text01")};
        };
        // The third word has an entry whose sound is empty, which is a different case from a code
        // that is not in the course at all.
        course.sounds << word(QStringLiteral("VLRO_D0101001"), wordSound())
                      << word(QStringLiteral("VLRO_D2501001"), wordSound())
                      << word(QStringLiteral("VLRO_D0101002"), QByteArray(""))
                      << text(QStringLiteral("VLRO_K0101001"))
                      << text(QStringLiteral("VLRO_K1001001"));
        writeCourse(path(QStringLiteral("data")), course);
    }
}

void AppFixture::registerPage(const QString& pageClass, ProbePage::Setup setup) {
    // Name and setup are captured by value, so they outlast this call and each page opened under
    // the name starts from the same setup. The journal is passed by address and shared.
    pages.add(pageClass, [this, pageClass, setup](AppContext& c, QWidget* parent) -> StudyFrame* {
        return new ProbePage(c, parent, pageClass, setup, &journal);
    });
}

void AppFixture::createWindows() {
    TestProgram::start(
        {.show = false, .keepHints = true, .secondaryWindows = false, .clearAudioLog = false});
}

void AppFixture::start() {
    createWindows();
    main().show();
}

ProbePage* AppFixture::page() const {
    // Gives nullptr when no page is open or the open one is not a ProbePage.
    return qobject_cast<ProbePage*>(ctx->study().StudyPage.data());
}

QWidget* AppFixture::openGroup(int group) {
    auto* bar = main().findChild<LookBar*>(QStringLiteral("sFrameLookBar1"));
    // Goes through the title's click as a user would; ActiveBarPage is read afterwards, so it
    // reflects what the click did. The windows must have been created before.
    bar->groupTitle(group)->click();
    return ctx->study().ActiveBarPage;
}

QToolButton* AppFixture::barButton(const QString& name) const {
    auto* bar = qobject_cast<NavBarPage*>(ctx->study().ActiveBarPage.data());
    return bar ? bar->button(name) : nullptr;
}

void AppFixture::clickBarButton(const QString& name) {
    QToolButton* button = barButton(name);
    // On failure the macro returns from this helper only; the calling test is marked as failed but
    // carries on with its next line.
    QVERIFY2(button, qPrintable(name));
    button->click();
}

void AppFixture::fillWordTemp(int n) {
    Query q(ctx->catalog());
    q.setDatabaseName(QStringLiteral("MEMORY"));
    for (const QString& line : wordTempScript()) q.addSql(line);
    // The script's lines are collected first and run together, before any row is appended.
    q.execScript();
    for (int i = 1; i <= n; ++i) {
        q.append();
        q.setField(QStringLiteral("DanCi"), QStringLiteral("palavra%1").arg(i));
        q.setField(QStringLiteral("CiYi"), QStringLiteral("词%1").arg(i));
        // The number is padded to two digits, so word 1 gets VLRO_D0101001. With the fixture's
        // content, word 1 has a sound, word 2 an empty one, and later words none.
        q.setField(QStringLiteral("SoundCode"),
                   QStringLiteral("VLRO_D01010%1").arg(i, 2, 10, QLatin1Char('0')));
        q.setField(QStringLiteral("GD_Flag"), QStringLiteral("0"));
        q.post();
    }
}

int AppFixture::savedRows(const QString& table) {
    const QString file = path(QStringLiteral("data/TempDB.dat"));
    // A missing file counts like a missing table, while 0 means that the table exists but has no
    // rows.
    if (!QFile::exists(file)) return -1;
    auto c = SqlConnection::openFile(file, QByteArray(), SqlConnection::Mode::ReadOnly);
    // Asks the schema first, since preparing a count on a table that does not exist would be an
    // error in SQLite.
    SqlStatement exists = c->prepare(
        QStringLiteral("select count(*) from sqlite_master where type='table' and name=?1"));
    exists.bind(1, table);
    exists.step();
    if (exists.column(0).toInt() == 0) return -1;
    // SQLite cannot bind a table name as a parameter, so it is put into the text in double quotes.
    // A count returns exactly one row, so a single step is enough.
    SqlStatement count = c->prepare(QStringLiteral("select count(*) from \"%1\"").arg(table));
    count.step();
    return count.column(0).toInt();
}

}  // namespace velaro::test
