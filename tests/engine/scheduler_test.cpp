/*
 * Checks when scheduled callbacks and per-frame updates run, by stepping frames and counting
 * calls. The fixture puts one Counter into a running scene; the tests schedule on it, on further
 * nodes or straight on the Director's scheduler, then call advance() and compare totals. Callbacks
 * add different amounts (1, 10 or 100) to a shared count, so the sum tells which of them ran.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/runtime/director.h"
#include "engine/runtime/scheduler.h"
#include "engine/scene/scene.h"
#include "support/engine_harness.h"

using namespace engine;

namespace {

class Counter : public Node {
public:
    static Counter* create() { return createAutoreleased<Counter>(); }
    void update(float dt) override {
        ++updates;
        total += dt;
        // Unscheduling from within update() makes the scheduler drop an entry that it is running
        // at that moment.
        if (stopInside) unscheduleUpdate();
    }
    int updates = 0;
    float total = 0;
    bool stopInside = false;
};

}  // namespace

class Scheduling : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
        node = Counter::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Counter* node = nullptr;
};

TEST_F(Scheduling, AnIntervalFirstRunsOneIntervalLaterAndReschedulingChangesOnlyTheInterval) {
    int hops = 0;
    node->schedule([&](float) { ++hops; }, "hop", 0.5f);
    advance(5, 0.1f);
    EXPECT_EQ(hops, 1);
    // Two runs in 0.4 s at 0.2 s make 1 + 2 = 3. Had the second callback replaced the first, the
    // count would be 201.
    node->schedule([&](float) { hops += 100; }, "hop", 0.2f);  // same key: interval only
    advance(4, 0.1f);
    EXPECT_EQ(hops, 3);
}

TEST_F(Scheduling, RepeatCountAndFirstDelay) {
    int coins = 0;
    node->schedule([&](float) { ++coins; }, "coin", 0.1f, 10, 0.1f);
    advance(1, 0.1f);
    EXPECT_EQ(coins, 1);
    // The count given is the total number of runs: 1 so far and 9 more here, although 30 frames
    // pass.
    advance(30, 0.1f);
    EXPECT_EQ(coins, 10);
    EXPECT_FALSE(node->isScheduled("coin"));
    int once = 0;
    node->scheduleOnce([&](float) { ++once; }, 3.0f, "look");
    // 29 frames make 2.9 s and 31 make 3.1 s; the frame at 3.0 s goes unchecked, as summed floats
    // may land on either side of it.
    advance(29, 0.1f);
    EXPECT_EQ(once, 0);
    advance(2, 0.1f);
    EXPECT_EQ(once, 1);
}

TEST_F(Scheduling, UpdateIsIdempotentPausesWithTheNodeAndMayUnscheduleItself) {
    node->scheduleUpdate();
    node->scheduleUpdate();
    advance(3);
    EXPECT_EQ(node->updates, 3);
    node->pause();
    advance(3);
    EXPECT_EQ(node->updates, 3);
    node->resume();
    node->stopInside = true;
    // The first of these frames raises the count to 4 and unschedules; the other two add nothing.
    advance(3);
    EXPECT_EQ(node->updates, 4);
    EXPECT_FALSE(node->isUpdateScheduled());
}

TEST_F(Scheduling, UpdatesRunByPriorityAndNonNodeTargetsNeverPause) {
    std::vector<int> order;
    Scheduler* s = Director::getInstance()->getScheduler();
    static int tick;
    s->scheduleUpdate(&tick, 0, false, [&](float) { order.push_back(0); });
    // Registered second but run first: the lower number goes first, whatever the order of
    // registration.
    s->scheduleUpdate(&order, -5, false, [&](float) { order.push_back(-5); });
    advance();
    EXPECT_EQ(order, (std::vector<int>{-5, 0}));
    // The callbacks hold order by reference, so both must go before it leaves scope.
    s->unscheduleUpdate(&tick);
    s->unscheduleUpdate(&order);
}

TEST_F(Scheduling, ChangesFromInsideACallbackAreSafe) {
    Counter* other = Counter::create();
    scene->addChild(other);
    int runs = 0;
    node->schedule([&](float) {
        ++runs;
        other->unschedule("b");
        // The running callback removes itself and then still reads its capture "other", so the
        // scheduler must keep it alive until it returns.
        node->unschedule("a");
        other->removeFromParent();
    }, "a");
    other->schedule([&](float) { runs += 100; }, "b");
    advance(3);
    EXPECT_EQ(runs, 1);
}

// Many targets: dropping most of them (their cleanup and destruction) leaves
// the others' timers and updates running exactly as before, in order, and a
// timer that ran out can be scheduled again under its key.
TEST_F(Scheduling, DroppingManyTargetsLeavesTheOthersRunning) {
    constexpr int kNodes = 200;
    std::vector<Counter*> nodes;
    std::vector<int> ticks(kNodes, 0);
    std::vector<int> order;
    for (int i = 0; i < kNodes; ++i) {
        Counter* n = Counter::create();
        scene->addChild(n);
        n->schedule([&ticks, i](float) { ++ticks[i]; }, "tick");
        n->scheduleUpdateWithPriority(kNodes - i);
        nodes.push_back(n);
    }
    advance();
    for (int i = 0; i < kNodes; ++i) {
        if (i % 4 != 0) nodes[i]->removeFromParent();
    }
    advance(2);
    for (int i = 0; i < kNodes; ++i) {
        SCOPED_TRACE(i);
        if (i % 4 == 0) {
            EXPECT_EQ(ticks[i], 3);
            EXPECT_EQ(nodes[i]->updates, 3);
        } else {
            // Read through the vector alone, since a removed node may be destroyed.
            EXPECT_EQ(ticks[i], 1);
        }
    }
    // The kept updates still run by priority: the last node first.
    Scheduler* s = Director::getInstance()->getScheduler();
    for (int i = 0; i < kNodes; i += 4) {
        nodes[i]->unscheduleUpdate();
        // The same priorities as before, 200 - i: node 196 (priority 4) runs first and node 0
        // (priority 200) last, so order read backwards must rise.
        s->scheduleUpdate(nodes[i], kNodes - i, false, [&order, i](float) { order.push_back(i); });
    }
    advance();
    ASSERT_EQ(order.size(), static_cast<size_t>(kNodes / 4));
    EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend()));

    int once = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.1f, "look");
    advance(7);
    EXPECT_FALSE(node->isScheduled("look"));
    node->scheduleOnce([&](float) { once += 10; }, 0.1f, "look");
    EXPECT_TRUE(node->isScheduled("look"));
    advance(7);
    // 1 from the first callback and 10 from the second: the old one did not run again under the
    // reused key.
    EXPECT_EQ(once, 11);
}
