/*
 * Turns linear progress into a curve and hands the result to a wrapped interval action. Progress
 * enters ActionEase::update, goes through the subclass's ease() and comes out as the inner
 * action's own progress; start and stop are passed on too. A wrapper takes its duration from the
 * inner action at init, so both cover the same time.
 */
#include "engine/action/ease_actions.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas joined end to end. All but the first are shifted to the middle of their bounce
// and raised so that they meet 1 at the joins. At t = 1.5/2.75 the second is at its lowest, 0.75;
// at t = 1 the last gives 0.015625 + 0.984375 = 1.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

constexpr float kBackOvershoot = 1.70158f;

}  // namespace

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) return false;
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The final step passes exactly 1 whatever the curve's rounding gives, so the inner action ends on
// its end value. Before that, results below 0 or above 1 go through unchanged.
void ActionEase::update(float t) { inner_->update(t >= 1 ? 1 : ease(t)); }

EaseIn* EaseIn::create(ActionInterval* inner, float rate) { return createAutoreleased<EaseIn>(inner, rate); }

bool EaseIn::init(ActionInterval* inner, float rate) {
    rate_ = rate;
    return ActionEase::init(inner);
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* inner, float rate) { return createAutoreleased<EaseOut>(inner, rate); }

float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }

EaseElasticIn* EaseElasticIn::create(ActionInterval* inner, float period) {
    return createAutoreleased<EaseElasticIn>(inner, period);
}

bool EaseElasticIn::init(ActionInterval* inner, float period) {
    period_ = period;
    return ActionEase::init(inner);
}

float EaseElasticIn::ease(float t) const {
    // The ends bypass the formula, which gives about -0.0005 at 0 for a period of 0.3.
    if (t <= 0 || t >= 1) return t;
    // A shift of a quarter period puts the sine at -1 as t reaches 1, so the curve arrives at 1.
    float s = period_ / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    return createAutoreleased<EaseElasticOut>(inner, period);
}

float EaseElasticOut::ease(float t) const {
    if (t <= 0 || t >= 1) return t;
    float s = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period_) + 1;
}

EaseBounceIn* EaseBounceIn::create(ActionInterval* inner) { return createAutoreleased<EaseBounceIn>(inner); }
float EaseBounceIn::ease(float t) const { return 1 - bounceOut(1 - t); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) { return createAutoreleased<EaseBounceOut>(inner); }
float EaseBounceOut::ease(float t) const { return bounceOut(t); }

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return createAutoreleased<EaseBackIn>(inner); }
// Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
float EaseBackIn::ease(float t) const { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return createAutoreleased<EaseBackOut>(inner); }
float EaseBackOut::ease(float t) const {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

EaseSineIn* EaseSineIn::create(ActionInterval* inner) { return createAutoreleased<EaseSineIn>(inner); }
float EaseSineIn::ease(float t) const { return 1 - std::cos(t * kPi / 2); }

EaseSineOut* EaseSineOut::create(ActionInterval* inner) { return createAutoreleased<EaseSineOut>(inner); }
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2); }

}  // namespace engine
