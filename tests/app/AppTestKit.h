// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The test program with tiny content databases of its own, plus a configurable stand-in study
// page.
#pragma once

#include "AutoPlay.h"
#include "Settings.h"
#include "StudyFrame.h"
#include "TAboutForm.h"
#include "TMainForm.h"
#include "TestProgram.h"

namespace velaro::test {

// Sound bytes stored under the codes of the test content.
QByteArray wordSound();  // VLRO_D0101001 and VLRO_D2501001
QByteArray textSound();  // VLRO_K0101001

// Where the stand-in pages keep their lesson.
inline const config::TextSetting kProbeLesson{{"Probe", "Lesson"}, &config::defaultLesson};

// What the stand-in pages did, in order, across all pages of a test.
struct Journal {
    QStringList events;
};

// A study page whose differences are data: its lesson table, progress, teardown, fixed size,
// automatic cycle.
class ProbePage : public StudyFrame, public AutoSpeakCycle, public FullScreenSource {
    Q_OBJECT
public:
    struct Setup {
        // "D_Lesson" or "K_Lesson": the page has a lesson picker on that list (stored under
        // section Probe); empty: no lesson.
        QString lessonTable;
        QString lesson;
        QString progressTable;
        std::optional<UnfinishedWork> work;
        TeardownSteps steps;
        QSize fixedSize;
        bool fullScreen = false;
        qint32 speakTimes = 3;
        Module cycleModule = Module::Sentences;  // the mode its automatic cycle runs under
    };

    ProbePage(AppContext& ctx, QWidget* parent, QString name, Setup setup, Journal* journal);
    ~ProbePage() override;

    void InitializationFrame() override;
    QSize fixedSize() const override { return setup_.fixedSize; }
    // The picker's lessonChosen.
    void lessonPicked(const QString& lesson);
    QString progressTable() const override { return setup_.progressTable; }
    std::optional<UnfinishedWork> unfinishedWork() const override;
    void releaseWork() override;
    TeardownSteps teardownSteps() const override { return setup_.steps; }
    void skinChanged(const Skin&) override;
    FullScreenSource* fullScreenSource() override { return setup_.fullScreen ? this : nullptr; }

    QString fullScreenLesson() const override { return Lesson; }
    QString fullScreenText() const override { return QStringLiteral("texto"); }
    QString fullScreenMeaning() const override { return QStringLiteral("文本"); }
    int fullScreenPosition() const override { return 1; }
    int fullScreenCount() const override { return 1; }
    void fullScreenPlayCurrent() override;
    void fullScreenStartAutoPlay() override;
    void fullScreenStop() override;
    void fullScreenPrevious() override {}
    void fullScreenNext() override {}
    void fullScreenFirst() override {}

    Module autoSpeakModule() const override { return setup_.cycleModule; }
    void decrementSpeakTimes() override { --SpeakTimes; }
    Timer& autoSpeakTimer() override { return Timer_AutoSpeak; }

    qint32 SpeakTimes;
    Timer Timer_AutoSpeak;
    int initCount = 0;

private:
    QString name_;
    Setup setup_;
    Journal* journal_;
};

class AppFixture : public TestProgram {
public:
    // withContent: write the content databases into data/.
    explicit AppFixture(bool withContent = true);
    // The windows and pages go while the journal they write to still exists.
    ~AppFixture() { stop(); }

    // A page class backed by ProbePage with the given setup (objectName: class less "T").
    void registerPage(const QString& pageClass, ProbePage::Setup setup = {});

    // TAboutForm (FormCreate) then TMainForm (FormCreate), as at start-up, without the
    // secondary windows (tests put their own in place) and with the one-time hints kept.
    void createWindows();
    // createWindows() and shows the main window (FormShow).
    void start();
    ProbePage* page() const;
    template <class T>
    T* find(const QString& name) const {
        return main().findChild<T*>(name);
    }
    // Opens a navigation group and returns its bar page.
    QWidget* openGroup(int group);
    // Clicks a bar button of the open group.
    void clickBarButton(const QString& name);
    // The button of the open group's bar page.
    QToolButton* barButton(const QString& name) const;
    // Fills MEMORY's WordTemp with n words.
    void fillWordTemp(int n);
    // Row count of a table of data/TempDB.dat; -1 when the table is missing.
    int savedRows(const QString& table);

    Journal journal;
};

}  // namespace velaro::test
