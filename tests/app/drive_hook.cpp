// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loaded into the real program by the session-end test: preloaded (LD_PRELOAD) on Linux, on
// Windows as a Qt generic plugin (QT_QPA_GENERIC_PLUGINS=velarodrive). Nothing in the program
// knows of it: when the main window shows, it presses the home page's 单词复习 as a learner does,
// says when the drill is open, notes every message box the program shows, and on request delivers
// the application's quit request the way the session manager does when it ends the session.
// It acts only when VELARO_DRIVE_DIR names the folder it talks through.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace {

QString driveDir;

void note(const QString& file, const QString& line) {
    QFile f(driveDir + QLatin1Char('/') + file);
    if (f.open(QIODevice::Append | QIODevice::Text)) f.write((line + QLatin1Char('\n')).toUtf8());
}

QWidget* widgetNamed(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}

void noteMessageBoxes() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible() || box->property("velaroNoted").toBool()) continue;
        box->setProperty("velaroNoted", true);
        note(QStringLiteral("dialogs"), box->text());
    }
}

void drive() {
    driveDir = qEnvironmentVariable("VELARO_DRIVE_DIR");
    if (driveDir.isEmpty()) return;
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(50);
    auto step = std::make_shared<int>(0);
    auto since = std::make_shared<QElapsedTimer>();
    QObject::connect(timer, &QTimer::timeout, [step, since] {
        noteMessageBoxes();
        switch (*step) {
            case 0: {
                QWidget* main = widgetNamed(QStringLiteral("MainForm"));
                auto* review = qobject_cast<QAbstractButton*>(
                    widgetNamed(QStringLiteral("Main_SpeedButton_01")));
                if (main && main->isVisible() && review) {
                    review->click();
                    *step = 1;
                }
                break;
            }
            case 1:
                if (QWidget* page = widgetNamed(QStringLiteral("WordFrame02"));
                    page && page->isVisible()) {
                    since->start();
                    *step = 2;
                }
                break;
            case 2:
                // The page loads its lesson on a timer of its own; let it settle.
                if (since->elapsed() > 700) {
                    note(QStringLiteral("state"), QStringLiteral("ready"));
                    *step = 3;
                }
                break;
            case 3:
                if (QFile::remove(driveDir + QStringLiteral("/end-session"))) {
                    *step = 4;
                    QEvent quit(QEvent::Quit);
                    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
                }
                break;
            default:
                break;
        }
    });
    // Started from the event loop: the application is not whole yet while this runs.
    QMetaObject::invokeMethod(timer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(drive)

// Loading the plugin is all it takes (the function above runs when its library loads); the
// object it makes stands for nothing.
class DrivePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "drive_hook.json")
public:
    QObject* create(const QString&, const QString&) override { return new QObject(this); }
};

#include "drive_hook.moc"
