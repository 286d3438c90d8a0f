// SDL's software renderer, where the game draws when OpenGL cannot start:
// pictures large and small, turned and flipped, land as they do on OpenGL.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "support/offscreen_test.h"
#include "support/pictures.h"

namespace {

using engine::Color4B;
using testing_support::colorNear;
using testing_support::kBlue;
using testing_support::kGreen;
using testing_support::kRed;
using testing_support::kWhite;

// The game's window on its design: 1300 x 621 pixels for 2600 x 1242 units.
class SoftwareRendererTest : public testing_support::OffscreenTest {
protected:
    SoftwareRendererTest() : OffscreenTest(1300, 621, 2208, 1242) { drawInSoftware(); }

    // A picture in four quarters: red top-left, green top-right, blue bottom-left, white bottom-right.
    static engine::Texture2D* quarters(int width, int height) {
        return testing_support::makeTexture(width, height, [=](int x, int y) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
        });
    }
};

// A backdrop the size of the window, as the loading scene and every play
// field draw one: this crashed the software renderer.
TEST_F(SoftwareRendererTest, AFullWindowPictureIsDrawnWholeAndUpright) {
    ASSERT_EQ(renderer().getBackendName(), "software");
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* backdrop = engine::Sprite::createWithTexture(quarters(2600, 1242));
    backdrop->setPosition({1300, 621});
    scene->addChild(backdrop);
    runScene(scene);
    advance();
    EXPECT_TRUE(colorNear(pixelAt({100, 1142}), kRed));
    EXPECT_TRUE(colorNear(pixelAt({2500, 1142}), kGreen));
    EXPECT_TRUE(colorNear(pixelAt({100, 100}), kBlue));
    EXPECT_TRUE(colorNear(pixelAt({2500, 100}), kWhite));
}

// Larger than the window (so its triangles are large) and turned or flipped
// every way a node can be: each quarter where OpenGL puts it.
TEST_F(SoftwareRendererTest, TurnedAndFlippedLargePicturesLandAsOnOpenGl) {
    // Quarters on screen from the centre: up-left, up-right, down-right, down-left.
    struct Quarters {
        Color4B upLeft, upRight, downRight, downLeft;
    };
    const struct {
        const char* name;
        float degrees;
        bool flipX, flipY;
        Quarters seen;
    } cases[] = {
        {"upright", 0, false, false, {kRed, kGreen, kWhite, kBlue}},
        {"flipped across", 0, true, false, {kGreen, kRed, kBlue, kWhite}},
        {"flipped upside down", 0, false, true, {kBlue, kWhite, kGreen, kRed}},
        {"half a turn", 180, false, false, {kWhite, kBlue, kRed, kGreen}},
        {"a quarter turn clockwise", 90, false, false, {kBlue, kRed, kGreen, kWhite}},
        {"three quarters", 270, false, false, {kGreen, kWhite, kBlue, kRed}},
        {"a quarter turn, flipped", 90, true, false, {kWhite, kGreen, kRed, kBlue}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* picture = engine::Sprite::createWithTexture(quarters(2400, 2400));
        picture->setPosition({1300, 621});
        picture->setRotation(c.degrees);
        picture->setFlippedX(c.flipX);
        picture->setFlippedY(c.flipY);
        scene->addChild(picture);
        runScene(scene);
        advance();
        EXPECT_TRUE(colorNear(pixelAt({1000, 921}), c.seen.upLeft));
        EXPECT_TRUE(colorNear(pixelAt({1600, 921}), c.seen.upRight));
        EXPECT_TRUE(colorNear(pixelAt({1600, 321}), c.seen.downRight));
        EXPECT_TRUE(colorNear(pixelAt({1000, 321}), c.seen.downLeft));
    }
    // Turned by 45 degrees: the quarters lie along the axes.
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* picture = engine::Sprite::createWithTexture(quarters(2400, 2400));
    picture->setPosition({1300, 621});
    picture->setRotation(45);
    scene->addChild(picture);
    runScene(scene);
    advance();
    EXPECT_TRUE(colorNear(pixelAt({1300, 1021}), kRed));
    EXPECT_TRUE(colorNear(pixelAt({1700, 621}), kGreen));
    EXPECT_TRUE(colorNear(pixelAt({1300, 221}), kWhite));
    EXPECT_TRUE(colorNear(pixelAt({900, 621}), kBlue));
}

}  // namespace
