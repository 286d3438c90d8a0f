/*
 * Gives a scene its physics world in init(); until that succeeds, stepping does nothing.
 */
#include "engine/physics/physics_scene.h"

#include "engine/physics/physics_world.h"

namespace engine {

PhysicsScene* PhysicsScene::create() { return createAutoreleased<PhysicsScene>(); }

PhysicsScene::PhysicsScene() = default;

// Defined here because unique_ptr needs the complete PhysicsWorld to delete it.
PhysicsScene::~PhysicsScene() = default;

bool PhysicsScene::init() {
    if (!Scene::init()) return false;
    world_ = std::make_unique<PhysicsWorld>();
    return true;
}

void PhysicsScene::stepPhysics(float dt) {
    if (world_) world_->step(dt);
}

}  // namespace engine
