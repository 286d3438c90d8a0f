/*
 * Times a fade between two scenes: begin() brings the incoming one in, advance() counts up to the
 * duration, and finish() takes the outgoing one down, while physics steps both.
 */
#include "engine/runtime/transition_fade.h"

#include <algorithm>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return createAutoreleased<TransitionFade>(duration, scene);
}

bool TransitionFade::init(float duration, Scene* scene) {
    // begin() and stepPhysics() use in_ unchecked, so a null scene is refused here.
    if (!scene || !Scene::init()) return false;
    in_ = scene;
    duration_ = std::max(0.0f, duration);
    return true;
}

float TransitionFade::getProgress() const { return duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f; }

void TransitionFade::begin(Scene* outgoing) {
    out_ = outgoing;
    elapsed_ = 0;
    in_->enterTree();
}

bool TransitionFade::advance(float dt) {
    elapsed_ += dt;
    return elapsed_ >= duration_;
}

void TransitionFade::finish() {
    // There may be no outgoing scene, and a repeated call does nothing.
    if (out_) {
        if (out_->isRunning()) out_->exitTree();
        out_->cleanup();
        out_ = nullptr;
    }
}

void TransitionFade::stepPhysics(float dt) {
    if (out_) out_->stepPhysics(dt);
    in_->stepPhysics(dt);
}

}  // namespace engine
