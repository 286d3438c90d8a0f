#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/game.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "popup/cover_save.h"
#include "popup/item_shop.h"
#include "popup/pop_up.h"
#include "popup/save.h"
#include "support/fresh_storage.h"
#include "support/offscreen_test.h"

namespace {

using engine::Color4B;
using engine::Point;

const Color4B kBackdrop(60, 160, 90, 255);

// The save list, the overwrite card and the item shop over a plain scene on
// the 2208 x 1242 design, drawn at half size.
class SaveDialogScreenshot : public testing_support::OffscreenTest {
protected:
    SaveDialogScreenshot() : OffscreenTest(1104, 621, 2208, 1242) {}

    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped()) return;
        auto* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(kBackdrop));
        stack = popup::PopUp::create();
        scene->addChild(stack, 100, "popup");
        runScene(scene);
        data::Game::getInstance()->addGameSave(4, 900);
        data::Game::getInstance()->addGameSave(12, 5400);
        advance();
    }

    void save(const std::string& name) {
        std::filesystem::create_directories(ZORVI_SCREENSHOT_DIR);
        EXPECT_TRUE(renderer().saveScreenshot(std::string(ZORVI_SCREENSHOT_DIR) + "/" + name + ".png"));
    }
    // Lemon yellow, as the used rows' strip.
    static bool lemon(const Color4B& c) { return c.r > 200 && c.g > 170 && c.b < 140; }
    static bool blue(const Color4B& c) { return c.b > c.r + 60 && c.b > 150; }
    static bool white(const Color4B& c) { return c.r > 225 && c.g > 225 && c.b > 225; }

    testing_support::FreshStorage storage;
    popup::PopUp* stack = nullptr;
};

TEST_F(SaveDialogScreenshot, TheListShowsTwoSavesAndAnEmptySlotOnItsCard) {
    stack->addTopPop(popup::Save::create());
    advance(32);
    save("save_list");
    // Rows from the list's top edge (y 907) down, 92 high with 15 between.
    const float left = 1104 - 430;
    for (int row = 0; row < 2; ++row) {
        const float y = 907 - 46 - row * 107.0f;
        EXPECT_TRUE(blue(pixelAt({left + 20, y}))) << "the place number's strip, row " << row;
        EXPECT_TRUE(lemon(pixelAt({left + 800, y}))) << "the row's strip, row " << row;
    }
    EXPECT_TRUE(white(pixelAt({left + 800, 907 - 46 - 214}))) << "the empty row";
    // The card's cream body below the rows, and the dimmed scene beside the card.
    const Color4B body = pixelAt({1104, 330});
    EXPECT_GT(body.r, 230);
    EXPECT_GT(body.g, 210);
    const Color4B beside = pixelAt({200, 600});
    EXPECT_LT(beside.g, kBackdrop.g - 40);
}

// After a new save that could not be stored: the same list, its empty row
// still there, under a title that says the game was not saved.
TEST_F(SaveDialogScreenshot, AListAfterASaveThatWasNotStoredSaysSoInItsTitle) {
    popup::Save* list = popup::Save::create();
    list->showNotSaved();
    stack->addTopPop(list);
    advance(32);
    save("save_list_not_saved");
    const float left = 1104 - 430;
    EXPECT_TRUE(white(pixelAt({left + 800, 907 - 46 - 214}))) << "the empty row";
    // The title's white letters along the middle of the header band: "Not saved! Try again?" is
    // half as long again as "Save your game".
    float first = -1, last = -1;
    for (float x = 1104 - 440; x < 1104 + 360; x += 2) {
        if (!white(pixelAt({x, 1242 - 30 - 200}))) continue;
        if (first < 0) first = x;
        last = x;
    }
    EXPECT_GT(last - first, 560) << "from " << first << " to " << last;
}

TEST_F(SaveDialogScreenshot, TheOverwriteCardShowsTheChosenSaveInTheMiddle) {
    stack->addTopPop(popup::CoverSave::create(2));
    advance(32);
    save("cover_save");
    EXPECT_TRUE(blue(pixelAt({1104 - 421 + 20, 621})));
    EXPECT_TRUE(lemon(pixelAt({1104 - 421 + 800, 621})));
    // "no" green on the left, "yes" red on the right, below the row.
    const Color4B no = pixelAt({1104 - 221 - 110, 621 - 230});
    const Color4B yes = pixelAt({1104 + 259 + 110, 621 - 230});
    EXPECT_GT(no.g, no.r + 60);
    EXPECT_GT(yes.r, yes.g + 60);
}

TEST_F(SaveDialogScreenshot, TheItemShopShowsItsThreeBarsAndTheGold) {
    stack->addTopPop(popup::ItemShop::create());
    advance(32);
    save("item_shop");
    // Each bar: the dark strip behind the icon at its left end, the orange buy button at its right.
    for (float y : {1212.0f - 330, 1212.0f - 550, 1212.0f - 770}) {
        const Color4B dark = pixelAt({1104 - 650, y + 55});
        EXPECT_LT(dark.r + dark.g + dark.b, 300) << y;
        const Color4B buy = pixelAt({1104 + 510 - 120, y});
        EXPECT_GT(buy.r, buy.b + 80) << y;
    }
    // The gold plate at the top left, dark over the dimmed backdrop.
    const Color4B plate = pixelAt({36 + 300, 1242 - 36 - 20});
    EXPECT_LT(plate.g, 100);
}

}  // namespace
