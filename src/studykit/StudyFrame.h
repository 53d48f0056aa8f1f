// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The base of every study page shown in the main window's work area. The main window creates a
// page when the learner opens it, places it, calls InitializationFrame once, builds the lesson
// menu for it, and destroys it (MyFreeAndNil) when another page replaces it, on the home button
// and at shutdown. What differs between pages is said here through virtual functions, so the
// shell never needs to know a page's class, and a page reaches the shell only through
// AppContext::host (StudyHost). docs/pages.md tells how a page is written.
#pragma once

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "ProgressStore.h"
#include "StudyHost.h"

namespace velaro {

class AppContext;
class Query;
class Skin;
class Timer;

class StudyFrame : public QFrame {
    Q_OBJECT
public:
    StudyFrame(AppContext& ctx, QWidget* parent);
    ~StudyFrame() override;

    // Called once by the main window right after the page is placed.
    virtual void InitializationFrame() = 0;

    // The size the page was designed at.
    virtual QSize designSize() const { return QSize(808, 626); }
    // A page with a fixed size keeps it, centred, when the work area is larger than it by more
    // than the 5 px margins on each side; otherwise (and by default) every page fills the work
    // area less 5 px margins.
    virtual QSize fixedSize() const { return QSize(); }

    // --- lesson selector
    // "D_Lesson" or "K_Lesson" for pages that work on one lesson; empty for the others (no
    // lesson menu). Asked each time the menu is built.
    virtual QString lessonTable() const { return QString(); }
    // The page's current lesson and unit (the lesson menu checks the item equal to Lesson).
    QString Lesson;
    QString UnitNameStr;
    // Shows the lesson name; the lesson menu writes the picked lesson into it.
    QPointer<QLabel> SelLessonLabel;
    // The page's own part of a pick from the lesson menu, after Lesson, UnitNameStr and
    // SelLessonLabel were set: store the lesson setting, refill, reload.
    virtual void lessonPicked(const QString& lesson) { Q_UNUSED(lesson); }
    // A pick the menu offers ahead of the lessons (the review page's today's review): its
    // caption, empty for none; the menu checks it while Lesson equals leadingLessonName().
    virtual QString leadingLessonEntry() const { return QString(); }
    virtual QString leadingLessonName() const { return QString(); }

    // --- progress store
    // The table of UnFinishedDB that holds this page's saved word queue ("UnFinishedWord1" or
    // "UnFinishedWord2"); empty for pages that save nothing. Pages restore it with
    // host().progress().restoreQueue(progressTable()).
    virtual QString progressTable() const { return QString(); }

    // --- teardown (MyFreeAndNil)
    // What to save for the mode whose tab is active: the main window writes UnfinishedWZ,
    // FinishProgress and the position key of the section, and copies MEMORY's WordTemp over
    // progressTable() in UnFinishedDB. It reads this first, before anything is closed.
    using UnfinishedWork = velaro::UnfinishedWork;
    // Nothing to save by default (and for a mode that saves nothing).
    virtual std::optional<UnfinishedWork> unfinishedWork() const { return std::nullopt; }
    // Closes the page's queries and frees its lists; runs after the progress store.
    virtual void releaseWork() {}
    // What the main window does after releaseWork(), in this order: player 2 (AutoPlaying set
    // false, player 2 stopped and closed), player 1 (stopped and closed), the recorder's held
    // recording discarded, the Temp folder swept.
    struct TeardownSteps {
        bool player2 = false;
        bool player1 = false;
        bool discardRecording = false;
        bool sweepTemp = false;
    };
    virtual TeardownSteps teardownSteps() const { return {}; }

    // --- skin
    // The skin's tint changed (spectrum views and panels that take skin colours redraw).
    virtual void skinChanged(const Skin& skin) { Q_UNUSED(skin); }

    // --- full screen (the sentence page and the word memorising page)
    // The page's current item for the full-screen window and its menu; null for pages that the
    // window does not show.
    virtual FullScreenSource* fullScreenSource() { return nullptr; }

    // The page's class name without namespace ("TTextFrame01").
    QString pageClass() const;

protected:
    // The shell: sound, prompt sounds, lesson menu, full screen, progress store.
    StudyHost& host() const;

    // Runs load() with `loading` set while it runs. A database error is shown to the learner,
    // `temp`'s controls are enabled again, and the page stays as it is; false then.
    bool loadReportingErrors(bool& loading, Query& temp, const std::function<void()>& load);

    // The full-screen window while it shows; null otherwise.
    FullScreenDisplay* fullScreenShowing() const;
    // The lesson label's click: any hint goes, the lesson menu opens at the mouse.
    void popupLessonMenuAtCursor();
    // The hint balloon that points at the lesson label, unless the full-screen window covers
    // the page or the label is gone.
    void showLessonHint(QLabel* lessonLabel);

    AppContext& ctx;
};

}  // namespace velaro
