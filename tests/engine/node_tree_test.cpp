/*
 * Checks the scene tree's rules: child order, lookup, life-cycle calls, scheduling, cascading
 * colours, coordinate conversion and node lifetime. Where call order matters, TracingNode writes
 * each hook into the fixture's trace vector and the test compares the whole sequence. Where time
 * matters, the test runs a scene and steps it with advance or advanceSeconds at 60 frames a
 * second. Tests that take a node out of the tree and use it afterwards hold it with retain and
 * give it back with release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/autorelease_pool.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "support/engine_harness.h"

using namespace engine;

namespace {

// Records the life-cycle calls of a node under a name.
class TracingNode : public Node {
public:
    // The trace is borrowed, not owned, and must outlive the node because the destructor still
    // writes to it. The name is set before the trace, so every recorded line carries it.
    static TracingNode* create(std::string name, std::vector<std::string>* trace) {
        auto* n = createAutoreleased<TracingNode>();
        n->setName(std::move(name));
        n->trace_ = trace;
        return n;
    }
    // Unlike pause and resume below, these hooks do not call Node's versions. The enter and exit
    // test still expects the children's calls, so the walk through the tree must not depend on the
    // base hooks.
    void onEnter() override { record("enter"); }
    void onEntered() override { record("entered"); }
    void onExit() override { record("exit"); }
    void pause() override {
        Node::pause();
        record("pause");
    }
    void resume() override {
        Node::resume();
        record("resume");
    }
    // The name can still be read here because the Node part is destroyed only after this body has
    // run.
    ~TracingNode() override { record("destroyed"); }

private:
    void record(const std::string& what) {
        if (trace_) trace_->push_back(getName() + "." + what);
    }
    std::vector<std::string>* trace_ = nullptr;
};

std::vector<std::string> childNames(Node* parent) {
    std::vector<std::string> names;
    for (Node* c : parent->getChildren()) names.push_back(c->getName());
    return names;
}

// The result is autoreleased: unless a parent or a retain holds it, it goes at the end of the
// frame.
Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

}  // namespace

class NodeTree : public testing_support::EngineTest {
protected:
    // Outlives the nodes: the fixture's tear-down destroys what the test left.
    std::vector<std::string> trace;
};

TEST_F(NodeTree, ChildrenAreOrderedByZThenArrival) {
    struct Case {
        std::vector<std::pair<std::string, int>> added;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, {"a", "b", "c"}},
        {{{"a", 2}, {"b", 1}, {"c", 0}}, {"c", "b", "a"}},
        {{{"wall", 0}, {"line", 0}, {"candies", 0}, {"hud", 20}, {"back", -1}}, {"back", "wall", "line", "candies", "hud"}},
        {{{"x", 5}, {"y", 5}, {"z", -5}, {"w", 5}}, {"z", "x", "y", "w"}},
    };
    // The arrival order breaks ties: in the last case w comes after x and y, which share its z of
    // 5, while z at -5 moves to the front although it was added third.
    for (const Case& c : cases) {
        Node* parent = Node::create();
        for (const auto& [name, z] : c.added) parent->addChild(named(name), z);
        EXPECT_EQ(childNames(parent), c.order);
    }
}

TEST_F(NodeTree, ReorderingMovesAChildBehindItsNewEqualsAndLookupFindsByTagAndName) {
    Node* parent = Node::create();
    Node* a = named("a");
    parent->addChild(a, 0, 10);
    parent->addChild(named("b"), 1, 11);
    parent->addChild(named("c"), 1, 12);
    // a was added first, but changing its z makes it the latest arrival among the children at 1,
    // so it goes behind b and c.
    a->setLocalZOrder(1);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(parent->getChildByTag(12)->getName(), "c");
    EXPECT_EQ(parent->getChildByName("a"), a);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    EXPECT_EQ(parent->getChildByName("nope"), nullptr);
    parent->removeChildByTag(11);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"c", "a"}));
}

TEST_F(NodeTree, AddingNullOrAParentedChildLogsAndDoesNothing) {
    Node* parent = Node::create();
    Node* other = Node::create();
    Node* child = Node::create();
    parent->addChild(nullptr);
    other->addChild(child);
    // A child that has a parent is not moved over; it stays with the first one, and the attempt
    // leaves only a log line.
    parent->addChild(child);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), other);
    EXPECT_TRUE(logs().contains("child is null"));
    EXPECT_TRUE(logs().contains("already has a parent"));
}

TEST_F(NodeTree, EnterCallsResumeParentFirstAndExitCallsPauseChildrenFirst) {
    Scene* scene = Scene::create();
    TracingNode* parent = TracingNode::create("p", &trace);
    parent->addChild(TracingNode::create("c", &trace));
    scene->addChild(parent);
    runScene(scene);
    // Entering takes two passes: the first gives each node enter and resume on the way down, the
    // second sends entered once the whole subtree has been through the first.
    EXPECT_EQ(trace, (std::vector<std::string>{"p.enter", "p.resume", "c.enter", "c.resume", "p.entered",
                                               "c.entered"}));
    trace.clear();
    // Removal drops the tree's hold on the node, so the test keeps its own until the scene has
    // taken the node again.
    parent->retain();
    // Even without cleanup, leaving the scene pauses the nodes, children before their parent.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.pause", "c.exit", "p.pause", "p.exit"}));
    trace.clear();
    scene->addChild(parent);
    parent->release();
    EXPECT_EQ(trace, (std::vector<std::string>{"p.enter", "p.resume", "c.enter", "c.resume", "p.entered",
                                               "c.entered"}));
}

TEST_F(NodeTree, ActionsAndSchedulesOfADetachedNodeWaitUntilItEnters) {
    Scene* scene = Scene::create();
    runScene(scene);
    Node* node = Node::create();
    node->retain();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick", 0.5f);
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    // Two seconds are longer than both the interval and the move, so either would show if it ran
    // while detached.
    advanceSeconds(2.0f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0);

    scene->addChild(node);
    node->release();
    advance(27);  // the move's first step counts as time 0
    EXPECT_NEAR(node->getPositionX(), 100 * 26 / 60.0f, 0.01f);
    // 27 frames are at most 0.45 s, short of the 0.5 s interval. Six more make 33 frames, 0.55 s,
    // enough for one tick.
    EXPECT_EQ(ticks, 0);
    advance(6);
    EXPECT_EQ(ticks, 1);
    advanceSeconds(1.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(NodeTree, CleanupStopsTheWholeSubtree) {
    Scene* scene = Scene::create();
    runScene(scene);
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    scene->addChild(parent);
    int ticks = 0;
    for (Node* n : {parent, child, grandchild}) {
        n->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
        n->schedule([&](float) { ++ticks; }, "tick");
    }
    advance();
    // Three nodes with one callback each, called every frame, give three ticks for one frame.
    EXPECT_EQ(ticks, 3);
    grandchild->retain();
    parent->retain();
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(grandchild->isScheduled("tick"));
    // Entering again would wake anything that was merely paused, so unchanged ticks and rotation
    // prove that cleanup removed the work from all three levels.
    scene->addChild(parent);
    float rotation = grandchild->getRotation();
    advance(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(grandchild->getRotation(), rotation);
    parent->release();
    grandchild->release();
}

TEST_F(NodeTree, OpacityAndColourCascadeWhileEachNodeKeepsItsOwnValue) {
    Node* layer = Node::create();
    Node* slot = Node::create();
    Node* letter = Node::create();
    layer->addChild(slot);
    slot->addChild(letter);
    slot->setOpacity(64);
    letter->setOpacity(255);
    layer->setOpacity(128);
    EXPECT_EQ(slot->getOpacity(), 64);
    EXPECT_EQ(letter->getOpacity(), 255);
    // Opacity multiplies down the tree: 64 * 128 / 255 is 32 for slot, and letter at 255 shows the
    // same 32.
    EXPECT_EQ(slot->getDisplayedOpacity(), 32);
    EXPECT_EQ(letter->getDisplayedOpacity(), 32);
    slot->setCascadeOpacityEnabled(false);
    // With the cascade cut at slot, letter falls back to its own value.
    EXPECT_EQ(letter->getDisplayedOpacity(), 255);

    layer->setColor(Color3B(255, 0, 0));
    slot->setColor(Color3B(128, 255, 255));
    EXPECT_EQ(slot->getDisplayedColor(), Color3B(128, 0, 0));
    // Switching off the opacity cascade does not affect colour, which still reaches letter through
    // slot.
    EXPECT_EQ(letter->getDisplayedColor(), Color3B(128, 0, 0));
    EXPECT_EQ(slot->getColor(), Color3B(128, 255, 255));
}

TEST_F(NodeTree, WorldConversionWorksOffSceneAndFollowsAnchorsRotationAndScale) {
    Node* root = Node::create();
    // With no size the anchor has nothing to shift, so root's position is exactly its origin.
    root->setContentSize({0, 0});
    root->setPosition(1104, 621);
    Node* panel = Node::create();
    panel->setContentSize({200, 100});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(0, 0);
    root->addChild(panel);
    Node* child = Node::create();
    child->setPosition(10, 20);
    panel->addChild(child);
    // A child sits at its parent's origin (bottom-left), whatever the anchor.
    Point world = child->convertToWorldSpace({0, 0});
    // The centred panel starts at 1104 - 100 = 1004 and 621 - 50 = 571; the child adds its own
    // position, giving 1014 and 591.
    EXPECT_FLOAT_EQ(world.x, 1104 - 100 + 10);
    EXPECT_FLOAT_EQ(world.y, 621 - 50 + 20);
    Point back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);

    root->setRotation(90);  // clockwise: +x goes to -y
    root->setScale(2);
    // The 10 units are doubled to 20 and turned to point down, so only y changes, to 601.
    Point p = root->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 1104, 1e-3);
    EXPECT_NEAR(p.y, 621 - 20, 1e-3);
}

TEST_F(NodeTree, BoundingBoxIsTheTransformedContentBoxInTheParent) {
    Node* n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(300, 200);
    n->setScale(2, 1);
    Rectangle box = n->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 200);
    EXPECT_FLOAT_EQ(box.getMaxX(), 400);
    EXPECT_FLOAT_EQ(box.getMinY(), 175);
    EXPECT_FLOAT_EQ(box.getMaxY(), 225);
    // Scale applies before rotation: the 200 by 50 box is turned on its side. The other order
    // would give 100 by 100.
    n->setRotation(90);
    box = n->getBoundingBox();
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 200, 1e-3);
}

TEST_F(NodeTree, AutoreleasedNodesLiveUntilTheEndOfTheFrameUnlessHeld) {
    runScene(Scene::create());
    TracingNode::create("loose", &trace);
    TracingNode* held = TracingNode::create("held", &trace);
    held->retain();
    EXPECT_TRUE(trace.empty());
    advance();
    EXPECT_EQ(trace, (std::vector<std::string>{"loose.destroyed"}));
    held->release();
    // The pool has already let go, so this release drops the last hold and destroys the node at
    // once, without waiting for a frame.
    EXPECT_EQ(trace.back(), "held.destroyed");
}

TEST_F(NodeTree, ANodeRemovedInsideItsOwnCallbackStaysAliveUntilTheCallReturns) {
    Scene* scene = Scene::create();
    runScene(scene);
    TracingNode* node = TracingNode::create("n", &trace);
    scene->addChild(node);
    trace.clear();
    bool afterRemoval = false;
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         node->removeFromParentAndCleanup(true);
                                         // Still a valid object here.
                                         afterRemoval = node->getName() == "n";
                                     }),
                                     CallFunc::create([&] { trace.push_back("second step ran"); })));
    advance();
    EXPECT_TRUE(afterRemoval);
    // Removal with cleanup also stops the sequence that is running, so its second step never shows
    // up, and the node is destroyed only after the callback is done.
    EXPECT_EQ(trace, (std::vector<std::string>{"n.pause", "n.exit", "n.destroyed"}));
}
