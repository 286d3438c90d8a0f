/*
 * Turns frame deltas into progress: an interval reports elapsed time over duration, an instant
 * makes a single update at 1.
 */
#include "engine/action/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    stopped_ = false;
}

void Action::stop() {
    target_ = nullptr;
    stopped_ = true;
}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

// With a duration of 1 and steps of 0.5, t goes 0, 0.5, 1, so the action is done on its third
// step.
void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    float t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    update(t);
    // A zero-length interval is done after its one update.
    if (duration_ <= 0) elapsed_ = 1;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Set first, so isDone() already holds for code that update() calls.
    done_ = true;
    update(1);
}

}  // namespace engine
