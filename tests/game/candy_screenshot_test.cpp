/*
 * Draws play fields offscreen, saves each frame as a picture and probes single pixels against the
 * backdrop colour. The fixture builds a walled field on a plain layer; a test adds candies or a
 * chain to it, advances time, saves, then asserts. Positions and probes share the same design
 * coordinates, so the point where a candy was placed can be handed straight to the pixel check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_scene.h"
#include "engine/runtime/director.h"
#include "engine/scene/layer.h"
#include "game/chain_line.h"
#include "game/fish.h"
#include "support/fresh_storage.h"
#include "support/offscreen_test.h"

namespace {

using engine::Color4B;
using engine::Point;

const Color4B kBackdrop(34, 40, 58, 255);

// A play field on a plain backdrop at the design resolution, drawn at half size.
class CandyScreenshotTest : public testing_support::OffscreenTest {
protected:
    // The design size is twice the drawn size on both axes: 2208 / 2 = 1104 and 1242 / 2 = 621.
    CandyScreenshotTest() : OffscreenTest(1104, 621, 2208, 1242) {}

    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so it has to be tested
        // again here before a scene is built.
        if (IsSkipped()) return;
        auto* scene = engine::PhysicsScene::create();
        scene->addChild(engine::LayerColor::create(kBackdrop));
        field_ = engine::Layer::create();
        scene->addChild(field_);
        // The play field's walls: 100 units outside the screen.
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        auto* walls = engine::Node::create();
        // The box is 2408 by 1442 and centred on the screen, which puts its edges at -100 and 2308
        // across, -100 and 1342 up.
        engine::PhysicsBody* body = engine::PhysicsBody::createEdgeBox(
            {visible.width + 200, visible.height + 200}, engine::PhysicsMaterial(0, 0.5f, 0), 3);
        walls->setPhysicsBody(body);
        walls->setPosition(visible.width / 2, visible.height / 2);
        field_->addChild(walls);
        runScene(scene);
    }

    bool differsFromBackdrop(const Point& at) {
        Color4B c = pixelAt(at);
        // Adds up the three channel differences and ignores alpha. A pixel 20 off in each channel
        // gives exactly 60 and still counts as backdrop.
        return std::abs(c.r - kBackdrop.r) + std::abs(c.g - kBackdrop.g) + std::abs(c.b - kBackdrop.b) > 60;
    }

    void save(const std::string& name) {
        std::filesystem::create_directories(ZORVI_SCREENSHOT_DIR);
        EXPECT_TRUE(renderer().saveScreenshot(std::string(ZORVI_SCREENSHOT_DIR) + "/" + name));
    }

    testing_support::FreshStorage storage_;
    engine::Layer* field_ = nullptr;
};

TEST_F(CandyScreenshotTest, TwentyCandiesOfAllColoursHopAndStayInside) {
    std::vector<Fish*> candies;
    for (int i = 0; i < 20; ++i) {
        // Candies 0 to 18 run through kinds 0 to 7 in turn and the last is kind -1. They stand in
        // a grid of five columns and four rows: i = 7 goes to (360 + 2 x 370, 260 + 1 x 240) =
        // (1100, 500).
        int kind = i == 19 ? -1 : i % 8;
        std::string letter = i == 4 ? "K" : i == 11 ? "S" : "";
        auto* fish = new Fish(i, kind, 360 + (i % 5) * 370, 260 + (i / 5) * 240, letter);
        fish->into(true);
        field_->addChild(fish);
        candies.push_back(fish);
    }
    advanceSeconds(2);
    save("candies_hopping.png");

    for (Fish* fish : candies) {
        SCOPED_TRACE("candy " + std::to_string(fish->getID()));
        const Point p = fish->getPosition();
        // The walls, 100 outside the screen, hold the bodies: every candy shows at least in part.
        EXPECT_GT(p.x, -25 - 2);
        EXPECT_LT(p.x, 2208 + 25 + 2);
        EXPECT_GT(p.y, -25 - 2);
        EXPECT_LT(p.y, 1242 + 25 + 2);
        // A candy's centre may lie up to 25 units off screen, where there is no pixel to read, so
        // the colour check is left out for it.
        if (p.x > 0 && p.x < 2208 && p.y > 0 && p.y < 1242) {
            EXPECT_TRUE(differsFromBackdrop(p));
        }
    }
    // Some have hopped: no candy is where it was created.
    int moved = 0;
    for (int i = 0; i < 20; ++i) {
        moved += candies[static_cast<size_t>(i)]->getPosition().getDistance(
                     {360.0f + static_cast<float>(i % 5) * 370, 260.0f + static_cast<float>(i / 5) * 240}) > 50;
    }
    // Each comparison adds 0 or 1, so up to five of the twenty may still be within 50 units of
    // their start.
    EXPECT_GE(moved, 15);
}

TEST_F(CandyScreenshotTest, AChainLineAcrossThreeCandies) {
    const Point spots[] = {{700, 450}, {1100, 750}, {1500, 450}};
    for (const Point& p : spots) {
        auto* fish = new Fish(0, 3, static_cast<int>(p.x), static_cast<int>(p.y), "");
        field_->addChild(fish);
        // Pressed candies do not hop, so they are still at their spots when the pixels are probed.
        fish->stop();
    }
    Line* line = Line::create();
    field_->addChild(line);
    for (const Point& p : spots) line->drawNode(p, 3);
    line->drawing({1850, 800});
    advance();
    save("chain_line.png");

    // The links between the candies, and the live segment to the finger.
    EXPECT_TRUE(differsFromBackdrop(spots[0].getMidpoint(spots[1])));
    EXPECT_TRUE(differsFromBackdrop(spots[1].getMidpoint(spots[2])));
    EXPECT_TRUE(differsFromBackdrop(spots[2].getMidpoint({1850, 800})));
    // Off the line the backdrop shows.
    EXPECT_FALSE(differsFromBackdrop({1100, 450}));
    EXPECT_FALSE(differsFromBackdrop({900, 900}));
    for (const Point& p : spots) EXPECT_TRUE(differsFromBackdrop(p));
}

}  // namespace
