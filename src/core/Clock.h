// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Time seam: every timer of the program runs on a Clock and every tick count is read from it.
// Production uses SystemClock (QTimer/QElapsedTimer); tests use ManualClock and advance it.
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
    friend class SystemClock;
    friend class ManualClock;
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

// Deterministic clock for tests: time moves only when advance() is called; timers fire in due
// order, each at its exact due time.
class ManualClock final : public Clock {
public:
    explicit ManualClock(qint64 start = 0) : now_(start) {}
    qint64 tickCount() const override { return now_; }
    void setTickCount(qint64 now) { now_ = now; }

    // Moves time forward by ms, firing every timer that falls due on the way (repeating timers
    // fire repeatedly). Returns the number of timer events delivered.
    int advance(qint64 ms);
    // Fires the next due timer, moving time to its due moment; false when no timer is armed.
    bool fireNext();
    // Whether the timer is armed, and when it is due.
    bool isArmed(const Timer* timer) const;
    qint64 dueTime(const Timer* timer) const;
    int armedCount() const;

protected:
    void arm(Timer* timer, int intervalMs) override;
    void disarm(Timer* timer) override;

private:
    struct Entry {
        QPointer<Timer> timer;
        qint64 due;
        quint64 order;
    };
    Entry* nextDue(qint64 limit);
    qint64 now_;
    quint64 sequence_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace velaro
