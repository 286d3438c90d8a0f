/*
 * Exercises the item dialog for its three item types: what it shows, how it hands control back to
 * the game, and what it stores. Using the item posts gamesume and then useitem_back_game with the
 * item's name, whereas closing posts gamesume alone. The dialog also reads and writes user data,
 * following the gold while it is open and flipping a per-item show flag. Tests share one audio
 * record and one list of posted events, so loops that count from zero reset them between passes.
 */
#include <gtest/gtest.h>

#include "data/user.h"
#include "engine/ui/helper.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "popup/item_info.h"
#include "popup_test.h"

namespace {

using engine::Point;
using Said = std::vector<std::pair<std::string, std::string>>;
using Type = popup::ItemInfo::ItemType;

class ItemInfoTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        listenText("gamesume");
        listenText("useitem_back_game");
        // A known amount, set before a dialog exists, so the label can be compared with an exact
        // string.
        data::User::getInstance()->setGold(37);
    }
    popup::ItemInfo* open(Type type) {
        dialog = popup::ItemInfo::create(type);
        stack->addTopPop(dialog);
        return dialog;
    }
    engine::Node* node(const std::string& name) const { return engine::ui::Helper::seekNodeByName(dialog, name); }
    // Looks for the label inside the tip rather than in the whole dialog, so another widget with
    // the same name can't be picked up. The cast is unchecked: the label has to be a TextAtlas.
    std::string goldShown() const {
        return static_cast<engine::ui::TextAtlas*>(engine::ui::Helper::seekNodeByName(node("tip"), "label"))
            ->getString();
    }

    popup::ItemInfo* dialog = nullptr;
};

TEST_F(ItemInfoTest, TheRootSlidesDownWithThePanelAtTheTopAndTheGoldAtTheCorner) {
    open(Type::SHOCK);
    const float w = visibleWidth(), h = visibleHeight();
    // This local hides the fixture's root node for the rest of the test; here it means the
    // dialog's own layout root, which is found through a child because it carries no tag.
    engine::Node* root = node("goldPanel")->getParent();
    EXPECT_EQ(root->getParent(), dialog);
    EXPECT_EQ(root->getLocalZOrder(), 100);
    EXPECT_EQ(root->getTag(), engine::Node::kInvalidTag);
    EXPECT_EQ(root->getPosition(), Point(0, h));
    EXPECT_EQ(node("goldPanel")->getPosition(), Point(w * 0.5f, h - 30));
    // The gold plate (100 high) rests in the bottom-left corner, clear of the clock.
    EXPECT_EQ(node("tip")->getPosition(), Point(36, 36 + 100));
    EXPECT_EQ(goldShown(), "37");
    EXPECT_TRUE(node("close")->isVisible());
    EXPECT_TRUE(node("bottomText")->isVisible());
    EXPECT_FALSE(node("bottomText_0")->isVisible());
    slide();
    EXPECT_NEAR(root->getPositionY(), 0, 0.01);
    EXPECT_FALSE(dialog->isInTransition());
}

TEST_F(ItemInfoTest, EachItemShowsItsOwnPictureTextsAndButtons) {
    // The two moves are horizontal offsets from the layout's own positions, and the lists name
    // widgets that must be visible or hidden for the type.
    const struct {
        Type type;
        const char* picture;
        const char* goldnum;
        float goldnumMove, itemMove;
        std::vector<std::string> shown, hidden;
    } cases[] = {
        {Type::BOMB, "pic/ui/bomb.png", "X5", 40, 0, {"itemmoreinfo3", "iteminfo2", "Sprite_13"},
         {"buganduse", "buganduse_Copy", "bottomText", "itemmoreinfo1", "itemmoreinfo4", "iteminfo6", "iteminfo3"}},
        {Type::SHOCK, "pic/ui/lightning.png", "X1", 0, 20, {"itemmoreinfo1", "iteminfo6", "buganduse", "bottomText"},
         {"buganduse_Copy", "Sprite_13", "itemmoreinfo3", "itemmoreinfo4", "iteminfo2", "iteminfo3"}},
        {Type::MAGIC, "pic/ui/magic.png", "X1", 0, 20, {"itemmoreinfo4", "iteminfo3", "buganduse", "bottomText"},
         {"buganduse_Copy", "Sprite_13", "itemmoreinfo1", "itemmoreinfo3", "iteminfo2", "iteminfo6"}},
    };
    // Where the layout puts them.
    dialog = popup::ItemInfo::create(Type::SHOCK);
    // The shock dialog has already moved its picture by 20, so subtracting 20 gives back the
    // layout's x: a reading of 120 means 100. Its goldnum isn't moved, so that x is taken as it
    // is.
    const float itemX = node("item")->getPositionX() - 20;
    const float goldnumX = node("goldnum")->getPositionX();
    for (const auto& c : cases) {
        SCOPED_TRACE(popup::ItemInfo::itemName(c.type));
        // The dialogs in this loop never go on the stack; the checks concern only what creation
        // sets up.
        dialog = popup::ItemInfo::create(c.type);
        EXPECT_EQ(static_cast<engine::ui::ImageView*>(node("item"))->getTexturePath(), c.picture);
        EXPECT_EQ(static_cast<engine::ui::Text*>(node("goldnum"))->getString(), c.goldnum);
        EXPECT_FLOAT_EQ(node("goldnum")->getPositionX(), goldnumX + c.goldnumMove);
        EXPECT_FLOAT_EQ(node("item")->getPositionX(), itemX + c.itemMove);
        for (const std::string& name : c.shown) EXPECT_TRUE(node(name)->isVisible()) << name;
        for (const std::string& name : c.hidden) EXPECT_FALSE(node(name)->isVisible()) << name;
    }
}

