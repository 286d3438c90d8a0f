/*
 * Drives timers and per-frame updates from one call per frame, update(). Each entry is shared
 * between a flat list, walked in run order, and its target's record, found by hash. Unscheduling
 * clears the shared alive flag, which also stops the entry in a pass already under way, and counts
 * it as dead; compact() or the sweep in update() takes it out of the flat list later. Pausing is a
 * flag on the target's record, looked up just before an entry runs.
 */
#include "engine/runtime/scheduler.h"

#include <algorithm>

namespace engine {

bool Scheduler::paused(const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool isPaused, Callback update) {
    Target& entry = targets_[target];
    if (entry.update) return;
    entry.paused = isPaused;
    entry.update = std::make_shared<Update>(Update{target, priority, sequence_++, std::move(update)});
    // upper_bound lands after entries of equal priority, so these run in the order they were
    // scheduled: into priorities 0, 0, 5 a new 0 goes third.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry.update, [](const auto& a, const auto& b) {
        return a->priority < b->priority;
    });
    updates_.insert(at, entry.update);
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end() || !it->second.update) return;
    // The flat list and a running pass hold this same object, so the flag must be cleared before
    // the record lets go of it.
    it->second.update->alive = false;
    it->second.update.reset();
    ++deadUpdates_;
    compact(false);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.update;
}

std::shared_ptr<Scheduler::Timer> Scheduler::findTimer(const void* target, const std::string& key) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    auto& timers = it->second.timers;
    // A timer that ran out or was dropped still sits here under its key; unless it is pruned
    // first, it would be taken for a live one and the key could not be scheduled afresh.
    timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return !t->alive; }), timers.end());
    for (auto& timer : timers) {
        if (timer->key == key) return timer;
    }
    return nullptr;
}

void Scheduler::dropTimer(Timer& timer) {
    // A timer that ran out is already not alive and was not counted; the guard keeps it, or a
    // second drop, from inflating the count compact() relies on.
    if (!timer.alive) return;
    timer.alive = false;
    ++deadTimers_;
}

void Scheduler::schedule(Callback callback, const void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool isPaused) {
    if (auto timer = findTimer(target, key)) {
        timer->interval = interval;
        return;
    }
    Target& entry = targets_[target];
    // Holds for the whole target: its other timers and its update pause or resume with it.
    entry.paused = isPaused;
    if (repeat == 0) return;
    auto timer = std::make_shared<Timer>(
        Timer{target, key, std::move(callback), std::max(0.0f, interval), repeat, delay, 0, delay > 0});
    entry.timers.push_back(timer);
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (auto timer = findTimer(target, key)) {
        dropTimer(*timer);
        compact(false);
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && std::any_of(it->second.timers.begin(), it->second.timers.end(),
                                               [&](const auto& t) { return t->alive && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& timer : it->second.timers) dropTimer(*timer);
    if (it->second.update) {
        it->second.update->alive = false;
        ++deadUpdates_;
    }
    // The pause flag goes with the record, so paused() is false for this target until a new record
    // says otherwise.
    targets_.erase(it);
    compact(false);
}

void Scheduler::pauseTarget(const void* target) { targets_[target].paused = true; }

void Scheduler::resumeTarget(const void* target) { targets_[target].paused = false; }


void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.delayed) {
        if (timer.elapsed < timer.delay) return;
        // Time past the delay counts towards the next interval: a delay of 0.5 and a first frame
        // of 0.75 leave 0.25.
        timer.elapsed -= timer.delay;
        timer.delayed = false;
        timer.callback(timer.delay);
        if (!timer.alive) return;
        // The delayed run uses up one repeat, so a repeat of 1 ends here without waiting for an
        // interval. The flag is cleared without counting, because update() sweeps the list right
        // after the pass.
        if (timer.remaining != kRepeatForever && --timer.remaining == 0) {
            timer.alive = false;
            return;
        }
    }
    if (timer.interval <= 0) {
        timer.callback(timer.elapsed);
        timer.elapsed = 0;
        if (timer.alive && timer.remaining != kRepeatForever && --timer.remaining == 0) timer.alive = false;
        return;
    }
    // A long frame may owe several runs; each stops at once if the callback
    // unscheduled its own timer.
    while (timer.alive && timer.elapsed >= timer.interval) {
        // The remainder carries over to later frames: interval 0.25 with 0.625 elapsed gives two
        // runs and leaves 0.125.
        timer.elapsed -= timer.interval;
        timer.callback(timer.interval);
        if (timer.alive && timer.remaining != kRepeatForever && --timer.remaining == 0) timer.alive = false;
    }
}

void Scheduler::compact(bool force) {
    // Amortised: a removal costs O(1) however long the lists are.
    constexpr size_t kSlack = 64;
    // Sweeps only with at least 65 dead entries that make up more than half the list: 65 of 129
    // are swept, 65 of 130 wait.
    if (force || (deadTimers_ > kSlack && deadTimers_ * 2 > timers_.size())) {
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->alive; }),
                      timers_.end());
        deadTimers_ = 0;
    }
    if (force || (deadUpdates_ > kSlack && deadUpdates_ * 2 > updates_.size())) {
        updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const auto& u) { return !u->alive; }),
                       updates_.end());
        deadUpdates_ = 0;
    }
}

void Scheduler::update(float dt) {
    // The copied pointers keep a timer and its callback in existence while it runs, even if it
    // unschedules itself and compact() erases it from timers_. A timer added by a callback waits
    // for the next frame.
    std::vector<std::shared_ptr<Timer>> timers = timers_;
    for (auto& timer : timers) {
        if (!timer->alive || paused(timer->target)) continue;
        runTimer(*timer, dt);
    }
    // The pass walks every timer anyway; timers that ran out go here too.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->alive; }),
                  timers_.end());
    deadTimers_ = 0;

    // Copied only after the timers have run, so an update scheduled by a timer callback can
    // already run this frame.
    std::vector<std::shared_ptr<Update>> updates = updates_;
    for (auto& update : updates) {
        if (!update->alive || paused(update->target)) continue;
        update->callback(dt);
    }
}

void Scheduler::clear() {
    // Flags come first: when a callback calls clear(), the running pass still holds its copy and
    // skips entries by this flag alone.
    for (auto& t : timers_) t->alive = false;
    for (auto& u : updates_) u->alive = false;
    timers_.clear();
    updates_.clear();
    targets_.clear();
    deadTimers_ = 0;
    deadUpdates_ = 0;
}

}  // namespace engine
