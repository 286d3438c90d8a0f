#pragma once

#include <memory>

#include "engine/scene/node.h"
#include "engine/scene/particle_budget.h"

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

    // What all particle systems in the scene may hold and draw together.
    // Shared: a system keeps its particles counted until they are gone.
    const std::shared_ptr<ParticleBudget>& getParticleBudget() const { return particleBudget_; }

private:
    std::shared_ptr<ParticleBudget> particleBudget_ = std::make_shared<ParticleBudget>();
};

}  // namespace engine
