// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up trace for measuring: when VELARO_STARTUP_TRACE names a file, the program writes to
// it the milliseconds from the process's exec to main, to the splash window's first paint, to
// the splash closing, to the main window's creation and to the main window's first paint, one
// "name milliseconds cpu-milliseconds" line each: the time since exec, and the CPU time the GUI
// thread had used by then (on a busy machine the two differ by the time spent waiting for a CPU).
// Without the variable nothing is watched or written.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace velaro {

class Startup;

class StartupTrace : public QObject {
    Q_OBJECT
public:
    // Null when VELARO_STARTUP_TRACE is unset or empty. Call first thing in main.
    static std::unique_ptr<StartupTrace> fromEnvironment();
    explicit StartupTrace(const QString& file);

    // Watches the splash (after Startup::begin) and the main window that follows it.
    void watch(Startup& startup);

    // The process's age at this moment, in milliseconds (clock ticks of the kernel, 10 ms).
    static double processAgeMs();
    // The CPU time of the calling thread, in milliseconds.
    static double threadCpuMs();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mark(const QString& name);
    // Marks a name once the paint under way (and its flush to the screen) is done.
    void markAfterPaint(const QString& name);
    void write();

    QString file_;
    QElapsedTimer sinceMain_;
    double execToMainMs_ = 0;
    QStringList lines_;
    QPointer<QWidget> splash_;
    QPointer<QWidget> main_;
    bool splashPainted_ = false;
    bool splashClosed_ = false;
    bool mainPainted_ = false;
};

}  // namespace velaro
