// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Clock.h"

#include <algorithm>

namespace velaro {

// Keeps the timer's state in Timer and leaves the timing to its Clock: starting arms the clock,
// which later calls back into fire(). The clock is held by reference and must outlive its active
// timers, since the destructor disarms them.
Timer::Timer(Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {}

Timer::~Timer() {
    if (active_) clock_.disarm(this);
}

void Timer::setInterval(int ms) {
    interval_ = std::max(0, ms);
    // Re-arming begins a full new interval; time already waited is lost.
    if (active_) clock_.arm(this, interval_);
}

void Timer::start() {
    active_ = true;
    clock_.arm(this, interval_);
}

void Timer::start(int ms) {
    interval_ = std::max(0, ms);
    start();
}

void Timer::stop() {
    if (!active_) return;
    active_ = false;
    clock_.disarm(this);
}

void Timer::fire() {
    if (active_) emit timeout();
}

// Friendship is not inherited, so other Clock subclasses reach the private fire() through here.
void Clock::deliver(Timer* timer) {
    timer->fire();
}

SystemClock::SystemClock() {
    elapsed_.start();
}

qint64 SystemClock::tickCount() const {
    return elapsed_.elapsed();
}

void SystemClock::arm(Timer* timer, int intervalMs) {
    if (!timer->realTimer_) {
        timer->realTimer_ = new QTimer(timer);
        timer->realTimer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer->realTimer_, &QTimer::timeout, timer, &Timer::fire);
    }
    timer->realTimer_->start(intervalMs);
}

void SystemClock::disarm(Timer* timer) {
    if (timer->realTimer_) timer->realTimer_->stop();
}

}  // namespace velaro
