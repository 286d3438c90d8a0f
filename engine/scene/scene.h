#pragma once

#include "engine/scene/node.h"

namespace engine {

class PhysicsWorld;

// The root of a tree the director runs. Its size is the visible size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // Scenes with a physics world override these.
    virtual PhysicsWorld* getPhysicsWorld() const { return nullptr; }
    virtual void stepPhysics(float dt) { (void)dt; }
};

}  // namespace engine
