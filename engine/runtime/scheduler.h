#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Runs per-frame updates and timed callbacks for targets (nodes, or any object
// that lives long enough). A paused target's timers and update stand still.
// Everything may be changed from inside a callback: each pass runs over a
// snapshot and skips entries removed meanwhile. Timers and updates are also
// kept by target, so that scheduling, pausing and dropping one target costs
// the same however many others there are.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;

    // One update per target; scheduling it again does nothing. Lower priority
    // values run first.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback update);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // `paused` is the target's state from now on (a node passes its own).
    // Calls `callback` every `interval` seconds (0: every frame), `repeat` times
    // in all (kRepeatForever for no end), the first time after `delay` seconds
    // when delay > 0, else after one interval. Scheduling a key the target
    // already has only changes its interval.
    void schedule(Callback callback, const void* target, const std::string& key, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    // One frame: timers first, then the updates by priority.
    void update(float dt);
    void clear();

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        float interval;
        unsigned remaining;
        float delay;
        float elapsed = 0;
        bool delayed;
        bool alive = true;
    };
    struct Update {
        const void* target;
        int priority;
        unsigned long sequence;
        Callback callback;
        bool alive = true;
    };

    // What one target has scheduled. Timers that ran out or were removed are
    // dropped from `timers` when the target is next looked at.
    struct Target {
        std::vector<std::shared_ptr<Timer>> timers;
        std::shared_ptr<Update> update;
        bool paused = false;
    };

    bool paused(const void* target) const;
    static void runTimer(Timer& timer, float dt);
    std::shared_ptr<Timer> findTimer(const void* target, const std::string& key);
    void dropTimer(Timer& timer);
    // Forgets removed entries once they are the larger part of the lists.
    void compact(bool force);

    // Every timer in the order scheduled, every update by priority; removed
    // entries stay (not alive) until the next compaction.
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Update>> updates_;
    std::unordered_map<const void*, Target> targets_;
    size_t deadTimers_ = 0;
    size_t deadUpdates_ = 0;
    unsigned long sequence_ = 0;
};

}  // namespace engine
