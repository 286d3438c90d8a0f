/*
 * Tests the item shop against real gold, item counts, catalogue rows and the item bar that a
 * bought icon flies to. Each of three bars sells one item in packs of five: plus and minus change
 * the quantity, and the money button takes the gold, adds the items and starts a flight of about a
 * second that ends in an itemshock event carrying the button's code. Counts and gold last from one
 * pass of a loop to the next, so tests set them or compare with a value read beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item.h"
#include "data/shop.h"
#include "data/user.h"
#include "engine/ui/button.h"
#include "engine/ui/helper.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "hud/item_ui.h"
#include "popup/item_shop.h"
#include "popup_test.h"

namespace {

using engine::Point;
using engine::Size;

// The shop on a play scene's stack, beside the item bar it flies to.
class ItemShopTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The bar is in place before a shop opens, because it supplies the landing positions.
        itemBar = ItemUI::create(1);
        root->addChild(itemBar, 20, "itemUI");
        // The shop posts gamesesume, not the gamesume of the info dialogs. The names are matched
        // as strings, so listening for the other one would leave the count at 0.
        events.listen("gamesesume");
        events.listen("itemshock", 1);
    }

    // Waits for the slide in, so callers can tap at once. A test that needs the starting position
    // creates the shop itself.
    popup::ItemShop* open() {
        shop = popup::ItemShop::create();
        stack->addTopPop(shop);
        slide();
        return shop;
    }
    engine::Node* bar(const char* name) const { return engine::ui::Helper::seekNodeByName(shop, name); }
    static std::string text(engine::Node* in, const char* name) {
        engine::ui::Widget* widget = engine::ui::Helper::seekWidgetByName(in, name);
        if (auto* t = dynamic_cast<engine::ui::Text*>(widget)) return t->getString();
        if (auto* a = dynamic_cast<engine::ui::TextAtlas*>(widget)) return a->getString();
        return "<none>";
    }
    // The bar's quantity and total.
    std::vector<std::string> shown(const char* name) const { return {text(bar(name), "num"), text(bar(name), "label")}; }
    std::string gold() const { return text(engine::ui::Helper::seekNodeByName(shop, "tip"), "label"); }
    Size strip(const char* barName, const char* name) const {
        return engine::ui::Helper::seekWidgetByName(bar(barName), name)->getContentSize();
    }
    // Goes from half the content size to world coordinates, so the result doesn't depend on the
    // node's anchor point or parents.
    static Point middleOf(const engine::Node* node) {
        const Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    void press(const char* barName, const char* what) {
        // The money button is a direct child of the bar, while add and min wrap a child called
        // touch that takes the tap. The conversion to std::string makes this a comparison of text,
        // not of pointers.
        engine::Node* button = std::string(what) == "money" ? bar(barName)->getChildByName("money")
                                                            : bar(barName)->getChildByName(what)->getChildByName("touch");
        tap(middleOf(button));
    }
    static int owned(int item) { return data::Item::getInstance()->getUserItemNumByItemID(item); }

    ItemUI* itemBar = nullptr;
    popup::ItemShop* shop = nullptr;
};

TEST_F(ItemShopTest, TheShopShowsTheGoldAndTheOwnedCountsAndSlidesItsRootDown) {
    data::User::getInstance()->setGold(321);
    shop = popup::ItemShop::create();
    stack->addTopPop(shop);
    engine::Node* tip = engine::ui::Helper::seekNodeByName(shop, "tip");
    EXPECT_EQ(tip->getParent()->getPosition(), Point(0, visibleHeight()));
    EXPECT_EQ(tip->getPosition(), Point(36, visibleHeight() - 36));
    EXPECT_EQ(engine::ui::Helper::seekNodeByName(shop, "itemPanel")->getPosition(),
              Point(visibleWidth() / 2, visibleHeight() - 30));
    EXPECT_EQ(shop->getChildByTag(popup::PopBase::MASK_TAG)->getOpacity(), 0);
    slide();
    EXPECT_NEAR(tip->getParent()->getPositionY(), 0, 0.01);
    EXPECT_FALSE(shop->isInTransition());
    EXPECT_EQ(shop->getChildByTag(popup::PopBase::MASK_TAG)->getOpacity(), 127);
    EXPECT_EQ(gold(), "321");
    for (const char* name : {"bar", "bar_0", "bar_1"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(text(bar(name), "itemnum"), "5");
    }
    // Each bar opens at one pack of 5. The totals give the price of a piece: 30 / 5 = 6, 10 / 5 =
    // 2 and 50 / 5 = 10.
    EXPECT_EQ(shown("bar"), (std::vector<std::string>{"5", "30"}));
    EXPECT_EQ(shown("bar_0"), (std::vector<std::string>{"5", "10"}));
    EXPECT_EQ(shown("bar_1"), (std::vector<std::string>{"5", "50"}));
    EXPECT_EQ(strip("bar", "blue"), Size(98, 75));
    EXPECT_EQ(strip("bar_1", "black3"), Size(240, 140));
}

TEST_F(ItemShopTest, TheMaskTakesNoTouches) {
    int taps = 0;
    auto* below = engine::ui::Button::create("pic/ui/btn_green_normal.png");
    below->setPosition(120, 100);
    below->addTouchEventListener([&taps](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
        taps += type == engine::ui::Widget::TouchEventType::Ended;
    });
    root->addChild(below);
    open();
    // The button lies outside the shop's own widgets, so the tap arrives although the mask covers
    // the screen.
    tap({120, 100});
    EXPECT_EQ(taps, 1);
}

TEST_F(ItemShopTest, PlusAndMinusStepByOnePackBetweenFiveAndAHundred) {
    open();
    press("bar", "add");
    EXPECT_EQ(shown("bar"), (std::vector<std::string>{"10", "60"}));
    press("bar", "add");
    EXPECT_EQ(shown("bar"), (std::vector<std::string>{"15", "90"}));
    EXPECT_EQ(clicks(), 2u);
    // Two presses have brought the quantity to 15; 17 more add 85 and reach exactly 100, at 6 each
    // 600. That makes 19 clicks, and the next press adds neither pieces nor a click.
    for (int i = 0; i < 17; ++i) press("bar", "add");
    EXPECT_EQ(shown("bar"), (std::vector<std::string>{"100", "600"}));
    EXPECT_EQ(clicks(), 19u);
    press("bar", "add");
    EXPECT_EQ(shown("bar"), (std::vector<std::string>{"100", "600"}));
    EXPECT_EQ(clicks(), 19u) << "silent at the top";
    press("bar", "min");
    EXPECT_EQ(shown("bar"), (std::vector<std::string>{"95", "570"}));

    // This bar is still at its opening 5, so the lower limit is met by the first press. The 20th
    // click is the minus on the other bar.
    press("bar_0", "min");
    EXPECT_EQ(shown("bar_0"), (std::vector<std::string>{"5", "10"}));
    EXPECT_EQ(clicks(), 20u) << "silent at the bottom";
}

TEST_F(ItemShopTest, TooLittleGoldBuysNothing) {
    // One short of the price: three presses bring the quantity from 5 to 20, and 20 pieces at 6
    // cost 120.
    data::User::getInstance()->setGold(119);
    open();
    for (int i = 0; i < 3; ++i) press("bar", "add");
    const size_t before = clicks();
    press("bar", "money");
    EXPECT_EQ(data::User::getInstance()->getGold(), 119);
    EXPECT_EQ(owned(1), 5);
    EXPECT_EQ(shown("bar"), (std::vector<std::string>{"20", "120"}));
    EXPECT_EQ(clicks(), before);
    // Longer than the flight of a successful buy, so an icon sent off by mistake would have landed
    // and been counted.
    advanceSeconds(1.2f);
    EXPECT_EQ(events.count("itemshock"), 0u);
}

TEST_F(ItemShopTest, ABuyTakesTheGoldAddsTheItemsAndFliesTheIconToItsButton) {
    const struct {
        const char* bar;
        int item;
        int code;
        int packs;
        int gold;
    } cases[] = {{"bar", 1, 6, 4, 380}, {"bar_0", 2, 7, 1, 490}, {"bar_1", 3, 8, 2, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar);
        data::User::getInstance()->setGold(500);
        const int before = owned(c.item);
        open();
        // Counts from 1 because the bar already shows one pack when the shop opens.
        for (int i = 1; i < c.packs; ++i) press(c.bar, "add");
        const size_t clicked = clicks();
        press(c.bar, "money");
        EXPECT_EQ(data::User::getInstance()->getGold(), c.gold);
        EXPECT_EQ(gold(), std::to_string(c.gold));
        EXPECT_EQ(owned(c.item), before + 5 * c.packs);
        EXPECT_EQ(text(bar(c.bar), "itemnum"), std::to_string(before + 5 * c.packs));
        EXPECT_EQ(text(bar(c.bar), "num"), "5");
        EXPECT_EQ(clicks(), clicked + 1);
        EXPECT_EQ(raw().one("SELECT `method` FROM user_item_log ORDER BY rowid DESC LIMIT 1"), "1");

        // The icon is found as the shop's newest child, so this has to come right after the buy,
        // before another child is added.
        engine::Node* flying = shop->getChildren().back();
        EXPECT_EQ(flying->getLocalZOrder(), 100);
        EXPECT_EQ(flying->getName(), "icon");
        advanceSeconds(0.5f);
        EXPECT_EQ(events.count("itemshock"), 0u);
        // Together with the half second before, 1.05 seconds have passed. The event is absent at
        // the first check and present at the second, which places the landing between them.
        advanceSeconds(0.55f);
        ASSERT_EQ(events.count("itemshock"), 1u);
        EXPECT_EQ(events.entries().back().ints, std::vector<int>{c.code});
        EXPECT_EQ(shop->getChildByName("icon"), nullptr) << "the flown icon is gone";
        events.clear();
        // Takes the shop off directly instead of closing it, so no slide out has to be waited for
        // before the next pass.
        stack->popBack();
    }
}

TEST_F(ItemShopTest, TheIconLandsOnItsButton) {
    data::User::getInstance()->setGold(500);
    open();
    press("bar_0", "money");
    engine::Node* flying = shop->getChildren().back();
    // Just before the landing, when the icon is within 1 of its target but still exists. The
    // pointer must not be used after the flight, which removes the icon.
    advanceSeconds(0.99f);
    EXPECT_NEAR(flying->getPositionX(), itemBar->getPos(7).x, 1);
    EXPECT_NEAR(flying->getPositionY(), itemBar->getPos(7).y, 1);
}

TEST_F(ItemShopTest, TheStripsWidenWithTheDigitsOfTheShownCount) {
    const struct {
        int owned;
        const char* shown;
        // Each further digit widens both strips by 33: 98, 131, 164 and 240, 273, 306. A count of
        // 1003 is shown as 999, so it gets the three-digit widths.
        float strip, black;
    } cases[] = {{9, "9", 98, 240}, {10, "10", 131, 273}, {100, "100", 164, 306}, {1003, "999", 164, 306}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        data::Item* items = data::Item::getInstance();
        // Adds the difference, because the count carries over between passes: from 5 to 9 adds 4,
        // then from 9 to 10 adds 1.
        items->add(2, c.owned - items->getUserItemNumByItemID(2), 0);
        open();
        EXPECT_EQ(text(bar("bar_0"), "itemnum"), c.shown);
        EXPECT_EQ(strip("bar_0", "red"), Size(c.strip, 75));
        EXPECT_EQ(strip("bar_0", "black2"), Size(c.black, 140));
        stack->popBack();
    }
}

TEST_F(ItemShopTest, ABuyOverNineHundredNinetyEightShowsNineNineNineAtTheWidestStrips) {
    data::Item::getInstance()->add(1, 998 - owned(1), 0);
    data::User::getInstance()->setGold(100);
    open();
    EXPECT_EQ(text(bar("bar"), "itemnum"), "998");
    press("bar", "money");
    // The limit applies to the label alone: 998 + 5 is stored as 1003 although 999 is shown.
    EXPECT_EQ(owned(1), 1003);
    EXPECT_EQ(text(bar("bar"), "itemnum"), "999");
    EXPECT_EQ(strip("bar", "blue"), Size(164, 75));
}

TEST_F(ItemShopTest, TheTipFollowsTheGoldUntilTheShopIsGone) {
    open();
    data::User::getInstance()->setGold(77);
    EXPECT_EQ(gold(), "77");
    stack->closeTopPop();
    slide();
    advance();
    EXPECT_EQ(stack->popNum(), 0);
    // The gold changes once more with the shop destroyed. There is no expectation; the change just
    // has to pass without reaching the old tip.
    data::User::getInstance()->setGold(78);
}

TEST_F(ItemShopTest, ClosingPostsGamesesumeOnceAsTheSlideOutStarts) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close");
        events.clear();
        // The sounds aren't reset between passes, so the clicks are counted from here.
        const size_t before = clicks();
        open();
        if (backKey) {
            EXPECT_TRUE(stack->closeTopPop());
        } else {
            tap(middleOf(engine::ui::Helper::seekWidgetByName(shop, "close")));
        }
        EXPECT_EQ(clicks() - before, backKey ? 0u : 1u);
        EXPECT_EQ(events.count("gamesesume"), 1u);
        EXPECT_EQ(stack->popNum(), 1);
        EXPECT_TRUE(shop->isInTransition());
        EXPECT_TRUE(stack->closeTopPop()) << "swallowed";
        slide();
        EXPECT_EQ(stack->popNum(), 0);
        EXPECT_EQ(events.count("gamesesume"), 1u);
    }
}

TEST_F(ItemShopTest, APackMissingFromTheCatalogueTakesNoGold) {
    data::User::getInstance()->setGold(500);
    data::Shop::getInstance();
    // This is the pack that bar_0 sells. At 10 gold it is well within the 500 available, so the
    // refusal can only come from the missing row.
    ASSERT_TRUE(raw().exec("DELETE FROM goods WHERE `gid`=2"));
    open();
    press("bar_0", "money");
    EXPECT_EQ(logs().count("ItemShop: no pack 2 in the catalogue; nothing is sold"), 1u);
    EXPECT_EQ(data::User::getInstance()->getGold(), 500);
    EXPECT_EQ(owned(2), 5);
}

}  // namespace
