// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Time seam: every timer of the program runs on a Clock and every tick count is read from it.
// Production uses SystemClock (QTimer/QElapsedTimer); tests use a manual clock of their own
// (tests/kit) and advance it.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace velaro {

class Timer;

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary origin; monotonic.
    virtual qint64 tickCount() const = 0;

protected:
    friend class Timer;
    virtual void arm(Timer* timer, int intervalMs) = 0;
    virtual void disarm(Timer* timer) = 0;
    // Delivers a timer's timeout when the clock says it is due.
    static void deliver(Timer* timer);
};

// A repeating timer in the style of the classic component timer: once enabled it fires every
// interval until it is stopped; handlers that want one shot stop it first.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(Clock& clock, QObject* parent = nullptr);
    ~Timer() override;

    void setInterval(int ms);
    int interval() const { return interval_; }
    void start();
    void start(int ms);
    void stop();
    bool isActive() const { return active_; }
    // Enabled is the same as active; kept for readability at call sites.
    void setEnabled(bool on) { on ? start() : stop(); }
    Clock& clock() const { return clock_; }

signals:
    void timeout();

private:
    friend class Clock;
    friend class SystemClock;
    void fire();

    Clock& clock_;
    int interval_ = 1000;
    bool active_ = false;
    QTimer* realTimer_ = nullptr;  // owned; used by SystemClock only
};

class SystemClock final : public Clock {
public:
    SystemClock();
    qint64 tickCount() const override;

protected:
    void arm(Timer* timer, int intervalMs) override;
    void disarm(Timer* timer) override;

private:
    QElapsedTimer elapsed_;
};

}  // namespace velaro
