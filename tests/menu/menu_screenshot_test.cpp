#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/user.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/helper.h"
#include "menu/main.h"
#include "support/fresh_storage.h"
#include "support/offscreen_test.h"

namespace {

using engine::Color4B;
using engine::Point;

// The main menu of a player who has played the tutorial, drawn at half size on
// a 16:9 screen (2208 wide) and in the desktop window (2600 wide): first the
// menu panel, then the settings panel slid in over the golden backdrop.
class MenuScreenshot : public testing_support::OffscreenTest, public ::testing::WithParamInterface<int> {
protected:
    MenuScreenshot() : OffscreenTest(GetParam() / 2, 621, 2208, 1242) {}

    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped()) return;
        data::User::getInstance()->setFirst(false);
        scene = Main::createScene();
        runScene(scene);
        advance(75);
    }

    float width() const { return static_cast<float>(GetParam()); }
    Main* menu() const { return dynamic_cast<Main*>(scene->getChildren().front()); }
    void save(const std::string& name) {
        std::filesystem::create_directories(ZORVI_SCREENSHOT_DIR);
        EXPECT_TRUE(renderer().saveScreenshot(std::string(ZORVI_SCREENSHOT_DIR) + "/" + name + "_" +
                                              std::to_string(GetParam()) + ".png"));
    }
    static bool warm(const Color4B& c) { return c.r > c.b + 40; }
    static bool green(const Color4B& c) { return c.g > c.r + 40 && c.g > c.b + 20; }
    static bool orange(const Color4B& c) { return c.r > c.g + 40 && c.g > c.b + 20; }
    static bool blue(const Color4B& c) { return c.b > c.r + 60; }

    testing_support::FreshStorage storage;
    engine::Scene* scene = nullptr;
};

TEST_P(MenuScreenshot, TheMenuPanelThenTheSettingsPanel) {
    const float middle = width() / 2;
    save("menu");
    EXPECT_TRUE(green(pixelAt({middle - 250, 650}))) << "the start button";
    EXPECT_TRUE(orange(pixelAt({middle - 230, 445}))) << "the endless button";
    EXPECT_TRUE(blue(pixelAt({middle - 190, 268}))) << "the load button";
    EXPECT_TRUE(blue(pixelAt({71, 1242 - 71 - 30}))) << "the settings corner button";
    EXPECT_TRUE(blue(pixelAt({width() - 71, 1242 - 71 - 30}))) << "the help corner button";
    EXPECT_TRUE(warm(pixelAt({middle - 600, 500}))) << "the backdrop beside the buttons";
    // The letter plate's ink rim, scanned along the middle of its slots, lies centred.
    float left = -1, right = -1;
    for (float x = middle - 600; x < middle + 600; x += 1) {
        const Color4B c = pixelAt({x, 1242 - 84});
        if (c.r < 90 && c.g < 70 && c.b < 110) {
            if (left < 0) left = x;
            right = x;
        }
    }
    EXPECT_NEAR((left + right) / 2, middle, 6) << "the letter plate from " << left << " to " << right;

    menu()->clickSetting();
    advance(95);
    save("menu_settings");
    const struct {
        const char* what;
        Point at;
    } tiles[] = {{"sound", {middle - 150 - 340, 621 + 160}},
                 {"music", {middle, 621 + 160}},
                 {"help", {middle + 150 + 340, 621 + 160}}};
    for (const auto& tile : tiles) {
        const Color4B c = pixelAt(tile.at);
        EXPECT_GT(c.r, 200) << tile.what << ": the tile's cream card";
        EXPECT_GT(c.g, 190) << tile.what;
    }
    // Both switches on: green tracks.
    EXPECT_TRUE(green(pixelAt({middle - 150 - 340 - 45, 621 - 105}))) << "sound on";
    EXPECT_TRUE(green(pixelAt({middle - 45, 621 - 105}))) << "music on";
    EXPECT_TRUE(warm(pixelAt({middle - 250, 450}))) << "the buttons have gone";
    EXPECT_TRUE(blue(pixelAt({71, 1242 - 71 - 30}))) << "the back button in the corner";
}

INSTANTIATE_TEST_SUITE_P(Widths, MenuScreenshot, ::testing::Values(2208, 2600));

}  // namespace
