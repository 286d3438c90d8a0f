/*
 * Checks the backdrop node: which picture and particles changeBgState() shows for a look, how they
 * are placed, scaled and faded in, and that a change removes what the look before it had put
 * there. The picture is fitted to the visible area, so the tests set the window with useWindow()
 * before they create a Background. The random looks use a picture name that the Background draws
 * when created and keeps until randBg() draws another. pictureOf() and particlesOf() read the
 * result back from the node.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/texture_2d.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/background.h"
#include "support/asset_test.h"

namespace {

class BackgroundTest : public testing_support::AssetTest {
protected:
    // FixedHeight keeps 1242 units of height and lets the width follow the window: 1300 x 621
    // pixels show 2600 x 1242 units, 1024 x 768 show 1656 x 1242.
    static void useWindow(float frameWidth, float frameHeight) {
        engine::GLView* view = engine::GLView::create("Zorvi");
        view->setFrameSize(frameWidth, frameHeight);
        view->setDesignResolutionSize(2208, 1242, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance()->setOpenGLView(view);
    }

    // A backdrop in the running scene, in the 1300 x 621 window.
    Background* makeBackground() {
        useWindow(1300, 621);
        engine::Scene* scene = engine::Scene::create();
        Background* background = Background::create();
        scene->addChild(background, 0);
        runScene(scene);
        return background;
    }

    // Gives an empty string when there is no picture, so a comparison fails instead of a null
    // pointer being followed.
    static std::string pictureOf(const Background* background) {
        return background->getPicture() ? background->getPicture()->getTexture()->getPath() : "";
    }

    // Finds the first particle system among the direct children; null means that the look has
    // none.
    static engine::ParticleSystem* particlesOf(const Background* background) {
        for (engine::Node* child : background->getChildren()) {
            if (auto* particles = dynamic_cast<engine::ParticleSystem*>(child)) return particles;
        }
        return nullptr;
    }
};

TEST_F(BackgroundTest, ANewBackdropShowsOneOfTheFiveMapPicturesAtOnceCoveringTheScreen) {
    useWindow(1300, 621);
    std::string seen;
    for (long seed = 1; seed <= 40; ++seed) {
        // Fixed seeds make the draws the same from run to run; over the 40 of them all five
        // pictures must come up.
        srand48(seed);
        Background* background = Background::create();
        std::string picture = pictureOf(background);
        ASSERT_EQ(picture, background->getRandomPictureName());
        // "map/map" has 7 characters, the digit 1 and "_blur.jpg" 9, which makes 17. Checking the
        // length first also keeps the substr() calls below in range.
        ASSERT_EQ(picture.size(), 17u);
        ASSERT_EQ(picture.substr(0, 7), "map/map");
        ASSERT_EQ(picture.substr(8), "_blur.jpg");
        char n = picture[7];
        ASSERT_TRUE(n >= '1' && n <= '5') << picture;
        // Adds a digit the first time it turns up, so five different pictures give exactly five
        // characters to sort.
        if (seen.find(n) == std::string::npos) seen += n;
        EXPECT_EQ(background->getChildrenCount(), 1u);
        EXPECT_EQ(background->getPicture()->getOpacity(), 255) << "no fade on look 0";
        EXPECT_EQ(background->getPicture()->getNumberOfRunningActions(), 0u);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, "12345");
}

TEST_F(BackgroundTest, EveryLookShowsItsPictureAndParticlesAtTheirScaleFadingInWhereItShould) {
    struct Case {
        Background::State state;
        const char* picture;  // "" : the random map picture
        const char* particles;
        float particleScale;
        bool fades;
    };
    // The looks run one after another on one Background, so a case also tests the change from the
    // one before: SHING must shed the particles of SHOCK, and MAIN must show at full opacity
    // straight after RAGE, which fades.
    const Case cases[] = {
        {Background::RANDOM, "", nullptr, 0, false},
        {Background::RANDOM_1, "", nullptr, 0, false},
        {Background::SHOCK, "map/map3_blur.jpg", "particle/shock.plist", 1.5f, true},
        {Background::SHING, "map/map2_blur.jpg", "particle/shing.plist", 1.5f, true},
        {Background::RAGE, "map/map6_blur.jpg", "particle/rage.plist", 1.0f, true},
        {Background::MAIN, "map/map2_blur.jpg", nullptr, 0, false},
        {Background::LOADING, "map/map2_blur.jpg", nullptr, 0, false},
        {Background::MAP5, "map/map5_blur.jpg", nullptr, 0, false},
    };
    Background* background = makeBackground();
    // The middle of the visible 2600 x 1242 units. It matches the window's size in pixels because
    // a pixel covers two units.
    const engine::Point centre(1300, 621);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        background->changeBgState(c.state);
        // An empty name in the table stands for the name this backdrop has drawn.
        std::string expected = *c.picture ? c.picture : background->getRandomPictureName();
        EXPECT_EQ(pictureOf(background), expected);
        engine::Sprite* picture = background->getPicture();
        EXPECT_EQ(picture->getLocalZOrder(), 1);
        EXPECT_EQ(picture->getPosition(), centre);
        engine::ParticleSystem* particles = particlesOf(background);
        EXPECT_EQ(background->getChildrenCount(), c.particles ? 2u : 1u) << "nothing of the old look stays";
        if (c.particles) {
            ASSERT_NE(particles, nullptr);
            EXPECT_EQ(particles->getFile(), c.particles);
            EXPECT_TRUE(particles->isActive()) << "the particle file loaded";
            EXPECT_FLOAT_EQ(particles->getScale(), c.particleScale);
            EXPECT_EQ(particles->getLocalZOrder(), 20);
            EXPECT_EQ(particles->getPosition(), centre);
            EXPECT_EQ(particles->getAnchorPoint(), engine::Point(0.5f, 0.5f));
        }
        // Read before a frame runs: a fading look must start out invisible, or it would show at
        // full strength before its fade began.
        EXPECT_EQ(picture->getOpacity(), c.fades ? 0 : 255);
        advanceSeconds(0.5f);
        if (c.fades) {
            // Halfway through a fade of one second the opacity is about 255 x 0.5 = 128; the
            // margin takes in the frame steps.
            EXPECT_NEAR(picture->getOpacity(), 128, 6);
        }
        // The fade starts with the frame after the change.
        advanceSeconds(0.5f + kFrame);
        EXPECT_EQ(picture->getOpacity(), 255);
    }
    EXPECT_FALSE(logs().contains("not found")) << "every look's files exist";
}

TEST_F(BackgroundTest, BackFromAnItemTheSameMapPictureReturnsAndOnlyRandBgDrawsANewOne) {
    Background* background = makeBackground();
    std::string first = pictureOf(background);
    background->changeBgState(Background::SHOCK);
    background->changeBgState(Background::RANDOM);
    // SHOCK shows a picture of its own without touching the drawn name, so RANDOM finds that name
    // again.
    EXPECT_EQ(pictureOf(background), first);
    EXPECT_EQ(particlesOf(background), nullptr);
    EXPECT_EQ(background->getPicture()->getOpacity(), 255);

    std::string drawn = first;
    // A draw may give the same name again, so it is repeated until the name differs, 50 times at
    // most.
    for (int i = 0; i < 50 && drawn == first; ++i) {
        background->randBg();
        drawn = background->getRandomPictureName();
        EXPECT_EQ(pictureOf(background), first) << "drawing a name changes nothing on screen";
    }
    ASSERT_NE(drawn, first);
    // The new name reaches the screen with the next change to a look that uses it.
    background->changeBgState(Background::RANDOM);
    EXPECT_EQ(pictureOf(background), drawn);
}

TEST_F(BackgroundTest, ThePictureCoversScreensOfEveryShapeWithoutBorders) {
    // Shapes from a square to three times as wide as high: at a height of 1242 units the visible
    // width runs from 1242 (800 x 800) to 3726 (2400 x 800).
    const engine::Size frames[] = {{1300, 621}, {1920, 1080}, {1024, 768}, {2400, 800}, {800, 800}};
    for (const engine::Size& frame : frames) {
        SCOPED_TRACE(std::to_string(frame.width) + " x " + std::to_string(frame.height));
        useWindow(frame.width, frame.height);
        Background* background = Background::create();
        background->changeBgState(Background::MAIN);
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        engine::Rectangle box = background->getPicture()->getBoundingBox();
        // No border shows if the box reaches or passes the visible area on all four sides; 0.01
        // allows for float rounding.
        EXPECT_LE(box.getMinX(), 0.01f);
        EXPECT_LE(box.getMinY(), 0.01f);
        EXPECT_GE(box.getMaxX(), visible.width - 0.01f);
        EXPECT_GE(box.getMaxY(), visible.height - 0.01f);
        // Covered exactly in one direction: the scale is the larger ratio, not more.
        EXPECT_TRUE(std::abs(box.size.width - visible.width) < 0.5f ||
                    std::abs(box.size.height - visible.height) < 0.5f);
    }
}

TEST_F(BackgroundTest, AValueThatIsNoLookLeavesTheBackdropEmptyAndTheNextLookWorks) {
    Background* background = makeBackground();
    for (int value : {7, 9, -1}) {
        SCOPED_TRACE(value);
        logs().clear();
        // SHING first gives the node a picture and particles, so the zero children below show that
        // both were removed.
        background->changeBgState(Background::SHING);
        background->changeBgState(static_cast<Background::State>(value));
        EXPECT_EQ(background->getChildrenCount(), 0u);
        EXPECT_EQ(background->getPicture(), nullptr);
        EXPECT_EQ(logs().count("is not a look"), 1u);
        // A frame runs while the backdrop is empty, after a picture was removed before its fade
        // had ended.
        advance();
        background->changeBgState(Background::MAIN);
        EXPECT_EQ(pictureOf(background), "map/map2_blur.jpg");
        EXPECT_EQ(background->getChildrenCount(), 1u);
    }
}

}  // namespace
