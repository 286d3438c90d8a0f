#pragma once

#include <vector>

#include "engine/base/geometry.h"

struct cpSpace;

namespace engine {

class PhysicsBody;

// The simulation of one physics scene. Every body collides with every other.
// Each frame the world advances speed x frame time of simulated time, in
// sub-steps short enough that fast bodies neither pass through each other nor
// through thin static shapes.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Zero by default.
    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const;
    // 1 normal, 0 frozen: nothing moves, and velocities set meanwhile take
    // effect once it runs again. Negative values count as 0.
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }

    // Advances speed x dt, then lets every dynamic body move its node.
    void step(float dt);
    // The bodies whose nodes are in the scene, enabled or not.
    const std::vector<PhysicsBody*>& getAllBodies() const { return bodies_; }

private:
    friend class PhysicsBody;

    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    cpSpace* getSpace() const { return space_; }
    int subStepsFor(double simulated) const;

    cpSpace* space_ = nullptr;
    std::vector<PhysicsBody*> bodies_;
    float speed_ = 1;
};

}  // namespace engine
