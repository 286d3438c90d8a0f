/*
 * Wraps a Chipmunk body with its shapes and keeps it in step with a scene node, in both
 * directions. followNode() writes the node's scene position and angle to the body when it is
 * attached, enters or moves; after a world step, moveNode() writes a dynamic body's result back.
 * Belonging to a world (world_) and being in its space (inSpace_) are separate states, so a
 * disabled body stays on the world's list while the space knows nothing of it.
 */
#include "engine/physics/physics_body.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180;
// A dynamic body needs a positive mass; a material without density gets this.
constexpr float kDefaultMass = 1;

// The space keeps counter-clockwise radians; nodes turn clockwise in degrees.
double toAngle(float clockwiseDegrees) { return -clockwiseDegrees * kRadiansPerDegree; }
float toRotation(double angle) { return static_cast<float>(-angle / kRadiansPerDegree); }

// The space's own velocity step, then the body's damping over the same step.
void dampedVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
    cpBodyUpdateVelocity(body, gravity, damping, dt);
    const auto* self = static_cast<const PhysicsBody*>(cpBodyGetUserData(body));
    // Exponential factors multiply up the same however time is cut: rate 2 over half a second
    // leaves e^-1, about 37% of the speed, in one step or in ten.
    const cpFloat factor = std::exp(-static_cast<cpFloat>(self->getLinearDamping()) * dt);
    cpBodySetVelocity(body, cpvmult(cpBodyGetVelocity(body), factor));
}

float sceneRotation(const Node* node) {
    float rotation = 0;
    // Rotations add up along the parent chain: a node at 30 under a parent at 45 stands at 75
    // degrees in the scene.
    for (; node; node = node->getParent()) rotation += node->getRotation();
    return rotation;
}

}  // namespace

PhysicsBody::PhysicsBody(const PhysicsMaterial& material, float area, float momentPerMass)
    : material_(material), momentPerMass_(momentPerMass) {
    float mass = material.density * area;
    // An edge box passes area 0 and so gets the default too, which counts only if it is made
    // dynamic later.
    mass_ = mass > 0 ? mass : kDefaultMass;
    // The shapes carry no mass of their own, so the space never recomputes
    // the body's mass from them behind setMass's back.
    body_ = cpBodyNew(mass_, mass_ * momentPerMass_);
    // Lets dampedVelocity(), which is handed only the Chipmunk body, find this object.
    cpBodySetUserData(body_, this);
}

PhysicsBody* PhysicsBody::create(const PhysicsMaterial& material, float area, float momentPerMass) {
    auto* body = new PhysicsBody(material, area, momentPerMass);
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material) {
    // Written as a negation so that NaN is refused as well.
    if (!(radius > 0)) {
        log("PhysicsBody::createCircle: radius %g is not positive, no body made", radius);
        return nullptr;
    }
    // A solid disc has a moment of r * r / 2 per unit of mass: radius 10 gives 50.
    PhysicsBody* body = create(material, static_cast<float>(kPi) * radius * radius, radius * radius / 2);
    body->addShape(cpCircleShapeNew(body->body_, radius, cpvzero));
    return body;
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material) {
    if (!(size.width > 0 && size.height > 0)) {
        log("PhysicsBody::createBox: size %g x %g is empty, no body made", size.width, size.height);
        return nullptr;
    }
    // The same for a solid box: 6 x 12 gives (36 + 144) / 12 = 15.
    float momentPerMass = (size.width * size.width + size.height * size.height) / 12;
    PhysicsBody* body = create(material, size.width * size.height, momentPerMass);
    body->addShape(cpBoxShapeNew(body->body_, size.width, size.height, 0));
    return body;
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float border) {
    if (!(size.width > 0 && size.height > 0)) {
        log("PhysicsBody::createEdgeBox: size %g x %g is empty, no body made", size.width, size.height);
        return nullptr;
    }
    PhysicsBody* body = create(material, 0, (size.width * size.width + size.height * size.height) / 12);
    body->setDynamic(false);
    double w = size.width / 2, h = size.height / 2;
    cpVect corners[4] = {cpv(-w, -h), cpv(w, -h), cpv(w, h), cpv(-w, h)};
    for (int i = 0; i < 4; ++i) {
        // Chipmunk takes a segment's radius, hence half the border. Wall i runs from corner i to
        // the next one round; the last wraps from 3 to 0.
        cpShape* wall = cpSegmentShapeNew(body->body_, corners[i], corners[(i + 1) % 4], std::max(border, 0.0f) / 2);
        // Neighbours keep a body sliding along one wall from catching on the next.
        cpSegmentShapeSetNeighbors(wall, corners[(i + 3) % 4], corners[(i + 2) % 4]);
        body->addShape(wall);
    }
    return body;
}

PhysicsBody::~PhysicsBody() {
    // Shapes and body must be out of the space before they are freed, and the world's list holds
    // plain pointers to this object.
    leaveWorld();
    for (cpShape* shape : shapes_) cpShapeFree(shape);
    cpBodyFree(body_);
}

void PhysicsBody::addShape(cpShape* shape) {
    cpShapeSetElasticity(shape, material_.restitution);
    cpShapeSetFriction(shape, material_.friction);
    shapes_.push_back(shape);
}

void PhysicsBody::applyMassAndMoment() {
    // Mass and moment mean something only to a dynamic body. Values set while static wait in the
    // fields until setDynamic(true) comes through here.
    if (!dynamic_) return;
    cpBodySetMass(body_, mass_);
    cpBodySetMoment(body_, rotationEnabled_ ? mass_ * momentPerMass_ : INFINITY);
    // An infinite moment keeps anything from turning the body, but would let a spin it already has
    // go on.
    if (!rotationEnabled_) cpBodySetAngularVelocity(body_, 0);
}

