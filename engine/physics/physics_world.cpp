#include "engine/physics/physics_world.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_body.h"

namespace engine {

namespace {

// At most a 60th of a second of simulated time per sub-step, so the number of
// sub-steps grows with the world's speed.
constexpr double kMaxSubStep = 1.0 / 60;
// And no body moves more than this per sub-step: a third of the radius of a
// 75-unit circle, far less than such a circle needs to cross a 3-unit wall
// (75 + 1.5), a 20-unit box (75 + 10) or another circle of its size.
constexpr double kMaxTravel = 25;
// A node moved by an action carries its body along in jumps, which the space
// sees as overlaps, not as motion. Undoing half of every overlap each 60th of
// a second (the space's default is a tenth) lets such a body shove the others
// aside instead of sinking deep into them.
constexpr double kOverlapFixedPerFrame = 0.5;
// Bounds the cost of a frame when something is flung absurdly fast.
constexpr int kMaxSubSteps = 64;

}  // namespace

PhysicsWorld::PhysicsWorld() : space_(cpSpaceNew()) {
    cpSpaceSetCollisionBias(space_, std::pow(1 - kOverlapFixedPerFrame, 60));
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies outliving the world (held by someone after the scene went) forget it.
    std::vector<PhysicsBody*> bodies;
    bodies.swap(bodies_);
    for (PhysicsBody* body : bodies) body->leaveWorld();
    cpSpaceFree(space_);
}

void PhysicsWorld::setGravity(const Vec2& gravity) { cpSpaceSetGravity(space_, cpv(gravity.x, gravity.y)); }

Vec2 PhysicsWorld::getGravity() const {
    cpVect g = cpSpaceGetGravity(space_);
    return {static_cast<float>(g.x), static_cast<float>(g.y)};
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

int PhysicsWorld::subStepsFor(double simulated) const {
    double fastest = 0;
    for (const PhysicsBody* body : bodies_) {
        if (body->isSimulated()) fastest = std::max(fastest, static_cast<double>(body->getVelocity().length()));
    }
    double steps = std::max(std::ceil(simulated / kMaxSubStep), std::ceil(fastest * simulated / kMaxTravel));
    return static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(kMaxSubSteps)));
}

void PhysicsWorld::step(float dt) {
    double simulated = static_cast<double>(speed_) * dt;
    if (!(simulated > 0)) return;
    int steps = subStepsFor(simulated);
    double h = simulated / steps;
    for (int i = 0; i < steps; ++i) {
        // The space clears every body's force after each step.
        for (PhysicsBody* body : bodies_) body->loadForce();
        cpSpaceStep(space_, h);
    }
    // By index: a node's setPosition override may add or remove bodies.
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->moveNode();
}

}  // namespace engine
