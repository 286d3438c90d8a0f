/*
 * Creates the heads-up widgets from layouts that hold a bare root node, then puts them through
 * their calls and events. The fixture writes the replacement layouts to a scratch folder and puts
 * that folder on the search path before a widget is created. The test first reads the log for the
 * node each widget misses, then exercises the widgets, and last checks that the flights have
 * cleared the "fly" layer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hud/gold_ui.h"
#include "hud/item_ui.h"
#include "hud/ki_rsip_ui.h"
#include "hud/pop_fly.h"
#include "hud/score_ui.h"
#include "hud/time_fly.h"
#include "hud/time_ui.h"
#include "hud_test.h"
#include "support/front_search_path.h"
#include "support/scratch_folder.h"

namespace {

// Every heads-up layout replaced by one whose root holds nothing the widgets
// look for: each widget says what it misses, works on stand-ins and shows less.
class DamagedLayoutTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Each name becomes a path, "score" giving csb/game/score.csb. The text is well-formed, so
        // what the widgets meet is a missing child and not an unreadable file.
        for (const char* name : {"score", "timeui", "gold", "item", "kirsip", "jiangli"}) {
            folder.write(std::string("csb/game/") + name + ".csb", R"({"root": {"type": "node", "name": "x"}})");
        }
        front = std::make_unique<testing_support::FrontSearchPath>(folder.path());
    }
    void TearDown() override {
        front.reset();
        HudTest::TearDown();
    }

    // Declared before front, so it is destroyed after it: the folder outlasts the search path that
    // points into it.
    testing_support::ScratchFolder folder;
    std::unique_ptr<testing_support::FrontSearchPath> front;
};

TEST_F(DamagedLayoutTest, EveryWidgetStillWorksAndSaysWhatIsMissing) {
    auto* score = ScoreUI::create();
    auto* clock = TimeUI::create();
    auto* gold = GoldUI::create();
    auto* item = ItemUI::create(1);
    auto* letters = KiRsipUI::create(false);
    for (engine::Node* widget : std::vector<engine::Node*>{score, clock, item, letters}) {
        ASSERT_NE(widget, nullptr);
        game->addChild(widget, 20);
    }
    game->addChild(gold, 20, "goldUI");
    EXPECT_TRUE(logs().contains("ScoreUI: csb/game/score.csb has no usable node \"panel\""));
    EXPECT_TRUE(logs().contains("TimeUI: csb/game/timeui.csb has no usable node \"pausebtn\""));
    EXPECT_TRUE(logs().contains("GoldUI: csb/game/gold.csb has no usable node \"goldlabel\""));
    EXPECT_TRUE(logs().contains("ItemUI: csb/game/item.csb has no usable node \"bomb\""));
    EXPECT_TRUE(logs().contains("KiRsipUI: csb/game/kirsip.csb has no usable node \"i2\""));

    score->changeScore(12);
    score->setTotleScore(0);
    score->setEndLess(true);
    clock->setEndless(true);
    gold->goldPlus(2);
    // The event carries the address of this local, so it has to stay alive until post() returns.
    int code = 7;
    post(ItemUI::ITEMSHOCK, &code);
    post(ScoreUI::SCOREUISHOCK);
    post(TimeUI::TIMEUISHOCK);
    game->addChild(PopFly::create({0, 0}, score->getScorePosition(), true));
    fly->addChild(TimeFly::create(3));
    letters->getLetter("K");  // waits for the time bonus to leave "fly"
    // Long enough for the time bonus to leave and the letter's reward to come up and go. Only then
    // is jiangli.csb loaded, so its message is checked here and not with the ones above.
    advanceSeconds(4);
    EXPECT_TRUE(logs().contains("KiRsipUI: csb/game/jiangli.csb has no usable node \"coin\""));
    EXPECT_EQ(fly->getChildrenCount(), 0u);
}

}  // namespace
