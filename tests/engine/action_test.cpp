/*
 * Runs actions on one node in a live scene and compares its position, scale, rotation, opacity or
 * a log of callbacks with values worked out by hand. The fixture puts a fresh node into a running
 * scene before each test; a test then starts actions with runAction, moves time on with step() and
 * reads the node back. An action's first step adds no time, so n steps bring it to (n - 1) * 0.1
 * s, which is why step counts look one too high. Callbacks append to the shared calls vector,
 * which shows both their order and how often they ran.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/scene.h"
#include "support/engine_harness.h"

using namespace engine;

class Actions : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // Steps with a fixed 0.1 s delta; the first step of an action counts as 0.
    void step(int n = 1) { advance(n, 0.1f); }

    // Plain pointers without a reference of their own: the node lives through the scene tree, so a
    // test that takes it out of the scene and still reads it has to retain it first.
    Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<std::string> calls;
};

TEST_F(Actions, IntervalActionsReachTheirEndValues) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<float(Node*)> read;
        float expected;
    };
    // Reading 360 for the full turn means the rotation is not wrapped back to 0, and the xy case
    // reads the y factor, so 1.1 shows that the two factors are not swapped.
    const std::vector<Case> cases = {
        {"move to", [] { return MoveTo::create(0.5f, {50, 0}); }, [](Node* n) { return n->getPositionX(); }, 50},
        {"move by", [] { return MoveBy::create(0.5f, {0, -650}); }, [](Node* n) { return n->getPositionY(); }, -650},
        {"scale to", [] { return ScaleTo::create(0.5f, 1.2f); }, [](Node* n) { return n->getScaleX(); }, 1.2f},
        {"scale to xy", [] { return ScaleTo::create(0.5f, 0.9f, 1.1f); }, [](Node* n) { return n->getScaleY(); },
         1.1f},
        {"scale by", [] { return ScaleBy::create(0.5f, 0.6f); }, [](Node* n) { return n->getScale(); }, 0.6f},
        {"rotate by", [] { return RotateBy::create(0.5f, 360); }, [](Node* n) { return n->getRotation(); }, 360},
        {"rotate to", [] { return RotateTo::create(0.5f, 90); }, [](Node* n) { return n->getRotation(); }, 90},
        {"fade to", [] { return FadeTo::create(0.5f, 128); },
         [](Node* n) { return static_cast<float>(n->getOpacity()); }, 128},
        {"fade out", [] { return FadeOut::create(0.5f); },
         [](Node* n) { return static_cast<float>(n->getOpacity()); }, 0},
    };
    // The cases share one node, so its properties are reset first. Scaling by 0.6 multiplies the
    // current scale and would otherwise start from the 0.9 by 1.1 left by the case before it.
    for (const Case& c : cases) {
        node->setPosition(0, 0);
        node->setScale(1);
        node->setRotation(0);
        node->setOpacity(255);
        node->runAction(c.make());
        // Seven steps make 0.6 s, past the 0.5 s duration, so the action must have landed on its
        // end value and also have been taken off the node.
        step(7);
        EXPECT_NEAR(c.read(node), c.expected, 1e-3) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(Actions, FadeInStartsFromTheCurrentOpacityAndFadeOutFromZeroStaysZero) {
    node->setOpacity(0);
    node->runAction(FadeOut::create(1.0f));
    // Only 0.4 of the 1.0 s have run, so the fade out is still active beside the fade in started
    // next. The later action has to write the opacity last in a frame for the rise to show.
    step(5);
    EXPECT_EQ(node->getOpacity(), 0);
    node->runAction(FadeIn::create(1.0f));
    step(6);  // 0.5 s in
    // Half of 255 is 127.5, so a tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
}

// Moves that overlap have to add their own share to the position they find. If one wrote its start
// plus its offset, it would wipe out what the others added and x would miss 100 + 10 = 110.
TEST_F(Actions, ConcurrentRelativeMovesAddUp) {
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    node->runAction(MoveBy::create(1.0f, {0, 50}));
    node->runAction(MoveBy::create(0.5f, {10, 0}));
    step(12);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

TEST_F(Actions, SequenceRunsStepsInOrderAtTheirTimes) {
    node->runAction(Sequence::create(CallFunc::create([&] { calls.push_back("start"); }), DelayTime::create(0.3f),
                                     CallFunc::create([&] { calls.push_back("after 0.3"); }),
                                     MoveBy::create(0.2f, {10, 0}),
                                     CallFunc::create([&] { calls.push_back("moved"); })));
    // The callbacks are due at 0, 0.3 and 0.5 s, which is after 1, 4 and 6 steps in total. The
    // callbacks themselves take no time.
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "after 0.3"}));
    step(2);
    EXPECT_EQ(calls.back(), "moved");
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
}

TEST_F(Actions, SpawnRunsTogetherAndRepeatCountsItsPasses) {
    node->runAction(Spawn::create(MoveBy::create(0.2f, {10, 0}), ScaleTo::create(0.4f, 2)));
    int created = 0;
    node->runAction(Repeat::create(
        Sequence::create(CallFunc::create([&] { ++created; }), DelayTime::create(0.1f)), 10));
    step();
    EXPECT_EQ(created, 1);  // the first at once
    // Five steps make 0.4 s: the move ended at 0.2 s and the scaling ends now, so the shorter
    // child must not cut the longer one off.
    step(4);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getScale(), 2, 1e-3);
    // Ten passes of 0.1 s need 1 s and the total is now 2.4 s, so an eleventh pass would show in
    // the count.
    step(20);
    EXPECT_EQ(created, 10);
}

TEST_F(Actions, RepeatForeverLoopsUntilStoppedByTag) {
    Action* blink = node->runAction(RepeatForever::create(
        Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f), CallFunc::create([&] { calls.push_back("loop"); }))));
    blink->setTag(7);
    // 31 steps make 3.0 s, three loops of 0.5 + 0.5 s, with the third callback falling on the last
    // step.
    step(31);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(node->getActionByTag(7), blink);
    node->stopActionByTag(7);
    step(20);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(Actions, RemoveSelfEndsItsSequence) {
    // Leaving the parent drops the scene's reference; this one keeps the node readable for the
    // checks below.
    node->retain();
    node->runAction(Sequence::create(RemoveSelf::create(), CallFunc::create([&] { calls.push_back("after"); })));
    step(3);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_TRUE(calls.empty());
    node->release();
}

TEST_F(Actions, EasingsKeepTheirEndPointsAndShape) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        float midMin, midMax;  // x after half the time, moving 0 -> 100
    };
    // The ranges follow from the curves at t = 0.5. Sine in gives 1 - cos(45°) = 0.293, sine out
    // gives sin(45°) = 0.707, rate 2.5 gives 0.5^2.5 = 0.177 going in and 0.5^0.4 = 0.758 going
    // out. Elastic and back may leave the 0 to 100 range on the way.
    const std::vector<Case> cases = {
        {"elastic out", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 100, 120},
        {"elastic in", [](ActionInterval* a) { return EaseElasticIn::create(a); }, -5, 5},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 70, 80},
        {"bounce in", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 20, 30},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, 100, 110},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }, -10, 0},
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, 29, 30},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, 70, 71},
        {"in rate 2.5", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); }, 17, 18},
        {"out rate 2.5", [](ActionInterval* a) { return EaseOut::create(a, 2.5f); }, 75, 76},
    };
    for (const Case& c : cases) {
        node->setPosition(0, 0);
        node->runAction(c.wrap(MoveBy::create(1.0f, {100, 0})));
        step(6);
        EXPECT_GE(node->getPositionX(), c.midMin) << c.name;
        EXPECT_LE(node->getPositionX(), c.midMax) << c.name;
        step(6);
        EXPECT_NEAR(node->getPositionX(), 100, 1e-3) << c.name;
    }
}

TEST_F(Actions, APausedNodesActionsStandStillAndTargetedActionsStopWithTheirOwner) {
    Node* look = Node::create();
    node->addChild(look);
    node->runAction(Sequence::create(TargetedAction::create(look, ScaleTo::create(1.0f, 0.1f)),
                                     CallFunc::create([&] { calls.push_back("done"); })));
    // 0.2 s into the scaling from 1 to 0.1, so the scale is near 0.82 and has room to move both
    // ways.
    step(3);
    // The owner is paused, not the node being scaled: the action runs on the owner's time. Exact
    // equality is right because nothing may write the scale meanwhile.
    node->pause();
    float scale = look->getScale();
    step(20);
    EXPECT_EQ(look->getScale(), scale);
    node->resume();
    step(2);
    EXPECT_LT(look->getScale(), scale);
    node->stopAllActions();
    scale = look->getScale();
    step(20);
    EXPECT_EQ(look->getScale(), scale);
    EXPECT_TRUE(calls.empty());
}

// Many nodes with actions: dropping most of them (stopping their actions, or
// their actions ending) leaves the others stepping once a frame, and a node
// whose actions ended and that gets a new one is stepped once a frame too.
TEST_F(Actions, DroppingManyNodesLeavesTheOthersSteppingOnceAFrame) {
    constexpr int kNodes = 200;
    std::vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        // Every other node's action ends after the first steps.
        n->runAction(MoveBy::create(i % 2 ? 0.2f : 10.0f, {i % 2 ? 2.0f : 100.0f, 0}));
        nodes.push_back(n);
    }
    step(4);
    for (int i = 0; i < kNodes; i += 4) nodes[i]->stopAllActions();
    // The odd nodes finished their 0.2 s move within the first four steps, so they have no action
    // left when they get this one.
    for (int i = 1; i < kNodes; i += 2) nodes[i]->runAction(MoveBy::create(1.0f, {0, 10}));
    step(6);
    for (int i = 0; i < kNodes; ++i) {
        SCOPED_TRACE(i);
        if (i % 4 == 0) {
            EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), 3.0f);  // 3 of 100 steps, then stopped
        } else if (i % 2 == 0) {
            // Ten steps in all make 0.9 s of a 10 s move over 100 units, so x is 9. A node stepped
            // twice a frame would be well past that.
            EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), 9.0f);
        } else {
            EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), 2.0f);
            EXPECT_FLOAT_EQ(nodes[i]->getPositionY(), 5.0f);
        }
    }
}
