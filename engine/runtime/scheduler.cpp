#include "engine/runtime/scheduler.h"

#include <algorithm>

namespace engine {

bool Scheduler::paused(const void* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool isPaused, Callback update) {
    if (isUpdateScheduled(target)) return;
    paused_[target] = isPaused;
    auto entry = std::make_shared<Update>(Update{target, priority, sequence_++, std::move(update)});
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry, [](const auto& a, const auto& b) {
        return a->priority < b->priority;
    });
    updates_.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto it = updates_.begin(); it != updates_.end(); ++it) {
        if ((*it)->target == target) {
            (*it)->alive = false;
            updates_.erase(it);
            return;
        }
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return std::any_of(updates_.begin(), updates_.end(), [&](const auto& u) { return u->target == target; });
}

void Scheduler::schedule(Callback callback, const void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool isPaused) {
    for (auto& timer : timers_) {
        if (timer->target == target && timer->key == key) {
            timer->interval = interval;
            return;
        }
    }
    paused_[target] = isPaused;
    if (repeat == 0) return;
    timers_.push_back(std::make_shared<Timer>(
        Timer{target, key, std::move(callback), std::max(0.0f, interval), repeat, delay, 0, delay > 0}));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if ((*it)->target == target && (*it)->key == key) {
            (*it)->alive = false;
            timers_.erase(it);
            return;
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return t->target == target && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : timers_) {
        if (t->target == target) t->alive = false;
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->alive; }),
                  timers_.end());
    unscheduleUpdate(target);
    paused_.erase(target);
}

void Scheduler::pauseTarget(const void* target) { paused_[target] = true; }

void Scheduler::resumeTarget(const void* target) { paused_[target] = false; }

bool Scheduler::isTargetPaused(const void* target) const { return paused(target); }

void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.delayed) {
        if (timer.elapsed < timer.delay) return;
        timer.elapsed -= timer.delay;
        timer.delayed = false;
        timer.callback(timer.delay);
        if (!timer.alive) return;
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
        timer.elapsed -= timer.interval;
        timer.callback(timer.interval);
        if (timer.alive && timer.remaining != kRepeatForever && --timer.remaining == 0) timer.alive = false;
    }
}

void Scheduler::update(float dt) {
    std::vector<std::shared_ptr<Timer>> timers = timers_;
    for (auto& timer : timers) {
        if (!timer->alive || paused(timer->target)) continue;
        runTimer(*timer, dt);
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->alive; }),
                  timers_.end());

    std::vector<std::shared_ptr<Update>> updates = updates_;
    for (auto& update : updates) {
        if (!update->alive || paused(update->target)) continue;
        update->callback(dt);
    }
}

void Scheduler::clear() {
    for (auto& t : timers_) t->alive = false;
    for (auto& u : updates_) u->alive = false;
    timers_.clear();
    updates_.clear();
    paused_.clear();
}

}  // namespace engine