TEST_F(ItemInfoTest, TheUseButtonHandsTheGameBackThenUsesTheItemOnce) {
    open(Type::SHOCK);
    advanceSeconds(0.3f);
    // Called directly to reach the handler in the middle of the slide in. It makes a click but
    // posts nothing.
    dialog->buyAndUse(nullptr, engine::ui::Widget::TouchEventType::Ended);
    EXPECT_TRUE(said.empty()) << "not while it slides in";
    slide();
    const Point use = centreOf(node("buganduse"));
    tap(use);
    tap(use);
    // One click from the direct call during the slide plus two from the taps makes 3, while the
    // item is used once. The order of the two events matters as well: the game resumes before it
    // is told to use the item.
    EXPECT_EQ(clicks(), 3u);
    EXPECT_EQ(said, (Said{{"gamesume", ""}, {"useitem_back_game", "shock"}}));
    EXPECT_EQ(stack->popNum(), 1) << "still on the stack as the scene resumes";
    slide();
    EXPECT_EQ(stack->popNum(), 0);
}

TEST_F(ItemInfoTest, CloseAndTheDimmedAreaClickAndCloseButThePanelDoesNot) {
    for (bool onMask : {false, true}) {
        SCOPED_TRACE(onMask ? "dimmed area" : "close");
        said.clear();
        // Clears the clicks of the previous pass, so each pass can expect exactly 1. Recording is
        // switched on again after the reset.
        engine::AudioEngine::getInstance()->resetForTests();
        engine::AudioEngine::getInstance()->setRecording(true);
        open(Type::MAGIC);
        slide();
        tap(centreOf(node("iteminfo3")) + Point(0, 150));  // the card's body
        EXPECT_TRUE(said.empty());
        // The mask and the close button must give the same result, so one set of checks serves
        // both passes.
        tap(onMask ? Point(40, 40) : centreOf(node("close")));
        EXPECT_EQ(clicks(), 1u);
        EXPECT_EQ(said, (Said{{"gamesume", ""}}));
        slide();
        EXPECT_EQ(stack->popNum(), 0);
    }
}

TEST_F(ItemInfoTest, TheBackKeyClosesSilentlyAndBothPanelsLeaveUpwards) {
    open(Type::BOMB);
    slide();
    // World positions are compared, because the panels move with their parent and their local
    // positions would not show it.
    const float panelY = centreOf(node("goldPanel")).y, tipY = centreOf(node("tip")).y;
    engine::Node* mask = dialog->getChildByTag(popup::PopBase::MASK_TAG);
    EXPECT_TRUE(stack->closeTopPop());
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(said, (Said{{"gamesume", ""}}));
    // Twenty frames land in the middle of the slide out, when both panels have risen by more than
    // 100 and the mask is already fading.
    advance(20);
    EXPECT_GT(centreOf(node("goldPanel")).y, panelY + 100);
    EXPECT_GT(centreOf(node("tip")).y, tipY + 100);
    EXPECT_LT(mask->getOpacity(), 100);
    slide();
    EXPECT_EQ(stack->popNum(), 0);
    advance();
    // Nothing is expected after this line; the test passes if changing the gold no longer reaches
    // the destroyed dialog.
    data::User::getInstance()->setGold(50);  // the listener went with the dialog
}

TEST_F(ItemInfoTest, TheTickFlipsTheItemsShowFlagAndIsStoredAtOnce) {
    const struct {
        Type type;
        // A pointer to the getter lets one loop read a different flag for each item.
        bool (data::User::*flag)();
        const char* column;
    } cases[] = {{Type::BOMB, &data::User::getShowBomb, "SHOWBOMB"},
                 {Type::SHOCK, &data::User::getShowShock, "SHOWSHOCK"},
                 {Type::MAGIC, &data::User::getShowRage, "SHOWRAGE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(popup::ItemInfo::itemName(c.type));
        data::User* user = data::User::getInstance();
        const bool before = (user->*c.flag)();
        open(c.type);
        slide();
        const bool onBefore = node("on")->isVisible();
        tapWidget("touch");
        EXPECT_EQ((user->*c.flag)(), !before);
        // The tick is the opposite of the flag. If the flag starts true, the first tap makes it
        // false, shows the tick and stores "0"; the second tap restores both.
        EXPECT_EQ(node("on")->isVisible(), before) << "ticked: it will not open by itself";
        EXPECT_EQ(raw().one(std::string("SELECT ") + c.column + " FROM user_setting"), before ? "0" : "1")
            << "stored";
        tapWidget("touch");
        EXPECT_EQ((user->*c.flag)(), before);
        EXPECT_EQ(node("on")->isVisible(), onBefore);
        EXPECT_EQ(clicks(), 0u) << "silent";
        stack->closeTopPop();
        slide();
        engine::AudioEngine::getInstance()->resetForTests();
        engine::AudioEngine::getInstance()->setRecording(true);
    }
}

TEST_F(ItemInfoTest, TheGoldLabelFollowsTheGold) {
    open(Type::BOMB);
    slide();
    data::User::getInstance()->setGold(1205);
    EXPECT_EQ(goldShown(), "1205");
}

}  // namespace
