/*
 * Presses the item buttons of a running stage through the click handlers of its item bar and
 * checks what follows in the field, the button and gauge visibility, the background picture and
 * the dialog stack. Each test calls begin() first: it builds a stage and refreshes the two
 * pointers that the other helpers read. After a press the tests step frames by hand, so the
 * durations they name decide whether an effect still runs or has ended. The show flags in the user
 * data choose between a press that acts at once and one that opens a dialog and pauses the field.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/item.h"
#include "data/user.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/helper.h"
#include "game/background.h"
#include "game/game_entity.h"
#include "popup/item_info.h"
#include "game_fixture.h"
#include "hud/item_ui.h"
#include "engine/runtime/director.h"

namespace {

using game_testing::GameTest;
using engine::ui::Widget;

// The helpers use bar, field and game without null checks, so none of them may be called before
// begin().
class GameItemTest : public GameTest {
protected:
    // The flags go off after the base setup. With its flag on, a press opens the item's dialog and
    // pauses the field, and the tests that expect an immediate effect would then see none.
    void SetUp() override {
        GameTest::SetUp();
        data::User* user = data::User::getInstance();
        user->setShowBomb(false);
        user->setShowShock(false);
        user->setShowRage(false);
    }
    // Starts stage 1 with score 0 and 61 seconds. Calling it again within a test builds another
    // stage, so both pointers are looked up anew each time; the old ones belong to the previous
    // scene.
    Game* begin(bool endless = false) {
        start(1, 0, 61, endless);
        bar = dynamic_cast<ItemUI*>(game->getChildByName("itemUI"));
        field = game->getGameEntity();
        return game;
    }
    // Calls the handler directly with a null sender and the Ended phase, so no touch position is
    // involved. A name other than these three does nothing, and a misspelt one would pass
    // silently.
    void press(const std::string& item) {
        using Type = Widget::TouchEventType;
        if (item == "bomb") bar->clickBomb(nullptr, Type::Ended);
        if (item == "magic") bar->clickMagic(nullptr, Type::Ended);
        if (item == "shock") bar->clickShock(nullptr, Type::Ended);
    }
    // Searches below the item bar only; widgets elsewhere in the game need their own search from
    // the game node.
    Widget* widget(const std::string& name) const { return engine::ui::Helper::seekWidgetByName(bar, name); }

    bool shown(const std::string& name) const { return widget(name)->isVisible(); }
    // Finds the background by its type among the direct children of the game. The result is null
    // when there is none, which backgroundShows() does not check.
    Background* background() const {
        for (engine::Node* child : game->getChildren()) {
            if (auto* b = dynamic_cast<Background*>(child)) return b;
        }
        return nullptr;
    }
    // Compares textures instead of file names. This relies on a second sprite of the same picture
    // sharing the texture that is already loaded.
    bool backgroundShows(const char* picture) const {
        return background()->getPicture()->getTexture() == engine::Sprite::create(picture)->getTexture();
    }
    // The gauges are the scene's only progress timers: shock added last.
    engine::ProgressTimer* gauge(bool shock) const {
        // Filled in child order: slot 0 is the magic gauge, slot 1 the shock gauge. Adding another
        // progress timer to the game ahead of them would shift both.
        engine::ProgressTimer* found[2] = {nullptr, nullptr};
        int n = 0;
        for (engine::Node* child : game->getChildren()) {
            // The check on n keeps a third timer from being written past the array.
            if (auto* g = dynamic_cast<engine::ProgressTimer*>(child); g && n < 2) found[n++] = g;
        }
        return found[shock ? 1 : 0];
    }

    // Both pointers are borrowed from the scene and hold until the next begin() or until the scene
    // is left.
    ItemUI* bar = nullptr;
    GameEntity* field = nullptr;
};

// Three gold gets no answer from the button and four does, which pins the limit from both sides.
// With the dialog flag off, the press merely shows the tip text1.
TEST_F(GameItemTest, BombButtonOnlyInformsAndNeedsFourGold) {
    begin();
    data::User::getInstance()->setGold(3);
    press("bomb");
    EXPECT_FALSE(shown("text1"));

    data::User::getInstance()->setGold(4);
    press("bomb");
    EXPECT_TRUE(shown("text1"));
    EXPECT_FALSE(shown("text4"));
    // The tip is to last four seconds: still there after 3.9, gone after 3.9 + 0.2 = 4.1.
    advanceSeconds(3.9f);
    EXPECT_TRUE(shown("text1"));
    advanceSeconds(0.2f);
    EXPECT_FALSE(shown("text1"));

    data::User::getInstance()->setShowBomb(true);
    press("bomb");
    EXPECT_TRUE(fieldPaused());
    EXPECT_EQ(itemDialogPicture(), "pic/ui/bomb.png");
    // The event carries the address of the string, so it needs a named variable that outlives the
    // call.
    std::string bomb = "bomb";
    post(popup::ItemInfo::USEITEM_BACK_GAME, &bomb);
    // The item name in the event selects the effect; "bomb" must start neither of the two timed
    // ones.
    EXPECT_FALSE(field->isRage());
    EXPECT_FALSE(field->isShock());
}

// In the stage mode the first press starts the rage and swaps the button for its gray twin. A
// second press shows the tip text4 instead of starting another rage.
TEST_F(GameItemTest, MagicOncePerStageThenItsTip) {
    begin();
    press("magic");
    EXPECT_TRUE(field->isRage());
    EXPECT_TRUE(shown("magicgray"));
    EXPECT_FALSE(shown("magic"));
    EXPECT_TRUE(backgroundShows("map/map6_blur.jpg"));
    press("magic");
    EXPECT_TRUE(shown("text4"));
    EXPECT_FALSE(shown("text1"));

    // The countdown follows the rage; its end gives the button back.
    advanceSeconds(2);
    EXPECT_TRUE(game->getCountdownLabel()->isVisible());
    // Together with the two seconds before, 11 seconds have passed, which is beyond the ten of a
    // rage.
    advanceSeconds(9);
    EXPECT_FALSE(field->isRage());
    EXPECT_FALSE(game->getCountdownLabel()->isVisible());
    EXPECT_TRUE(shown("magic"));
    EXPECT_FALSE(shown("magicgray"));
    EXPECT_FALSE(backgroundShows("map/map6_blur.jpg"));
}

// With the flag on, the press alone must not start the rage; it begins when the dialog's use
// button is tapped, and the field is running again by then.
TEST_F(GameItemTest, MagicWithItsDialogPausesFirst) {
    begin();
    data::User::getInstance()->setShowRage(true);
    press("magic");
    EXPECT_TRUE(fieldPaused());
    EXPECT_FALSE(field->isRage());
    EXPECT_EQ(itemDialogPicture(), "pic/ui/magic.png");
    // Its use button: the dialog hands the game back, then the magic comes.
    slide();
    tapDialogWidget("buganduse");
    EXPECT_FALSE(fieldPaused());
    EXPECT_TRUE(field->isRage());
    EXPECT_TRUE(shown("magicgray"));
    slide();
    EXPECT_EQ(stack()->popNum(), 0);
}

// The setters are held as member pointers, so one loop can switch on the flag that belongs to each
// item. Every round switches its flag off again at the end, so no more than one is on at a time.
TEST_F(GameItemTest, EachPressWithItsShowFlagOpensTheDialogOfItsItem) {
    const struct {
        const char* item;
        void (data::User::*showFlag)(bool);
        const char* picture;
    } cases[] = {
        {"bomb", &data::User::setShowBomb, "pic/ui/bomb.png"},
        {"shock", &data::User::setShowShock, "pic/ui/lightning.png"},
        {"magic", &data::User::setShowRage, "pic/ui/magic.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        begin();
        // Four gold is what the bomb button asks for before it responds.
        data::User::getInstance()->setGold(4);
        (data::User::getInstance()->*c.showFlag)(true);
        press(c.item);
        EXPECT_TRUE(fieldPaused());
        EXPECT_EQ(stack()->popNum(), 1);
        EXPECT_EQ(itemDialogPicture(), c.picture);
        // Closing it without a use hands the game back and uses nothing.
        slide();
        tapDialogWidget("close");
        EXPECT_FALSE(fieldPaused());
        EXPECT_FALSE(field->isRage());
        EXPECT_FALSE(field->isShock());
        slide();
        EXPECT_EQ(stack()->popNum(), 0);
        (data::User::getInstance()->*c.showFlag)(false);
    }
}

TEST_F(GameItemTest, TheItemDialogsGoldCoversNothingOfTheHeadsUpWidgets) {
    // A bounding box is given in the space of the node's parent, so its origin is converted
    // through the parent before boxes from different branches are compared. The size is kept as it
    // is, and the node must have a parent.
    auto worldBox = [](engine::Node* node) {
        engine::Rectangle box = node->getBoundingBox();
        box.origin = node->getParent()->convertToWorldSpace(box.origin);
        return box;
    };
    begin();
    data::User::getInstance()->setGold(4);
    data::User::getInstance()->setShowBomb(true);
    press("bomb");
    slide();
    engine::Node* tip = engine::ui::Helper::seekNodeByName(stack(), "tip");
    ASSERT_NE(tip, nullptr);
    const engine::Rectangle gold = worldBox(engine::ui::Helper::seekNodeByName(tip, "plate"));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Guards the loop below: a plate placed off the screen would overlap no widget and pass
    // without meaning anything.
    EXPECT_TRUE(engine::Rectangle(0, 0, visible.width, visible.height).containsPoint(gold.origin));
    for (const char* name : {"pausebtn", "minute", "second", "cuscore", "totlenum", "levelnum", "bomb", "magic",
                             "shock", "goldnum"}) {
        engine::Node* widget = engine::ui::Helper::seekWidgetByName(game, name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_FALSE(gold.intersectsRect(worldBox(widget))) << name;
    }
}

TEST_F(GameItemTest, ShockHidesItsButtonBehindTheFillingGauge) {
    begin();
    press("shock");
    ASSERT_TRUE(field->isShock());
    // The item bar takes its look from the field as frames pass, so the checks wait two frames
    // after the press.
    advance(2);
    EXPECT_FALSE(shown("shock"));
    engine::ProgressTimer* shockGauge = gauge(true);
    EXPECT_TRUE(shockGauge->isVisible());
    EXPECT_EQ(shockGauge->getPosition(), bar->getPos(6));
    // The gauge shows the field's recharge value directly, on a scale that is full at 100.
    EXPECT_NEAR(shockGauge->getPercentage(), field->shockCDTime(), 1e-9);
    EXPECT_EQ(game->getCountdownLabel()->getString(), "5");
    // Blocked while the shock runs.
    press("magic");
    EXPECT_FALSE(field->isRage());
    // The limit of 3600 frames ends the loop even if the recharge never fills; the checks below
    // then fail instead of the test hanging.
    for (int i = 0; i < 60 * 60 && field->shockCDTime() < 100; ++i) advance();
    // One more frame lets the bar react to the full recharge.
    advance();
    EXPECT_TRUE(shown("shock"));
    EXPECT_FALSE(shockGauge->isVisible());
}

TEST_F(GameItemTest, RageBlocksShockAndBomb) {
    begin();
    // Plenty of gold, so a missing bomb tip can be put down to the rage alone.
    data::User::getInstance()->setGold(50);
    press("magic");
    press("shock");
    press("bomb");
    EXPECT_FALSE(field->isShock());
    EXPECT_FALSE(shown("text1"));
}

TEST_F(GameItemTest, ShineLooksStayThroughAnItemEnd) {
    begin();
    field->shining();
    EXPECT_TRUE(backgroundShows("map/map2_blur.jpg"));
    // A bomb's end during the shine mode leaves its look.
    field->useBomb({-5000, -5000});
    advanceSeconds(1);
    EXPECT_TRUE(backgroundShows("map/map2_blur.jpg"));
    // Twelve seconds after it began, the shine mode is over and its picture has to go.
    advanceSeconds(11);
    EXPECT_FALSE(field->isShining());
    EXPECT_FALSE(backgroundShows("map/map2_blur.jpg"));
    EXPECT_FALSE(game->getCountdownLabel()->isVisible());
}

TEST_F(GameItemTest, ABombDuringAShockKeepsTheShockLook) {
    begin();
    press("shock");
    ASSERT_TRUE(field->isShock());
    advanceSeconds(1.1f);
    ASSERT_TRUE(backgroundShows("map/map3_blur.jpg"));
    // front() on an empty board would be undefined, so the test stops here if no candy is there to
    // aim at.
    ASSERT_FALSE(field->getBoard().empty());
    Fish* target = field->getBoard().front();
    ASSERT_TRUE(field->useBomb(target->getPosition()));
    advance();
    EXPECT_TRUE(field->isShock());
    EXPECT_TRUE(backgroundShows("map/map3_blur.jpg"));
    EXPECT_TRUE(game->getCountdownLabel()->isVisible());
    EXPECT_FALSE(shown("shock"));
    // The shock's own end brings the plain look back.
    advanceSeconds(4.5f);
    EXPECT_FALSE(field->isShock());
    EXPECT_FALSE(backgroundShows("map/map3_blur.jpg"));
    EXPECT_FALSE(game->getCountdownLabel()->isVisible());
    EXPECT_TRUE(shown("magic"));
}

// The gray twin is switched along with the rest although it is hidden, so the state is right
// whichever of the two magic widgets is showing.
TEST_F(GameItemTest, ItemsSwitchOffTogether) {
    begin();
    game->setItemEnable(false);
    for (const char* name : {"shock", "bomb", "magic", "magicgray"}) EXPECT_FALSE(widget(name)->isEnabled()) << name;
    game->setItemEnable(true);
    for (const char* name : {"shock", "bomb", "magic", "magicgray"}) EXPECT_TRUE(widget(name)->isEnabled()) << name;
}

// In endless mode the magic is not limited to one use: its button gives way to a gauge and returns
// when the recharge is full.
TEST_F(GameItemTest, EndlessMagicFollowsTheRecharge) {
    begin(true);
    press("magic");
    ASSERT_TRUE(field->isRage());
    advanceSeconds(1.1f);
    engine::ProgressTimer* magicGauge = gauge(false);
    EXPECT_TRUE(magicGauge->isVisible());
    EXPECT_EQ(magicGauge->getPosition(), bar->getPos(8));
    EXPECT_FALSE(shown("magic"));
    for (int i = 0; i < 60 * 60 && field->rageCDTime() < 100; ++i) advance();
    // The button may return up to a second after the recharge is full, hence a wait of slightly
    // more than one second.
    advanceSeconds(1.1f);
    EXPECT_TRUE(shown("magic"));
    EXPECT_FALSE(magicGauge->isVisible());
}

TEST_F(GameItemTest, EndlessMagicPressedAgainOnceItShowsRunsItsFullTenSeconds) {
    begin(true);
    // Pressed late in a second of the clock, the rage ends up to a second
    // after its button comes back.
    const double posted = field->getLastPostedTime();
    while (field->getLastPostedTime() == posted) advance();
    advanceSeconds(0.9f);
    press("magic");
    ASSERT_TRUE(field->isRage());
    while (!shown("magic")) advance();
    // The case under test needs the overlap: the button is back while the first rage still runs.
    ASSERT_TRUE(field->isRage());
    press("magic");
    // Counted from the second press, the rage is on at 9.9 seconds and off at 10.1. If the first
    // rage's end had cut it short, the check at 9.9 would fail.
    advanceSeconds(9.9f);
    EXPECT_TRUE(field->isRage());
    advanceSeconds(0.2f);
    EXPECT_FALSE(field->isRage());
}

}  // namespace
