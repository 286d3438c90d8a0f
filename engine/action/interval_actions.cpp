/*
 * Actions that change a node over time, and actions that run other actions. Scale, rotation and
 * opacity read the node's state in startWithTarget and compute each value from that start and t,
 * not from the previous step. Sequence, Spawn and Repeat turn t back into seconds, work out each
 * child's own progress and stop a child when it is done. Finishing a child may run a call-back
 * that stops the container itself, so they look at stopped_ after such an update and leave before
 * touching the child again.
 */
#include "engine/action/interval_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Point& delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Point& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    Point current = target_->getPosition();
    // Whatever moved the node since the last step is added to the start. With delta 100, t = 0.5
    // puts x at 50; if other code then sets 60, start_ becomes 10 and t = 0.6 gives 70.
    start_ += current - previous_;
    Point next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float duration, const Point& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Point& position) {
    end_ = position;
    // A placeholder delta: the real one depends on where the node stands at the start.
    return MoveBy::init(duration, Point{});
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out at each start, so a repeated run heads for end_ from wherever the node is. A move
    // made by other code during the run shifts the finishing point too, because update is
    // MoveBy's.
    delta_ = end_ - target->getPosition();
}

ScaleTo* ScaleTo::create(float duration, float scale) { return createAutoreleased<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // endX_ is a factor here, not a final scale: from 2 with a factor of 1.5 the change is 3 - 2 =
    // 1.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

RotateTo* RotateTo::create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The short way round.
    float diff = std::fmod(end_ - start_, 360.0f);
    // fmod leaves a value between -360 and 360, and one turn more or less brings it within
    // -180..180. From 350 to 10 it is -340, which becomes 20.
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // end_ holds the angle to add. It is not reduced to the short way, so 720 makes two full
    // turns.
    delta_ = end_;
}

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, unsigned char opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    float v = from_ + (static_cast<float>(to_) - from_) * t;
    // An ease may push t outside 0..1, so the clamp must come before the cast, which would wrap
    // -22 to 234. Halfway from 255 to 0 is 127.5, which rounds to 128.
    target_->setOpacity(static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L)));
}

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration, 255); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration, 0); }

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    return createAutoreleased<Sequence>(std::move(actions));
}

bool Sequence::init(std::vector<FiniteTimeAction*> actions) {
    float total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        // Durations 1 and 2 give starts 0 and 1 and a total of 3. Null entries are left out of
        // both lists, which keeps their indexes matched.
        starts_.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the child in progress needs stopping: earlier ones were stopped as they ended, later
    // ones have not started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Carries on from current_ and may finish several children in one call. With durations 1 and 2, t
// = 0.5 is 1.5 s: the first child gets 1 and the second (1.5 - 1) / 2 = 0.25. current_ does not go
// back within a run, so a falling t does not replay finished children.
void Sequence::update(float t) {
    float time = t * duration_;
    Node* target = target_;
    while (target && current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        float start = starts_[current_];
        float d = a->getDuration();
        if (!currentStarted_) {
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        // A child of zero length passes this test as soon as its start is reached, so it runs and
        // ends in the same call.
        if (time >= start + d) {
            a->update(1);
            // A call-back may have stopped this sequence (its node cleaned up).
            if (stopped_) return;
            a->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        a->update(d > 0 ? (time - start) / d : 1);
        return;
    }
}

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) { return createAutoreleased<Spawn>(std::move(actions)); }

bool Spawn::init(std::vector<FiniteTimeAction*> actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // finished_ is empty until the first start, so a stop before that leaves the children
        // alone. Children already done were stopped by update.
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    float time = t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        float d = actions_[i]->getDuration();
        // A shorter child reaches 1 early: in a spawn of 4 s, a child of 1 s is done at t = 0.25.
        float local = d > 0 ? std::min(1.0f, time / d) : 1.0f;
        actions_[i]->update(local);
        if (stopped_) return;
        if (local >= 1) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action || times == 0) return false;
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    // After the last pass the inner action has been stopped and not started again.
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

// Ends as many passes as the time has covered, then gives the rest to the current one. With three
// passes of 2 s, t = 0.5 is 3 s: one pass ends and the next gets 1 / 2.
void Repeat::update(float t) {
    Node* target = target_;
    float d = inner_->getDuration();
    unsigned passes = d > 0 ? static_cast<unsigned>(std::min<double>(times_, std::floor(t * duration_ / d))) : times_;
    // Rounding in the division could leave the count one short at the end; this makes sure the
    // last pass is closed.
    if (t >= 1) passes = times_;
    while (completed_ < passes) {
        inner_->update(1);
        if (stopped_) return;
        inner_->stop();
        if (++completed_ < times_) inner_->startWithTarget(target);
    }
    if (completed_ < times_ && d > 0) inner_->update(std::fmod(t * duration_, d) / d);
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) return false;
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    // The first step leaves out its dt, so the inner action begins at progress 0.
    if (firstTick_) {
        firstTick_ = false;
    } else {
        elapsed_ += dt;
    }
    Node* target = target_;
    float d = inner_->getDuration();
    if (d <= 0) {
        inner_->update(1);
        if (stopped_) return;
        inner_->startWithTarget(target);
        return;
    }
    while (elapsed_ >= d) {
        inner_->update(1);
        if (stopped_) return;
        inner_->stop();
        inner_->startWithTarget(target);
        // Subtracting keeps the time left over: 2.5 s with d = 1 ends two runs and leaves 0.5 for
        // the next.
        elapsed_ -= d;
    }
    inner_->update(elapsed_ / d);
}

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return createAutoreleased<TargetedAction>(target, action);
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    if (!target || !action) return false;
    forced_ = target;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void TargetedAction::startWithTarget(Node* owner) {
    ActionInterval::startWithTarget(owner);
    // target_ is the owner, while the inner action works on forced_, which this action holds a
    // reference to.
    inner_->startWithTarget(forced_.get());
}

void TargetedAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) { inner_->update(t); }

}  // namespace engine
