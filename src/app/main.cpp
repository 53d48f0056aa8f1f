// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program: the application object, the audio engine (before any window), the shared context,
// the pages, and the start-up sequence of windows.
#include "AllPages.h"
#include "AppContext.h"
#include "Clock.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "DueCommand.h"
#include "Fonts.h"
#include "PageRegistry.h"
#include "PaintedIcons.h"
#include "ParameterFitRunner.h"
#include "SdlAudioEngine.h"
#include "SingleInstance.h"
#include "Startup.h"
#include "StartupTrace.h"
#include "TAboutForm.h"
#include "TMainForm.h"
#include "TerminationWatch.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QTextStream>

#include <exception>
#include <functional>
#include <memory>

namespace velaro {
namespace {

// Failures that no window handles end here: a message box with the error text, and the
// program goes on.
class VelaroApplication final : public QApplication {
public:
    using QApplication::QApplication;
    Dialogs* dialogs = nullptr;
    // Ends the program for the system without asking; false when there is nothing to end.
    std::function<bool()> endSession;

    // A quit request of the application itself comes from the system: a termination signal
    // (below) or the session manager ending the session. Nobody may be there to answer the
    // close question then; the learner's own close goes through the main window instead.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Quit && endSession && endSession()) {
            exit(0);
            return true;
        }
        return QApplication::event(event);
    }

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const DatabaseError& e) {
            report(e.message());
        } catch (const std::exception& e) {
            report(QString::fromLocal8Bit(e.what()));
        }
        return false;
    }

private:
    void report(const QString& text) {
        if (dialogs) dialogs->errorReport(activeWindow(), text);
    }
};

// Another start of the program asked for this one: the window the learner works in comes to the
// front (the mini strip when it stands in for the main window, the splash while it shows).
void bringToFront(const Startup& startup) {
    QWidget* window = startup.frontWindow();
    if (!window) return;
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

// Returns false when another copy already runs on the same files; it has been asked to come to
// the front (or the learner has been told that it does not answer), and this start ends.
bool becomeTheRunningCopy(SingleInstance& instance, int* exitCode) {
    if (instance.claim()) return true;
    if (instance.activateRunning(3000)) {
        *exitCode = 0;
    } else {
        QMessageBox::information(
            nullptr, QStringLiteral("提示"),
            QStringLiteral(
                "Velaro「修订版」已经在运行，但没有响应。请先关闭正在运行的 Velaro，再重新启动。"));
        *exitCode = 1;
    }
    return false;
}

}  // namespace
}  // namespace velaro

int main(int argc, char** argv) {
    using namespace velaro;
    // The command line (velaro --due, velaro --help) answers and ends: no window, no audio, no
    // one-instance lock, so that it works beside a running program.
    {
        QStringList args;
        for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
        if (isCommandLineRequest(args)) {
            QCoreApplication app(argc, argv);
            QCoreApplication::setOrganizationName(QStringLiteral("Ortavo"));
            QCoreApplication::setApplicationName(QStringLiteral("Velaro"));
            QTextStream out(stdout);
            QTextStream err(stderr);
            return runCommandLine(args, ProgramFolder::forRunningProgram(), out, err);
        }
    }
    // Before anything else, so that its clock covers the whole start.
    const std::unique_ptr<StartupTrace> trace = StartupTrace::fromEnvironment();
    VelaroApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ortavo"));
    QCoreApplication::setApplicationName(QStringLiteral("Velaro"));
    // Desktop shells match the windows to the menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.ortavo.Velaro"));
    // The main window ends the program, not the last window that happens to close (the splash
    // closes before the main window exists).
    app.setQuitOnLastWindowClosed(false);
    registerFontSubstitutions();
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(16);
    app.setFont(font);
    app.setWindowIcon(paintedIcon(Glyph::Application));

    // Before the audio engine and any window: a second start only wakes the first.
    ProgramFolder folder = ProgramFolder::forRunningProgram();
    SingleInstance instance(folder.writableDir());
    if (int code = 0; !becomeTheRunningCopy(instance, &code)) return code;

    SystemClock clock;
    WidgetDialogs dialogs;
    app.dialogs = &dialogs;
    // The audio engine exists before the first window.
    SdlAudioPlayer player;
    SdlAudioRecorder recorder(player);

    AppContext ctx(std::move(folder), player, recorder, clock, dialogs);
    ctx.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    ctx.replayReviewsInBackground = true;
    ctx.skin().attach(&app);

    PageRegistry pages;
    SecondaryWindows windows = shellWindows();
    registerAllPages(pages, windows);

    Startup startup(ctx, pages, windows);
    QObject::connect(&startup, &Startup::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // Logging out or a SIGTERM must not lose a drill: the session manager's save request saves
    // the open page's work; its end of the session and a termination signal both arrive as the
    // application's quit request, which closes the main window as a confirmed close does.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [&startup] {
        if (TMainForm* main = startup.mainForm()) main->saveUnfinishedWorkNow();
    });
    // Before the main window exists (the splash) there is nothing to save: the start ends.
    app.endSession = [&startup] {
        TMainForm* main = startup.mainForm();
        return !main || main->endSession();
    };
    TerminationWatch termination;
    QObject::connect(&termination, &TerminationWatch::terminationRequested, &app,
                     [] { QCoreApplication::quit(); });
    QObject::connect(&instance, &SingleInstance::activationRequested, &app,
                     [&startup] { bringToFront(startup); });
    // Once the learner sees the main window, his memory model is fitted again when his log
    // has grown enough (on a worker thread).
    QObject::connect(&startup, &Startup::mainWindowShown, &app,
                     [&ctx] { ctx.parameterFit().startIfDue(ctx.wallClock()); });
    startup.begin();
    if (trace) trace->watch(startup);
    const int code = app.exec();
    app.endSession = nullptr;
    app.dialogs = nullptr;
    return code;
}
