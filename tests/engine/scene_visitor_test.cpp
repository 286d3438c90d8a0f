#include <gtest/gtest.h>

#include <string>

#include "engine/render/scene_visitor.h"
#include "engine/scene/draw_context.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "support/engine_harness.h"
#include "support/pictures.h"
#include "support/recording_draw_context.h"

namespace {

using engine::Point;
using engine::Rectangle;

// The screen: 1000 x 500 design units from the origin.
const Rectangle kScreen(0, 0, 1000, 500);

class ClippingNode : public engine::Node {
public:
    static ClippingNode* create(float w, float h) {
        ClippingNode* node = engine::createAutoreleased<ClippingNode>();
        node->setContentSize({w, h});
        return node;
    }
    bool clipsChildren() const override { return true; }
};

// Draws a 10 x 10 square away from its own (empty) box, as particles and
// trails draw where their points are rather than in their content box.
class OffsetDrawer : public engine::Node {
public:
    static OffsetDrawer* create(Point offset) {
        OffsetDrawer* node = engine::createAutoreleased<OffsetDrawer>();
        node->offset_ = offset;
        return node;
    }
    void draw(engine::DrawContext& context, const engine::DrawState& state) override {
        context.fillRect(state, {offset_.x, offset_.y, 10, 10}, engine::Color4B::WHITE);
    }

private:
    Point offset_;
};

engine::Sprite* square(float size, Point at, float rotation = 0) {
    engine::Sprite* sprite =
        engine::Sprite::createWithTexture(testing_support::makeSolidTexture(4, 4, engine::Color4B::WHITE));
    sprite->setScale(size / 4);
    sprite->setPosition(at);
    sprite->setRotation(rotation);
    return sprite;
}

size_t drawsOf(engine::Node* root, float margin = 0) {
    testing_support::RecordingDrawContext context;
    engine::SceneVisitor::visit(root, context, kScreen, margin);
    return context.batches().size();
}

class SceneVisitorCulling : public testing_support::EngineTest {};

TEST_F(SceneVisitorCulling, DrawsWhatTouchesTheScreenAndNothingWhollyOutsideIt) {
    struct Case {
        std::string name;
        Point at;
        float rotation;
        size_t draws;
    };
    // 100-unit squares, centred where given.
    const Case cases[] = {
        {"inside", {500, 250}, 0, 1},
        {"across the left edge", {-40, 250}, 0, 1},
        {"across the top right corner", {1040, 540}, 0, 1},
        {"wholly left", {-51, 250}, 0, 0},
        {"wholly right", {1051, 250}, 0, 0},
        {"wholly above", {500, 551}, 0, 0},
        {"wholly below", {500, -51}, 0, 0},
        // Turned 45 degrees its corner reaches 70 units out: it still shows.
        {"turned, its corner on screen", {-60, 250}, 45, 1},
        {"parked off screen like a hidden panel", {-1000, -500}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* root = engine::Node::create();
        root->addChild(square(100, c.at, c.rotation));
        EXPECT_EQ(drawsOf(root), c.draws);
    }
}

TEST_F(SceneVisitorCulling, GoesByWhatANodeDrawsNotByItsBox) {
    engine::Node* root = engine::Node::create();
    // Its box (empty, at -500) is off screen; what it draws is on it.
    OffsetDrawer* onScreen = OffsetDrawer::create({600, 300});
    onScreen->setPosition(-500, 0);
    root->addChild(onScreen);
    // Its box is on screen; what it draws is not.
    OffsetDrawer* offScreen = OffsetDrawer::create({-800, 0});
    offScreen->setPosition(500, 250);
    root->addChild(offScreen);
    testing_support::RecordingDrawContext context;
    engine::SceneVisitor::visit(root, context, kScreen, 0);
    ASSERT_EQ(context.batches().size(), 1u);
    EXPECT_FLOAT_EQ(context.batches()[0].vertices[0].position.x, 100);
}

TEST_F(SceneVisitorCulling, AClipCullsWhatLiesOutsideItAndAClipOffScreenDrawsNothingBelowIt) {
    // A list's box of 200 x 100 at (400, 200): rows of 40 stacked from its top.
    engine::Node* root = engine::Node::create();
    ClippingNode* list = ClippingNode::create(200, 100);
    list->setPosition(400, 200);
    root->addChild(list);
    for (int row = 0; row < 6; ++row) list->addChild(square(40, {100, 80.0f - 40 * row}));
    // Rows at 80, 40, 0 (half in), -40 and below: the last three are cut away whole.
    EXPECT_EQ(drawsOf(root), 3u);
    // The 40-unit row centred at -40 ends 20 units below the box: within
    // a margin of 25 it may still touch the clip's last pixel.
    EXPECT_EQ(drawsOf(root, 25), 4u);

    // The same list moved off screen: its rows lie on screen, but the clip
    // cuts them all.
    engine::Node* elsewhere = engine::Node::create();
    ClippingNode* parked = ClippingNode::create(200, 100);
    parked->setPosition(-400, 200);
    elsewhere->addChild(parked);
    parked->addChild(square(300, {600, 50}));
    EXPECT_EQ(drawsOf(elsewhere), 0u);
}

TEST_F(SceneVisitorCulling, WithoutAScreenOnlyClipsCull) {
    engine::Node* root = engine::Node::create();
    root->addChild(square(100, {-1000, -1000}));
    ClippingNode* box = ClippingNode::create(100, 100);
    root->addChild(box);
    box->addChild(square(10, {500, 500}));
    testing_support::RecordingDrawContext context;
    engine::SceneVisitor::visit(root, context);
    EXPECT_EQ(context.batches().size(), 1u);
}

}  // namespace
