#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/user.h"
#include "engine/runtime/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/helper.h"
#include "engine/ui/text_atlas.h"
#include "hud/gold_ui.h"
#include "hud/item_ui.h"
#include "hud/ki_rsip_ui.h"
#include "hud/score_ui.h"
#include "hud/time_ui.h"
#include "support/fresh_storage.h"
#include "support/offscreen_test.h"

namespace {

using engine::Color4B;
using engine::Point;

const Color4B kBackdrop(34, 40, 58, 255);

// The play scene's heads-up widgets over a plain backdrop, drawn at half size
// on a 16:9 screen (2208 wide) and on the desktop window's 2600.
class HudScreenshotTest : public testing_support::OffscreenTest, public ::testing::WithParamInterface<int> {
protected:
    HudScreenshotTest() : OffscreenTest(GetParam() / 2, 621, 2208, 1242) {}

    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped()) return;
        auto* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(kBackdrop));
        auto* game = engine::Layer::create();
        scene->addChild(game);
        game->addChild(engine::Layer::create(), 99, "fly");
        score = ScoreUI::create();
        game->addChild(score, 20);
        auto* item = ItemUI::create(1);
        game->addChild(item, 20, "itemUI");
        time = TimeUI::create();
        time->setEndless(false);
        game->addChild(time, 20);
        auto* gold = GoldUI::create();
        game->addChild(gold, 20, "goldUI");
        gold->changeGold(1234);
        letters = KiRsipUI::create(false);
        game->addChild(letters, 20);
        runScene(scene);
        advance();
    }

    float width() const { return static_cast<float>(GetParam()); }

    bool differsFromBackdrop(const Point& at) {
        Color4B c = pixelAt(at);
        return std::abs(c.r - kBackdrop.r) + std::abs(c.g - kBackdrop.g) + std::abs(c.b - kBackdrop.b) > 60;
    }

    void save(const std::string& name) {
        std::filesystem::create_directories(ZORVI_SCREENSHOT_DIR);
        EXPECT_TRUE(renderer().saveScreenshot(std::string(ZORVI_SCREENSHOT_DIR) + "/" + name + "_" +
                                              std::to_string(GetParam()) + ".png"));
    }

    testing_support::FreshStorage storage;
    ScoreUI* score = nullptr;
    TimeUI* time = nullptr;
    KiRsipUI* letters = nullptr;
};

TEST_P(HudScreenshotTest, EveryWidgetShowsInItsCorner) {
    score->changeScore(4520);
    advance();
    save("hud");
    // The score counter's plate and digits at the top right, the clock at the top left.
    EXPECT_TRUE(differsFromBackdrop({width() - 150, 1242 - 26 - 60}));
    EXPECT_TRUE(differsFromBackdrop({93, 1242 - 85}));
    // The item bar in the middle of the bottom edge, the gold counter at the bottom right.
    EXPECT_TRUE(differsFromBackdrop({width() / 2, 106}));
    EXPECT_TRUE(differsFromBackdrop({width() - 330 + 62, 56}));
    // The letter plate at the top, and the empty middle of the screen.
    EXPECT_TRUE(differsFromBackdrop({764 + 75, 1094 + 64}));
    EXPECT_FALSE(differsFromBackdrop({width() / 2, 621}));
    EXPECT_FALSE(differsFromBackdrop({width() / 2, 420}));
}

TEST_P(HudScreenshotTest, TheEndlessScorePlateFitsItsOneNumber) {
    score->changeScore(4520);
    // The plate's lower edge, found down a column left of the numbers.
    auto plateBottom = [this] {
        float bottom = 1242;
        for (float y = 1242 - 30; y > 800; y -= 2) {
            const Color4B c = pixelAt({width() - 26 - 400, y});
            if (std::abs(c.r - kBackdrop.r) + std::abs(c.g - kBackdrop.g) + std::abs(c.b - kBackdrop.b) > 12) bottom = y;
        }
        return bottom;
    };
    advance();
    EXPECT_NEAR(plateBottom(), 1242 - 26 - 270, 12) << "three rows";
    score->setEndLess(true);
    advance();
    save("hud_endless");
    EXPECT_NEAR(plateBottom(), 1242 - 26 - 120, 12) << "the score's row";
    score->setEndLess(false);
    advance();
    EXPECT_NEAR(plateBottom(), 1242 - 26 - 270, 12) << "three rows again";
}

TEST_P(HudScreenshotTest, ACaughtLetterShowsItsRewardAndLightsItsSlot) {
    const Point slotK(764 + 75, 1094 + 64);
    const Color4B dim = pixelAt(slotK);
    letters->getLetter("K");
    advanceSeconds(0.8f);
    save("letter_reward");
    // The reward panel in the middle of the screen: the burst behind the letter, and the coin.
    const Point panel(width() / 2, 621 + 150);
    EXPECT_TRUE(differsFromBackdrop(panel + Point(0, 30)));
    EXPECT_TRUE(differsFromBackdrop(panel + Point(-45, -115)));
    // The "+1" beside the coin: gold digits inside the ink rim the other numbers have.
    int gold = 0, ink = 0;
    for (float y = panel.y - 150; y < panel.y - 80; y += 2) {
        for (float x = panel.x + 8; x < panel.x + 112; x += 2) {
            const Color4B c = pixelAt({x, y});
            gold += c.r > 200 && c.g > 140 && c.b < 120;
            ink += c.r < 110 && c.r > c.g + 15 && c.b > c.g + 30;
        }
    }
    EXPECT_GT(gold, 40);
    EXPECT_GT(ink, 40);
    advanceSeconds(1.5f);
    save("letter_landed");
    const Color4B lit = pixelAt(slotK);
    // The lit slot is its full red; dim, it was mostly the dark socket.
    EXPECT_GT(lit.r, dim.r + 60);
    EXPECT_FALSE(differsFromBackdrop(panel + Point(0, 30)));
}

// The bar names its three items under their buttons, and still names the
// magic once it is used up for the stage and its grey button stands in.
TEST_P(HudScreenshotTest, TheItemBarNamesEachItemInEveryLook) {
    auto* bar = dynamic_cast<ItemUI*>(score->getParent()->getChildByName("itemUI"));
    ASSERT_NE(bar, nullptr);
    // White letters in the box of a label, sampled every 2 units.
    const auto lettersIn = [this](engine::Node* label) {
        const Point low = label->convertToWorldSpace({0, 0});
        const Point high = label->convertToWorldSpace({label->getContentSize().width, label->getContentSize().height});
        int n = 0;
        for (float y = low.y; y < high.y; y += 2) {
            for (float x = low.x; x < high.x; x += 2) {
                const Color4B c = pixelAt({x, y});
                n += c.r > 170 && c.g > 170 && c.b > 170;
            }
        }
        return n;
    };
    engine::Node* magicLabel = engine::ui::Helper::seekNodeByName(bar, "magiclabel");
    for (const char* name : {"bomblabel", "magiclabel", "shocklabel"}) {
        EXPECT_GT(lettersIn(engine::ui::Helper::seekNodeByName(bar, name)), 20) << name;
    }
    engine::ui::Helper::seekNodeByName(bar, bar->magicName)->setVisible(false);
    engine::ui::Helper::seekNodeByName(bar, bar->magicgrayName)->setVisible(true);
    advance();
    save("item_bar_magic_used");
    EXPECT_GT(lettersIn(magicLabel), 20) << "the grey magic button keeps its name";
}

INSTANTIATE_TEST_SUITE_P(Widths, HudScreenshotTest, ::testing::Values(2208, 2600));

}  // namespace
