/*
 * Checks the gold counter's two sources: a change of the player's gold replaces the shown number,
 * while a posted GOLDPLUS adds to the number on show and leaves the player's record alone. Both
 * reach every live counter through events, so the later tests put two counters side by side and
 * destroy one to see that the other still listens.
 */
#include <gtest/gtest.h>

#include "data/user.h"
#include "engine/ui/helper.h"
#include "engine/ui/text_atlas.h"
#include "hud/gold_ui.h"
#include "hud_test.h"

namespace {

using engine::Node;
using engine::Point;

class GoldUITest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        data::User::getInstance();  // the record's first row is written before any counter listens
        gold = addCounter();
    }

    GoldUI* addCounter() {
        auto* counter = GoldUI::create();
        game->addChild(counter, 20, "goldUI");
        return counter;
    }
    // Reads the digits on screen, not a stored value, and takes the counter as an argument so that
    // tests with two counters can tell them apart.
    static std::string shown(GoldUI* counter) {
        return dynamic_cast<engine::ui::TextAtlas*>(engine::ui::Helper::seekWidgetByName(counter, "goldnum"))
            ->getString();
    }
    static Node* icon(GoldUI* counter) { return engine::ui::Helper::seekNodeByName(counter, "goldlabel"); }

    GoldUI* gold = nullptr;
};

TEST_F(GoldUITest, ANewCounterShowsZeroFlushWithTheRightEdge) {
    EXPECT_EQ(shown(gold), "0");
    Node* box = engine::ui::Helper::seekNodeByName(gold, "gold");
    // The box's left edge is the screen width less its own width, which puts its right edge on the
    // screen's: on a screen 2208 wide, a box 300 wide would stand at 1908.
    EXPECT_EQ(box->getPosition(), Point(visible().width - box->getContentSize().width, 0));
    EXPECT_EQ(gold->getIconPos(), world(icon(gold)));
    EXPECT_LT(gold->getIconPos().x, visible().width);
}

TEST_F(GoldUITest, FollowsThePlayersGoldAndCountsUpOnItsOwn) {
    data::User::getInstance()->setGold(37);
    EXPECT_EQ(shown(gold), "37");
    int one = 1;
    post(GoldUI::GOLDPLUS, &one);
    EXPECT_EQ(shown(gold), "38");
    // The counter shows 38 while the record still holds 37, so GOLDPLUS is a change of display
    // only.
    EXPECT_EQ(data::User::getInstance()->getGold(), 37);
    // The one action is a single bounce for the two changes together.
    EXPECT_EQ(icon(gold)->getNumberOfRunningActions(), 1u);
}

TEST_F(GoldUITest, CountingUpFromTextThatIsNoNumberStartsAtZero) {
    dynamic_cast<engine::ui::TextAtlas*>(engine::ui::Helper::seekWidgetByName(gold, "goldnum"))->setString("-");
    // "-" counts as 0, so adding 3 shows 3.
    gold->goldPlus(3);
    EXPECT_EQ(shown(gold), "3");
}

TEST_F(GoldUITest, ABounceEndsAtScaleOneWhateverTheLayoutScale) {
    icon(gold)->setScale(0.6f);
    post(GoldUI::GOLDSHOCK);
    advanceSeconds(0.5f);
    // The second bounce starts half a second into the first and runs beside it, hence two actions.
    // Both are over 1.1 seconds later, and the scale has settled at 1, not at the 0.6 set before.
    post(GoldUI::GOLDSHOCK);
    EXPECT_EQ(icon(gold)->getNumberOfRunningActions(), 2u);
    advanceSeconds(1.1f);
    EXPECT_EQ(icon(gold)->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(icon(gold)->getScale(), 1.0f);
}

TEST_F(GoldUITest, TwoCountersFollowTheGoldAndOneGoingLeavesTheOther) {
    GoldUI* second = addCounter();
    data::User::getInstance()->setGold(12);
    EXPECT_EQ(shown(gold), "12");
    EXPECT_EQ(shown(second), "12");
    // From here the pointer gold must not be used; the checks below go through second.
    destroy(gold);
    data::User::getInstance()->setGold(13);
    int two = 2;
    post(GoldUI::GOLDPLUS, &two);
    post(GoldUI::GOLDSHOCK);
    // 13 from the record plus 2 from GOLDPLUS. The two running actions are one bounce from
    // GOLDPLUS and one from GOLDSHOCK.
    EXPECT_EQ(shown(second), "15");
    EXPECT_EQ(icon(second)->getNumberOfRunningActions(), 2u);
}

// A dialog leaving the play scene removes "userGoldChange" by name; the next
// scene's counter may then reuse the freed place, and the old counter's
// destruction must not take the new counter's listener with it.
TEST_F(GoldUITest, AStaleHandleAfterARemovalByNameLeavesTheNextCounterListening) {
    global()->removeCustomEventListeners(data::User::GOLD_CHANGE);
    // The order matters: the new counter registers after the removal by name and before the old
    // one is destroyed, while the old one still holds its stale handle.
    GoldUI* next = addCounter();
    destroy(gold);
    data::User::getInstance()->setGold(21);
    EXPECT_EQ(shown(next), "21");
    int one = 1;
    post(GoldUI::GOLDPLUS, &one);
    EXPECT_EQ(shown(next), "22");
}

}  // namespace