void PhysicsBody::setDynamic(bool dynamic) {
    if (dynamic == dynamic_) return;
    // The type changes outside the space, which then sorts the body anew.
    bool wasInSpace = inSpace_;
    removeFromSpace();
    dynamic_ = dynamic;
    // Chipmunk resets mass and moment with the type, and a body turned static loses its velocity.
    // So applyMassAndMoment() has to follow, before the body is back in the space.
    cpBodySetType(body_, dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
    applyMassAndMoment();
    if (wasInSpace) addToSpace();
}

void PhysicsBody::setMass(float mass) {
    if (!(mass > 0) || std::isinf(mass)) {
        log("PhysicsBody::setMass: mass %g is not a positive number, mass kept", mass);
        return;
    }
    mass_ = mass;
    // The moment scales along: a circle of radius 10 set to mass 2 gets 2 * 50 = 100.
    applyMassAndMoment();
}

void PhysicsBody::setRotationEnable(bool enable) {
    rotationEnabled_ = enable;
    applyMassAndMoment();
}

void PhysicsBody::setEnabled(bool enabled) {
    // The flag goes first because addToSpace() tests it. Without a world only the flag changes,
    // and onNodeEnter() acts on it later.
    enabled_ = enabled;
    if (enabled) {
        addToSpace();
    } else {
        removeFromSpace();
    }
}

void PhysicsBody::setLinearDamping(float rate) {
    // NaN and infinity count as 0 too, which puts Chipmunk's own velocity step back.
    linearDamping_ = rate > 0 && std::isfinite(rate) ? rate : 0;
    cpBodySetVelocityUpdateFunc(body_, linearDamping_ > 0 ? dampedVelocity : cpBodyUpdateVelocity);
}

void PhysicsBody::setVelocity(const Vec2& velocity) {
    // For a static body the velocity is dropped, not kept for when it turns dynamic.
    if (dynamic_) cpBodySetVelocity(body_, cpv(velocity.x, velocity.y));
}

Vec2 PhysicsBody::getVelocity() const {
    cpVect v = cpBodyGetVelocity(body_);
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

Vec2 PhysicsBody::getPosition() const {
    cpVect p = cpBodyGetPosition(body_);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

float PhysicsBody::getRotation() const { return toRotation(cpBodyGetAngle(body_)); }

void PhysicsBody::attachNode(Node* node) {
    node_ = node;
    followNode();
    if (node->isRunning()) onNodeEnter();
}

void PhysicsBody::detachNode() {
    leaveWorld();
    node_ = nullptr;
}

void PhysicsBody::onNodeEnter() {
    Scene* scene = node_ ? node_->getScene() : nullptr;
    PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
    // A change of world, or a scene without one, takes the body out of its old space first.
    // Entering the same world again is harmless, as addBody() and addToSpace() both ignore a
    // repeat.
    if (world != world_) leaveWorld();
    if (!world) return;
    // Ancestors may have been placed since the node last moved.
    followNode();
    world_ = world;
    world->addBody(this);
    addToSpace();
}

void PhysicsBody::onNodeExit() { leaveWorld(); }

void PhysicsBody::onNodeMoved() {
    // Without the flag, the setPosition() in moveNode() would lead back here and set the body's
    // angle from the rotation the node had before the step.
    if (!movingNode_ && node_) followNode();
}

void PhysicsBody::followNode() {
    Point position = node_->getPosition();
    float rotation = node_->getRotation();
    if (const Node* parent = node_->getParent()) {
        position = parent->convertToWorldSpace(position);
        rotation += sceneRotation(parent);
    }
    cpBodySetPosition(body_, cpv(position.x, position.y));
    // Clockwise degrees become negative radians: 90 gives about -1.57.
    cpBodySetAngle(body_, toAngle(rotation));
    // Dynamic shapes are re-indexed every step; static ones only when asked.
    if (inSpace_ && !dynamic_) cpSpaceReindexShapesForBody(world_->getSpace(), body_);
}

// Hands over the accumulated force without clearing it, so it can be loaded again for the next
// sub-step.
void PhysicsBody::loadForce() {
    if (isSimulated()) cpBodySetForce(body_, cpv(force_.x, force_.y));
}

void PhysicsBody::moveNode() {
    if (!isSimulated() || !node_) return;
    RefPtr<PhysicsBody> keep(this);
    RefPtr<Node> keepNode(node_);
    Point position = getPosition();
    float rotation = getRotation();
    if (const Node* parent = node_->getParent()) {
        position = parent->convertToNodeSpace(position);
        // The reverse of followNode(): a body at 75 degrees under ancestors adding up to 45 gives
        // its node 30.
        rotation -= sceneRotation(parent);
    }
    movingNode_ = true;
    node_->setPosition(position);
    if (rotationEnabled_) node_->setRotation(rotation);
    movingNode_ = false;
}

void PhysicsBody::addToSpace() {
    if (inSpace_ || !world_ || !enabled_) return;
    cpSpace* space = world_->getSpace();
    cpSpaceAddBody(space, body_);
    for (cpShape* shape : shapes_) cpSpaceAddShape(space, shape);
    inSpace_ = true;
}

void PhysicsBody::removeFromSpace() {
    if (!inSpace_) return;
    cpSpace* space = world_->getSpace();
    for (cpShape* shape : shapes_) cpSpaceRemoveShape(space, shape);
    cpSpaceRemoveBody(space, body_);
    inSpace_ = false;
}

void PhysicsBody::leaveWorld() {
    // The space is reached through world_, so this must come before world_ is cleared. When the
    // world's destructor calls in, its list is already empty and removeBody() finds nothing.
    removeFromSpace();
    if (world_) world_->removeBody(this);
    world_ = nullptr;
}

}  // namespace engine
