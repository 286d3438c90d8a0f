#pragma once

#include "engine/runtime/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "support/storage_harness.h"

// A running scene whose layer stands in for the play scene: the widgets are
// added to `game`, which holds the "fly" layer the rewards use. The records
// live in a save database of the test's own.
class HudTest : public testing_support::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        auto* scene = engine::Scene::create();
        game = engine::Layer::create();
        scene->addChild(game);
        fly = engine::Layer::create();
        game->addChild(fly, 99, "fly");
        runScene(scene);
        advance();
    }

    static engine::EventDispatcher* global() { return engine::Director::getInstance()->getEventDispatcher(); }
    static void post(const std::string& name, void* payload = nullptr) { global()->dispatchCustomEvent(name, payload); }
    static engine::Size visible() { return engine::Director::getInstance()->getVisibleSize(); }
    static engine::Point world(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // Removes a widget from the tree and lets the frame's pool free it.
    void destroy(engine::Node* node) {
        node->removeFromParent();
        advance();
    }

    engine::Layer* game = nullptr;
    engine::Layer* fly = nullptr;
};
