#pragma once

#include <memory>

#include "engine/scene/scene.h"

namespace engine {

class PhysicsWorld;

// A scene with a physics world, stepped once per frame by the director.
class PhysicsScene : public Scene {
public:
    static PhysicsScene* create();
    PhysicsScene();
    ~PhysicsScene() override;
    bool init() override;

    PhysicsWorld* getPhysicsWorld() const override { return world_.get(); }
    void stepPhysics(float dt) override;

private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
