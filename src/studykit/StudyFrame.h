// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The base of every study page shown in the main window's work area. The main window creates a
// page when the learner opens it, places it, calls InitializationFrame once, has the page's lesson
// picker fill the lesson menu, and destroys it (MyFreeAndNil) when another page replaces it, on the
// home button and at shutdown. What differs between pages is said here through virtual functions,
// so the shell never needs to know a page's class, and a page reaches the shell only through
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
class LessonPicker;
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

    // --- lesson
    // The picker of a page that works on one lesson (label, menu, pick); null for the others.
    // The main window fills its lesson menu from it after InitializationFrame.
    LessonPicker* lessonPicker() const { return lessonPicker_; }
    // The page's current lesson, written only by its picker; and the label that shows it.
    QString Lesson;
    QPointer<QLabel> SelLessonLabel;

    // --- progress store
    // The table of UnFinishedDB that holds this page's saved word queue ("UnFinishedWord1" or
    // "UnFinishedWord2"); empty for pages that save nothing. Pages restore it with
    // ctx.progress().restoreQueue(progressTable()).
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

    AppContext& ctx;
    // Set by a page with a lesson when it builds its settings strip.
    LessonPicker* lessonPicker_ = nullptr;
};

}  // namespace velaro
