/*
 * Plays the time item dialog on a popup stack and checks its layout, the ways it ends, and what it
 * posts or puts in its place. The tests open it through open(), let slide() finish the move in,
 * then tap a widget or send the back key through closeTopPop(). Results are read from the recorded
 * events, the click count and the stack.
 */
#include <gtest/gtest.h>

#include "data/user.h"
#include "engine/ui/helper.h"
#include "popup/fail.h"
#include "popup/time_item.h"
#include "popup_test.h"

namespace {

using engine::Point;

class TimeItemTest : public PopupTest {
protected:
    // No test expects the last two events. They are listened for so that a check of the whole name
    // list also proves they were not posted.
    void SetUp() override {
        PopupTest::SetUp();
        events.listen("againgame");
        events.listen("resumegame_fail");
        events.listen("endgametomain");
    }
    // The flag is stored before create(), so it is in place whichever step of the dialog's set-up
    // reads it. Each call replaces `dialog`, and node() and layoutRoot() follow the newest one.
    popup::TimeItem* open(bool firstTime) {
        data::User::getInstance()->setFirstTimeItem(firstTime);
        dialog = popup::TimeItem::create();
        stack->addTopPop(dialog);
        return dialog;
    }
    engine::Node* node(const std::string& name) const { return engine::ui::Helper::seekNodeByName(dialog, name); }
    engine::Node* layoutRoot() const { return dialog->getChildByTag(1); }

    popup::TimeItem* dialog = nullptr;
};

TEST_F(TimeItemTest, ThePanelSlidesIntoViewWhileTheRootStaysUp) {
    open(false);
    const float w = visibleWidth(), h = visibleHeight();
    ASSERT_NE(layoutRoot(), nullptr);
    EXPECT_EQ(layoutRoot()->getLocalZOrder(), 1);
    // The root rests one whole height above the centre and slide() leaves it there: with h = 1000
    // it stays at 1500 while the panel ends at 500.
    EXPECT_EQ(layoutRoot()->getPosition(), Point(w / 2, h / 2 + h));
    slide();
    EXPECT_EQ(layoutRoot()->getPosition(), Point(w / 2, h / 2 + h));
    EXPECT_NEAR(centreOf(node("panel")).y, h / 2, 0.01);
    EXPECT_FALSE(dialog->isInTransition());
    EXPECT_TRUE(node("bottomText")->isVisible());
    EXPECT_FALSE(node("bottomText_0")->isVisible());
}

TEST_F(TimeItemTest, TheFirstTimeOffersOnlyTheContinueWhereThePriceStood) {
    const char* const hiddenFirst[] = {"gold", "Label_18", "Label_15", "Image_10", "fail"};
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first time" : "later");
        open(first);
        // Read before the slide, as the first-time layout is measured from where this label stood:
        // x 300 and width 40 would put both nodes at 260.
        const Point label15 = node("Label_15")->getPosition();
        const float label15Width = node("Label_15")->getContentSize().width;
        slide();
        for (const char* name : hiddenFirst) EXPECT_EQ(node(name)->isVisible(), !first) << name;
        EXPECT_EQ(node("guidetext")->isVisible(), first);
        EXPECT_EQ(widget("fail")->isEnabled(), !first);
        if (first) {
            EXPECT_FLOAT_EQ(node("time")->getPositionX(), label15.x - label15Width);
            EXPECT_FLOAT_EQ(node("Label_14")->getPositionX(), node("time")->getPositionX());
        } else {
            EXPECT_FLOAT_EQ(node("time")->getPositionX(), 250);
            EXPECT_FLOAT_EQ(node("Label_14")->getPositionX(), 250);
        }
        EXPECT_TRUE(node("time")->isVisible());
        // Take the continue, which closes it either way.
        tapWidget("time");
        slide();
        ASSERT_EQ(stack->popNum(), 0);
    }
    EXPECT_EQ(events.count("againgame"), 2u);
}

TEST_F(TimeItemTest, TheContinueIsTakenOnceThenTheDialogSlidesAway) {
    open(false);
    slide();
    engine::Node* mask = dialog->getChildByTag(popup::PopBase::MASK_TAG);
    const Point time = centreOf(widget("time"));
    tap(time);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(events.names(), std::vector<std::string>{"againgame"});
    EXPECT_FALSE(widget("time")->isEnabled());
    EXPECT_TRUE(stack->closeTopPop()) << "swallowed";
    tap(time);
    // Calling the handler directly goes past the disabled button, so the handler itself has to
    // refuse a second continue.
    dialog->clickTime(nullptr, engine::ui::Widget::TouchEventType::Ended);  // "Button_1"
    EXPECT_EQ(events.count("againgame"), 1u);
    advance(10);
    // 1.5 heights is where the root rests, so a larger y means the dialog is already on its way
    // out.
    EXPECT_GT(layoutRoot()->getPositionY(), visibleHeight() * 1.5f);
    EXPECT_LT(mask->getOpacity(), 127);
    slide();
    EXPECT_EQ(stack->popNum(), 0);
}

TEST_F(TimeItemTest, GivingUpOrTheBackKeyHandsOverToTheFailedDialog) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "fail");
        engine::AudioEngine::getInstance()->resetForTests();
        engine::AudioEngine::getInstance()->setRecording(true);
        open(false);
        slide();
        if (backKey) {
            EXPECT_TRUE(stack->closeTopPop());
        } else {
            tapWidget("fail");
        }
        EXPECT_EQ(clicks(), backKey ? 0u : 1u);
        EXPECT_EQ(stack->popNum(), 1);
        EXPECT_TRUE(stack->closeTopPop()) << "swallowed while it slides out";
        slide();
        ASSERT_EQ(stack->popNum(), 1);
        // The stack holds one dialog both before and after the handover, so the count cannot tell
        // them apart; the cast can.
        auto* fail = dynamic_cast<popup::Fail*>(stack->getChildren().at(0));
        ASSERT_NE(fail, nullptr);
        EXPECT_EQ(fail->getLocalZOrder(), 1);
        EXPECT_TRUE(events.names().empty()) << "nothing is posted";
        // Clear the stack for the next case: retry.
        slide();
        tapWidget("replayBtn_Copy");
        slide();
        ASSERT_EQ(stack->popNum(), 0);
        events.clear();
    }
}

TEST_F(TimeItemTest, TheFirstTimeTheBackKeyStillGivesUp) {
    open(true);
    slide();
    tap(centreOf(widget("fail")));
    EXPECT_EQ(clicks(), 0u) << "the hidden give-up takes no touch";
    EXPECT_FALSE(dialog->isInTransition());
    // The back key goes through the stack and not through the disabled button, so it still gives
    // up.
    stack->closeTopPop();
    slide();
    EXPECT_NE(dynamic_cast<popup::Fail*>(stack->getChildren().at(0)), nullptr);
}

}  // namespace
