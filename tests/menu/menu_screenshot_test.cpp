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

// A first play's menu, from its first frame, at the same two widths.
class FirstPlayMenuScreenshot : public MenuScreenshot {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped()) return;
        scene = Main::createScene();
        runScene(scene);
    }
    engine::Node* inMenu(const std::string& name) const {
        return engine::ui::Helper::seekNodeByName(menu()->getChildByName("gateway"), name);
    }
    // A node's box in the world.
    static engine::Rectangle box(const engine::Node* node) {
        const Point low = node->convertToWorldSpace({0, 0});
        const Point high = node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    static Point centre(const engine::Node* node) { return node->convertToWorldSpace(node->getAnchorPointInPoints()); }
    // White pixels (a label's letters) inside a box, sampled every 4 units.
    int whites(const engine::Rectangle& r) {
        int n = 0;
        for (float y = r.origin.y; y < r.origin.y + r.size.height; y += 4) {
            for (float x = r.origin.x; x < r.origin.x + r.size.width; x += 4) {
                const Color4B c = pixelAt({x, y});
                n += c.r > 230 && c.g > 230 && c.b > 230;
            }
        }
        return n;
    }
    // The label of a button, seen within it: its centre inside the button, and drawn.
    ::testing::AssertionResult labelOn(const char* label, const char* button) {
        engine::Node* text = inMenu(label);
        const engine::Rectangle on = box(inMenu(button));
        const Point at = centre(text);
        if (!on.containsPoint(at)) {
            return ::testing::AssertionFailure() << label << " at (" << at.x << ", " << at.y << ") outside " << button
                                                 << " from (" << on.origin.x << ", " << on.origin.y << ") size ("
                                                 << on.size.width << ", " << on.size.height << ")";
        }
        for (const engine::Node* n = text; n; n = n->getParent()) {
            if (!n->isVisible()) return ::testing::AssertionFailure() << label << ": " << n->getName() << " is hidden";
        }
        if (text->getDisplayedOpacity() < 250) {
            return ::testing::AssertionFailure() << label << " at opacity " << int(text->getDisplayedOpacity());
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_P(FirstPlayMenuScreenshot, ButtonLabelsStayOnTheirButtonsThroughTheEntranceAndTheSettingsSlides) {
    // The entrance grows each button from its centre, its label with it.
    for (int frame = 1; frame <= 40; ++frame) {
        advance();
        for (const auto& [label, button] : {std::pair{"guide", "startBtn"}, std::pair{"label", "endlessBtn"}}) {
            if (inMenu(button)->getScale() > 0.2f) {
                EXPECT_TRUE(labelOn(label, button)) << "frame " << frame;
            }
        }
        if (frame == 12) {
            save("menu_entrance");
            const engine::Rectangle button = box(inMenu("startBtn"));
            EXPECT_GT(whites(button), 3) << "the label grows inside its button";
            // Where a label scaled from its box's corner would be.
            const engine::Rectangle corner(button.origin.x - 250, button.origin.y - 80, 250, 80);
            EXPECT_EQ(whites(corner), 0) << "nothing of it below and left of the button";
        }
    }
    advance(45);
    // The settings panel in and out again: the start button keeps its label all the way.
    menu()->clickSetting();
    for (int frame = 0; frame < 95; ++frame) {
        advance();
        if (box(inMenu("startBtn")).getMaxX() > 0) {
            EXPECT_TRUE(labelOn("guide", "startBtn")) << "out, frame " << frame;
        }
    }
    menu()->clickMain();
    for (int frame = 0; frame < 95 && menu()->isSwitching(); ++frame) {
        advance();
        const engine::Rectangle button = box(inMenu("startBtn"));
        if (button.getMaxX() < 0) continue;
        EXPECT_TRUE(labelOn("guide", "startBtn")) << "in, frame " << frame;
        if (frame == 66) {
            save("menu_slide_in");
            EXPECT_GT(whites(button), 20) << "the sliding button shows its label";
        }
    }
    EXPECT_FALSE(menu()->isSwitching());
    // Back under the overlay, which draws the label again.
    advance(40);
    save("menu_first_play");
    EXPECT_GT(whites(box(inMenu("startBtn"))), 20);
}

INSTANTIATE_TEST_SUITE_P(Widths, FirstPlayMenuScreenshot, ::testing::Values(2208, 2600));

}  // namespace
