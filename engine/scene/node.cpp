/*
 * Holds the scene tree: parent links, sorted children, transforms, inherited colour and opacity,
 * and the passes that bring a subtree to life or shut it down. Adding a child to a running node
 * sends enterTree and then enteredTree down the child's subtree, and removing it sends exitTree.
 * Those passes switch the node's scheduled callbacks, actions and event listeners on and off
 * together through resume and pause. The managers know the node by its address, so the destructor
 * withdraws it from them.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/physics/physics_body.h"
#include "engine/runtime/director.h"
#include "engine/runtime/scheduler.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// One counter serves all nodes, so a later insertion has a higher number and children of equal z
// keep the order they were added in.
unsigned long nextArrival() {
    static unsigned long arrival = 0;
    return ++arrival;
}

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
ActionManager& actions() { return *Director::getInstance()->getActionManager(); }

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

// Children can outlive this node when someone else holds a reference, so their parent pointers are
// cleared. Scheduled callbacks capture the bare node pointer and must be gone before the memory
// is.
Node::~Node() {
    if (physicsBody_) physicsBody_->detachNode();
    for (Node* child : children_) child->parent_ = nullptr;
    actions().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
    EventDispatcher::removeListenersOfNodeEverywhere(this);
}

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: child is null, nothing added");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: child already has a parent, nothing added");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    insertChild(child, localZOrder);
    // The child is linked in before its hooks run, so they can reach the parent. If this node is
    // running but has not had its own enteredTree yet, the child's second pass is left to that
    // walk, which finds it among the children.
    if (running_) {
        child->enterTree();
        if (entered_) child->enteredTree();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the add, so the child's onEnter can already read the tag.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

// Relies on children_ being sorted by z, then arrival. With children at z 0, 0 and 5, a new child
// at z 0 goes to index 2, after its equals and before the 5. Changing z_ of an attached child
// without reinserting it would break the search.
void Node::insertChild(Node* child, int localZOrder) {
    child->z_ = localZOrder;
    child->arrival_ = nextArrival();
    child->parent_ = this;
    const auto& list = children_.data();
    auto at = std::upper_bound(list.begin(), list.end(), child, [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    children_.insert(static_cast<size_t>(at - list.begin()), child);
}

// Looks at direct children only. When several share the tag, the first in z order is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// The child leaves the tree while parent_ is still set, so its onExit can reach the parent, and
// keep holds it alive until the end. Without cleanup its actions and schedules are merely paused
// by exitTree, and resume when it is added to a running node again.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    RefPtr<Node> keep(child);
    if (child->running_) child->exitTree();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.eraseObject(child);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // A copy is walked because removeChild erases from children_.
    RefVector<Node> children = children_;
    for (Node* child : children) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// The child gets a new arrival number, so even with an unchanged z it moves behind its equals. No
// enter or exit hooks run. keep holds the child between the erase and the insert, when the list no
// longer does.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    RefPtr<Node> keep(child);
    children_.eraseObject(child);
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        // Without a parent the value just waits; addChild(child) uses it later.
        z_ = z;
    }
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->parent_) top = top->parent_;
    // Gives null when the topmost node is not a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

void Node::setPosition(const Point& position) {
    position_ = position;
    if (physicsBody_) physicsBody_->onNodeMoved();
}

void Node::setAnchorPoint(const Point& anchor) { anchor_ = anchor; }

void Node::setContentSize(const Size& size) {
    size_ = size;
    sizePending_ = false;
}

void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }

void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    if (physicsBody_) physicsBody_->onNodeMoved();
}

void Node::setPhysicsBody(PhysicsBody* body) {
    // Must come before the ownership test, which would otherwise refuse the node's own body as
    // already taken. Passing null detaches the present body.
    if (body == physicsBody_.get()) return;
    if (body && body->getNode()) {
        log("Node::setPhysicsBody: the body already belongs to another node, nothing changed");
        return;
    }
    if (physicsBody_) physicsBody_->detachNode();
    physicsBody_ = body;
    if (body) body->attachNode(this);
}

AffineTransform Node::getNodeToParentTransform() const {
    // position * rotation (clockwise) * scale * (-anchor)
    float radians = rotation_ * kDegreesToRadians;
    float c = std::cos(radians), s = std::sin(radians);
    Point ap = getAnchorPointInPoints();
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    // Chosen so that the anchor lands exactly on position_. With position (100, 50), anchor point
    // (10, 0), scale 1 and rotation 90, b is -1, so ty is 50 + 10 = 60; the anchor then maps to
    // (100, 50) and the node's origin to (100, 60).
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's transform goes on the left, so it is applied after those below it. The chain
    // is multiplied anew on each call.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Rectangle Node::getBoundingBox() const {
    const Size& size = getContentSize();
    return getNodeToParentTransform().applyToRect({0, 0, size.width, size.height});
}

// Climbs until the first ancestor that does not cascade; that one and those above it have no
// effect. Own opacity 200 under a cascading parent at 128 gives 200 * 128 / 255 = 100.4, shown as
// 100. Rounding waits until the end so that deep trees do not add up errors.
unsigned char Node::getDisplayedOpacity() const {
    float value = opacity_;
    for (const Node* n = this; n->parent_ && n->parent_->cascadeOpacity_; n = n->parent_) {
        value *= n->parent_->opacity_ / 255.0f;
    }
    return static_cast<unsigned char>(std::lround(value));
}

Color3B Node::getDisplayedColor() const {
    float r = color_.r, g = color_.g, b = color_.b;
    for (const Node* n = this; n->parent_ && n->parent_->cascadeColor_; n = n->parent_) {
        r *= n->parent_->color_.r / 255.0f;
        g *= n->parent_->color_.g / 255.0f;
        b *= n->parent_->color_.b / 255.0f;
    }
    return Color3B(static_cast<unsigned char>(std::lround(r)), static_cast<unsigned char>(std::lround(g)),
                   static_cast<unsigned char>(std::lround(b)));
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// running_ is set first so that children added inside onEnter enter at once; the loop then skips
// them. The loop walks a copy, as hooks may change children_, and the parent test passes over
// children a hook has taken away. resume follows onEnter, so work scheduled there while the node
// was still paused starts too.
void Node::enterTree() {
    // Parent before children; a child added by a hook enters through addChild.
    running_ = true;
    if (physicsBody_) physicsBody_->onNodeEnter();
    onEnter();
    resume();
    RefVector<Node> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this && !child->running_) child->enterTree();
    }
}

// A second pass, run once the whole subtree has been through enterTree.
void Node::enteredTree() {
    entered_ = true;
    onEntered();
    RefVector<Node> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this && child->running_ && !child->entered_) child->enteredTree();
    }
}

void Node::exitTree() {
    // Children before parent.
    RefVector<Node> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->exitTree();
    }
    entered_ = false;
    // Pausing before onExit means an action or callback added in that hook starts paused. running_
    // stays true until the end, so the hooks still see a running node.
    pause();
    onExit();
    if (physicsBody_) physicsBody_->onNodeExit();
    running_ = false;
}

// Affects this node alone, not its children. paused_ is also remembered for actions and callbacks
// added later.
void Node::pause() {
    paused_ = true;
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    EventDispatcher::pauseListenersOfNodeEverywhere(this, true);
}

void Node::resume() {
    paused_ = false;
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
    EventDispatcher::pauseListenersOfNodeEverywhere(this, false);
}

// Unlike pause this is final: actions and callbacks are removed throughout the subtree, whether or
// not it is running.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    RefVector<Node> children = children_;
    for (Node* child : children) child->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node outside the running tree waits, and the resume in enterTree starts
    // it.
    actions().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }


void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler().scheduleUpdate(this, priority, !running_ || paused_, [this](float dt) {
        // update may remove the node from its parent and drop the last other reference; this one
        // keeps it alive until the call returns.
        RefPtr<Node> keep(this);
        update(dt);
    });
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

bool Node::isUpdateScheduled() const { return scheduler().isUpdateScheduled(this); }

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    scheduler().schedule(
        [this, callback = std::move(callback)](float dt) {
            RefPtr<Node> keep(this);
            callback(dt);
        },
        this, key, interval, repeat, delay, !running_ || paused_);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), key, 0, 1, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

}  // namespace engine
