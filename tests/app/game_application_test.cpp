/*
 * Runs the application object through its start, its launch and its trips to the background, and
 * checks the effects on the director, the view, the audio engine and the analytics library. The
 * fixture puts a usable analytics key in the environment before each test, because launching reads
 * it there. Tests that check settings first move them to other values, so that a pass cannot come
 * from a default or from an earlier test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_application.h"
#include "app/logo.h"
#include "engine/platform/audio_engine.h"
#include "engine/render/texture_2d.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/scene/scene.h"
#include "support/asset_test.h"
#include "support/event_recorder.h"
#include "zorvi_analytics.h"

namespace {

// A key the library accepts: the launch test sees it start, and the log line there shows only its
// last four characters.
constexpr const char* kKey = "0123456789abcdef01234567";

class GameApplicationTest : public testing_support::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The library's counters and the environment variable belong to the process, not to the
        // test, so both are set up here and cleared again in TearDown. Otherwise a started library
        // or a key would carry over into the next test.
        zorvi_analytics_reset();
        setenv(ZORVI_ANALYTICS_KEY_VARIABLE, kKey, 1);
    }
    void TearDown() override {
        unsetenv(ZORVI_ANALYTICS_KEY_VARIABLE);
        zorvi_analytics_reset();
        AssetTest::TearDown();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
};

TEST_F(GameApplicationTest, TheAppInitEntryLogsOnceAndMakesTheApplicationObject) {
    zorvi_app_init(nullptr, nullptr);
    // The entry point leaves the new object behind getInstance; the unique_ptr takes it over, so
    // that it is deleted when the test ends.
    std::unique_ptr<engine::Application> app(engine::Application::getInstance());
    EXPECT_NE(dynamic_cast<GameApplication*>(app.get()), nullptr);
    EXPECT_EQ(logs().count("D/main: zorvi_app_init"), 1u);

    // Each of the six values differs from the one expected below, so the check passes only if
    // initGLContextAttributes sets them all.
    engine::GLView::setGLContextAttributes({5, 6, 5, 0, 16, 0});
    app->initGLContextAttributes();
    engine::GLContextAttributes attributes = engine::GLView::getGLContextAttributes();
    EXPECT_EQ(attributes.redBits, 8);
    EXPECT_EQ(attributes.greenBits, 8);
    EXPECT_EQ(attributes.blueBits, 8);
    EXPECT_EQ(attributes.alphaBits, 8);
    EXPECT_EQ(attributes.depthBits, 24);
    EXPECT_EQ(attributes.stencilBits, 8);
}

TEST_F(GameApplicationTest, WithoutAViewLaunchingMakesTheWindowAndRunsTheSplash) {
    GameApplication app;
    // These three settings start away from what launching should leave: no premultiplied PVR
    // images, 30 frames a second and a 3D projection.
    engine::Texture2D::setPVRImagesHavePMA(false);
    director()->setAnimationInterval(1.0 / 30);
    director()->setProjection(engine::Director::Projection::ThreeD);
    ASSERT_TRUE(app.launchFinished());

    engine::GLView* view = director()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTitle(), "Zorvi");
    EXPECT_EQ(view->getFrameSize(), engine::Size(1300, 621));
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(2208, 1242));
    // The design height is kept and the width follows the frame: 1242 / 621 = 2, so 1300 becomes
    // 2600, wider than the design's 2208.
    EXPECT_EQ(director()->getVisibleSize(), engine::Size(2600, 1242));
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director()->getProjection(), engine::Director::Projection::TwoD);
    EXPECT_TRUE(engine::Texture2D::getPVRImagesHavePMA());

    engine::Scene* first = director()->getRunningScene();
    ASSERT_NE(first, nullptr) << "run at once, not as a replacement";
    ASSERT_EQ(first->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<Logo*>(first->getChildren().at(0)), nullptr);

    EXPECT_TRUE(zorvi_analytics_is_started());
    EXPECT_STREQ(zorvi_analytics_last_line(), "ZorviAnalytics: started (key ...4567, channel 2)");
    // 90 frames at 1/60 second each make the 1.5 seconds expected below.
    advance(90);
    EXPECT_EQ(zorvi_analytics_tick_count(), 90u) << "ticked every frame";
    EXPECT_NEAR(zorvi_analytics_tick_seconds(), 1.5, 1e-4) << "with the frame's delta";
}

TEST_F(GameApplicationTest, AnExistingViewKeepsItsFrameAndGetsTheFixedHeightDesign) {
    struct Case {
        engine::Size frame;
        engine::Size visible;
    };
    // The visible height stays 1242 and the width is frame width * 1242 / frame height: 1920 *
    // 1242 / 1080 = 2208, and 1024 * 1242 / 768 = 1656.
    const Case cases[] = {
        {{1300, 621}, {2600, 1242}},  // wider than 16:9
        {{1920, 1080}, {2208, 1242}},
        {{1024, 768}, {1656, 1242}},  // narrower
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + " x " + std::to_string(c.frame.height));
        // The director is shared, so each case starts it over; the view of the case before would
        // otherwise still be set.
        director()->reset();
        engine::GLView* view = engine::GLView::create("device surface");
        view->setFrameSize(c.frame.width, c.frame.height);
        // A design size other than the app's, so that 2208 x 1242 below shows that launching
        // replaced it on a view it did not make.
        view->setDesignResolutionSize(1000, 500, engine::ResolutionPolicy::FixedHeight);
        director()->setOpenGLView(view);
        GameApplication app;
        ASSERT_TRUE(app.launchFinished());
        EXPECT_EQ(director()->getOpenGLView(), view) << "no second view";
        EXPECT_EQ(view->getTitle(), "device surface");
        EXPECT_EQ(view->getFrameSize(), c.frame);
        EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(2208, 1242));
        EXPECT_FLOAT_EQ(director()->getVisibleSize().width, c.visible.width);
        EXPECT_FLOAT_EQ(director()->getVisibleSize().height, c.visible.height);
    }
}

TEST_F(GameApplicationTest, EachTripToTheBackgroundAndBackPostsItsEventOnceTellingAnalyticsFirst) {
    GameApplication app;
    ASSERT_TRUE(app.launchFinished());
    // Reads the library's count while the event is being delivered. Had the event come first, the
    // values would start at 0 instead of 1.
    std::vector<unsigned long> backgroundsSeen;
    director()->getEventDispatcher()->addCustomEventListener(
        GameApplication::GAMEPAUSE, [&](engine::EventCustom*) { backgroundsSeen.push_back(zorvi_analytics_background_count()); });
    testing_support::EventRecorder events;
    events.listen(GameApplication::GAMEPAUSE);
    events.listen(GameApplication::GAMERESUME);

    // Two calls with no return between them: each posts its own pause, and the one return after
    // them posts a single resume.
    app.enteredBackground();
    app.enteredBackground();
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isAllPaused()) << "the background is silent";
    advance();
    app.willEnterForeground();
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isAllPaused());
    app.enteredBackground();
    app.willEnterForeground();

    EXPECT_EQ(events.names(), (std::vector<std::string>{"app_game_pause", "app_game_pause", "app_game_resume",
                                                        "app_game_pause", "app_game_resume"}));
    for (const auto& entry : events.entries()) EXPECT_EQ(entry.payload, nullptr);
    EXPECT_EQ(backgroundsSeen, (std::vector<unsigned long>{1, 2, 3})) << "the library hears of it before the event";
    // Three calls to enteredBackground and two returns: only the three are counted.
    EXPECT_EQ(zorvi_analytics_background_count(), 3u) << "coming back tells the library nothing";
    EXPECT_NE(dynamic_cast<Logo*>(director()->getRunningScene()->getChildren().at(0)), nullptr)
        << "the frame loop goes on";
}

TEST_F(GameApplicationTest, WithoutAWellFormedKeyAnalyticsStaysOffAndTheAppStartsAnyway) {
    // The null entry stands for a variable that is not set at all; the other is set but refused.
    for (const char* key : {static_cast<const char*>(nullptr), "not-a-key"}) {
        SCOPED_TRACE(key ? key : "(unset)");
        director()->reset();
        zorvi_analytics_reset();
        if (key) {
            setenv(ZORVI_ANALYTICS_KEY_VARIABLE, key, 1);
        } else {
            // SetUp has already set a good key, so the unset case must take it away.
            unsetenv(ZORVI_ANALYTICS_KEY_VARIABLE);
        }
        GameApplication app;
        ASSERT_TRUE(app.launchFinished());
        EXPECT_FALSE(zorvi_analytics_is_started());
        EXPECT_NE(std::string(zorvi_analytics_last_line()).find("refused to start"), std::string::npos);
        EXPECT_NE(director()->getRunningScene(), nullptr);
        app.enteredBackground();
        // Going to the background with the library off must not count either.
        EXPECT_EQ(zorvi_analytics_background_count(), 0u);
    }
}

}  // namespace
