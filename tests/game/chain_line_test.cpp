/*
 * Checks the chain line that links candies: its live segment to the finger, the fixed links
 * between points, the test for joining and the test for lying inside a closed loop. The tests
 * drive it through drawNode for each point, drawing for the finger, and then drawEnd or effect to
 * clear it. The fixture finds the line's parts by their local z-order, 2 for the live sprites and
 * 1 for the layer of links. The line sits in a running physics scene, since each link carries a
 * static body that must join the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/sprite.h"
#include "game/chain_line.h"
#include "support/engine_harness.h"
#include "support/fresh_storage.h"

namespace {

using engine::Point;

// 180 / pi, for turning the radians of atan2 into the degrees a node's rotation is given in.
constexpr float kDegreesPerRadian = 57.29577951f;

// A chain line in a running zero-gravity physics scene.
class LineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::PhysicsScene::create();
        runScene(scene_);
        line_ = Line::create();
        scene_->addChild(line_);
    }

    // The live sprites: the coloured one, and the shine candy's.
    engine::Sprite* live() const { return liveSprites()[0]; }
    engine::Sprite* specialLive() const { return liveSprites()[1]; }
    // Keeps the order of the line's children, which live() and specialLive() rely on when they
    // take entries 0 and 1. Both sprites must exist before either helper is called.
    std::vector<engine::Sprite*> liveSprites() const {
        std::vector<engine::Sprite*> out;
        for (engine::Node* child : line_->getChildren()) {
            if (child->getLocalZOrder() == 2) out.push_back(static_cast<engine::Sprite*>(child));
        }
        return out;
    }
    engine::Node* segmentLayer() const {
        for (engine::Node* child : line_->getChildren()) {
            if (child->getLocalZOrder() == 1) return child;
        }
        return nullptr;
    }

    // The shipped pictures on the search path.
    testing_support::FreshStorage storage_;
    engine::PhysicsScene* scene_ = nullptr;
    Line* line_ = nullptr;
};

TEST_F(LineTest, StartsEmptyWithBothLiveSpritesHiddenAtTheCap) {
    ASSERT_EQ(liveSprites().size(), 2u);
    ASSERT_NE(segmentLayer(), nullptr);
    const float width = live()->getContentSize().width;
    ASSERT_GT(width, 24);
    for (engine::Sprite* sprite : liveSprites()) {
        EXPECT_FALSE(sprite->isVisible());
        // The anchor is a fraction of the picture's width, taken in whole units: it lies 24 units
        // in from the left end, so that end's cap reaches past the point the sprite is placed on.
        EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 24 / std::floor(width));
        EXPECT_FLOAT_EQ(sprite->getAnchorPoint().y, 0.5f);
    }
    EXPECT_FLOAT_EQ(live()->getScaleY(), 0.8f);
    EXPECT_EQ(live()->getTexture()->getPath(), "pic/candy/candy_tiao.png");
    EXPECT_EQ(specialLive()->getTexture()->getPath(), "pic/candy/candy_disco_cap111.png");
}

TEST_F(LineTest, DrawingBeforeAnyPointDoesNothing) {
    line_->drawing({500, 500});
    EXPECT_FALSE(live()->isVisible());
    EXPECT_FALSE(line_->isWebify({500, 500}));
    // With no points, a segment running from the origin to the origin would accept this spot, its
    // distance sum being 0. An empty chain has to refuse it regardless.
    EXPECT_FALSE(line_->isWebify({0, 0}));
}

TEST_F(LineTest, TheLiveSegmentRunsFromTheLastPointToTheFingerInTheChainsColour) {
    line_->drawNode({100, 100}, 3);
    line_->drawing({400, 500});
    EXPECT_TRUE(live()->isVisible());
    EXPECT_FALSE(specialLive()->isVisible());
    EXPECT_EQ(live()->getPosition(), Point(100, 100));
    // From (100, 100) to (400, 500) is 300 across and 400 up, so the length is 500 and the angle
    // 53.13 degrees. The node's rotation is that angle negated.
    EXPECT_NEAR(live()->getRotation(), -std::atan2(400.0f, 300.0f) * kDegreesPerRadian, 1e-3);
    EXPECT_NEAR(live()->getScaleX(), 500 / std::floor(live()->getContentSize().width), 1e-4);
    EXPECT_EQ(live()->getTexture()->getPath(), "pic/candy/candy_red1.png");
}

// The sum of the distances to the live segment's ends, less its length, under 15.
TEST_F(LineTest, ACandyJoinsWhenItIsOnTheLiveSegment) {
    line_->drawNode({0, 0}, 1);
    line_->drawing({300, 0});
    struct Case {
        Point q;
        bool joins;
    } cases[] = {
        {{150, 0}, true},     // on it: 0
        {{0, 0}, true},       // its start
        {{300, 0}, true},     // the finger
        {{150, 40}, true},    // 2 x 155.24 - 300 = 10.5
        {{150, 50}, false},   // 2 x 158.11 - 300 = 16.2
        {{306, 0}, true},     // 306 + 6 - 300 = 12
        {{308, 0}, false},    // 16
        {{-7, 0}, true},      // 14
        {{-7.5f, 0}, false},  // 15: not under
        {{150, -45}, true},   // 2 x 156.60 - 300 = 13.2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line_->isWebify(c.q), c.joins) << c.q.x << ", " << c.q.y;
    }
    // After another link the live segment starts at the new point.
    line_->drawNode({300, 0}, 1);
    line_->drawing({300, 300});
    EXPECT_TRUE(line_->isWebify({300, 150}));
    // Measured from the new segment, (150, 0) is 150 from one end and 335.4 from the other. That
    // is 185.4 more than the length of 300, far over the limit of 15.
    EXPECT_FALSE(line_->isWebify({150, 0}));
}

TEST_F(LineTest, NothingJoinsAShineCandysChain) {
    line_->drawNode({200, 200}, -1);
    line_->drawing({600, 200});
    EXPECT_TRUE(specialLive()->isVisible());
    EXPECT_FALSE(live()->isVisible());
    // The point is the exact middle of the segment, so distance alone would let it join. The
    // refusal comes from the chain's kind, -1.
    EXPECT_FALSE(line_->isWebify({400, 200}));
    EXPECT_EQ(segmentLayer()->getChildrenCount(), 0u);
    // drawEnd clears the flag: the next chain shows the coloured sprite again.
    line_->drawEnd();
    line_->drawNode({200, 200}, 5);
    line_->drawing({600, 200});
    EXPECT_TRUE(live()->isVisible());
    EXPECT_FALSE(specialLive()->isVisible());
    EXPECT_TRUE(line_->isWebify({400, 200}));
}

TEST_F(LineTest, ALoopHoldsThePointsInsideItsPolygonByTheEvenOddRule) {
    struct Case {
        const char* what;
        std::vector<Point> polygon;
        Point q;
        bool inside;
    };
    const std::vector<Point> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // A chain that returns to its first candy holds that point twice. The extra edge has no length
    // and must not change the crossing count.
    const std::vector<Point> closed = {{0, 0}, {100, 0}, {50, 100}, {0, 0}};
    const std::vector<Point> triangle = {{0, 0}, {100, 50}, {0, 100}};
    // A bow tie crosses itself: its middle is outside, its wings inside.
    const std::vector<Point> bowTie = {{0, 0}, {100, 100}, {100, 0}, {0, 100}};
    // The expected values fit counting the edges crossed strictly to the right of the point, odd
    // meaning inside. For the square, (0, 50) crosses just the edge at x = 100 and is inside,
    // while (100, 50) crosses none. For the bow tie at (50, 20) the edges lie at x = 0, 20, 80 and
    // 100; two are to the right, so it is outside. At (10, 50) three are to the right, so it is
    // inside.
    const Case cases[] = {
        {"square middle", square, {50, 50}, true},
        {"square, right of it", square, {150, 50}, false},
        {"square, left of it", square, {-1, 50}, false},
        {"square left edge", square, {0, 50}, true},
        {"square right edge", square, {100, 50}, false},
        {"square bottom edge", square, {50, 0}, true},
        {"square top edge", square, {50, 100}, false},
        {"closing point repeated", closed, {50, 30}, true},
        {"closing point repeated, outside", closed, {90, 80}, false},
        {"level with a vertex, below the upper end of one edge", triangle, {10, 50}, true},
        {"level with a vertex, beyond it", triangle, {101, 50}, false},
        {"bow tie left wing", bowTie, {10, 50}, true},
        {"bow tie between its wings", bowTie, {50, 20}, false},
        {"two points", {{0, 0}, {100, 100}}, {10, 50}, false},
        {"no points", {}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Line::isPointInPolygon(c.q, c.polygon), c.inside) << c.what;
    }
}

TEST_F(LineTest, IsRoundedAsksThePolygonOfTheChainPoints) {
    // The fifth point repeats the first, which closes the chain into a 400 by 400 square.
    for (Point p : {Point(0, 0), Point(400, 0), Point(400, 400), Point(0, 400), Point(0, 0)}) line_->drawNode(p, 2);
    EXPECT_TRUE(line_->isSynezesis());
    EXPECT_TRUE(line_->isRounded({200, 200}));
    EXPECT_FALSE(line_->isRounded({500, 200}));
    line_->drawEnd();
    // drawEnd drops the points, and a polygon without points contains nothing.
    EXPECT_FALSE(line_->isRounded({200, 200}));
    EXPECT_FALSE(line_->isSynezesis());
}

TEST_F(LineTest, EachLinkIsAMirroredPairScaledOntoTheLink) {
    line_->drawNode({100, 100}, 0);
    // One point is just the start of a chain; a link needs two.
    EXPECT_EQ(segmentLayer()->getChildrenCount(), 0u);
    line_->drawNode({400, 500}, 0);
    ASSERT_EQ(segmentLayer()->getChildrenCount(), 1u);
    engine::Node* segment = segmentLayer()->getChildren().at(0);
    const float width = std::floor(live()->getContentSize().width);
    EXPECT_EQ(segment->getPosition(), Point(250, 300));
    // Each half contributes its width less the 24-unit cap, so the pair spans 2 x (width - 24)
    // before scaling. With a width of 74 that is 100, and a link of length 500 would need a scale
    // of 5.
    EXPECT_NEAR(segment->getScaleX(), 500 / (2 * (width - 24)), 1e-4);
    EXPECT_FLOAT_EQ(segment->getScaleY(), 0.8f);
    EXPECT_NEAR(segment->getRotation(), -std::atan2(400.0f, 300.0f) * kDegreesPerRadian, 1e-3);
    ASSERT_EQ(segment->getChildrenCount(), 2u);
    auto* a = static_cast<engine::Sprite*>(segment->getChildren().at(0));
    auto* b = static_cast<engine::Sprite*>(segment->getChildren().at(1));
    EXPECT_EQ(a->getTexture()->getPath(), "pic/candy/candy_blue1.png");
    EXPECT_EQ(a->getAnchorPoint(), Point(1, 0.5f));
    EXPECT_EQ(b->getAnchorPoint(), Point(1, 0.5f));
    EXPECT_FLOAT_EQ(a->getScaleX(), 1);
    // Both halves are anchored at their right edge. The negative scale flips the second one, so
    // one reaches left of its anchor and the other right.
    EXPECT_FLOAT_EQ(b->getScaleX(), -1);

    engine::PhysicsBody* body = segment->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isDynamic());
    EXPECT_FALSE(body->isRotationEnabled());
    // The body belongs to the scene's world because the line was already in the running scene when
    // the link was made.
    EXPECT_EQ(body->getWorld(), scene_->getPhysicsWorld());
}

// The links' boxes are the links' length and 20 thick, however their pictures are scaled.
TEST_F(LineTest, FreeCandiesBounceOffTheLinksBoxesOnly) {
    line_->drawNode({600, 600}, 4);
    line_->drawNode({1000, 600}, 4);
    // Drops a ball of radius 75 at a steady 600 units a second, as the world has no gravity. From
    // y = 900 an unhindered ball is near y = 300 after one second.
    auto ball = [this](Point at) {
        engine::Node* node = engine::Node::create();
        engine::PhysicsBody* body = engine::PhysicsBody::createCircle(75, engine::PhysicsMaterial(0.5f, 0.5f, 0.5f));
        body->setMass(1);
        body->setVelocity({0, -600});
        node->setPhysicsBody(body);
        node->setPosition(at);
        scene_->addChild(node);
        return node;
    };
    // The pictures reach about 1150 (their caps, scaled 2.08 times): beyond x = 1075 the box is missed.
    engine::Node* past = ball({1080, 900});
    engine::Node* hit = ball({800, 900});
    // The ball reaches left to 1060 - 75 = 985, short of the link's end at x = 1000, so it still
    // strikes the box. At 1080 it reaches 1005 and misses.
    engine::Node* end = ball({1060, 900});
    advanceSeconds(1);
    EXPECT_LT(past->getPositionY(), 400);
    // The box's top is 10 above the link and the ball's radius is 75, so its centre cannot settle
    // below 685; 4 units are allowed for contact overlap.
    EXPECT_GT(hit->getPositionY(), 600 + 10 + 75 - 4);
    EXPECT_GT(hit->getPhysicsBody()->getVelocity().y, 0);
    EXPECT_GT(end->getPositionY(), 600);

    // drawEnd takes the boxes away with their links.
    line_->drawEnd();
    EXPECT_EQ(segmentLayer()->getChildrenCount(), 0u);
    // The three balls are the bodies left, so the link's box has gone from the world along with
    // its node.
    EXPECT_EQ(scene_->getPhysicsWorld()->getAllBodies().size(), 3u);
    EXPECT_TRUE(line_->getPoints().empty());
    EXPECT_FALSE(live()->isVisible());
}

TEST_F(LineTest, EffectFadesTheLinksOutAndRemovesThem) {
    for (Point p : {Point(0, 0), Point(300, 0), Point(300, 300)}) line_->drawNode(p, 6);
    line_->effect();
    // Still fading at 1.5 seconds, with both links of the three points present. At 2.1 seconds in
    // all they must be gone.
    advanceSeconds(1.5f);
    ASSERT_EQ(segmentLayer()->getChildrenCount(), 2u);
    EXPECT_LT(segmentLayer()->getChildren().at(0)->getOpacity(), 200);
    advanceSeconds(0.6f);
    EXPECT_EQ(segmentLayer()->getChildrenCount(), 0u);
}

}  // namespace
