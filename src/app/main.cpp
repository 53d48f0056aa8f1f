// The program: the application object, the audio engine (before any window), the shared context,
// the pages, and the start-up sequence of windows.
#include "AppContext.h"
#include "Clock.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "PageRegistry.h"
#include "PaintedIcons.h"
#include "SdlAudioEngine.h"
#include "Startup.h"
#include "StartupTrace.h"

#include <QApplication>
#include <QDesktopServices>

#include <exception>
#include <memory>

#ifdef VELARO_HAVE_TEXT_PAGES
#include "TextPages.h"
#endif
#ifdef VELARO_HAVE_WORDS_PAGES
#include "WordsPages.h"
#endif
#ifdef VELARO_HAVE_REVIEW_PAGES
#include "ReviewPages.h"
#endif
#ifdef VELARO_HAVE_VOICE_PAGES
#include "VoicePages.h"
#endif
#ifdef VELARO_HAVE_EXPORT_PAGES
#include "ExportPages.h"
#endif

namespace velaro {
namespace {

// Failures that no window handles end here: a message box with the error text, and the
// program goes on.
class VelaroApplication final : public QApplication {
public:
    using QApplication::QApplication;
    Dialogs* dialogs = nullptr;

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

void registerPages(PageRegistry& pages, SecondaryWindows& windows) {
    Q_UNUSED(pages);
    Q_UNUSED(windows);
#ifdef VELARO_HAVE_TEXT_PAGES
    registerTextPages(pages, windows);
#endif
#ifdef VELARO_HAVE_WORDS_PAGES
    registerWordsPages(pages, windows);
#endif
#ifdef VELARO_HAVE_REVIEW_PAGES
    registerReviewPages(pages, windows);
#endif
#ifdef VELARO_HAVE_VOICE_PAGES
    registerVoicePages(pages, windows);
#endif
#ifdef VELARO_HAVE_EXPORT_PAGES
    registerExportPages(pages, windows);
#endif
}

}  // namespace
}  // namespace velaro

int main(int argc, char** argv) {
    using namespace velaro;
    // Before anything else, so that its clock covers the whole start.
    const std::unique_ptr<StartupTrace> trace = StartupTrace::fromEnvironment();
    VelaroApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ortavo"));
    QCoreApplication::setApplicationName(QStringLiteral("Velaro"));
    // The main window ends the program, not the last window that happens to close (the splash
    // closes before the main window exists).
    app.setQuitOnLastWindowClosed(false);
    registerFontSubstitutions();
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(16);
    app.setFont(font);
    app.setWindowIcon(paintedIcon(Glyph::Application));

    SystemClock clock;
    WidgetDialogs dialogs;
    app.dialogs = &dialogs;
    // The audio engine exists before the first window.
    SdlAudioPlayer player;
    SdlAudioRecorder recorder(player);

    AppContext ctx(ProgramFolder::forRunningProgram(), player, recorder, clock, dialogs);
    ctx.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    ctx.skin.attach(&app);

    PageRegistry pages;
    SecondaryWindows windows = SecondaryWindows::defaults();
    registerPages(pages, windows);

    Startup startup(ctx, pages, windows);
    QObject::connect(&startup, &Startup::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    startup.begin();
    if (trace) trace->watch(startup);
    const int code = app.exec();
    app.dialogs = nullptr;
    return code;
}
