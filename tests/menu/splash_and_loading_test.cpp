/*
 * Plays the way from the splash to the main menu frame by frame and checks what is on screen at
 * given times. The splash hands over to the loading scene, which starts the Loader at one second,
 * follows its progress events and, once everything is in, closes and leads to the menu. Times
 * count from the start of the scene under test, through advanceTo and its frame counter. Pictures,
 * lists and damaged layouts come from a scratch folder, and the log is compared to show that
 * faults are told once. The busy indicator is tested apart at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/loader.h"
#include "app/logo.h"
#include "app/tiny_loading_pop.h"
#include "engine/base/ref.h"
#include "engine/platform/file_utils.h"
#include "engine/runtime/director.h"
#include "engine/runtime/gl_view.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/helper.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "game/background.h"
#include "menu/loading.h"
#include "menu/main.h"
#include "support/asset_test.h"
#include "support/built_assets.h"
#include "support/event_recorder.h"
#include "support/scratch_folder.h"

namespace {

constexpr const char* kLayout = "csb/main/loading.csb";
// Two frames at 60 a second, about 0.033 s: how late a step may end and still pass.
constexpr float kSlack = 2 / 60.0f;

class SplashAndLoadingTest : public testing_support::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        engine::GLView* view = engine::GLView::create("Zorvi");
        // The height is held at 1242 and the width follows the window's shape. The positions below
        // count on 2600, which puts the centre at (1300, 621).
        view->setDesignResolutionSize(2208, 1242, engine::ResolutionPolicy::FixedHeight);
        director()->setOpenGLView(view);
        // Made now, so that its first reading of the list is not the test's.
        Loader::getInstance();
        // Cleared last, so that a test which counts log lines sees none from the set-up.
        logs().clear();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // The layer the running scene holds.
    template <class Layer>
    static Layer* runningLayer() {
        engine::Scene* scene = director()->getRunningScene();
        // Null also for a scene with more than one child, or whose layer is of another type. The
        // tests use this to tell which scene has taken over.
        if (!scene || scene->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<Layer*>(scene->getChildren().at(0));
    }

    // Runs until `seconds` have passed since the scene started.
    void advanceTo(float seconds) {
        // Rounds the time from the scene's start, not the step, so rounding errors don't add up:
        // 0.8 s is frame 48 and 1.15 s frame 69, 21 more. Times must not go backwards within a
        // scene, or the step would be negative.
        int frame = static_cast<int>(std::lround(seconds * 60));
        advance(frame - frames_);
        frames_ = frame;
    }

    // The preloader reads this list of pictures (made in a scratch folder).
    void preloadPictures(int count) {
        std::string names;
        for (int i = 0; i < count; ++i) {
            folder_.writePicture("pic/ui/p" + std::to_string(i) + ".png", 8, 8);
            names += "<string>p" + std::to_string(i) + "</string>";
        }
        // All the pictures go under "ui" and the other groups stay empty, so the total the Loader
        // reports equals count.
        folder_.write("pic.xml", "<plist version=\"1.0\"><dict><key>candy</key><array/><key>public</key><array/>"
                                 "<key>ui</key><array>" + names + "</array><key>map</key><array/></dict></plist>");
        useAssetsFrom(folder_.path());
        // Has to follow the change of folder: the singleton already read a list in SetUp and must
        // now read this one.
        Loader::getInstance()->init();
    }

    Loading* runLoading() {
        runScene(Loading::createScene());
        // Times given to advanceTo start again from this scene.
        frames_ = 0;
        return runningLayer<Loading>();
    }

    static void postProgress(int loaded, int total) {
        // The order is kind, loaded, total. The array is gone when this returns, so listeners must
        // read it during the dispatch.
        int payload[3] = {Loader::kLoadAll, loaded, total};
        director()->getEventDispatcher()->dispatchCustomEvent(Loader::PROGRESS, payload);
    }

    // Frames run since the scene started. A test that runs one by other means, as with pressBack,
    // has to add it here or later times drift.
    int frames_ = 0;
    testing_support::ScratchFolder folder_;
};

TEST_F(SplashAndLoadingTest, TheSplashShowsTheLogoFrom08To22SecondsThenTheLoadingSceneTakesOver) {
    runScene(Logo::createScene());
    Logo* splash = runningLayer<Logo>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(splash->getOpacity(), 0);
    ASSERT_EQ(splash->getChildrenCount(), 1u);
    auto* logo = dynamic_cast<engine::Sprite*>(splash->getChildren().at(0));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getTexture()->getPath(), "KIRsip_logo.png");
    EXPECT_EQ(logo->getLocalZOrder(), 1);
    EXPECT_EQ(logo->getPosition(), engine::Point(1300, 621));
    // 2600 x 1242 over a 1316 x 440 picture: the width ratio is the smaller.
    EXPECT_FLOAT_EQ(logo->getScale(), 0.6f * 2600.0f / 1316.0f);

    // Each step may start up to two frames late (an action starts at the
    // frame after it is run).
    advanceTo(0.8f);
    EXPECT_EQ(logo->getOpacity(), 0);
    advanceTo(1.15f);
    // Halfway from 0.8 to 1.5 s. The fade takes 42 frames, about 6 of opacity each, so a start two
    // frames late costs about 12, within the 20 allowed.
    EXPECT_NEAR(logo->getOpacity(), 128, 20);
    advanceTo(1.5f);
    EXPECT_GE(logo->getOpacity(), 240);
    advanceTo(1.5f + kSlack);
    EXPECT_EQ(logo->getOpacity(), 255);
    advanceTo(1.85f);
    EXPECT_NEAR(logo->getOpacity(), 128, 20);
    pressBack();  // the splash takes no key
    ++frames_;
    EXPECT_FALSE(director()->isEnded());

    advanceTo(2.2f - 1 / 60.0f);
    EXPECT_NE(runningLayer<Logo>(), nullptr);
    // One frame before the end and up to two late leaves three frames of fading, about 18.
    EXPECT_LE(logo->getOpacity(), 25);
    advanceTo(2.2f + kSlack);
    EXPECT_NE(runningLayer<Loading>(), nullptr) << "the loading scene by 2.2 s, with no cross-fade";
}

TEST_F(SplashAndLoadingTest, TheLoadingSceneDropsItsTitleFadesItsPartsAndStartsThePreloadAtOneSecond) {
    preloadPictures(3);
    testing_support::EventRecorder events;
    // Listening starts before the scene does, so a preload begun too early would show in the check
    // just before 1.0 s.
    events.listen(Loader::PROGRESS, 3);
    Loading* loading = runLoading();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(logs().lines().empty()) << "the layout holds every node the scene looks up";

    // The backdrop first, then the layout's root at the centre above it.
    ASSERT_EQ(loading->getChildrenCount(), 2u);
    auto* background = dynamic_cast<Background*>(loading->getChildren().at(0));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPicture()->getTexture()->getPath(), "map/map2_blur.jpg");
    engine::Node* root = loading->getChildren().at(1);
    EXPECT_EQ(root->getPosition(), engine::Point(1300, 621));
    EXPECT_TRUE(root->isVisible());

    // The layout as the file lays it out, kept across frames.
    engine::RefPtr<engine::Node> layout = engine::ui::LayoutReader::createNode(kLayout);
    // node looks in the running scene and rest in the second copy of the layout, which is never
    // run. Its positions stay as the file has them, and the moving titles can be compared with
    // them.
    auto node = [&](const char* name) { return engine::ui::Helper::seekNodeByName(root, name); };
    auto rest = [&](const char* name) { return engine::ui::Helper::seekNodeByName(layout.get(), name)->getPosition(); };
    const char* titles[] = {"title1", "title2", "title3"};
    for (const char* title : titles) {
        EXPECT_EQ(node(title)->getPosition(), rest(title) + engine::Point(0, 650)) << title;
    }
    EXPECT_EQ(node("black")->getOpacity(), 0);
    EXPECT_EQ(node("tanhao")->getOpacity(), 0);
    EXPECT_EQ(node("dot2")->getOpacity(), 0);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(node("num"))->getString(), "0%") << "the layout's text at first";

    advanceTo(0.5f + kSlack);
    EXPECT_GE(node("dot2")->getOpacity(), 245);
    advanceTo(0.6f);
    EXPECT_EQ(node("tanhao")->getOpacity(), 0);
    advanceTo(0.6f + kSlack);
    EXPECT_EQ(node("black")->getOpacity(), 128);
    advanceTo(1.0f - kSlack);
    EXPECT_TRUE(events.entries().empty()) << "nothing is loaded before 1.0 s";
    advanceTo(1.0f + kSlack);
    EXPECT_EQ(node("tanhao")->getOpacity(), 128);
    // Near full at 0.5 s and near nothing at 1.0 s: a linear half-second fade changes 8.5 a frame,
    // so the margin is a little over one frame.
    EXPECT_LE(node("dot2")->getOpacity(), 10);
    advanceTo(1.05f);
    EXPECT_EQ(node("title1")->getPosition(), rest("title1"));
    EXPECT_NE(node("title3")->getPosition(), rest("title3")) << "the last glyph is still falling";
    // One event for each picture, all between frame 58, where there were none, and frame 63.
    EXPECT_EQ(events.count(Loader::PROGRESS), 3u);
    advanceTo(1.45f);
    for (const char* title : titles) EXPECT_EQ(node(title)->getPosition(), rest(title)) << title;
}

TEST_F(SplashAndLoadingTest, ThePercentTheBarAndTheDotFollowTheProgress) {
    // The scene's own preload starts at 1.0 s and no time is advanced here, so the posted events
    // alone move the parts.
    Loading* loading = runLoading();
    engine::Node* root = loading->getChildren().at(1);
    auto* num = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekNodeByName(root, "num"));
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(engine::ui::Helper::seekNodeByName(root, "whitebar"));
    engine::Node* dot = engine::ui::Helper::seekNodeByName(root, "dot");
    ASSERT_TRUE(num && bar && dot);

    struct Case {
        int loaded, total;
        int pct;
        float d;  // how far the dot has run from the bar's left end
    };
    // The percent is cut, not rounded: 2 of 3 is 66. The dot waits until 4, then runs 9.12 for
    // each percent and stops at 96: 66 gives 62 * 9.12 = 565.44, and 96 or more gives 92 * 9.12 =
    // 839.04.
    const Case cases[] = {
        {0, 100, 0, 0},       {1, 100, 1, 0},      {3, 100, 3, 0},         {4, 100, 4, 0},
        {5, 100, 5, 9.12f},   {2, 3, 66, 565.44f}, {50, 100, 50, 419.52f}, {96, 100, 96, 839.04f},
        {97, 100, 97, 839.04f}, {99, 100, 99, 839.04f}, {100, 100, 100, 839.04f}, {1, 1, 100, 839.04f},
    };
    // The cases fall back from 66 to 50 percent, so the dot's place has to come from the latest
    // event and not from a running sum.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loaded) + " of " + std::to_string(c.total));
        postProgress(c.loaded, c.total);
        EXPECT_EQ(num->getString(), std::to_string(c.pct) + "%");
        EXPECT_FLOAT_EQ(bar->getPercent(), static_cast<float>(c.pct));
        // The dot rides a sine wave 28 high and 336 long, starting 420 left of the bar's position.
        // At 5 percent, d is 9.12 and the dot is about 4.75 above the bar's position.
        engine::Point expected = bar->getPosition() +
                                 engine::Point(-420 + c.d, 28 * std::sin(c.d * 2 * 3.14159265f / 336));
        EXPECT_NEAR(dot->getPositionX(), expected.x, 0.01f);
        EXPECT_NEAR(dot->getPositionY(), expected.y, 0.01f);
    }
}

TEST_F(SplashAndLoadingTest, OnceEveryPictureIsInTheClosingAnimationPlaysAndLeadsToTheMainMenu) {
    preloadPictures(2);
    Loading* loading = runLoading();
    engine::Node* root = loading->getChildren().at(1);
    advanceTo(1.1f);
    ASSERT_EQ(runningLayer<Loading>(), loading);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekNodeByName(root, "num"))->getString(), "100%");

    // The scene stopped listening: a late progress event changes nothing.
    postProgress(1, 3);
    // Were it still listening, 1 of 3 would turn this into 33%.
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekNodeByName(root, "num"))->getString(), "100%");
    pressBack();  // the loading scene takes no key
    ++frames_;
    EXPECT_FALSE(director()->isEnded());

    // Brackets the end of the closing animation: still running at frame 276, over by frame 312.
    advanceTo(1.1f + 3.5f);
    EXPECT_EQ(runningLayer<Loading>(), loading) << "still closing";
    advanceTo(1.1f + 4.1f);
    Main* menu = runningLayer<Main>();
    ASSERT_NE(menu, nullptr) << "\"end\" leads to the main menu";
    ASSERT_GE(menu->getChildrenCount(), 1u);
    auto* backdrop = dynamic_cast<Background*>(menu->getChildren().at(0));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getLocalZOrder(), 0);
    // The picture the loading scene shows too, so the backdrop stays the same across the change.
    EXPECT_EQ(backdrop->getPicture()->getTexture()->getPath(), "map/map2_blur.jpg");
}

TEST_F(SplashAndLoadingTest, WithNoPictureListTheLoadingSceneStillMovesOn) {
    engine::FileUtils::getInstance()->setSearchPaths({folder_.path()});
    Loader::getInstance()->init();
    // The scratch folder holds no list, so init() has found none. The built assets must be back
    // before the scene runs, since its layout and backdrop are read from there.
    engine::FileUtils::getInstance()->setSearchPaths({testing_support::builtAssetsFolder()});
    testing_support::EventRecorder events;
    events.listen(Loader::PROGRESS, 3);
    events.listen(Loader::COMPLETE, 1);
    runLoading();
    advanceTo(1.1f);
    // With no picture there is no progress to report, so COMPLETE alone has to set the closing
    // going.
    EXPECT_EQ(events.names(), std::vector<std::string>{Loader::COMPLETE});
    EXPECT_EQ(logs().count("there is no pic.xml"), 1u);
    advanceTo(1.1f + 4.1f);
    EXPECT_NE(runningLayer<Main>(), nullptr);
}

// A damaged layout of the loading scene is one line, the file's own, and the
// scene still moves on to the menu.
TEST_F(SplashAndLoadingTest, ADamagedLayoutIsToldOnceAndTheSceneMovesOn) {
    preloadPictures(1);
    // Written into the folder that preloadPictures made the source of assets, so the scene finds
    // this file as its layout.
    folder_.write("csb/main/loading.csb", "{ not json");
    runLoading();
    advanceTo(1.1f);
    // There is no closing animation to wait for without a layout, so the menu is up at 1.1 s
    // instead of some four seconds later.
    EXPECT_NE(runningLayer<Main>(), nullptr);
    // One line in all: the nodes that can't be found must not add lines of their own.
    EXPECT_EQ(logs().lines().size(), 1u) << ::testing::PrintToString(logs().lines());
    EXPECT_EQ(logs().count("LayoutReader: csb/main/loading.csb: not valid JSON"), 1u);
}

TEST_F(SplashAndLoadingTest, TheBusyIndicatorTurnsOnceASecondInTheMiddleUntilClosed) {
    engine::Scene* scene = engine::Scene::create();
    TinyLoadingPop* busy = TinyLoadingPop::create();
    scene->addChild(busy);
    runScene(scene);
    ASSERT_EQ(busy->getChildrenCount(), 1u);
    auto* ring = dynamic_cast<engine::Sprite*>(busy->getChildren().at(0));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getTexture()->getPath(), "loading/tiny_loading.png");
    EXPECT_EQ(ring->getPosition(), engine::Point(1300, 621));
    // The turning starts a frame after it is run, so 31 frames give 30 of motion, half a second
    // and half a turn.
    advance(31);
    EXPECT_NEAR(ring->getRotation(), 180, 0.5f);
    advance(60);
    // The remainder makes the check hold whether the angle keeps growing to 540 or wraps round at
    // 360.
    EXPECT_NEAR(std::fmod(ring->getRotation(), 360.0f), 180, 0.5f) << "for ever";

    busy->close();
    // Asks the scene, not busy, which may no longer exist once it has been taken out.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
