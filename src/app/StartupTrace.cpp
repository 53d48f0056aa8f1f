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
    const QByteArray text = lines_.join(QLatin1Char('\n')).toUtf8() + '\n';
    QSaveFile out(file_);
    if (out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        out.write(text);
        if (out.commit()) return;
    }
    // Windows renames nothing over a file that a reader holds open: then the file is rewritten in
    // place, in one write of a few hundred bytes.
    QFile direct(file_);
    if (direct.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        direct.write(text);
}

}  // namespace velaro
