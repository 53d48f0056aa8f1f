// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReviewStore.h"

namespace velaro {

ReviewStore::ReviewStore(const QString& logPath, const ReviewScheduler& scheduler)
    : log_(logPath), cards_(scheduler) {}

const ReviewCards& ReviewStore::cards() {
    if (!built_) rebuild(cards_.scheduler());
    return cards_;
}

void ReviewStore::rebuild(const ReviewScheduler& scheduler) {
    cards_.setScheduler(scheduler);
    records_ = log_.readAll();
    records_.insert(records_.end(), held_.begin(), held_.end());
    cards_.replay(records_);
    built_ = true;
}

bool ReviewStore::record(const ReviewRecord& r) {
    cards();  // the earlier history first, so the new grade lands on the right card state
    held_.push_back(r);
    size_t written = 0;
    while (written < held_.size() && log_.append(held_[written])) ++written;
    held_.erase(held_.begin(), held_.begin() + qsizetype(written));
    cards_.apply(r);
    records_.push_back(r);
    return held_.empty();
}

}  // namespace velaro
