// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows of the run in their order: the splash first (it opens the settings and prepares
// the audio engine), shown modally for 4000 ms; after it returns OK the main window and the
// secondary windows are created and the main window shown. At the end they are destroyed in
// reverse order, the splash last.
#pragma once

#include "SecondaryWindows.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace velaro {

class AppContext;
class PageRegistry;
class TAboutForm;
class TMainForm;

// The shell's own secondary windows (settings, output folder) and a stand-in for the full-screen
// display; the page libraries add or replace theirs (register<Area>Pages).
SecondaryWindows shellWindows();

class Startup : public QObject {
    Q_OBJECT
public:
    Startup(AppContext& ctx, const PageRegistry& pages, SecondaryWindows windows = shellWindows());
    ~Startup() override;

    // Creates the splash window and shows it modally; returns at once.
    void begin();
    bool mainWindowCreated() const { return mainForm_ != nullptr; }

    // The two halves of the sequence, also used by the tests' program assembly: the splash
    // window (it opens the settings and prepares the audio engine), then the main window and the
    // secondary windows; neither shows anything.
    void createSplash();
    void createMainWindows();
    TAboutForm* aboutForm() const { return aboutForm_.get(); }
    TMainForm* mainForm() const { return mainForm_.get(); }
    // The window the learner works in, for another start of the program to bring to the front:
    // the mini strip when it stands in for the main window, the splash while it shows; null
    // when none shows.
    QWidget* frontWindow() const;

signals:
    void mainWindowShown();
    // The learner confirmed quitting (or the splash did not return OK): end the process.
    void quitRequested();

private:
    void splashFinished(int result);
    // Loads the content password and field key and binds the database aliases (before the main
    // window; a failure is reported and the built-in keys are used).
    void bindContent();

    AppContext& ctx;
    const PageRegistry& pages_;
    SecondaryWindows windows_;
    std::unique_ptr<TAboutForm> aboutForm_;
    std::unique_ptr<TMainForm> mainForm_;
    std::vector<std::unique_ptr<QWidget>> secondary_;
};

}  // namespace velaro
