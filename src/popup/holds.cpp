#include "popup/holds.h"

#include <algorithm>

namespace popup {

namespace {

// The owners with which the player pauses: under them play time stands too.
bool pauses(Holds::Owner owner) {
    switch (owner) {
        case Holds::Owner::Scene:
        case Holds::Owner::PauseDialog:
        case Holds::Owner::Quit:
        case Holds::Owner::Background:
            return true;
        default:
            return false;
    }
}

// The owners that stand over play the player will come back to.
bool interrupts(Holds::Owner owner) {
    switch (owner) {
        case Holds::Owner::ResultDialog:
        case Holds::Owner::Fade:
        case Holds::Owner::StageEnd:
        case Holds::Owner::TimeBonus:
            return false;
        default:
            return true;
    }
}

}  // namespace

void Holds::take(Owner owner, const void* who) {
    const std::pair<Owner, const void*> hold(owner, who);
    if (std::find(taken_.begin(), taken_.end(), hold) != taken_.end()) return;
    taken_.push_back(hold);
    apply();
}

void Holds::release(Owner owner, const void* who) {
    const auto it = std::find(taken_.begin(), taken_.end(), std::make_pair(owner, who));
    if (it == taken_.end()) return;
    taken_.erase(it);
    apply();
}

void Holds::releaseAll(Owner owner) {
    const auto before = taken_.size();
    taken_.erase(std::remove_if(taken_.begin(), taken_.end(), [owner](const auto& hold) { return hold.first == owner; }),
                 taken_.end());
    if (taken_.size() != before) apply();
}

bool Holds::heldBy(Owner owner) const {
    return std::any_of(taken_.begin(), taken_.end(), [owner](const auto& hold) { return hold.first == owner; });
}

bool Holds::paused() const {
    return std::any_of(taken_.begin(), taken_.end(), [](const auto& hold) { return pauses(hold.first); });
}

bool Holds::playInterrupted() const {
    return std::any_of(taken_.begin(), taken_.end(), [](const auto& hold) { return interrupts(hold.first); });
}

void Holds::follow(engine::Node* node, Clock clock) {
    if (!node) return;
    followers_.emplace_back(node, clock);
    if (stops(clock)) node->pause();
}

void Holds::apply() {
    if (applying_) {
        again_ = true;
        return;
    }
    applying_ = true;
    do {
        again_ = false;
        // Gone from everywhere but here: nothing to follow any more.
        followers_.erase(std::remove_if(followers_.begin(), followers_.end(),
                                        [](const auto& f) { return f.first->getReferenceCount() == 1; }),
                         followers_.end());
        const auto round = followers_;
        for (const auto& [node, clock] : round) {
            // Each in the state of the holds as they are now, also when an
            // earlier one's pause changed them.
            if (stops(clock)) {
                node->pause();
            } else if (node->isRunning()) {
                // A node outside the running scene waits for the engine,
                // which resumes it as it enters.
                node->resume();
            }
        }
    } while (again_);
    applying_ = false;
    if (changed_) changed_();
}

HeldTimers* HeldTimers::create(Holds& holds, Holds::Clock clock) {
    return engine::createAutoreleased<HeldTimers>(holds, clock);
}

bool HeldTimers::init(Holds& holds, Holds::Clock clock) {
    if (!Node::init()) return false;
    holds_ = &holds;
    clock_ = clock;
    holds.follow(this, clock);
    return true;
}

void HeldTimers::resume() {
    if (holds_ && holds_->stops(clock_)) return;
    Node::resume();
}

}  // namespace popup
