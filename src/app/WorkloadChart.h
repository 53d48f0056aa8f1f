// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings window's workload curve: expected minutes of review a day and words remembered
// after a year for each desired retention from 0.70 to 0.97, simulated from the learner's cards
// under his parameters, with the retention being chosen marked. The simulation runs on a worker
// thread of its own (cancelled when the chart goes); painting and the rest on the GUI thread.
#pragma once

#include "WorkloadSimulation.h"

#include <QWidget>
#include <memory>
#include <thread>

namespace velaro {

class ReviewStore;

class WorkloadChart : public QWidget {
    Q_OBJECT
public:
    explicit WorkloadChart(QWidget* parent = nullptr);
    ~WorkloadChart() override;

    // Starts the simulation of the store's cards (those seen at least once) at `now`.
    void compute(ReviewStore& store, qint64 now);
    // Marks the retention being chosen; the curve is redrawn.
    void setRetention(double retention);
    bool isComputing() const { return worker_.joinable(); }
    // Waits for a running simulation and takes its result in (tests).
    void finish();

    const std::vector<WorkloadPoint>& points() const { return points_; }
    // The point of the marked retention; null before the curve is known.
    const WorkloadPoint* markedPoint() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Takes the result of run `run`; the end of a run replaced by a later one is ignored, so it
    // never waits on the GUI thread for the newer run.
    void takeResult(int run);
    void describe();

    double retention_ = 0.9;
    int words_ = 0;
    std::vector<WorkloadPoint> points_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::unique_ptr<std::vector<WorkloadPoint>> result_;
    int run_ = 0;  // the run started last
};

}  // namespace velaro
