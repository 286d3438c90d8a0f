/*
 * Checks the info panel's slide, its two ways of closing, and the separate grey veil that blocks
 * touches. Closing starts the slide out and posts gamesume at once, while the panel leaves the
 * stack when the slide ends, so the tests look at the stack both before and after that slide.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/helper.h"
#include "popup/hint_info.h"
#include "popup/info.h"
#include "popup_test.h"

namespace {

using engine::Point;

class InfoTest : public PopupTest {
protected:
    // Stops before the slide, so callers can check the start position; those that tap call slide()
    // first.
    popup::Info* open() {
        info = popup::Info::create();
        stack->addTopPop(info);
        return info;
    }
    engine::Node* panel() const { return info->getChildByTag(11); }

    popup::Info* info = nullptr;
};

TEST_F(InfoTest, TheRootSlidesFromOneAndAHalfHeightsToTheCentre) {
    open();
    const float w = visibleWidth(), h = visibleHeight();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getLocalZOrder(), 100);
    // One and a half heights is one full height above the resting place: with h = 1000, y runs
    // from 1500 to 500.
    EXPECT_EQ(panel()->getPosition(), Point(w / 2, h * 1.5f));
    EXPECT_TRUE(info->isInTransition());
    slide();
    EXPECT_NEAR(panel()->getPositionY(), h / 2, 0.01);
    EXPECT_FALSE(info->isInTransition());
}

TEST_F(InfoTest, TheCloseButtonClicksPostsGamesumeAndPopsThePanel) {
    open();
    slide();
    tap(centreOf(engine::ui::Helper::seekWidgetByName(info, "closebtn")));
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(events.count("gamesume"), 1u);
    EXPECT_EQ(stack->popNum(), 1) << "posted while it is still on the stack";
    EXPECT_TRUE(info->isInTransition());
    slide();
    EXPECT_EQ(stack->popNum(), 0);
}

TEST_F(InfoTest, TheBackKeysCloseIsSilent) {
    open();
    slide();
    EXPECT_TRUE(stack->closeTopPop());
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(events.count("gamesume"), 1u);
    slide();
    EXPECT_EQ(stack->popNum(), 0);
}

TEST_F(InfoTest, TheGreyVeilTakesEveryTouch) {
    int taps = 0;
    auto* below = engine::ui::Button::create("pic/ui/btn_green_normal.png");
    below->setPosition(300, 300);
    // The comparison adds 1 for a finished touch and 0 for the other touch phases, so one tap
    // counts once.
    below->addTouchEventListener([&taps](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
        taps += type == engine::ui::Widget::TouchEventType::Ended;
    });
    root->addChild(below);
    popup::HintInfo* veil = popup::HintInfo::create();
    EXPECT_EQ(veil->getColor(), engine::Color3B(100, 100, 100));
    EXPECT_EQ(veil->getOpacity(), 100);
    // The veil goes in at z 1, above the button at the default z 0; the order decides who gets the
    // touch first.
    root->addChild(veil, 1);
    tap({300, 300});
    EXPECT_EQ(taps, 0);
    veil->removeFromParent();
    // The same tap reaches the button once the veil is gone, which shows that the earlier 0 came
    // from the veil and not from a missed position.
    tap({300, 300});
    EXPECT_EQ(taps, 1);
}

}  // namespace
