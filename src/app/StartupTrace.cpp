// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartupTrace.h"

#include "Startup.h"
#include "TAboutForm.h"
#include "TMainForm.h"

#include <QEvent>
#include <QFile>
#include <QSaveFile>
#include <QWidget>

#include <unistd.h>
#include <ctime>

namespace velaro {

std::unique_ptr<StartupTrace> StartupTrace::fromEnvironment() {
    const QString file = qEnvironmentVariable("VELARO_STARTUP_TRACE");
    if (file.isEmpty()) return nullptr;
    return std::make_unique<StartupTrace>(file);
}

StartupTrace::StartupTrace(const QString& file) : file_(file) {
    sinceMain_.start();
    execToMainMs_ = processAgeMs();
    lines_ << QStringLiteral("exec_to_main %1 %2")
                  .arg(execToMainMs_, 0, 'f', 1)
                  .arg(threadCpuMs(), 0, 'f', 1);
}

double StartupTrace::threadCpuMs() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double StartupTrace::processAgeMs() {
    // Field 22 of /proc/self/stat is the start in clock ticks after boot; the fields before it
    // follow the command name, which may hold spaces, so count from its closing parenthesis.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0) return 0;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // After the name: state is field 3, so field 22 is at index 19.
    if (fields.size() < 20) return 0;
    bool ok = false;
    const double startTicks = fields[19].toDouble(&ok);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!ok || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    return qMax(0.0, nowMs - startTicks * 1000.0 / double(ticksPerSecond));
}

void StartupTrace::watch(Startup& startup) {
    splash_ = startup.aboutForm();
    if (splash_) splash_->installEventFilter(this);
    connect(&startup, &Startup::mainWindowShown, this, [this, &startup] {
        mark(QStringLiteral("main_created"));
        main_ = startup.mainForm();
        if (main_) main_->installEventFilter(this);
    });
}

bool StartupTrace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == splash_ && splash_) {
        if (event->type() == QEvent::Paint && !splashPainted_) {
            splashPainted_ = true;
            markAfterPaint(QStringLiteral("splash_painted"));
        } else if (event->type() == QEvent::Hide && splashPainted_ && !splashClosed_) {
            // Hiding comes before the main window is made; the splash stays for the About box.
            splashClosed_ = true;
            mark(QStringLiteral("splash_closed"));
        }
    } else if (watched == main_ && main_ && event->type() == QEvent::Paint && !mainPainted_) {
        mainPainted_ = true;
        markAfterPaint(QStringLiteral("main_painted"));
    }
    return QObject::eventFilter(watched, event);
}

void StartupTrace::mark(const QString& name) {
    const double ms = execToMainMs_ + double(sinceMain_.nsecsElapsed()) / 1e6;
    lines_ << QStringLiteral("%1 %2 %3").arg(name).arg(ms, 0, 'f', 1).arg(threadCpuMs(), 0, 'f', 1);
    write();
}

void StartupTrace::markAfterPaint(const QString& name) {
    // The paint event of the window comes first; its children and the flush follow within the
    // same event, so the next turn of the loop sees the window on screen.
    QMetaObject::invokeMethod(
        this, [this, name] { mark(name); }, Qt::QueuedConnection);
}

void StartupTrace::write() {
    // Written whole at every mark, so a reader never sees half a file.
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    out.write(lines_.join(QLatin1Char('\n')).toUtf8() + '\n');
    out.commit();
}

}  // namespace velaro
