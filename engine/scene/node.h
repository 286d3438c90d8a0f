#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/ref_vector.h"

namespace engine {

class Action;
class DrawContext;
class PhysicsBody;
class Scene;

// What the renderer hands a node when it draws it: the node's full transform
// to screen (design) space and its cascaded opacity and colour.
struct DrawState {
    AffineTransform transform;
    float opacity = 1;  // 0..1
    Color3B color;
};

// The scene graph's element. Children are ordered by z, then by arrival.
// Positions are in the parent's space, measured from the parent's origin (the
// bottom-left of its content box, whatever its anchor). Rotation is in degrees,
// clockwise.
//
// Life cycle: a node entering the running scene gets onEnter() then resume(),
// parent before children; leaving, children before parent, each gets pause()
// then onExit(). The base resume()/pause() start and stop the node's own
// actions, schedules and scene-graph listeners (not its children's). Actions
// and schedules set up before the node enters wait until it does.
class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Tree.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return parent_; }
    const RefVector<Node>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    // The scene this node is in, if any.
    Scene* getScene() const;

    // Identity.
    static constexpr int kInvalidTag = -1;
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }

    // Geometry.
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchor_; }
    Point getAnchorPointInPoints() const {
        const Size& size = getContentSize();
        return {anchor_.x * size.width, anchor_.y * size.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const {
        if (sizePending_) const_cast<Node*>(this)->settleContentSize();
        return size_;
    }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (the uniform scale when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // Works on a tree that is not (yet) in a running scene too.
    Point convertToWorldSpace(const Point& nodePoint) const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    // The content box in the parent's space.
    Rectangle getBoundingBox() const;

    // Look. Opacity and colour multiply down the tree where cascading is on;
    // each node's own values read back exactly what was set.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(unsigned char opacity) { opacity_ = opacity; }
    unsigned char getOpacity() const { return opacity_; }
    unsigned char getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    // Hooks.
    bool isRunning() const { return running_; }
    // True while the base pause() holds the node's actions, schedules and listeners.
    bool isPausedByEngine() const { return paused_; }
    // As the node enters the running scene (call the base first when overriding).
    virtual void onEnter() {}
    // Once the node's scene is on screen: after the cross-fade into it, or right
    // after entering when there is none.
    virtual void onEntered() {}
    virtual void onExit() {}
    virtual void pause();
    virtual void resume();
    // Stops the actions and schedules of this node and its whole subtree.
    virtual void cleanup();
    virtual void update(float dt) { (void)dt; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Scheduling. Scheduling the update twice keeps one.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    // Every `interval` seconds (0: every frame), `repeat` runs in all, the first
    // after `delay` when delay > 0. Re-scheduling a key changes its interval.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // Physics: the body follows this node's position and rotation, joins the
    // world while the node is in a physics scene, and there moves the node.
    // The node's scale never reaches it. A body serves one node at a time.
    void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return physicsBody_.get(); }

    // Drawing: the renderer calls draw() for every visible node in draw order.
    virtual void draw(DrawContext& context, const DrawState& state) {
        (void)context;
        (void)state;
    }
    // Nodes that clip their children to their content box (list views).
    virtual bool clipsChildren() const { return false; }

    // Engine-internal: called by the parent / the director as the tree enters,
    // is on screen, and exits the running scene.
    void enterTree();
    void enteredTree();
    void exitTree();
    bool hasEnteredTree() const { return entered_; }

protected:
    void insertChild(Node* child, int localZOrder);
    // For a node whose size comes from work worth putting off (a text to
    // render): the size is out of date, and updateContentSize() brings it up
    // to date the next time anyone asks for it. Setting a size cancels that.
    void setContentSizePending() { sizePending_ = true; }
    virtual void updateContentSize() {}

private:
    Node* parent_ = nullptr;
    RefVector<Node> children_;
    int tag_ = kInvalidTag;
    std::string name_;
    int z_ = 0;
    unsigned long arrival_ = 0;
    Point position_;
    Point anchor_;
    Size size_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    unsigned char opacity_ = 255;
    Color3B color_;
    RefPtr<PhysicsBody> physicsBody_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;
    bool running_ = false;
    bool entered_ = false;
    bool paused_ = true;
    bool sizePending_ = false;

    void settleContentSize() {
        sizePending_ = false;
        updateContentSize();
    }
};

}  // namespace engine
