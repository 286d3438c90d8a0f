/*
 * Drives the item bar with taps and posted events and reads back what it reports. The fixture adds
 * one bar of type 1 to `game` and gathers the clicked items' names in `clicks` through a listener
 * on the bar itself. Taps run from a button out to that listener, while ITEMSHOCK runs the other
 * way, from the global dispatcher into the bar, where it starts an action on one label. Lookups
 * search whichever bar `bar` points to, so a test that swaps the bar must reassign it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/helper.h"
#include "hud/item_ui.h"
#include "hud_test.h"

namespace {

using engine::Node;
using engine::Point;

class ItemUITest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        bar = addBar(1);
    }

    ItemUI* addBar(ItemUI::Type type) {
        auto* item = ItemUI::create(type);
        game->addChild(item, 20, "itemUI");
        // The payload is a pointer to a string, so the name is copied into `clicks` while the
        // event is still being dispatched.
        item->addListener(ItemUI::ITEM_CLICK, [this](engine::EventCustom* event) {
            clicks.push_back(*static_cast<std::string*>(event->getUserData()));
        });
        return item;
    }
    engine::ui::Widget* widget(const std::string& name) const {
        return engine::ui::Helper::seekWidgetByName(bar, name);
    }

    ItemUI* bar = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ItemUITest, TheBarSitsCentredOnTheBottomEdgeWithItsTipsHidden) {
    Node* panel = widget("panel");
    EXPECT_EQ(panel->getPosition(), Point(visible().width / 2 - panel->getContentSize().width / 2, 0));
    EXPECT_FALSE(widget("text1")->isVisible());
    EXPECT_FALSE(widget("text4")->isVisible());
    EXPECT_FALSE(widget("magicgray")->isVisible());
}

TEST_F(ItemUITest, EachButtonReportsItsItemOnTheBarsOwnDispatcher) {
    std::vector<std::string> global;
    auto handle = HudTest::global()->addCustomEventListener(ItemUI::ITEM_CLICK,
                                                            [&](engine::EventCustom*) { global.push_back("heard"); });
    struct Case {
        int code;
        const char* item;
    };
    for (const Case& c : {Case{7, "bomb"}, Case{8, "magic"}, Case{6, "shock"}}) {
        tap(bar->getPos(c.code));
        EXPECT_EQ(clicks, std::vector<std::string>{c.item}) << c.code;
        // Emptied after each tap, so the comparison above proves one post per tap and not just a
        // matching last entry.
        clicks.clear();
    }
    // With the grey picture shown in place of the button, a tap on the same spot must still report
    // "magic".
    widget("magic")->setVisible(false);
    widget("magicgray")->setVisible(true);
    tap(bar->getPos(8));
    EXPECT_EQ(clicks, std::vector<std::string>{"magic"});
    EXPECT_TRUE(global.empty());
    // The lambda holds the local `global` by reference, so it must leave the shared dispatcher
    // before this test returns.
    engine::EventDispatcher::removeListener(handle);
}

TEST_F(ItemUITest, APressThatIsCancelledOrReleasedElsewherePostsNothing) {
    const Point bomb = bar->getPos(7);
    touchDown(bomb);
    touchMove(bomb + Point(0, 400));
    touchUp(bomb + Point(0, 400));
    touchDown(bomb);
    engine::Director::getInstance()->cancelTouch();
    advance();
    EXPECT_TRUE(clicks.empty());
    // Neither abandoned press may leave the button stuck: the next ordinary tap reports exactly
    // once.
    tap(bomb);
    EXPECT_EQ(clicks, std::vector<std::string>{"bomb"});
}

TEST_F(ItemUITest, PositionsAreTheButtonsWorldPositions) {
    EXPECT_EQ(bar->getPos(7), world(widget("bomb")));
    EXPECT_EQ(bar->getPos(8), world(widget("magic")));
    EXPECT_EQ(bar->getPos(6), world(widget("shock")));
    // 5 and 9 lie just outside the known codes 6 to 8 and give the origin.
    EXPECT_EQ(bar->getPos(5), Point(0, 0));
    EXPECT_EQ(bar->getPos(9), Point(0, 0));
}

TEST_F(ItemUITest, ABoughtPackBouncesItsLabelBackToScaleOne) {
    Node* magicLabel = engine::ui::Helper::seekNodeByName(bar, "magiclabel");
    int code = 8;
    post(ItemUI::ITEMSHOCK, &code);
    EXPECT_EQ(magicLabel->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(engine::ui::Helper::seekNodeByName(bar, "bomblabel")->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(engine::ui::Helper::seekNodeByName(bar, "shocklabel")->getNumberOfRunningActions(), 0u);
    // By 1.1 seconds the bounce is over, which also lets the loop below expect zero actions on the
    // magic label.
    advanceSeconds(1.1f);
    EXPECT_FLOAT_EQ(magicLabel->getScale(), 1.0f);
    int other = 5;
    post(ItemUI::ITEMSHOCK, &other);
    for (const char* label : {"bomblabel", "magiclabel", "shocklabel"}) {
        EXPECT_EQ(engine::ui::Helper::seekNodeByName(bar, label)->getNumberOfRunningActions(), 0u) << label;
    }
}

TEST_F(ItemUITest, APanelOnlyBarHasNoHandlersAndIgnoresBoughtPacks) {
    destroy(bar);
    bar = addBar(0);
    // Taken from the widget itself, because getPos gives only the origin on a bar of type 0.
    const Point bomb = world(widget("bomb"));
    tap(bomb);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(bar->getPos(7), Point(0, 0));
    int code = 7;
    post(ItemUI::ITEMSHOCK, &code);
    EXPECT_EQ(engine::ui::Helper::seekNodeByName(bar, "bomblabel")->getNumberOfRunningActions(), 0u);
}

TEST_F(ItemUITest, ThePlusHandlerPostsBothShopEventsOnRelease) {
    events.listen(ItemUI::MAINITEMUI);
    events.listen(ItemUI::GAMEITEMUI);
    auto* sender = engine::ui::Button::create();
    bar->clickPlus(sender, engine::ui::Widget::TouchEventType::Began);
    EXPECT_TRUE(events.entries().empty());
    bar->clickPlus(sender, engine::ui::Widget::TouchEventType::Ended);
    EXPECT_EQ(events.names(), (std::vector<std::string>{"mainitemui", "gameitemui"}));
}

TEST_F(ItemUITest, DestroyingTheBarStopsItsListeners) {
    ItemUI* other = addBar(1);
    destroy(bar);
    int code = 7;
    post(ItemUI::ITEMSHOCK, &code);  // would reach a destroyed bar if its listener stayed
    // The surviving bar's single action shows that the event was still delivered. `bar` is not
    // used after its destruction.
    EXPECT_EQ(engine::ui::Helper::seekNodeByName(other, "bomblabel")->getNumberOfRunningActions(), 1u);
}

}  // namespace
