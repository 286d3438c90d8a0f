/*
 * Declares time curves that wrap an interval action and replay it at a changing pace. ActionEase
 * does the forwarding and a subclass supplies ease(), plus an init when it takes a parameter. The
 * out variants with a parameter derive from their in variants to share that field and its init.
 */
#pragma once

#include "engine/action/action.h"

namespace engine {

// Wraps an interval action and bends its time.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // Maps progress to progress. update() does not call it once t reaches 1, and results outside
    // 0..1 are allowed.
    virtual float ease(float t) const = 0;
    ActionInterval* getInner() const { return inner_.get(); }

private:
    // Used without a null check after init, which refuses a null inner action.
    RefPtr<ActionInterval> inner_;
};

// Ease with a rate: in is t^rate, out is t^(1/rate).
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    bool init(ActionInterval* inner, float rate);

protected:
    float ease(float t) const override;
    float rate_ = 2;
};

class EaseOut : public EaseIn {
public:
    static EaseOut* create(ActionInterval* inner, float rate);

protected:
    float ease(float t) const override;
};

class EaseElasticIn : public ActionEase {
public:
    static EaseElasticIn* create(ActionInterval* inner, float period = 0.3f);
    bool init(ActionInterval* inner, float period);

protected:
    float ease(float t) const override;
    float period_ = 0.3f;
};

class EaseElasticOut : public EaseElasticIn {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);

protected:
    float ease(float t) const override;
};

// For curves without a parameter: ActionEase::init serves them as it is, so only create and ease
// need a body.
#define ENGINE_SIMPLE_EASE(Name)                          \
    class Name : public ActionEase {                      \
    public:                                               \
        static Name* create(ActionInterval* inner);       \
                                                          \
    protected:                                            \
        float ease(float t) const override;               \
    };

ENGINE_SIMPLE_EASE(EaseBounceIn)
ENGINE_SIMPLE_EASE(EaseBounceOut)
ENGINE_SIMPLE_EASE(EaseBackIn)
ENGINE_SIMPLE_EASE(EaseBackOut)
ENGINE_SIMPLE_EASE(EaseSineIn)
ENGINE_SIMPLE_EASE(EaseSineOut)

#undef ENGINE_SIMPLE_EASE

}  // namespace engine
