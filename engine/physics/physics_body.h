#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/physics/physics_material.h"

struct cpBody;
struct cpShape;

namespace engine {

class Node;
class PhysicsWorld;

// A rigid body attached to one node (Node::setPhysicsBody). Its shapes are
// centred on the node's anchor point and keep the size they were made with,
// whatever the node's scale. The body lives in the scene's space: it joins
// the scene's world when its node enters a physics scene and leaves it when
// the node exits. Setting the node's position or rotation moves the body
// (moving an ancestor does not); after every world step a dynamic body moves
// its node.
//
// A new body is dynamic, enabled, with rotation enabled.
class PhysicsBody : public Ref {
public:
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PhysicsMaterial());
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial());
    // Four walls around a rectangle of `size`, each `border` thick, centred on
    // the rectangle's outline. Static from the start.
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                      float border = 1);
    ~PhysicsBody() override;

    Node* getNode() const { return node_; }
    // The world the body is in, while its node is in a physics scene.
    PhysicsWorld* getWorld() const { return world_; }

    // Static bodies have infinite mass and no velocity: they stop others and
    // move only with their node.
    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    // Mass must be positive; the moment of inertia follows it.
    void setMass(float mass);
    float getMass() const { return mass_; }
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return rotationEnabled_; }

    // A disabled body neither moves nor collides; it keeps its velocity and
    // forces for when it is enabled again.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    // Slows the body in proportion to its velocity, at `rate` per second of
    // simulated time: v(t) = v e^(-rate t). Applied exactly on every sub-step
    // the world takes, so the decay is the same at any frame length and world
    // speed. 0 (the default): none. Negative rates count as 0.
    void setLinearDamping(float rate);
    float getLinearDamping() const { return linearDamping_; }
    // Forces add up and act on every step the world takes, sub-steps
    // included, until resetForces().
    void applyForce(const Vec2& force) { force_ += force; }
    void resetForces() { force_ = Vec2(); }

    // In the scene's space; rotation in degrees, clockwise, as nodes turn.
    Vec2 getPosition() const;
    float getRotation() const;

private:
    friend class Node;
    friend class PhysicsWorld;

    // A node reports its attachment, its entering and leaving the running
    // scene, and every change of its own position or rotation.
    void attachNode(Node* node);
    void detachNode();
    void onNodeEnter();
    void onNodeExit();
    void onNodeMoved();

    // The world's side. Only an enabled dynamic body in a world is simulated.
    bool isSimulated() const { return inSpace_ && dynamic_; }
    void loadForce();
    void moveNode();
    void leaveWorld();

    PhysicsBody(const PhysicsMaterial& material, float area, float momentPerMass);
    static PhysicsBody* create(const PhysicsMaterial& material, float area, float momentPerMass);
    void addShape(cpShape* shape);
    void applyMassAndMoment();
    void addToSpace();
    void removeFromSpace();
    // Places the body where its node is, in the scene's space.
    void followNode();

    cpBody* body_ = nullptr;
    std::vector<cpShape*> shapes_;
    PhysicsMaterial material_;
    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    Vec2 force_;
    float linearDamping_ = 0;
    float mass_ = 1;
    float momentPerMass_ = 0;
    bool dynamic_ = true;
    bool rotationEnabled_ = true;
    bool enabled_ = true;
    bool inSpace_ = false;
    // Set while the body writes its node, so the node's report is ignored.
    bool movingNode_ = false;
};

}  // namespace engine
