/*
 * Exercises event delivery: custom events by name, touches and keys by scene graph, and
 * notifications by observer. Tests register handlers that append to a shared calls vector, send
 * input or post an event, and compare the vector with the expected order. Much of the effort goes
 * into changes made while a dispatch is running and into handles that outlive their listener. Some
 * tests use the director's dispatcher, others create their own, which they have to release
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/event_dispatcher.h"
#include "engine/event/notification_center.h"
#include "engine/runtime/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "support/engine_harness.h"

using namespace engine;

class EventDispatch : public testing_support::EngineTest {
protected:
    EventDispatcher* global() { return Director::getInstance()->getEventDispatcher(); }
    std::vector<std::string> calls;
};

// Priority 2 is registered first but runs last, so the number decides and registration order
// settles the tie between the two at priority 1.
TEST_F(EventDispatch, ListenersRunByPriorityThenRegistrationAndGetThePayload) {
    int value = 7;
    global()->addCustomEventListener("e", [&](EventCustom* e) {
        // The payload travels as an untyped pointer, so the handler must cast to exactly the type
        // the sender passed, here an int that lives on the sender's stack.
        calls.push_back("p2:" + std::to_string(*static_cast<int*>(e->getUserData())));
    }, 2);
    global()->addCustomEventListener("e", [&](EventCustom*) { calls.push_back("p1a"); }, 1);
    global()->addCustomEventListener("e", [&](EventCustom*) { calls.push_back("p1b"); }, 1);
    global()->addCustomEventListener("other", [&](EventCustom*) { calls.push_back("other"); });
    global()->dispatchCustomEvent("e", &value);
    EXPECT_EQ(calls, (std::vector<std::string>{"p1a", "p1b", "p2:7"}));
    // An event without listeners is legal and does nothing.
    global()->dispatchCustomEvent("nobody");
}

TEST_F(EventDispatch, HandlersMayPostAddAndRemoveDuringADispatch) {
    // Captured by reference, because the handle is assigned after the handler that uses it has
    // been registered.
    ListenerHandle second;
    global()->addCustomEventListener("first", [&](EventCustom*) {
        calls.push_back("first");
        // A nested event is delivered at once, inside the running handler, so "nested" is logged
        // before the outer dispatch goes on.
        global()->dispatchCustomEvent("nested");
        global()->removeEventListener(second);
        global()->addCustomEventListener("first", [&](EventCustom*) { calls.push_back("added later"); });
    });
    second = global()->addCustomEventListener("first", [&](EventCustom*) { calls.push_back("second"); });
    global()->addCustomEventListener("nested", [&](EventCustom*) { calls.push_back("nested"); });
    global()->dispatchCustomEvent("first");
    // The removed one is not called later in the same dispatch; the added one waits for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "nested"}));
    calls.clear();
    global()->dispatchCustomEvent("first");
    // This run adds one more listener, which again has to wait; if it ran at once, "added later"
    // would appear twice. The second removal through the used handle has no effect.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "nested", "added later"}));
}

TEST_F(EventDispatch, AListenerMayRemoveItselfAndItsWholeNameMidDispatch) {
    ListenerHandle self;
    self = global()->addCustomEventListener("e", [&](EventCustom*) {
        calls.push_back("self");
        // The handler goes on using its captures after this call, so the dispatcher has to keep
        // the function alive until it returns, even though the listener is already gone.
        global()->removeEventListener(self);
        global()->removeCustomEventListeners("e");
    });
    global()->addCustomEventListener("e", [&](EventCustom*) { calls.push_back("after"); });
    global()->dispatchCustomEvent("e");
    global()->dispatchCustomEvent("e");
    // The first dispatch stops after "self" because the whole name was removed under it, and the
    // second finds no listener at all.
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
}

TEST_F(EventDispatch, RemovalByNameRemovesEveryListenerOfThatName) {
    global()->addCustomEventListener("userGoldChange", [&](EventCustom*) { calls.push_back("menu"); });
    global()->addCustomEventListener("userGoldChange", [&](EventCustom*) { calls.push_back("dialog"); });
    global()->addCustomEventListener("userScoreChange", [&](EventCustom*) { calls.push_back("score"); });
    // Removes the listeners of both owners, whoever registered them, but leaves other names alone.
    global()->removeCustomEventListeners("userGoldChange");
    global()->dispatchCustomEvent("userGoldChange");
    global()->dispatchCustomEvent("userScoreChange");
    EXPECT_EQ(calls, (std::vector<std::string>{"score"}));
}

TEST_F(EventDispatch, AStaleHandleNeverReachesALaterListener) {
    // The menu's counter removed by name from a dialog, then a new counter
    // registered in the same slot: the old owner's handle must not remove it.
    ListenerHandle old = global()->addCustomEventListener("userGoldChange", [](EventCustom*) {});
    global()->removeCustomEventListeners("userGoldChange");
    ListenerHandle fresh =
        global()->addCustomEventListener("userGoldChange", [&](EventCustom*) { calls.push_back("fresh"); });
    // Confirms the set-up: the slot really was reused. The handles therefore have to differ in
    // something besides the slot, or the removals below would hit the new listener.
    EXPECT_EQ(old.slot, fresh.slot);
    global()->removeEventListener(old);
    EventDispatcher::removeListener(old);
    global()->dispatchCustomEvent("userGoldChange");
    EXPECT_EQ(calls, (std::vector<std::string>{"fresh"}));
    EXPECT_TRUE(global()->hasListener(fresh));
    EXPECT_FALSE(global()->hasListener(old));
}

TEST_F(EventDispatch, PrivateDispatchersAreSeparateAndHandlesOutliveThem) {
    // Created with new, so the test holds the first reference and ends the dispatcher's life with
    // release().
    auto* field = new EventDispatcher();
    ListenerHandle h = field->addCustomEventListener("itemclick", [&](EventCustom*) { calls.push_back("private"); });
    global()->addCustomEventListener("itemclick", [&](EventCustom*) { calls.push_back("global"); });
    field->dispatchCustomEvent("itemclick");
    EXPECT_EQ(calls, (std::vector<std::string>{"private"}));
    // The handle names its own dispatcher: another one ignores it.
    global()->removeEventListener(h);
    EXPECT_TRUE(field->hasListener(h));
    field->release();
    // Works without a dispatcher to call, so an owner may drop its handle late without knowing
    // whether the dispatcher still exists.
    EventDispatcher::removeListener(h);  // dispatcher gone: nothing happens
    field = new EventDispatcher();
    // A disabled dispatcher still accepts listeners but delivers nothing to them.
    field->setEnabled(false);
    field->addCustomEventListener("x", [&](EventCustom*) { calls.push_back("disabled"); });
    field->dispatchCustomEvent("x");
    field->release();
    EXPECT_EQ(calls, (std::vector<std::string>{"private"}));
}

namespace {

// A full-screen layer that claims touches and records what it hears.
class TouchLayer : public Layer {
public:
    // Claiming and swallowing are separate choices: the return value of onTouchBegan decides
    // whether this layer hears the rest of the touch, and swallowing decides whether layers below
    // are asked. The handlers copy the log pointer, so the vector has to outlive the layer.
    static TouchLayer* create(const std::string& name, bool swallow, bool claim, std::vector<std::string>* log) {
        auto* layer = createAutoreleased<TouchLayer>();
        layer->setName(name);
        auto listener = std::make_shared<EventListenerTouchOneByOne>();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [=](Touch*, Event*) {
            log->push_back(name + ".began");
            return claim;
        };
        listener->onTouchMoved = [=](Touch*, Event*) { log->push_back(name + ".moved"); };
        listener->onTouchEnded = [=](Touch*, Event*) { log->push_back(name + ".ended"); };
        listener->onTouchCancelled = [=](Touch*, Event*) { log->push_back(name + ".cancelled"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        return layer;
    }
};

}  // namespace

TEST_F(EventDispatch, TouchesGoTopmostFirstAndASwallowingClaimStopsThem) {
    struct Case {
        bool topSwallows, topClaims;
        std::vector<std::string> expected;
    };
    // The bottom layer claims without swallowing in all cases. The last case shows that swallowing
    // needs a claim: the top layer refuses the touch, so the bottom one gets it and the top hears
    // no move or end.
    const std::vector<Case> cases = {
        {true, true, {"top.began", "top.moved", "top.ended"}},
        {false, true, {"top.began", "bottom.began", "top.moved", "bottom.moved", "top.ended", "bottom.ended"}},
        {true, false, {"top.began", "bottom.began", "bottom.moved", "bottom.ended"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        Scene* scene = Scene::create();
        scene->addChild(TouchLayer::create("bottom", false, true, &calls), 0);
        scene->addChild(TouchLayer::create("top", c.topSwallows, c.topClaims, &calls), 10);
        runScene(scene);
        // The scene of the previous case may not hear this touch any more, or its layers would add
        // entries to the same log.
        advance();
        touchDown({100, 100});
        touchMove({120, 100});
        touchUp({120, 100});
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(EventDispatch, DrawOrderNotAdditionOrderDecidesWhoIsAskedFirst) {
    Scene* scene = Scene::create();
    Node* high = Node::create();
    scene->addChild(high, 5);
    scene->addChild(TouchLayer::create("late-low", true, true, &calls), 1);
    // The local order of -1 counts among the children of "high" alone. Against the other layer it
    // is the parent's 5 that is compared with 1, so this layer is on top; it swallows the touch,
    // and the other is never asked.
    high->addChild(TouchLayer::create("early-high", true, true, &calls), -1);
    runScene(scene);
    touchDown({1, 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"early-high.began"}));
}

TEST_F(EventDispatch, ListenersPauseWithTheirNodeAndGoAwayWithIt) {
    Scene* scene = Scene::create();
    TouchLayer* layer = TouchLayer::create("layer", true, true, &calls);
    scene->addChild(layer);
    runScene(scene);
    // The layer stays in the scene, so the silence comes from the pause and not from a missing
    // node.
    layer->pause();
    tap({5, 5});
    EXPECT_TRUE(calls.empty());
    layer->resume();
    tap({5, 5});
    EXPECT_EQ(calls, (std::vector<std::string>{"layer.began", "layer.ended"}));
    // Compared as a difference, because the shared dispatcher may hold listeners that are not this
    // test's.
    size_t before = global()->getListenerCount();
    layer->removeFromParent();
    // The frame gives the removed layer time to be destroyed; the listener has to be gone by then,
    // not necessarily right after the removal.
    advance();
    EXPECT_EQ(global()->getListenerCount(), before - 1);
}

TEST_F(EventDispatch, ANodeRemovedByItsOwnTouchHandlerIsSafe) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    auto listener = std::make_shared<EventListenerTouchOneByOne>();
    listener->onTouchBegan = [&](Touch*, Event*) {
        // The handler reads the layer again on the next line, so the dispatch must not let the
        // node die before the handler returns. The claim it then returns belongs to a node outside
        // the scene, and the release that follows must cope with that.
        layer->removeFromParent();
        calls.push_back(layer->getParent() ? "still parented" : "removed, alive");
        return true;
    };
    global()->addEventListenerWithSceneGraphPriority(listener, layer);
    scene->addChild(layer);
    runScene(scene);
    touchDown({5, 5});
    touchUp({5, 5});
    EXPECT_EQ(calls, (std::vector<std::string>{"removed, alive"}));
}

TEST_F(EventDispatch, TheBackKeyReachesKeyboardListenersOnRelease) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    auto keys = std::make_shared<EventListenerKeyboard>();
    keys->onKeyReleased = [&](KeyCode key, Event*) {
        calls.push_back(key == KeyCode::Back ? "back released" : "other");
    };
    keys->onKeyPressed = [&](KeyCode, Event*) { calls.push_back("pressed"); };
    global()->addEventListenerWithSceneGraphPriority(keys, layer);
    scene->addChild(layer);
    runScene(scene);
    // One press of the back key sends both halves, pressed and then released.
    pressBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"pressed", "back released"}));
}

TEST_F(EventDispatch, NotificationsReachObserversByNameUntilRemoved) {
    auto& center = NotificationCenter::getInstance();
    int a = 0, b = 0;
    // The addresses of the two counters serve as observer identities. The first handler removes
    // the second observer during the first post, before its turn, so b stays 0; in the second post
    // the same removal finds nothing.
    center.addObserver(&a, [&](Ref*) {
        ++a;
        center.removeObserver(&b, "endlessgame");
    }, "endlessgame");
    center.addObserver(&b, [&](Ref*) { ++b; }, "endlessgame");
    center.postNotification("endlessgame");
    center.postNotification("endlessgame");
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    // The centre is shared and outlives this test, so an observer left behind would point at local
    // variables that no longer exist.
    center.removeObserver(&a, "endlessgame");
    center.postNotification("endlessgame");
    EXPECT_EQ(a, 2);
    EXPECT_EQ(center.getObserverCount(), 0u);
}

// Listeners are found through their node and their name: a call for one node
// (or its subtree) touches exactly its listeners, on every dispatcher, and a
// slot reused by another kind of listener leaves no trace of its former one.
TEST_F(EventDispatch, CallsForANodeReachItsSubtreeOnlyAndReusedSlotsForgetTheirFormerListener) {
    Scene* scene = Scene::create();
    runScene(scene);
    advance();
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    Node* sibling = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);
    scene->addChild(sibling);
    auto* own = new EventDispatcher();
    // The handler copies the name, since the argument is gone by the time a key arrives.
    auto listen = [&](EventDispatcher* d, Node* node, const std::string& name) {
        auto listener = std::make_shared<EventListenerKeyboard>();
        listener->onKeyReleased = [this, name](KeyCode, Event*) { calls.push_back(name); };
        d->addEventListenerWithSceneGraphPriority(listener, node);
    };
    listen(own, parent, "parent");
    listen(own, child, "child");
    listen(own, grandchild, "grandchild");
    listen(own, sibling, "sibling");
    listen(global(), grandchild, "global grandchild");
    // Sends a release of the back key through the whole scene and returns who heard it. The names
    // are sorted, so the checks compare who listens and not in what order.
    auto heard = [&](EventDispatcher* d) {
        calls.clear();
        d->dispatchKey(KeyCode::Back, false, scene);
        std::sort(calls.begin(), calls.end());
        return calls;
    };
    using Names = std::vector<std::string>;

    // Without the second argument the pause covers the node's own listeners and not those of its
    // children.
    own->pauseEventListenersForTarget(parent);
    EXPECT_EQ(heard(own), (Names{"child", "grandchild", "sibling"}));
    own->resumeEventListenersForTarget(parent);
    own->pauseEventListenersForTarget(parent, true);
    EXPECT_EQ(heard(own), (Names{"sibling"}));
    // A subtree paused on one dispatcher keeps listening on another, unlike a pause of the node
    // itself further down.
    EXPECT_EQ(heard(global()), (Names{"global grandchild"}));
    // Resuming from the child downwards leaves the parent paused, so its name stays missing until
    // it is resumed on its own.
    own->resumeEventListenersForTarget(child, true);
    EXPECT_EQ(heard(own), (Names{"child", "grandchild", "sibling"}));
    // A node's pause reaches its listeners on every dispatcher.
    grandchild->pause();
    EXPECT_EQ(heard(own), (Names{"child", "sibling"}));
    EXPECT_EQ(heard(global()), Names{});
    grandchild->resume();
    own->resumeEventListenersForTarget(parent);

    // Takes out two of the four listeners here, while the grandchild's listener on the global
    // dispatcher stays.
    own->removeEventListenersForTarget(child, true);
    EXPECT_EQ(heard(own), (Names{"parent", "sibling"}));
    EXPECT_EQ(heard(global()), (Names{"global grandchild"}));

    // The freed slots go to a custom listener; the removed node listeners
    // stay gone, and removing by node or by name touches only its own.
    own->addCustomEventListener("e", [&](EventCustom*) { calls.push_back("e"); });
    own->addCustomEventListener("e", [&](EventCustom*) { calls.push_back("e2"); });
    // The same call as before, now that custom listeners have taken over the slots. If the child
    // were still linked to them, "e" or "e2" would disappear.
    own->removeEventListenersForTarget(child, true);
    calls.clear();
    own->dispatchCustomEvent("e");
    EXPECT_EQ(calls, (Names{"e", "e2"}));
    own->removeCustomEventListeners("e");
    // The reverse change: a node listener follows custom ones, and the name "e" must no longer
    // lead to it.
    listen(own, child, "child again");
    calls.clear();
    own->dispatchCustomEvent("e");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(heard(own), (Names{"child again", "parent", "sibling"}));
    // Destruction removes a node's listeners from every dispatcher.
    grandchild->removeFromParent();
    // Takes the child along, so its new listener has to go too. The node pointers must not be used
    // after the next frame.
    parent->removeFromParent();
    advance();
    EXPECT_EQ(heard(own), (Names{"sibling"}));
    EXPECT_EQ(heard(global()), Names{});
    // The sibling's listener is the one left; a larger count would mean that removed listeners
    // still occupy slots.
    EXPECT_EQ(own->getListenerCount(), 1u);
    own->release();
}
