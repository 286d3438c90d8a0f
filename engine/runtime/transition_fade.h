#pragma once

#include "engine/scene/scene.h"

namespace engine {

// A cross-fade into another scene: given to Director::replaceScene. The
// incoming scene enters when the fade starts and gets its entered hook when
// the fade ends; the outgoing one keeps running until then, and then exits
// and is released. No input reaches either scene meanwhile.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    bool init(float duration, Scene* scene);

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // 0 when the fade starts, 1 when it is over.
    float getProgress() const;

    // Director-internal.
    void begin(Scene* outgoing);
    // Advances the fade; true once it is over.
    bool advance(float dt);
    void finish();
    void stepPhysics(float dt) override;

private:
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0;
    float elapsed_ = 0;
};

}  // namespace engine
