/*
 * Counts live particles across frames, and births and drawn area within a single frame, for the
 * systems that share one budget. Both grant calls pass the frame number to enter(), which zeroes
 * the per-frame counts when it changes, while the live count falls only through release(). The
 * first refusal logs one line.
 */
#include "engine/scene/particle_budget.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"

namespace engine {

void ParticleBudget::enter(unsigned long frame) {
    if (frame == frame_) return;
    frame_ = frame;
    born_ = 0;
    drawn_ = 0;
}

void ParticleBudget::drop(const std::string& what) {
    if (told_) return;
    told_ = true;
    log("ParticleBudget: the scene's particles ask for more than it draws at frame rate (%s); the excess is dropped",
        what.c_str());
}

size_t ParticleBudget::grantBirths(size_t wanted, unsigned long frame) {
    enter(frame);
    // Each count is clamped before it is subtracted, so the unsigned room bottoms out at zero:
    // 4990 alive and 200 born leave min(10, 800) = 10.
    size_t room = std::min(kMaxLive - std::min(live_, kMaxLive), kMaxBornPerFrame - std::min(born_, kMaxBornPerFrame));
    size_t granted = std::min(wanted, room);
    if (granted < wanted) {
        drop(live_ + granted >= kMaxLive ? "more than " + std::to_string(kMaxLive) + " alive"
                                         : "more than " + std::to_string(kMaxBornPerFrame) + " born in a frame");
    }
    live_ += granted;
    born_ += granted;
    return granted;
}

void ParticleBudget::release(size_t count) { live_ -= std::min(count, live_); }

bool ParticleBudget::grantDraw(double area, double screenArea, unsigned long frame) {
    enter(frame);
    const double cost = std::min(area, screenArea);
    if (drawn_ + cost > kMaxDrawnScreens * screenArea) {
        drop("more than " + std::to_string(static_cast<int>(kMaxDrawnScreens)) + " screens drawn in a frame");
        return false;
    }
    drawn_ += cost;
    return true;
}

}  // namespace engine
