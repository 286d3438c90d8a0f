/*
 * Checks that an edit layer, once editing begins, hands its text to the delegate and then leaves
 * the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/share_edit_layer.h"
#include "engine/scene/scene.h"
#include "support/engine_harness.h"

namespace {

class Receiver : public ShareEditLayerDelegate {
public:
    void editFinished(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class ShareEditLayerTest : public testing_support::EngineTest {};

TEST_F(ShareEditLayerTest, EditingHandsTheTextToTheDelegateAndRemovesTheLayer) {
    engine::Scene* scene = engine::Scene::create();
    runScene(scene);
    advance();
    ShareEditLayer* layer = ShareEditLayer::create("my score: 1200");
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    Receiver receiver;
    layer->setDelegate(&receiver);
    layer->beginEdit();
    // No frame runs between beginEdit and these checks, so both the hand-over and the removal must
    // be done when beginEdit returns.
    EXPECT_EQ(receiver.texts, std::vector<std::string>{"my score: 1200"});
    EXPECT_TRUE(scene->getChildren().empty());
    advance();
}

}  // namespace
